/*
 * Drives the VAT settings dialogs with key events, menu actions and button clicks against an
 * opened client, then checks widgets, SQL tables, data module and printed PDF. A test usually
 * shows a dialog through the fixture, types into a grid cell, and moves the focus to the case
 * list, which is what makes a pending row get stored and become visible to SQL. Message boxes are
 * announced to the scripted dialogs before the step that raises them, because they are answered
 * while that step is still running. Client, data sets and dialog depend on each other, so the
 * fixture builds them in that order and releases them in reverse.
 */
#include "vat/ui/vat_settings_window.h"

#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "platform/ui/dataset_table_model.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"
#include "vat/ui/menu_registration.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::vat {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;
using ui::MessageKind;

// The main window as far as the dialog talks to it: it records the messages posted to it.
class Hauptfenster : public QObject,
                     public ui::WindowMessageReceiver,
                     public datamodule::JournalMainWindow {
public:
    QList<int> nachrichten;
    // Ids are kept in order of arrival, so a test can compare the whole list and notice a missing
    // or a doubled message.
    void windowMessage(const ui::WindowMessage &message) override { nachrichten << message.id; }
    QObject *messageTarget() override { return this; }
    void setBelegSpaltenEditierbar(bool) override {}
    int markierterZaehler() override { return 0; }
    int angezeigteZeilen() override { return 0; }
};

// The dialogs on a client opened with the shipped reference data, today being 15 March 2026;
// prints land in a PDF file.
class VatSettingsWindowTest : public datamodule::OpenClientTest {
protected:
    // The clock is set before the base class opens the client, so that opening already sees the
    // fixed day; adding 0.5 to the day number makes it noon. The data sets are built on the module
    // and therefore follow the base set-up.
    void SetUp() override
    {
        routines::setTestuhr(sicheresdatum(2026, 3, 15) + 0.5);
        OpenClientTest::SetUp();
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        datamodule::setJournalMainWindow(&haupt);
        fake.printer.outputFile = folder.filePath(u"druck.pdf"_s);
        module->setpromptvordemdruck(false);
    }
    // Releases in reverse order of use: the dialog holds references to the module and to `b1`, so
    // it goes first, and `b1` goes before the base class closes the client. The real clock comes
    // back last.
    void TearDown() override
    {
        fenster.reset();
        datamodule::setJournalMainWindow(nullptr);
        b1.reset();
        OpenClientTest::TearDown();
        routines::setTestuhr(std::nullopt);
    }

