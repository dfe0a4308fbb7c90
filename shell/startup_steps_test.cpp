#include "shell/client_selection.h"

#include "platform/os/ini_file.h"
#include "platform/os/program_folder.h"
#include "shell/shell_test_support.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

using testsupport::programFolder;
using testsupport::readFile;
using testsupport::smallBooks;
using testsupport::writeFile;

const QDateTime rettungszeit(QDate(2026, 3, 7), QTime(9, 4, 5));

class StartupTest : public testsupport::ShellTest {
protected:
    QString path(const QString &name) const { return programFolder() + u'/' + name; }
    os::IniFile zeltoIni() const { return os::IniFile(path(u"ZELTO.INI"_s)); }
};

TEST_F(StartupTest, FirstStartWithTemplateOnly)
{
    ASSERT_TRUE(testsupport::writeTemplateArchive());
    ClientSelection auswahl(programFolder());
    EXPECT_EQ(auswahl.erzeugen(), StartupFault::None);

    ASSERT_EQ(auswahl.datensaetze(), 1);
    EXPECT_EQ(auswahl.mandanten[1].nr, 1);
    EXPECT_EQ(auswahl.mandanten[1].status, 0);
    EXPECT_EQ(auswahl.mandanten[1].bezeichnung, u"NN"_s);
    EXPECT_EQ(auswahl.tempvz, path(u"Arbeit"_s));
    EXPECT_EQ(auswahl.datenvz, path(u"data"_s));
    EXPECT_EQ(auswahl.backupvz, path(u"backups"_s));
    EXPECT_EQ(auswahl.uservz, path(u"users"_s));
    EXPECT_EQ(auswahl.isovz, path(u"isos"_s));
    EXPECT_EQ(auswahl.backupmodus, 1);
    EXPECT_EQ(auswahl.fensterfarbe, 14610415);
    for (const QString &folder : {u"Arbeit"_s, u"Zertifikate"_s, u"XMLs"_s}) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_TRUE(QFileInfo(path(folder)).isDir());
    }
    EXPECT_EQ(readFile(path(u"data/ZLT99999/laender.txt"_s)), "DE;Deutschland\n");
    EXPECT_EQ(readFile(path(u"data/ZLT99999/taxonomie.txt"_s)), "1;Bilanz\n");
    EXPECT_FALSE(QFileInfo::exists(path(u"DEZUDADIDOD.INI"_s)));

    auswahl.setzestatus(1, 1);
    EXPECT_TRUE(QFileInfo::exists(path(u"DEZUDADIDOD.INI"_s)));
}

TEST_F(StartupTest, SettingsOfTheFilesAreTaken)
{
    ASSERT_TRUE(testsupport::writeTemplateArchive());
    os::IniFile dezu(path(u"DEZUDADIDOD.INI"_s));
    dezu.writeString(u"Ordner"_s, u"mandantendatenlokal"_s, path(u"mandanten\\"_s));
    dezu.writeInteger(u"Sicherungen"_s, u"Modus"_s, 2);
    dezu.writeInteger(u"Anzahl"_s, u"Datensätze"_s, 2);
    dezu.writeString(u"2"_s, u"Bezeichnung"_s, u"Zweiter"_s);
    zeltoIni().writeInteger(u"Farben"_s, u"Fensterhintergrund"_s, 255);

    ClientSelection auswahl(programFolder());
    ASSERT_EQ(auswahl.erzeugen(), StartupFault::None);
    EXPECT_EQ(auswahl.datenvz, path(u"mandanten"_s));
    EXPECT_TRUE(QFileInfo::exists(path(u"mandanten/ZLT99999/laender.txt"_s)));
    EXPECT_EQ(auswahl.backupmodus, 2);
    EXPECT_EQ(auswahl.fensterfarbe, 255);
    ASSERT_EQ(auswahl.datensaetze(), 2);
    EXPECT_EQ(auswahl.mandanten[2].bezeichnung, u"Zweiter"_s);
}

