/*
 * Drives the account sheet window through its widgets and compares the texts it shows with literal
 * expectations. A test posts bookings with `buche`, shows `fenster` on an account with `zeigen`,
 * operates edits, toggles or buttons and reads back the sheet model, the overview grid or the
 * figure labels. Queued work such as the reload after a posting runs only once events are
 * processed, so `pumpen` stands between such an action and its check. Expected lines depend on the
 * order of the setup: bookings, fiscal year and currencies are in place before the window that is
 * to show them.
 */
#include "accounts/ui/account_sheet_window.h"

#include "accounts/ui/account_dialogs_test_support.h"
#include "accounts/ui/account_sheet_model.h"
#include "accounts/ui/turnover_overview_model.h"
#include "core/datamodule/journal_data_module.h"
#include "platform/testing/test_seams.h"
#include "platform/ui/dataset_table_model.h"
#include "shell/ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

// The helpers work on the `fenster` of the base fixture and dereference it without a check, so
// none of them may be called after a test has reset it.
class AccountSheetWindowTest : public AccountDialogsTest {
protected:
    using AccountDialogsTest::kind;
    // Declaring this overload would hide the base class's `kind`, which takes the parent widget;
    // the using-declaration keeps that one callable here.
    template <typename T> T &kind(const QString &name) { return kind<T>(*fenster, name); }

    // Only the click on `Button2` makes the new period count; the lines read afterwards are those
    // of that refresh, or the old ones if a date was rejected.
    void zeitraum(const QString &von, const QString &bis)
    {
        kind<QLineEdit>(u"Edit2"_s).setText(von);
        kind<QLineEdit>(u"Edit3"_s).setText(bis);
        klick(*fenster, u"Button2"_s);
    }

    // The lines as the grid shows them, cells joined by "|".
    QStringList zeilen()
    {
        // Reads the model instead of the view, so lines scrolled out of sight are included and
        // column widths cannot shorten a text.
        const AccountSheetModel &m = fenster->sheetModel();
        QStringList result;
        for (int r = 0; r < m.rowCount(); ++r) {
            QStringList zellen;
            for (int c = 0; c < m.columnCount(); ++c)
                zellen << m.index(r, c).data().toString();
            result << zellen.join(u'|');
        }
        return result;
    }

    QString text(const QString &name) { return kind<QLabel>(name).text(); }

    // Net 100 plus 19 tax puts 119,00 on the debit side of account 10000, against 100,00 on 8400
    // and 19,00 on 1776. Returns what `buche` returns, the booking's `Zaehler`.
    int verkauf()
    {
        return buche({.datum = tag(2025, 5, 2),
                      .soll = 10000,
                      .haben = 8400,
                      .netto = 100,
                      .steuer = 19,
                      .ustsoll = 10000,
                      .usthaben = 1776,
                      .kommentar = u"RE 1"_s,
                      .beleg = u"     1"_s});
    }
};

TEST_F(AccountSheetWindowTest, SaleOnTheCustomerSheetWithAndWithoutTaxLines)
{
    verkauf();
    zeigen(10000);
    EXPECT_EQ(kind<QTabWidget>(u"PageControl1"_s).currentIndex(), 0);
    // The opening line carries no booking number and is dated on the first day of the period.
    // Without separate tax lines the sale is one line that joins both contra accounts as
    // "8400;1776" and shows the gross amount.
    EXPECT_EQ(zeilen(), (QStringList{u"|01.05.2025||Anfangssaldo am 01.05.2025||||ausgeglichen"_s,
                                     u"1|02.05.2025|     1|RE 1|8400;1776|119,00||119,00 S"_s}));
    EXPECT_EQ(text(u"Sollumsatz"_s), u"119,00"_s);
    EXPECT_EQ(text(u"Habenumsatz"_s), u""_s);
    EXPECT_EQ(text(u"Anfangssaldo"_s), u"ausgeglichen"_s);
    EXPECT_EQ(text(u"Schlusssaldo"_s), u"119,00 S"_s);
    EXPECT_EQ(text(u"Label1"_s), u"Kunde A"_s);

    QTest::mouseClick(&kind<QPushButton>(u"SpeedButton1"_s), Qt::LeftButton);
    pumpen();
    // `mid(1)` drops the opening line. The split lines share booking number 1, and the balance
    // runs through both: 100,00, then 100,00 + 19,00 = 119,00, the same closing figure as before.
    EXPECT_EQ(zeilen().mid(1),
              (QStringList{u"1|02.05.2025|     1|RE 1|8400|100,00||100,00 S"_s,
                           u"1|02.05.2025|     1|Steuerbuchung|1776|19,00||119,00 S"_s}));

    // The optional columns come before the amounts.
    QTest::mouseClick(&kind<QPushButton>(u"SpeedButton2"_s), Qt::LeftButton);
    QTest::mouseClick(&kind<QPushButton>(u"SpeedButton3"_s), Qt::LeftButton);
    pumpen();
    QStringList titel;
    for (int c = 0; c < fenster->sheetModel().columnCount(); ++c)
        titel << fenster->sheetModel().headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titel,
              (QStringList{u"Buchung"_s, u"Datum"_s, u"Beleg"_s, u"Kommentar"_s, u"Gegenkto."_s,
                           u"Erfolgsrechn."_s, u"USt"_s, u"Soll"_s, u"Haben"_s, u"Saldo"_s}));
    EXPECT_EQ(zeilen().value(1).section(u'|', 6, 6), u"19,00"_s);
}

