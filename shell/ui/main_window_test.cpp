/*
 * Drives the real main window by keystrokes, clicks and menu actions, and checks the outcome in
 * the grid model, in the journal dataset and in the tables of an open test client. A test prepares
 * the books or settings, opens the window with zeigen, types with tippen and taste, and then reads
 * back the current column, the fields or the ledger. The window, the client module and the dialog
 * script are shared through the fixture, so preparation has to precede the opening. Expected
 * dialogs are likewise announced before the key or click that raises them, because they come up
 * while that input is being delivered.
 */
#include "shell/ui/main_window_test_support.h"

#include "accounts/ui/modal_window_test_support.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "shell/ui/list_and_reorganisation_menus.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;
using S = JournalGridModel;

// The toggles travel as bits of one number: 2 is gross and 4 is VAT, so 6 shows both. The titles
// are compared as a whole list, so order counts as well as presence. Note that the three tax
// columns come with the VAT bit and stand after the comment.
TEST_F(MainWindowTest, TheGridShowsTheColumnsOfTheToggles)
{
    const QStringList fest = {u"Buchung"_s, u"Datum"_s, u"Beleg"_s, u"Soll"_s, u"Haben"_s};
    const QStringList steuer = {u"Steuerkonto S"_s, u"Steuerkonto H"_s, u"Steuerbetrag"_s};
    const struct {
        const char *what;
        int tag;
        QStringList titel;
        // The bits read back once the window is shown. They differ from the input where the window
        // corrects it: 0 comes back as 2, since the grid does not go without an amount column.
        int tagDanach;
    } cases[] = {
        {"design default: gross and VAT", 6,
         fest + QStringList{u"Bruttobetrag"_s, u"USt %"_s, u"Kommentar"_s} + steuer, 6},
        {"no amount column: gross is forced", 0,
         fest + QStringList{u"Bruttobetrag"_s, u"Kommentar"_s}, 2},
        {"net and cost object", 1 | 8,
         fest + QStringList{u"Erfolgsrechnung"_s, u"Nettobetrag"_s, u"Kommentar"_s}, 9},
        {"everything", 15,
         fest +
             QStringList{u"Erfolgsrechnung"_s, u"Nettobetrag"_s, u"Bruttobetrag"_s, u"USt %"_s,
                         u"Kommentar"_s} +
             steuer,
         15},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        zeigen(c.tag);
        EXPECT_EQ(titel(), c.titel);
        EXPECT_EQ(fenster->tagBits(), c.tagDanach);
        // zeigen builds the new window before its assignment destroys the old one. Releasing it
        // here keeps two main windows from being alive at once.
        fenster->close();
        fenster.reset();
    }
}

// Showing a column while a row is being entered must not post or cancel that row, or the user
// would lose what was typed.
TEST_F(MainWindowTest, AToggleAddsItsColumnAndKeepsTheRowBeingEntered)
{
    zeigen();
    // A hidden column has the index -1, so column() also serves as the test for whether it is
    // shown.
    ASSERT_EQ(model().column(S::Nettobetrag), -1);
    fenster->findChild<QPushButton *>(u"SpeedButton1"_s)->click();
    pumpen();
    // The five fixed columns take the indexes 0 to 4, so net lands on 5, in front of gross.
    EXPECT_EQ(model().column(S::Nettobetrag), 5);
    EXPECT_EQ(fenster->tagBits() & TD_A1::TagNetto, TD_A1::TagNetto);
    // Still inserting under the same counter: the row survived the change of columns and was not
    // replaced by a fresh one.
    EXPECT_EQ(J().state(), db::DataSetState::Insert);
    EXPECT_EQ(J().fieldByName(u"Zaehler"_s).asInteger(), 1);
}

TEST_F(MainWindowTest, ColumnWidthsPersistPerUser)
{
    // The value 1 switches remembering on, and -1 further down switches it off again.
    module->writeUserSetting(39, u"1"_s, std::nullopt, u"Breiten merken"_s);
    zeigen();
    const int soll = model().column(S::Soll);
    // The measured width is the baseline for both later openings. The 37 pixels added to it make a
    // remembered width distinguishable from a measured one.
    const int gemessen = grid().columnWidth(soll);
    grid().setColumnWidth(soll, gemessen + 37);
    fenster->close();
    fenster.reset();

    // This is a new window object, so the changed width can only come from what the first one
    // stored outside itself.
    zeigen();
    EXPECT_EQ(grid().columnWidth(model().column(S::Soll)), gemessen + 37);
    fenster->close();
    fenster.reset();

    // Remembering switched off: measured again.
    module->writeUserSetting(39, u"-1"_s, std::nullopt, u"Breiten merken"_s);
    zeigen();
    EXPECT_EQ(grid().columnWidth(model().column(S::Soll)), gemessen);
}