TEST_F(StartupTest, TemplateArchiveThatCannotBeUnpacked)
{
    const struct {
        const char *name;
        bool write;
        QByteArray content;
    } cases[] = {
        {"missing", false, {}},
        {"not a zip archive", true, "kein Archiv"_ba},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path(u"ZELTODATA.ZIP"_s));
        if (c.write) {
            ASSERT_TRUE(writeFile(path(u"ZELTODATA.ZIP"_s), c.content));
        }
        ClientSelection auswahl(programFolder());
        EXPECT_EQ(auswahl.erzeugen(), StartupFault::VorlageFehlt);
    }
}

TEST_F(StartupTest, EmptyLeftBehindWorkingCopyIsDeletedWithoutRescue)
{
    ASSERT_TRUE(testsupport::writeTemplateArchive());
    ASSERT_TRUE(writeFile(path(u"Arbeit/zeltov23.abs"_s), {}));
    ASSERT_TRUE(writeFile(path(u"Arbeit/notiz.BM"_s), "x"));
    ClientSelection auswahl(programFolder());
    ASSERT_EQ(auswahl.erzeugen(rettungszeit), StartupFault::None);

    EXPECT_TRUE(QDir(path(u"Arbeit"_s)).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(auswahl.vorgefunden().isEmpty());
    EXPECT_FALSE(auswahl.gerettetenMandantMelden());
    EXPECT_EQ(auswahl.datensaetze(), 1);
}

TEST_F(StartupTest, LeftBehindWorkingCopyBecomesANewSlot)
{
    ASSERT_TRUE(testsupport::writeTemplateArchive());
    ClientSelection vorher(programFolder());
    const QString compname = vorher.compname();
    const QString benutzer = u"users/"_s + compname + u'/' + vorher.username();
    zeltoIni().writeInteger(compname + u"Aktuell"_s, u"Mandant"_s, 3);
    ASSERT_TRUE(writeFile(path(u"Arbeit/zeltov23.abs"_s), smallBooks("B")));
    ASSERT_TRUE(writeFile(path(u"Arbeit/zeltov23u.abs"_s), smallBooks("user")));
    ASSERT_TRUE(QDir().mkpath(path(u"backups/00003"_s)));

    ClientSelection auswahl(programFolder());
    ASSERT_EQ(auswahl.erzeugen(rettungszeit), StartupFault::None);

    const QString archiv = u"ZLT00003_2026_03_07_09h04m05s_Wiederhergestellt.ZIP"_s;
    EXPECT_EQ(auswahl.vorgefunden(), archiv);
    // The slot is there before any window shows: a start that ends early keeps it named.
    EXPECT_EQ(os::IniFile(path(u"DEZUDADIDOD.INI"_s)).readInteger(u"2"_s, u"Status"_s, -1), 1);
    EXPECT_EQ(zeltoIni().readInteger(compname + u"Aktuell"_s, u"Mandant"_s, -1), 0);
    EXPECT_TRUE(QFileInfo(path(u"backups/00003/"_s + archiv)).size() > 0);
    EXPECT_EQ(readFile(path(u"data/ZLT00002/zeltov23.abs"_s)), smallBooks("B"));
    EXPECT_EQ(readFile(path(benutzer + u"/zeltov23u.abs"_s)), smallBooks("user"));
    EXPECT_TRUE(QDir(path(u"Arbeit"_s)).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(u"Arbeit/vgv"_s)));

    const std::optional<QString> bezeichnung = auswahl.gerettetenMandantMelden();
    ASSERT_TRUE(bezeichnung);
    EXPECT_EQ(*bezeichnung, u"ZLT00003_2026_03_07_09h04m05s_Wiederhergestellt"_s);
    ASSERT_EQ(auswahl.datensaetze(), 2);
    EXPECT_EQ(auswahl.mandanten[2].status, 1);
    EXPECT_EQ(auswahl.mandanten[2].bezeichnung, *bezeichnung);
    EXPECT_FALSE(auswahl.mandanten[2].hatKennwort());
    EXPECT_TRUE(auswahl.vorgefunden().isEmpty());
    EXPECT_EQ(os::IniFile(path(u"DEZUDADIDOD.INI"_s)).readInteger(u"2"_s, u"Status"_s, -1), 1);
}

