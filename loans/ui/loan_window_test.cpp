/*
 * Drives the loan window the way a user does, with clicks, typed text and grid entries, and checks
 * the outcome both in the controls and in the tables of the books. A test first saves an account
 * through `b1`, which also creates its loan terms, and only then opens the window on `n2`, whose
 * data sets the controls edit. Entries stay pending in those data sets until a page change,
 * printing, closing or an explicit `checkBrowseMode` posts them, so queries on the books come
 * after one of these. Messages the window will raise are scripted before the step that triggers
 * them.
 */
#include "accounts/ui/modal_window_test_support.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/ledger_test_fixture.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "loans/loan_data.h"
#include "loans/loan_plan.h"
#include "loans/ui/loan_menus.h"
#include "loans/ui/loan_window.h"
#include "platform/db/rows.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::loans {
namespace {

using namespace Qt::Literals::StringLiterals;
using accounts::fenstertest::pumpen;

// The four objects form a chain: the window holds references to the module and to `n2`, `n2` is
// built on `n3`, and all of them are built on the fixture's `module`. They are pointers so that a
// test can create, drop and rebuild them around `reopen()`.
class LoanWindowTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        b1 = std::make_unique<datamodule::TD_B1>(*module);
    }
    void TearDown() override
    {
        // Tear down against the order of construction, so that no object outlives one it was built
        // on; the base class comes last because everything here was built on its `module`.
        fenster.reset();
        n2.reset();
        n3.reset();
        b1.reset();
        LedgerFixture::TearDown();
    }

    // Account 3150 of kind 4 saved as the account window saves it.
    void darlehenskontoSpeichern(int bilpos)
    {
        db::Table &k = b1->K;
        if (!k.active())
            k.open();
        // Posting through the `K` table rather than by SQL matters: the post also creates the
        // account's DK row, which the window then shows.
        k.append();
        k.fieldByName(u"Ktonr"_s).setAsInteger(3150);
        k.fieldByName(u"Ktoart"_s).setAsInteger(4);
        k.fieldByName(u"Bezeichnung"_s).setAsString(u"Darlehen Sparkasse"_s);
        k.fieldByName(u"Bilpos"_s).setAsInteger(bilpos);
        k.post();
    }
    // Needs an account saved beforehand. The events are pumped so that work queued by showing the
    // window is done before the first click.
    void oeffnen()
    {
        n3 = std::make_unique<TD_N3>(*module);
        n2 = std::make_unique<TD_N2>(*module, *n3);
        fenster = std::make_unique<TD_N1>(*module, *n2);
        fenster->show();
        pumpen();
    }
    // Controls are found by object name, so renaming one in the window breaks the tests at run
    // time, not at compile time.
    template <typename T> T &kind(const QString &name)
    {
        T *w = fenster->findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return *w;
    }
    void klickeWort(const QString &liste, const QString &wort)
    {
        QListWidget &l = kind<QListWidget>(liste);
        QListWidgetItem *item = l.findItems(wort, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr);
        // `visualItemRect` is in viewport coordinates, so the click has to go to the viewport and
        // not to the list itself.
        QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualItemRect(item).center());
        pumpen();
    }
    void tippe(const QString &edit, const QString &text)
    {
        QLineEdit &e = kind<QLineEdit>(edit);
        e.setFocus();
        // Selecting the old text first makes the typed keys replace it; Return then completes the
        // entry.
        e.selectAll();
        QTest::keyClicks(&e, text);
        QTest::keyClick(&e, Qt::Key_Return);
        pumpen();
    }
    // A new row in a grid through its popup menu, its cells typed.
    void zeile(const QString &grid, const QStringList &zellen)
    {
        QTableView &g = kind<QTableView>(grid);
        QMenu *menu = g.findChild<QMenu *>(u"PopupMenu2"_s);
        ASSERT_NE(menu, nullptr);
        menu->findChild<QAction *>(u"Eintraghinzufuegen1"_s)->trigger();
        QAbstractItemModel *m = g.model();
        // The menu action appends, so the new row is the last one of the model.
        const int row = m->rowCount() - 1;
        int spalte = 0;
        // Values go into the editable, visible columns that have a header, from left to right.
        // With {"15.01.2025", "4"} the date lands in the first such column and the rate in the
        // second; skipped columns use up no value. The row is filled but not explicitly posted
        // here.
        for (int c = 0; c < m->columnCount() && spalte < zellen.size(); ++c)
            if (!g.isColumnHidden(c) && m->headerData(c, Qt::Horizontal).isValid() &&
                m->flags(m->index(row, c)) & Qt::ItemIsEditable)
                m->setData(m->index(row, c), zellen[spalte++]);
        pumpen();
    }
    // Leaving a page posts the terms and replans the loan. Setting the index that is already
    // current emits no change signal, so a test that wants to post and stay on page 0 goes to page
    // 1 and back.
    void seite(int index)
    {
        kind<QTabWidget>(u"TabbedNotebook4"_s).setCurrentIndex(index);
        pumpen();
    }
    // Reads the window's own data set, whereas `zeilen` counts what has reached the books.
    QString dk(const QString &feld) { return n2->DK.fieldByName(feld).asString(); }
    int zeilen(const QString &tabelle)
    {
        return module->books()
            .selectValue(u"SELECT COUNT(*) FROM "_s + tabelle + u" WHERE Ktonr = 3150"_s)
            .toInt();
    }

    std::unique_ptr<datamodule::TD_B1> b1;
    std::unique_ptr<TD_N3> n3;
    std::unique_ptr<TD_N2> n2;
    std::unique_ptr<TD_N1> fenster;
};

