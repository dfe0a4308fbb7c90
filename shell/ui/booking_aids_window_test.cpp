// The booking aids in the main window, used as a bookkeeper does: reversing a booking from the
// popup menu, the cost-object dialog, text macros typed into the comment, recording and playing a
// booking macro and its editor, and the auto-save timer.
#include "shell/ui/main_window_test_support.h"

#include "accounts/ui/modal_window_test_support.h"
#include "core/datamodule/form_sizes.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/window_geometry.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "shell/close_codes.h"
#include "shell/ui/autosave_interval_dialog.h"
#include "shell/ui/booking_aid_menus.h"
#include "shell/ui/booking_macro_editor.h"
#include "shell/ui/cost_object_dialog.h"
#include "shell/ui/macro_recording_dialog.h"
#include "shell/ui/text_macro_picker.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace zelto::shell {
namespace {

namespace menu = coreui::menu;
using S = JournalGridModel;

// Adds the booking-aid handlers, a taxed account 4400 and a fixed business year to the main
// window's fixture. The menu registry outlives a test, so teardown has to empty it.
class BookingAidsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        registerBookingAidMenus();
        module->books().exec(
            u"INSERT INTO K (Ktonr, Ktoart, Ustart, Ustvorgabe) VALUES (4400, 2, 1, 1)"_s);
        // The row came in by SQL, past the open table, which has to read again to know the
        // account.
        module->K.refresh();
        module->setwjstart(routines::sicheresdatum(2025, 1, 1));
    }
    void TearDown() override
    {
        // The window goes first, while the window sizes and the menu handlers still exist.
        fenster.reset();
        // Just the tests about the interval create the sizes.
        if (sizes)
            coreui::SizesDestroy(sizes);
        // Goes through the whole registry, so a handler that a single test has added disappears
        // too.
        for (const QString &name : coreui::registeredMenuItems())
            coreui::unregisterMenuHandler(name);
        MainWindowTest::TearDown();
    }

    QAction *aktion(const QString &name) { return fenster->findChild<QAction *>(name); }
    // The journal's current row moved to `zaehler` with the new row given up.
    void aufZeile(int zaehler)
    {
        // The window opens on a new, unfinished row, which must be given up before the journal can
        // move elsewhere.
        if (J().state() == db::DataSetState::Insert)
            J().cancel();
        ASSERT_TRUE(J().findKey({zaehler}));
        pumpen();
    }
    // Replaces the text of one macro kind. In the tests below 812 answers to a capital M and 862
    // to a small m.
    void textmakro(int art, const QString &text)
    {
        module->books().exec(u"DELETE FROM EMD WHERE Art = ?"_s, QVariantList{art});
        module->books().exec(u"INSERT INTO EMD (Art, ab, texta, textb) VALUES (?, 0, '', ?)"_s,
                             QVariantList{art, text});
    }
    // Null when the focus is not in a line edit, which is why the tests check it before use.
    QLineEdit *editor() { return qobject_cast<QLineEdit *>(QApplication::focusWidget()); }
    // The window gone with the new row it had begun.
    void schliessen()
    {
        if (J().state() == db::DataSetState::Insert)
            J().cancel();
        fenster.reset();
    }
    // The main window active again once a dialog over it has closed.
    void aktivieren()
    {
        fenster->activateWindow();
        // Focus returns asynchronously after a modal dialog; without the wait `editor()` could
        // find nothing.
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        pumpen();
    }
    void intervallSpeichern(int millisekunden)
    {
        sizes = coreui::SizesCreate();
        TD_A8 dialog;
        coreui::sset(dialog);
        // The interval is planted in the dialog's `Tag` and stored from there, the place where the
        // application keeps it. No dialog is shown.
        coreui::setFormTag(dialog, millisekunden);
        coreui::sstore(dialog);
    }

    std::unique_ptr<datamodule::TSizes> sizes;
};

