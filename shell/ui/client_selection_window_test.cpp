/*
 * Tests the client selection window against real files in a program folder. Most tests first write
 * a slot file through one ClientSelection, then build a window that reads that file, act on its
 * buttons, menus or list, and check three places: the cells shown, the slots in memory and the
 * status stored in the INI file. Modal dialogs block the action that opens them, so handlers and
 * expected messages are registered before the click or trigger. Slots are numbered from 1 while
 * list rows start at 0, so cell(2, 2) belongs to slot 3.
 */
#include "shell/ui/client_selection_window.h"

#include "exchange/ui/disc_burner_dialog.h"
#include "platform/disc/fake_disc_writer.h"
#include "platform/os/ini_file.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "shell/shell_test_support.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

using testsupport::programFolder;
using testsupport::readFile;
using testsupport::writeFile;

// Runs `handle` on the next modal dialog once it is open; the test fails when none opens.
void whenModal(std::function<void(QDialog *)> handle)
{
    // The call only registers the handler and returns. It therefore has to come before the click
    // or trigger that opens the dialog, and results collected by reference can be read as soon as
    // that action returns.
    zelto::testing::erwarteModalen<QDialog>(
        [handle = std::move(handle)](QDialog &dialog) { handle(&dialog); });
}

// Types into the password dialog; the text matching the password closes it at once.
void typePassword(const QString &text, bool pressEnter)
{
    // The text and flag are captured by value because the handler runs later, when typePassword()
    // has already returned and its parameters are gone.
    whenModal([text, pressEnter](QDialog *dialog) {
        EXPECT_EQ(dialog->objectName(), u"TD_O5"_s);
        auto *edit = dialog->findChild<QLineEdit *>(u"Edit1"_s);
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        QTest::keyClicks(edit, text);
        // Matching text has already closed the dialog by now, so Return is sent only while it is
        // still open, which is the case for wrong or empty text.
        if (pressEnter && dialog->isVisible())
            QTest::keyClick(edit, Qt::Key_Return);
    });
}

// Gives the tests a program folder to fill and a window to drive. The usual order is slots(), then
// open(), then find(), cell() and storedStatus(). GoogleTest builds a new fixture object per test,
// so no window carries over from one test to the next.
class TD_O1Test : public testsupport::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Start-up ends early when the template archive is missing, so it has to be in place
        // before a test builds a window. MissingTemplateEndsAfterStartUp removes it again to show
        // that path.
        ASSERT_TRUE(testsupport::writeTemplateArchive());
    }

    // Slots 1 … n written as the program writes them.
    void slots(const QList<TMandant> &belegung)
    {
        // This selection is separate from the one inside the window and is gone when slots()
        // returns. The window learns of the slots only through the file, so slots() has to run
        // before open().
        ClientSelection auswahl(programFolder());
        auswahl.konfigurationlesen();
        // Index 0 holds an unused placeholder so that list index and slot number agree. Three
        // entries given with nr 0 land at indices 1 to 3, and the loop below numbers them 1, 2 and
        // 3.
        auswahl.mandanten = TMandanten{TMandant{}} + belegung;
        for (int i = 1; i < auswahl.mandanten.size(); ++i)
            auswahl.mandanten[i].nr = i;
        ASSERT_TRUE(auswahl.speichereplaetze(1, auswahl.datensaetze()));
    }

    TD_O1 &open()
    {
        // Building, erzeugen() and show() are separate steps because start-up can end without a
        // usable window, and some messages appear only on showing. Tests that need another
        // constructor argument, a fixed time or a different result go through these steps
        // themselves.
        window_ = std::make_unique<TD_O1>(programFolder());
        EXPECT_EQ(window_->erzeugen(), TD_O1::Ende::Nein);
        window_->show();
        return *window_;
    }

    template <typename T> T *find(const QString &name) const
    {
        // ASSERT_TRUE cannot be used in a function that returns a value, so a missing child is
        // reported by name and null is returned. Callers use the result without checking it again,
        // so the names must match the object names set in the window.
        T *child = window_->findChild<T *>(name);
        EXPECT_TRUE(child) << name.toStdString();
        return child;
    }
    QString cell(int row, int column) const
    {
        // Both indices start at 0, so row 0 is slot 1. The columns are slot number, status text,
        // designation, and "ja" or "nein" for whether a password is set.
        const QTableView *list = find<QTableView>(u"StringGrid1"_s);
        return list->model()->index(row, column).data().toString();
    }
    int storedStatus(int r) const
    {
        // A new IniFile is opened for every call, so the result is what the program has written to
        // disk and not what the window holds in memory. The section is the slot number, and -1
        // marks a missing entry, which 0 could not do because 0 is the status of a free slot.
        return os::IniFile(programFolder() + u"/DEZUDADIDOD.INI"_s)
            .readInteger(QString::number(r), u"Status"_s, -1);
    }

    // Owns the window under test. find() and cell() search this window, so they work only after it
    // has been set and before it is reset.
    std::unique_ptr<TD_O1> window_;
};

