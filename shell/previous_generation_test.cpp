#include "shell/previous_generation.h"

#include "core/routines/files.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/os/ini_file.h"
#include "platform/testing/test_seams.h"
#include "shell/shell_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::shell {
namespace {

using testsupport::programFolder;
using testsupport::readFile;
using testsupport::writeFile;

QString pfad(const QString &relativ)
{
    return programFolder() + u'/' + relativ;
}

// A database file made by the statements given, as the conversion tool would write it.
void datenbank(const QString &datei, const QStringList &anweisungen)
{
    QDir().mkpath(QFileInfo(datei).absolutePath());
    db::Database &d = db::Database::define(u"VORBEREITUNG"_s, datei);
    d.createFile();
    d.open();
    for (const QString &sql : anweisungen)
        d.exec(sql);
    d.close();
}

QStringList zeilen(const QString &datei, const QString &sql)
{
    db::Database &d = db::Database::define(u"PRUEFUNG"_s, datei);
    d.open();
    QStringList ergebnis;
    db::Query q(d, sql);
    q.open();
    for (q.first(); !q.eof(); q.next())
        ergebnis << q.field(0).asString();
    q.close();
    d.close();
    return ergebnis;
}

TEST(PreviousGenerationSearch, LocalFileSystemsFromTheMountTable)
{
    ASSERT_TRUE(writeFile(pfad(u"mounts"_s), "/dev/sda2 / ext4 rw,relatime 0 0\n"
                                             "proc /proc proc rw 0 0\n"
                                             "tmpfs /run tmpfs rw 0 0\n"
                                             "server:/export /mnt/netz nfs4 rw 0 0\n"
                                             "//nas/daten /mnt/nas cifs rw 0 0\n"
                                             "/dev/sdb1 /media/Win\\040Platte ntfs3 rw 0 0\n"
                                             "/dev/sdb1 /media/Win\\040Platte ntfs3 rw 0 0\n"
                                             "/dev/sdc1 /boot/efi vfat rw 0 0\n"
                                             "/dev/sdd1 /home btrfs rw 0 0\n"));
    EXPECT_EQ(lokaleDateisysteme(pfad(u"mounts"_s)),
              QStringList({u"/"_s, u"/boot/efi"_s, u"/home"_s, u"/media/Win Platte"_s}));
    EXPECT_EQ(lokaleDateisysteme(pfad(u"fehlt"_s)), QStringList());
}

TEST(PreviousGenerationSearch, WindowsPathsAreFoundWhateverTheirCase)
{
    const QString wurzel = pfad(u"c"_s);
    ASSERT_TRUE(writeFile(wurzel + u"/Holvik Software/ZELTO/Mandant1/J.DB"_s, "j"));
    const QString basis = wurzel + u"/Holvik Software/ZELTO"_s;
    const struct {
        QString windows;
        QString erwartet; // relative to the root; empty: not found
    } faelle[] = {
        {u"C:\\HOLVIK SOFTWARE\\zelto\\MANDANT1"_s, u"/Holvik Software/ZELTO/Mandant1"_s},
        {u"d:\\Holvik Software\\ZELTO\\Mandant1\\j.db"_s,
         u"/Holvik Software/ZELTO/Mandant1/J.DB"_s},
        {u"\\Holvik Software\\.\\ZELTO\\"_s, u"/Holvik Software/ZELTO"_s},
        {u"mandant1"_s, u"/Holvik Software/ZELTO/Mandant1"_s},
        {u"C:\\Holvik Software\\ZELTO\\Mandant2"_s, {}},
        {u"C:\\Holvik Software\\..\\..\\etc"_s, {}},
        {u"\\\\SERVER\\ZELTO\\Mandant1"_s, {}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.windows.toStdString());
        EXPECT_EQ(windowsPfadAbbilden(wurzel, basis, fall.windows),
                  fall.erwartet.isEmpty() ? QString() : wurzel + fall.erwartet);
    }
}

class PreviousGenerationTest : public testsupport::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        auswahl_.konfigurationlesen();
        auswahl_.tempvz = pfad(u"Arbeit"_s);
        QDir().mkpath(auswahl_.tempvz);
        // No local disks to search: only the Wine prefix and the test's own roots.
        ASSERT_TRUE(writeFile(pfad(u"mounts"_s), "proc /proc proc rw 0 0\n"));
        orte_.mounttabelle = pfad(u"mounts"_s);
        orte_.wineprefix = pfad(u"wine"_s);
    }

    // The fake conversion tool: it logs its arguments and writes the database prepared in the
    // source folder ("vorbereitet.abs"), if there is one.
    void falscheTablebridge()
    {
        const QString skript = pfad(u"tablebridge"_s);
        ASSERT_TRUE(writeFile(skript, "#!/bin/sh\nprintf '%s|%s|%s\\n' \"$1\" \"$2\" \"$3\" >> '" +
                                          log().toUtf8() +
                                          "'\n[ -f \"$1/vorbereitet.abs\" ] && cp "
                                          "\"$1/vorbereitet.abs\" \"$2\"\nexit 0\n"));
        QFile::setPermissions(skript, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    static QString log() { return pfad(u"tablebridge.log"_s); }
    static QStringList aufrufe()
    {
        return QString::fromUtf8(readFile(log())).split(u'\n', Qt::SkipEmptyParts);
    }

    static QString alt() { return pfad(u"wine/drive_c/Holvik Software/ZELTO"_s); }

    // The old installation in the Wine prefix: its client list and three clients with journals,
    // a row of another letter and a client folder without a journal.
    void alteInstallation()
    {
        falscheTablebridge();
        ASSERT_TRUE(writeFile(alt() + u"/ZLTCFG.DB"_s, "alte Tabelle"));
        datenbank(alt() + u"/vorbereitet.abs"_s,
                  {u"CREATE TABLE ZLTCFG (Nr INTEGER, Status TEXT, Bezeichnung TEXT, "
                   "Verzeichnis TEXT, Benutzer TEXT)"_s,
                   u"INSERT INTO ZLTCFG VALUES (1, 'B', 'Bäckerei Alt', "
                   "'C:\\HOLVIK SOFTWARE\\ZELTO\\MANDANT1', '')"_s,
                   u"INSERT INTO ZLTCFG VALUES (2, 'X', 'Fremd', "
                   "'C:\\Holvik Software\\ZELTO\\Mandant1', '')"_s,
                   u"INSERT INTO ZLTCFG VALUES (3, 'L', 'Lager & Co', "
                   "'C:\\Holvik Software\\ZELTO\\Mandant2', '')"_s,
                   u"INSERT INTO ZLTCFG VALUES (4, 'B', 'Ohne Journal', "
                   "'C:\\Holvik Software\\ZELTO\\Leer', '')"_s,
                   u"INSERT INTO ZLTCFG VALUES (5, 's', 'Schlosserei', 'mandant3', '')"_s});
        for (const auto &[ordner, name] :
             {std::pair{u"Mandant1"_s, u"eins"_s}, std::pair{u"mandant2"_s, u"zwei"_s},
              std::pair{u"MANDANT3"_s, u"drei"_s}}) {
            ASSERT_TRUE(writeFile(alt() + u'/' + ordner + u"/J.DB"_s, "Journal"));
            datenbank(alt() + u'/' + ordner + u"/vorbereitet.abs"_s,
                      {u"CREATE TABLE J (Kommentar TEXT)"_s,
                       u"INSERT INTO J VALUES ('"_s + name + u"')"_s});
        }
        ASSERT_TRUE(writeFile(alt() + u"/Leer/K.DB"_s, "Konten"));
    }

    QString journal(int r) const
    {
        return zeilen(auswahl_.mandantenordner(r) + u"/zeltov23.abs"_s,
                      u"SELECT Kommentar FROM J"_s)
            .join(u',');
    }

    QString cfg() const
    {
        return os::IniFile(auswahl_.zeltoIniPfad())
            .readString(auswahl_.compname() + u"ZELTOv1"_s, u"CFG"_s, {});
    }

    ClientSelection auswahl_{programFolder()};
    Suchorte orte_;
};

TEST_F(PreviousGenerationTest, AFreshInstallationTakesOverTheOldClientsOnce)
{
    alteInstallation();
    Altdatenuebernahme migration(auswahl_, orte_);
    auswahl_.altdaten = &migration;
    auswahl_.migrationpruefen(); // found in the Wine prefix without a question

    ASSERT_EQ(auswahl_.datensaetze(), 4);
    const struct {
        int status;
        QString bezeichnung;
        QString journal;
    } erwartet[] = {{SlotStatus::Eingerichtet, u"Bäckerei Alt"_s, u"eins"_s},
                    {SlotStatus::FreiFreigegeben, u"Lager & Co"_s, u"zwei"_s},
                    {SlotStatus::Gesperrt, u"Schlosserei"_s, u"drei"_s}};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(auswahl_.mandanten[r].status, erwartet[r - 1].status);
        EXPECT_EQ(auswahl_.mandanten[r].bezeichnung, erwartet[r - 1].bezeichnung);
        EXPECT_FALSE(auswahl_.mandanten[r].hatKennwort());
        EXPECT_EQ(journal(r), erwartet[r - 1].journal);
    }
    EXPECT_EQ(auswahl_.mandanten[4].status, SlotStatus::FreiUnbenutzt);
    EXPECT_EQ(cfg(), alt() + u"/ZLTCFG.DB"_s);
    EXPECT_TRUE(QFileInfo::exists(alt() + u"/konvertiert"_s));
    EXPECT_EQ(
        aufrufe(),
        QStringList({alt() + u'|' + pfad(u"Arbeit/altdaten/zeltocfg.abs"_s) +
                         u"|NoLogfile NoDeleteTable NoMessage NoScreen"_s,
                     alt() + u"/Mandant1|"_s + pfad(u"Arbeit/altdaten/mandant/zeltov23.abs"_s) +
                         u"|NoLogfile NoDeleteTable NoMessage"_s,
                     alt() + u"/mandant2|"_s + pfad(u"Arbeit/altdaten/mandant/zeltov23.abs"_s) +
                         u"|NoLogfile NoDeleteTable NoMessage"_s,
                     alt() + u"/MANDANT3|"_s + pfad(u"Arbeit/altdaten/mandant/zeltov23.abs"_s) +
                         u"|NoLogfile NoDeleteTable NoMessage"_s}));
    // The old installation is left as it was, but for the marker.
    EXPECT_FALSE(QFileInfo::exists(alt() + u"/zeltocfg.abs"_s));
    EXPECT_FALSE(QFileInfo::exists(alt() + u"/Mandant1/zeltov23.abs"_s));
    EXPECT_FALSE(QFileInfo::exists(pfad(u"Arbeit/altdaten"_s)));

    // A second run finds the marker and takes over nothing; the path is recorded all the same.
    os::IniFile(auswahl_.zeltoIniPfad())
        .writeString(auswahl_.compname() + u"ZELTOv1"_s, u"CFG"_s, QString());
    auswahl_.migrationpruefen();
    EXPECT_EQ(auswahl_.datensaetze(), 4);
    EXPECT_EQ(aufrufe().size(), 4);
    EXPECT_EQ(cfg(), alt() + u"/ZLTCFG.DB"_s);
}