TEST_F(LoanWindowTest, LoanFromAccountToPlanAndBack)
{
    darlehenskontoSpeichern(250000);
    // Saving the account alone has already created its terms, with repayment kind "E".
    ASSERT_EQ(
        module->books().selectValue(u"SELECT Tilgung FROM DK WHERE Ktonr = 3150"_s).toString(),
        u"E"_s);
    oeffnen();
    EXPECT_LE(fenster->frameGeometry().width(), 1366);
    EXPECT_LE(fenster->frameGeometry().height(), 768);
    EXPECT_EQ(kind<QLineEdit>(u"Bez"_s).text(), u"Darlehen Sparkasse"_s);

    zeile(u"DBGridAuszahlungen"_s, {u"15.01.2025"_s, u"100.000,00"_s});
    zeile(u"DBGridZinsen"_s, {u"15.01.2025"_s, u"4"_s});
    seite(1);
    seite(0);
    klickeWort(u"DBListBox2"_s, u"Annuität"_s);
    klickeWort(u"DBListBox3"_s, u"Vierteljährlich"_s);
    tippe(u"DBEdit88"_s, u"31.03.2025"_s);
    tippe(u"Betrag1Tilgung"_s, u"3.000,00"_s);
    tippe(u"BetragTilgung"_s, u"3.000,00"_s);
    // Nothing was typed here: for an annuity the first interest date follows the repayment start.
    EXPECT_EQ(kind<QLineEdit>(u"DBEdit87"_s).text(), u"31.03.2025"_s);
    seite(2);
    EXPECT_EQ(dk(u"Tilgung"_s), u"A"_s);
    EXPECT_EQ(dk(u"Zinstermine"_s), u"V"_s);

    // The plan: the remaining amount falls with every repayment.
    double rest = 0;
    // Each repayment row is compared with the row before it. As `rest` starts at 0, a plan that
    // began with a repayment would fail; the disbursement has to raise the remaining amount first.
    int tilgungen = 0;
    {
        db::Rows plan(module->books(), u"SELECT Tilgung, Restsumme FROM DKZiTi WHERE Ktonr = 3150"
                                       " ORDER BY Termin, IndexDummy"_s);
        while (plan.next()) {
            if (plan.number(0) > 0) {
                EXPECT_LT(plan.number(1), rest);
                ++tilgungen;
            }
            rest = plan.number(1);
        }
    }
    // 100.000 at 4 % costs about 1.000 interest a quarter, so a rate of 3.000 repays about 2.000
    // at first and more later. That takes roughly 41 quarters, or a little over ten years, which
    // leaves room above the bounds of 30 repayments and 5 years.
    EXPECT_GT(tilgungen, 30);
    EXPECT_NEAR(rest, 0, 1e-6);
    EXPECT_GT(zeilen(u"DKZAHL"_s), 30);
    EXPECT_GT(zeilen(u"DKBelast"_s), 5);
    EXPECT_GT(kind<QTableView>(u"DBGridJahre"_s).model()->rowCount(), 5);
    const int planzeilen = zeilen(u"DKZiTi"_s);

    // After reopening the client the rows are there.
    fenster->accept();
    // Everything built on the module has to go before `reopen()` replaces the client's state
    // beneath it.
    fenster.reset();
    n2.reset();
    n3.reset();
    b1.reset();
    reopen();
    EXPECT_EQ(zeilen(u"DKZiTi"_s), planzeilen);
    EXPECT_EQ(zeilen(u"DKAUSZ"_s), 1);

    // Deleting the account removes its rows from all seven tables.
    b1 = std::make_unique<datamodule::TD_B1>(*module);
    b1->K.open();
    ASSERT_TRUE(b1->K.findKey({3150}));
    b1->K.deleteRecord();
    for (const QString &t : {u"DK"_s, u"DKAUSZ"_s, u"DKZINSEN"_s, u"DKTILG"_s, u"DKZAHL"_s,
                             u"DKBelast"_s, u"DKZiTi"_s})
        EXPECT_EQ(zeilen(t), 0) << t.toStdString();
}