TEST_F(TD_O1Test, ShowsTheSlots)
{
    // In each entry the second value is the status (1 set up, 5 locked, 0 free) and the fourth is
    // the password. Only the first slot has one, which is why it alone shows "ja" in the last
    // column.
    slots({{0, 1, u"Müller & Söhne"_s, u"geheim"_s, {}, {}},
           {0, 5, u"Gesperrte GmbH"_s, {}, {}, {}},
           {0, 0, u"NN"_s, {}, {}, {}}});
    TD_O1 &window = open();

    EXPECT_EQ(window.windowTitle(), u"ZELTO Mandantenauswahl"_s);
    const QTableView *list = find<QTableView>(u"StringGrid1"_s);
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_EQ(list->model()->headerData(2, Qt::Horizontal).toString(), u"Name (Bezeichnung)"_s);
    const QStringList expected[] = {
        {u"1"_s, u"Eingerichtet"_s, u"Müller & Söhne"_s, u"ja"_s},
        {u"2"_s, u"Gesperrt"_s, u"Gesperrte GmbH"_s, u"nein"_s},
        {u"3"_s, u"Frei (unbenutzt)"_s, u"NN"_s, u"nein"_s},
    };
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(cell(row, column), expected[row][column]);
    }
    EXPECT_EQ(find<QLineEdit>(u"Edit2"_s)->text(), programFolder() + u"/Arbeit"_s);
    // Nothing has been selected yet, so this shows that the window starts on slot 1.
    EXPECT_EQ(find<QLineEdit>(u"Edit1"_s)->text(), u"1"_s);
}

TEST_F(TD_O1Test, ButtonsAndMenusFollowTheStatus)
{
    // One row of the status table: the slot's status, whether it is the last slot, and what the
    // window should then offer. An empty caption means that the button is hidden, so a single
    // field covers both visibility and text.
    struct Case {
        const char *name;
        int status;
        bool last;
        QString lock;    // caption, empty: hidden
        QString release; // caption, empty: hidden
        bool deleteButton;
        bool close;
        bool edit; // "&Bearbeiten" entries enabled
        QStringList popup;
        QString start; // start button caption, empty: hidden
    };
    // Being last changes the outcome for two statuses. A free slot (0) gets "Löschen" on the
    // release button only as the last one, and a released slot (4) gets the separate delete button
    // only there. Statuses 2, 3 and 7 offer "Status zurücksetzen", since they are the ones a crash
    // can leave behind.
    const Case cases[] = {
        {"free, not last",
         0,
         false,
         {},
         {},
         false,
         true,
         false,
         {u"Einrichten"_s},
         u"Einrichten"_s},
        {"free, last",
         0,
         true,
         {},
         u"Löschen"_s,
         false,
         true,
         false,
         {u"Einrichten"_s, u"Löschen"_s},
         u"Einrichten"_s},
        {"set up",
         1,
         false,
         u"Sperren"_s,
         u"Freigeben"_s,
         false,
         true,
         true,
         {u"Kopieren"_s, u"Verschieben"_s, u"Starten"_s, u"Sperren"_s, u"Freigeben zum Löschen"_s},
         u"Starten"_s},
        {"open",
         2,
         false,
         {},
         {},
         false,
         true,
         false,
         {u"Status zurücksetzen"_s, u"Ansehen"_s},
         u"Ansehen"_s},
        {"processing", 3, false, {}, {}, false, false, false, {u"Status zurücksetzen"_s}, {}},
        {"released, last",
         4,
         true,
         {},
         u"Freigegeben"_s,
         true,
         true,
         false,
         {u"Einrichten"_s, u"Löschfreigabe aufheben"_s},
         u"Einrichten"_s},
        {"released, not last",
         4,
         false,
         {},
         u"Freigegeben"_s,
         false,
         true,
         false,
         {u"Einrichten"_s, u"Löschfreigabe aufheben"_s},
         u"Einrichten"_s},
        {"locked",
         5,
         false,
         u"Gesperrt"_s,
         {},
         false,
         true,
         false,
         {u"Ansehen"_s, u"Sperre aufheben"_s},
         u"Ansehen"_s},
        {"consolidation",
         6,
         false,
         {},
         u"Freigeben"_s,
         false,
         true,
         false,
         {u"Freigeben zum Löschen"_s},
         {}},
        {"consolidation open",
         7,
         false,
         {},
         {},
         false,
         true,
         false,
         {u"Status zurücksetzen"_s, u"Ansehen"_s},
         u"Ansehen"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The slot under test is slot 1 of 1 ("last") or slot 1 of 2.
        QList<TMandant> belegung{{0, c.status, u"Kunde"_s, {}, {}, {}}};
        // A slot that is not last gets a neighbour behind it and stays slot 1. A free last slot
        // gets a set-up one in front and is tested as slot 2 of 2, because the only slot in the
        // list cannot be removed. A released last slot stands alone.
        if (!c.last)
            belegung.append({0, 1, u"Zweiter"_s, {}, {}, {}});
        else if (c.status == 0)
            belegung.prepend({0, 1, u"Erster"_s, {}, {}, {}});
        slots(belegung);
        TD_O1 &window = open();
        // waehle() takes the slot number, which for the last slot equals the size of the list: 2
        // for "free, last" and 1 for "released, last".
        window.waehle(c.last ? int(belegung.size()) : 1);

        auto *lock = find<QPushButton>(u"SpeedButton1"_s);
        auto *release = find<QPushButton>(u"SpeedButton2"_s);
        // isVisibleTo() asks whether the button would show if the window did, so the result
        // depends on the button's own state and not on whether the window is on screen.
        EXPECT_EQ(lock->isVisibleTo(&window), !c.lock.isEmpty());
        if (!c.lock.isEmpty()) {
            EXPECT_EQ(lock->text(), c.lock);
            // The lock button is checkable and stays pressed while the slot is locked. The release
            // button below does the same for status 4, so caption and pressed state have to change
            // together.
            EXPECT_EQ(lock->isChecked(), c.status == 5);
        }
        EXPECT_EQ(release->isVisibleTo(&window), !c.release.isEmpty());
        if (!c.release.isEmpty()) {
            EXPECT_EQ(release->text(), c.release);
            EXPECT_EQ(release->isChecked(), c.status == 4);
        }
        EXPECT_EQ(find<QPushButton>(u"Button1"_s)->isVisibleTo(&window), c.deleteButton);
        EXPECT_EQ(find<QPushButton>(u"Button6"_s)->isVisibleTo(&window), c.close);
        for (const QString &entry :
             {u"Mandantkopieren1"_s, u"Mandantverschieben1"_s, u"BezPasswortaendern1"_s})
            EXPECT_EQ(find<QAction>(entry)->isEnabled(), c.edit) << entry.toStdString();
        EXPECT_TRUE(find<QAction>(u"Mandanthinzufuegen1"_s)->isEnabled());
        auto *start = find<QPushButton>(u"Button5"_s);
        EXPECT_EQ(start->isVisibleTo(&window), !c.start.isEmpty());
        if (!c.start.isEmpty()) {
            EXPECT_EQ(start->text(), c.start);
        }
        EXPECT_EQ(find<QMenu>(u"Zurueckspeichern1"_s)->menuAction()->isEnabled(),
                  c.status == 1 || c.status == 6);

        QStringList popup;
        // Hidden entries and separators are skipped, and the captions are collected in menu order.
        // The comparison therefore fails on a wrong order as well as on a missing or extra entry.
        for (const QAction *action : find<QMenu>(u"PopupMenu1"_s)->actions()) {
            if (!action->isSeparator() && action->isVisible())
                popup.append(action->text());
        }
        EXPECT_EQ(popup, c.popup);
        // The old window has to go before the next round. Otherwise it would still exist while
        // slots() rewrites the file, and open() would build the new window before the assignment
        // destroyed the old one.
        window_.reset();
    }
}

TEST_F(TD_O1Test, WhileTheFolderConfigurationIsOpenOnlyTheResetStays)
{
    slots({{0, 1, u"Kunde"_s, {}, {}, {}}});
    TD_O1 &window = open();
    // The folder-wide status is set directly in memory and zeigeplaetze() then refreshes the view.
    // The slot keeps its own status 1, so the text "Konfiguration" and the missing buttons come
    // from server_status overriding it.
    window.auswahl().server_status = 8;
    window.zeigeplaetze();
    EXPECT_EQ(cell(0, 1), u"Konfiguration"_s);
    for (const QString &button : {u"SpeedButton1"_s, u"SpeedButton2"_s, u"Button6"_s})
        EXPECT_FALSE(find<QPushButton>(button)->isVisibleTo(&window)) << button.toStdString();
    for (const QString &entry : {u"Mandanthinzufuegen1"_s, u"Mandantkopieren1"_s,
                                 u"Mandantverschieben1"_s, u"BezPasswortaendern1"_s})
        EXPECT_FALSE(find<QAction>(entry)->isEnabled()) << entry.toStdString();
    EXPECT_TRUE(find<QAction>(u"Statuszuruecksetzen1"_s)->isEnabled());
    // An entry left visible would allow work on a slot while the configuration is open, so the
    // whole popup has to be empty, separators included.
    for (const QAction *action : find<QMenu>(u"PopupMenu1"_s)->actions())
        EXPECT_FALSE(action->isVisible()) << action->text().toStdString();
}

TEST_F(TD_O1Test, FailedWriteOfTheSlotFileIsReported)
{
    slots({{0, 1, u"Kunde"_s, {}, {}, {}}});
    TD_O1 &window = open();
    const QString ini = programFolder() + u"/DEZUDADIDOD.INI"_s;
    ASSERT_TRUE(QFile::remove(ini));
    // A file cannot be written over a folder of the same name, so the next save fails whatever
    // rights the test runs with.
    ASSERT_TRUE(QDir().mkpath(ini)); // a folder where the file belongs
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"Die Datei "_s + ini + u" konnte nicht vollständig geschrieben werden."_s);
    find<QAction>(u"Mandanthinzufuegen1"_s)->trigger();
    // The slot added in memory stays although saving failed, so the count is 2 while nothing
    // reached the disk.
    EXPECT_EQ(window.auswahl().datensaetze(), 2);
}