    // The returned reference is valid until the next call or TearDown: a second call builds the
    // new dialog first and then destroys the old one. Waiting for the active window matters
    // because `tippen` finds its cell editor through the application's focus widget, which exists
    // only in an active window.
    TD_H2 &zeigen(TD_H2::Land land = TD_H2::Land::Deutschland)
    {
        fenster = std::make_unique<TD_H2>(land, *module, *b1);
        fenster->show();
        fenster->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([this] { return fenster->isActiveWindow(); }));
        pumpen();
        return *fenster;
    }

    static void pumpen()
    {
        // Handling one event can post further ones, so the queue is worked through several times.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Types `text` into the cell of `grid` as a user does: F2, the text, Enter.
    static void tippen(QAbstractItemView &grid, const QModelIndex &zelle, const QString &text)
    {
        grid.setFocus();
        grid.setCurrentIndex(zelle);
        QTest::keyClick(&grid, Qt::Key_F2);
        // F2 puts the focus into the cell's editor, so the focus widget is that editor. A failed
        // assertion here leaves just this helper; the calling test runs on.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        // Selecting the old content first makes the typed text replace it instead of being added
        // to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        // Enter ends the cell, not the row: the data set stays in its insert or edit state until
        // the grid is left.
        QTest::keyClick(editor, Qt::Key_Return);
        pumpen();
    }
    // The column of the grid showing `titel`.
    static int spalte(const QTableView &grid, const QString &titel)
    {
        // Hidden columns are skipped, and the result is the model's column number, usable in
        // `index()`. An unknown title is recorded as a failure and yields 0, so callers still get
        // a column.
        for (int c = 0; c < grid.model()->columnCount(); ++c) {
            if (!grid.isColumnHidden(c) &&
                grid.model()->headerData(c, Qt::Horizontal).toString() == titel)
                return c;
        }
        ADD_FAILURE() << "no column " << titel.toStdString();
        return 0;
    }
    // The row of the grid whose column `titel` shows `text`; -1 when none does.
    static int zeileMit(const QTableView &grid, const QString &titel, const QString &text)
    {
        // Compares the displayed text as a whole, so rates are looked up as the grid writes them:
        // "7,8" with a decimal comma, "19" without decimals. The first match wins.
        const int c = spalte(grid, titel);
        for (int r = 0; r < grid.model()->rowCount(); ++r) {
            if (grid.model()->index(r, c).data().toString() == text)
                return r;
        }
        return -1;
    }
    // The search starts at the grid because several grids have actions of the same name, such as
    // `Eintraghinzufuegen1`. Triggering the action directly saves opening a context menu.
    static QAction *eintrag(QWidget &grid, const char *name)
    {
        auto *aktion = grid.findChild<QAction *>(QString::fromLatin1(name));
        EXPECT_NE(aktion, nullptr) << name;
        return aktion;
    }
    // Focus to the case list: leaving a grid stores its row.
    void faelleWaehlen()
    {
        fenster->DBGrid2->setFocus();
        pumpen();
    }
    // Steps the data set through the rows by way of the model and reads `Schl` from the current
    // record, since the key need not be a visible column. The view's current index is set
    // afterwards so that grid and data set stand on the same case.
    void fallWaehlen(int schl)
    {
        auto *model = static_cast<ui::DataSetTableModel *>(fenster->DBGrid2->model());
        for (int r = 0; r < model->rowCount(); ++r) {
            model->setCurrentRow(r);
            if (b1->USTCASES.fieldByName(u"Schl"_s).asInteger() == schl) {
                fenster->DBGrid2->setCurrentIndex(
                    model->index(r, spalte(*fenster->DBGrid2, u"Umsatzsteuerfall"_s)));
                pumpen();
                return;
            }
        }
        ADD_FAILURE() << "no case " << schl;
    }
    QVariant wert(const QString &sql, const QVariantList &params = {})
    {
        return module->books().selectValue(sql, params);
    }
    // A null value reads as 0, so an expected 0 does not tell a stored zero from a null.
    int zahl(const QString &sql, const QVariantList &params = {})
    {
        return wert(sql, params).toInt();
    }
    // The stored history as "date:code".
    QStringList verfahren()
    {
        // `ab` holds a day number, so sorting by it is chronological; a result looks like
        // "01.07.2021:2". The code is read as text, exactly as stored.
        db::Query q(module->books(), u"SELECT ab, texta FROM emd WHERE art = 2 ORDER BY ab"_s);
        q.open();
        QStringList result;
        for (; !q.eof(); q.next())
            result << routines::datumttmmjjjj(q.field(0).asInteger()) + u':' +
                          q.field(1).asString();
        return result;
    }
    void verfahrenSetzen(const QStringList &zeilen)
    {
        // Takes the same "date:code" form that `verfahren` returns and hands the module lines of
        // day number, semicolon and code. It bypasses the dialog, so it has to run before the
        // dialog is shown.
        QStringList linien;
        for (const QString &z : zeilen) {
            const QStringList teile = z.split(u':');
            linien << QString::number(routines::textdatum(teile[0])) + u';' + teile[1];
        }
        module->setUStVerfahren(linien);
    }
    // Chooses `text` in the procedure cell of the grid's current row, by keys.
    void verfahrenWaehlen(const QString &text)
    {
        // The combo box sits as an index widget in column 1 of the current row, so the caller must
        // first make the wanted row current.
        QTableWidget &grid = *fenster->StringGrid1;
        auto *liste =
            qobject_cast<QComboBox *>(grid.indexWidget(grid.model()->index(grid.currentRow(), 1)));
        ASSERT_NE(liste, nullptr);
        liste->setFocus();
        const int ziel = liste->findText(text);
        ASSERT_GE(ziel, 0);
        // Moves one entry per key press towards the target; from index 0 to 1 that is a single
        // Down. The check above rules out -1, a target the loop could never reach.
        while (liste->currentIndex() != ziel)
            QTest::keyClick(liste, liste->currentIndex() < ziel ? Qt::Key_Down : Qt::Key_Up);
        pumpen();
    }
    // One string per page of the PDF; the layout is kept, so columns are separated by runs of
    // spaces.
    QStringList seiten() { return report::testing::readPdfLayout(fake.printer.outputFile); }

    report::testing::ScopedFakePrinter fake;
    QTemporaryDir folder;
    Hauptfenster haupt;
    std::unique_ptr<datamodule::TD_B1> b1;
    std::unique_ptr<TD_H2> fenster;
};