TEST_F(LoanWindowTest, GridsTakeANewEntryByInsertDownAndDoubleClick)
{
    darlehenskontoSpeichern(250000);
    oeffnen();
    // A key or a click starts a new row and opens its first cell for typing; the date typed and
    // Return post the row.
    const auto tippeInsNeue = [this](QTableView &g, const QString &datum, const QString &wert) {
        // The open cell editor is a child of the grid and holds its focus. Without an editor the
        // assertion leaves only this lambda, not the test.
        QWidget *editor = g.focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit *>(editor)) << "no cell open for typing";
        QTest::keyClicks(editor, datum);
        QTest::keyClick(editor, Qt::Key_Tab);
        pumpen();
        // Tab has moved the current cell on from the date, so its column is the one that takes the
        // value.
        g.model()->setData(g.model()->index(g.model()->rowCount() - 1, g.currentIndex().column()),
                           wert);
        pumpen();
    };
    QTableView &auszahlungen = kind<QTableView>(u"DBGridAuszahlungen"_s);
    auszahlungen.setFocus();
    QTest::keyClick(&auszahlungen, Qt::Key_Insert);
    pumpen();
    tippeInsNeue(auszahlungen, u"01.01.2026"_s, u"10.000,00"_s);
    // Posts the row if it is still being inserted; the count below reads the books and would miss
    // a pending row.
    n2->DKAusz.checkBrowseMode();
    EXPECT_EQ(zeilen(u"DKAUSZ"_s), 1);

    // Down on the last row.
    auszahlungen.setFocus();
    // With a single row, row 0 is also the last one, which is what makes Down append instead of
    // move.
    auszahlungen.setCurrentIndex(
        auszahlungen.model()->index(0, auszahlungen.currentIndex().column()));
    QTest::keyClick(&auszahlungen, Qt::Key_Down);
    pumpen();
    tippeInsNeue(auszahlungen, u"01.02.2026"_s, u"10.000,00"_s);
    n2->DKAusz.checkBrowseMode();
    EXPECT_EQ(zeilen(u"DKAUSZ"_s), 2);

    // A double click below the rows of the (empty) rate grid.
    QTableView &zinsen = kind<QTableView>(u"DBGridZinsen"_s);
    // The grid must be empty, otherwise a point 5 pixels above the viewport's lower edge might hit
    // a row instead of the free area.
    ASSERT_EQ(zinsen.model()->rowCount(), 0);
    QTest::mouseDClick(zinsen.viewport(), Qt::LeftButton, {},
                       QPoint(10, zinsen.viewport()->height() - 5));
    pumpen();
    EXPECT_EQ(zinsen.model()->rowCount(), 1);
    tippeInsNeue(zinsen, u"01.01.2026"_s, u"5"_s);
    n2->DKZinsen.checkBrowseMode();
    EXPECT_EQ(zeilen(u"DKZINSEN"_s), 1);
}

