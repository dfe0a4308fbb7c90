/*
 * Drives the list dialogs through their real grids, popup menus and buttons and checks the result
 * in table `EMD`, in the module's getters or in the printed PDF. A test prepares its number range
 * with SQL, shows a dialog through `zeigen`, edits cells through the model and closes with
 * `accept`, which posts the pending row. Grid columns are addressed by visual position throughout,
 * because the dialog may move header sections away from the model's order.
 */
#include "shell/ui/settings_list_dialog.h"

#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/ledger_test_fixture.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"
#include "shell/ui/list_and_reorganisation_menus.h"

#include <QAction>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;

// Holds the journal module the dialogs take their views from, a fake printer writing into a
// temporary folder, and the dialog under test.
class SettingsListTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        // The dialog factories reach this module through `datamodule::D_B1`, so it has to exist
        // before `zeigen` is called.
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        fake.printer.outputFile = folder.filePath(u"liste.pdf"_s);
        // Without this the print dialog could come first and the simulated click on "Drucken"
        // would wait for a user.
        module->setpromptvordemdruck(false);
    }

    void TearDown() override
    {
        // The dialog works on views inside `b1`, and `b1` is built on the fixture's module, so
        // they go in this order.
        dialog.reset();
        b1.reset();
        LedgerFixture::TearDown();
    }

    // The argument is already built, with its views open, when the previous dialog is destroyed
    // here. A test that shows a second dialog therefore closes the first with `accept` beforehand.
    void zeigen(std::unique_ptr<SettingsListDialog> d)
    {
        dialog = std::move(d);
        dialog->show();
        QCoreApplication::processEvents();
    }
    QTableView &grid(const QString &name) { return *dialog->findChild<QTableView *>(name); }
    // The texts of a grid column shown at visual position `spalte`.
    QStringList spalte(const QString &name, int spalte)
    {
        QTableView &g = grid(name);
        // The model's index wants the logical column, which differs from the visible one once
        // sections have been moved.
        const int c = g.horizontalHeader()->logicalIndex(spalte);
        QStringList texte;
        for (int r = 0; r < g.model()->rowCount(); ++r)
            texte << g.model()->index(r, c).data().toString();
        return texte;
    }
    QString titel(const QString &name, int spalte)
    {
        QTableView &g = grid(name);
        return g.model()
            ->headerData(g.horizontalHeader()->logicalIndex(spalte), Qt::Horizontal)
            .toString();
    }
    void eintragHinzufuegen(const QString &name)
    {
        // The menu is a child of its grid, not of the dialog, so in a dialog with two grids the
        // name leads to the right one.
        auto *menu = grid(name).findChild<QMenu *>(u"PopupMenu2"_s);
        // A failed assertion leaves just this helper; the calling test goes on.
        ASSERT_NE(menu, nullptr);
        menu->findChild<QAction *>(u"Eintraghinzufuegen1"_s)->trigger();
        QCoreApplication::processEvents();
    }
    int anzahl(const QString &where)
    {
        return zeilen(u"SELECT COUNT(*) FROM EMD WHERE "_s + where).value(0).toInt();
    }

    report::testing::ScopedFakePrinter fake;
    QTemporaryDir folder;
    std::unique_ptr<datamodule::TD_B1> b1;
    std::unique_ptr<SettingsListDialog> dialog;
};