TEST_F(VatSettingsWindowTest, RatesAreTypedInPercentAndBadOnesAreNamed)
{
    TD_H2 &f = zeigen();
    QTableView &grid = *f.DBGrid1;
    // The button ids are the `Art` values of USTST: the dialog opens with kind 1, the same kind
    // the SQL checks below ask for.
    EXPECT_TRUE(f.SatzartKnoepfe->button(1)->isChecked());
    EXPECT_GE(zeileMit(grid, u"Satz (%)"_s, u"19"_s), 0);

    // 19 % from 2030: stored as 0.19 under rate key 190001.
    eintrag(grid, "Eintraghinzufuegen1")->trigger();
    // A new row is appended, so it is the last one of the model.
    int neu = grid.model()->rowCount() - 1;
    tippen(grid, grid.model()->index(neu, spalte(grid, u"Gültig ab"_s)), u"01.01.2030"_s);
    tippen(grid, grid.model()->index(neu, spalte(grid, u"Satz (%)"_s)), u"19"_s);
    faelleWaehlen();
    const int tag2030 = sicheresdatum(2030, 1, 1);
    EXPECT_DOUBLE_EQ(
        wert(u"SELECT Satz FROM USTST WHERE Art = 1 AND Ab = ?"_s, {tag2030}).toDouble(), 0.19);
    // The keys checked in this test fit percent times 10000 plus 1 for kind 1: 19 gives 190001, 20
    // gives 200001 and 0 gives 1.
    EXPECT_EQ(zahl(u"SELECT Schl FROM USTST WHERE Art = 1 AND Ab = ?"_s, {tag2030}), 190001);

    // A rate key without tax accounts gets them.
    ASSERT_EQ(zahl(u"SELECT COUNT(*) FROM ustsaktn WHERE Satzindex = 200001"_s), 0);
    eintrag(grid, "Eintraghinzufuegen1")->trigger();
    neu = grid.model()->rowCount() - 1;
    tippen(grid, grid.model()->index(neu, spalte(grid, u"Gültig ab"_s)), u"01.01.2031"_s);
    tippen(grid, grid.model()->index(neu, spalte(grid, u"Satz (%)"_s)), u"20"_s);
    faelleWaehlen();
    // This 19 is the number of account rows created for the new key and has nothing to do with the
    // 19 % rate. The check for 0 before the insert shows that they come from storing this row.
    EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM ustsaktn WHERE Satzindex = 200001"_s), 19);

    // 0,5 %: named, nothing stored, the dialog stays until Esc drops the row.
    const int vorher = zahl(u"SELECT COUNT(*) FROM USTST"_s);
    eintrag(grid, "Eintraghinzufuegen1")->trigger();
    neu = grid.model()->rowCount() - 1;
    tippen(grid, grid.model()->index(neu, spalte(grid, u"Gültig ab"_s)), u"01.01.2032"_s);
    tippen(grid, grid.model()->index(neu, spalte(grid, u"Satz (%)"_s)), u"0,5"_s);
    const QString unterEins = u"Ein Steuersatz von 0,5 % wird nicht gespeichert: ein Satz beträgt "
                              u"0 % oder mindestens 1 %."_s;
    testing::scriptedDialogs().expectMessage(MessageKind::Error, unterEins);
    faelleWaehlen();
    // The same message is due twice: once when leaving the grid tries to store the row, and again
    // when closing tries it once more.
    testing::scriptedDialogs().expectMessage(MessageKind::Error, unterEins);
    f.BitBtnSchliessen->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM USTST"_s), vorher);
    // Esc has to go to the grid, where it drops the pending row. It must not reach the dialog,
    // which would take it as a request to close.
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());

    // 0 % is a rate.
    eintrag(grid, "Eintraghinzufuegen1")->trigger();
    neu = grid.model()->rowCount() - 1;
    tippen(grid, grid.model()->index(neu, spalte(grid, u"Gültig ab"_s)), u"01.01.2033"_s);
    tippen(grid, grid.model()->index(neu, spalte(grid, u"Satz (%)"_s)), u"0"_s);
    faelleWaehlen();
    EXPECT_EQ(
        zahl(u"SELECT Schl FROM USTST WHERE Art = 1 AND Ab = ?"_s, {sicheresdatum(2033, 1, 1)}), 1);

    // A second rate of the same date is named.
    eintrag(grid, "Eintraghinzufuegen1")->trigger();
    neu = grid.model()->rowCount() - 1;
    tippen(grid, grid.model()->index(neu, spalte(grid, u"Gültig ab"_s)), u"01.01.2030"_s);
    tippen(grid, grid.model()->index(neu, spalte(grid, u"Satz (%)"_s)), u"21"_s);
    // The new row clashes with the 19 % row stored above for 01.01.2030. Its rate of 21 differs,
    // so it is kind and date together that may occur once.
    testing::scriptedDialogs().expectMessage(
        MessageKind::Error,
        u"Für diese Steuersatzart gibt es ab 01.01.2030 schon einen Steuersatz."_s);
    faelleWaehlen();
    // The rejected row has to be dropped before the next steps, which delete another row, switch
    // the kind and close.
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Escape);

    // Deleting the only 20 % row takes its tax accounts along.
    const int zeile20 = zeileMit(grid, u"Satz (%)"_s, u"20"_s);
    ASSERT_GE(zeile20, 0);
    grid.setCurrentIndex(grid.model()->index(zeile20, 0));
    eintrag(grid, "Eintragloeschen1")->trigger();
    EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM USTST WHERE Satz = 0.2"_s), 0);
    EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM ustsaktn WHERE Satzindex = 200001"_s), 0);

    // The other kinds by their buttons.
    f.SatzartKnoepfe->button(5)->click();
    // Finding 7,8 and no longer finding 19 shows that the button replaces the rows of kind 1
    // instead of adding to them.
    EXPECT_GE(zeileMit(grid, u"Satz (%)"_s, u"7,8"_s), 0);
    EXPECT_EQ(zeileMit(grid, u"Satz (%)"_s, u"19"_s), -1);
    f.BitBtnSchliessen->click();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(VatSettingsWindowTest, CasesShowTheirTaxAndKeyAccounts)
{
    // Gives case 66 a rate slot outside 0 to 3 for the check further down. It is written before
    // the dialog opens its data sets, so they read the changed row.
    module->books().exec(u"UPDATE ustcases SET Satz = 4 WHERE Schl = 66"_s);
    TD_H2 &f = zeigen();
    EXPECT_EQ(
        f.DBGrid2->model()->headerData(spalte(*f.DBGrid2, u"Umsatzsteuerfall"_s), Qt::Horizontal),
        u"Umsatzsteuerfall"_s);

    // Case 3: one account in the edit, with its key accounts.
    fallWaehlen(3);
    EXPECT_TRUE(f.DBEdit1->isVisible());
    EXPECT_FALSE(f.DBGrid3->isVisible());
    EXPECT_TRUE(f.DBGrid4->isVisible());
    EXPECT_EQ(f.DBEdit1->text(),
              wert(u"SELECT UStKonto FROM ustcases WHERE Schl = 3"_s).toString());
    EXPECT_TRUE(f.DBMemo1->toPlainText().startsWith(u"Umsatzsteuer nach §12 UStG."_s));

    // Case 20 takes the accounts per rate of case 19.
    fallWaehlen(20);
    EXPECT_FALSE(f.DBEdit1->isVisible());
    EXPECT_TRUE(f.DBGrid3->isVisible());
    // The expected number is taken from the rows of case 19, although case 20 is selected, because
    // case 20 borrows them.
    const int konten19 = zahl(u"SELECT COUNT(*) FROM ustsaktn WHERE Fall = 19"_s);
    ASSERT_GT(konten19, 0);
    EXPECT_EQ(f.DBGrid3->model()->rowCount(), konten19);
    // The grid opens on its last row.
    EXPECT_EQ(f.DBGrid3->currentIndex().row(), konten19 - 1);
    EXPECT_GE(zeileMit(*f.DBGrid3, u"Für Steuersatz von"_s, u"19"_s), 0);

    // A case without rate slot 0 to 3 has no key accounts.
    fallWaehlen(66);
    EXPECT_FALSE(f.DBGrid4->isVisible());
    fallWaehlen(1);
    EXPECT_FALSE(f.DBGrid4->isVisible());
    // Case 5 shows a word in the edit in place of an account number.
    fallWaehlen(5);
    EXPECT_EQ(f.DBEdit1->text(), u"entfällt"_s);

    // A key account added in the grid belongs to the current case.
    fallWaehlen(3);
    QTableView &schluessel = *f.DBGrid4;
    eintrag(schluessel, "Eintraghinzufuegen1")->trigger();
    const int neu = schluessel.model()->rowCount() - 1;
    tippen(schluessel, schluessel.model()->index(neu, spalte(schluessel, u"Konto"_s)), u"4711"_s);
    // Nothing but `Konto` was typed; the `Schl` of 3 found in the stored row was filled in from
    // the selected case.
    faelleWaehlen();
    EXPECT_EQ(zahl(u"SELECT Schl FROM USTBMKTN WHERE Konto = 4711"_s), 3);

    // The explanation and the tax account are stored as typed.
    f.DBMemo1->setPlainText(u"Eigene Erläuterung"_s);
    // The account is typed by keys while the explanation is set by code, and both are read from
    // the table after the dialog has closed.
    f.DBEdit1->setFocus();
    f.DBEdit1->selectAll();
    QTest::keyClicks(f.DBEdit1, u"3801"_s);
    QTest::keyClick(f.DBEdit1, Qt::Key_Return);
    f.BitBtnSchliessen->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(zahl(u"SELECT UStKonto FROM ustcases WHERE Schl = 3"_s), 3801);
    EXPECT_EQ(wert(u"SELECT Erläuterung FROM ustcases WHERE Schl = 3"_s).toString(),
              u"Eigene Erläuterung"_s);
    // Asked after closing, when the module works with the edited cases. The rate is passed as a
    // fraction, 0.19 for 19 %.
    EXPECT_EQ(module->GetSteuerkonto(3, 0.19) != 0, true);
}