TEST_F(TD_O1Test, LockAsksForThePassword)
{
    slots({{0, 1, u"Kunde"_s, u"abc"_s, {}, {}}});
    TD_O1 &window = open();
    auto *lock = find<QPushButton>(u"SpeedButton1"_s);

    typePassword(u"abc"_s, false); // the matching text closes the dialog by itself
    lock->click();
    // Both the list in memory and the file are checked, because other tests and the next start
    // read the status from the file.
    EXPECT_EQ(window.auswahl().mandanten[1].status, 5);
    EXPECT_EQ(storedStatus(1), 5);
    EXPECT_EQ(lock->text(), u"Gesperrt"_s);

    testing::scriptedDialogs().expectMessage(ui::MessageKind::Information,
                                             u"Das Kennwort ist falsch!"_s);
    // The slot is locked by now, so this click tries to unlock it. Wrong text does not close the
    // dialog by itself and needs Return to be judged.
    typePassword(u"abd"_s, true);
    lock->click();
    EXPECT_EQ(storedStatus(1), 5);
    // Clicking a checkable button toggles it before the password is asked for, so the window has
    // to press it again after a refusal. Otherwise it would show an unlocked slot while the file
    // still says 5.
    EXPECT_TRUE(lock->isChecked());
    EXPECT_EQ(testing::scriptedDialogs().messageTexts().size(), 1); // said once

    testing::scriptedDialogs().expectMessage(ui::MessageKind::Information,
                                             u"Das Kennwort ist falsch!"_s);
    typePassword(QString(), true); // empty counts as wrong
    lock->click();
    EXPECT_EQ(storedStatus(1), 5);
}