TEST_F(PreviousGenerationTest, NoClientIsOverwrittenAndFailedConversionsAreNamed)
{
    alteInstallation();
    QFile::remove(alt() + u"/mandant2/vorbereitet.abs"_s); // its conversion writes nothing
    auswahl_.belegeplatz(1, SlotStatus::Eingerichtet, QString(), u"Bestand"_s);
    ASSERT_TRUE(writeFile(auswahl_.mandantenordner(1) + u"/zeltov23.abs"_s, "Bestand"));
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Warning,
        u"Folgende Mandanten der Vorgängerversion konnten nicht umgewandelt werden und wurden "
        "nicht übernommen:\rLager & Co ("_s +
            alt() + u"/mandant2)"_s);

    Altdatenuebernahme(auswahl_, orte_).uebernehmen(alt() + u"/ZLTCFG.DB"_s);

    EXPECT_EQ(readFile(auswahl_.mandantenordner(1) + u"/zeltov23.abs"_s), "Bestand");
    EXPECT_EQ(auswahl_.mandanten[1].bezeichnung, u"Bestand"_s);
    ASSERT_EQ(auswahl_.datensaetze(), 4);
    EXPECT_EQ(auswahl_.mandanten[2].bezeichnung, u"Bäckerei Alt"_s);
    EXPECT_EQ(journal(2), u"eins"_s);
    EXPECT_EQ(auswahl_.mandanten[3].bezeichnung, u"Schlosserei"_s);
    EXPECT_EQ(auswahl_.mandanten[3].status, SlotStatus::Gesperrt);
    EXPECT_EQ(journal(3), u"drei"_s);
    EXPECT_EQ(auswahl_.mandanten[4].status, SlotStatus::FreiUnbenutzt);
    EXPECT_EQ(auswahl_.mandanten[4].bezeichnung, u"NN"_s);
}