TEST_F(VatSettingsWindowTest, TheProcedureHistoryIsStoredWithItsCodes)
{
    TD_H2 &f = zeigen();
    QTableWidget &grid = *f.StringGrid1;
    EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), u"Ab"_s);
    EXPECT_EQ(grid.horizontalHeaderItem(1)->text(), u"USt-Verfahren"_s);
    // The client starts with a single history row, 01.01.1950 with code 1, which is still in the
    // table until the dialog closes successfully.
    ASSERT_EQ(grid.rowCount(), 1);
    EXPECT_EQ(grid.currentRow(), 0);

    // The only row stays.
    grid.setCurrentCell(0, 0);
    eintrag(grid, "Eintragloeschen1")->trigger();
    EXPECT_EQ(grid.rowCount(), 1);

    tippen(grid, grid.model()->index(0, 0), u"01.01.2010"_s);
    eintrag(grid, "Eintraghinzufuegen1")->trigger();
    ASSERT_EQ(grid.rowCount(), 2);
    // A new row starts with the current day, here the fixed test date, and with "Soll (Standard)",
    // which is stored as code 1.
    EXPECT_EQ(grid.item(1, 0)->text(), u"15.03.2026"_s);
    EXPECT_EQ(grid.item(1, 1)->text(), u"Soll (Standard)"_s);
    EXPECT_EQ(grid.currentRow(), 1);
    tippen(grid, grid.model()->index(1, 0), u"01.07.2021"_s);
    // Column 1 of the new row is made current because `verfahrenWaehlen` works on the current
    // row's combo box.
    grid.setCurrentCell(1, 1);
    verfahrenWaehlen(u"Ist (Standard)"_s);
    EXPECT_EQ(grid.item(1, 1)->text(), u"Ist (Standard)"_s);

    // A date given twice keeps the dialog open.
    eintrag(grid, "Eintraghinzufuegen1")->trigger();
    // Typed without leading zeros on purpose: the duplicate is found by date, not by text, and the
    // message writes it as 01.01.2010.
    tippen(grid, grid.model()->index(2, 0), u"1.1.2010"_s);
    testing::scriptedDialogs().expectMessage(
        MessageKind::Error, u"Für den 01.01.2010 ist schon ein USt-Verfahren eingetragen. Jedes "
                            u"Datum darf nur einmal vorkommen."_s);
    f.BitBtnSchliessen->click();
    EXPECT_TRUE(f.isVisible());
    // The refused close leaves the user on the row that has to be corrected.
    EXPECT_EQ(grid.currentRow(), 2);
    // So does a date that is no date.
    tippen(grid, grid.model()->index(2, 0), u"31.02.2022"_s);
    testing::scriptedDialogs().expectMessage(
        MessageKind::Error, u"\"31.02.2022\" ist kein gültiges Datum. Verwenden Sie das unter "
                            u"Windows (Ländereinstellungen) festgelegte Datumsformat!"_s);
    // Esc is sent to the dialog itself this time, so closing by key meets the same date check as
    // the button.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    eintrag(grid, "Eintragloeschen1")->trigger();
    // Two refused closes have written nothing: the edits live in the grid, and the table still
    // holds the original row.
    EXPECT_EQ(verfahren(), QStringList{u"01.01.1950:1"_s});

    f.CheckBox1->setChecked(false);
    f.BitBtnSchliessen->click();
    EXPECT_FALSE(f.isVisible());
    // The rows are stored by code, "Soll (Standard)" as 1 and "Ist (Standard)" as 2, and the
    // deleted third row leaves no trace.
    EXPECT_EQ(verfahren(), QStringList({u"01.01.2010:1"_s, u"01.07.2021:2"_s}));
    EXPECT_FALSE(module->getis13b4());
}