TEST_F(SettingsListTest, TextMacrosOfANewClientAreCreatedOnce)
{
    // Puts the client in the state of a new one, without a single macro row, so that opening the
    // dialog has to create them.
    module->books().exec(u"DELETE FROM EMD WHERE Art >= 800 AND Art < 900"_s);
    zeigen(textmakros(nullptr));
    EXPECT_EQ(dialog->objectName(), u"TD_H3"_s);
    EXPECT_EQ(dialog->windowTitle(), u"Textmakros"_s);
    EXPECT_EQ(anzahl(u"Art BETWEEN 800 AND 825"_s), 26);
    EXPECT_EQ(anzahl(u"Art BETWEEN 850 AND 875"_s), 26);
    EXPECT_EQ(anzahl(u"Art >= 800 AND Art < 900"_s), 52);
    EXPECT_EQ(titel(u"DBGrid1"_s, 0), u"Kürzel"_s);
    EXPECT_EQ(titel(u"DBGrid1"_s, 1), u"Text"_s);
    const QStringList kuerzel = spalte(u"DBGrid1"_s, 0);
    // The rows run from A at 0 through B at 1 to z at 51, which is why row 1 is edited below.
    ASSERT_EQ(kuerzel.size(), 52);
    EXPECT_EQ(kuerzel.first(), u"A"_s);
    EXPECT_EQ(kuerzel.last(), u"z"_s);
    // No popup menu: the view takes no new rows.
    EXPECT_EQ(grid(u"DBGrid1"_s).findChild<QMenu *>(), nullptr);

    QTableView &g = grid(u"DBGrid1"_s);
    const QModelIndex text = g.model()->index(1, g.horizontalHeader()->logicalIndex(1));
    ASSERT_TRUE(g.model()->setData(text, u"Bankgebühren"_s));
    // The cell change alone leaves the row to be posted; closing does that, and the getter then
    // reads the stored text.
    dialog->accept();
    EXPECT_EQ(module->gettextmakro(u'B'), u"Bankgebühren"_s);

    // A second opening runs the creation again; the count would rise above 52 if it did not skip
    // existing rows.
    zeigen(textmakros(nullptr));
    EXPECT_EQ(anzahl(u"Art >= 800 AND Art < 900"_s), 52);
}

// The EU rates, the business id and partner records share the numbers of the cost centres and
// types; they never show, and a new cost centre takes the lowest number none of them uses.
TEST_F(SettingsListTest, ANewCostCentreTakesTheFirstFreeNumber)
{
    db::Database &books = module->books();
    books.exec(u"DELETE FROM EMD WHERE Art >= 200 AND Art < 800"_s);
    // Cost centres 0, 1 and 3 leave a gap at 202, while 204, 240 and 501 below are taken by other
    // kinds of records.
    books.exec(u"INSERT INTO EMD (Art, ab, texta, textb, descr) VALUES"
               u" (200, 0, 'V', 'Vertrieb', 'Kostenstelle'), (201, 0, 'E', 'Einkauf',"
               u" 'Kostenstelle'), (203, 0, 'L', 'Lager', 'Kostenstelle'),"
               u" (500, 0, '', 'Personal', '')"_s);
    // An EU rate, the business id and a partner record.
    books.exec(u"INSERT INTO EMD (Art, ab, texta, werta, descr) VALUES (204, ?, 'AT', 20, ''),"
               u" (240, 0, 'DE123456789', 0, 'Wirtschafts-Id-Nr'),"
               u" (501, 0, 'Gesellschafter 1', 0, 'Gesellschafterangaben')"_s,
               QVariantList{tag(2021, 1, 1)});
    zeigen(erfolgsstellen(nullptr));
    EXPECT_EQ(dialog->windowTitle(), u"Erfolgsstellen/ -arten"_s);
    EXPECT_EQ(titel(u"DBGrid1"_s, 0), u"Erfolgsstelle"_s);
    EXPECT_EQ(titel(u"DBGrid1"_s, 1), u"Bezeichnung"_s);
    EXPECT_EQ(titel(u"DBGrid1"_s, 2), u"Kurzbez."_s);
    EXPECT_EQ(spalte(u"DBGrid1"_s, 1), (QStringList{u"Vertrieb"_s, u"Einkauf"_s, u"Lager"_s}));
    // Number 500 shows as 0, relative to the start of its range, and the partner record 501 is
    // left out.
    EXPECT_EQ(spalte(u"DBGrid2"_s, 0), QStringList{u"0"_s});

    eintragHinzufuegen(u"DBGrid1"_s);
    // The gap at 202 is filled rather than 205 after the last one, and the row is already in the
    // table while the dialog is open. The grid shows it as 2.
    EXPECT_EQ(anzahl(u"Art = 202"_s), 1);
    EXPECT_TRUE(spalte(u"DBGrid1"_s, 0).contains(u"2"_s));
    dialog->accept();
    // The six are 200 to 204 and 240, so the hidden records survived the closing; 500 and 501 make
    // it eight.
    EXPECT_EQ(anzahl(u"Art BETWEEN 200 AND 499"_s), 6);
    EXPECT_EQ(anzahl(u"Art BETWEEN 200 AND 799"_s), 8);
}