// Opening the window already starts the new row, so the earlier booking and the numbering mode
// must be in place before zeigen.
TEST_F(MainWindowTest, ANewRowGetsCounterDatesAndTheContinuedDocumentNumber)
{
    const int heute = routines::heute();
    // Forty days back, so that a date copied from the earlier row could not pass for today's.
    const int frueher = heute - 40;
    zeileEinfuegen(7, frueher, u"   R17"_s, 10000, 4400, 50, u"Miete"_s);
    module->setbelegfortschreibungsart(3);
    zeigen();
    ASSERT_EQ(J().state(), db::DataSetState::Insert);
    const int zeile = grid().currentIndex().row();
    EXPECT_EQ(zeile, 1);
    // Reads the text the grid displays, whereas the checks on J() read the dataset beneath it.
    const auto zelle = [&](S::Spalte s) {
        return model().index(zeile, model().column(s)).data().toString();
    };
    // The earlier row has counter 7 and is the only one, so the next is 8.
    EXPECT_EQ(zelle(S::Zaehler), u"8"_s);
    EXPECT_EQ(J().fieldByName(u"Belegdatum"_s).asDate(), heute);
    EXPECT_EQ(J().fieldByName(u"Buchungsdatum"_s).asDate(), heute);
    // The number at the end is counted up and the rest is kept, including the leading blanks: "
    // R17" becomes "   R18".
    EXPECT_EQ(J().fieldByName(u"Beleg"_s).asString(), u"   R18"_s);
    // Both accounts are carried over from the earlier row as a proposal, unlike its dates.
    EXPECT_EQ(J().fieldByName(u"Soll"_s).asInteger(), 10000);
    EXPECT_EQ(J().fieldByName(u"Haben"_s).asInteger(), 4400);
    // The cursor waits on the first column that takes input.
    EXPECT_EQ(aktuelleSpalte(), S::Belegdatum);
}

// Walks one booking through the whole row with Return and checks after each entry where the cursor
// lands. A change in the order of columns or in what is locked shows up here first.
TEST_F(MainWindowTest, ABookingTypedByKeysIsStoredAndANewRowFollows)
{
    zeigen();
    ASSERT_EQ(aktuelleSpalte(), S::Belegdatum);
    taste(Qt::Key_Return); // date kept
    EXPECT_EQ(aktuelleSpalte(), S::Beleg);
    tippen(u"1"_s);
    taste(Qt::Key_Return);
    EXPECT_EQ(aktuelleSpalte(), S::Soll);
    tippen(u"10000"_s);
    taste(Qt::Key_Return);
    EXPECT_EQ(aktuelleSpalte(), S::Haben);
    tippen(u"8400"_s);
    taste(Qt::Key_Return);
    EXPECT_EQ(aktuelleSpalte(), S::Bruttobetrag);
    tippen(u"119.00"_s); // "." is typed as ","
    taste(Qt::Key_Return);
    EXPECT_EQ(aktuelleSpalte(), S::UStSatz);
    EXPECT_DOUBLE_EQ(J().fieldByName(u"Bruttobetrag"_s).asFloat(), 119.0);
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty())
        << testing::scriptedDialogs().messageTexts().join(u" | "_s).toStdString();
    // The rate was not typed. It follows from the accounts 10000 and 8400 and is in the row by the
    // time the cursor reaches its column.
    EXPECT_DOUBLE_EQ(J().fieldByName(u"Ustsatz"_s).asFloat(), 0.19);
    taste(Qt::Key_Return);
    EXPECT_EQ(aktuelleSpalte(), S::Kommentar);
    tippen(u"Rechnung"_s);
    // Return on the comment stores the row and starts the next one. The tax columns to its right
    // take no stop.
    taste(Qt::Key_Return);

    // Counted in the table and not in the dataset, so the new row already being entered does not
    // count.
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(), 1);
    EXPECT_EQ(module->books()
                  .selectValue(u"SELECT Soll || '/' || Haben || '/' || Kommentar FROM J"_s)
                  .toString(),
              u"10000/8400/Rechnung"_s);
    // Net and tax are worked out from gross: 119 / 1.19 = 100, which leaves 19.
    EXPECT_DOUBLE_EQ(j(1, u"Nettobetrag"_s).toDouble(), 100);
    EXPECT_DOUBLE_EQ(j(1, u"Steuerbetrag"_s).toDouble(), 19);
    // Posted as the booking rules post it: accounts, turnovers of this month, the open item.
    const int heute = routines::heute();
    const QString monat = u"%1/%2"_s.arg(routines::jahrvon(heute)).arg(routines::monatvon(heute));
    // In the K lines debit is positive and credit negative, and they cancel out: 119 - 100 - 19 =
    // 0. The U lines carry debit and credit turnover separately and unsigned. Account 3806 was not
    // typed; it receives the tax of 19.
    const QStringList erwartet = {
        u"K 3806 -19.00 0.00"_s,
        u"K 8400 -100.00 0.00"_s,
        u"K 10000 119.00 0.00"_s,
        u"U 3806 %1 0.00 19.00 0.00"_s.arg(monat),
        u"U 8400 %1 0.00 100.00 0.00"_s.arg(monat),
        u"U 10000 %1 119.00 0.00 0.00"_s.arg(monat),
        u"OP 10000 119.00"_s,
    };
    EXPECT_EQ(ledger(), erwartet);
    EXPECT_EQ(J().state(), db::DataSetState::Insert);
    // The stored row had counter 1, so the following row gets 2 and the cursor is back on its
    // first input column.
    EXPECT_EQ(J().fieldByName(u"Zaehler"_s).asInteger(), 2);
    EXPECT_EQ(aktuelleSpalte(), S::Belegdatum);
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty())
        << testing::scriptedDialogs().messageTexts().join(u" | "_s).toStdString();
}

