// The register's parameter dialogs and its posting window, on an open client.

#include "accounts/ebilanz_position_list.h"
#include "accounts/ui/ebilanz_position_viewer.h"
#include "accounts/ui/modal_window_test_support.h"
#include "assets/asset_data_module.h"
#include "assets/depreciation_module.h"
#include "assets/standard_account_defaults.h"
#include "assets/ui/asset_register.h"
#include "assets/ui/depreciation_table_dialog.h"
#include "assets/ui/posting_window.h"
#include "assets/ui/register_window.h"
#include "assets/ui/standard_accounts_dialog.h"
#include "assets/ui/value_parameters_dialog.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "core/ui/print_button.h"
#include "platform/db/rows.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "platform/ui/scripted_dialogs.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace zelto::assets {
namespace {

using namespace Qt::Literals::StringLiterals;
using accounts::fenstertest::pumpen;

// Opens the register window on a test client whose business year starts on 1.1.2025. The tests
// change the client's tables by SQL and then refresh the open dataset, since a dataset that is
// already open does not see such rows by itself.
class ParameterDialogsTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        const QString ziel = client.tempvz() + u"/reserve/ABSCHTAB.txt"_s;
        // QFile::copy refuses to overwrite, so a file already at the target has to go before the
        // copy.
        QFile::remove(ziel);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELTO_ASSET_FIXTURES "/ABSCHTAB.txt"), ziel));
        module->setwjstart(tag(2025, 1, 1));
        module->setgtstart(tag(1980, 1, 1));
        fenster = anlagenverwaltungOeffnen(besitzer);
        ASSERT_NE(fenster, nullptr);
    }
    void TearDown() override
    {
        // The window is still null when an assertion in SetUp stopped early. It is closed and its
        // events are run before the register is released, and the client is closed last because
        // the journal module was built on it.
        if (fenster) {
            fenster->reject();
            pumpen();
        }
        anlagenverwaltungFreigeben();
        journal.reset();
        OpenClientTest::TearDown();
    }
    static int tag(int y, int m, int d) { return routines::sicheresdatum(y, m, d); }
    db::Database &books() { return module->books(); }
    // The argument follows FROM and may carry its own WHERE clause. Counting in the database shows
    // what was really stored, whatever the open dataset holds.
    int zeilen(const QString &sql)
    {
        return books().selectValue(u"SELECT COUNT(*) FROM "_s + sql).toInt();
    }

    QWidget besitzer;
    TA1 *fenster = nullptr;
    // Filled by the posting window's fixture alone; TearDown releases it while the client's module
    // still exists.
    std::unique_ptr<datamodule::TD_B1> journal;
};

TEST_F(ParameterDialogsTest, DefaultAccountsOfTheCharts)
{
    // The place in the array gives the kind of standard account: index i belongs to kind 10 + i.
    // So 4830 at index 3 is kind 13, and 1578 at index 13 is kind 23.
    const std::array<int, 14> skr03{4822, 4826, 4824, 4830, 4840, 4860, 4820,
                                    4870, 2710, 2310, 2315, 2785, 2287, 1578};
    EXPECT_EQ(vorgabekonten(2), skr03);
    EXPECT_EQ(vorgabekonten(0), skr03); // "selbst definiert"
    EXPECT_EQ(vorgabekonten(3)[0], 6200);
    // A zero stands for a chart that has no default for this kind; chart 13 has none at all and
    // yields zeros throughout.
    EXPECT_EQ(vorgabekonten(6)[11], 0);
    EXPECT_EQ(vorgabekonten(13), (std::array<int, 14>{}));
    EXPECT_EQ(standardkontenzeilen().size(), 14u);
    EXPECT_EQ(kalkulationszeilen().size(), 8u);
}