// A cash-basis client keeps its "Ist" rows through the dialog, and the print shows them as stored.
TEST_F(VatSettingsWindowTest, ACashBasisClientKeepsItsIstProcedure)
{
    verfahrenSetzen({u"01.01.2010:1"_s, u"01.07.2021:2"_s});
    module->books().exec(u"UPDATE emd SET texta = '1' WHERE art = 121"_s);
    module->Fea = 0;
    // Ends the test if the module does not report a cash-basis client, since the checks below
    // would then prove nothing.
    ASSERT_TRUE(module->isEA());
    TD_H2 &f = zeigen();
    EXPECT_EQ(f.StringGrid1->item(1, 1)->text(), u"Ist (Standard)"_s);
    // With two stored rows the grid opens on the last one.
    EXPECT_EQ(f.StringGrid1->currentRow(), 1);
    f.BitBtnDrucken->click();
    // Closing writes the history back even without an edit, so this checks that reading and
    // writing leave the codes as they were.
    f.BitBtnSchliessen->click();
    EXPECT_EQ(verfahren(), QStringList({u"01.01.2010:1"_s, u"01.07.2021:2"_s}));
    const QStringList text = seiten();
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text[0].contains(QRegularExpression(u"ab 01.07.2021 +Ist \\(Standard\\)"_s)));
}

