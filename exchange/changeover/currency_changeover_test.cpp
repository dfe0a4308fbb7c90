/*
 * Runs the test run and the changeover against a client whose books are kept in DM, with the euro
 * taking over on 1 January 2002. The fixture books rows on both sides of that date and rebuilds
 * the books; a recorder passed as the progress display keeps what a dialog would have shown. The
 * tests then read journal rows, opening values and balances back from the client and compare them
 * with amounts worked out by hand at 1 DM = 0.51129 EUR. Failure cases take text snapshots of
 * journal and books first, and expect the same snapshots after the refused run.
 */
#include "exchange/changeover/currency_changeover.h"

#include "exchange/changeover/changeover_test_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_row.h"
#include "core/routines/amounts.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange::testing {
namespace {

// What the dialog would show, and whether the account sheet was out of sight meanwhile.
class Aufzeichnung : public Umstellungsanzeige {
public:
    // The sheet is optional and not owned; when given, it has to outlive the recorder, because the
    // progress calls read it.
    explicit Aufzeichnung(const StandInSheet *sheet = nullptr) : m_sheet(sheet) {}
    void konto(int konto, double differenz, double summe) override
    {
        // Account, difference and running sum stand in one text, so a test can look for "8400
        // 0.0012900000" without knowing the line's position or the sum reached there.
        zeilen << QString::number(konto) + u' ' + zehnstellentext(differenz) + u' ' +
                      zehnstellentext(summe);
        merken();
    }
    void alle(double summe) override { zeilen << u"Alle "_s + zehnstellentext(summe); }
    void buchung(int zaehler) override
    {
        buchungen << zaehler;
        merken();
    }
    QStringList zeilen;
    QList<int> buchungen;
    // Latches: a single progress call that finds the sheet shown sets it, and no later call clears
    // it.
    bool blattSichtbar = false;

private:
    // Called from konto() and buchung(), so visibility is sampled during both the rounding of the
    // accounts and the re-rounding of the journal.
    void merken()
    {
        if (m_sheet && m_sheet->shown)
            blattSichtbar = true;
    }
    const StandInSheet *m_sheet;
};

class CurrencyChangeoverTest : public ChangeoverTest {
protected:
    void SetUp() override
    {
        ChangeoverTest::SetUp();
        dmUndEuro();
    }

    // 2001 in DM: 8400 at -1.00, 4500 at 4.00, 1200 at -3.00, none whole in euro; 2002: a row
    // with tax, one whose tax is below the tolerance, and the capital account against 9999.
    void buchungen()
    {
        // Balances at the end of 2001 build up over these two rows: 1200 gets +1.00 and then
        // -4.00, which gives the -3.00.
        zeile({tag(2001, 6, 15), 1200, 8400, 1.00, 1.00});
        zeile({tag(2001, 6, 16), 4500, 1200, 4.00, 4.00});
        m_mitSteuer = zeile({tag(2002, 3, 15), 1200, 8400, 20.00, 23.80, 3.80, 1200, 3806});
        // 50.0049 DM are 25.567 EUR and round to 25.57, while 50.00 DM would give 25.56; the odd
        // fraction therefore shows in the result.
        m_ohneSteuer = zeile({tag(2002, 3, 16), 4500, 1200, 50.0049, 50.0049, 0.0001});
        // The test without a capital account books the same 2001 rows but leaves this one out.
        zeile({tag(2002, 3, 17), 9999, kapitalkonto, 5.00, 5.00});
        // Needed before a run: the balances to be rounded have to reflect the rows just added.
        neuBuchen();
    }

    // The start date comes from the module for the same factor, so name, factor and date belong
    // together.
    Umstellungswaehrung eur() const { return {u"EUR"_s, euro, int(module->eurodatum(euro))}; }

    Umstellungsergebnis umstellen(Umstellungsanzeige *anzeige = nullptr)
    {
        // The namespace qualifier is required, as the member of the same name hides the free
        // function. With 1 January as the date, the balances rounded are those of 31 December
        // 2001.
        return exchange::umstellen(*module, eur(), tag(2002, 1, 1), differenzkonto, anzeige);
    }