TEST_F(ParameterDialogsTest, StandardAccounts)
{
    // Kind 13 is stored beforehand so that it must turn up in field 3, following the same offset
    // of 10.
    C1->setstandardkonto(13, 4830);
    {
        TA31 d(TA31::Art::Kontierung);
        d.show();
        pumpen();
        ASSERT_EQ(d.felder.size(), 14u);
        EXPECT_EQ(d.felder[3]->text(), u"4830"_s);
        // Letters are swallowed.
        d.felder[0]->clear();
        QTest::keyClicks(d.felder[0], u"48a2x2"_s);
        EXPECT_EQ(d.felder[0]->text(), u"4822"_s);
        d.vorgabenEinsetzen();
        // The defaults go into the fields first; storing them is left to the closing button, which
        // the cancel below relies on.
        EXPECT_EQ(d.felder[13]->text(), QString::number(vorgabekonten(module->getkr())[13]));
        d.BitBtn3->click(); // "Abbruch"
    }
    EXPECT_EQ(C1->getstandardkonto(13), 4830);
    // 4830 is also SKR 03's default for kind 13, so that check alone could pass by chance. Kind 10
    // still being 0 shows that neither the typed 4822 nor the inserted defaults were stored.
    EXPECT_EQ(C1->getstandardkonto(10), 0);
    {
        TA31 d(TA31::Art::Kontierung);
        d.vorgabenEinsetzen();
        d.felder[1]->clear(); // an empty field stores 0
        d.BitBtn1->click();   // "Schließen"
    }
    const std::array<int, 14> vorgabe = vorgabekonten(module->getkr());
    // Kinds 10 to 23 take the defaults at indexes 0 to 13. Kind 11 is the exception, because its
    // field, index 1, was emptied before closing.
    for (int art = 10; art <= 23; ++art)
        EXPECT_EQ(C1->getstandardkonto(art), art == 11 ? 0 : vorgabe[size_t(art - 10)]) << art;

    // The same class serves the imputed accounts under another object name, with eight fields and
    // no second button, so code that touches BitBtn2 must allow for null. Field 7 is stored as
    // kind 107, well apart from kinds 10 to 23.
    TA31 kalk(TA31::Art::Kalkulation);
    EXPECT_EQ(kalk.objectName(), u"TA32"_s);
    EXPECT_EQ(kalk.BitBtn2, nullptr);
    ASSERT_EQ(kalk.felder.size(), 8u);
    kalk.felder[7]->setText(u"9990"_s);
    kalk.BitBtn1->click();
    EXPECT_EQ(C1->getstandardkonto(107), 9990);
}

TEST_F(ParameterDialogsTest, ValueParameters)
{
    TJ1 d;
    d.show();
    pumpen();
    QTreeWidget &baum = *d.TreeView1;
    const auto waehlen = [&](const QString &text) {
        // The search is recursive because the kinds of value may sit below group nodes.
        const QList<QTreeWidgetItem *> i =
            baum.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        // A failed assertion leaves just this lambda; the test itself runs on with the former
        // selection.
        ASSERT_EQ(i.size(), 1) << text.toStdString();
        baum.setCurrentItem(i.first());
        pumpen();
    };
    // These two nodes are groups without values of their own, so the grid and its buttons
    // disappear.
    for (const QString &gruppe : {u"§15a UStG"_s, u"Aktivierungswahlrecht nicht abziehb. VSt"_s}) {
        waehlen(gruppe);
        EXPECT_TRUE(d.DBGrid1->isHidden());
        EXPECT_TRUE(d.BitBtn1->isHidden());
        EXPECT_TRUE(d.BitBtn2->isHidden());
    }
    // Of several rows of a kind one goes; the last one stays.
    books().exec(u"DELETE FROM Werte WHERE Art = 7"_s);
    books().exec(u"INSERT INTO Werte (Betrieb, Art, Ab, WertA) VALUES (1, 7, ?, 410),"
                 u" (1, 7, ?, 800)"_s,
                 QVariantList{tag(1990, 1, 1), tag(2018, 1, 1)});
    // The rows came in by SQL, past the open table, and would be missing from the grid without
    // this refresh.
    B1->WERTE.refresh();
    waehlen(u"GWG-Grenze"_s);
    EXPECT_FALSE(d.DBGrid1->isHidden());
    // The second column's title follows the chosen kind: an amount for the limit of kind 7, a
    // percentage for kind 8 below.
    EXPECT_EQ(d.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), u"Betrag"_s);
    EXPECT_EQ(d.DBGrid1->model()->rowCount(), 2);
    // Of the rows from 1990 and 2018 one is deleted, which leaves a count of 1; the next call
    // finds a single row and must not change that count.
    d.loeschen();
    EXPECT_EQ(zeilen(u"Werte WHERE Art = 7"_s), 1);
    d.loeschen(); // the only row stays
    EXPECT_EQ(zeilen(u"Werte WHERE Art = 7"_s), 1);
    // A new row is dropped again by "Löschen".
    d.hinzufuegen();
    // The new row exists in the dataset's insert state and has not been posted. Deleting therefore
    // cancels the insert, and the stored row, though it is the last one, is not at stake.
    EXPECT_EQ(B1->WERTE.state(), db::DataSetState::Insert);
    d.loeschen();
    EXPECT_EQ(B1->WERTE.state(), db::DataSetState::Browse);
    EXPECT_EQ(zeilen(u"Werte WHERE Art = 7"_s), 1);
    waehlen(u"Anteil an der VSt"_s);
    EXPECT_EQ(d.DBGrid1->model()->headerData(1, Qt::Horizontal).toString(), u"%"_s);
    // The grid shows the chosen kind's rows alone, so its row count has to equal the database
    // count for kind 8.
    EXPECT_EQ(d.DBGrid1->model()->rowCount(), zeilen(u"Werte WHERE Art = 8"_s));
}