TEST_F(VatSettingsWindowTest, ResetAsksAndHasTheMainWindowRebuildTheTables)
{
    TD_H2 &f = zeigen();
    const QString frage =
        u"Sollen die Umsatzsteuereinstellungen\rauf Standardwerte zurückgesetzt werden?"_s;
    testing::scriptedDialogs().expectMessage(MessageKind::Confirmation, frage, ui::Button::No);
    f.BitBtnReset->click();
    pumpen();
    EXPECT_TRUE(f.isVisible());
    // Answering No sends nothing to the main window and leaves the dialog open.
    EXPECT_TRUE(haupt.nachrichten.isEmpty());

    // Changed before the Yes so that the stored switch shows whether closing through the reset
    // saves it too.
    f.CheckBox1->setChecked(false);
    testing::scriptedDialogs().expectMessage(MessageKind::Confirmation, frage, ui::Button::Yes);
    f.BitBtnReset->click();
    // Lets a posted message reach the main window before the list is compared.
    pumpen();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(haupt.nachrichten, QList<int>{datamodule::WM_USTZURUECKSETZEN});
    // The switch and the history are stored as on every closing.
    EXPECT_FALSE(module->getis13b4());
    EXPECT_EQ(verfahren(), QStringList{u"01.01.1950:1"_s});
}