    double saldo(int konto, int datum) { return module->getsaldo(konto, datum, false); }

    // Works in cents and allows a millionth of a cent for binary fractions: 1.00 DM is 51.129
    // cents, 0.129 away from a whole one, and fails.
    bool ganzInEuro(double betrag)
    {
        const double cent = betrag * euro * 100;
        return std::abs(cent - std::round(cent)) < 1e-6;
    }

    // Journal counters set by buchungen(); 0 until it has run.
    int m_mitSteuer = 0;
    int m_ohneSteuer = 0;
};

TEST_F(CurrencyChangeoverTest, TenDecimalTexts)
{
    EXPECT_EQ(zehnstellentext(0.005), u"0.0050000000"_s);
    EXPECT_EQ(zehnstellentext(-1.25), u"-1.2500000000"_s);
    EXPECT_EQ(zehnstellentext(0), u"0.0000000000"_s);
}

// A difference is the rounded balance less the exact one, so a credit balance rounded towards zero
// gives a positive difference.
TEST_F(CurrencyChangeoverTest, TestRunShowsEachDifferenceInTheNewCurrencyAndWritesNothing)
{
    buchungen();
    const QStringList vorher = journal();
    const QStringList buecherVorher = buecher();
    Aufzeichnung anzeige;
    const double summe = testlauf(*module, eur(), tag(2002, 1, 1), &anzeige);

    // -1.00 DM = -0.51129 EUR, rounded -0.51: a difference of +0.00129 EUR.
    EXPECT_EQ(anzeige.zeilen.filter(u"8400 0.0012900000"_s).size(), 1);
    EXPECT_EQ(anzeige.zeilen.filter(u"4500 0.0048400000"_s).size(), 1); // 2.04516 -> 2.05
    EXPECT_EQ(anzeige.zeilen.filter(u"1200 0.0038700000"_s).size(), 1); // -1.53387 -> -1.53
    // No row up to the end of 2001 touches 1776, yet it is reported, with a difference of zero.
    EXPECT_EQ(anzeige.zeilen.filter(u"1776 0.0000000000"_s).size(), 1);
    EXPECT_EQ(anzeige.zeilen.last(), u"Alle 0.0100000000"_s);
    // The display gets euro, the return value is in DM: about 0.01956 DM times 0.51129 is the 0.01
    // EUR shown.
    EXPECT_NEAR(summe * euro, 0.01, 1e-9);
    EXPECT_EQ(journal(), vorher);
    EXPECT_EQ(buecher(), buecherVorher);
}

TEST_F(CurrencyChangeoverTest, OnlyAnExistingProfitAndLossAccountTakesTheDifferences)
{
    const struct {
        QString eingabe;
        QString meldung;
    } faelle[] = {
        {u""_s, u"Geben Sie ein Erfolgskonto für die Buchung der Differenzen an!"_s},
        {u"0"_s, u"Geben Sie ein Erfolgskonto für die Buchung der Differenzen an!"_s},
        {u"4711"_s, u"Konto \"4711\" existiert nicht!"_s},
        {u"1200"_s, u"Konto \"1200\" ist kein Erfolgskonto!"_s},
        {u"2480"_s, QString()},
    };
    for (const auto &f : faelle) {
        EXPECT_EQ(differenzkontoFehler(*module, f.eingabe), f.meldung) << f.eingabe.toStdString();
        // toInt() turns the empty text into 0, so empty input and "0" end in the same refusal.
        EXPECT_EQ(istErfolgskonto(*module, f.eingabe.toInt()), f.meldung.isEmpty());
    }
    EXPECT_EQ(datumFehler(u"32.13.2001"_s), u"\"32.13.2001\" ist kein gültiges Datum"_s);
}

TEST_F(CurrencyChangeoverTest, ChangeoverRoundsEveryBalanceAndMovesTheSumToTheCapitalAccount)
{
    buchungen();
    // New rows are found by counting on from this number, so it has to be read before the run.
    const int letzte = module->getlastj();
    StandInSheet sheet;
    Aufzeichnung anzeige(&sheet);
    const Umstellungsergebnis e = umstellen(&anzeige);
    ASSERT_TRUE(e.fehler.isEmpty()) << e.fehler.toStdString();
    EXPECT_TRUE(e.umgestellt);
    EXPECT_TRUE(e.geaendert);
    EXPECT_FALSE(anzeige.blattSichtbar);
    EXPECT_TRUE(sheet.shown);

    // One rounding row per account that was not whole, then the transfer row.
    const int vortag = tag(2001, 12, 31);
    const QString kommentar = u"Rundungsdifferenz wegen Umstellung auf EUR"_s;
    const struct {
        int soll;
        int haben;
        double betrag;
        QString kommentar;
    } erwartet[] = {
        {1200, differenzkonto, 0.00387 / euro, kommentar},
        {4500, differenzkonto, 0.00484 / euro, kommentar},
        {8400, differenzkonto, 0.00129 / euro, kommentar},
        {differenzkonto, kapitalkonto, 0.01 / euro, umbuchungskommentar},
    };
    // Rounding rows come in account order and the transfer last. All three differences are
    // positive, so the account is debited and the difference account credited; that leaves the
    // latter at -0.01 EUR, which the transfer debits back to zero. Amounts are stored in DM,
    // 0.00387 EUR as about 0.00757.
    ASSERT_EQ(module->getlastj(), letzte + 4);
    for (int i = 0; i < 4; ++i) {
        const int z = letzte + 1 + i;
        SCOPED_TRACE(z);
        EXPECT_EQ(j(z, u"Belegdatum"_s).toInt(), vortag);
        EXPECT_EQ(j(z, u"Soll"_s).toInt(), erwartet[i].soll);
        EXPECT_EQ(j(z, u"Haben"_s).toInt(), erwartet[i].haben);
        EXPECT_NEAR(j(z, u"Nettobetrag"_s).toDouble(), erwartet[i].betrag, 1e-9);
        EXPECT_EQ(j(z, u"Bruttobetrag"_s).toDouble(), j(z, u"Nettobetrag"_s).toDouble());
        EXPECT_EQ(j(z, u"Steuerbetrag"_s).toDouble(), 0);
        EXPECT_EQ(j(z, u"Art"_s).toInt(), datamodule::art::rundung);
        EXPECT_EQ(j(z, u"Ustart"_s).toInt(), -1);
        EXPECT_EQ(j(z, u"Beleg"_s).toString(), u"      "_s);
        EXPECT_EQ(j(z, u"Kommentar"_s).toString(), erwartet[i].kommentar);
    }
    for (const int konto : {1200, 4500, 8400})
        EXPECT_TRUE(ganzInEuro(saldo(konto, vortag))) << konto;
    EXPECT_NEAR(saldo(differenzkonto, vortag), 0, 1e-12);

    // Later rows re-rounded at their dates; the tax is gross less net, a tiny tax exactly 0.
    EXPECT_NEAR(j(m_mitSteuer, u"Nettobetrag"_s).toDouble() * euro, 10.23, 1e-9);
    EXPECT_NEAR(j(m_mitSteuer, u"Bruttobetrag"_s).toDouble() * euro, 12.17, 1e-9);
    EXPECT_NEAR(j(m_mitSteuer, u"Steuerbetrag"_s).toDouble() * euro, 1.94, 1e-9);
    EXPECT_NEAR(j(m_ohneSteuer, u"Nettobetrag"_s).toDouble() * euro, 25.57, 1e-9);
    EXPECT_EQ(j(m_ohneSteuer, u"Steuerbetrag"_s).toDouble(), 0.0);
    // The three rows of 2002 in counter order; the rows appended for 31 December are not among
    // them.
    EXPECT_EQ(anzeige.buchungen, (QList<int>{m_mitSteuer, m_ohneSteuer, m_ohneSteuer + 1}));

    // The books balance and are what a rebuild makes of the journal.
    EXPECT_EQ(buecher(), neugebucht());
    // A booking adds to one account what it takes from another, so balances less opening values
    // must cancel out.
    EXPECT_NEAR(module->books()
                    .selectValue(u"SELECT SUM(Saldo) - SUM(Ebwert) FROM K WHERE Isvkto = 0"_s)
                    .toDouble(),
                0, 1e-9);
    EXPECT_TRUE(module->Checkdata(true).isEmpty());
    EXPECT_EQ(module->getwjstart(), tag(2001, 1, 1));
    // Cleared so that the second check does not rest on the value the run left in this field.
    module->Fwjstart = 0;
    EXPECT_EQ(module->getwjstart(), tag(2001, 1, 1));

    // A second changeover finds nothing to round.
    Aufzeichnung zweite;
    EXPECT_NEAR(testlauf(*module, eur(), tag(2002, 1, 1), &zweite), 0, 1e-12);
}

TEST_F(CurrencyChangeoverTest, OpeningValuesAreRoundedInTheCurrencyOfToday)
{
    // Equal and opposite values keep the opening balance at zero; 1.00 DM is 0.51129 EUR and
    // becomes 0.51.
    module->books().exec(u"UPDATE K SET Ebwert = CASE Ktonr WHEN 1200 THEN 1.0 ELSE -1.0 END"
                         u" WHERE Ktonr IN (1200, ?)"_s,
                         QVariantList{kapitalkonto});
    // The opening values were changed by SQL directly, so the books are rebuilt before the run
    // reads balances.
    neuBuchen();
    ASSERT_TRUE(umstellen().fehler.isEmpty());
    EXPECT_NEAR(k(1200, u"Ebwert"_s) * euro, 0.51, 1e-9);
    EXPECT_NEAR(k(kapitalkonto, u"Ebwert"_s) * euro, -0.51, 1e-9);
}

TEST_F(CurrencyChangeoverTest, SmallDifferencesAndSmallSumsGetNoTransferRow)
{
    // 4.87 DM = 2.4899823 EUR: a difference of 0.0000346 DM, a row but no share of the sum.
    zeile({tag(2001, 6, 15), 1200, 8400, 4.87, 4.87});
    // Against the difference account itself: 1776 alone counts, -0.00252 DM, below the
    // tolerance of a transfer row.
    zeile({tag(2001, 6, 16), 1776, differenzkonto, 1.00, 1.00});
    neuBuchen();
    const int letzte = module->getlastj();
    Aufzeichnung anzeige;
    const Umstellungsergebnis e = umstellen(&anzeige);
    ASSERT_TRUE(e.fehler.isEmpty()) << e.fehler.toStdString();
    EXPECT_TRUE(e.geaendert);
    EXPECT_EQ(anzeige.zeilen.last(), u"Alle -0.0012900000"_s);
    const struct {
        int soll;
        int haben;
        double betrag;
    } erwartet[] = {
        {1200, differenzkonto, 4.87 - 2.49 / euro},
        {differenzkonto, 1776, 1.00 - 0.51 / euro},
        {differenzkonto, 8400, 4.87 - 2.49 / euro},
    };
    // Exactly three rows means neither a transfer row nor a rounding row of the difference account
    // on its own behalf.
    ASSERT_EQ(module->getlastj(), letzte + 3);
    for (int i = 0; i < 3; ++i) {
        const int z = letzte + 1 + i;
        SCOPED_TRACE(z);
        EXPECT_EQ(j(z, u"Soll"_s).toInt(), erwartet[i].soll);
        EXPECT_EQ(j(z, u"Haben"_s).toInt(), erwartet[i].haben);
        // The sign shows in the sides, not in the amount: 4.87 - 2.49 / 0.51129 is negative
        // because 2.49 EUR is slightly more than 4.87 DM, so the expectation needs its absolute
        // value.
        EXPECT_NEAR(j(z, u"Nettobetrag"_s).toDouble(), std::abs(erwartet[i].betrag), 1e-9);
    }
}

TEST_F(CurrencyChangeoverTest, BalancesWholeInTheNewCurrencyAppendNothing)
{
    // 1000 DM are 511.29 EUR.
    zeile({tag(2001, 6, 15), 1200, 8400, 1000.00, 1000.00});
    const int spaeter = zeile({tag(2002, 2, 1), 1200, 8400, 19.99, 19.99});
    neuBuchen();
    const Umstellungsergebnis e = umstellen();
    ASSERT_TRUE(e.fehler.isEmpty());
    EXPECT_TRUE(e.umgestellt);
    // The later row is rewritten from 19.99 DM to the equivalent of 10.22 EUR, but no row is
    // appended, and this flag reports appended rows.
    EXPECT_FALSE(e.geaendert);
    EXPECT_EQ(module->getlastj(), spaeter);
    EXPECT_NEAR(j(spaeter, u"Nettobetrag"_s).toDouble() * euro, 10.22, 1e-9);
}

TEST_F(CurrencyChangeoverTest, ARowThatCannotBeStoredLeavesTheBooksAsTheyWere)
{
    // Set before buchungen(), whose rebuild then takes the opening value into the balances.
    module->books().exec(u"UPDATE K SET Ebwert = 1.0 WHERE Ktonr = 1200"_s);
    buchungen();
    const QStringList journalVorher = journal();
    const QStringList buecherVorher = buecher();
    const QVariant wjVorher = module->books().selectValue(u"SELECT ab FROM emd WHERE art = 122"_s);
    // Both passes share one client and one set of snapshots, so the second also relies on the
    // first having been rolled back completely.
    for (const bool beimAnhaengen : {false, true}) {
        SCOPED_TRACE(beimAnhaengen);
        // The store refuses the re-rounded row with tax, or the first appended row.
        const int verweigert = beimAnhaengen ? module->getlastj() + 1 : m_mitSteuer;
        module->J.beforePost = [verweigert](db::DataSet &ds) {
            if (ds.fieldByName(u"Zaehler"_s).asInteger() == verweigert)
                throw db::Abort();
        };
        StandInSheet sheet;
        const Umstellungsergebnis e = umstellen();
        // Removed before the checks, so the refusal applies to this run alone.
        module->J.beforePost = nullptr;
        EXPECT_FALSE(e.umgestellt);
        EXPECT_FALSE(e.geaendert);
        EXPECT_EQ(e.fehler, u"Die Buchung "_s + QString::number(verweigert) +
                                u" konnte nicht gespeichert werden; es wurde nichts geändert."_s);
        EXPECT_TRUE(sheet.shown);
        EXPECT_EQ(journal(), journalVorher);
        EXPECT_EQ(buecher(), buecherVorher);
        // Compared exactly: an opening value left re-rounded would be 0.51 / 0.51129, about
        // 0.9975.
        EXPECT_EQ(k(1200, u"Ebwert"_s), 1.0);
        EXPECT_EQ(module->getwjstart(), tag(2001, 1, 1));
        EXPECT_EQ(module->books().selectValue(u"SELECT ab FROM emd WHERE art = 122"_s), wjVorher);
    }
}

TEST_F(CurrencyChangeoverTest, WithoutACapitalAccountNothingIsChanged)
{
    // These balances differ by 0.01 EUR in total, enough to call for the transfer that needs a
    // capital account.
    zeile({tag(2001, 6, 15), 1200, 8400, 1.00, 1.00});
    zeile({tag(2001, 6, 16), 4500, 1200, 4.00, 4.00});
    neuBuchen();
    const QStringList vorher = journal();
    const Umstellungsergebnis e = umstellen();
    EXPECT_FALSE(e.umgestellt);
    EXPECT_EQ(e.fehler, u"Es gibt kein Kapitalkonto für die Umbuchung der Rundungsdifferenzen;"
                        u" es wurde nichts geändert."_s);
    EXPECT_EQ(journal(), vorher);
}

TEST_F(CurrencyChangeoverTest, ADifferenceAccountThatIsNoProfitAndLossAccountChangesNothing)
{
    module->books().exec(u"UPDATE K SET Ebwert = 1.0 WHERE Ktonr = 1200"_s);
    // Calls the free function directly because the fixture's wrapper fixes the difference account;
    // it also runs without a progress display.
    const Umstellungsergebnis e =
        exchange::umstellen(*module, eur(), tag(2002, 1, 1), 1200, nullptr);
    EXPECT_EQ(e.fehler, u"Konto \"1200\" ist kein Erfolgskonto!"_s);
    // An unrounded opening value shows that the account was refused before the run began to write.
    EXPECT_EQ(k(1200, u"Ebwert"_s), 1.0);
}

} // namespace
} // namespace zelto::exchange::testing