TEST_F(ParameterDialogsTest, OfficialTableGivesTheLifeOfTheAcquisitionDate)
{
    books().exec(u"DELETE FROM ABSCHTAB"_s);
    // NDauer holds the years for acquisitions up to 2000. Proz, despite its name, is read as the
    // years under the later table. The halves check the rounding to the even year: 12.5 becomes 12
    // and 13.5 becomes 14.
    for (auto [bez, ndauer, proz] : {std::tuple{u"Bagger"_s, 8, 12.5},
                                     {u"Drehbank"_s, 10, 13.5},
                                     {u"Personenkraftwagen"_s, 5, 6.0},
                                     {u"Tresore"_s, 0, 23.0}})
        books().exec(u"INSERT INTO ABSCHTAB (Bez, NDauer, Proz) VALUES (?, ?, ?)"_s,
                     QVariantList{bez, ndauer, proz});
    B1->ABSCHTAB.refresh();
    // The same row is asked for on both sides of the change of tables: Bagger gives 8 years on
    // 31.12.2000 and 12 on 1.1.2001. Shortened names such as "Drehb" must find their row too.
    const struct {
        QString suche;
        int datum;
        int jahre;
    } faelle[] = {
        {u"Bagger"_s, tag(2000, 12, 31), 8}, {u"Bagger"_s, tag(2001, 1, 1), 12},
        {u"Drehb"_s, tag(2001, 1, 1), 14},   {u"Drehbank"_s, tag(1999, 5, 1), 10},
        {u"Personen"_s, tag(2024, 1, 1), 6},
    };
    for (const auto &f : faelle) {
        TM1 d;
        // Date and search text are set before the dialog is shown, as a caller would do it, so the
        // dialog has to open with the right column and row.
        d.ahdate = f.datum;
        d.Edit1->setText(f.suche);
        d.show();
        pumpen();
        EXPECT_EQ(d.DBGrid1->isColumnHidden(1), TM1::neueTabelle(f.datum));
        // Columns 1 and 2 carry the years of the two tables, and exactly one of them is visible
        // for a given date.
        EXPECT_NE(d.DBGrid1->isColumnHidden(1), d.DBGrid1->isColumnHidden(2));
        d.BitBtn1->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.jahre, f.jahre) << f.suche.toStdString();
    }
    // A row without a life for acquisitions up to 2000 is not taken for them.
    TM1 d;
    d.ahdate = tag(1999, 5, 1);
    d.Edit1->setText(u"Tresore"_s);
    d.show();
    pumpen();
    d.BitBtn1->click();
    // A QDialog that was never finished also reports Rejected, so the refusal is proved by the
    // untouched 0 in jahre and by the message.
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.jahre, 0);
    EXPECT_EQ(testing::scriptedDialogs().messageTexts(),
              QStringList{u"Die amtliche Tabelle nennt für \u201ETresore\u201C keine"
                          u" Nutzungsdauer für Anschaffungen bis zum 31.12.2000."_s});
}

// The search finds a kind of asset by any word of its name, a part of a word or its Fundstelle;
// a search that finds nothing selects nothing and offers nothing to take.
TEST_F(ParameterDialogsTest, OfficialTableFindsByAnyWord)
{
    const QString edv = u"Workstations, Personalcomputer, Notebooks und deren Peripheriegeräte"
                        u" \u2026 (Fundstelle 6.14.3.2)"_s;
    const QString pkw = u"Personenkraftwagen und Kombiwagen (Fundstelle 4.2.1)"_s;
    books().exec(u"DELETE FROM ABSCHTAB"_s);
    for (auto [bez, proz] : {std::pair{u"Abfüllanlagen (Fundstelle 5.22)"_s, 10},
                             {u"Büromöbel (Fundstelle 6.15)"_s, 13},
                             {pkw, 6},
                             {edv, 3}})
        books().exec(u"INSERT INTO ABSCHTAB (Bez, NDauer, Proz) VALUES (?, 0, ?)"_s,
                     QVariantList{bez, proz});
    B1->ABSCHTAB.refresh();
    // "Pers" matches two rows and "Personal" just one. In "Notebook Dell XPS" the words without a
    // match do not rule the row out. "Xyz" finds nothing: all four rows stay visible but none is
    // chosen, whereas an empty search chooses the first row.
    const struct {
        QString suche;
        QString gewaehlt; // empty: nothing chosen
        int sichtbar;
    } faelle[] = {
        {u"Personal"_s, edv, 1},       {u"Comp"_s, edv, 1},
        {u"note"_s, edv, 1},           {u"Notebook Dell XPS"_s, edv, 1},
        {u"Personen"_s, pkw, 1},       {u"6.15"_s, u"Büromöbel (Fundstelle 6.15)"_s, 1},
        {u"Kombiwagen Pkw"_s, pkw, 1}, {u"Pers"_s, pkw, 2},
        {u"Xyz"_s, QString(), 4},      {QString(), u"Abfüllanlagen (Fundstelle 5.22)"_s, 4},
    };
    for (const auto &f : faelle) {
        TM1 d;
        d.ahdate = tag(2026, 3, 15);
        d.show();
        pumpen();
        // Typing key by key after the dialog is shown exercises the filter while the text grows,
        // unlike setText before showing.
        QTest::keyClicks(d.Edit1, f.suche);
        pumpen();
        int sichtbar = 0;
        // Rows that do not match are hidden in the view and stay in the model, so rowCount remains
        // 4 and the visible ones have to be counted.
        for (int zeile = 0; zeile < d.DBGrid1->model()->rowCount(); ++zeile)
            sichtbar += d.DBGrid1->isRowHidden(zeile) ? 0 : 1;
        EXPECT_EQ(sichtbar, f.sichtbar) << f.suche.toStdString();
        const QModelIndex aktuell = d.DBGrid1->currentIndex();
        // The current cell may lie in any column, so the name is read from column 0 of its row.
        EXPECT_EQ(aktuell.isValid() ? aktuell.siblingAtColumn(0).data().toString() : QString(),
                  f.gewaehlt)
            << f.suche.toStdString();
        EXPECT_EQ(d.BitBtn1->isEnabled(), !f.gewaehlt.isEmpty()) << f.suche.toStdString();
        QTest::keyClick(d.Edit1, Qt::Key_Return);
        pumpen();
        // Return must do nothing while no row is chosen; the result then keeps its initial value,
        // Rejected.
        EXPECT_EQ(d.result(), f.gewaehlt.isEmpty() ? QDialog::Rejected : QDialog::Accepted)
            << f.suche.toStdString();
    }
    // Enter takes the life of the row found; Escape and "Abbrechen" take nothing.
    TM1 d;
    d.ahdate = tag(2026, 3, 15);
    d.show();
    pumpen();
    QTest::keyClicks(d.Edit1, u"Personal"_s);
    QTest::keyClick(d.Edit1, Qt::Key_Return);
    pumpen();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.jahre, 3);
    // "Kombi" finds the row with 6 years before the dialog is left, so 0 in jahre shows that a row
    // already selected is not taken over.
    for (bool perTaste : {true, false}) {
        TM1 abbruch;
        abbruch.show();
        pumpen();
        QTest::keyClicks(abbruch.Edit1, u"Kombi"_s);
        if (perTaste)
            QTest::keyClick(abbruch.Edit1, Qt::Key_Escape);
        else
            abbruch.Abbrechen->click();
        pumpen();
        EXPECT_EQ(abbruch.result(), QDialog::Rejected);
        EXPECT_EQ(abbruch.jahre, 0);
    }
}