TEST_F(BookingAidsTest, APostedRowIsReversedAndRestoredFromThePopup)
{
    ASSERT_TRUE(buchen(
        {.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19, .kommentar = u"RE 5"_s}));
    // Taken before the reversal, to show later that undoing it restores exactly these balances.
    const QStringList buecher = ledger();
    zeigen();
    aufZeile(1);
    fenster->popupZeigen({0, 0});
    EXPECT_EQ(aktion(menu::Buchungstornieren1)->text(), u"Markierte Buchung stornieren"_s);
    ASSERT_TRUE(aktion(menu::Buchungstornieren1)->isEnabled());
    // The popup was opened for its texts and enabled states; the action is triggered directly, so
    // the menu has to go.
    fenster->popupMenu()->hide();
    // The answer is queued beforehand, because the question is asked and answered inside
    // `trigger`.
    testing::scriptedDialogs().answer(ui::Button::Yes);
    aktion(menu::Buchungstornieren1)->trigger();
    pumpen();
    // Bit 4 of `Art` marks the reversed row.
    EXPECT_EQ(j(1, u"Art"_s).toInt() & 4, 4);
    EXPECT_EQ(j(1, u"Kommentar"_s).toString(), u"STORNIERT RE 5"_s);
    // The running balances must equal those built up anew from the journal, so the reversal has
    // left no difference behind.
    EXPECT_EQ(ledger(), neuaufbau());

    // The journal may stand on another row after the reversal, so the row is looked up again.
    aufZeile(1);
    fenster->popupZeigen({0, 0});
    EXPECT_EQ(aktion(menu::Buchungstornieren1)->text(), u"Storno rückgängig machen"_s);
    fenster->popupMenu()->hide();
    testing::scriptedDialogs().answer(ui::Button::Yes);
    aktion(menu::Buchungstornieren1)->trigger();
    pumpen();
    EXPECT_EQ(j(1, u"Kommentar"_s).toString(), u"RE 5"_s);
    EXPECT_EQ(ledger(), buecher);

    // On the new row there is nothing to reverse.
    fenster->windowMessage({TD_A1::WM_NEUEBUCHUNG, 0, 0});
    fenster->popupZeigen({0, 0});
    EXPECT_FALSE(aktion(menu::Buchungstornieren1)->isEnabled());
    fenster->popupMenu()->hide();
}

// The dialog on a new row: 60 in the first cost-type row leaves 40 for the second.
TEST_F(BookingAidsTest, TheCostObjectDialogBalancesTheShares)
{
    zeigen();
    // The test relies on the window opening with a new row; the cost object is then emptied, so
    // the dialog starts without shares.
    ASSERT_EQ(J().state(), db::DataSetState::Insert);
    J().fieldByName(u"Erfolgsrechnung"_s).setAsString(QString());
    // The check is armed before the trigger, since the dialog's modal loop blocks until it is
    // closed.
    zelto::testing::imNaechstenModalen<QWidget>(
        [](QWidget &w) {
            auto &d = static_cast<TD_A6 &>(w);
            EXPECT_LE(d.width(), 1366);
            EXPECT_LE(d.height(), 768);
            d.prozent[0]->selectAll();
            d.prozent[0]->setFocus();
            QTest::keyClicks(d.prozent[0], u"60"_s);
            // The remainder is filled in: 100 - 60 = 40.
            EXPECT_EQ(d.prozent[1]->text(), u"40"_s);
            EXPECT_EQ(d.Eintrag->text(), u"A0(60)0(40)S0(100)"_s);
            d.prozent[1]->selectAll();
            d.prozent[1]->setFocus();
            QTest::keyClicks(d.prozent[1], u"70"_s);
            // 60 + 70 would be 130, above 100, so the entry is refused and 40 stays.
            EXPECT_EQ(d.prozent[1]->text(), u"40"_s);
            d.accept();
        },
        u"TD_A6"_s, fenster.get());
    aktion(menu::AuswahlErfolgsrechnung1)->trigger();
    EXPECT_EQ(J().fieldByName(u"Erfolgsrechnung"_s).asString(), u"A0(60)0(40)S0(100)"_s);
}

