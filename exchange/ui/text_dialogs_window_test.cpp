/*
 * Operates the text export and import windows through their controls and then reads back the
 * written file, the path history, the messages and the journal. The export tests lead from the
 * choice of columns to the file and the result label; the import tests lead from the path through
 * the column links to the state of the run button, and in one case on to the booking. Modal
 * windows hold up the test, so whatever is to read and close them must be armed before the click
 * or menu call that opens them.
 */
#include "core/datamodule/client_data_module.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/message_list_window.h"
#include "exchange/datev/datev_test_client.h"
#include "exchange/ui/exchange_menus.h"
#include "exchange/ui/text_export_dialog.h"
#include "exchange/ui/text_import_dialog.h"
#include "platform/db/database.h"
#include "platform/os/code_page.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "platform/ui/scripted_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::exchange {
namespace {

class TextFensterTest : public testing::DatevClientTest {
protected:
    void SetUp() override
    {
        DatevClientTest::SetUp();
        // The histories of target and import files are kept per user.
        module->setNachUserSpeichern(true);
    }
    static void klick(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The bytes are decoded as code page 850 or Windows-1252, matching the character set the
    // export was told to use. Empty parts are dropped, so the line break at the end adds no entry;
    // an unreadable file gives an empty list and fails the comparison.
    QStringList dateizeilen(const QString &pfad, bool oem)
    {
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray inhalt = f.readAll();
        const QString text =
            oem ? os::CodePage::cp850().toUnicode(inhalt) : os::fromWindows1252(inhalt);
        return text.split(u"\r\n"_s, Qt::SkipEmptyParts);
    }
    // Closes the error log when it comes, keeping its caption and lines.
    void protokollAbfangen()
    {
        // Only arms the catch, so it has to be called before the import starts. If no log appears,
        // `titel` and `protokoll` stay empty.
        zelto::testing::imNaechstenModalen<coreui::TD_X5>([this](coreui::TD_X5 &log) {
            titel = log.windowTitle();
            for (int i = 0; i < log.ListBox1->count(); ++i)
                protokoll << log.ListBox1->item(i)->text();
            log.reject();
        });
    }

    ui::ScriptedDialogs &dialoge = zelto::testing::scriptedDialogs();
    QString titel;
    QStringList protokoll;
};

TEST_F(TextFensterTest, MenuItemsOpenBothDialogs)
{
    registerExchangeMenus();
    QStringList geoeffnet;
    // Stays active for each modal window, since the loop below opens two in turn. Without the
    // `reject` the first handler would not return.
    zelto::testing::beiJedemModalen<QDialog>([&geoeffnet](QDialog &d) {
        geoeffnet << d.objectName() + u' ' + d.windowTitle();
        d.reject();
    });
    QWidget hauptfenster;
    for (const auto name : {coreui::menu::Allgemein1, coreui::menu::BuchungenKonten1}) {
        const coreui::MenuHandler handler = coreui::menuHandler(name);
        ASSERT_TRUE(handler);
        handler(hauptfenster);
    }
    for (const auto name : {coreui::menu::Datev1, coreui::menu::Allgemein1,
                            coreui::menu::BuchungenKonten1, coreui::menu::PruefCD1})
        coreui::unregisterMenuHandler(name);
    // The order follows the loop: `Allgemein1` opens the export, `BuchungenKonten1` the import.
    EXPECT_EQ(geoeffnet, QStringList({u"TD_X2 Export"_s, u"TD_X4 Import"_s}));
}

TEST_F(TextFensterTest, ExportWithTheZarirurPresetKeepsTheTargetInTheHistory)
{
    zeile({.datum = tag(2024, 3, 5),
           .soll = 1200,
           .haben = 8400,
           .brutto = 119,
           .satz = 0.19,
           .ustart = 44,
           .kommentar = u"Miete; Juni"_s});
    TD_X2 f(nullptr, *module);
    // Shown before the fields are filled, because the first showing writes the default range into
    // `Edit1` and `Edit2` and would replace the test's dates.
    f.show();
    EXPECT_LE(f.frameGeometry().width(), 1366);
    EXPECT_LE(f.frameGeometry().height(), 768);
    EXPECT_EQ(f.windowTitle(), u"Export"_s);
    const QString ziel = ordner + u"/Journal.zlt"_s;
    f.Edit1->setText(u"01.01.2024"_s);
    f.Edit2->setText(u"31.12.2024"_s);
    klick(f.Button5);
    EXPECT_EQ(f.ListBox6->count(), 8);
    f.ComboBox8->setCurrentText(ziel);
    klick(f.BitBtn2);
    // The preset at work: a two-digit year, semicolons, a decimal point, the rate 0.19 as 19, and
    // no heading line. The text is quoted although no delimiter is chosen, because its own
    // semicolon would otherwise split the column.
    EXPECT_EQ(dateizeilen(ziel, true),
              QStringList({u"05.03.24;;1200;8400;119.00;19;1;\"Miete; Juni\""_s}));
    // The window says where the file went; "Schließen" and Escape close it.
    const auto *ergebnis = f.findChild<QLabel *>(u"Ergebnis"_s);
    ASSERT_NE(ergebnis, nullptr);
    EXPECT_EQ(ergebnis->text(),
              u"1 Zeile geschrieben in \""_s + QDir::toNativeSeparators(ziel) + u"\"."_s);
    EXPECT_NE(f.findChild<QPushButton *>(u"Schliessen"_s), nullptr);
    // A second export to the same target, so that the next check can show the path is still stored
    // just once.
    klick(f.BitBtn2);
    EXPECT_EQ(module->getstoredpath(18, false).split(u'\r').count(ziel), 1);

    // The range is checked before anything is written.
    f.Edit1->setText(u"abc"_s);
    klick(f.BitBtn2);
    EXPECT_EQ(dialoge.messageTexts().last(),
              u"abc ist weder gültiges Datum noch gültige Buchungsnummer"_s);

    // The accounts have no presets and their own history.
    f.ComboBox1->setCurrentIndex(1);
    // `setCurrentIndex` does not emit `activated`, which Qt keeps for choices by the user. The
    // window listens to that signal, so the test has to send it.
    f.ComboBox1->activated(1);
    EXPECT_FALSE(f.Button4->isEnabled());
    EXPECT_FALSE(f.Button5->isEnabled());
    EXPECT_FALSE(f.ComboBox8->currentText() == ziel);
}

TEST_F(TextFensterTest, ColumnsAreCopiedOnceAndRemoved)
{
    TD_X2 f(nullptr, *module);
    f.show();
    // Selected in reverse, row 2 before row 0; the target still gets "Belegdatum" before "Soll",
    // the order of the source. The second click adds nothing.
    f.ListBox4->item(2)->setSelected(true);
    f.ListBox4->item(0)->setSelected(true);
    klick(f.BitBtn1);
    klick(f.BitBtn1);
    EXPECT_EQ(f.ListBox6->spalten(), QStringList({u"Belegdatum"_s, u"Soll"_s}));
    f.ListBox6->item(0)->setSelected(true);
    QTest::keyClick(f.ListBox6, Qt::Key_Delete);
    EXPECT_EQ(f.ListBox6->spalten(), QStringList({u"Soll"_s}));
    // Target columns can be dragged onto "Löschen"; a drop that comes from anywhere else (here:
    // from outside the program) removes nothing.
    EXPECT_TRUE(f.ListBox6->dragEnabled());
    EXPECT_TRUE(f.Button2->acceptDrops());
    QMimeData fremd;
    fremd.setText(u"Soll"_s);
    // An event built by hand has no source widget, just like a drag from another program.
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &fremd, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Button2, &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(f.ListBox6->spalten(), QStringList({u"Soll"_s}));
    klick(f.Button3);
    EXPECT_EQ(f.ListBox6->count(), 0);
    klick(f.BitBtn2);
    EXPECT_EQ(dialoge.messageTexts().last(), u"Bitte definieren Sie die Spalten der Zieldatei"_s);
}

TEST_F(TextFensterTest, ImportOfATrevoFileListsTheRefusedLine)
{
    const QString pfad = ordner + u"/trv00012.txt"_s;
    {
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // The first line can be booked. The second has "1200a" where a number of an account
        // belongs and must end up in the log.
        d.write("05.03.24;1;1200;8400;119.00;19;1;Kasse\r\n"
                "05.03.24;2;1200a;8400;10.00;0;0;falsch\r\n");
    }
    TD_X4 f(nullptr, *module);
    f.show();
    EXPECT_LE(f.frameGeometry().width(), 1366);
    EXPECT_LE(f.frameGeometry().height(), 768);
    // Setting the path is enough for the window to recognise the kind of file, its separator and
    // its eight columns.
    f.ComboBox1->setCurrentText(pfad);
    EXPECT_EQ(f.ComboBox2->currentText(), u"Buchungen (Trevo)"_s);
    EXPECT_EQ(f.ComboBox3->currentText(), u";"_s);
    EXPECT_EQ(f.ListBox1->count(), 8);
    EXPECT_FALSE(f.BitBtn4->isEnabled());
    klick(f.BitBtn5);
    EXPECT_TRUE(f.CheckBox3->isChecked());
    EXPECT_TRUE(f.BitBtn4->isEnabled());
    protokollAbfangen();
    klick(f.BitBtn4);
    EXPECT_EQ(titel, u"Protokoll zurückgewiesener Buchungen aus trv00012.txt"_s);
    ASSERT_EQ(protokoll.size(), 1);
    EXPECT_TRUE(protokoll[0].startsWith(u"05.03.24;2;1200a"_s));
    // The refused line does not hold back the good one: of two lines, one is booked.
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(), 1);
    // The number comes from the file name: trv00012 gives 12.
    EXPECT_EQ(module->getTrevopn(), 12);
    EXPECT_TRUE(QFile::exists(pfad));
    EXPECT_TRUE(module->getstoredpath(20000, false).split(u'\r').contains(pfad));
}

TEST_F(TextFensterTest, NetAndGrossTogetherKeepTheRunDisabled)
{
    const QString pfad = ordner + u"/andere.txt"_s;
    {
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // A heading line is enough, since this test links columns and does not run the import.
        d.write("Datum;Soll;Haben;Netto;Brutto\r\n");
    }
    TD_X4 f(nullptr, *module);
    f.show();
    f.ComboBox1->setCurrentText(pfad);
    f.ComboBox2->setCurrentIndex(5);
    f.ComboBox2->activated(5);
    EXPECT_FALSE(f.CheckBox1->isChecked());
    // Picks both entries by their leading two-digit number and links them with the button.
    // `value(0)` gives null when nothing matches, so a wrong number does not read past the list.
    const auto verbinden = [&](const QString &quelle, const QString &ziel) {
        f.ListBox1->setCurrentItem(f.ListBox1->findItems(quelle, Qt::MatchStartsWith).value(0));
        f.ListBox2->setCurrentItem(f.ListBox2->findItems(ziel, Qt::MatchStartsWith).value(0));
        klick(f.BitBtn1);
    };
    verbinden(u"02"_s, u"03"_s);
    verbinden(u"03"_s, u"04"_s);
    verbinden(u"04"_s, u"05"_s);
    EXPECT_TRUE(f.BitBtn4->isEnabled());
    // Column 04, the net amount, is already linked. Adding 05, the gross amount, gives the
    // forbidden pair and locks the run.
    verbinden(u"05"_s, u"06"_s);
    EXPECT_FALSE(f.BitBtn4->isEnabled());
    EXPECT_EQ(dialoge.messageTexts().last(),
              u"Es darf nur ein Nettobetrag oder ein Bruttobetrag zum Einlesen angegeben werden, "
              u"nicht beides!"_s);
    // Rows count from 0, so row 3 is the fourth link, the gross amount just added.
    f.ListBox3->setCurrentRow(3);
    klick(f.BitBtn2);
    EXPECT_TRUE(f.BitBtn4->isEnabled());
    // A linked column leaves the source list and returns when the link is removed: 5 columns less
    // 3 links are 2.
    EXPECT_EQ(f.ListBox1->count(), 2);
}

} // namespace
} // namespace zelto::exchange