// On the computer row the one-year life of the BMF letters is offered beside the table's years,
// for acquisitions under the current table only.
TEST_F(ParameterDialogsTest, OfficialTableOffersTheOneYearLifeForComputers)
{
    books().exec(u"DELETE FROM ABSCHTAB"_s);
    books().exec(u"INSERT INTO ABSCHTAB (Bez, NDauer, Proz) VALUES "
                 u"('Workstations, Personalcomputer, Notebooks (Fundstelle 6.14.3.2)', 0, 3), "
                 u"('Büromöbel (Fundstelle 6.15)', 0, 13)"_s);
    B1->ABSCHTAB.refresh();
    // Both conditions are needed for the hint: the third case has the computer row but a date
    // under the old table, the second the right date but another row.
    const struct {
        QString suche;
        int datum;
        bool hinweis;
    } faelle[] = {
        {u"Notebook"_s, tag(2026, 3, 15), true},
        {u"Büromöbel"_s, tag(2026, 3, 15), false},
        {u"Notebook"_s, tag(1999, 3, 15), false},
    };
    for (const auto &f : faelle) {
        TM1 d;
        d.ahdate = f.datum;
        d.Edit1->setText(f.suche);
        d.show();
        pumpen();
        // isVisible is true only when the parent is shown as well, so this check has to come after
        // show.
        EXPECT_EQ(d.HinweisEDV->isVisible(), f.hinweis) << f.suche.toStdString();
        EXPECT_EQ(d.EinJahr->isVisible(), f.hinweis) << f.suche.toStdString();
    }
    TM1 d;
    d.ahdate = tag(2026, 3, 15);
    d.Edit1->setText(u"Notebook"_s);
    d.show();
    pumpen();
    EXPECT_TRUE(d.HinweisEDV->text().contains(u"26.02.2021 und 22.02.2022"_s));
    d.EinJahr->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The button overrides the table, whose row would have given 3 years.
    EXPECT_EQ(d.jahre, 1);
}