TEST_F(SettingsListTest, AccountClassesAndGroupsTakeNumbersRelativeToTheirRange)
{
    // Clears the ranges of both grids, so the row added below is the sole one and sits at index 0.
    module->books().exec(u"DELETE FROM EMD WHERE Art >= 900 AND Art < 1120"_s);
    zeigen(kontenklassen(nullptr));
    EXPECT_EQ(dialog->windowTitle(), u"Kontenklassen/ - gruppen"_s);
    EXPECT_EQ(titel(u"DBGrid1"_s, 0), u"Klasse"_s);
    EXPECT_EQ(titel(u"DBGrid2"_s, 0), u"Gruppe"_s);
    eintragHinzufuegen(u"DBGrid1"_s);
    QTableView &g = grid(u"DBGrid1"_s);
    ASSERT_EQ(g.model()->rowCount(), 1);
    // The typed 25 exceeds the highest class number; the view stores 1100 + 19 = 1119.
    ASSERT_TRUE(
        g.model()->setData(g.model()->index(0, g.horizontalHeader()->logicalIndex(0)), u"25"_s));
    ASSERT_TRUE(g.model()->setData(g.model()->index(0, g.horizontalHeader()->logicalIndex(1)),
                                   u"Umlaufvermögen"_s));
    dialog->accept();
    // Exactly one row is expected, which also shows that entering the number changed the new row
    // instead of adding another.
    EXPECT_EQ(zeilen(u"SELECT Art, textb FROM EMD WHERE Art >= 1100 AND Art < 1120"_s),
              QStringList{u"1119|Umlaufvermögen"_s}); // capped at 19
}

TEST_F(SettingsListTest, ANewCurrencyRowAndASystemCurrencyFactor)
{
    db::Database &books = module->books();
    books.exec(u"DELETE FROM EMD WHERE Art IN (3, 123)"_s);
    // This row supplies the EUR in the rate column's title, since it is valid from 2002 on and the
    // title asks for today's currency.
    books.exec(u"INSERT INTO EMD (Art, ab, texta, werta, descr) VALUES (3, ?, 'EUR', 1,"
               u" 'Systemwaehrung')"_s,
               QVariantList{tag(2002, 1, 1)});
    zeigen(kurse(nullptr));
    EXPECT_EQ(dialog->windowTitle(), u"Währungen/Kurse"_s);
    EXPECT_EQ(titel(u"DBGrid1"_s, 1), u"Kurs (EUR : x)"_s);
    eintragHinzufuegen(u"DBGrid1"_s);
    // The view fills a new currency row with the placeholder "xxx" and the rate 10000.
    EXPECT_EQ(spalte(u"DBGrid1"_s, 0), QStringList{u"xxx"_s});
    EXPECT_EQ(spalte(u"DBGrid1"_s, 1), QStringList{u"10000"_s});
    dialog->accept();

    zeigen(systemwaehrung(nullptr));
    EXPECT_EQ(titel(u"DBGrid1"_s, 2), u"Faktor (x:1)"_s);
    eintragHinzufuegen(u"DBGrid1"_s);
    QTableView &g = grid(u"DBGrid1"_s);
    // The new row is taken to be the last one, after the EUR row inserted above.
    const int zeile = g.model()->rowCount() - 1;
    const auto zelle = [&](int spalte) {
        return g.model()->index(zeile, g.horizontalHeader()->logicalIndex(spalte));
    };
    ASSERT_TRUE(g.model()->setData(zelle(0), u"01.01.2030"_s));
    ASSERT_TRUE(g.model()->setData(zelle(1), u"DM2"_s));
    ASSERT_TRUE(g.model()->setData(zelle(2), u"2"_s));
    dialog->accept();
    // The factor is stored as its reciprocal: the 2 typed becomes 1 / 2 = 0.50.
    EXPECT_EQ(zeilen(u"SELECT werta FROM EMD WHERE Art = 3 AND texta = 'DM2'"_s),
              QStringList{u"0.50"_s});
    // Opening again turns the stored 0.50 back into 2, so entry and display are inverse to each
    // other.
    zeigen(systemwaehrung(nullptr));
    EXPECT_TRUE(spalte(u"DBGrid1"_s, 2).contains(u"2"_s))
        << spalte(u"DBGrid1"_s, 2).join(u' ').toStdString();
}

