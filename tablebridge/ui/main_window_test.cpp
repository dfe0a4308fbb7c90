#include "tablebridge/ui/main_window.h"

#include "platform/db/database.h"
#include "platform/os/ini_file.h"
#include "platform/os/program_folder.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "tablebridge/testing/paradox_fixtures.h"
#include "tablebridge/ui/overwrite_question.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;
using namespace zelto::tablebridge;
using namespace zelto::tablebridge::testing;
using zelto::tablebridge::ui::TfMain;

namespace {

class TfMainTest : public ::testing::Test {
protected:
    QString home = qEnvironmentVariable("ZELTO_HOME");
    QString daten = home + u"/daten"_s;

    void alias(const QString &name, const QString &folder)
    {
        os::IniFile(os::programFolder() + u"/tablebridge.ini"_s)
            .writeString(u"Aliase"_s, name, folder);
    }

    template <typename T> T *child(TfMain &w, const QString &name)
    {
        T *c = w.findChild<T *>(name);
        EXPECT_NE(c, nullptr) << qPrintable(name);
        return c;
    }

    void mark(TfMain &w, const QString &list, const QStringList &entries)
    {
        auto *l = child<QListWidget>(w, list);
        for (const QString &e : entries)
            l->findItems(e, Qt::MatchExactly).front()->setSelected(true);
    }

    void next(TfMain &w) { child<QPushButton>(w, u"btNext"_s)->click(); }
    void back(TfMain &w) { child<QPushButton>(w, u"btBack"_s)->click(); }

    QStringList tablesOf(const QString &file)
    {
        db::Database &db = db::Database::define(u"PRUEFUNG"_s, file);
        db.open();
        QStringList names = db.tableNames();
        db.close();
        names.sort();
        return names;
    }