TEST_F(ParameterDialogsTest, UsefulLifeFromTheOfficialTable)
{
    books().exec(u"INSERT INTO ABSCHTAB (Bez, NDauer, Proz) VALUES ('Drehbank', 10, 7)"_s);
    B1->ABSCHTAB.refresh();
    fenster->show();
    pumpen();
    db::Table &a = B1->ANLK;
    a.append();
    a.fieldByName(u"Bezeichnung"_s).setAsString(u"Drehbank"_s);
    a.fieldByName(u"WGArt"_s).setAsInteger(1);
    a.fieldByName(u"Anschaffungsdatum"_s).setAsDate(tag(2025, 3, 15));
    a.fieldByName(u"NutzBeginn"_s).setAsDate(tag(2025, 3, 15));
    a.fieldByName(u"Nettopreis"_s).setAsFloat(12000);
    // The record keeps the life in months, while the field on the window shows years.
    a.fieldByName(u"Nutzungsdauer"_s).setAsInteger(60);
    a.post();
    pumpen();
    QString gesucht;
    // The handler is set up before the double click because a modal dialog runs its own event loop
    // and has to be answered from inside it.
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &w) {
            auto &t = static_cast<TM1 &>(w);
            gesucht = t.Edit1->text();
            t.BitBtn1->click();
        },
        u"TM1"_s, fenster);
    QTest::mouseDClick(fenster->Nutzungsdauer, Qt::LeftButton);
    pumpen();
    // The dialog opens with the asset's name as its search text.
    EXPECT_EQ(gesucht, u"Drehbank"_s);
    EXPECT_EQ(fenster->Nutzungsdauer->text(), u"7"_s);
    a.post();
    // The 7 years taken over are stored as 7 × 12 = 84 months, replacing the 60 entered above; the
    // post before this line writes them to the database.
    EXPECT_EQ(books().selectValue(u"SELECT Nutzungsdauer FROM AnlK"_s).toInt(), 84);
}

TEST_F(ParameterDialogsTest, SettingsMenuOpensTheDialogs)
{
    auto *menue = fenster->MainMenu1->findChild<QMenu *>(u"Einstellungen1"_s);
    ASSERT_NE(menue, nullptr);
    const QList<QAction *> oben = fenster->MainMenu1->actions();
    // Guards the access to the second menu below, which would run past the end of a shorter list.
    ASSERT_GE(oben.size(), 3);
    EXPECT_EQ(oben[1]->text(), u"&Einstellungen"_s);
    QStringList eintraege;
    for (QAction *a : menue->actions())
        eintraege << a->text();
    EXPECT_EQ(eintraege, (QStringList{u"&Werte..."_s, u"&Kontierung..."_s,
                                      u"Kosten&arten, Kalkulatorische Konten..."_s}));
    zelto::testing::imNaechstenModalen<QWidget>(
        [](QWidget &w) {
            static_cast<TA31 &>(w).vorgabenEinsetzen();
            static_cast<TA31 &>(w).BitBtn1->click();
        },
        u"TA31"_s, fenster);
    // The second entry opens the standard accounts. The handler above fills in the defaults and
    // closes the dialog, so kind 13 must now hold the default at index 3.
    menue->actions()[1]->trigger();
    pumpen();
    EXPECT_EQ(C1->getstandardkonto(13), vorgabekonten(module->getkr())[3]);
}

TEST_F(ParameterDialogsTest, EBilanzPositionFromTheViewer)
{
    module->setgsform(300);
    // The second position stands under the first through StehtUnter, so the tree offers a heading
    // as well as a position that can be assigned.
    books().exec(u"INSERT INTO Taxonomie (BilPos, Name, Standard, StehtUnter, Darstellung,"
                 u" standardDe, BpFlag) VALUES"
                 u" ('1200000000', 'bs.ass.fixAss.tan', 0, '', 0, 'Sachanlagen', 7),"
                 u" ('1221000001', 'bs.ass.fixAss.tan.machinery', 0, '1200000000', 1,"
                 u" 'Technische Anlagen und Maschinen', 7)"_s);
    fenster->show();
    pumpen();
    db::Table &a = B1->ANLK;
    a.append();
    a.fieldByName(u"Bezeichnung"_s).setAsString(u"Drehbank"_s);
    a.fieldByName(u"WGArt"_s).setAsInteger(1);
    a.fieldByName(u"Anschaffungsdatum"_s).setAsDate(tag(2025, 3, 15));
    a.post();
    pumpen();
    // Opens the viewer, selects the first node that is or is not a heading as asked, accepts and
    // returns its position. The result is empty when the tree has no such node, which the
    // assertions below would report.
    const auto auswahl = [&](bool ueberschrift) {
        QString gezeigt;
        zelto::testing::imNaechstenModalen<QWidget>(
            [&](QWidget &w) {
                auto &v = static_cast<accounts::Tebpeinst &>(w);
                EXPECT_TRUE(v.ComboBox1->isHidden());
                EXPECT_EQ(v.ComboBox1->currentText(), u"Konten für Anlagegüter"_s);
                for (QTreeWidgetItemIterator it(v.TreeView1); *it; ++it) {
                    const QString bp = (*it)->data(0, Qt::UserRole).toString();
                    // Whether a node is a heading follows from its position and the number kept in
                    // the next data role, not from its place in the tree.
                    if (accounts::einordnen(bp, (*it)->data(0, Qt::UserRole + 1).toInt())
                            .ueberschrift == ueberschrift) {
                        v.TreeView1->setCurrentItem(*it);
                        gezeigt = bp;
                        break;
                    }
                }
                v.accept();
            },
            u"Tebpeinst"_s, fenster);
        fenster->ButtonAuswahl->click();
        pumpen();
        return gezeigt;
    };
    const QString position = auswahl(false);
    ASSERT_EQ(position.size(), 10);
    EXPECT_EQ(books().selectValue(u"SELECT ebp FROM AnlK"_s).toString(), position);
    // The tooltip spells out the name belonging to the stored position.
    EXPECT_EQ(fenster->ebp->toolTip(), C1->getebpname(position));
    ASSERT_FALSE(auswahl(true).isEmpty());
    // Accepting a heading does not keep the earlier position: the field then holds this marker
    // text, so code reading ebp must expect something other than a position number.
    EXPECT_EQ(books().selectValue(u"SELECT ebp FROM AnlK"_s).toString(), u"*ungültig*"_s);
    // Closed without a pick, the position stays.
    zelto::testing::imNaechstenModalen<QWidget>(
        [](QWidget &w) { static_cast<QDialog &>(w).reject(); }, u"Tebpeinst"_s, fenster);
    fenster->ButtonAuswahl->click();
    pumpen();
    EXPECT_EQ(books().selectValue(u"SELECT ebp FROM AnlK"_s).toString(), u"*ungültig*"_s);
}

