/*
 * Books small payment runs against a ledger with three open supplier invoices and checks the
 * journal, the open items and the result returned. `daten` supplies valid input for a transfer run
 * and `auftrag` a single order; each test changes what it needs. Covered are a good run, a refused
 * row in the middle, a range before the fiscal year and the defaults for unusable input.
 */
#include "payments/payment_booking.h"

#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/ledger_test_fixture.h"

#include <gtest/gtest.h>

namespace zelto::payments {
namespace {

using namespace Qt::Literals::StringLiterals;

class PaymentBookingTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        // The range in `daten` ends on 14.03.2025 and so lies inside this fiscal year.
        module->setwjstart(tag(2025, 1, 1));
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        // Three supplier invoices of 70000.
        for (int re = 1; re <= 3; ++re)
            module->books().exec(u"INSERT INTO OP (Kunde, Re, Verzug, Offen, Ref, bunr)"
                                 u" VALUES (70000, ?, ?, ?, ?, 0)"_s,
                                 QVariantList{re, tag(2025, 3, 1), -10.0 * re,
                                              QString(u"ER"_s + QString::number(re))});
        // The invoices were inserted with SQL, past the data sets, so these have to be read again.
        refresh();
    }
    void TearDown() override
    {
        // Built on `module`, so it must go before the base class tears down.
        b1.reset();
        LedgerFixture::TearDown();
    }

    static Zahlungsauftrag auftrag(int fibu, double betrag, const QString &zweck)
    {
        Zahlungsauftrag z;
        // The same account serves as order number and as posting account.
        z.nummer = z.fibu = fibu;
        z.inhaber = u"Lieferant"_s;
        z.betrag = betrag;
        z.verwendung = zweck;
        return z;
    }
    Zahlungsbuchung daten() const
    {
        Zahlungsbuchung d;
        d.lastschriften = false;
        d.abwicklungskonto = u"1200"_s;
        d.belegdatum = u"05.03.2025"_s;
        d.beleg = u"Z1"_s;
        d.bis = tag(2025, 3, 14);
        return d;
    }
    // A snapshot of balances, open items and the number of journal rows; two equal snapshots show
    // that a run left no trace in them.
    QStringList buecher()
    {
        return zeilen(u"SELECT Ktonr, Saldo FROM K WHERE Saldo <> 0 ORDER BY Ktonr"_s) +
               zeilen(u"SELECT Kunde, Re, Offen FROM OP ORDER BY Kunde, Re"_s) +
               zeilen(u"SELECT COUNT(*) FROM J"_s);
    }

    std::unique_ptr<datamodule::TD_B1> b1;
};

TEST_F(PaymentBookingTest, TransfersDebitTheSupplierAndCreditTheSettlementAccount)
{
    const Buchungsergebnis e =
        zahlungenBuchen(*module, *b1, daten(),
                        {auftrag(70000, 10, u"REF ER1"_s), auftrag(70000, 20, u"REF ER2"_s)});
    EXPECT_FALSE(e.fehler);
    EXPECT_EQ(e.gebucht, 2);
    EXPECT_EQ(e.meldung, u"Die angegebenen Buchungen wurden durchgeführt."_s);
    EXPECT_EQ(zeilen(u"SELECT Belegdatum, Beleg, Soll, Haben, Bruttobetrag, Kommentar FROM J"
                     u" ORDER BY Zaehler"_s),
              (QStringList{u"05.03.2025|Z1|70000|1200|10.00|REF ER1"_s,
                           u"05.03.2025|Z1|70000|1200|20.00|REF ER2"_s}));
    // The payments of 10 and 20 settle invoices ER1 and ER2 named in their texts, so only the
    // third invoice with -30 stays open.
    EXPECT_EQ(zeilen(u"SELECT Re, Offen FROM OP ORDER BY Re"_s), QStringList{u"3|-30.00"_s});
}

TEST_F(PaymentBookingTest, ARefusedRowUndoesTheWholeRun)
{
    const QStringList vorher = buecher();
    // The second row has no amount: the posting rules refuse it.
    Zahlungsauftrag zweiter = auftrag(70000, 0, u"REF ER2"_s);
    // A name of its own shows that the message refers to the refused order and not to the first or
    // the last one.
    zweiter.inhaber = u"Lieferant Zwei"_s;
    const Buchungsergebnis e = zahlungenBuchen(
        *module, *b1, daten(),
        {auftrag(70000, 10, u"REF ER1"_s), zweiter, auftrag(70000, 30, u"REF ER3"_s)});
    EXPECT_TRUE(e.fehler);
    EXPECT_EQ(e.gebucht, 0);
    // The text after the colon comes from the posting rules, so only its first word is compared.
    EXPECT_TRUE(e.meldung.startsWith(
        u"Die Zahlung an Lieferant Zwei (Konto 70000) wurde abgelehnt: Buchung"_s))
        << e.meldung.toStdString();
    EXPECT_TRUE(e.meldung.endsWith(u"es wurde nichts gebucht."_s));
    // The first order had been posted before the refusal, so equality here shows that it was
    // undone too.
    EXPECT_EQ(buecher(), vorher);
}

TEST_F(PaymentBookingTest, NothingIsBookedBeforeTheOpenFiscalYear)
{
    Zahlungsbuchung d = daten();
    // One day before the fiscal year begins, the latest date that must be turned down.
    d.bis = tag(2024, 12, 31);
    const Buchungsergebnis e = zahlungenBuchen(*module, *b1, d, {auftrag(70000, 10, u"x"_s)});
    EXPECT_TRUE(e.fehler);
    EXPECT_EQ(e.gebucht, 0);
    EXPECT_TRUE(e.meldung.startsWith(u"Es wurde nichts gebucht"_s)) << e.meldung.toStdString();
    EXPECT_EQ(zeilen(u"SELECT COUNT(*) FROM J"_s), QStringList{u"0"_s});
}

TEST_F(PaymentBookingTest, DefaultsForTheBoxes)
{
    Zahlungsbuchung d = daten();
    d.lastschriften = true;
    // Not a whole number, so account 999 takes its place; it is created below for the posting.
    d.abwicklungskonto = u"12x"_s;
    d.belegdatum = u"kein Datum"_s;
    d.beleg.clear();
    module->books().exec(u"INSERT INTO K (Ktonr, Ktoart, Vkto, Isvkto, Bezeichnung)"
                         u" VALUES (999, 1, 0, 0, 'Abwicklung')"_s);
    refresh();
    const Buchungsergebnis e =
        zahlungenBuchen(*module, *b1, d, {auftrag(10000, 12.346, u"KU 10000"_s)});
    EXPECT_EQ(e.gebucht, 1) << e.meldung.toStdString();
    // The document date falls back to the end of the range, 14.03.2025, and 12.346 is rounded to
    // 12.35. As a direct debit, the row has the settlement account in debit and the customer in
    // credit.
    EXPECT_EQ(zeilen(u"SELECT Belegdatum, Soll, Haben, Bruttobetrag FROM J"_s),
              QStringList{u"14.03.2025|999|10000|12.35"_s});
}

} // namespace
} // namespace zelto::payments