// Typing an account number can create the account. If the chart knows it, it is added to the
// client; if not, the number stays in the row and entry goes on without a message.
TEST_F(MainWindowTest, AMissingAccountIsTakenFromTheChartOrLeftWithoutAMessage)
{
    zeigen();
    aufSpalte(S::Soll);
    tippen(u"1000"_s); // the chart has it
    taste(Qt::Key_Return);
    EXPECT_TRUE(module->Ktoexists(1000));
    aufSpalte(S::Soll);
    tippen(u"5555"_s); // the chart does not
    taste(Qt::Key_Return);
    EXPECT_FALSE(module->Ktoexists(5555));
    // The unknown number is kept as typed, although no such account exists.
    EXPECT_EQ(J().fieldByName(u"Soll"_s).asInteger(), 5555);
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty());
}

TEST_F(MainWindowTest, ASummaryAccountIsRefusedOnEitherSide)
{
    const QString meldung = u"Das angesprochene Konto ist ein Verdichtungskonto und darf nicht "
                            u"direkt bebucht werden!"_s;
    for (const S::Spalte seite : {S::Soll, S::Haben}) {
        SCOPED_TRACE(int(seite));
        zeigen();
        aufSpalte(seite);
        // Taken before the entry, to show that a refused account leaves the rate of the row alone.
        const QVariant satz = J().fieldByName(u"Ustsatz"_s).value();
        testing::scriptedDialogs().expectMessage(ui::MessageKind::Error, meldung);
        tippen(u"1999"_s);
        taste(Qt::Key_Return);
        // The refusal is a message and does not undo the entry: 1999 remains in the field for the
        // user to correct.
        EXPECT_EQ(J().fieldByName(seite == S::Soll ? u"Soll"_s : u"Haben"_s).asInteger(), 1999);
        EXPECT_EQ(J().fieldByName(u"Ustsatz"_s).value(), satz);
        // Fails if the announced message did not come, and has to run before the next one is
        // announced so that the two cannot be confused.
        testing::scriptedDialogs().verifyAllAnswersUsed();
        // The typed row is not stored: closing asks before it goes.
        testing::scriptedDialogs().expectMessage(
            ui::MessageKind::Confirmation,
            u"Die Buchung in der Eingabezeile ist noch nicht gespeichert. Wollen Sie sie "
            u"verwerfen?"_s,
            ui::Button::Yes);
        fenster->close();
        testing::scriptedDialogs().verifyAllAnswersUsed();
        fenster.reset();
    }
}

// The account pair is checked when either side is left, so the same pair is reported from both
// sides, with a different wording and kind of message. The four steps share one row, and each
// builds on the accounts typed before it.
TEST_F(MainWindowTest, OneSidedBookingsAgainstTheOpeningBalanceAccount)
{
    zeigen();
    // 0 / 9000: refused on the credit side, and told again on the debit side.
    aufSpalte(S::Haben);
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Error,
                                             u"Die Buchung 0 an 9000 ist unzulässig!"_s);
    tippen(u"9000"_s);
    taste(Qt::Key_Return);
    aufSpalte(S::Soll);
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Information,
                                             u"Die Buchung 0 an 9000 ist nicht zulässig"_s);
    tippen(u"0"_s);
    taste(Qt::Key_Return);
    testing::scriptedDialogs().verifyAllAnswersUsed();

    // 9000 / 0.
    aufSpalte(S::Soll);
    tippen(u"9000"_s);
    taste(Qt::Key_Return);
    EXPECT_TRUE(module->Ktoexists(9000));
    aufSpalte(S::Haben);
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Error,
                                             u"Die Buchung 9000 an 0 ist unzulässig!"_s);
    tippen(u"0"_s);
    taste(Qt::Key_Return);
    testing::scriptedDialogs().verifyAllAnswersUsed();
}