TEST_F(TD_O1Test, PasswordThatCannotBeOpenedRefusesEveryInput)
{
    slots({{0, 1, u"Kunde"_s, {}, {}, {}}});
    // Replaces the stored password after slots() has written the file and before the window reads
    // it. The new value cannot be opened, but it still counts as a password, so the list shows
    // "ja".
    os::IniFile(programFolder() + u"/DEZUDADIDOD.INI"_s)
        .writeString(u"1"_s, u"PW"_s, u"SB1:von einem anderen Rechner"_s);
    TD_O1 &window = open();
    EXPECT_EQ(cell(0, 3), u"ja"_s);

    testing::scriptedDialogs().expectMessage(ui::MessageKind::Information,
                                             u"Das Kennwort ist falsch!"_s);
    // Types exactly what the file contains. It has to be refused too, or anyone able to read the
    // INI file could copy the entry and use it as the password.
    typePassword(u"SB1:von einem anderen Rechner"_s, true);
    find<QPushButton>(u"SpeedButton1"_s)->click();
    EXPECT_EQ(window.auswahl().mandanten[1].status, 1);
}

TEST_F(TD_O1Test, CopyToAFreeSlotThroughTheMenu)
{
    slots({{0, 1, u"Quelle"_s, u"pw"_s, {}, {}},
           {0, 1, u"Belegt"_s, {}, {}, {}},
           {0, 4, u"Alt"_s, {}, {}, {}}});
    ASSERT_TRUE(writeFile(programFolder() + u"/data/ZLT00001/zeltov23.abs"_s, "buchungen"));
    TD_O1 &window = open();

    whenModal([this](QDialog *dialog) {
        EXPECT_EQ(dialog->objectName(), u"TD_O2"_s);
        EXPECT_EQ(storedStatus(1), 3); // the source shows "Datenverarbeitung" meanwhile
        EXPECT_FALSE(window_->isVisible());
        auto *list = dialog->findChild<QTableWidget *>(u"StringGrid1"_s);
        ASSERT_TRUE(list);
        // Slot 2 is set up and therefore no target. Slot 3 is released for deletion (status 4),
        // which counts as free for a copy.
        ASSERT_EQ(list->rowCount(), 1); // only the free slot 3
        EXPECT_EQ(list->item(0, 2)->text(), programFolder() + u"/data/ZLT00003"_s);
        // No heading is cut.
        for (int c = 0; c < 3; ++c) {
            const QString kopf = list->horizontalHeaderItem(c)->text();
            EXPECT_GE(list->columnWidth(c),
                      list->horizontalHeader()->fontMetrics().horizontalAdvance(kopf))
                << kopf.toStdString();
        }
        list->selectRow(0);
        dialog->findChild<QPushButton *>(u"Button1"_s)->click();
    });
    find<QAction>(u"Mandantkopieren1"_s)->trigger();

    EXPECT_TRUE(window.isVisible());
    // The source returns from 3 to the status it had before the dialog, and the target becomes set
    // up. Designation, password and data files all arrive in slot 3, which is row 2 of the list.
    EXPECT_EQ(storedStatus(1), 1);
    EXPECT_EQ(storedStatus(3), 1);
    EXPECT_EQ(cell(2, 2), u"Quelle"_s);
    EXPECT_EQ(cell(2, 3), u"ja"_s);
    EXPECT_EQ(readFile(programFolder() + u"/data/ZLT00003/zeltov23.abs"_s), "buchungen");
}

TEST_F(TD_O1Test, CancelledMoveChangesNothing)
{
    slots({{0, 1, u"Quelle"_s, {}, {}, {}}});
    ASSERT_TRUE(writeFile(programFolder() + u"/data/ZLT00001/zeltov23.abs"_s, "buchungen"));
    TD_O1 &window = open();
    whenModal([](QDialog *dialog) {
        // With no free slot one was added for the choice.
        EXPECT_EQ(dialog->findChild<QTableWidget *>(u"StringGrid1"_s)->rowCount(), 1);
        dialog->findChild<QPushButton *>(u"Button2"_s)->click();
    });
    find<QAction>(u"Mandantverschieben1"_s)->trigger();
    // The slot added for the choice remains after the cancel, as slot 2 with status 0. The source
    // is back at 1 and its data file is still in its folder.
    EXPECT_EQ(window.auswahl().datensaetze(), 2);
    EXPECT_EQ(storedStatus(1), 1);
    EXPECT_EQ(storedStatus(2), 0);
    EXPECT_TRUE(QFileInfo::exists(programFolder() + u"/data/ZLT00001/zeltov23.abs"_s));
}

TEST_F(TD_O1Test, DraggingALockedClientCopiesIt)
{
    slots({{0, 5, u"Gesperrt"_s, {}, {}, {}},
           {0, 0, u"NN"_s, {}, {}, {}},
           {0, 2, u"Offen"_s, {}, {}, {}}});
    ASSERT_TRUE(writeFile(programFolder() + u"/data/ZLT00001/zeltov23.abs"_s, "b"));
    TD_O1 &window = open();
    EXPECT_FALSE(window.ablegen(1, 3, false)); // a client in use accepts no drop
    EXPECT_TRUE(window.ablegen(1, 2, false));
    // The source was locked (5) and stands at 1 after the drop, as does the copy. A move would
    // have left it at 0, so this also shows that the client was copied. The selection follows to
    // the target slot.
    EXPECT_EQ(storedStatus(1), 1);
    EXPECT_EQ(storedStatus(2), 1);
    EXPECT_EQ(window.ausgewaehlt(), 2);
}