// The posting window on an asset of 12.000,00 bought 15.3.2025 on account 420, straight-line
// over 120 months, with SKR 03's standard accounts.
class PostingWindowTest : public ParameterDialogsTest {
protected:
    void SetUp() override
    {
        ParameterDialogsTest::SetUp();
        // SKR 03's accounts are stored explicitly, so the account numbers expected below do not
        // depend on the client's own chart.
        const std::array<int, 14> skr03 = vorgabekonten(2);
        for (int art = 10; art <= 23; ++art)
            C1->setstandardkonto(art, skr03[size_t(art - 10)]);
        books().exec(u"INSERT INTO AnlK (Betrieb, KtoNr, Bezeichnung, WGArt, Anschaffungsdatum,"
                     u" Gesamtanschaffungspreis, Nutzungsdauer, Abschreibungsschluessel,"
                     u" Abschrbeginn, Bilpos, FiBuKto) VALUES (1, 1, 'Maschine', 1, ?, 12000,"
                     u" 120, 2, 1, 7, 420)"_s,
                     QVariantList{tag(2025, 3, 15)});
        // The asset's row alone is not enough: the acquisition is recorded as an addition of its
        // own, with the input tax of 19 % on 12000, that is 2280.
        Zugang z;
        z.art = 1;
        z.termin = tag(2025, 3, 15);
        z.nutzungsdauer = 120;
        z.betrag = 12000;
        z.verfahren = 2;
        z.wgart = 1;
        z.vorsteuer = 2280;
        C1->AddZugang(1, z, 0);
        // The client may already have these accounts; OR IGNORE keeps its rows and adds what is
        // lacking.
        for (int nr : {420, 4830})
            books().exec(u"INSERT OR IGNORE INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (?, 2,"
                         u" 'Konto')"_s,
                         QVariantList{nr});
        module->K.refresh();
        journal = std::make_unique<datamodule::TD_B1>(*module);
        w = std::make_unique<TA24>();
        w->show();
        pumpen();
        jahrWaehlen(2025);
    }
    void TearDown() override
    {
        // The window goes first, because the base class releases the journal module and closes the
        // client.
        w.reset();
        ParameterDialogsTest::TearDown();
    }
    void jahrWaehlen(int jahr)
    {
        const QList<QListWidgetItem *> i =
            w->ListBoxJahr->findItems(QString::number(jahr), Qt::MatchExactly);
        ASSERT_EQ(i.size(), 1);
        w->ListBoxJahr->setCurrentItem(i.first());
        // Setting the current item in code emits no itemClicked signal, so the list is rebuilt by
        // an explicit call.
        w->primanoteerzeugen();
    }
    QStringList liste()
    {
        QStringList z;
        QAbstractItemModel *m = w->DBGrid1->model();
        // Column 7 holds the posting text, which is enough to tell the proposals apart and to
        // check their order.
        for (int r = 0; r < m->rowCount(); ++r)
            z << m->index(r, 7).data().toString();
        return z;
    }
    QStringList journalzeilen()
    {
        QStringList z;
        // Read from the table itself rather than from the journal's dataset, so a row that is
        // still being typed does not count. A line reads like "4830/420 1000 Lineare Abschr. (1)".
        db::Rows r(books(), u"SELECT Soll, Haben, Bruttobetrag, Kommentar FROM J ORDER BY"
                            u" Zaehler"_s);
        while (r.next())
            z << u"%1/%2 %3 %4"_s.arg(r.integer(0))
                     .arg(r.integer(1))
                     .arg(r.number(2))
                     .arg(r.text(3));
        return z;
    }
    std::unique_ptr<TA24> w;
};

