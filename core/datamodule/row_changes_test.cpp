#include "core/datamodule/booking_test_support.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/testing/test_seams.h"

#include <gtest/gtest.h>

#include <random>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

class RowChangesTest : public BookingTest {};

TEST_F(RowChangesTest, RowOfAClosedPeriodCannotBeEditedButCanBeDeleted)
{
    // Booked while its year was open, then the year was closed.
    const int vorjahr = routines::sicheresdatum(routines::jahrvon(datum) - 1, 6, 1);
    const double offen = module->getwjstart();
    module->setwjstart(routines::sicheresdatum(routines::jahrvon(datum) - 1, 1, 1));
    b1->einlesen = true;
    ASSERT_TRUE(buchen({.soll = 1200, .haben = 1776, .brutto = 10, .datum = vorjahr}));
    b1->einlesen = false;
    module->setwjstart(offen);
    EXPECT_FALSE(bearbeiten(1));
    EXPECT_EQ(testing::scriptedDialogs().messageTexts().last(),
              u"Diese Buchung fällt in einen bereits abgeschlossenen Zeitraum. Sie können den "
              u"Jahresabschluss stornieren und dann zu diesem Termin buchen."_s);
    ASSERT_TRUE(b1->J.findKey({1}));
    b1->J.deleteRecord();
    EXPECT_EQ(ledger(), QStringList());
}

TEST_F(RowChangesTest, EditDuringABulkWriterTakesNoSnapshot)
{
    ASSERT_TRUE(buchen({.soll = 1200, .haben = 1776, .brutto = 10}));
    b1->einlesen = true;
    ASSERT_TRUE(bearbeiten(1));
    b1->J.fieldByName(u"Bruttobetrag"_s).setAsFloat(20);
    ASSERT_TRUE(speichern());
    b1->einlesen = false;
    // Posted like a new row: the previous version stays in the ledger.
    EXPECT_DOUBLE_EQ(k(1200), 30);
}

TEST_F(RowChangesTest, DeletingAClosingEntryTakesItsAmountsOutOfTheClosingColumn)
{
    b1->einlesen = true;
    b1->J.append();
    setzen({.soll = 9999, .haben = 1776, .brutto = 40});
    b1->J.fieldByName(u"Art"_s).setAsInteger(art::abschluss);
    ASSERT_TRUE(speichern());
    b1->einlesen = false;
    EXPECT_TRUE(ledger().contains(u"U 1776 %1/1 0.00 0.00 -40.00"_s.arg(routines::jahrvon(datum))));
    ASSERT_TRUE(b1->J.findKey({1}));
    b1->J.deleteRecord();
    EXPECT_EQ(ledger(), QStringList());
}

// A supplier invoice paid, then the payment deleted: the invoice is open again as it was, with
// its own due date and row, not the deleted payment's (dunning counts from that date).
TEST_F(RowChangesTest, DeletingAPaymentReopensTheInvoiceAsItWas)
{
    const int jahr = routines::jahrvon(datum);
    ASSERT_TRUE(buchen({.soll = 4500,
                        .haben = 70000,
                        .brutto = 119,
                        .kommentar = u"RE 50035"_s,
                        .datum = routines::sicheresdatum(jahr, 2, 12)}));
    ASSERT_TRUE(buchen({.soll = 70000,
                        .haben = 1200,
                        .brutto = 119,
                        .kommentar = u"Zahlung RE 50035"_s,
                        .datum = routines::sicheresdatum(jahr, 3, 6)}));
    ASSERT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM OP"_s).toInt(), 0);
    ASSERT_TRUE(b1->J.findKey({2}));
    b1->J.deleteRecord();

    const QString offen =
        u"OP Kunde=70000 Re=50035 Verzug=12.02.%1 Offen=-119.00 Ref=50035 bunr=1"_s.arg(jahr);
    EXPECT_TRUE(buecher().contains(offen)) << buecher().join(u'\n').toStdString();
    EXPECT_EQ(buecher(), neugebucht());
}