TEST_F(VatSettingsWindowTest, ThePrintListsHistoryRatesAndCasesOverPages)
{
    TD_H2 &f = zeigen();
    f.BitBtnDrucken->click();
    EXPECT_EQ(f.BitBtnDrucken->toolTip(), u"PDF"_s);
    EXPECT_EQ(fake.printer.jobTitle, u"ZELTO Umsatzsteuereinstellungen"_s);
    EXPECT_EQ(report::testing::qpdfCheck(fake.printer.outputFile), QString());
    const QStringList text = seiten();
    // At least two pages are required, otherwise the loop over the following pages would check
    // nothing.
    ASSERT_GE(text.size(), 2);
    const QString &erste = text[0];
    EXPECT_TRUE(erste.contains(u"ZELTO - Umsatzsteuereinstellungen"_s));
    EXPECT_TRUE(erste.contains(QRegularExpression(u"ab 01.01.1950 +Soll \\(Standard\\)"_s)));
    EXPECT_TRUE(erste.contains(QRegularExpression(u"allgemeiner Satz +ab 01.01.1968 +10,00 %"_s)));
    // The line begins with spaces, which shows that the name of the kind is printed on its first
    // rate and not repeated on this later one. Print rates carry two decimals, "19,00", where the
    // grid shows "19".
    EXPECT_TRUE(erste.contains(QRegularExpression(u"\n +ab 01.01.2021 +19,00 %"_s)));
    EXPECT_TRUE(erste.contains(QRegularExpression(u"§ 24 \\(1\\) Nr.3 UStG +ab 01.01.2007"_s)));
    EXPECT_TRUE(erste.contains(u"Sachverhalte"_s));
    // From the second page on, each page has to repeat the column headings of the case list.
    for (const QString &seite : text.mid(1))
        EXPECT_TRUE(
            seite.contains(QRegularExpression(u"Schl +Sachverhalt +Steuerktn. +Schüsselktn."_s)));
    // The pages are joined because the case may fall on any of them. A case that borrows its
    // accounts is printed with a reference to the other case instead of an account.
    EXPECT_TRUE(text.join(u'\f').contains(
        QRegularExpression(u"Eigenverbrauch \\(bis 31.3.1999\\) +wie Schl 19"_s)));
    EXPECT_EQ(report::testing::compareWithReference(
                  report::testing::readPdfWords(fake.printer.outputFile), u"vat_settings_list"_s),
              QString());
}

// Printing stores nothing: a rate row still being typed stays pending (and is not printed) until
// the grid is left.
TEST_F(VatSettingsWindowTest, ThePrintPostsNoRowBeingTyped)
{
    TD_H2 &f = zeigen();
    QTableView &grid = *f.DBGrid1;
    eintrag(grid, "Eintraghinzufuegen1")->trigger();
    const int neu = grid.model()->rowCount() - 1;
    tippen(grid, grid.model()->index(neu, spalte(grid, u"Gültig ab"_s)), u"01.01.2030"_s);
    tippen(grid, grid.model()->index(neu, spalte(grid, u"Satz (%)"_s)), u"21"_s);
    // Without a row still in insert state the rest of the test would prove nothing, so a different
    // state ends it.
    ASSERT_EQ(b1->USTST.state(), db::DataSetState::Insert);

    // `click()` does not move the keyboard focus, so the grid is not left and its row is not
    // stored by that route.
    f.BitBtnDrucken->click();
    pumpen();
    EXPECT_EQ(b1->USTST.state(), db::DataSetState::Insert);
    const int tag2030 = sicheresdatum(2030, 1, 1);
    EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM USTST WHERE Ab = ?"_s, {tag2030}), 0);
    EXPECT_FALSE(seiten().join(u'\f').contains(u"01.01.2030"_s));
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty());

    // Leaving the grid now stores the very row that was pending, so printing has neither posted
    // nor dropped it.
    faelleWaehlen();
    EXPECT_EQ(zahl(u"SELECT COUNT(*) FROM USTST WHERE Ab = ?"_s, {tag2030}), 1);
}