    // Lets the queued unattended run go.
    void runQueued(TfMain &w)
    {
        for (int i = 0; i < 20 && !w.ended(); ++i)
            QApplication::processEvents();
    }
};


TEST_F(TfMainTest, BackOnTheTargetPageReturnsWithoutImporting)
{
    writeJournal(daten, u"J.DB"_s, 3);
    alias(u"Alt"_s, daten);
    TfMain w(home);
    next(w);
    EXPECT_EQ(w.page(), TfMain::ImportSource);
    next(w); // the folder entry is preset
    EXPECT_EQ(w.page(), TfMain::ImportFromFolder);
    w.setImportFolder(daten);
    EXPECT_FALSE(child<QPushButton>(w, u"btNext"_s)->isEnabled());
    mark(w, u"lbImportFolderTables"_s, {u"J.DB"_s});
    EXPECT_TRUE(child<QPushButton>(w, u"btNext"_s)->isEnabled());
    next(w);
    EXPECT_EQ(w.page(), TfMain::ImportDestinationDB);
    back(w);
    EXPECT_EQ(w.page(), TfMain::ImportFromFolder);
    EXPECT_FALSE(QFile::exists(home + u"/dest.abs"_s));

    back(w);
    child<QWidget>(w, u"rgImportSource"_s)->findChildren<QAbstractButton *>()[0]->click();
    next(w);
    EXPECT_EQ(w.page(), TfMain::ImportFromAlias);
    EXPECT_FALSE(child<QPushButton>(w, u"btNext"_s)->isEnabled());
    mark(w, u"lbImportAliases"_s, {u"Alt"_s});
    EXPECT_FALSE(child<QPushButton>(w, u"btNext"_s)->isEnabled());
    mark(w, u"lbImportAliasTables"_s, {u"J.DB"_s});
    next(w);
    back(w);
    EXPECT_EQ(w.page(), TfMain::ImportFromAlias);
    EXPECT_FALSE(QFile::exists(home + u"/dest.abs"_s));
}

TEST_F(TfMainTest, TheWizardImportsIntoDestAbsAndFertigEndsTheProgram)
{
    writeJournal(daten, u"J.DB"_s, 3);
    TfMain w(home);
    next(w);
    next(w);
    w.setImportFolder(daten);
    mark(w, u"lbImportFolderTables"_s, {u"J.DB"_s});
    next(w);
    next(w); // the import runs; without options it writes its log and says so
    EXPECT_EQ(w.page(), TfMain::ImportProcess);
    EXPECT_EQ(child<QPushButton>(w, u"btNext"_s)->text(), u"Fertig"_s);
    EXPECT_FALSE(child<QPushButton>(w, u"btCancel"_s)->isEnabled());
    EXPECT_TRUE(child<QPlainTextEdit>(w, u"mImportDetails"_s)
                    ->toPlainText()
                    .endsWith(u"Import abgeschlossen"_s));
    EXPECT_EQ(zelto::testing::scriptedDialogs().messageTexts().size(), 1);
    EXPECT_EQ(tablesOf(home + u"/dest.abs"_s), QStringList({u"J"_s}));
    EXPECT_FALSE(QFile::exists(daten + u"/J.DB"_s));
    next(w);
    EXPECT_TRUE(w.ended());
    EXPECT_EQ(w.exitCode(), 0);
}

TEST_F(TfMainTest, AnUnattendedFolderImportNeedsNoInput)
{
    writeJournal(daten, u"J.DB"_s, 100);
    TfMain w(home);
    const auto c = parseCommandLine(
        {daten, daten + u"/zeltov23.abs"_s, u"NoLogfile NoDeleteTable NoMessage NoScreen"_s}, home);
    ASSERT_TRUE(w.startCommandLine(*c));
    runQueued(w);
    EXPECT_TRUE(w.ended());
    EXPECT_EQ(w.exitCode(), 0);
    EXPECT_EQ(tablesOf(daten + u"/zeltov23.abs"_s), QStringList({u"J"_s}));
    EXPECT_TRUE(QFile::exists(daten + u"/J.DB"_s));
    EXPECT_TRUE(zelto::testing::scriptedDialogs().shown().isEmpty());
}

TEST_F(TfMainTest, AliasTableWordsMarkExactlyTheirTables)
{
    for (const QString &t : {u"Kk.DB"_s, u"KADR.DB"_s, u"IL.DB"_s, u"KBK.DB"_s, u"X.DB"_s})
        writeJournal(daten, t, 2);
    alias(u"Trevo"_s, daten);
    TfMain w(home);
    const auto c =
        parseCommandLine({u"trevo"_s, u"trevo.abs"_s,
                          u"NoLogfile NoDeleteTable NoMessage NoScreen Kk.DB KADR.DB IL.db"_s},
                         home);
    ASSERT_TRUE(w.startCommandLine(*c));
    runQueued(w);
    EXPECT_EQ(w.exitCode(), 0);
    EXPECT_EQ(tablesOf(home + u"/trevo.abs"_s), QStringList({u"IL"_s, u"KADR"_s, u"Kk"_s}));
}

TEST_F(TfMainTest, AnUnknownAliasOrAnEmptyFolderEndsAtOnce)
{
    TfMain w(home);
    EXPECT_FALSE(w.startCommandLine(*parseCommandLine({u"Trevo"_s, u"t.abs"_s}, home)));
    QDir().mkpath(daten);
    EXPECT_FALSE(w.startCommandLine(*parseCommandLine({daten, u"t.abs"_s}, home)));
    EXPECT_FALSE(QFile::exists(home + u"/t.abs"_s));
}

TEST_F(TfMainTest, CancelAsksBeforeEnding)
{
    TfMain w(home);
    zelto::testing::scriptedDialogs()
        .expectMessage(zelto::ui::MessageKind::Confirmation,
                       u"Soll die Operation abgebrochen und das Programm beendet werden?"_s,
                       zelto::ui::Button::No)
        .answer(zelto::ui::Button::Yes);
    child<QPushButton>(w, u"btCancel"_s)->click();
    EXPECT_FALSE(w.ended());
    child<QPushButton>(w, u"btCancel"_s)->click();
    EXPECT_TRUE(w.ended());
}

TEST_F(TfMainTest, ExportAsksBeforeReplacingAndWritesParadoxTables)
{
    // A database with two tables, and an alias folder that holds one of them already.
    const QString file = home + u"/quelle.abs"_s;
    {
        db::Database &db = db::Database::define(u"PRUEFUNG"_s, file);
        db.createFile();
        db.open();
        db.createTable(db::TableDef{u"K"_s,
                                    {{u"Ktonr"_s, db::FieldType::Integer, 0, false},
                                     {u"Name"_s, db::FieldType::String, 30, false},
                                     {u"Saldo"_s, db::FieldType::Float, 0, false}},
                                    {{u"idxPrimaryKey"_s, u"Ktonr"_s,
                                      db::IndexOption::Primary | db::IndexOption::Unique}}});
        db.exec(u"INSERT INTO K VALUES (1200, 'Bank Müller', 10.5), (1000, 'Kasse', -2)"_s);
        db.createTable(db::TableDef{u"X"_s, {{u"Wert"_s, db::FieldType::Integer, 0, false}}, {}});
        db.exec(u"INSERT INTO X VALUES (7)"_s);
        db.close();
    }
    const QString ziel = home + u"/ziel"_s;
    writeJournal(ziel, u"X.DB"_s, 2);
    alias(u"Ziel"_s, ziel);

    TfMain w(home);
    child<QWidget>(w, u"rgImportExport"_s)->findChildren<QAbstractButton *>()[1]->click();
    next(w);
    EXPECT_EQ(w.page(), TfMain::ExportSourceDB);
    child<QLineEdit>(w, u"edExportedDB"_s)->setText(u"quelle.abs"_s);
    next(w);
    EXPECT_EQ(w.page(), TfMain::ExportTables);
    EXPECT_FALSE(child<QPushButton>(w, u"btNext"_s)->isEnabled());
    mark(w, u"lbExportTables"_s, {u"K"_s, u"X"_s});
    next(w);
    mark(w, u"lbExportAlias"_s, {u"Ziel"_s});
    QStringList questions;
    w.setOverwriteQuestion([&](const QString &q) {
        questions << q;
        return OverwriteAnswer::No;
    });
    next(w);
    EXPECT_EQ(questions, QStringList({u"Die Tabelle \"X\" gibt es in der Datenbank \"Ziel\" "
                                      u"bereits. Soll sie überschrieben werden?"_s}));
    EXPECT_EQ(w.page(), TfMain::ExportProcess);
    EXPECT_EQ(
        child<QPlainTextEdit>(w, u"mExportDetails"_s)->toPlainText().split(u'\n'),
        QStringList({u"Exportiere Tabellen aus \""_s + file + u"\""_s, u"Exporting table \"K\""_s,
                     u"Tabelle \"K\" exportiert. 2 Datensätze übertragen, 0 Datensätze "
                     u"verworfen. FehlerLog: Keine Fehler"_s,
                     u"Tabelle \"X\" existiert bereits, der Export wurde vom Anwender "
                     u"abgebrochen"_s,
                     u"Export fertiggestellt"_s}));
    const auto k = paradox::openTable(ziel + u"/K.DB"_s);
    EXPECT_EQ(k->layout().keyFields, 1);
    ASSERT_EQ(k->recordCount(), 2);
    EXPECT_EQ(k->record(0), QVariantList({1000, u"Kasse"_s, -2.0}));
    EXPECT_EQ(k->record(1), QVariantList({1200, u"Bank Müller"_s, 10.5}));
    EXPECT_EQ(paradox::openTable(ziel + u"/X.DB"_s)->recordCount(), 2); // the old table
    next(w);
    EXPECT_TRUE(w.ended());
}

TEST_F(TfMainTest, AllReplacesEveryExistingTableWithoutAskingAgain)
{
    const QString file = home + u"/quelle.abs"_s;
    {
        db::Database &db = db::Database::define(u"PRUEFUNG"_s, file);
        db.createFile();
        db.open();
        for (const QString &t : {u"A"_s, u"B"_s}) {
            db.createTable(db::TableDef{t, {{u"Wert"_s, db::FieldType::Integer, 0, false}}, {}});
            db.exec(u"INSERT INTO %1 VALUES (1)"_s.arg(t));
        }
        db.close();
    }
    const QString ziel = home + u"/ziel"_s;
    writeJournal(ziel, u"A.DB"_s, 5);
    writeJournal(ziel, u"B.DB"_s, 5);
    alias(u"Ziel"_s, ziel);
    TfMain w(home);
    child<QWidget>(w, u"rgImportExport"_s)->findChildren<QAbstractButton *>()[1]->click();
    next(w);
    child<QLineEdit>(w, u"edExportedDB"_s)->setText(file);
    next(w);
    mark(w, u"lbExportTables"_s, {u"A"_s, u"B"_s});
    next(w);
    mark(w, u"lbExportAlias"_s, {u"Ziel"_s});
    int asked = 0;
    w.setOverwriteQuestion([&](const QString &) {
        ++asked;
        return OverwriteAnswer::All;
    });
    next(w);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(paradox::openTable(ziel + u"/A.DB"_s)->recordCount(), 1);
    EXPECT_EQ(paradox::openTable(ziel + u"/B.DB"_s)->recordCount(), 1);
}

TEST_F(TfMainTest, AFileThatIsNoDatabaseStaysOnItsPage)
{
    QFile f(home + u"/kaputt.abs"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kein SQLite");
    f.close();
    TfMain w(home);
    child<QWidget>(w, u"rgImportExport"_s)->findChildren<QAbstractButton *>()[1]->click();
    next(w);
    child<QLineEdit>(w, u"edExportedDB"_s)->setText(u"kaputt.abs"_s);
    zelto::testing::scriptedDialogs().expectMessage(zelto::ui::MessageKind::Warning,
                                                    u"Invalid database kaputt.abs."_s);
    next(w);
    EXPECT_EQ(w.page(), TfMain::ExportSourceDB);
}

TEST_F(TfMainTest, TheWindowFitsTheSmallestScreen)
{
    TfMain w(home);
    w.show();
    EXPECT_LE(w.frameGeometry().width(), 1366);
    EXPECT_LE(w.frameGeometry().height(), 768);
    EXPECT_LE(w.minimumSizeHint().width(), 1366);
    EXPECT_LE(w.minimumSizeHint().height(), 768);
}

TEST_F(TfMainTest, TheOverwriteQuestionOffersJaNeinAndAlle)
{
    const QString question = u"Die Tabelle \"X\" gibt es in der Datenbank \"Ziel\" bereits. Soll "
                             u"sie überschrieben werden?"_s;
    for (const auto &[caption, answer] :
         {std::pair{u"Ja"_s, OverwriteAnswer::Yes}, std::pair{u"Nein"_s, OverwriteAnswer::No},
          std::pair{u"Alle"_s, OverwriteAnswer::All}}) {
        QStringList offered;
        QString text;
        zelto::testing::erwarteModalen<QMessageBox>([&](QMessageBox &box) {
            text = box.text();
            for (QAbstractButton *b : box.buttons())
                offered << b->text();
            for (QAbstractButton *b : box.buttons())
                if (b->text() == caption)
                    b->click();
        });
        EXPECT_EQ(zelto::tablebridge::ui::askOverwriteInMessageBox(nullptr, question), answer);
        EXPECT_EQ(text, question);
        offered.sort();
        EXPECT_EQ(offered, QStringList({u"Alle"_s, u"Ja"_s, u"Nein"_s}));
    }
}

TEST_F(TfMainTest, ATargetThatCannotBeOpenedLetsTheUserGoBackAndChooseAnother)
{
    writeJournal(daten, u"J.DB"_s, 3);
    TfMain w(home);
    next(w);
    next(w);
    w.setImportFolder(daten);
    mark(w, u"lbImportFolderTables"_s, {u"J.DB"_s});
    next(w);
    child<QLineEdit>(w, u"edImportDestDB"_s)->setText(home + u"/fehlt/ziel.abs"_s);
    zelto::testing::scriptedDialogs().expectMessage(
        zelto::ui::MessageKind::Error,
        u"Die Datenbankdatei \""_s + home + u"/fehlt/ziel.abs\" kann nicht geöffnet werden"_s);
    next(w);
    EXPECT_EQ(w.page(), TfMain::ImportProcess);
    ASSERT_TRUE(child<QPushButton>(w, u"btBack"_s)->isEnabled());
    EXPECT_TRUE(QFile::exists(daten + u"/J.DB"_s));

    back(w);
    EXPECT_EQ(w.page(), TfMain::ImportDestinationDB);
    EXPECT_EQ(child<QPushButton>(w, u"btNext"_s)->text(), u"Weiter >"_s);
    EXPECT_TRUE(child<QPushButton>(w, u"btCancel"_s)->isEnabled());
    child<QLineEdit>(w, u"edImportDestDB"_s)->setText(u"ziel.abs"_s);
    next(w);
    EXPECT_EQ(tablesOf(home + u"/ziel.abs"_s), QStringList({u"J"_s}));
    EXPECT_FALSE(child<QPushButton>(w, u"btBack"_s)->isEnabled());
    EXPECT_EQ(child<QPushButton>(w, u"btNext"_s)->text(), u"Fertig"_s);
}

TEST_F(TfMainTest, TheExportNeedsAnAliasWithAnExistingFolder)
{
    const QString file = home + u"/quelle.abs"_s;
    {
        db::Database &db = db::Database::define(u"PRUEFUNG"_s, file);
        db.createFile();
        db.open();
        db.createTable(db::TableDef{u"A"_s, {{u"Wert"_s, db::FieldType::Integer, 0, false}}, {}});
        db.close();
    }
    alias(u"Weg"_s, home + u"/gibtsnicht"_s);
    TfMain w(home);
    child<QWidget>(w, u"rgImportExport"_s)->findChildren<QAbstractButton *>()[1]->click();
    next(w);
    child<QLineEdit>(w, u"edExportedDB"_s)->setText(file);
    next(w);
    mark(w, u"lbExportTables"_s, {u"A"_s});
    next(w);
    zelto::testing::scriptedDialogs().expectMessage(
        zelto::ui::MessageKind::Warning,
        u"Markieren Sie den BDE Alias, in den exportiert werden soll."_s);
    next(w);
    EXPECT_EQ(w.page(), TfMain::ExportDest);
    mark(w, u"lbExportAlias"_s, {u"Weg"_s});
    zelto::testing::scriptedDialogs().expectMessage(
        zelto::ui::MessageKind::Warning, u"Der Ordner \""_s + home +
                                             u"/gibtsnicht\" des BDE Alias \"Weg\" ist nicht "
                                             u"vorhanden."_s);
    next(w);
    EXPECT_EQ(w.page(), TfMain::ExportDest);
}

} // namespace
