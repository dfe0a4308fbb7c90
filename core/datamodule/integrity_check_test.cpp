/*
 * Checks that `Checkdata` repairs damaged books in place and then rebuilds the derived figures
 * from the repaired rows. Both tests plant damage with raw SQL, run the check once, then read the
 * tables back as text rows with columns joined by `|`. The first covers the journal, where each
 * repaired row must also be reported in the returned list and in its own change log. The second
 * covers accounts and turnovers, which are repaired without a list line.
 */
#include "core/datamodule/ledger_test_fixture.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

class IntegrityCheckTest : public LedgerFixture {
protected:
    // A journal row written raw: the amounts are SQL literals, so a test can store what a
    // damaged file holds (empty texts, garbage, infinity).
    void rohzeile(int zaehler, const QString &datum, const QString &netto, const QString &brutto,
                  const QString &steuer, const QString &satz)
    {
        // Direct SQL keeps the posting rules of the `J` data set from running. Only the counter
        // and the posting date are bound; the other values are spliced in as SQL text, so callers
        // must pass valid literals, quotes included.
        module->books().exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Soll, Haben,"
                             u" Nettobetrag, Bruttobetrag, Steuerbetrag, Ustsatz, Kommentar)"
                             u" VALUES (?, "_s +
                                 datum + u", ?, 1200, 8400, "_s + netto + u", "_s + brutto +
                                 u", "_s + steuer + u", "_s + satz + u", 'x')"_s,
                             QVariantList{zaehler, tag(2003, 3, 1)});
    }
};

TEST_F(IntegrityCheckTest, RepairsJournalRowsAndListsWhatItChanged)
{
    const QString maerz = QString::number(tag(2003, 3, 5));
    const QString heute = routines::datumttmmjjjj(routines::heute());
    // Where two amounts are usable, the third follows from them: net 300 and tax 19 give gross
    // 319, gross 119 and net 100 give tax 19. With gross alone the rate splits it: 119 / 1.19 =
    // 100, leaving 19. The rate is tax / net, 19 / 100 = 0.19, and turns negative when the gross
    // does not contain the tax, as with net 100 and gross 100.
    const struct {
        const char *name;
        QString datum, netto, brutto, steuer, satz;
        const char *zeile;     // expected row "date|net|gross|tax|rate"
        const char *protokoll; // expected list line
    } cases[] = {
        {"a date in 2103 becomes 2003", QString::number(tag(2103, 3, 5)), u"100"_s, u"119"_s,
         u"19"_s, u"0.19"_s, "D|100.00|119.00|19.00|0.19",
         " Belegdatum 05.03.2103 in 05.03.2003 geändert;"},
        {"three faulty amounts are cleared", maerz, u"''"_s, u"''"_s, u"'abc'"_s, u"0.19"_s,
         "D|0.00|0.00|0.00|0.00", " Netto-, Brutto- und Steuerbetrag fehlerhaft;"},
        {"an empty date as well", u"0"_s, u"''"_s, u"''"_s, u"''"_s, u"0.19"_s,
         "T|0.00|0.00|0.00|0.00",
         " Belegdatum nicht definiert; Netto-, Brutto- und Steuerbetrag fehlerhaft;"},
        {"gross from net and tax", maerz, u"100"_s, u"''"_s, u"19"_s, u"0.19"_s,
         "D|100.00|119.00|19.00|0.19", " Bruttobetrag neu: 119,00;"},
        {"gross far below net counts as faulty", maerz, u"300"_s, u"119"_s, u"19"_s, u"0.19"_s,
         "D|300.00|319.00|19.00|0.19", " Bruttobetrag neu: 319,00;"},
        {"rate from net and tax", maerz, u"100"_s, u"119"_s, u"19"_s, u"''"_s,
         "D|100.00|119.00|19.00|0.19", " Ustsatz neu: 0,19;"},
        {"tax outside the gross amount", maerz, u"100"_s, u"100"_s, u"19"_s, u"'x'"_s,
         "D|100.00|100.00|19.00|-0.19", " Ustsatz neu: -0,19;"},
        {"tax from gross and net", maerz, u"100"_s, u"119"_s, u"9e999"_s, u"0.19"_s,
         "D|100.00|119.00|19.00|0.19", " Steuerbetrag neu: 19,00;"},
        {"net and tax from gross", maerz, u"'?'"_s, u"119"_s, u"''"_s, u"0.19"_s,
         "D|100.00|119.00|19.00|0.19", " Nettobetrag neu: 100,00; Steuerbetrag neu: 19,00;"},
    };
    int zaehler = 0;
    // Counters start at 1, so row n belongs to `cases[n - 1]`; the read-back loop relies on this.
    for (const auto &c : cases)
        rohzeile(++zaehler, c.datum, c.netto, c.brutto, c.steuer, c.satz);
    // A sound row is left alone and not listed.
    rohzeile(++zaehler, maerz, u"100"_s, u"119"_s, u"19"_s, u"0.19"_s);

    // Ten rows remain afterwards, with net amounts of nine times 100 or 0 and once 300: seven
    // hundreds plus 300 give the 1000.00 expected as the balance of account 1200.
    const QStringList liste = module->Checkdata(true);
    // Stops the test on a wrong count, since the loop below pairs list lines with cases by
    // position.
    ASSERT_EQ(liste.size(), int(std::size(cases)));
    zaehler = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ++zaehler;
        EXPECT_EQ(liste.value(zaehler - 1),
                  QString::number(zaehler) + QString::fromUtf8(c.protokoll));
        const QStringList zeile =
            zeilen(u"SELECT Belegdatum, Nettobetrag, Bruttobetrag, Steuerbetrag, Ustsatz FROM J"
                   u" WHERE Zaehler = "_s +
                   QString::number(zaehler));
        QString erwartet = QString::fromUtf8(c.zeile);
        // `D` and `T` stand for the repaired date and today's date; the rest of the row holds only
        // digits and punctuation, so nothing else is replaced.
        erwartet.replace(u'D', u"05.03.2003"_s).replace(u'T', heute);
        EXPECT_EQ(zeile, QStringList{erwartet});
        // The row as it was stands in its change log.
        EXPECT_TRUE(zeilen(u"SELECT Data FROM J WHERE Zaehler = "_s + QString::number(zaehler))
                        .value(0)
                        .startsWith(u"[O"_s + routines::datumttmmjjjj(routines::heute()) + u']'));
    }
    // `zaehler` is 9 after the loop, so this reads row 10, the sound one, whose change log must
    // still be empty.
    EXPECT_EQ(zeilen(u"SELECT Data FROM J WHERE Zaehler = "_s + QString::number(zaehler + 1)),
              QStringList{QString()});
    // The balances were rebuilt from the repaired rows.
    EXPECT_EQ(zeilen(u"SELECT Saldo FROM K WHERE Ktonr = 1200"_s), QStringList{u"1000.00"_s});
}