TEST_F(VatSettingsWindowTest, AustriaAndSwitzerlandKeepNoHistory)
{
    // Stores a history before the dialog opens, so that a later comparison can show it untouched.
    verfahrenSetzen({u"01.01.2010:1"_s, u"01.07.2021:3"_s});
    TD_H2 &f = zeigen(TD_H2::Land::Oesterreich);
    EXPECT_EQ(f.objectName(), u"TD_H2A"_s);
    EXPECT_EQ(f.windowTitle(), u"Umsatzsteuereinstellungen (Österreich)"_s);
    // The reset button exists in the German dialog alone; here the pointer stays null, so code
    // using it must check first.
    EXPECT_EQ(f.BitBtnReset, nullptr);
    EXPECT_EQ(f.CheckBox1->text(), u"§ 13b(1,1,4) UStG (Baugewerbe) anwenden?"_s);
    EXPECT_EQ(f.StringGrid1->rowCount(), 0);
    EXPECT_EQ(f.StringGrid1->horizontalHeaderItem(0)->text(), u"Gültig ab"_s);
    EXPECT_EQ(f.StringGrid1->horizontalHeaderItem(1)->text(), u"Verfahren"_s);
    // The policy stays at Qt's default, so the procedure grid offers no menu of its own for adding
    // or deleting rows.
    EXPECT_EQ(f.StringGrid1->contextMenuPolicy(), Qt::DefaultContextMenu);
    f.BitBtnDrucken->click();
    f.BitBtnSchliessen->click();
    // The empty grid must not be taken for an empty history: after closing, both rows are still
    // there, including code 3.
    EXPECT_EQ(verfahren(), QStringList({u"01.01.2010:1"_s, u"01.07.2021:3"_s}));
    const QStringList text = seiten();
    ASSERT_FALSE(text.isEmpty());
    // Nothing but white space may stand between the two headings, so the history section is
    // printed without rows.
    EXPECT_TRUE(text[0].contains(QRegularExpression(u"Verfahren\\s+Steuersätze"_s)));
    EXPECT_FALSE(text[0].contains(u"ab 01.01.2010"_s));

    // This replaces the Austrian dialog, so `f` must not be used from here on.
    TD_H2 &schweiz = zeigen(TD_H2::Land::Schweiz);
    EXPECT_EQ(schweiz.objectName(), u"TD_H2C"_s);
    EXPECT_EQ(schweiz.windowTitle(), u"Umsatzsteuereinstellungen (Schweiz)"_s);
    EXPECT_EQ(schweiz.CheckBox1->text(), u"§ 13b(1,1,4) UStG (Baugewerbe) anwenden?"_s);
}

TEST_F(VatSettingsWindowTest, TheMenuEntryOpensTheDialogOfTheCountry)
{
    registerVatMenus();
    QWidget hauptfenster;
    QStringList gesehen;
    // The handler for the modal dialog is installed before the menu entry runs, because that call
    // returns only after the dialog has been closed.
    zelto::testing::erwarteModalen<QDialog>([&](QDialog &dialog) {
        gesehen << dialog.objectName();
        EXPECT_LE(dialog.frameGeometry().width(), 1366);
        EXPECT_LE(dialog.frameGeometry().height(), 768);
        // Ends the modal dialog, which lets the menu handler return to the test.
        dialog.reject();
    });
    coreui::menuHandler(coreui::menu::Umsatzsteuer2)(hauptfenster);
    // Setting 124 selects the country, 2 being Switzerland. The menus are not registered again, so
    // the handler has to read the setting when it is called.
    module->seteinstellung(124, 0, u"2"_s, u"Land 0=D,1=A,2=CH"_s);
    zelto::testing::erwarteModalen<QDialog>([&](QDialog &dialog) {
        gesehen << dialog.objectName();
        dialog.reject();
    });
    coreui::menuHandler(coreui::menu::Umsatzsteuer2)(hauptfenster);
    // The list also proves that both dialogs really appeared, in this order; a callback that never
    // ran would leave its name out.
    EXPECT_EQ(gesehen, QStringList({u"TD_H2D"_s, u"TD_H2C"_s}));
}

} // namespace
} // namespace zelto::vat
