/*
 * Tests how the data module reads opening balance, debit, credit and closing balance of an account
 * for a period. Two readers are exercised: getumsdata for a single account and getumsdatenliste
 * for many at once. The first tests compare with figures worked out by hand; the later ones
 * compare the two readers with each other, a period with its parts, or a reading with a sum kept
 * while booking. Each test fills the ledger before it reads. Rows normally go in through buche;
 * one row is written straight into J, which reveals whether a reading used the journal or the
 * monthly turnovers.
 */
#include "core/datamodule/ledger_test_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace zelto::datamodule {
namespace {

// Adds a text form of one getumsdata reading to the ledger fixture, so that a single comparison
// checks all four figures and a failure prints them together.
class TurnoversTest : public LedgerFixture {
protected:
    // "opening|debit|credit|closing" of `konto` for the period.
    QString zahlen(int konto, double von, double bis, bool inkl = true, bool wu = false)
    {
        double a = 0;
        double s = 0;
        double h = 0;
        double e = 0;
        // The call writes its results into the four doubles, in the order opening, debit, credit,
        // closing.
        module->getumsdata(konto, von, bis, a, s, h, e, inkl, wu);
        // Two fixed decimals hide binary rounding noise far below a cent, so the strings compare
        // as amounts.
        return QStringList{QString::number(a, 'f', 2), QString::number(s, 'f', 2),
                           QString::number(h, 'f', 2), QString::number(e, 'f', 2)}
            .join(u'|');
    }
};

// The bare row of 999 works as a marker: 1 to 26 June shows it as debit, while 1 to 30 June covers
// the whole month and shows 0.00, because the turnovers know nothing of it.
TEST_F(TurnoversTest, PartialMonthsComeFromTheJournalWholeMonthsFromTheTurnovers)
{
    buche({.datum = tag(2025, 3, 5), .soll = 1200, .haben = 8400, .netto = 100});
    buche({.datum = tag(2025, 3, 20), .soll = 1200, .haben = 8400, .netto = 50});
    buche({.datum = tag(2025, 4, 10), .soll = 1200, .haben = 8400, .netto = 30});
    // A June row that never reached the ledger: only a period that reads the journal sees it.
    module->books().exec(u"INSERT INTO J (Zaehler, Belegdatum, Soll, Haben, Nettobetrag)"
                         u" VALUES (99, ?, 1200, 8400, 999)"_s,
                         QVariantList{tag(2025, 6, 25)});
    // Both end dates belong to the period. From 15 March the 100 of 5 March moves into the opening
    // and 50 + 30 = 80 stays as debit; from 1 to 20 March the opening is empty and the debit is
    // 100 + 50 = 150. Closing is opening plus debit minus credit.
    const struct {
        const char *name;
        int von;
        int bis;
        const char *expected;
    } cases[] = {
        {"whole year: turnovers only", tag(2025, 1, 1), tag(2025, 12, 31),
         "0.00|180.00|0.00|180.00"},
        {"whole June: turnovers only", tag(2025, 6, 1), tag(2025, 6, 30),
         "180.00|0.00|0.00|180.00"},
        {"June to the 26th reads the journal", tag(2025, 6, 1), tag(2025, 6, 26),
         "180.00|999.00|0.00|1179.00"},
        {"15.3. to 31.12.: 1.3.-14.3. in the opening", tag(2025, 3, 15), tag(2025, 12, 31),
         "100.00|80.00|0.00|180.00"},
        {"1.3. to 20.3.", tag(2025, 3, 1), tag(2025, 3, 20), "0.00|150.00|0.00|150.00"},
        {"10.3. to 20.3.", tag(2025, 3, 10), tag(2025, 3, 20), "100.00|50.00|0.00|150.00"},
        {"10.3. to 15.4.", tag(2025, 3, 10), tag(2025, 4, 15), "100.00|80.00|0.00|180.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zahlen(1200, c.von, c.bis), QString::fromLatin1(c.expected));
    }
    // The summary account shows what its members moved.
    EXPECT_EQ(zahlen(1999, tag(2025, 3, 10), tag(2025, 3, 20)), u"100.00|50.00|0.00|150.00"_s);
    // Only the monthly turnovers: the partial months at the edges are left out.
    EXPECT_EQ(zahlen(1200, tag(2025, 3, 10), tag(2025, 4, 30), true, true),
              u"0.00|30.00|0.00|30.00"_s);
}

TEST_F(TurnoversTest, GrossAndTaxSidesClosingEntriesAndCancellations)
{
    // 10000 is the debit account and also the debit tax account, so it receives 100 + 19 = 119,
    // while the credit side is split into 100 on 8400 and 19 on 1776.
    buche({.datum = tag(2025, 5, 2),
           .soll = 10000,
           .haben = 8400,
           .netto = 100,
           .steuer = 19,
           .ustsoll = 10000,
           .usthaben = 1776});
    // The inkl argument decides about this closing entry: with true 8400 ends at 500 - 100 = 400,
    // with false the 500 drops out and it ends at -100.
    buche({.datum = tag(2025, 5, 3),
           .soll = 8400,
           .haben = 9999,
           .netto = 500,
           .art = art::abschluss});
    // A cancelled row with a zero amount, which must leave all four figures of 1000 at zero.
    buche({.datum = tag(2025, 5, 4),
           .soll = 4000,
           .haben = 1000,
           .netto = 0,
           .kommentar = u"STORNIERT x"_s,
           .art = art::storniert});
    // The period covers only part of May, so the figures come from single journal rows and not
    // from monthly sums.
    const int von = tag(2025, 5, 2);
    const int bis = tag(2025, 5, 20);
    EXPECT_EQ(zahlen(10000, von, bis), u"0.00|119.00|0.00|119.00"_s);
    EXPECT_EQ(zahlen(1776, von, bis), u"0.00|0.00|19.00|-19.00"_s);
    EXPECT_EQ(zahlen(8400, von, bis, true), u"0.00|500.00|100.00|400.00"_s);
    EXPECT_EQ(zahlen(8400, von, bis, false), u"0.00|0.00|100.00|-100.00"_s);
    // Before the period a closing entry always counts.
    EXPECT_EQ(zahlen(8400, tag(2025, 5, 10), bis, false), u"400.00|0.00|0.00|400.00"_s);
    EXPECT_EQ(zahlen(1000, von, bis), u"0.00|0.00|0.00|0.00"_s);
}

TEST_F(TurnoversTest, SmallReaders)
{
    // An opening balance without any booking must appear as both opening and closing balance, and
    // it is enough for wasusedext to report 1000 as used.
    module->books().exec(u"UPDATE K SET Ebwert = 250, Bezeichnung = '' WHERE Ktonr = 1000"_s);
    EXPECT_EQ(zahlen(1000, tag(2025, 1, 1), tag(2025, 12, 31)), u"250.00|0.00|0.00|250.00"_s);
    EXPECT_TRUE(module->wasusedext(1000));
    EXPECT_FALSE(module->wasusedext(4000));
    // Neither 0 nor 100000000 has a balance to read; both must give exactly 0 instead of failing.
    EXPECT_EQ(module->getsaldo(0, tag(2025, 1, 1), false), 0);
    EXPECT_EQ(module->getsaldo(100000000, tag(2025, 1, 1), false), 0);
    // With 1999 as first argument, 1200 is answered with 1999 but 1000 with itself. With 8400 it
    // is 1200 that comes back unchanged, and account 0 gives -1.
    EXPECT_EQ(module->refA(1999, 1200), 1999);
    EXPECT_EQ(module->refA(1999, 1000), 1000);
    EXPECT_EQ(module->refA(1999, 0), -1);
    EXPECT_EQ(module->refA(8400, 1200), 1200);
    EXPECT_EQ(module->getbezeichnung(1200, 0), u"Bank"_s);
    EXPECT_EQ(module->getbezeichnung(0, 0), QString());
    // An account without a description of its own is named by the client's chart.
    const int kr = module->getkr();
    // The row inserted next must carry the client's own chart number, so the test stops here if
    // there is none.
    ASSERT_GT(kr, 0);
    module->Rahmen.database().exec(
        u"INSERT INTO Rahmen (KR, Art, Nr, Text, Akt) VALUES (?, 1, 77701, 'Aus dem Rahmen', 0)"_s,
        QVariantList{kr});
    EXPECT_EQ(module->getbezeichnung(77701, 0), u"Aus dem Rahmen"_s);
    EXPECT_EQ(module->getbezeichnung(77702, 0), QString());
}

// The list reading gives every account what its own reading gives, for periods with and without
// partial months: gross and tax sides, closing entries, cancellations, rows against 9000, a
// summary account with a booking between two of its members, an account without turnovers.
TEST_F(TurnoversTest, ListOfAccountsReadsAsEachAccountAlone)
{
    // Dated before all the periods below. The test does not fix how it enters their openings, only
    // that both readers treat it alike.
    buche({.datum = tag(2024, 12, 31), .soll = 1200, .haben = 9000, .netto = 70});
    buche({.datum = tag(2025, 5, 2),
           .soll = 10000,
           .haben = 8400,
           .netto = 100,
           .steuer = 19,
           .ustsoll = 10000,
           .usthaben = 1776});
    buche({.datum = tag(2025, 5, 3),
           .soll = 8400,
           .haben = 9999,
           .netto = 500,
           .art = art::abschluss});
    buche(
        {.datum = tag(2025, 5, 4), .soll = 4000, .haben = 1000, .netto = 0, .art = art::storniert});
    buche({.datum = tag(2025, 5, 6), .soll = 1200, .haben = 1210, .netto = 40});
    buche({.datum = tag(2025, 5, 7), .soll = 1210, .haben = 10000, .netto = 60});
    // Debit and credit name the same account, so both readers have to handle the two sides of one
    // row for it.
    buche({.datum = tag(2025, 6, 9), .soll = 1000, .haben = 1000, .netto = 5});
    buche({.datum = tag(2025, 7, 1),
           .soll = 70000,
           .haben = 1200,
           .netto = 25,
           .steuer = 4,
           .ustsoll = 1576,
           .usthaben = 70000});
    // 10001 has no booking at all, and 1576 and 1776 are reached only through the tax columns.
    const QList<int> konten = {10000, 10001, 70000, 1000, 1200, 1210, 1999,
                               8400,  4000,  1576,  1776, 9000, 9999};
    // In order: a whole year, partial months at both ends with June whole between them, a whole
    // May with a partial June, one partial month, and a period that ends before it starts. For the
    // last, only agreement between the readers is required.
    const struct {
        int von, bis;
    } zeitraeume[] = {{tag(2025, 1, 1), tag(2025, 12, 31)},
                      {tag(2025, 5, 3), tag(2025, 7, 1)},
                      {tag(2025, 5, 1), tag(2025, 6, 15)},
                      {tag(2025, 5, 5), tag(2025, 5, 31)},
                      {tag(2025, 6, 10), tag(2025, 6, 5)}};
    for (const bool inkl : {true, false}) {
        for (const auto &z : zeitraeume) {
            const QHash<int, Umsatzzahlen> liste =
                module->getumsdatenliste(konten, z.von, z.bis, inkl);
            for (const int konto : konten) {
                SCOPED_TRACE(QString(QString::number(konto) + u' ' + QString::number(z.von) + u' ' +
                                     QString::number(z.bis))
                                 .toStdString());
                // QHash::value returns a default-constructed entry for a missing key, so an
                // account absent from the list is still compared.
                const Umsatzzahlen u = liste.value(konto);
                EXPECT_EQ(QStringList({QString::number(u.anfangssaldo, 'f', 2),
                                       QString::number(u.sollumsatz, 'f', 2),
                                       QString::number(u.habenumsatz, 'f', 2),
                                       QString::number(u.endsaldo, 'f', 2)})
                              .join(u'|'),
                          zahlen(konto, z.von, z.bis, inkl));
            }
        }
    }
}

// A period from the middle of one month to the middle of a later one reads only the two partial
// months from the journal; the months between them come from the turnovers. Its figures must add
// up with those of its parts, and its opening balance must be the closing balance of the day
// before, for every account (a summary account too) and whether the list or each account alone
// reads them.
TEST_F(TurnoversTest, AMidMonthPeriodAddsUpWithItsParts)
{
    // The fixed seed gives the same sequence of numbers on every run, so a failure can be
    // repeated.
    std::mt19937 zufall(2718);
    const auto wahl = [&](int n) { return int(zufall() % unsigned(n)); };
    const int konten[] = {1000, 1200, 1210, 10000, 70000, 8400, 4000};
    for (int i = 0; i < 400; ++i) {
        const int soll = konten[wahl(int(std::size(konten)))];
        int haben = konten[wahl(int(std::size(konten)))];
        // Keeps the two sides different: a double 1000 becomes 1000 against 1200, and any other
        // double gets 1000 as its credit account.
        if (haben == soll)
            haben = 1000 + 200 * int(soll == 1000);
        const bool steuer = soll == 10000 && haben == 8400;
        // Amounts run from 0.01 to 1000.00 in whole cents.
        const double netto = (1 + wahl(100000)) / 100.0;
        // Days stop at 28 so that each date exists in every month. The tax is 19 percent rounded
        // to the cent: 10.55 net gives 200.45, rounded to 200, thus 2.00.
        buche({.datum = tag(2025, 1 + wahl(12), 1 + wahl(28)),
               .soll = soll,
               .haben = haben,
               .netto = netto,
               .steuer = steuer ? std::round(netto * 19) / 100 : 0,
               .ustsoll = steuer ? 10000 : 0,
               .usthaben = steuer ? 1776 : 0});
    }
    // 1999 and 1776 are never drawn as debit or credit account: the first gets its figures from
    // its members, the second from the tax column.
    const QList<int> alle = {1000, 1200, 1210, 1999, 10000, 70000, 8400, 4000, 1776};
    const auto einzeln = [&](int konto, int von, int bis) {
        Umsatzzahlen u;
        module->getumsdata(konto, von, bis, u.anfangssaldo, u.sollumsatz, u.habenumsatz, u.endsaldo,
                           true, false);
        return u;
    };
    // The second period is just two days on either side of a month end; the third stays inside
    // June and so has no later month to split off.
    const struct {
        int von, bis;
    } zeitraeume[] = {{tag(2025, 2, 10), tag(2025, 9, 20)},
                      {tag(2025, 3, 31), tag(2025, 4, 1)},
                      {tag(2025, 6, 5), tag(2025, 6, 25)},
                      {tag(2025, 1, 2), tag(2025, 12, 30)}};
    for (const auto &z : zeitraeume) {
        const QHash<int, Umsatzzahlen> liste = module->getumsdatenliste(alle, z.von, z.bis, true);
        const int monatsende = routines::monatsende(z.von);
        for (const int konto : alle) {
            SCOPED_TRACE(QString(QString::number(konto) + u' ' + routines::datumtext(z.von) + u' ' +
                                 routines::datumtext(z.bis))
                             .toStdString());
            const Umsatzzahlen u = einzeln(konto, z.von, z.bis);
            const Umsatzzahlen l = liste.value(konto);
            // Both readers must agree to within a few units in the last place, far tighter than
            // the half cent allowed below, where sums are built up in different groupings.
            EXPECT_DOUBLE_EQ(l.anfangssaldo, u.anfangssaldo);
            EXPECT_DOUBLE_EQ(l.sollumsatz, u.sollumsatz);
            EXPECT_DOUBLE_EQ(l.habenumsatz, u.habenumsatz);
            EXPECT_DOUBLE_EQ(l.endsaldo, u.endsaldo);

            // Dates are plain day numbers, so subtracting 1 gives the day before. For 10 February
            // the opening must equal the closing of 1 January to 9 February.
            EXPECT_NEAR(u.anfangssaldo, einzeln(konto, tag(2025, 1, 1), z.von - 1).endsaldo, 0.005);
            // Splits at the end of the first month: 10 February to 20 September becomes 10 to 28
            // February and 1 March to 20 September. Debit and credit add up over the parts, but
            // the closing is that of the second part alone, since its opening already contains the
            // first.
            if (monatsende < z.bis) {
                const Umsatzzahlen a = einzeln(konto, z.von, monatsende);
                const Umsatzzahlen b = einzeln(konto, monatsende + 1, z.bis);
                EXPECT_NEAR(u.sollumsatz, a.sollumsatz + b.sollumsatz, 0.005);
                EXPECT_NEAR(u.habenumsatz, a.habenumsatz + b.habenumsatz, 0.005);
                EXPECT_NEAR(u.endsaldo, b.endsaldo, 0.005);
            }
        }
    }
}

// An account with more rows than the partial months of a period hold reads those months through
// the date index; its figures are those of the list reader and of the bookings themselves.
TEST_F(TurnoversTest, AnAccountOfManyRowsReadsItsPartialMonthsByDate)
{
    // The last period is a whole month without partial edges, as a contrast to the three that have
    // them.
    const struct {
        int von, bis;
    } zeitraeume[] = {{tag(2025, 2, 10), tag(2025, 9, 20)},
                      {tag(2025, 6, 5), tag(2025, 6, 25)},
                      {tag(2025, 1, 2), tag(2025, 12, 30)},
                      {tag(2025, 3, 1), tag(2025, 3, 31)}};
    // Expected credit of 8400 for each period, summed while booking and therefore independent of
    // both readers.
    std::vector<double> erloese(std::size(zeitraeume), 0);
    for (int i = 0; i < 2400; ++i) {
        // Spreads the rows evenly, 200 to each month, so 8400 with its 2400 rows has far more than
        // the one or two partial months of a period.
        const int datum = tag(2025, 1 + i % 12, 1 + i % 28);
        const double netto = 10 + i % 97 + (i % 7) / 100.0;
        // Every third row goes to 10000. As 12 is a multiple of 3, these rows fall only in
        // January, April, July and October, so 10000 has no movement in the June and March
        // periods.
        const int soll = i % 3 == 0 ? 10000 : 1200;
        buche({.datum = datum, .soll = soll, .haben = 8400, .netto = netto});
        for (std::size_t z = 0; z < std::size(zeitraeume); ++z) {
            if (datum >= zeitraeume[z].von && datum <= zeitraeume[z].bis)
                erloese[z] += netto;
        }
    }
    // Gives 1000 a single row, the opposite of the busy accounts. It does not touch 8400, so the
    // expected sums stay valid.
    buche({.datum = tag(2025, 6, 6), .soll = 1000, .haben = 1200, .netto = 25});
    const QList<int> konten = {1200, 8400, 10000, 1000};
    for (std::size_t z = 0; z < std::size(zeitraeume); ++z) {
        const auto [von, bis] = zeitraeume[z];
        const QHash<int, Umsatzzahlen> liste = module->getumsdatenliste(konten, von, bis, true);
        for (const int konto : konten) {
            SCOPED_TRACE(QString(QString::number(konto) + u' ' + routines::datumtext(von) + u' ' +
                                 routines::datumtext(bis))
                             .toStdString());
            Umsatzzahlen u;
            module->getumsdata(konto, von, bis, u.anfangssaldo, u.sollumsatz, u.habenumsatz,
                               u.endsaldo, true, false);
            const Umsatzzahlen l = liste.value(konto);
            EXPECT_DOUBLE_EQ(u.anfangssaldo, l.anfangssaldo);
            EXPECT_DOUBLE_EQ(u.sollumsatz, l.sollumsatz);
            EXPECT_DOUBLE_EQ(u.habenumsatz, l.habenumsatz);
            EXPECT_DOUBLE_EQ(u.endsaldo, l.endsaldo);
            // 8400 is only ever credited here, which makes its credit turnover equal to the sum of
            // the net amounts in the period.
            if (konto == 8400) {
                EXPECT_NEAR(u.habenumsatz, erloese[z], 0.005);
            }
        }
    }
}

} // namespace
} // namespace zelto::datamodule