TEST_F(IntegrityCheckTest, AccountsAndTurnovers)
{
    db::Database &books = module->books();
    // Account number 0 and an empty account type are the damage here; the check is expected to
    // move the account to number 1 and set its type to 0.
    books.exec(u"INSERT INTO K (Ktonr, Saldo, Ktoart) VALUES (0, 0.0005, '')"_s);
    // Month 13 and year 1975 must disappear. The third row has a plausible period but a turnover
    // of 5 that no booking supports, so only a real rebuild yields the 7.00 of the booking below.
    books.exec(u"INSERT INTO KUMSATZ (Ktonr, Jahr, Monat, Soll) VALUES (1200, 2025, 13, 5),"
               u" (1200, 1975, 1, 5), (1200, 2025, 1, 5)"_s);
    buche({.datum = tag(2025, 1, 10), .soll = 1200, .haben = 8400, .netto = 7});
    // Number 1 is still free because the damaged account sits at 0; after the repair it is taken,
    // and the same call must return 2.
    EXPECT_EQ(module->nextfreeksql(), 1);

    EXPECT_TRUE(module->Checkdata(false).isEmpty());
    EXPECT_EQ(zeilen(u"SELECT Ktonr, Saldo, Ktoart FROM K WHERE Ktonr = 1"_s),
              QStringList{u"1|0.00|0"_s});
    // The damaged rows went, and the rebuild put the turnovers right.
    EXPECT_EQ(zeilen(u"SELECT Jahr, Monat, Soll FROM KUMSATZ WHERE Ktonr = 1200"_s),
              QStringList{u"2025|1|7.00"_s});
    EXPECT_EQ(module->nextfreeksql(), 2);
}

} // namespace
} // namespace zelto::datamodule