// Both cases run in the same row of one window. The second therefore also shows that columns
// opened by the sale are locked again once the credit account changes to 9000.
TEST_F(MainWindowTest, RateAndCostObjectFollowTheAccountPair)
{
    zeigen(TD_A1::TagBrutto | TD_A1::TagUSt | TD_A1::TagErf);
    const struct {
        const char *what;
        QString soll;
        QString haben;
        bool ustOffen;
        bool erfOffen;
    } cases[] = {
        {"sale to a customer", u"10000"_s, u"8400"_s, true, true},
        {"opening balance: neither", u"10000"_s, u"9000"_s, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        aufSpalte(S::Soll);
        tippen(c.soll);
        taste(Qt::Key_Return);
        // No column is chosen here, because Return on the debit account has already moved the
        // cursor to the credit account.
        tippen(c.haben);
        taste(Qt::Key_Return);
        EXPECT_EQ(model().editierbar(model().column(S::UStSatz)), c.ustOffen);
        EXPECT_EQ(model().editierbar(model().column(S::Erfolgsrechnung)), c.erfOffen);
        // The cursor passes over a locked column.
        EXPECT_EQ(aktuelleSpalte(), c.erfOffen ? S::Erfolgsrechnung : S::Bruttobetrag);
    }
}

// One of the two amounts is entered and the other follows from it, so an amount other than zero
// locks its counterpart. Typing 0 releases it again, after which the lock can be set from the
// other side.
TEST_F(MainWindowTest, NetAndGrossLockEachOtherWhenBothAreShown)
{
    zeigen(TD_A1::TagNetto | TD_A1::TagBrutto | TD_A1::TagUSt);
    aufSpalte(S::Nettobetrag);
    tippen(u"100"_s);
    taste(Qt::Key_Tab);
    EXPECT_FALSE(model().editierbar(model().column(S::Bruttobetrag)));
    EXPECT_TRUE(model().editierbar(model().column(S::Nettobetrag)));
    // The locked gross column is passed over, and so is the rate of a row without accounts.
    EXPECT_FALSE(model().editierbar(model().column(S::UStSatz)));
    EXPECT_EQ(aktuelleSpalte(), S::Kommentar);

    aufSpalte(S::Nettobetrag);
    tippen(u"0"_s);
    taste(Qt::Key_Tab);
    EXPECT_TRUE(model().editierbar(model().column(S::Bruttobetrag)));
    EXPECT_EQ(aktuelleSpalte(), S::Bruttobetrag);
    tippen(u"119"_s);
    taste(Qt::Key_Tab);
    EXPECT_FALSE(model().editierbar(model().column(S::Nettobetrag)));
}

// The switch lasts for a single amount: Ctrl+W opens the list, Return takes the currency, and
// leaving the amount brings back the previous one with its factor.
TEST_F(MainWindowTest, CtrlWSwitchesTheEntryCurrencyForOneAmount)
{
    module->books().exec(
        u"INSERT INTO EMD (Art, ab, texta, werta, descr) VALUES (123, 0, 'USD', 1.1, 'x')"_s);
    zeigen();
    auto *eingabe = fenster->findChild<QComboBox *>(u"ComboBox4"_s);
    ASSERT_EQ(eingabe->count(), 3); // DM, EUR, USD
    EXPECT_EQ(fenster->EWaehrung, u"EUR"_s);
    EXPECT_DOUBLE_EQ(fenster->Ewaehrungsfaktor, 1.0);
    EXPECT_EQ(fenster->AWaehrung, u"EUR"_s);

    aufSpalte(S::Bruttobetrag);
    taste(Qt::Key_W, Qt::ControlModifier);
    auto *liste = fenster->findChild<QListWidget *>(u"ListBox1"_s);
    ASSERT_TRUE(liste->isVisible());
    // The list opens on the currency in use. With DM, EUR and USD as rows 0, 1 and 2, one step
    // down from EUR reaches USD.
    EXPECT_EQ(liste->currentRow(), 1);
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(fenster->EWaehrung, u"USD"_s);
    EXPECT_DOUBLE_EQ(fenster->Ewaehrungsfaktor, 1.1);
    // The journal module gets the factor through its own interface to the main window, so both
    // views have to agree.
    EXPECT_DOUBLE_EQ(datamodule::journalMainWindow()->Ewaehrungsfaktor(), 1.1);
    EXPECT_EQ(aktuelleSpalte(), S::Bruttobetrag);

    // Leaving the amount ends the switch.
    tippen(u"10"_s);
    taste(Qt::Key_Return);
    EXPECT_EQ(fenster->EWaehrung, u"EUR"_s);
    EXPECT_DOUBLE_EQ(fenster->Ewaehrungsfaktor, 1.0);

    // Ctrl+W elsewhere does nothing.
    aufSpalte(S::Kommentar);
    taste(Qt::Key_W, Qt::ControlModifier);
    EXPECT_FALSE(liste->isVisible());
}

// Dates are day numbers, which is why the expected values are silvester plus or minus one.
TEST_F(MainWindowTest, TheDateCellOverwritesDigitsAndStepsByPlusAndMinus)
{
    const int silvester = routines::sicheresdatum(2024, 12, 31);
    zeigen();
    aufSpalte(S::Belegdatum);
    // Eight digits without dots are enough, as the separators are already part of the cell.
    tippen(u"31122024"_s);
    EXPECT_EQ(qobject_cast<QLineEdit *>(QApplication::focusWidget())->text(), u"31.12.2024"_s);
    tippen(u"x"_s); // letters are ignored
    tippen(u"+"_s);
    EXPECT_EQ(qobject_cast<QLineEdit *>(QApplication::focusWidget())->text(), u"01.01.2025"_s);
    // The field follows each step at once, before the cell is left.
    EXPECT_EQ(J().fieldByName(u"Belegdatum"_s).asDate(), silvester + 1);
    // Two steps back from 01.01.2025 pass 31.12.2024 and end on 30.12.2024.
    tippen(u"--"_s);
    EXPECT_EQ(J().fieldByName(u"Belegdatum"_s).asDate(), silvester - 1);
    taste(Qt::Key_Return);
    EXPECT_EQ(J().fieldByName(u"Belegdatum"_s).asDate(), silvester - 1);
    EXPECT_EQ(aktuelleSpalte(), S::Beleg);
}

// The button's caption gives the state while locked and the action once released. The lock is one
// of the tag bits, so releasing it must clear that bit and leave the gross bit standing.
TEST_F(MainWindowTest, TheReversalLockShowsItsStateAndTravelsInTheTag)
{
    zeigen(TD_A1::TagBrutto | TD_A1::TagSmartstorno);
    auto *sperre = fenster->findChild<QPushButton *>(u"SpeedButton5"_s);
    EXPECT_TRUE(fenster->smartstornoGesperrt());
    EXPECT_EQ(sperre->text(), u"Smartstorno gesperrt"_s);
    EXPECT_EQ(sperre->palette().color(QPalette::ButtonText), QColor(Qt::red));
    sperre->click();
    EXPECT_FALSE(fenster->smartstornoGesperrt());
    EXPECT_EQ(sperre->text(), u"Smartstorno sperren"_s);
    EXPECT_EQ(fenster->tagBits(), TD_A1::TagBrutto);
}

TEST_F(MainWindowTest, TheCompoundBookingPanelShowsTheRunningDifference)
{
    zeigen();
    auto *panel = fenster->findChild<QFrame *>(u"Splitwindow"_s);
    EXPECT_FALSE(panel->isVisible());
    // The rows come from the booking helper, not from the grid's new row.
    J().cancel();
    // A debit of 119 without a credit account leaves the booking open by 119 on the debit side,
    // shown as "S". The credit of 119 below brings the difference to zero and the panel
    // disappears.
    ASSERT_TRUE(buchen({.soll = 1200, .haben = 0, .brutto = 119}));
    pumpen();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(fenster->findChild<QLabel *>(u"Label3"_s)->text(),
              u"Splitbuchung - Buchungssaldo"_s);
    EXPECT_EQ(fenster->findChild<QLabel *>(u"SDBetrag"_s)->text(), u"119,00"_s);
    EXPECT_EQ(fenster->findChild<QLabel *>(u"SDExt"_s)->text(), u"S"_s);
    ASSERT_TRUE(buchen({.soll = 0, .haben = 8400, .brutto = 119, .satz = 0.19}));
    pumpen();
    EXPECT_FALSE(panel->isVisible());
}

// An open half would leave the books out of balance, so closing takes back its postings to
// balances and turnovers along with the journal row.
TEST_F(MainWindowTest, ClosingRemovesAnUnfinishedCompoundBooking)
{
    zeigen();
    J().cancel();
    ASSERT_TRUE(buchen({.soll = 1200, .haben = 0, .brutto = 119}));
    ASSERT_EQ(ledger().size(), 2); // K and U of 1200
    fenster->close();
    pumpen();
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(), 0);
    EXPECT_EQ(ledger(), QStringList());
}

