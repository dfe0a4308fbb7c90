#include "shell/ui/folder_configuration_dialog.h"

#include "platform/os/ini_file.h"
#include "platform/testing/test_seams.h"
#include "shell/shell_test_support.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

using testsupport::programFolder;
using testsupport::readFile;
using testsupport::writeFile;

class FolderConfigurationWindowTest : public testsupport::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(testsupport::writeTemplateArchive());
        ASSERT_EQ(auswahl.erzeugen(), StartupFault::None);
        auswahl.mandanten =
            TMandanten{TMandant{}, {1, 1, u"Eins"_s, {}, {}, {}}, {2, 1, u"Zwei"_s, {}, {}, {}}};
        ASSERT_TRUE(auswahl.speichereplaetze(1, 2));
        for (int r = 1; r <= 2; ++r) {
            writeFile(auswahl.mandantenordner(r) + u"/zeltov23.abs"_s,
                      "buecher " + QByteArray::number(r));
            writeFile(auswahl.mandantenordner(r) + u"/kasse.bm"_s, "makro");
        }
    }

    QString ini(const QString &section, const QString &key) const
    {
        return os::IniFile(programFolder() + u"/DEZUDADIDOD.INI"_s).readString(section, key, {});
    }

    ClientSelection auswahl{programFolder()};
    ui::ScriptedDialogs &dialoge = zelto::testing::scriptedDialogs();
};

TEST_F(FolderConfigurationWindowTest, NewDataFolderGetsEveryClientsFilesAndTheOldStay)
{
    const QString alt = auswahl.datenvz;
    const QString neu = programFolder() + u"/neue Daten"_s;
    TForm2 dialog(auswahl);
    dialog.eDaten->setText(neu + u'/');
    dialog.bSpeichern->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(auswahl.datenvz, neu);
    for (int r = 1; r <= 2; ++r) {
        const QString name = u"/ZLT0000%1"_s.arg(r);
        EXPECT_EQ(readFile(neu + name + u"/zeltov23.abs"_s), "buecher " + QByteArray::number(r));
        EXPECT_EQ(readFile(neu + name + u"/kasse.bm"_s), "makro");
        EXPECT_TRUE(QFileInfo::exists(alt + name + u"/zeltov23.abs"_s));
    }
    auswahl.ordnerkonfigurationSchreiben(dialog.eDaten->text(), dialog.eSicherungen->text(),
                                         dialog.eBenutzer->text(), dialog.eAbbilder->text());
    EXPECT_EQ(ini(u"Ordner"_s, u"mandantendatenlokal"_s), neu + u'/');
    EXPECT_EQ(auswahl.datenvz, neu);
}

TEST_F(FolderConfigurationWindowTest, ClientBooksInTheNewFolderAreKeptWhenTheUserSaysNo)
{
    const QString neu = programFolder() + u"/neu"_s;
    writeFile(neu + u"/ZLT00001/ZELTOV23.ABS"_s, "schon da");
    dialoge.expectMessage(ui::MessageKind::Confirmation,
                          u"Das neue Verzeichnis enthält bereits Daten. Trotzdem kopieren?"_s,
                          ui::Button::No);
    TForm2 dialog(auswahl);
    dialog.eDaten->setText(neu);
    dialog.bSpeichern->click();
    EXPECT_EQ(readFile(neu + u"/ZLT00001/ZELTOV23.ABS"_s), "schon da");
    EXPECT_FALSE(QFileInfo::exists(neu + u"/ZLT00001/kasse.bm"_s));
    EXPECT_EQ(readFile(neu + u"/ZLT00002/zeltov23.abs"_s), "buecher 2");
    EXPECT_EQ(auswahl.datenvz, neu);
}

