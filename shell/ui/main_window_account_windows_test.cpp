#include "shell/ui/main_window_test_support.h"

#include "accounts/ui/account_menus.h"
#include "accounts/ui/account_picker.h"
#include "accounts/ui/account_sheet_window.h"
#include "accounts/ui/standard_chart_window.h"
#include "core/datamodule/journal_windows.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/testing/test_seams.h"
#include "platform/ui/window_messages.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace zelto::shell {
namespace {

using S = JournalGridModel;

// The account picker, the standard chart and the account sheet beside the main window.
class MainWindowAccountWindowsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The fixture's chart rows of 1000 and 8400 with balance positions, so the list has them.
        module->books().exec(
            u"UPDATE Rahmen SET BP = 130101 WHERE KR = 3 AND Art = 1 AND Nr = 1000"_s);
        module->books().exec(
            u"UPDATE Rahmen SET BP = 310101 WHERE KR = 3 AND Art = 1 AND Nr = 8400"_s);
        blatt = std::make_unique<accounts::TD_K1>();
        picker = std::make_unique<accounts::TD_J4>();
        standardkonten = std::make_unique<accounts::TD_Q1>();
        accounts::registerAccountMenus();
    }

    // The windows beside the main window go before it, as at the closing of a client.
    void TearDown() override
    {
        standardkonten.reset();
        picker.reset();
        blatt.reset();
        fenster.reset();
        MainWindowTest::TearDown();
    }

    void hauptfensterAktivieren()
    {
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([this] { return fenster->isActiveWindow(); }));
        pumpen();
    }

    void pickerSuche(const QString &text)
    {
        auto *suche = picker->findChild<QLineEdit *>(u"Edit1"_s);
        suche->clear();
        QTest::keyClicks(suche, text);
        pumpen();
    }

    std::unique_ptr<accounts::TD_K1> blatt;
    std::unique_ptr<accounts::TD_J4> picker;
    std::unique_ptr<accounts::TD_Q1> standardkonten;
};

TEST_F(MainWindowAccountWindowsTest, F4InTheCreditCellTakesTheAccountWithItsVatDefaults)
{
    zeigen();
    aufSpalte(S::Soll);
    tippen(u"10000"_s);
    taste(Qt::Key_Return);
    ASSERT_EQ(aktuelleSpalte(), S::Haben);
    taste(Qt::Key_F4);
    ASSERT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->findChild<QPushButton *>(u"SpeedButton2"_s)->isChecked()); // by number
    EXPECT_EQ(picker->aufrufer, fenster.get());
    pickerSuche(u"8400"_s);
    QTest::mouseClick(picker->findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
    pumpen();
    EXPECT_EQ(J().state(), db::DataSetState::Insert);
    EXPECT_EQ(J().fieldByName(u"Haben"_s).asInteger(), 8400);
    EXPECT_DOUBLE_EQ(J().fieldByName(u"Ustsatz"_s).asFloat(), 0.19);
    EXPECT_EQ(grid().currentIndex().data().toString(), u"8400"_s);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty());
}

TEST_F(MainWindowAccountWindowsTest, F4TakesTheDigitsTypedSoFarAsSearch)
{
    zeigen();
    aufSpalte(S::Soll);
    tippen(u"84"_s);
    taste(Qt::Key_F4);
    ASSERT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->findChild<QLineEdit *>(u"Edit1"_s)->text(), u"84"_s);
    EXPECT_EQ(b1->KLISTE.fieldByName(u"Ktonr"_s).asInteger(), 1200); // the first at or after 84
}