TEST_F(AccountSheetWindowTest, CancelledBookingsOnlyWithInklStornos)
{
    buche({.datum = tag(2025, 5, 3), .soll = 1000, .haben = 8400, .netto = 50});
    // A cancelled booking keeps its line but has amount 0, so the balance of 50,00 S passes
    // through it unchanged.
    buche({.datum = tag(2025, 5, 4),
           .soll = 1000,
           .haben = 8400,
           .netto = 0,
           .kommentar = u"STORNIERT Bar"_s,
           .art = datamodule::art::storniert});
    zeigen(1000);
    // The expectation below relies on the box being ticked from the start; asserting it keeps a
    // changed default from showing up as a puzzling difference in the lines.
    ASSERT_TRUE(kind<QCheckBox>(u"CheckBox1"_s).isChecked());
    EXPECT_EQ(zeilen().mid(1), (QStringList{u"1|03.05.2025|||8400|50,00||50,00 S"_s,
                                            u"2|04.05.2025||STORNIERT Bar|8400|||50,00 S"_s}));

    kind<QCheckBox>(u"CheckBox1"_s).setChecked(false);
    QTest::mouseClick(&kind<QPushButton>(u"Button2"_s), Qt::LeftButton);
    pumpen();
    EXPECT_EQ(zeilen().mid(1), (QStringList{u"1|03.05.2025|||8400|50,00||50,00 S"_s}));

    // Escape closes (hides) the window, which closes the sheet table.
    QTest::keyClick(fenster.get(), Qt::Key_Escape);
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_FALSE(module->KTOBLATT.active());
}

TEST_F(AccountSheetWindowTest, OpeningBalanceRowsOnlyOnAccount9000)
{
    buche({.datum = tag(2025, 5, 1), .soll = 1200, .haben = 9000, .netto = 300});
    buche({.datum = tag(2025, 5, 5), .soll = 1200, .haben = 8400, .netto = 60});
    zeigen(9000);
    // On 9000 the booking of the period's first day is listed as a line and the balance cells stay
    // empty.
    EXPECT_EQ(zeilen(), (QStringList{u"|01.05.2025||Anfangssaldo am 01.05.2025||||"_s,
                                     u"1|01.05.2025|||1200||300,00|"_s}));

    // `show()` on a visible widget sends no show event, so the window is hidden before it is shown
    // on the next account.
    fenster->hide();
    zeigen(1200);
    // Seen from 1200, the same booking moves into the opening balance and has no line of its own:
    // 300,00 + 60,00 = 360,00. Numbering still follows the bookings, so the first line listed is
    // number 2.
    EXPECT_EQ(zeilen(), (QStringList{u"|01.05.2025||Anfangssaldo am 01.05.2025||||300,00 S"_s,
                                     u"2|05.05.2025|||8400|60,00||360,00 S"_s}));
}