TEST_F(TD_O1Test, DroppingOnTheListMovesWithCtrl)
{
    slots({{0, 1, u"Quelle"_s, {}, {}, {}},
           {0, 1, u"Belegt"_s, {}, {}, {}},
           {0, 4, u"Frei"_s, {}, {}, {}}});
    ASSERT_TRUE(writeFile(programFolder() + u"/data/ZLT00001/zeltov23.abs"_s, "b"));
    TD_O1 &window = open();
    auto *list = find<QTableView>(u"StringGrid1"_s);
    // Performs one drop of slot 1 on the given row and returns whether the list accepted it.
    // sendEvent() delivers at once, so the events and the mime data can live on the stack.
    const auto drop = [&](int row) {
        QMimeData daten;
        // The drag carries the number of the source slot in a format of the program's own. The
        // move is also expressed by the action and the Ctrl key passed with both events.
        daten.setData(u"application/x-zeltov2-slot"_s, "1:m");
        QCoreApplication::processEvents(); // let the list lay out its rows
        const QPoint where = list->visualRect(list->model()->index(row, 0)).center();
        // Qt delivers a drop only to a widget that accepted the drag's entry.
        QDragEnterEvent enter(where, Qt::MoveAction, &daten, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(list->viewport(), &enter);
        QDropEvent event(where, Qt::MoveAction, &daten, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(list->viewport(), &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(drop(1)); // a set-up client is no target
    EXPECT_EQ(storedStatus(2), 1);
    EXPECT_TRUE(drop(2));
    // After a move the source slot stays in the list but is free (0). With a copy it would still
    // be 1.
    EXPECT_EQ(storedStatus(1), 0);
    EXPECT_EQ(storedStatus(3), 1);
    EXPECT_EQ(cell(2, 2), u"Quelle"_s);
    EXPECT_EQ(window.ausgewaehlt(), 3);
    EXPECT_EQ(readFile(programFolder() + u"/data/ZLT00003/zeltov23.abs"_s), "b");
}

TEST_F(TD_O1Test, SlotNumberFieldClampsToTheSlots)
{
    slots({{0, 1, u"A"_s, {}, {}, {}}, {0, 1, u"B"_s, {}, {}, {}}, {0, 0, u"NN"_s, {}, {}, {}}});
    TD_O1 &window = open();
    auto *nummer = find<QLineEdit>(u"Edit1"_s);
    // The order of the cases matters, because each one starts from the slot the previous one
    // selected. With three slots, 0 is raised to 1 and 9 is lowered to 3. The "x" is not accepted,
    // so the 3 from the case before remains.
    const struct {
        QString typed;
        int slot;
    } cases[] = {{u"2"_s, 2}, {u"0"_s, 1}, {u"9"_s, 3}, {u"x"_s, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        nummer->setFocus();
        // The old number is selected so that the typed digit replaces it. Without this, typing 2
        // after 1 would give 12.
        nummer->selectAll();
        QTest::keyClicks(nummer, c.typed); // the field takes digits only
        EXPECT_EQ(window.ausgewaehlt(), c.slot);
        EXPECT_EQ(nummer->text(), QString::number(c.slot));
    }
    // The selection is at 3 here. Home goes to 1, PageDown would go past the end and stops at 3,
    // and Up then goes to 2.
    QTest::keyClick(nummer, Qt::Key_Home);
    EXPECT_EQ(window.ausgewaehlt(), 1);
    QTest::keyClick(nummer, Qt::Key_PageDown);
    EXPECT_EQ(window.ausgewaehlt(), 3);
    QTest::keyClick(nummer, Qt::Key_Up);
    EXPECT_EQ(window.ausgewaehlt(), 2);
}

TEST_F(TD_O1Test, AddAndRemoveTheFreeLastSlot)
{
    slots({{0, 5, u"Gesperrt"_s, {}, {}, {}}});
    TD_O1 &window = open();
    find<QAction>(u"Mandanthinzufuegen1"_s)->trigger();
    ASSERT_EQ(window.auswahl().datensaetze(), 2);
    // The new slot is appended as number 2. It has to be selected because the release button acts
    // on the selected slot, and slot 1 is locked and has no such button.
    window.waehle(2);
    auto *release = find<QPushButton>(u"SpeedButton2"_s);
    ASSERT_TRUE(release->isVisibleTo(&window));
    EXPECT_EQ(release->text(), u"Löschen"_s);
    release->click();
    EXPECT_EQ(window.auswahl().datensaetze(), 1);
    EXPECT_EQ(storedStatus(1), 5);
    EXPECT_FALSE(release->isVisibleTo(&window)); // the only slot cannot be removed
}

TEST_F(TD_O1Test, ResetStatusAfterACrash)
{
    // The two slots reset to different values. Slot 1 has status 3 and a consolidation's
    // designation, so it returns to 6. Slot 2 is an ordinary open client and returns from 2 to 1,
    // but only after its password has been entered.
    slots({{0, 3, u"Konsolidiere 1-2"_s, {}, {}, {}}, {0, 2, u"Kunde"_s, u"pw"_s, {}, {}}});
    TD_O1 &window = open();
    find<QAction>(u"Statuszuruecksetzen1"_s)->trigger();
    EXPECT_EQ(storedStatus(1), 6);
    window.waehle(2);
    typePassword(u"pw"_s, false);
    find<QAction>(u"Statuszuruecksetzen1"_s)->trigger();
    EXPECT_EQ(storedStatus(2), 1);
}

TEST_F(TD_O1Test, ChangeDesignationAndPassword)
{
    slots({{0, 1, u"Alt"_s, {}, {}, {}}});
    TD_O1 &window = open();
    whenModal([this](QDialog *dialog) {
        EXPECT_EQ(dialog->objectName(), u"TD_O6"_s);
        // While the dialog is open the stored status is 3, which keeps the slot from being used
        // elsewhere. It has to return to 1 once the dialog closes.
        EXPECT_EQ(storedStatus(1), 3);
        auto *bezeichnung = dialog->findChild<QLineEdit *>(u"Edit1"_s);
        auto *kennwort = dialog->findChild<QLineEdit *>(u"Edit2"_s);
        ASSERT_TRUE(bezeichnung && kennwort);
        EXPECT_EQ(bezeichnung->text(), u"Alt"_s);
        bezeichnung->setText(u"Neu & Co. KG"_s);
        kennwort->setText(u"neu"_s);
        dialog->findChild<QPushButton *>(u"Button1"_s)->click();
    });
    find<QAction>(u"BezPasswortaendern1"_s)->trigger();
    EXPECT_EQ(storedStatus(1), 1);
    EXPECT_EQ(window.auswahl().mandanten[1].bezeichnung, u"Neu & Co. KG"_s);
    EXPECT_EQ(cell(0, 3), u"ja"_s);
    // The password must not be stored as typed. The search is case-sensitive, so the new
    // designation "Neu & Co. KG" in the same file does not match.
    EXPECT_FALSE(readFile(programFolder() + u"/DEZUDADIDOD.INI"_s).contains("=neu"));
}

TEST_F(TD_O1Test, RescuedClientIsAnnouncedWhenShown)
{
    // A data file left in the work folder stands for a session that was not taken over. No slots
    // are written beforehand, so start-up creates the list itself and puts the rescued client into
    // slot 2.
    ASSERT_TRUE(writeFile(programFolder() + u"/Arbeit/zeltov23.abs"_s, "B"));
    window_ = std::make_unique<TD_O1>(programFolder());
    // The time is passed in because it becomes part of the new client's name: 7 March 2026,
    // 09:04:05 gives 2026_03_07_09h04m05s. The message is registered only afterwards, since it
    // must not appear before show().
    ASSERT_EQ(window_->erzeugen(QDateTime(QDate(2026, 3, 7), QTime(9, 4, 5))), TD_O1::Ende::Nein);
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Information,
        u"Es wurden Daten gefunden, die bei der letzten\rSitzung nicht übernommen wurden. Ein "
        "neuer Man-\rdant \"ZLT00000_2026_03_07_09h04m05s_Wiederhergestellt\"\rwurde "
        "eingerichtet."_s);
    window_->show();
    EXPECT_EQ(window_->auswahl().datensaetze(), 2);
    EXPECT_EQ(window_->ausgewaehlt(), 2);
    EXPECT_EQ(cell(1, 1), u"Eingerichtet"_s);
}

TEST_F(TD_O1Test, UnusableKeyFileIsReported)
{
    slots({{0, 1, u"Kunde"_s, u"pw"_s, {}, {}}});
    const QString key = secrets::SecretBox::keyFilePath();
    // The key file is damaged after slots() has stored the password with a usable one. The other
    // way round, the password could not have been saved at all.
    ASSERT_TRUE(writeFile(key, "kurz"));
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Warning,
        u"Die Schlüsseldatei "_s + key +
            u" ist beschädigt.\rKennwörter der Mandanten können nicht geprüft und nicht "
            "gespeichert werden."_s);
    TD_O1 &window = open();
    // Even the right password is refused, since the stored one can no longer be opened. The list
    // still shows "ja", so the slot does not look unprotected.
    EXPECT_FALSE(window.auswahl().mandanten[1].kennwortPasst(u"pw"_s));
    EXPECT_EQ(cell(0, 3), u"ja"_s);
}

TEST_F(TD_O1Test, MissingTemplateEndsAfterStartUp)
{
    QFile::remove(programFolder() + u"/ZELTODATA.ZIP"_s);
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"ZELTODATA.ZIP nicht gefunden. ZELTO kann nicht ausgeführt werden."_s);
    // Built here and not through open(), because open() expects Ende::Nein and shows the window.
    TD_O1 window(programFolder());
    EXPECT_EQ(window.erzeugen(), TD_O1::Ende::NachStart);
}

// Four automatic backups of slot r in its backup folder, and the disc-image folder.
void vierSicherungen(ClientSelection &auswahl, int r)
{
    // Creates one backup per day, for example ZLT00002_2026_03_01_09h04m05s(Kunde).ZIP for slot 2
    // and day 1. The four zeros are fixed, so r has to be a single digit to give the five-digit
    // number.
    for (int tag = 1; tag <= 4; ++tag)
        writeFile(auswahl.sicherungsordner(r) +
                      u"/ZLT0000%1_2026_03_0%2_09h04m05s(Kunde).ZIP"_s.arg(r).arg(tag),
                  "zip");
    QDir().mkpath(auswahl.isovz);
}

TEST_F(TD_O1Test, DiscImageOfALockedSlotKeepsTheLock)
{
    slots({{0, 1, u"Kunde"_s, {}, {}, {}}, {0, 5, u"Gesperrt"_s, {}, {}, {}}});
    TD_O1 &window = open();
    vierSicherungen(window.auswahl(), 2);
    window.waehle(2);
    auto *erzeugen = find<QAction>(u"CDAbbildderServerSicherungendiesesMandantenerzeugen1"_s);
    ASSERT_TRUE(erzeugen->isEnabled());
    erzeugen->trigger();
    EXPECT_TRUE(QFileInfo::exists(window.auswahl().isovz + u"/ZLTArchiv00002_001.iso"_s));
    // Four backups existed before, so writing the image took one of them out of the backup folder.
    EXPECT_EQ(QDir(window.auswahl().sicherungsordner(2)).entryList(QDir::Files).size(), 3);
    // Writing the image must leave no trace in the status: the slot is still locked (5) and not
    // set up (1), the folder-wide status is back at 0, and the window accepts input again.
    EXPECT_EQ(storedStatus(2), 5);
    EXPECT_EQ(window.auswahl().server_status, 0);
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(TD_O1Test, DiscImageRefusedPasswordGivesTheStatusBack)
{
    slots({{0, 1, u"Kunde"_s, u"abc"_s, {}, {}}});
    TD_O1 &window = open();
    vierSicherungen(window.auswahl(), 1);
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Information,
                                             u"Das Kennwort ist falsch!"_s);
    typePassword(u"abd"_s, true);
    find<QAction>(u"CDAbbildderServerSicherungendiesesMandantenerzeugen1"_s)->trigger();
    EXPECT_EQ(storedStatus(1), 1);
    // vierSicherungen() created this folder empty, so any file in it would mean that an image was
    // written despite the wrong password.
    EXPECT_TRUE(QDir(window.auswahl().isovz).isEmpty());
}

TEST_F(TD_O1Test, DiscImageEntriesFollowStatusAndRecorder)
{
    slots({{0, 1, u"Kunde"_s, {}, {}, {}}, {0, 0, u"NN"_s, {}, {}, {}}});
    TD_O1 &window = open();
    auto *erzeugen = find<QAction>(u"CDAbbildderServerSicherungendiesesMandantenerzeugen1"_s);
    auto *brennen = find<QAction>(u"CDAbbildmitServerSicherungenaufMediumbrennen1"_s);
    EXPECT_TRUE(erzeugen->isEnabled());
    EXPECT_FALSE(brennen->isEnabled()); // no recorder at start-up
    window.waehle(2);
    EXPECT_FALSE(erzeugen->isEnabled());
}

// The automatic backup that brings the folder beyond 600 MiB asks for the image, which is
// written after the backup has ended.
TEST_F(TD_O1Test, LargeBackupFolderGetsItsImageAfterTheBackup)
{
    slots({{0, 1, u"Kunde"_s, {}, {}, {}}});
    TD_O1 &window = open();
    ClientSelection &auswahl = window.auswahl();
    writeFile(auswahl.mandantenordner(1) + u"/zeltov23.abs"_s, "books");
    QDir().mkpath(auswahl.isovz);
    QFile gross(auswahl.sicherungsordner(1) + u"/gross.bin"_s);
    QDir().mkpath(auswahl.sicherungsordner(1));
    ASSERT_TRUE(gross.open(QIODevice::WriteOnly));
    // 601 shifted left by 20 bits is 601 MiB, or 630,194,176 bytes, just over the limit of 600
    // MiB. The small backup itself could not reach it.
    ASSERT_TRUE(gross.resize(qint64(601) << 20)); // sparse: no room taken on the test's disk
    gross.close();
    // The fake is declared before the object that installs it. Destruction runs in reverse, so the
    // fake is uninstalled while it still exists.
    disc::FakeDiscWriter fake;
    disc::ScopedDiscWriter installed(fake);
    fake.failImages(u"Schreibfehler"_s); // the image is not written; the request is recorded

    ASSERT_TRUE(auswahl.sicherunganlegen(1, SlotStatus::Eingerichtet));
    EXPECT_TRUE(fake.images().isEmpty()); // not during the backup
    // The request for the image is deferred to the event loop. qWait() lets pending events run,
    // and without it the list of images would still be empty.
    QTest::qWait(20);
    ASSERT_EQ(fake.images().size(), 1);
    EXPECT_EQ(fake.images()[0].first, auswahl.isovz + u"/ZLTArchiv00001_001.iso"_s);
    EXPECT_EQ(fake.images()[0].second, u"ZELTO Sicherungen"_s);
    // Since no image was written, the files meant for it have to stay in the backup folder.
    EXPECT_TRUE(QFileInfo::exists(auswahl.sicherungsordner(1) + u"/gross.bin"_s));
    EXPECT_EQ(storedStatus(1), 1);
}

TEST_F(TD_O1Test, BurnEntryCopiesTheChosenImageAndOpensTheDiscWriter)
{
    slots({{0, 1, u"Kunde"_s, {}, {}, {}}});
    // open() builds the window without the second argument, and the burn entry is then disabled at
    // start-up. It is passed as true here so that the entry can be triggered.
    window_ = std::make_unique<TD_O1>(programFolder(), true);
    ASSERT_EQ(window_->erzeugen(), TD_O1::Ende::Nein);
    window_->show();
    ClientSelection &auswahl = window_->auswahl();
    QDir().mkpath(auswahl.isovz);
    // The file content is its own name, so reading the copy later shows which image was taken. The
    // third image belongs to slot 2 and must not be offered for slot 1.
    for (const QString &name :
         {u"ZLTArchiv00001_001.iso"_s, u"ZLTArchiv00001_002.iso"_s, u"ZLTArchiv00002_001.iso"_s})
        writeFile(auswahl.isovz + u'/' + name, name.toUtf8());
    disc::FakeDiscWriter fake;
    fake.addRecorder(u"Brenner"_s);
    disc::ScopedDiscWriter installed(fake);

    QStringList angeboten;
    QString bild;
    // Starts as true because the expected value is false. The check at the end therefore fails if
    // the inner handler never ran.
    bool isoSchreiben = true;
    whenModal([&](QDialog *liste) {
        auto *box = liste->findChild<QListWidget *>(u"ListBox1"_s);
        for (int i = 0; i < box->count(); ++i)
            angeboten.append(box->item(i)->text());
        // The disc writer opens after the list has been accepted but still within the same
        // trigger(). Its handler has to be registered here, before liste->accept(). No image is
        // selected by the test, so the result shows that the list starts on the newest one, 002.
        whenModal([&](QDialog *brenner) {
            auto *b = qobject_cast<exchange::TBurner *>(brenner);
            ASSERT_TRUE(b);
            bild = b->StaticText2->text();
            isoSchreiben = b->bSaveISO->isVisible();
            b->accept();
        });
        liste->accept();
    });
    find<QAction>(u"CDAbbildmitServerSicherungenaufMediumbrennen1"_s)->trigger();
    EXPECT_EQ(angeboten, (QStringList{u"ZLTArchiv00001_001.iso"_s, u"ZLTArchiv00001_002.iso"_s}));
    EXPECT_EQ(bild, auswahl.tempvz + u"/iso/ZLTArchiv00001_002.iso"_s);
    EXPECT_EQ(readFile(bild), "ZLTArchiv00001_002.iso");
    EXPECT_FALSE(isoSchreiben);
}

TEST_F(TD_O1Test, KonfigurationShowsInTheListAndAbbruchWritesNothing)
{
    slots({{0, 1, u"Kunde"_s, {}, {}, {}}});
    TD_O1 &window = open();
    // The whole file is kept for a byte-by-byte comparison, so that even a rewrite with changed
    // formatting would be noticed.
    const QByteArray vorher = readFile(programFolder() + u"/DEZUDADIDOD.INI"_s);
    QString status;
    bool geschlossenVersteckt = false;
    whenModal([&](QDialog *dialog) {
        status = cell(0, 1);
        // Collected while the dialog is open, because the list and the buttons return to normal as
        // soon as it closes.
        geschlossenVersteckt = find<QPushButton>(u"Button6"_s)->isHidden();
        // Leaving a folder field makes its folder (that is its check), so the field is filled
        // without the focus: only "Abbruch" acts here.
        auto *daten = dialog->findChild<QLineEdit *>(u"eDaten"_s);
        daten->clearFocus();
        daten->setText(programFolder() + u"/anders"_s);
        dialog->findChild<QPushButton *>(u"bAbbruch"_s)->click();
    });
    find<QAction>(u"Konfiguration1"_s)->trigger();
    EXPECT_EQ(status, u"Konfiguration"_s);
    EXPECT_TRUE(geschlossenVersteckt);
    EXPECT_EQ(cell(0, 1), u"Eingerichtet"_s);
    EXPECT_EQ(readFile(programFolder() + u"/DEZUDADIDOD.INI"_s), vorher);
    EXPECT_EQ(window.auswahl().server_status, 0);
    EXPECT_FALSE(QFileInfo::exists(programFolder() + u"/anders"_s));
}

TEST_F(TD_O1Test, InfoShowsTheAboutWindowInTheWindowColour)
{
    slots({{0, 1, u"Kunde"_s, {}, {}, {}}});
    open();
    QString name;
    QColor hintergrund;
    // The values are copied out while the dialog exists and compared after trigger() has returned,
    // since the pointer need not be valid by then.
    whenModal([&](QDialog *dialog) {
        name = dialog->objectName();
        hintergrund = dialog->palette().color(QPalette::Window);
        dialog->reject();
    });
    find<QAction>(u"Info1"_s)->trigger();
    EXPECT_EQ(name, u"D_Z1"_s);
    EXPECT_EQ(hintergrund, QColor(0xEF, 0xEF, 0xDE));
}

TEST_F(TD_O1Test, ConsolidationButtonByStatus)
{
    // One case for the consolidation button: the slots, the selected slot r and the expected
    // caption. As above, an empty caption means hidden.
    struct Case {
        const char *name;
        QList<TMandant> belegung;
        int r;
        QString knopf; // empty: hidden
    };
    const TMandant eins{0, 1, u"Eins"_s, {}, {}, {}};
    // Status 2 is a client in use. The cases below count it as one of the two clients a
    // consolidation needs, so being open does not rule it out.
    const TMandant zwei{0, 2, u"Zwei"_s, {}, {}, {}};
    // Setting one up needs a free or released slot and two clients. With one client and one locked
    // slot the button stays hidden. A configured consolidation (6) can be started, an open one (7)
    // cannot.
    const Case cases[] = {
        {"free slot, two set up",
         {eins, zwei, {0, 0, u"NN"_s, {}, {}, {}}},
         3,
         u"Konsolidierung einrichten"_s},
        {"released slot, two set up",
         {eins, zwei, {0, 4, u"Alt"_s, {}, {}, {}}},
         3,
         u"Konsolidierung einrichten"_s},
        {"free slot, one set up", {eins, {0, 5, u"Gesperrt"_s, {}, {}, {}}, {}}, 3, {}},
        {"set-up slot", {eins, zwei}, 1, {}},
        {"configured consolidation",
         {eins, {0, 6, u"Konsolidiere 1 + 3"_s, {}, {}, {}}},
         2,
         u"Konsolidierung starten"_s},
        {"consolidation open", {eins, zwei, {0, 7, u"Konsolidiere 1 + 2"_s, {}, {}, {}}}, 3, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        slots(c.belegung);
        TD_O1 &window = open();
        window.waehle(c.r);
        auto *knopf = find<QPushButton>(u"Konsolidierung"_s);
        EXPECT_EQ(knopf->isVisibleTo(&window), !c.knopf.isEmpty());
        if (!c.knopf.isEmpty()) {
            EXPECT_EQ(knopf->text(), c.knopf);
        }
        window_.reset();
    }
}

TEST_F(TD_O1Test, DoubleClickOnAnOpenConsolidationIsRefused)
{
    slots({{0, 1, u"Eins"_s, {}, {}, {}}, {0, 7, u"Konsolidiere 1 + 3"_s, {}, {}, {}}});
    TD_O1 &window = open();
    window.waehle(2);
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"Der Mandant kann während einer Datenverarbeitung nicht aufgerufen werden."_s);
    auto *liste = find<QTableView>(u"StringGrid1"_s);
    const QPoint punkt = liste->visualRect(liste->model()->index(1, 2)).center();
    // Mouse events go to the viewport, because that is where an item view receives them. Row 1 is
    // slot 2, and the single click comes first, as it does in a real double click.
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, punkt);
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, punkt);
    // The refusal must not change the stored status, since the consolidation is still open.
    EXPECT_EQ(storedStatus(2), 7);
}

} // namespace
} // namespace zelto::shell