TEST_F(MainWindowTest, WithTheReversalLockDownAPostedRowTakesNoInput)
{
    // Booked before the window opens, so the row is already posted when the grid first shows it as
    // row 0.
    ASSERT_TRUE(buchen(
        {.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19, .kommentar = u"RE 1"_s}));
    zeigen(TD_A1::TagBrutto | TD_A1::TagUSt | TD_A1::TagSmartstorno);
    grid().setCurrentIndex(model().index(0, model().column(S::Kommentar)));
    pumpen();
    tippen(u"X"_s);
    taste(Qt::Key_Return);
    EXPECT_EQ(j(1, u"Kommentar"_s).toString(), u"RE 1"_s);
    // The keys are stopped before the dataset goes into editing, so nothing is left to cancel.
    EXPECT_NE(J().state(), db::DataSetState::Edit);
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty());

    // Released, the same keys change the row.
    fenster->findChild<QPushButton *>(u"SpeedButton5"_s)->click();
    grid().setCurrentIndex(model().index(0, model().column(S::Kommentar)));
    pumpen();
    tippen(u"X"_s);
    taste(Qt::Key_Return);
    // Typing into a cell replaces its whole text: "RE 1" becomes "X", not "RE 1X".
    EXPECT_EQ(j(1, u"Kommentar"_s).toString(), u"X"_s);
}