TEST_F(BookingAidsTest, OpeningAndClosingTheCostObjectDialogChangesNothingPosted)
{
    ASSERT_TRUE(buchen({.soll = 10000, .haben = 8400, .brutto = 119, .satz = 0.19}));
    // The short form without percentages. The dialog displays it as 100 each, and this display
    // alone must not alter the posted row.
    module->books().exec(u"UPDATE J SET Erfolgsrechnung = 'A0S0'"_s);
    J().refresh();
    const QString protokoll = j(1, u"Data"_s).toString();
    const QStringList buecher = ledger();
    zeigen();
    aufZeile(1);
    zelto::testing::imNaechstenModalen<QWidget>(
        [](QWidget &w) {
            EXPECT_EQ(static_cast<TD_A6 &>(w).Eintrag->text(), u"A0(100)S0(100)"_s);
            static_cast<QDialog &>(w).reject();
        },
        u"TD_A6"_s, fenster.get());
    aktion(menu::AuswahlErfolgsrechnung1)->trigger();
    // Browse state shows that not even an edit was begun.
    EXPECT_EQ(J().state(), db::DataSetState::Browse);
    EXPECT_EQ(j(1, u"Erfolgsrechnung"_s).toString(), u"A0S0"_s);
    EXPECT_EQ(j(1, u"Data"_s).toString(), protokoll);
    EXPECT_EQ(ledger(), buecher);

    // A new row without a cost object gets the written form.
    fenster->windowMessage({TD_A1::WM_NEUEBUCHUNG, 0, 0});
    // On an empty new row, accepting without a change writes the full form with both shares.
    J().fieldByName(u"Erfolgsrechnung"_s).setAsString(QString());
    zelto::testing::imNaechstenModalen<QWidget>(
        [](QWidget &w) { static_cast<QDialog &>(w).accept(); }, u"TD_A6"_s, fenster.get());
    aktion(menu::AuswahlErfolgsrechnung1)->trigger();
    EXPECT_EQ(J().fieldByName(u"Erfolgsrechnung"_s).asString(), u"A0(100)S0(100)"_s);
}

TEST_F(BookingAidsTest, TextMacrosAreTypedIntoTheComment)
{
    textmakro(812, u"Monatsmiete"_s);
    textmakro(862, u"monatlich"_s);
    zeigen();
    aufSpalte(S::Kommentar);
    // The space after a letter standing alone triggers the replacement.
    tippen(u"m "_s);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), u"monatlich "_s);
    // The lone M is replaced, while the M in "xM" belongs to a word and stays.
    tippen(u"Miete M xM "_s);
    EXPECT_EQ(editor()->text(), u"monatlich Miete Monatsmiete xM "_s);

    // The picker inserts at the cursor.
    editor()->setCursorPosition(0);
    zelto::testing::imNaechstenModalen<QWidget>(
        [](QWidget &w) {
            auto &picker = static_cast<TD_A5 &>(w);
            ASSERT_EQ(picker.ListBox1->count(), 2);
            // Emits the list's signal directly in place of a mouse click; item 0 is "Monatsmiete".
            Q_EMIT picker.ListBox1->itemClicked(picker.ListBox1->item(0));
        },
        u"TD_A5"_s, fenster.get());
    aktion(menu::Textmakro1)->trigger();
    aktivieren();
    ASSERT_NE(editor(), nullptr);
    // The text lands at position 0 without a space of its own, so it runs into "monatlich".
    EXPECT_EQ(editor()->text(), u"Monatsmietemonatlich Miete Monatsmiete xM "_s);
}

TEST_F(BookingAidsTest, WithoutTextMacrosThePickerDoesNotOpen)
{
    zeigen();
    aufSpalte(S::Kommentar);
    tippen(u"x"_s);
    // With no macros stored the call returns at once; an opened dialog would block the test here.
    aktion(menu::Textmakro1)->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(editor()->text(), u"x"_s);
}