TEST_F(LoanWindowTest, AnAnnuitysTermProposesItsRateWhichTheUserMayChange)
{
    darlehenskontoSpeichern(250000);
    oeffnen();
    zeile(u"DBGridAuszahlungen"_s, {u"01.01.2026"_s, u"20.000,00"_s});
    zeile(u"DBGridZinsen"_s, {u"01.01.2026"_s, u"5"_s});
    tippe(u"Summe"_s, u"20.000,00"_s);
    // The term only counts for an annuity.
    EXPECT_FALSE(kind<QLineEdit>(u"Laufzeit"_s).isEnabled());
    klickeWort(u"DBListBox2"_s, u"Annuität"_s);
    klickeWort(u"DBListBox3"_s, u"Monatlich"_s);
    tippe(u"DBEdit88"_s, u"01.02.2026"_s);
    ASSERT_TRUE(kind<QLineEdit>(u"Laufzeit"_s).isEnabled());
    tippe(u"Laufzeit"_s, u"48"_s);
    // The annuity formula with i = 0,05 / 12 gives 20.000 * i / (1 - (1 + i)^-48) = 460,586,
    // rounded to 460,59. The field check below shows that the stored value is rounded to cents as
    // well, not just its display.
    EXPECT_EQ(kind<QLineEdit>(u"BetragTilgung"_s).text(), u"460,59"_s);
    EXPECT_EQ(kind<QLineEdit>(u"Betrag1Tilgung"_s).text(), u"460,59"_s);
    EXPECT_DOUBLE_EQ(n2->DK.fieldByName(u"BetragTilgung"_s).asFloat(), 460.59);

    // The proposal is only a proposal.
    tippe(u"BetragTilgung"_s, u"500,00"_s);
    // The page change posts and replans, and must not put the proposal back over the 500 typed by
    // the user.
    seite(1);
    EXPECT_EQ(n2->DK.fieldByName(u"BetragTilgung"_s).asFloat(), 500);
}

TEST_F(LoanWindowTest, AmountsInTheDisplayCurrency)
{
    module->books().exec(u"DELETE FROM emd WHERE art = 3"_s);
    module->books().exec(u"INSERT INTO emd (art, ab, texta, werta) VALUES (3, ?, 'ZWEI', 2)"_s,
                         QVariantList{tag(2000, 1, 1)});
    // The module has to reload its currencies after the table was changed and before the window
    // opens and takes its factor.
    module->waehrungenladen();
    darlehenskontoSpeichern(250000);
    oeffnen();
    EXPECT_DOUBLE_EQ(fenster->faktor, 2);
    zeile(u"DBGridAuszahlungen"_s, {u"15.01.2025"_s, u"1.000,00"_s});
    seite(1);
    // Books hold the base amount: 1.000,00 typed at factor 2 is stored as 500, and multiplied by 2
    // again for display.
    EXPECT_DOUBLE_EQ(
        module->books().selectValue(u"SELECT Betrag FROM DKAUSZ WHERE Ktonr = 3150"_s).toDouble(),
        500);
    QAbstractItemModel *m = kind<QTableView>(u"DBGridAuszahlungen"_s).model();
    bool gezeigt = false;
    for (int c = 0; c < m->columnCount(); ++c)
        gezeigt |= m->index(0, c).data().toString() == u"1.000,00"_s;
    EXPECT_TRUE(gezeigt);
}