TEST_F(PostingWindowTest, BooksTheDepreciationOnceUnlessConfirmed)
{
    EXPECT_EQ(w->windowTitle(), u"Primanote"_s);
    // One acquisition yields three proposals: the purchase, its input tax and the depreciation,
    // which is dated at the end of the year.
    EXPECT_EQ(liste(), (QStringList{u"A/H (1)"_s, u"Steuerbuchung"_s, u"Lineare Abschr. (1)"_s}));
    QAbstractItemModel *m = w->DBGrid1->model();
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), u"Belegdatum"_s);
    EXPECT_EQ(m->index(2, 0).data().toString(), u"31.12.2025"_s);
    EXPECT_EQ(m->index(2, 2).data().toString(), u"4830"_s);
    EXPECT_EQ(m->index(2, 3).data().toString(), u"420"_s);
    EXPECT_EQ(m->index(1, 2).data().toString(), u"VSt-Kto"_s); // still to be chosen

    auto &dialoge = testing::scriptedDialogs();
    w->BitBtn20->click();
    pumpen();
    // 12000 over 120 months is 100 a month, and March to December are ten months, hence 1000. The
    // proposals whose account is still open are not transferred and leave the list.
    EXPECT_EQ(journalzeilen(), QStringList{u"4830/420 1000 Lineare Abschr. (1)"_s});
    EXPECT_TRUE(
        dialoge.messageTexts().contains(u"Die angegebenen Buchungen wurden durchgeführt."_s));
    EXPECT_FALSE(w->BitBtn1->isEnabled());
    EXPECT_EQ(liste(), QStringList{u"Lineare Abschr. (1)"_s});
    EXPECT_EQ(m->index(0, 7).data(Qt::ToolTipRole).toString(),
              u"Bereits in das Journal übertragen"_s);

    // The answers are queued before the click because the question is asked while the click is
    // being handled. No leaves the journal at one row; Yes books the same depreciation a second
    // time.
    dialoge.answer(ui::Button::No);
    w->BitBtn20->click();
    pumpen();
    EXPECT_EQ(journalzeilen().size(), 1);
    dialoge.answer(ui::Button::Yes);
    w->BitBtn20->click();
    pumpen();
    EXPECT_EQ(journalzeilen().size(), 2);
}

// The machine's purchase booked by hand (420 / bank) is not proposed again; the window says why.
TEST_F(PostingWindowTest, APurchaseInTheJournalIsNotProposedAgain)
{
    EXPECT_FALSE(w->HinweisJournal->isVisible());
    // The gross amount is 12000 + 2280 = 14280. This one row matches the purchase by account, date
    // and amount and removes both the purchase and its tax posting from the proposals. The voucher
    // number is stored padded and appears in the hint as 5.
    books().exec(u"INSERT INTO J (Zaehler, Belegdatum, Beleg, Soll, Haben, Nettobetrag,"
                 u" Bruttobetrag, Art) VALUES (1, ?, '     5', 420, 1200, 12000, 14280, 0)"_s,
                 QVariantList{tag(2025, 3, 15)});
    w->primanoteerzeugen();
    EXPECT_EQ(liste(), QStringList{u"Lineare Abschr. (1)"_s});
    EXPECT_TRUE(w->HinweisJournal->isVisible());
    EXPECT_EQ(w->HinweisJournal->text(),
              u"Bereits im Journal gebucht und daher nicht vorgeschlagen: Anlage 1, Anschaffung"
              u" am 15.03.2025 über 12.000,00 (Beleg 5 vom 15.03.2025)"_s);
}

TEST_F(PostingWindowTest, VouchersAloneOrAfterTheTransfer)
{
    report::testing::ScopedFakePrinter drucker;
    QTemporaryDir dir;
    drucker.printer.outputFile = dir.filePath(u"beleg.pdf"_s);
    module->setpromptvordemdruck(false);
    // The starting number has to be entered before the list is built, since the proposals are
    // numbered then; the voucher printed below must carry the 7.
    w->EditStart->setText(u"7"_s);
    w->primanoteerzeugen();
    EXPECT_FALSE(w->CheckBoxBelege->isChecked());
    EXPECT_EQ(w->Button1->text(), u"Nur Belege drucken"_s);

    // "Nur Belege drucken" keeps only what can be booked and books nothing.
    w->Button1->click();
    pumpen();
    EXPECT_EQ(liste(), QStringList{u"Lineare Abschr. (1)"_s});
    EXPECT_TRUE(journalzeilen().isEmpty());
    EXPECT_TRUE(w->Button1->isEnabled());
    // Pages are joined by form feeds, and simplified turns runs of white space into single blanks,
    // so the comparison does not depend on the column spacing of the PDF.
    const QString text = report::testing::readPdfLayout(drucker.printer.outputFile).join(u'\f');
    EXPECT_TRUE(text.simplified().contains(u"Buchungsbeleg Nr. 7 Belegdatum: 31.12.2025"_s))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u"Lineare Abschr. (1)"_s));

    // With the print dialog: cancelled, no voucher; "Buchen" with "Belege drucken" prints after
    // the transfer.
    struct Druckdialog : coreui::PrintSetupDialog {
        bool exec(QWidget *, int &) override { return ok; }
        void setCopies(int) override {}
        bool ok = false;
    } dialog;
    coreui::setPrintSetupDialog(&dialog);
    // The dialog is a local object while the registered pointer outlives the test. The guard is
    // declared later and so runs first, clearing the pointer before the object is gone, even when
    // an assertion fails.
    const auto zurueck = qScopeGuard([] { coreui::setPrintSetupDialog(nullptr); });
    // The file of the first print is removed, so that its existence afterwards can only come from
    // a new print.
    QFile::remove(drucker.printer.outputFile);
    module->setpromptvordemdruck(true);
    w->Button1->click();
    pumpen();
    EXPECT_FALSE(QFile::exists(drucker.printer.outputFile));
    w->CheckBoxBelege->setChecked(true);
    dialog.ok = true;
    w->BitBtn20->click();
    pumpen();
    EXPECT_EQ(journalzeilen(), QStringList{u"4830/420 1000 Lineare Abschr. (1)"_s});
    EXPECT_TRUE(QFile::exists(drucker.printer.outputFile));
}