TEST_F(BookingAidsTest, AMacroIsRecordedFromMarkedRowsAndPlayedByItsKey)
{
    // The row to be recorded is posted before the window exists, so it is row 0 of the grid later.
    J().append();
    setzen({.soll = 4400, .haben = 1200, .brutto = 119, .satz = 0.19, .kommentar = u"Miete"_s});
    J().fieldByName(u"Erfolgsrechnung"_s).setAsString(u"A0S0"_s);
    ASSERT_TRUE(speichern());
    zeigen();
    // Recorded in the entry currency, whatever currency is displayed.
    fenster->AWaehrungsfaktor = 2;
    zelto::testing::imNaechstenModalen<QWidget>(
        [](QWidget &w) {
            auto &d = static_cast<TD_A2 &>(w);
            // Without name and key there is nothing to record under, so the start is not offered
            // yet.
            EXPECT_FALSE(d.BitBtn1->isEnabled());
            QTest::keyClicks(d.Edit1, u"Miete"_s);
            QTest::keyClicks(d.Edit2, u"-m"_s);
            // The dash is dropped and the letter raised, since it becomes part of a shortcut.
            EXPECT_EQ(d.Edit2->text(), u"M"_s);
            d.BitBtn1->click();
        },
        u"TD_A2"_s, fenster.get());
    aktion(menu::Makroaufzeichnen1)->trigger();
    auto *speichern = fenster->findChild<QPushButton *>(u"MakroSpeichern"_s);
    ASSERT_TRUE(speichern->isVisible());
    EXPECT_TRUE(fenster->makroWirdAufgezeichnet());
    aktivieren();
    grid().selectRow(0);
    speichern->click();
    pumpen();
    EXPECT_FALSE(speichern->isVisible());
    // The line holds debit, credit, gross, tax rate with a decimal comma, cost object and comment,
    // separated by "*". The amount is 119 and not 238, so the display factor of 2 has had no
    // influence.
    EXPECT_EQ(module->books()
                  .selectValue(u"SELECT BMShortCut || '|' || BMBuchungen FROM BM"
                               u" WHERE BMName = 'Miete'"_s)
                  .toString(),
              u"M|4400*1200*119*0,19*A0S0*Miete\r\n"_s);
    // The new item is named after its key and works without a new opening.
    EXPECT_TRUE(aktion(u"MakroM"_s)->isVisible());
    EXPECT_EQ(aktion(u"MakroM"_s)->text(), u"Miete"_s);

    // Played on a new row from its document number with Ctrl+Shift+M.
    ASSERT_EQ(J().state(), db::DataSetState::Insert);
    // A date and a document number of the user's own, which the played macro must keep while it
    // supplies accounts and amounts.
    const int maerz = routines::sicheresdatum(2025, 3, 1);
    J().fieldByName(u"Belegdatum"_s).setAsDate(maerz);
    aufSpalte(S::Beleg);
    tippen(u"4711"_s);
    // The document number is still in the open editor at this point, so playing must take it over
    // first.
    taste(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    pumpen();
    EXPECT_EQ(j(2, u"Soll"_s).toInt(), 4400);
    EXPECT_EQ(j(2, u"Haben"_s).toInt(), 1200);
    // 119 gross at 0.19 splits into 119 / 1.19 = 100 net and 19 tax.
    EXPECT_DOUBLE_EQ(j(2, u"Bruttobetrag"_s).toDouble(), 119);
    EXPECT_DOUBLE_EQ(j(2, u"Nettobetrag"_s).toDouble(), 100);
    EXPECT_DOUBLE_EQ(j(2, u"Steuerbetrag"_s).toDouble(), 19);
    EXPECT_EQ(j(2, u"Belegdatum"_s).toInt(), maerz);
    EXPECT_EQ(j(2, u"Beleg"_s).toString().trimmed(), u"4711"_s);
    // Playing posts the row and leaves a new one ready.
    EXPECT_EQ(J().state(), db::DataSetState::Insert);
    EXPECT_EQ(ledger(), neuaufbau());
}

TEST_F(BookingAidsTest, TheMacroEditorKeepsCommentsWhole)
{
    module->books().exec(u"INSERT INTO BM (BMName, BMShortCut, BMBuchungen) VALUES ('Miete', 'M',"
                         u" '4400*1200*119*0,19*A0S0*Miete * März')"_s);
    zeigen();
    // The checks sit in a callback; without this flag a dialog that did not open would let them
    // pass unnoticed.
    bool gesehen = false;
    zelto::testing::imNaechstenModalen<QWidget>(
        [&gesehen](QWidget &w) {
            auto &e = static_cast<TBuchungsmakros &>(w);
            gesehen = true;
            EXPECT_LE(e.width(), 1366);
            EXPECT_LE(e.height(), 768);
            EXPECT_EQ(e.makro(), u"Miete"_s);
            // One line of the macro and an empty one for the next.
            ASSERT_EQ(e.StringGrid1->rowCount(), 2);
            // The comment contains the separator itself. As the last of six fields it must take
            // the whole rest of the line.
            EXPECT_EQ(e.StringGrid1->item(0, 5)->text(), u"Miete * März"_s);
            EXPECT_EQ(e.StringGrid1->item(0, 2)->text(), u"119,00"_s);
            e.StringGrid1->item(0, 2)->setText(u"120"_s);
            // A second new macro waits for the first to be renamed.
            e.NeuesMakro->click();
            // Queued just before the second click, so a message on the first click would not be
            // expected.
            testing::scriptedDialogs().expectMessage(
                ui::MessageKind::Information,
                u"Bitte benennen Sie zunächst das existierende \"NEUES BUCHUNGSMAKRO\" um!"_s);
            e.NeuesMakro->click();
            EXPECT_EQ(e.makro(), u"NEUES BUCHUNGSMAKRO"_s);
            e.waehle(u"Miete"_s);
            // Deletes the macro that was edited a moment ago, so the changed amount must not bring
            // it back.
            e.MakroLoeschen->click();
            e.Fertig->click();
        },
        u"TBuchungsmakros"_s, fenster.get());
    aktion(menu::Makrobearbeiten1)->trigger();
    EXPECT_TRUE(gesehen);
    EXPECT_FALSE(
        module->books().selectValue(u"SELECT 1 FROM BM WHERE BMName = 'Miete'"_s).isValid());
    // The deleted macro's item stays and books nothing.
    EXPECT_TRUE(aktion(u"MakroM"_s)->isVisible());
    aufSpalte(S::Beleg);
    taste(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    // The new row is still unposted and does not count, so 0 shows that the key booked nothing.
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(), 0);
}

TEST_F(BookingAidsTest, EditedMacroLinesKeepTheirComment)
{
    module->books().exec(u"INSERT INTO BM (BMName, BMShortCut, BMBuchungen) VALUES ('Miete', 'M',"
                         u" '4400*1200*119*0,19*A0S0*Miete * März')"_s);
    zeigen();
    zelto::testing::imNaechstenModalen<QWidget>(
        [](QWidget &w) {
            auto &e = static_cast<TBuchungsmakros &>(w);
            // Entered with a thousands point and two decimals, stored as 1234,5: the point and the
            // trailing zero go, the comma stays.
            e.StringGrid1->item(0, 2)->setText(u"1.234,50"_s);
            e.Fertig->click();
        },
        u"TBuchungsmakros"_s, fenster.get());
    aktion(menu::Buchungsmakros1)->trigger();
    EXPECT_EQ(module->books().selectValue(u"SELECT BMBuchungen FROM BM"_s).toString(),
              u"4400*1200*1234,5*0,19*A0S0*Miete * März\r\n"_s);
}

// A macro file goes into the working folder, where the next opening takes it in.
TEST_F(BookingAidsTest, AnImportedMacroFileWaitsForTheNextOpening)
{
    QTemporaryDir quelle;
    const QString datei = quelle.filePath(u"Strom.BM"_s);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first line is the macro's name, the second its booking with an empty cost object.
    f.write("Strom\r\n4400*1200*50*0,19**Strom\r\n");
    f.close();
    zeigen();
    // Answers are queued in the order of use: the file choice, then the notice.
    testing::scriptedDialogs().openFile(datei).expectMessage(
        ui::MessageKind::Information,
        u"Damit die importierten Makros verwendet werden können, muss der Mandant neu gestartet "
        u"werden."_s);
    aktion(menu::Buchungsbausteine1)->trigger();
    EXPECT_TRUE(QFile::exists(module->getaliaspath() + u"/Strom.BM"_s));
    // A cancelled choice must end quietly; no message is scripted for it.
    testing::scriptedDialogs().cancelOpenFile();
    aktion(menu::Buchungsbausteine1)->trigger();
}

TEST_F(BookingAidsTest, AutoSaveStartsFromAStoredIntervalOfAMinuteAtLeast)
{
    // 30000 ms is half a minute, below the smallest interval, so the timer stays off.
    intervallSpeichern(30000);
    zeigen();
    EXPECT_FALSE(fenster->autosaveTimer()->isActive());
    schliessen();
    // The first sizes are destroyed before the helper creates new ones in the same member.
    coreui::SizesDestroy(sizes);
    intervallSpeichern(120000);
    zeigen();
    EXPECT_TRUE(fenster->autosaveTimer()->isActive());
    EXPECT_EQ(fenster->autosaveTimer()->interval(), 120000);
    schliessen();
    // A view-only opening never saves.
    zeigen(TD_A1::TagBrutto | TD_A1::TagUSt, codeAnsehen);
    EXPECT_FALSE(fenster->autosaveTimer()->isActive());
}

TEST_F(BookingAidsTest, ATickDuringACompoundBookingWaitsForItsEnd)
{
    zeigen();
    J().cancel();
    // A debit without a credit account opens a compound booking that 119 still have to balance.
    ASSERT_TRUE(buchen({.soll = 1200, .brutto = 119}));
    pumpen();
    // The tick is called directly, so the test need not wait for the timer.
    fenster->Timer1Timer();
    // The flag keeps the restart pending while the window stays open.
    EXPECT_TRUE(fenster->neustarten);
    EXPECT_TRUE(fenster->isVisible());
    // Queued for the booking to 8400 without tax, which asks about tax-free revenue.
    queries.answerSteuerfreierUmsatz(0);
    ASSERT_TRUE(buchen({.haben = 8400, .brutto = 100}));
    // 100 + 19 = 119 balances the debit side. The compound booking is complete, and the pending
    // restart runs without another tick.
    ASSERT_TRUE(buchen({.haben = 1776, .brutto = 19}));
    pumpen();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(fenster->condition, codeNeustart);
}

TEST_F(BookingAidsTest, ATickWhileADialogIsOpenWaits)
{
    zeigen();
    bool aufgeschoben = false;
    QDialog dialog(fenster.get());
    // Runs inside the modal loop of `exec`, the one moment at which the dialog is open.
    QTimer::singleShot(0, &dialog, [&] {
        fenster->Timer1Timer();
        // The state is noted before the dialog is closed, so it describes the tick alone.
        aufgeschoben = fenster->neustarten && fenster->isVisible();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(aufgeschoben);
    // Without anything open the next tick saves and restarts.
    fenster->Timer1Timer();
    pumpen();
    EXPECT_FALSE(fenster->isVisible());
    EXPECT_EQ(fenster->condition, codeNeustart);
}

// A row being typed is not closed under the user's hands; the tick after it is stored saves.
TEST_F(BookingAidsTest, ATickWhileARowIsTypedWaits)
{
    zeigen();
    aufSpalte(S::Kommentar);
    tippen(u"Miete"_s);
    fenster->Timer1Timer();
    pumpen();
    EXPECT_TRUE(fenster->isVisible());
    EXPECT_TRUE(fenster->neustarten);
    // The timer keeps running, so a later tick can try again.
    EXPECT_TRUE(fenster->autosaveTimer()->isActive());
}

TEST_F(BookingAidsTest, ATickInAConsolidationRunDoesNothing)
{
    zeigen(TD_A1::TagBrutto | TD_A1::TagUSt, codeKonsolidierung + 1);
    fenster->Timer1Timer();
    pumpen();
    EXPECT_TRUE(fenster->isVisible());
    // The tick is not even postponed here, unlike with an open dialog or a typed row.
    EXPECT_FALSE(fenster->neustarten);
}

TEST_F(BookingAidsTest, SwitchingTheFunctionOffForgetsAPendingRestart)
{
    sizes = coreui::SizesCreate();
    zeigen();
    zelto::testing::imNaechstenModalen<QWidget>(
        [](QWidget &w) {
            auto &d = static_cast<TD_A8 &>(w);
            EXPECT_FALSE(d.CheckBox1->isChecked());
            d.CheckBox1->click();
            // Switching the box on starts at the smallest interval of one minute.
            EXPECT_EQ(d.UpDown1->value(), 1);
            d.UpDown1->setValue(5);
            d.accept();
        },
        u"TD_A8"_s, fenster.get());
    aktion(menu::Intervall1)->trigger();
    EXPECT_TRUE(fenster->autosaveTimer()->isActive());
    // 5 minutes are 5 * 60000 = 300000 ms, in the running timer as well as in the store.
    EXPECT_EQ(fenster->autosaveTimer()->interval(), 300000);
    EXPECT_EQ(gespeichertesIntervall(), 300000);

    // Stands in for a tick that had to wait; switching off must clear it, or the restart would
    // still come.
    fenster->neustarten = true;
    zelto::testing::imNaechstenModalen<QWidget>(
        [](QWidget &w) {
            auto &d = static_cast<TD_A8 &>(w);
            EXPECT_TRUE(d.CheckBox1->isChecked());
            EXPECT_EQ(d.UpDown1->value(), 5);
            d.CheckBox1->click();
            d.accept();
        },
        u"TD_A8"_s, fenster.get());
    aktion(menu::Intervall1)->trigger();
    EXPECT_FALSE(fenster->autosaveTimer()->isActive());
    EXPECT_FALSE(fenster->neustarten);
    EXPECT_EQ(gespeichertesIntervall(), 0);
}

// "&Speichern und neu starten" during a recording stores the macro first.
TEST_F(BookingAidsTest, SavingDuringARecordingStoresTheMacro)
{
    ASSERT_TRUE(buchen({.soll = 4400, .haben = 1200, .brutto = 119, .satz = 0.19}));
    zeigen();
    // Begins the recording directly, without the dialog for name and key.
    fenster->makroaufzeichnungBeginnen(u"Strom"_s, u"S"_s);
    grid().selectRow(0);
    aktion(menu::Speichernundneustarten1)->trigger();
    pumpen();
    EXPECT_EQ(fenster->condition, codeNeustart);
    // Cost object and comment are both empty, which leaves the two separators at the end.
    EXPECT_EQ(module->books().selectValue(u"SELECT BMBuchungen FROM BM"_s).toString(),
              u"4400*1200*119*0,19**\r\n"_s);
}

// One case: its name in the test report, the column whose editor is open, the key pressed and the
// menu item it must reach.
struct Taste {
    const char *was;
    S::Spalte spalte;
    Qt::Key taste;
    QLatin1StringView punkt;
};

// GoogleTest finds this by the type's namespace and prints the case by name instead of by its
// bytes.
void PrintTo(const Taste &t, std::ostream *os)
{
    *os << t.was;
}

class CellEditorKeyTest : public BookingAidsTest, public ::testing::WithParamInterface<Taste> {};

// The window's function keys reach their items from the editor of every kind of cell.
TEST_P(CellEditorKeyTest, TheKeyReachesItsItem)
{
    QStringList gerufen;
    const QLatin1StringView punkt = GetParam().punkt;
    // A recording handler takes the place of the real action, so no report opens.
    coreui::registerMenuHandler(punkt, [&gerufen, punkt](QWidget &) { gerufen << punkt; });
    zeigen();
    aufSpalte(GetParam().spalte);
    // The first character opens the cell's editor, which then holds the focus and receives the
    // function key first.
    tippen(u"1"_s);
    ASSERT_NE(editor(), nullptr);
    taste(GetParam().taste);
    EXPECT_EQ(gerufen, QStringList{QString(punkt)});
    // The key must not close the editor or lose what is being typed.
    EXPECT_NE(editor(), nullptr);
}

// Covers date, document, account, amount and comment cells. The names become part of the test
// names, so they may contain letters and digits but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Zellen, CellEditorKeyTest,
    ::testing::Values(Taste{"DatumF2", S::Belegdatum, Qt::Key_F2, menu::Journal1},
                      Taste{"BelegF5", S::Beleg, Qt::Key_F5, menu::SummenundSaldenliste1},
                      Taste{"SollF2", S::Soll, Qt::Key_F2, menu::Journal1},
                      Taste{"BruttoF5", S::Bruttobetrag, Qt::Key_F5, menu::SummenundSaldenliste1},
                      Taste{"KommentarF7", S::Kommentar, Qt::Key_F7, menu::Kontoblatt1}),
    [](const ::testing::TestParamInfo<Taste> &info) { return std::string(info.param.was); });

} // namespace
} // namespace zelto::shell