TEST_F(LoanWindowTest, RepaymentKindsAndRhythms)
{
    darlehenskontoSpeichern(250000);
    oeffnen();
    tippe(u"Summe"_s, u"50.000,00"_s);
    zeile(u"DBGridAuszahlungen"_s, {u"15.01.2025"_s, u"50.000,00"_s});
    seite(1);
    seite(0);
    // "Eine Summe": the whole loan as the first rate, no regular rate.
    tippe(u"BetragTilgung"_s, u"700"_s);
    klickeWort(u"DBListBox2"_s, u"Eine Summe"_s);
    EXPECT_EQ(kind<QLineEdit>(u"Betrag1Tilgung"_s).text(), u"50000,00"_s);
    EXPECT_EQ(kind<QLineEdit>(u"BetragTilgung"_s).text(), u"0,00"_s);
    EXPECT_FALSE(kind<QLineEdit>(u"BetragTilgung"_s).isEnabled());

    // "Annuität" with quarterly interest and monthly repayments.
    klickeWort(u"DBListBox2"_s, u"Gleiche Raten"_s);
    klickeWort(u"DBListBox3"_s, u"Monatlich"_s);
    tippe(u"DBEdit88"_s, u"28.02.2025"_s);
    EXPECT_EQ(dk(u"Zinstermine"_s), u"V"_s);
    klickeWort(u"DBListBox2"_s, u"Annuität"_s);
    // Choosing the annuity pulls interest from quarterly to the monthly repayment rhythm and its
    // start to the repayment start, and closes the interest list to the user.
    EXPECT_EQ(dk(u"Zinstermine"_s), u"M"_s);
    EXPECT_EQ(n2->DK.fieldByName(u"Zinsen_ab"_s).asDate(), tag(2025, 2, 28));
    EXPECT_FALSE(kind<QListWidget>(u"DBListBox1"_s).isEnabled());
    EXPECT_EQ(kind<QListWidget>(u"DBListBox1"_s).currentItem()->text(), u"Monatlich"_s);

    // "Halbjährlich" as repayment rhythm: an annuity's interest follows, other kinds keep theirs.
    klickeWort(u"DBListBox3"_s, u"Halbjährlich"_s);
    EXPECT_EQ(dk(u"Zinstermine"_s), u"H"_s);
    // Leaving the annuity keeps the "H" it had set; from here on the repayment rhythm can become
    // yearly without moving the interest.
    klickeWort(u"DBListBox2"_s, u"Gleiche Raten"_s);
    klickeWort(u"DBListBox3"_s, u"Jährlich"_s);
    EXPECT_EQ(dk(u"Zinstermine"_s), u"H"_s);
    seite(1);
    EXPECT_EQ(module->books()
                  .selectValue(u"SELECT Tilgungstermine FROM DK WHERE Ktonr = 3150"_s)
                  .toString(),
              u"J"_s);
}