TEST_F(FolderConfigurationWindowTest, MovedBackupsWithTheirSubFoldersAndWhatCouldNotGo)
{
    const QString alt = auswahl.backupvz;
    writeFile(alt + u"/00001/ZLT00001_2026_03_01_09h04m05s(Eins).ZIP"_s, "z1");
    writeFile(alt + u"/00001/ZLT00001_2026_03_02_09h04m05s(Eins).ZIP"_s, "z2");
    const QString neu = programFolder() + u"/neue Sicherungen"_s;
    writeFile(neu + u"/00001/ZLT00001_2026_03_02_09h04m05s(Eins).ZIP/sperre"_s, "x");
    TForm2 dialog(auswahl);
    dialog.cbLoeschen->setChecked(true);
    dialog.eSicherungen->setText(neu);
    dialog.bSpeichern->click();
    EXPECT_EQ(readFile(neu + u"/00001/ZLT00001_2026_03_01_09h04m05s(Eins).ZIP"_s), "z1");
    EXPECT_FALSE(QFileInfo::exists(alt + u"/00001/ZLT00001_2026_03_01_09h04m05s(Eins).ZIP"_s));
    EXPECT_EQ(readFile(alt + u"/00001/ZLT00001_2026_03_02_09h04m05s(Eins).ZIP"_s), "z2");
    EXPECT_EQ(dialog.nichtUebertragen(),
              QStringList{alt + u"/00001/ZLT00001_2026_03_02_09h04m05s(Eins).ZIP"_s});
}

TEST_F(FolderConfigurationWindowTest, FolderThatCannotBeWrittenKeepsItsOldValue)
{
    writeFile(programFolder() + u"/datei"_s, "x");
    const QString alt = auswahl.isovz;
    TForm2 dialog(auswahl);
    dialog.eAbbilder->setText(programFolder() + u"/datei/isos"_s);
    dialog.bSpeichern->click();
    EXPECT_EQ(auswahl.isovz, alt);
    EXPECT_EQ(dialog.eAbbilder->text(), alt);

    // Left by the user, the field says so at once and gets its value back.
    dialoge.expectMessage(ui::MessageKind::Error,
                          u"Das angegebene Verzeichnis kann nicht erzeugt werden!"_s);
    dialog.eBenutzer->setText(programFolder() + u"/datei/users"_s);
    Q_EMIT dialog.eBenutzer->editingFinished();
    EXPECT_EQ(dialog.eBenutzer->text(), auswahl.uservz);
}

TEST_F(FolderConfigurationWindowTest, BackupBoxesKeepThreeOrSixAndGiveTheMode)
{
    TForm2 dialog(auswahl);
    dialog.adjustSize();
    EXPECT_LE(dialog.width(), 1366);
    EXPECT_LE(dialog.height(), 700);
    EXPECT_TRUE(dialog.cbAbbild->isChecked()); // mode 1, the default
    dialog.cbDrei->setChecked(true);
    dialog.cbSechs->setChecked(true);
    EXPECT_FALSE(dialog.cbDrei->isChecked());
    dialog.bSpeichern->click();
    EXPECT_EQ(auswahl.backupmodus, 5);
    auswahl.ordnerkonfigurationSchreiben(dialog.eDaten->text(), dialog.eSicherungen->text(),
                                         dialog.eBenutzer->text(), dialog.eAbbilder->text());
    EXPECT_EQ(ini(u"Sicherungen"_s, u"Modus"_s), u"5"_s);
}

TEST_F(FolderConfigurationWindowTest, FolderChosenIsStoredWithTrailingSlashAndReadWithout)
{
    const QString gewaehlt = programFolder() + u"/Benutzer"_s;
    QDir().mkpath(gewaehlt);
    dialoge.chooseFolder(gewaehlt);
    TForm2 dialog(auswahl);
    dialog.findChild<QPushButton *>(u"eBenutzerWaehlen"_s)->click();
    EXPECT_EQ(dialog.eBenutzer->text(), gewaehlt + u'/');
    dialog.bSpeichern->click();
    auswahl.ordnerkonfigurationSchreiben(dialog.eDaten->text(), dialog.eSicherungen->text(),
                                         dialog.eBenutzer->text(), dialog.eAbbilder->text());
    EXPECT_EQ(ini(u"Ordner"_s, u"benutzerdatenlokal"_s), gewaehlt + u'/');
    EXPECT_EQ(auswahl.uservz, gewaehlt);
}

} // namespace
} // namespace zelto::shell