TEST_F(PostingWindowTest, EditingTheGrossAmountSetsTheNetAmount)
{
    QAbstractItemModel *m = w->DBGrid1->model();
    // Row 1 is the tax posting and column 5 its gross amount, typed in German notation. The net
    // amount becomes the same 2000; no tax is taken out of it.
    ASSERT_TRUE(m->setData(m->index(1, 5), u"2.000,00"_s, Qt::EditRole));
    // The edit stays in the dataset until it is posted; the query below reads the database and
    // would otherwise see the old amount.
    B1->DPN.post();
    EXPECT_EQ(books().selectValue(u"SELECT BetragN FROM DPN WHERE Art = 41"_s).toDouble(), 2000);
}

TEST_F(PostingWindowTest, MonthListKeepsOneRange)
{
    QListWidget &monate = *w->ListBoxMonat;
    // Imitates the list's own behaviour: the click toggles the item first, and only then does
    // monatGeklickt straighten the selection into one range. Rows count from 0, whereas gewaehlt
    // returns months from 1.
    const auto klick = [&](int monat) {
        monate.item(monat)->setSelected(!monate.item(monat)->isSelected());
        w->monatGeklickt(monat);
    };
    const auto gewaehlt = [&] {
        QList<int> z;
        for (int i = 0; i < 12; ++i) {
            if (monate.item(i)->isSelected())
                z << i + 1;
        }
        return z;
    };
    klick(5);
    EXPECT_EQ(gewaehlt(), (QList<int>{1, 2, 3, 4, 5, 6}));
    // The depreciation is dated 31.12. and falls outside January to June; the two postings of
    // March remain.
    EXPECT_EQ(liste(), (QStringList{u"A/H (1)"_s, u"Steuerbuchung"_s}));
    // Selecting October extends the range to it. Clicking it again cuts the range off just before
    // it, at September; by the same rule, deselecting January leaves no month and an empty list.
    klick(9);
    EXPECT_EQ(gewaehlt(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    klick(9);
    EXPECT_EQ(gewaehlt(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    klick(0);
    EXPECT_TRUE(gewaehlt().isEmpty());
    EXPECT_TRUE(liste().isEmpty());
    // A double click replaces the range by the one month, here row 4, which is May.
    w->monatDoppelklick(4);
    EXPECT_EQ(gewaehlt(), QList<int>{5});
}

TEST_F(PostingWindowTest, ARowBeingTypedInTheJournalIsDiscardedOnlyWhenConfirmed)
{
    db::Table &J = journal->J;
    J.append();
    J.fieldByName(u"Kommentar"_s).setAsString(u"angefangen"_s);
    // Cancel stops the booking altogether: the half-typed row stays in its insert state and
    // nothing reaches the journal.
    testing::scriptedDialogs().answer(ui::Button::Cancel);
    w->buchen();
    EXPECT_EQ(J.state(), db::DataSetState::Insert);
    EXPECT_TRUE(journalzeilen().isEmpty());
    testing::scriptedDialogs().answer(ui::Button::No);
    w->buchen();
    // No gives up the typed row and goes on booking. The single journal row is the depreciation,
    // and the new row begun afterwards is not counted because it has not been posted.
    EXPECT_EQ(journalzeilen().size(), 1);
    // A fresh new row is started afterwards.
    EXPECT_EQ(J.state(), db::DataSetState::Insert);
    EXPECT_NE(J.fieldByName(u"Kommentar"_s).asString(), u"angefangen"_s);
    // Drops the unposted row, so that the fixture does not close the journal in the middle of an
    // insert.
    J.cancel();
}

TEST_F(PostingWindowTest, FitsTheSmallScreen)
{
    // The client area of 740 leaves 28 pixels for title bar and frame on a screen 768 high. The
    // minimum height matters as well, because a layout that needs more room would not let the
    // window shrink to that size.
    w->resize(1366, 740);
    pumpen();
    EXPECT_TRUE(w->BitBtnSchliessen->isVisible());
    EXPECT_LE(w->frameGeometry().height(), 768);
    EXPECT_LE(w->minimumSizeHint().height(), 700);
}

} // namespace
} // namespace zelto::assets
