/*
 * Opens the settings dialog from the menu of a shown main window and checks what arrives in
 * "ZELTO.INI", the table `eud`, the data module and the menu. `benutzung` arms an action for the
 * next dialog and then runs the menu entry; stored values are read after it returns. Some tests
 * close with OK and others with Escape, since both have to store. The last test builds the dialog
 * directly and measures its size.
 */
#include "shell/ui/user_settings_dialog.h"

#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/os/ini_file.h"
#include "platform/os/program_folder.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "shell/ui/main_window_test_support.h"
#include "shell/ui/settings_menus.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;

// Has to match the text in `TD_H9::speichern` word for word.
const QString modusHinweis =
    u"Die Änderung des Datenbankmodus wird erst nach Neustart des Mandanten wirksam."_s;

class UserSettingsWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        registerSettingsMenus();
    }
    void TearDown() override
    {
        // The handlers are registered by name outside the fixture, so they are taken out again
        // here for the next test.
        for (const QLatin1StringView name :
             {coreui::menu::Mandant1, coreui::menu::Benutzung1, coreui::menu::Wirtschaftsjahr1,
              coreui::menu::Druckerauswahl1})
            coreui::unregisterMenuHandler(name);
        MainWindowTest::TearDown();
    }
    // "Benutzung..." in the shown main window; `tun` acts on the dialog and closes it.
    void benutzung(const std::function<void(TD_H9 &)> &tun)
    {
        // Armed first, because the menu entry runs the dialog modally. `tun` may be captured by
        // reference since the dialog is finished before this function returns.
        zelto::testing::erwarteModalen<TD_H9>([&tun](TD_H9 &dialog) { tun(dialog); });
        fenster->ausfuehren(coreui::menu::Benutzung1);
    }
    static void ok(TD_H9 &d) { d.findChild<QPushButton *>(u"BitBtn1"_s)->click(); }
    static QLineEdit *edit(TD_H9 &d, int n) { return d.findChild<QLineEdit *>(u"Edit%1"_s.arg(n)); }
    int modusInIni()
    {
        // The default -1 tells a missing entry from a stored mode 0.
        return os::IniFile(os::programFolder() + u"/ZELTO.INI"_s)
            .readInteger(QString::number(client.aktuell()), u"Datenbankmodus"_s, -1);
    }
    QString eud(int art)
    {
        // Reads the stored row instead of the module's getter, so the test sees what reached the
        // table.
        return module->userBooks()
            .selectValue(u"SELECT texta FROM eud WHERE art = ?"_s, QVariantList{art})
            .toString();
    }
    bool sichtbar(QLatin1StringView name)
    {
        return fenster->findChild<QAction *>(QString(name))->isVisible();
    }
};

TEST_F(UserSettingsWindowTest, ANewDatabaseModeIsWrittenForTheSlotAndAnnounced)
{
    zeigen();
    zelto::testing::scriptedDialogs().expectMessage(ui::MessageKind::Information, modusHinweis);
    benutzung([](TD_H9 &d) {
        // Nothing is stored for the slot yet, and a missing entry reads as mode 0.
        EXPECT_EQ(d.datenbankmodus()->checkedId(), 0);
        d.datenbankmodus()->button(1)->click();
        ok(d);
    });
    EXPECT_EQ(modusInIni(), 1);

    // The mode already set: nothing written, nothing said.
    os::IniFile(os::programFolder() + u"/ZELTO.INI"_s)
        .writeInteger(QString::number(client.aktuell()), u"Datenbankmodus"_s, 1);
    // The texts add up over the test, so silence shows as an unchanged list, not as an empty one.
    const QStringList vorher = zelto::testing::scriptedDialogs().messageTexts();
    benutzung([](TD_H9 &d) {
        EXPECT_EQ(d.datenbankmodus()->checkedId(), 1);
        ok(d);
    });
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts(), vorher);
    EXPECT_EQ(modusInIni(), 1);
}

