// The built program as its callers start it: a separate process with an argument vector, and the
// client copy-in of zeltov2 converting an old client with it.
#include "platform/db/database.h"
#include "platform/os/code_page.h"
#include "platform/os/ini_file.h"
#include "platform/paradox/testing/damaged_tables.h"
#include "shell/client_selection.h"
#include "tablebridge/testing/paradox_fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;
using namespace zelto::tablebridge::testing;

namespace {

class TablebridgeProgramTest : public ::testing::Test {
protected:
    QString home = qEnvironmentVariable("ZELTO_HOME");

    // Runs the tool in the program folder; its exit code, -1 when it did not end normally.
    int run(const QStringList &arguments)
    {
        QProcess p;
        p.setProgram(QStringLiteral(ZELTO_TABLEBRIDGE));
        p.setArguments(arguments);
        p.setWorkingDirectory(home);
        p.start();
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
            return -1;
        return p.exitCode();
    }

    int records(const QString &file, const QString &table)
    {
        db::Database &db = db::Database::define(u"PRUEFUNG"_s, file);
        db.open();
        const int n =
            db.tableExists(table)
                ? db.selectValue(u"SELECT COUNT(*) FROM "_s + db::quoteIdentifier(table)).toInt()
                : -1;
        db.close();
        return n;
    }
};

TEST_F(TablebridgeProgramTest, AnUnattendedFolderImportEndsWithStatusZero)
{
    const QString folder = home + u"/mandant"_s;
    writeJournal(folder, u"J.DB"_s, 100);
    EXPECT_EQ(
        run({folder, folder + u"/zeltov23.abs"_s, u"NoLogfile NoDeleteTable NoMessage NoScreen"_s}),
        0);

    db::Database &db = db::Database::define(u"PRUEFUNG"_s, folder + u"/zeltov23.abs"_s);
    db.open();
    EXPECT_EQ(db.tableNames(), QStringList({u"J"_s}));
    const db::TableDef def = db.tableDef(u"J"_s);
    QStringList fields;
    for (const db::FieldDef &f : def.fields)
        fields << f.name;
    EXPECT_EQ(fields, QStringList({u"Zaehler"_s, u"Text"_s, u"Notiz"_s, u"Datum"_s, u"Zeit"_s,
                                   u"Betrag"_s, u"Storno"_s}));
    ASSERT_NE(def.primaryIndex(), nullptr);
    EXPECT_EQ(def.primaryIndex()->fields, u"Zaehler"_s);
    EXPECT_EQ(db.selectValue(u"SELECT COUNT(*) FROM J"_s), QVariant(100));
    EXPECT_EQ(db.selectValue(u"SELECT Text FROM J WHERE Zaehler = 99"_s),
              QVariant(u"Büromaterial Nr. 99"_s));
    EXPECT_EQ(db.selectValue(u"SELECT Notiz FROM J WHERE Zaehler = 99"_s),
              QVariant(u"Überweisung an Müller & Söhne, Rechnung 99 vom März"_s));
    db.close();

    // The sources stay (the memos lay in the ".MB"), and no log was written.
    EXPECT_EQ(QDir(folder).entryList({u"J.*"_s}, QDir::Files, QDir::Name),
              QStringList({u"J.DB"_s, u"J.MB"_s, u"J.PX"_s}));
    EXPECT_TRUE(QDir(home).entryList({u"*.Log"_s}, QDir::Files).isEmpty());
}

TEST_F(TablebridgeProgramTest, AnAliasImportsTheTablesItsWordsNameAndAnUnknownOneNothing)
{
    const QString trevo = home + u"/trevo"_s;
    for (const QString &t : {u"Kk.DB"_s, u"KADR.DB"_s, u"IL.DB"_s, u"KBK.DB"_s})
        writeJournal(trevo, t, 2);
    os::IniFile(home + u"/tablebridge.ini"_s).writeString(u"Aliase"_s, u"Trevo"_s, trevo);

    EXPECT_EQ(
        run({u"trevo"_s, u"trevo.abs"_s, u"NoLogfile NoMessage NoScreen Kk.DB KADR.DB IL.db"_s}),
        0);
    db::Database &db = db::Database::define(u"PRUEFUNG"_s, home + u"/trevo.abs"_s);
    db.open();
    QStringList tables = db.tableNames();
    db.close();
    tables.sort();
    EXPECT_EQ(tables, QStringList({u"IL"_s, u"KADR"_s, u"Kk"_s}));
    EXPECT_EQ(QDir(trevo).entryList({u"*.DB"_s}, QDir::Files), QStringList({u"KBK.DB"_s}));

    EXPECT_EQ(run({u"Alt"_s, u"alt.abs"_s, u"NoLogfile NoMessage NoScreen Kk.DB"_s}), 1);
    EXPECT_FALSE(QFile::exists(home + u"/alt.abs"_s));
}

TEST_F(TablebridgeProgramTest, ATableThatFailsGivesStatusOneAndKeepsItsSource)
{
    const QString folder = home + u"/mandant"_s;
    writeJournal(folder, u"J.DB"_s, 3);
    QFile broken(folder + u"/K.DB"_s);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("keine Paradox-Tabelle");
    broken.close();
    EXPECT_EQ(run({folder, u"ziel.abs"_s, u"NoLogfile NoMessage NoScreen"_s}), 1);
    EXPECT_EQ(records(home + u"/ziel.abs"_s, u"J"_s), 3);
    EXPECT_FALSE(QFile::exists(folder + u"/J.DB"_s));
    EXPECT_TRUE(QFile::exists(folder + u"/K.DB"_s));
}

// Damaged tables made from a small valid one, beside an intact table, with and without their
// primary index: the tool ends with status 1 and never crashes, every damaged source is kept and
// nothing of it reaches the target, the log names each table and its fault, and the intact table
// comes over whole (and only its source is deleted).
TEST_F(TablebridgeProgramTest, DamagedTablesAreReportedAndKeptWhileTheRunGoesOn)
{
    using namespace zelto::paradox::testing;
    for (const bool mitIndex : {true, false}) {
        const QString folder = home + (mitIndex ? u"/mit_index"_s : u"/ohne_index"_s);
        QDir().mkpath(folder);
        for (const DamageCase &c : damageCases()) {
            const QString name = QString::fromLatin1(c.name);
            writeSmallTable(folder + u'/' + name + u".DB"_s);
            if (!mitIndex) {
                ASSERT_TRUE(QFile::remove(folder + u'/' + name + u".PX"_s));
            }
            ASSERT_TRUE(damageFile(folder + u'/' + name + u".DB"_s, c.damage));
        }
        writeSmallTable(folder + u"/GUT.DB"_s);
        for (const QString &old : QDir(home).entryList({u"*.Log"_s}, QDir::Files))
            QFile::remove(home + u'/' + old);

        const QString ziel = folder + u"/ziel.abs"_s;
        ASSERT_EQ(run({folder, ziel, u"NoMessage NoScreen"_s}), 1) << mitIndex;

        EXPECT_EQ(records(ziel, u"GUT"_s), 300);
        EXPECT_FALSE(QFile::exists(folder + u"/GUT.DB"_s));
        const QStringList logs = QDir(home).entryList({u"BDE-Import_*.Log"_s}, QDir::Files);
        ASSERT_EQ(logs.size(), 1);
        QFile logFile(home + u'/' + logs[0]);
        ASSERT_TRUE(logFile.open(QIODevice::ReadOnly));
        const QString log = os::CodePage::windows1252().toUnicode(logFile.readAll());
        for (const DamageCase &c : damageCases()) {
            const QString name = QString::fromLatin1(c.name);
            EXPECT_EQ(records(ziel, name), -1) << c.name;
            EXPECT_TRUE(QFile::exists(folder + u'/' + name + u".DB"_s)) << c.name;
            EXPECT_EQ(QFile::exists(folder + u'/' + name + u".PX"_s), mitIndex) << c.name;
            const QString anfang = u"Der Import der TabelleTable \""_s + name +
                                   u".DB\" ist fehlgeschlagen. Fehler: Die Paradox-Tabelle \""_s;
            const QStringList zeilen = log.split(u"\r\n"_s).filter(anfang);
            ASSERT_EQ(zeilen.size(), 1) << c.name;
            EXPECT_TRUE(zeilen[0].contains(QString::fromUtf8(c.fault))) << qPrintable(zeilen[0]);
        }
    }
}

TEST_F(TablebridgeProgramTest, TheClientCopyInConvertsAnOldClientBeforeTheOpeningGoesOn)
{
    // The tool where zeltov2 starts it: "tablebridge" in the program folder. The copy-in passes
    // no options, so the tool shows its window, writes its log and would ask for an OK.
    ASSERT_TRUE(QFile::link(QStringLiteral(ZELTO_TABLEBRIDGE), home + u"/tablebridge"_s));
    qputenv("TABLEBRIDGE_UNATTENDED", "1");
    shell::ClientSelection selection(home);
    selection.datenvz = home + u"/daten"_s;
    writeJournal(selection.datenvz + u"/ZLT00001"_s, u"j.db"_s, 25);
    const QString arbeit = home + u"/Arbeit"_s;
    selection.mandantholen(u"ZLT00001"_s, arbeit);
    qunsetenv("TABLEBRIDGE_UNATTENDED");

    EXPECT_TRUE(selection.konvertiert);
    EXPECT_EQ(records(arbeit + u"/zeltov23.abs"_s, u"j"_s), 25);
    EXPECT_EQ(QDir(home).entryList({u"BDE-Import_*.Log"_s}, QDir::Files).size(), 1);
}

} // namespace