TEST_F(MainWindowAccountWindowsTest, UnderTheReversalLockATakeOverLeavesAPostedRow)
{
    ASSERT_TRUE(buchen({.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19}));
    zeigen(TD_A1::TagBrutto | TD_A1::TagUSt | TD_A1::TagSmartstorno);
    grid().setCurrentIndex(model().index(0, model().column(S::Haben)));
    pumpen();
    ui::postWindowMessage(fenster.get(), datamodule::WM_KONTOWAHL, 3400, 0);
    pumpen();
    EXPECT_EQ(j(1, u"Haben"_s).toInt(), 8400);
    EXPECT_NE(J().state(), db::DataSetState::Edit);
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty());

    // Released, the same take-over changes the row.
    fenster->findChild<QPushButton *>(u"SpeedButton5"_s)->click();
    grid().setCurrentIndex(model().index(0, model().column(S::Haben)));
    pumpen();
    ui::postWindowMessage(fenster.get(), datamodule::WM_KONTOWAHL, 3400, 0);
    pumpen();
    EXPECT_EQ(J().state(), db::DataSetState::Edit);
    EXPECT_EQ(J().fieldByName(u"Haben"_s).asInteger(), 3400);
}

TEST_F(MainWindowAccountWindowsTest, F7ShowsTheSheetOfTheSideEnteredLast)
{
    zeigen();
    aufSpalte(S::Soll);
    tippen(u"10000"_s);
    taste(Qt::Key_Return);
    tippen(u"8400"_s);
    aufSpalte(S::Soll);
    taste(Qt::Key_F7);
    EXPECT_TRUE(blatt->isVisible());
    EXPECT_EQ(blatt->kontonummer(), 10000);
    // A window of the main window, so the modal main window does not block it.
    EXPECT_EQ(blatt->parentWidget(), fenster.get());
    EXPECT_TRUE(blatt->isWindow());
    hauptfensterAktivieren();
    aufSpalte(S::Haben);
    taste(Qt::Key_F7);
    EXPECT_EQ(blatt->kontonummer(), 8400);
}

// Looking an account up in the standard chart and clicking back fills the cell of the row being
// entered; coming back without moving in the list changes nothing, and a posted row never.
TEST_F(MainWindowAccountWindowsTest, TheStandardChartHandsOverIntoTheNewRowOnly)
{
    ASSERT_TRUE(buchen({.soll = 10000, .haben = 3400, .brutto = 119, .satz = 0.19}));
    zeigen();
    aufSpalte(S::Soll);
    tippen(u"10000"_s);
    taste(Qt::Key_Return);
    ASSERT_EQ(aktuelleSpalte(), S::Haben);
    QTest::mouseClick(fenster->findChild<QPushButton *>(u"BitBtnStandardkonten"_s), Qt::LeftButton);
    pumpen();
    EXPECT_EQ(standardkonten->aufrufer, fenster.get());
    ASSERT_TRUE(QTest::qWaitFor([this] { return standardkonten->isActiveWindow(); }));
    auto *finde = standardkonten->findChild<QLineEdit *>(u"Edit1"_s);
    QTest::keyClicks(finde, u"8400"_s);
    pumpen();
    hauptfensterAktivieren();
    EXPECT_EQ(J().fieldByName(u"Haben"_s).asInteger(), 8400);
    EXPECT_DOUBLE_EQ(J().fieldByName(u"Ustsatz"_s).asFloat(), 0.19);

    // Back and forth without moving: the cell keeps what the user typed since.
    J().fieldByName(u"Haben"_s).setAsInteger(3400);
    standardkonten->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return standardkonten->isActiveWindow(); }));
    hauptfensterAktivieren();
    EXPECT_EQ(J().fieldByName(u"Haben"_s).asInteger(), 3400);

    // A posted row: moving in the list and switching back leaves it.
    J().cancel();
    pumpen();
    grid().setCurrentIndex(model().index(0, model().column(S::Haben)));
    pumpen();
    standardkonten->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return standardkonten->isActiveWindow(); }));
    finde->clear();
    QTest::keyClicks(finde, u"1000"_s);
    pumpen();
    hauptfensterAktivieren();
    EXPECT_EQ(j(1, u"Haben"_s).toInt(), 3400);
    EXPECT_NE(J().state(), db::DataSetState::Edit);
}

} // namespace
} // namespace zelto::shell