TEST_F(UserSettingsWindowTest, TheServerLinkIsStoredAndOffersItsFetch)
{
    coreui::ScopedMenuHandler abholen(coreui::menu::BuchungenabholenTrevo1, [](QWidget &) {});
    zeigen();
    // The entry is hidden although a handler is registered; what makes it appear below is the
    // stored mode 2.
    EXPECT_FALSE(sichtbar(coreui::menu::BuchungenabholenTrevo1));
    benutzung([](TD_H9 &d) {
        EXPECT_FALSE(d.trevoServer()->isVisible());
        d.trevo()->button(2)->click();
        EXPECT_TRUE(d.trevoServer()->isVisible());
        edit(d, 1)->setText(u"trevo.example.de"_s);
        edit(d, 2)->setText(u"8080"_s);
        edit(d, 3)->setText(u"17"_s);
        // Going to v1 and back hides and shows the fields without clearing them; the values
        // checked after closing are the ones typed before.
        d.trevo()->button(1)->click();
        EXPECT_FALSE(d.trevoServer()->isVisible());
        d.trevo()->button(2)->click();
        ok(d);
    });
    EXPECT_EQ(eud(6), u"2"_s);
    EXPECT_EQ(eud(7), u"trevo.example.de"_s);
    EXPECT_EQ(eud(8), u"8080"_s);
    EXPECT_EQ(module->getTrevokorrmandant(), u"17"_s);
    EXPECT_TRUE(sichtbar(coreui::menu::BuchungenabholenTrevo1));

    benutzung([](TD_H9 &d) {
        EXPECT_EQ(edit(d, 1)->text(), u"trevo.example.de"_s);
        d.trevo()->button(1)->click();
        // Escape stores as well: the mode becomes 1 and the fetch disappears from the menu.
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(eud(6), u"1"_s);
    EXPECT_FALSE(sichtbar(coreui::menu::BuchungenabholenTrevo1));
}

TEST_F(UserSettingsWindowTest, MenuFlagsContinuationAndPrintOption)
{
    coreui::ScopedMenuHandler reset(coreui::menu::DataReset1, [](QWidget &) {});
    zeigen();
    EXPECT_TRUE(sichtbar(coreui::menu::DataReset1));
    benutzung([](TD_H9 &d) {
        // The entry was visible, so the box starts unticked and this click ticks it.
        d.findChild<QCheckBox *>(u"CheckBox2"_s)->click();
        EXPECT_FALSE(d.findChild<QCheckBox *>(u"CheckBox5"_s)->isVisible());
        d.belegfortschreibung()->button(3)->click();
        d.kommentarfortschreibung()->button(0)->click();
        d.findChild<QCheckBox *>(u"CheckBox6"_s)->setChecked(true);
        d.findChild<QCheckBox *>(u"CheckBox7"_s)->setChecked(false);
        ok(d);
    });
    EXPECT_FALSE(sichtbar(coreui::menu::DataReset1));
    EXPECT_FALSE(module->zeigedatareset);
    EXPECT_EQ(module->getbelegfortschreibungsart(), 3);
    EXPECT_EQ(module->getkommentarfortschreibungsart(), 0);
    // The ticked `CheckBox6` is stored as the switch value 1, not as a real width.
    EXPECT_EQ(module->getbreite(39), 1);
    // The print option is not set by the dialog itself; it gets here as the return value of
    // `speichern`.
    EXPECT_FALSE(fenster->PromptvordemDruck);
}

TEST_F(UserSettingsWindowTest, ColoursAreChosenAndAFontColourStaysAfterEscape)
{
    zeigen();
    // Queued in the order of the clicks below: journal background, window, font colour.
    zelto::testing::scriptedDialogs()
        .pickColour(QColor(0x10, 0x20, 0x30))
        .pickColour(QColor(0xF0, 0xF0, 0xE0))
        .pickColour(QColor(0xFF, 0, 0));
    benutzung([](TD_H9 &d) {
        d.findChild<QPushButton *>(u"Button1"_s)->click();
        d.findChild<QPushButton *>(u"Button2"_s)->click();
        d.findChild<QComboBox *>(u"ComboBox1"_s)->setCurrentIndex(2);
        d.findChild<QPushButton *>(u"Button3"_s)->click();
        // The choice is already in the member, while the module receives it when the dialog is
        // stored.
        EXPECT_EQ(d.journalcolor, 0x302010);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // List entry 2 is number 123 + 2 = 125, and pure red is 0x0000FF because red is the lowest
    // byte.
    EXPECT_EQ(module->getschriftfarbe(125), 0x0000FF);
    EXPECT_EQ(module->journalhintergrund, 0x302010);
    // QColor(0xF0, 0xF0, 0xE0) with its bytes reversed; the main window has to take on the same
    // colour.
    EXPECT_EQ(module->fensterhintergrund, 0xE0F0F0);
    EXPECT_EQ(fenster->palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xE0));
    const QList<ui::ScriptedDialogs::Shown> &gezeigt = zelto::testing::scriptedDialogs().shown();
    ASSERT_EQ(gezeigt.size(), 3);
    EXPECT_EQ(gezeigt[2].title, u"Schriftfarbe für von ZELTO gefüllte Felder"_s);
    // The colour the chooser started from, which is the font colour set before the new choice.
    EXPECT_EQ(gezeigt[2].colour, QColor(0x80, 0x80, 0x80));
}

TEST_F(UserSettingsWindowTest, TheDialogFitsALaptopScreen)
{
    // Shown without `fuellen`, so no Trevo button is checked and the size is measured with the
    // server fields hidden.
    TD_H9 dialog;
    dialog.show();
    dialog.move(0, 0);
    QApplication::processEvents();
    EXPECT_TRUE(QRect(0, 0, 1366, 768).contains(dialog.frameGeometry()))
        << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height();
    auto *ok = dialog.findChild<QPushButton *>(u"BitBtn1"_s);
    EXPECT_TRUE(ok->isVisible());
    // The lower edge of OK in screen coordinates; the dialog was moved to the top left corner so
    // that it can be compared with the screen height.
    EXPECT_LE(ok->mapToGlobal(QPoint(0, ok->height())).y(), 768);
}

} // namespace
} // namespace zelto::shell