// "Drucken" goes straight to the printer of lists: the macros as the grid shows them, a row being
// typed included.
TEST_F(SettingsListTest, TheTextMacrosArePrintedOnOnePage)
{
    module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name1"_s);
    module->books().exec(u"DELETE FROM EMD WHERE Art >= 800 AND Art < 900"_s);
    zeigen(textmakros(nullptr));
    QTableView &g = grid(u"DBGrid1"_s);
    // The dialog is not closed afterwards, so this text reaches the paper only if printing posts
    // the row first.
    ASSERT_TRUE(g.model()->setData(g.model()->index(1, g.horizontalHeader()->logicalIndex(1)),
                                   u"Bankgebühren"_s));
    auto *drucken = dialog->findChild<QPushButton *>(u"BitBtnDrucken"_s);
    ASSERT_NE(drucken, nullptr);
    EXPECT_EQ(dialog->findChild<QPushButton *>(u"OKBtn"_s)->text(), u"Schließen"_s);
    QTest::mouseClick(drucken, Qt::LeftButton);

    // An empty string means the check found nothing to report.
    EXPECT_EQ(report::testing::qpdfCheck(fake.printer.outputFile), QString());
    const QStringList seiten = report::testing::readPdfLayout(fake.printer.outputFile);
    ASSERT_EQ(seiten.size(), 1);
    const QStringList z = seiten[0].split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(z.value(0).simplified(), u"Liste der Textbausteine"_s);
    EXPECT_EQ(z.value(2).simplified(), u"B Bankgebühren"_s);
    EXPECT_EQ(z.value(52).simplified(), u"z"_s);
    // Read while the dialog is still open: the row was stored by printing, not by closing.
    EXPECT_EQ(module->gettextmakro(u'B'), u"Bankgebühren"_s);
}

TEST_F(SettingsListTest, TheCostObjectsArePrintedWithTheirNumbers)
{
    module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name1"_s);
    db::Database &books = module->books();
    books.exec(u"DELETE FROM EMD WHERE Art >= 200 AND Art < 800"_s);
    // The gaps show that the list prints the numbers themselves and not a running count: 203
    // becomes 3 and 504 becomes 4.
    books.exec(u"INSERT INTO EMD (Art, ab, texta, textb, descr) VALUES"
               u" (200, 0, 'V', 'Vertrieb', 'Kostenstelle'), (203, 0, 'L', 'Lager',"
               u" 'Kostenstelle'), (504, 0, '', 'Personal', '')"_s);
    zeigen(erfolgsstellen(nullptr));
    EXPECT_EQ(dialog->findChild<QPushButton *>(u"OKBtn"_s)->text(), u"OK"_s);
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"BitBtnDrucken"_s), Qt::LeftButton);

    const QStringList seiten = report::testing::readPdfLayout(fake.printer.outputFile);
    // The two lists start on pages of their own; `simplified` below folds the column spacing so
    // that just the words and their order count.
    ASSERT_EQ(seiten.size(), 2);
    EXPECT_EQ(seiten[0].simplified(),
              u"Liste der Erfolgsstellen Muster GmbH 0 Vertrieb V 3 Lager L"_s);
    EXPECT_EQ(seiten[1].simplified(), u"Liste der Erfolgsarten Muster GmbH 4 Personal"_s);
}

TEST_F(SettingsListTest, TheMenuItemsAreRegistered)
{
    registerListAndReorganisationMenus();
    using namespace coreui::menu;
    for (const auto item : {Kurse1, Systemwaehrung1, Textmakros1, Erfolgsstellen1, Kontenklassen1,
                            DataReset1, Bilanzpositionen1}) {
        EXPECT_TRUE(coreui::hasMenuHandler(item));
        // The registry outlives the test, so the handlers are taken out again to keep them from
        // later tests.
        coreui::unregisterMenuHandler(item);
    }
    coreui::unregisterMenuHandler(Verdichtungskontenzuweisen1);
}

} // namespace
} // namespace zelto::shell