// The window reports how it was closed through condition, which also carries the way it was
// opened. Closing by the box turns 4 into 0 and 3 into 1, but leaves 5 and 512 as they are.
TEST_F(MainWindowTest, CloseCodes)
{
    const struct {
        const char *what;
        int oeffnung;
        QString aktion; // a menu item, "" for the close box
        // Empty means that no question is expected, as in the view-only case, which discards at
        // once.
        std::optional<ui::Button> antwort;
        int code;
        bool nocopy;
    } cases[] = {
        {"Beenden und speichern", 0, u"Beendenundspeichern1"_s, {}, 0, false},
        {"Speichern und neu starten", 0, u"Speichernundneustarten1"_s, {}, 1, false},
        {"discard confirmed", 0, u"Abbrechenohnezuspeichern1"_s, ui::Button::Yes, 2, true},
        {"discard declined", 0, u"Abbrechenohnezuspeichern1"_s, ui::Button::No, 0, false},
        {"view-only discards without asking", 2, u"Abbrechenohnezuspeichern1"_s, {}, 2, true},
        {"restored backup closed by its box", 4, u""_s, {}, 0, false},
        {"pending restart closed by its box", 3, u""_s, {}, 1, false},
        {"VAT reset stays", 5, u""_s, {}, 5, false},
        {"consolidation run stays", 512, u""_s, {}, 512, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The module outlives the windows of this loop, so a discard in one case would otherwise
        // carry its flag into the next.
        module->nocopy = false;
        zeigen(TD_A1::TagBrutto, c.oeffnung);
        if (c.antwort) {
            testing::scriptedDialogs().expectMessage(
                ui::MessageKind::Confirmation,
                u"Wollen Sie die Änderungen in dieser Sitzung wirklich verwerfen?"_s, *c.antwort);
        }
        if (c.aktion.isEmpty())
            fenster->close();
        else
            fenster->findChild<QAction *>(c.aktion)->trigger();
        pumpen();
        EXPECT_FALSE(fenster->isVisible());
        EXPECT_EQ(fenster->condition, c.code);
        EXPECT_EQ(module->nocopy, c.nocopy);
        testing::scriptedDialogs().verifyAllAnswersUsed();
        fenster.reset();
    }
}

TEST_F(MainWindowTest, AConsolidationRunOffersOnlyToEnd)
{
    // 3 * 256 is 768, a consolidation run like the 512 among the close codes. Restarting and
    // discarding are hidden, and the remaining item gets a caption of its own.
    zeigen(TD_A1::TagBrutto, 3 * 256);
    EXPECT_FALSE(fenster->findChild<QAction *>(u"Speichernundneustarten1"_s)->isVisible());
    EXPECT_FALSE(fenster->findChild<QAction *>(u"Abbrechenohnezuspeichern1"_s)->isVisible());
    EXPECT_EQ(fenster->findChild<QAction *>(u"Beendenundspeichern1"_s)->text(),
              u"Beenden und Rahmendaten speichern"_s);
}

// Closes the system-currency dialog when it comes; whether it came.
std::shared_ptr<bool> systemwaehrungSchliessen(QObject *besitzer)
{
    // Shared with the callback, which runs after this function has returned.
    auto gekommen = std::make_shared<bool>(false);
    // Has to be set up before the window opens, because a modal dialog holds up the caller until
    // someone closes it.
    zelto::testing::imNaechstenModalen<QWidget>(
        [gekommen](QWidget &dialog) {
            *gekommen = true;
            EXPECT_EQ(dialog.windowTitle(), u"Systemwährung"_s);
            static_cast<QDialog &>(dialog).accept();
        },
        u"TD_H4"_s, besitzer);
    return gekommen;
}

// Seeding changes the system currencies, so the window closes itself with the restart code 1. The
// second opening finds the euro present, adds nothing and stays open.
TEST_F(MainWindowTest, TheEuroIsSeededOnceThenTheSystemCurrenciesShowAndTheClientRestarts)
{
    // The fixture enters the euro for all these tests. Without it one system currency is left,
    // which is the state that triggers seeding.
    module->books().exec(u"DELETE FROM EMD WHERE Art = 3 AND texta = 'EUR'"_s);
    ASSERT_EQ(rowsOf(3), 1);
    QObject besitzer;
    const std::shared_ptr<bool> gekommen = systemwaehrungSchliessen(&besitzer);
    zeigen();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !fenster->isVisible(); }));
    EXPECT_TRUE(*gekommen);
    EXPECT_EQ(fenster->condition, 1);
    EXPECT_EQ(rowsOf(3), 2);
    EXPECT_EQ(module->books()
                  .selectValue(u"SELECT ab FROM EMD WHERE Art = 3 AND texta = 'EUR'"_s)
                  .toInt(),
              routines::sicheresdatum(2002, 1, 1));
    // The factor is relative to the mark: at 1.95583 marks to the euro, one mark is about 0.5113
    // euros.
    EXPECT_DOUBLE_EQ(module->books()
                         .selectValue(u"SELECT werta FROM EMD WHERE Art = 3 AND texta = 'EUR'"_s)
                         .toDouble(),
                     1 / 1.95583);
    fenster.reset();

    zeigen();
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(rowsOf(3), 2);
}

