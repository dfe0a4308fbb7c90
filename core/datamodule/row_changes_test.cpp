#include "core/datamodule/booking_test_support.h"

#include "core/datamodule/td_c1.h"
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
    const int vorjahr = routines::sicheresdatum(routines::jahrvon(datum) - 1, 6, 1);
    b1->einlesen = true;
    ASSERT_TRUE(buchen({.soll = 1200, .haben = 1776, .brutto = 10, .datum = vorjahr}));
    b1->einlesen = false;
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

// Random bookings, changes and deletions: after every step the ledger is what posting the
// journal afresh gives.
TEST_F(RowChangesTest, LedgerAlwaysEqualsARebuildFromTheJournal)
{
    const Eingabe paare[] = {
        {.soll = 10000, .haben = 8400, .satz = 0.19},
        {.soll = 3400, .haben = 1200, .satz = 0.19},
        {.soll = 1200, .haben = 10000},
        {.soll = 1200, .haben = 1776},
        {.soll = 9000, .haben = 1200},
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
        const int was = zeilen == 0 ? 0 : wahl(3);
        if (was == 0) {
            ASSERT_TRUE(buchen(zufallsbuchung()));
            ++zeilen;
        } else {
            const int zaehler =
                module->books()
                    .selectValue(u"SELECT Zaehler FROM J ORDER BY Zaehler LIMIT 1 OFFSET ?"_s,
                                 QVariantList{wahl(zeilen)})
                    .toInt();
            if (was == 1) {
                ASSERT_TRUE(bearbeiten(zaehler));
                setzen(zufallsbuchung());
                ASSERT_TRUE(speichern());
            } else {
                ASSERT_TRUE(b1->J.findKey({zaehler}));
                b1->J.deleteRecord();
                --zeilen;
            }
        }
        ASSERT_EQ(ledger(), neuaufbau());
    }
}

} // namespace
} // namespace zelto::datamodule