// A payment changed to another amount and then to a booking without invoice number: the items
// follow as if the payment had always been so.
TEST_F(RowChangesTest, ChangingAPaymentSettlesTheItemsAsTheRebuildDoes)
{
    ASSERT_TRUE(buchen({.soll = 4500, .haben = 70000, .brutto = 119, .kommentar = u"RE 7"_s}));
    ASSERT_TRUE(buchen({.soll = 4500, .haben = 70000, .brutto = 50, .kommentar = u"RE 8"_s}));
    ASSERT_TRUE(buchen({.soll = 70000, .haben = 1200, .brutto = 200, .kommentar = u"RE 7"_s}));
    ASSERT_TRUE(bearbeiten(3));
    setzen({.soll = 70000, .haben = 1200, .brutto = 100, .kommentar = u"RE 7"_s});
    ASSERT_TRUE(speichern());
    EXPECT_EQ(buecher(), neugebucht());
    ASSERT_TRUE(bearbeiten(3));
    setzen({.soll = 70000, .haben = 1200, .brutto = 100, .kommentar = u"Abschlag"_s});
    ASSERT_TRUE(speichern());
    EXPECT_EQ(buecher(), neugebucht());
}

// Random bookings, changes, cancellations and deletions: after every step the ledger is what
// posting the journal afresh gives, and every field of accounts, turnovers and open items is
// what the rebuilds give.
TEST_F(RowChangesTest, LedgerAlwaysEqualsARebuildFromTheJournal)
{
    const Eingabe paare[] = {
        {.soll = 10000, .haben = 8400, .satz = 0.19},
        {.soll = 3400, .haben = 1200, .satz = 0.19},
        {.soll = 1200, .haben = 10000},
        {.soll = 1200, .haben = 1776},
        {.soll = 9000, .haben = 1200},
        {.soll = 4500, .haben = 70000},
        {.soll = 70000, .haben = 1200},
        {.soll = 10000, .haben = 70000},
    };
    std::mt19937 zufall(4711);
    const auto wahl = [&](int n) { return int(zufall() % unsigned(n)); };
    const int tage = std::max(0, routines::heute() - datum);
    const auto zufallsbuchung = [&] {
        Eingabe e = paare[wahl(int(std::size(paare)))];
        e.brutto = (1 + wahl(100000)) / 100.0;
        if (wahl(5) == 0)
            e.brutto = -e.brutto;
        e.kommentar = u"RE %1"_s.arg(1 + wahl(8));
        e.datum = datum + wahl(tage + 1);
        return e;
    };
    int zeilen = 0;
    for (int schritt = 0; schritt < 300; ++schritt) {
        SCOPED_TRACE(schritt);
        const int aenderbar =
            module->books().selectValue(u"SELECT COUNT(*) FROM J WHERE (Art & 4) = 0"_s).toInt();
        int was = zeilen == 0 ? 0 : wahl(4);
        if (aenderbar == 0 && (was == 1 || was == 3))
            was = 0;
        // A row of all rows (deletion) or of those not cancelled (change, cancellation).
        const auto zeile = [&](bool alle) {
            return module->books()
                .selectValue(u"SELECT Zaehler FROM J WHERE ? OR (Art & 4) = 0 ORDER BY Zaehler"
                             u" LIMIT 1 OFFSET ?"_s,
                             QVariantList{alle, wahl(alle ? zeilen : aenderbar)})
                .toInt();
        };
        if (was == 0) {
            ASSERT_TRUE(buchen(zufallsbuchung()));
            ++zeilen;
        } else if (was == 1) {
            ASSERT_TRUE(bearbeiten(zeile(false)));
            setzen(zufallsbuchung());
            ASSERT_TRUE(speichern());
        } else if (was == 2) {
            ASSERT_TRUE(b1->J.findKey({zeile(true)}));
            b1->J.deleteRecord();
            --zeilen;
        } else {
            // What the cancel command does to a row.
            b1->stornierenbuchung = true;
            ASSERT_TRUE(bearbeiten(zeile(false)));
            db::Table &J = b1->J;
            J.fieldByName(u"Art"_s).setAsInteger(J.fieldByName(u"Art"_s).asInteger() |
                                                 art::storniert);
            for (const QString &betrag : {u"Nettobetrag"_s, u"Bruttobetrag"_s, u"Steuerbetrag"_s})
                J.fieldByName(betrag).setAsFloat(0);
            J.fieldByName(u"Kommentar"_s)
                .setAsString(u"STORNIERT "_s + J.fieldByName(u"Kommentar"_s).asString());
            const bool gespeichert = speichern();
            b1->stornierenbuchung = false;
            ASSERT_TRUE(gespeichert);
        }
        ASSERT_EQ(ledger(), neuaufbau());
        ASSERT_EQ(buecher(), neugebucht());
    }
}

} // namespace
} // namespace zelto::datamodule