// A client kept in euros from the start gets no second currency and no currency window.
TEST_F(MainWindowTest, AClientKeptInEurosOpensWithoutTheCurrencyWindow)
{
    // Removes the mark as well, leaving the euro with factor 1 as the sole system currency.
    module->books().exec(u"DELETE FROM EMD WHERE Art = 3"_s);
    module->books().exec(u"INSERT INTO EMD (Art, ab, texta, werta, descr) VALUES (3, ?, 'EUR', 1,"
                         u" 'Systemwaehrung')"_s,
                         QVariantList{routines::sicheresdatum(2002, 1, 1)});
    QObject besitzer;
    const std::shared_ptr<bool> gekommen = systemwaehrungSchliessen(&besitzer);
    zeigen();
    // Gives a dialog that was merely posted the chance to appear before its absence is checked.
    pumpen();
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_FALSE(*gekommen);
    EXPECT_EQ(rowsOf(3), 1);
}

// Viewed only: the system currencies show, the window stays.
TEST_F(MainWindowTest, AViewOnlyOpeningShowsTheSeededEuroWithoutRestarting)
{
    module->books().exec(u"DELETE FROM EMD WHERE Art = 3 AND texta = 'EUR'"_s);
    QObject besitzer;
    const std::shared_ptr<bool> gekommen = systemwaehrungSchliessen(&besitzer);
    // Opened without zeigen, since the event to wait for here is the dialog and not the activation
    // of the window.
    fenster = std::make_unique<TD_A1>();
    fenster->condition = 2;
    fenster->show();
    EXPECT_TRUE(QTest::qWaitFor([&gekommen] { return *gekommen; }));
    pumpen();
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_EQ(fenster->condition, 2);
    // The euro is seeded even when viewing; what is left out is the restart.
    EXPECT_EQ(rowsOf(3), 2);
}