TEST_F(StartupTest, RescueWithoutBackupFolderStillSetsUpTheSlot)
{
    ASSERT_TRUE(testsupport::writeTemplateArchive());
    ASSERT_TRUE(writeFile(path(u"Arbeit/zeltov23.abs"_s), smallBooks("B")));
    ClientSelection auswahl(programFolder());
    ASSERT_EQ(auswahl.erzeugen(rettungszeit), StartupFault::None);
    EXPECT_FALSE(QFileInfo::exists(path(u"backups/00000"_s)));
    EXPECT_EQ(readFile(path(u"data/ZLT00002/zeltov23.abs"_s)), smallBooks("B"));
    EXPECT_TRUE(auswahl.gerettetenMandantMelden());
}

TEST_F(StartupTest, FailedRescueKeepsTheWorkingCopy)
{
    ASSERT_TRUE(testsupport::writeTemplateArchive());
    ASSERT_TRUE(writeFile(path(u"Arbeit/zeltov23.abs"_s), smallBooks("B")));
    ASSERT_TRUE(writeFile(path(u"data/ZLT00002"_s), "a file where the client folder belongs"));
    ClientSelection auswahl(programFolder());
    EXPECT_EQ(auswahl.erzeugen(rettungszeit), StartupFault::RettungFehlgeschlagen);
    EXPECT_EQ(readFile(path(u"Arbeit/zeltov23.abs"_s)), smallBooks("B"));
    EXPECT_EQ(auswahl.datensaetze(), 1);
    EXPECT_FALSE(auswahl.gerettetenMandantMelden());
}