TEST_F(AccountSheetWindowTest, PostingOnTheShownAccountReloadsTheVisibleSheet)
{
    zeigen(10000);
    ASSERT_EQ(zeilen().size(), 1);

    // The message is posted: the sheet reloads once the posting has returned.
    verkauf();
    // Still one line, because the message is only queued; a reload inside the posting would
    // already show two.
    EXPECT_EQ(zeilen().size(), 1);
    pumpen();
    EXPECT_EQ(zeilen().size(), 2);

    // A posting on another account leaves the sheet as it is: the lines are not built again
    // (a new build would no longer find the sale taken out of the journal behind its back).
    module->books().exec(u"DELETE FROM J WHERE Soll = 10000"_s);
    buche({.datum = tag(2025, 5, 6), .soll = 1000, .haben = 8400, .netto = 5});
    pumpen();
    EXPECT_EQ(zeilen().size(), 2);

    // A hidden sheet gets no message.
    fenster->hide();
    verkauf();
    pumpen();
    // Hiding closes `KTOBLATT`, so finding it still closed after the events have run shows that
    // the sale did not reload the sheet.
    EXPECT_FALSE(module->KTOBLATT.active());
}

TEST_F(AccountSheetWindowTest, TurnoverPageRowsAndYearLines)
{
    // The cases are offsets in days from today, so they hold on any run date. They pin the limits:
    // a start 365 days back still counts as the first year, 730 as the second, 731 as the third.
    // Each further year adds 13 rows, twelve months and a year line: 41, 54, 67, 80.
    const int heute = routines::heute();
    const struct {
        const char *name;
        int wjstart;
        int zeilen;
    } faelle[] = {
        {"open year not begun", heute + 10, 41},
        {"first year", heute - 365, 54},
        {"second year", heute - 730, 67},
        {"third year", heute - 731, 80},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        module->setwjstart(f.wjstart);
        // Built after the year start is set and never shown, so the row count checked is the one
        // the constructor produces.
        TD_K1 k1;
        EXPECT_EQ(k1.findChild<QTableView *>(u"StringGrid1"_s)->model()->rowCount(), f.zeilen);
    }

    // Two bookings in the open fiscal year 2025: the year line sums them and shows the balance
    // at the year's end.
    module->setwjstart(tag(2025, 1, 1));
    buche({.datum = tag(2025, 3, 10), .soll = 1000, .haben = 8400, .netto = 80});
    buche({.datum = tag(2025, 5, 10), .soll = 4000, .haben = 1000, .netto = 30});
    zeigen(1000);
    kind<QTabWidget>(u"PageControl1"_s).setCurrentIndex(1);
    pumpen();
    const QAbstractItemModel &grid = *kind<QTableView>(u"StringGrid1"_s).model();
    const auto zeile = [&](int r) {
        QStringList zellen;
        for (int c = 0; c < grid.columnCount(); ++c)
            zellen << grid.index(r, c).data().toString();
        return zellen.join(u'|');
    };
    // The open year starts at row 41, below the 41 rows present in any case, so March is row 43
    // and the year line row 53.
    EXPECT_EQ(zeile(43), u"03/25|80,00||80,00 S|80,00 S"_s);
    // A month without turnover has two blanks in its difference cell, not an empty text, and
    // carries the balance of March forward.
    EXPECT_EQ(zeile(44), u"04/25|||  |80,00 S"_s);
    // Debit 80,00 less credit 30,00 gives 50,00 S, both as the year's difference and as the
    // balance at its end.
    EXPECT_EQ(zeile(53), u"01/25-12/25|80,00|30,00|50,00 S|50,00 S"_s);
    EXPECT_EQ(text(u"ErsteBenutzung"_s), u"10.03.2025"_s);
    EXPECT_EQ(text(u"LetzteBuchung"_s), u"10.05.2025"_s);
}

TEST_F(AccountSheetWindowTest, UnreadableDateKeepsTheSheetAndSwappedPeriodsAreOrdered)
{
    verkauf();
    zeigen(10000);
    const QStringList vorher = zeilen();
    ASSERT_EQ(vorher.size(), 2);

    // The answer must be scripted before the click, since the error box opens during the refresh.
    // `verifyAllAnswersUsed` then proves that it appeared.
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error, u"\"32.13.2025\" ist kein gültiges Datum. Verwenden Sie das unter "
                                u"Windows (Ländereinstellungen) festgelegte Datumsformat!"_s);
    zeitraum(u"32.13.2025"_s, u"31.05.2025"_s);
    testing::scriptedDialogs().verifyAllAnswersUsed();
    EXPECT_EQ(zeilen(), vorher);

    // The end of May is entered as the start. Identical lines, including the opening line dated
    // 01.05.2025, show that the two dates were exchanged.
    zeitraum(u"31.05.2025"_s, u"01.05.2025"_s);
    EXPECT_EQ(zeilen(), vorher);

    // A "," typed in a date edit becomes ".".
    QLineEdit &von = kind<QLineEdit>(u"Edit2"_s);
    von.clear();
    // Sent as key events because the replacement is tested on typing; `setText` would bypass the
    // key handling.
    QTest::keyClicks(&von, u"1,5,2025"_s);
    EXPECT_EQ(von.text(), u"1.5.2025"_s);
}