// "Kurse": a currency added there is offered for entry at once; the entry currency chosen stays.
TEST_F(MainWindowTest, NewRatesAreOfferedForEntryAndTheChosenCurrencyStays)
{
    // The registrations are not tied to this window, so the loop at the end removes them again to
    // keep them out of later tests.
    registerListAndReorganisationMenus();
    zeigen();
    QComboBox &eingabe = *fenster->findChild<QComboBox *>(u"ComboBox4"_s);
    ASSERT_EQ(eingabe.findText(u"USD"_s), -1);
    const int dm = eingabe.findText(u"DM"_s);
    ASSERT_GE(dm, 0);
    // DM differs from the default EUR, so a refill of the list that fell back to the default would
    // be noticed.
    eingabe.setCurrentIndex(dm);
    ASSERT_EQ(fenster->EWaehrung, u"DM"_s);

    zelto::testing::imNaechstenModalen<QWidget>(
        [](QWidget &dialog) {
            auto *grid = dialog.findChild<QTableView *>(u"DBGrid1"_s);
            auto *menue = grid->findChild<QMenu *>(u"PopupMenu2"_s);
            menue->findChild<QAction *>(u"Eintraghinzufuegen1"_s)->trigger();
            QAbstractItemModel &m = *grid->model();
            // The added entry is taken to be the last row of the grid.
            const int zeile = m.rowCount() - 1;
            for (int c = 0; c < m.columnCount(); ++c) {
                // The column is found by its heading, so the test does not depend on its position.
                if (m.headerData(c, Qt::Horizontal).toString() == u"Kürzel"_s) {
                    ASSERT_TRUE(m.setData(m.index(zeile, c), u"USD"_s));
                }
            }
            static_cast<QDialog &>(dialog).accept();
        },
        u"TD_H5"_s, fenster.get());
    fenster->findChild<QAction *>(QString(coreui::menu::Kurse1))->trigger();
    pumpen();
    EXPECT_GE(eingabe.findText(u"USD"_s), 0);
    EXPECT_EQ(eingabe.currentText(), u"DM"_s);
    EXPECT_EQ(fenster->EWaehrung, u"DM"_s);
    for (const QString &name : coreui::registeredMenuItems())
        coreui::unregisterMenuHandler(name);
}

// zeigen returns here although the window never stays: its wait also ends when the window is no
// longer visible. Code 1 asks for the reopening.
TEST_F(MainWindowTest, ANewClientIsSavedAndOpenedAgainAtOnce)
{
    module->neu = true;
    zeigen();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(fenster->condition, 1);
}

// A grab of the window at 1366x768 with a booking of large values: every cell shows its whole
// text.
TEST_F(MainWindowTest, AtLaptopSizeNoCellIsClipped)
{
    zeileEinfuegen(1, routines::sicheresdatum(2025, 3, 10), u"RE9999"_s, 10000, 4400, 9999999.99,
                   u"Büromaterial"_s);
    // zeileEinfuegen leaves the cost object empty, so a long one is set afterwards to put that
    // column to the test as well.
    module->books().exec(u"UPDATE J SET Erfolgsrechnung = 'A3(60)7S12' WHERE Zaehler = 1"_s);
    // 15 turns on all four column toggles, the tightest fit for the fixed width.
    zeigen(15);
    const QImage bild = fenster->grab().toImage();
    ASSERT_EQ(bild.size(), QSize(1366, 768));
    const QFontMetrics fm(grid().font());
    for (int c = 0; c < model().columnCount(); ++c) {
        const QString kopf = model().headerData(c, Qt::Horizontal).toString();
        SCOPED_TRACE(kopf.toStdString());
        EXPECT_LE(fm.horizontalAdvance(kopf), grid().columnWidth(c));
        const QString text = model().index(0, c).data().toString();
        // Four pixels are held back for the cell's margins: in a column 100 wide the text may take
        // at most 95.
        EXPECT_LT(fm.horizontalAdvance(text), grid().columnWidth(c) - 4) << text.toStdString();
        // Every column lies inside the grid's visible area.
        EXPECT_LE(grid().columnViewportPosition(c) + grid().columnWidth(c),
                  grid().viewport()->width());
    }
    // The grab shows the booking: every cell of its row holds drawn text (more than its
    // background colour).
    for (int c = 0; c < model().columnCount(); ++c) {
        const QRect zelle = grid().visualRect(model().index(0, c));
        // Cell positions are relative to the grid's viewport, while the image covers the whole
        // window, so they are translated before cutting out.
        const QPoint links = grid().viewport()->mapTo(fenster.get(), zelle.topLeft());
        const QImage ausschnitt = bild.copy(QRect(links, zelle.size()));
        QSet<QRgb> farben;
        for (int y = 0; y < ausschnitt.height(); ++y) {
            for (int x = 0; x < ausschnitt.width(); ++x)
                farben.insert(ausschnitt.pixel(x, y));
        }
        // A cell with its background and one further flat colour would count two and fail. Drawn
        // letters with smoothed edges bring in more shades.
        EXPECT_GT(farben.size(), 2) << "column " << c;
    }
}

} // namespace
} // namespace zelto::shell
