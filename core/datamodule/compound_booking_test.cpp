#include "core/datamodule/booking_test_support.h"

#include "core/datamodule/client_data_module.h"
#include "platform/testing/test_seams.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

class CompoundBookingTest : public BookingTest {
protected:
    int neustarts()
    {
        QCoreApplication::sendPostedEvents();
        return int(fenster.nachrichten.count(WM_NEUSTARTEN));
    }

    StandInEntryWindow fenster;
};

TEST_F(CompoundBookingTest, ThreeRowsBalanceAndCloseTheBooking)
{
    ASSERT_TRUE(buchen({.soll = 1200, .brutto = 119}));
    EXPECT_TRUE(fenster.panel);
    EXPECT_EQ(fenster.saldo, u"119,00 S"_s);
    EXPECT_EQ(b1->sb_merker, 1);
    // Revenue without a rate: the user says the sale is not taxable.
    queries.answerSteuerfreierUmsatz(0);
    ASSERT_TRUE(buchen({.haben = 8400, .brutto = 100}));
    EXPECT_EQ(fenster.saldo, u"19,00 S"_s);
    EXPECT_EQ(neustarts(), 0);
    ASSERT_TRUE(buchen({.haben = 1776, .brutto = 19}));
    EXPECT_FALSE(fenster.panel);
    EXPECT_EQ(b1->sb_merker, -1);
    EXPECT_EQ(neustarts(), 1);
    EXPECT_EQ(j(1, u"Art"_s).toInt(), 512);
    EXPECT_EQ(j(2, u"Art"_s).toInt(), 256);
    EXPECT_EQ(j(3, u"Art"_s).toInt(), 256);
    EXPECT_DOUBLE_EQ(k(1200) + k(8400) + k(1776), 0);
    EXPECT_EQ(ledger(), neuaufbau());
}

TEST_F(CompoundBookingTest, CreditRowFirstShowsTheCreditSide)
{
    ASSERT_TRUE(buchen({.haben = 1776, .brutto = 50}));
    EXPECT_EQ(fenster.saldo, u"50,00 H"_s);
}

TEST_F(CompoundBookingTest, RowsOfACompoundBookingKeepTheirSidesAndAmounts)
{
    ASSERT_TRUE(buchen({.soll = 1200, .brutto = 119}));
    ASSERT_TRUE(buchen({.haben = 1776, .brutto = 119}));
    const QStringList vorher = ledger();
    ASSERT_TRUE(bearbeiten(2));
    b1->J.fieldByName(u"Bruttobetrag"_s).setAsFloat(100);
    EXPECT_TRUE(speichern());
    EXPECT_EQ(testing::scriptedDialogs().messageTexts().last(),
              u"Die Änderung dieser zusammengesetzten Buchung ist nicht zulässig und wird "
              u"rückgängig gemacht"_s);
    EXPECT_DOUBLE_EQ(j(2, u"Bruttobetrag"_s).toDouble(), 119);
    EXPECT_EQ(ledger(), vorher);
}

TEST_F(CompoundBookingTest, EditingWhileABookingIsOpenAsksBeforeDiscardingIt)
{
    ASSERT_TRUE(buchen({.soll = 1200, .haben = 1776, .brutto = 10}));
    const QStringList vorher = ledger();
    ASSERT_TRUE(buchen({.soll = 1200, .brutto = 119}));
    ASSERT_TRUE(buchen({.haben = 1776, .brutto = 100}));

    // No: the booking stays open and the edit does not begin.
    testing::scriptedDialogs().answer(ui::Button::No);
    EXPECT_FALSE(bearbeiten(1));
    EXPECT_EQ(b1->sb_merker, 2);
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(), 3);

    // Yes: its rows are deleted and their postings reversed before the edit begins.
    testing::scriptedDialogs().answer(ui::Button::Yes);
    EXPECT_TRUE(bearbeiten(1));
    EXPECT_EQ(b1->J.fieldByName(u"Zaehler"_s).asInteger(), 1);
    EXPECT_EQ(b1->sb_merker, -1);
    EXPECT_FALSE(fenster.panel);
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(), 1);
    EXPECT_EQ(ledger(), vorher);
    b1->J.cancel();

    // A row of the discarded booking itself cannot be edited any more.
    ASSERT_TRUE(buchen({.soll = 1200, .brutto = 5}));
    testing::scriptedDialogs().answer(ui::Button::Yes);
    EXPECT_FALSE(bearbeiten(b1->J.fieldByName(u"Zaehler"_s).asInteger()));
    EXPECT_EQ(ledger(), neuaufbau());
}

TEST_F(CompoundBookingTest, LockToggleRefusesEveryEditSilently)
{
    ASSERT_TRUE(buchen({.soll = 1200, .haben = 1776, .brutto = 10}));
    fenster.gesperrt = true;
    b1->stornierenbuchung = true;
    EXPECT_FALSE(bearbeiten(1));
    b1->stornierenbuchung = false;
    EXPECT_EQ(testing::scriptedDialogs().messageTexts(), QStringList());
}

TEST_F(CompoundBookingTest, ClosingTheModuleDiscardsAnOpenBooking)
{
    ASSERT_TRUE(buchen({.soll = 1200, .brutto = 119}));
    b1.reset();
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(), 0);
    EXPECT_EQ(ledger(), QStringList());
}

TEST_F(CompoundBookingTest, ColumnLocksOfACompoundRow)
{
    b1->J.append();
    b1->J.fieldByName(u"Soll"_s).setAsInteger(1200);
    b1->J.fieldByName(u"Haben"_s).setAsInteger(1776);
    b1->sollhabenvalidate();
    EXPECT_EQ(b1->J.fieldByName(u"Haben"_s).asInteger(), 0);
    EXPECT_FALSE(fenster.editierbar[4]);
    EXPECT_TRUE(fenster.editierbar[3]);
    b1->sollhaben();
    EXPECT_TRUE(fenster.editierbar[4]);
    b1->J.cancel();
}

} // namespace
} // namespace zelto::datamodule