TEST_F(PreviousGenerationTest, AClientListThatCannotBeConvertedIsReportedAndMarked)
{
    alteInstallation();
    QFile::remove(alt() + u"/vorbereitet.abs"_s);
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Warning,
        u"Die Mandantenliste der Vorgängerversion in "_s + alt() +
            u" konnte nicht umgewandelt werden. Es wurden keine Mandanten übernommen.\rDie alten "
            "Tabellen in "_s +
            alt() +
            u" konnten nicht umgewandelt werden. Das Ergebnis enthält die Tabelle zltcfg nicht."
            "\rNicht übernommen: ZLTCFG.DB.\rDie alten Tabellen bleiben im Mandantenordner "
            "erhalten."_s);
    Altdatenuebernahme(auswahl_, orte_).uebernehmen(alt() + u"/ZLTCFG.DB"_s);
    EXPECT_EQ(auswahl_.datensaetze(), 1);
    EXPECT_TRUE(QFileInfo::exists(alt() + u"/konvertiert"_s));
}

TEST_F(PreviousGenerationTest, SearchAsksBeforeItSearchesTheDisks)
{
    const QString platte = pfad(u"platte"_s);
    ASSERT_TRUE(writeFile(pfad(u"mounts"_s), "/dev/sdb1 " + platte.toUtf8() + " ext4 rw 0 0\n"));
    Altdatenuebernahme migration(auswahl_, orte_);

    // Nothing there: No gives "KeineUebernahme", Yes "Keine ZELTOv1 Installation".
    QDir().mkpath(platte);
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation,
                                             u"Soll nach Daten des ZELTO v1 gesucht werden?"_s,
                                             ui::Button::No);
    EXPECT_EQ(migration.suchen(), u"KeineUebernahme"_s);
    testing::scriptedDialogs().answer(ui::Button::Yes);
    EXPECT_EQ(migration.suchen(), u"Keine ZELTOv1 Installation"_s);

    // Hidden folders, "WINDOWS" folders and symbolic links are not entered; the first in sorted
    // order wins.
    ASSERT_TRUE(writeFile(platte + u"/a/.versteckt/ZLTCFG.DB"_s, "x"));
    ASSERT_TRUE(writeFile(platte + u"/b/Windows/ZELTO/ZLTCFG.DB"_s, "x"));
    ASSERT_TRUE(writeFile(pfad(u"anderswo/ZLTCFG.DB"_s), "x"));
    ASSERT_TRUE(QFile::link(pfad(u"anderswo"_s), platte + u"/c"_s));
    ASSERT_TRUE(writeFile(platte + u"/d/Alt/ZltCfg.db"_s, "x"));
    ASSERT_TRUE(writeFile(platte + u"/e/ZLTCFG.DB"_s, "x"));
    testing::scriptedDialogs().answer(ui::Button::Yes);
    EXPECT_EQ(migration.suchen(), platte + u"/d/Alt/ZltCfg.db"_s);

    // An installation in one of the old program's folders is found without a question.
    ASSERT_TRUE(writeFile(platte + u"/programme/QUARNEL/Zelto/zltcfg.db"_s, "x"));
    EXPECT_EQ(migration.suchen(), platte + u"/programme/QUARNEL/Zelto/zltcfg.db"_s);
    ASSERT_TRUE(writeFile(pfad(u"wine/drive_c/Holvik Software/ZELTO/ZLTCFG.DB"_s), "x"));
    EXPECT_EQ(migration.suchen(), pfad(u"wine/drive_c/Holvik Software/ZELTO/ZLTCFG.DB"_s));
}

} // namespace
} // namespace zelto::shell