TEST_F(AccountSheetWindowTest, CurrencyBoxMultipliesAmountsAndBoxesStayInStep)
{
    // Two system currencies with different start dates: DM with factor 1 and EUR with factor 0.5.
    // The window starts with the later one, so 119,00 appears as 59,50.
    module->books().exec(
        u"INSERT INTO EMD (Art, ab, texta, werta, descr) VALUES"
        u" (3, ?, 'DM', 1, 'Systemwaehrung'), (3, ?, 'EUR', 0.5, 'Systemwaehrung')"_s,
        QVariantList{tag(1990, 1, 1), tag(2002, 1, 1)});
    module->waehrungenladen();
    verkauf();
    zeigen(10000);
    QComboBox &box1 = kind<QComboBox>(u"ComboBox1"_s);
    ASSERT_EQ(box1.currentText(), u"EUR"_s);
    EXPECT_EQ(zeilen().value(1).section(u'|', 5, 5), u"59,50"_s);
    EXPECT_EQ(text(u"Schlusssaldo"_s), u"59,50 S"_s);

    QComboBox &box2 = kind<QComboBox>(u"ComboBox2"_s);
    box2.setCurrentIndex(0);
    // `setCurrentIndex` does not emit `activated`, which Qt reserves for a choice by the user, so
    // the signal is raised by hand.
    Q_EMIT box2.activated(0);
    pumpen();
    EXPECT_EQ(box1.currentText(), u"DM"_s);
    EXPECT_EQ(fenster->waehrung, u"DM"_s);
    EXPECT_EQ(zeilen().value(1).section(u'|', 5, 5), u"119,00"_s);
    EXPECT_EQ(text(u"Schlusssaldo"_s), u"119,00 S"_s);
}

TEST_F(AccountSheetWindowTest, GeheZuPositionsTheMainGridOnTheBooking)
{
    verkauf();
    buche({.datum = tag(2025, 5, 6), .soll = 1000, .haben = 8400, .netto = 5});
    // The booking before this one does not touch 10000, so this third booking is row 2 of the
    // sheet, after the opening line and the sale. A jump by row position instead of by `Zaehler`
    // would be noticed.
    const int zaehler = buche({.datum = tag(2025, 5, 7), .soll = 10000, .haben = 8400, .netto = 7});
    module->setgsform(300);
    module->books().exec(u"INSERT INTO EMD (Art, ab, texta, werta, descr)"
                         u" VALUES (3, ?, 'EUR', 0.5112918811962185, 'Systemwaehrung')"_s,
                         QVariantList{tag(2002, 1, 1)});
    // Declared outside the block so that it outlives the main window.
    datamodule::TD_B1 b1(*module);
    {
        shell::TD_A1 haupt;
        haupt.resize(1200, 700);
        haupt.show();
        pumpen();
        zeigen(10000);
        QTableView &blatt = kind<QTableView>(u"DBGrid1"_s);

        // The opening line names no booking: nothing moves.
        blatt.setCurrentIndex(fenster->sheetModel().index(0, 0));
        const int vorher = haupt.markierterZaehler();
        QTest::mouseClick(&kind<QPushButton>(u"Button4"_s), Qt::LeftButton);
        pumpen();
        EXPECT_EQ(haupt.markierterZaehler(), vorher);

        blatt.setCurrentIndex(fenster->sheetModel().index(2, 0));
        QTest::mouseClick(&kind<QPushButton>(u"Button4"_s), Qt::LeftButton);
        pumpen();
        EXPECT_EQ(haupt.markierterZaehler(), zaehler);
        // The marked grid row and the current record of `J` must agree, so both are checked.
        EXPECT_EQ(b1.J.fieldByName(u"Zaehler"_s).asInteger(), zaehler);
        EXPECT_FALSE(haupt.von_d_k1);
        // Destroys the sheet while the main window still exists; otherwise the fixture would keep
        // it beyond the end of `haupt`.
        fenster.reset();
    }
}

} // namespace
} // namespace zelto::accounts