// A kill after the copy back but before the working copies were removed leaves books equal to
// the slot's own: they are dropped instead of coming back as a second client.
TEST_F(StartupTest, WorkingCopyEqualToTheClientsBooksIsDropped)
{
    ASSERT_TRUE(testsupport::writeTemplateArchive());
    ClientSelection vorher(programFolder());
    zeltoIni().writeInteger(vorher.compname() + u"Aktuell"_s, u"Mandant"_s, 1);
    ASSERT_TRUE(writeFile(path(u"data/ZLT00001/zeltov23.abs"_s), smallBooks("B")));
    ASSERT_TRUE(writeFile(path(u"Arbeit/zeltov23.abs"_s), smallBooks("B")));

    ClientSelection auswahl(programFolder());
    ASSERT_EQ(auswahl.erzeugen(rettungszeit), StartupFault::None);

    EXPECT_TRUE(auswahl.vorgefunden().isEmpty());
    EXPECT_EQ(auswahl.datensaetze(), 1);
    EXPECT_TRUE(QDir(path(u"Arbeit"_s)).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(zeltoIni().readInteger(vorher.compname() + u"Aktuell"_s, u"Mandant"_s, -1), 0);
}

// Books that are not whole (a full disc at the close, a damaged file) are never rescued into a
// slot: they stay where they are, and the open slot stays recorded for the next try.
TEST_F(StartupTest, WorkingCopyThatIsNotWholeStaysInPlace)
{
    ASSERT_TRUE(testsupport::writeTemplateArchive());
    ClientSelection vorher(programFolder());
    zeltoIni().writeInteger(vorher.compname() + u"Aktuell"_s, u"Mandant"_s, 1);
    QByteArray halb = smallBooks("B");
    halb.truncate(halb.size() / 2);
    ASSERT_TRUE(writeFile(path(u"Arbeit/zeltov23.abs"_s), halb));

    ClientSelection auswahl(programFolder());
    EXPECT_EQ(auswahl.erzeugen(rettungszeit), StartupFault::RettungFehlgeschlagen);

    EXPECT_EQ(readFile(path(u"Arbeit/zeltov23.abs"_s)), halb);
    EXPECT_EQ(auswahl.datensaetze(), 1);
    EXPECT_FALSE(QFileInfo::exists(path(u"data/ZLT00002"_s)));
    EXPECT_EQ(zeltoIni().readInteger(vorher.compname() + u"Aktuell"_s, u"Mandant"_s, -1), 1);
}

TEST_F(StartupTest, WorkingFolderFallsBackWhenArbeitCannotBeMade)
{
    ASSERT_TRUE(writeFile(path(u"Arbeit"_s), "a file, not a folder"));
    ClientSelection auswahl(programFolder());
    const os::FolderResult fallback = os::fallbackWorkingFolder();
    ASSERT_TRUE(fallback.ok());
    EXPECT_EQ(auswahl.arbeitsverzeichnis(), fallback.path);
    EXPECT_TRUE(QFileInfo(fallback.path).isDir());
}

class FakePreviousGeneration : public PreviousGeneration {
public:
    explicit FakePreviousGeneration(QString antwort) : antwort_(std::move(antwort)) {}
    QString suchen() override
    {
        ++suchen_;
        return antwort_;
    }
    void uebernehmen(const QString &konfiguration) override { uebernommen_ = konfiguration; }

    QString antwort_;
    int suchen_ = 0;
    QString uebernommen_;
};

TEST_F(StartupTest, MigrationSearchRunsUntilItGivesAnAnswer)
{
    const QString cfg = path(u"alt/ZELTO.CFG"_s);
    ASSERT_TRUE(writeFile(cfg, "x"));
    const struct {
        const char *name;
        QString vorher; // value under "CFG" before the start
        QString antwort;
        int suchen;
        QString nachher;
        QString uebernommen;
    } cases[] = {
        {"CFG set: no search",
         u"KeineUebernahme"_s,
         u"KeineUebernahme"_s,
         0,
         u"KeineUebernahme"_s,
         {}},
        {"nothing wanted", {}, u"KeineUebernahme"_s, 1, u"KeineUebernahme"_s, {}},
        {"configuration found", {}, cfg, 1, cfg, cfg},
        {"no answer yet", {}, u"Abgebrochen"_s, 1, {}, {}},
        {"path that does not exist", {}, path(u"fehlt.cfg"_s), 1, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ClientSelection auswahl(programFolder());
        const QString section = auswahl.compname() + u"ZELTOv1"_s;
        os::IniFile ini = zeltoIni();
        ini.writeString(section, u"CFG"_s, c.vorher);
        FakePreviousGeneration suche(c.antwort);
        auswahl.altdaten = &suche;
        auswahl.migrationpruefen();
        EXPECT_EQ(suche.suchen_, c.suchen);
        EXPECT_EQ(zeltoIni().readString(section, u"CFG"_s, {}), c.nachher);
        EXPECT_EQ(suche.uebernommen_, c.uebernommen);
    }
}

TEST_F(StartupTest, CopyBackReplacesTargetsAndRemovesWorkingFiles)
{
    ClientSelection auswahl(programFolder());
    auswahl.konfigurationlesen();
    const QString quelle = path(u"quelle"_s);
    ASSERT_TRUE(writeFile(quelle + u"/zeltov23.abs"_s, smallBooks("neu")));
    ASSERT_TRUE(writeFile(path(u"data/ZLT00001/zeltov23.abs"_s), smallBooks("alt")));
    ASSERT_TRUE(writeFile(auswahl.benutzerordner() + u"/zeltov23u.abs"_s, "benutzer"));

    ASSERT_TRUE(auswahl.mandantzurueck(quelle, u"ZLT00001"_s, true));
    EXPECT_EQ(readFile(path(u"data/ZLT00001/zeltov23.abs"_s)), smallBooks("neu"));
    // No user database in the source: the user's file stays.
    EXPECT_EQ(readFile(auswahl.benutzerordner() + u"/zeltov23u.abs"_s), "benutzer");
    EXPECT_FALSE(QFileInfo::exists(quelle + u"/zeltov23.abs"_s));
    EXPECT_FALSE(QFileInfo::exists(path(u"data/ZLT00001/zeltov23.abs.neu"_s)));
}

TEST(RettungsarchivnameTest, DateAndTimeWithLeadingZeros)
{
    EXPECT_EQ(rettungsarchivname(7, QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5))),
              u"ZLT00007_2025_01_02_03h04m05s_Wiederhergestellt.ZIP"_s);
}

} // namespace
} // namespace zelto::shell