TEST_F(LoanWindowTest, RefusedEntriesSayWhyAndStay)
{
    darlehenskontoSpeichern(250000);
    oeffnen();
    // This disbursement date is what the special repayment of 10.01.2025 further down is measured
    // against.
    zeile(u"DBGridAuszahlungen"_s, {u"15.01.2025"_s, u"1000"_s});
    seite(1);
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error, u"Es sind nur Sätze zwischen 0,0 und 99,9 zulässig!"_s);
    seite(0);
    zeile(u"DBGridZinsen"_s, {u"15.01.2025"_s, u"120"_s});
    // Gives up the refused rate, so that the following page change has no invalid row to post.
    n2->DKZinsen.cancel();

    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error, u"Dieses Datum liegt vor der Auszahlung des Darlehens!"_s);
    seite(1);
    zeile(u"DBGridSondertilgungen"_s, {u"10.01.2025"_s, u"500"_s});
    // The refusal does not hold the user on the page: the tab changes, while the row stays in
    // insert state with its input and nothing reaches the books.
    seite(2);
    EXPECT_EQ(kind<QTabWidget>(u"TabbedNotebook4"_s).currentIndex(), 2);
    EXPECT_EQ(n2->DKTilg.state(), db::DataSetState::Insert);
    EXPECT_EQ(kind<QTableView>(u"DBGridSondertilgungen"_s).model()->rowCount(), 1);
    EXPECT_EQ(zeilen(u"DKTILG"_s), 0);
    n2->DKTilg.cancel();
}

TEST_F(LoanWindowTest, DataSheetGoesToThePrinter)
{
    darlehenskontoSpeichern(150000);
    report::testing::ScopedFakePrinter drucker;
    QTemporaryDir dir;
    drucker.printer.outputFile = dir.filePath(u"darlehen.pdf"_s);
    // A prompt before printing would open a dialog that this test does not answer.
    module->setpromptvordemdruck(false);
    oeffnen();
    zeile(u"DBGridAuszahlungen"_s, {u"15.01.2025"_s, u"1000"_s});
    // The disbursement was not posted by a page change; its date appears on the sheet because
    // printing posts first.
    QTest::mouseClick(&kind<QPushButton>(u"BitBtn3"_s), Qt::LeftButton);
    pumpen();
    EXPECT_EQ(drucker.printer.jobTitle, u"Darlehensdaten Nummer 3150"_s);
    const QString text = report::testing::readPdfLayout(drucker.printer.outputFile).join(u'\f');
    EXPECT_TRUE(text.contains(u"Darlehen Sparkasse"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"15.01.2025"_s)) << text.toStdString();
}

TEST_F(LoanWindowTest, MenuWithoutLoansSaysSoAndFreesEverything)
{
    QWidget hauptfenster;
    registerLoanMenus();
    // Menu handler, opener and closing hook are registered globally, so the guard removes them
    // even when an assertion ends the test early, and before `hauptfenster` is destroyed.
    const auto aufraeumen = qScopeGuard([] {
        coreui::unregisterMenuHandler(coreui::menu::Darlehensverwaltung1);
        coreui::registerLoanTermsOpener({});
        coreui::unregisterClosingHook(u"Darlehen"_s);
    });
    testing::scriptedDialogs().expectMessage(ui::MessageKind::Information, keineDarlehenskonten());
    EXPECT_TRUE(keineDarlehenskonten().startsWith(u"Es sind keine Darlehenskonten vorhanden!"_s));
    EXPECT_TRUE(keineDarlehenskonten().contains(u"Kontoart „Darlehen“"_s));
    coreui::menuHandler(coreui::menu::Darlehensverwaltung1)(hauptfenster);

    // The account window's opener appends the account's terms and shows its loan.
    darlehenskontoSpeichern(250000);
    // Removes the terms that saving the account created, so that the opener has to append them
    // itself.
    module->books().exec(u"DELETE FROM DK"_s);
    bool gezeigt = false;
    // Set up before the opener is called, because the opener blocks while its window is modal. The
    // callback runs inside that time, and the closing hooks it calls close the window and let the
    // opener return.
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &w) {
            gezeigt = w.findChild<QLineEdit *>(u"KTONR"_s)->text() == u"3150"_s;
            coreui::runClosingHooks();
        },
        u"TD_N1"_s, &hauptfenster);
    coreui::loanTermsOpener()(hauptfenster, 3150);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(zeilen(u"DK"_s), 1);
    // `topLevelWidgets` also lists hidden windows, so this shows that the window was destroyed and
    // not merely closed.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), u"TD_N1"_s);
}

} // namespace
} // namespace zelto::loans
