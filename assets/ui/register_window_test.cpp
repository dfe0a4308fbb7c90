/*
 * Drives the asset register through its real window, engine and client database, and checks
 * widgets as well as stored rows. The base fixture prepares a client; a test then opens the
 * window, enters assets through the shared table in B1 and reads the result from the window or by
 * SQL. B1 and C1 are globals that live from the opening until the register is released, so they
 * may not be used before or after. Dialogs run modally: the step that operates one has to be
 * queued, or its answer scripted, before the call that opens it. The derived fixtures add events,
 * the rate grid, the asset picker and the main menu.
 */
#include "accounts/ui/modal_window_test_support.h"
#include "accounts/ui/standard_chart_window.h"
#include "assets/asset_data_module.h"
#include "assets/asset_routines.h"
#include "assets/depreciation_module.h"
#include "assets/rate_adjustment.h"
#include "assets/ui/asset_picker.h"
#include "assets/ui/asset_register.h"
#include "assets/ui/event_dialog.h"
#include "assets/ui/rate_grid.h"
#include "assets/ui/register_window.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/journal_windows.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "platform/db/rows.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "platform/ui/scripted_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

namespace zelto::assets {
namespace {

using namespace Qt::Literals::StringLiterals;
using accounts::fenstertest::pumpen;

// Gives the same day number as the fixture's tag(), which is protected and cannot be reached from
// the parameter lists at namespace level.
int datum(int y, int m, int d)
{
    return routines::sicheresdatum(y, m, d);
}

// Base of the other fixtures: a client with the depreciation table in place, the open register
// window and a quick way to enter an asset.
class RegisterWindowTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        const QString ziel = client.tempvz() + u"/reserve/ABSCHTAB.txt"_s;
        // QFile::copy() does not overwrite, so a table left from an earlier run has to go first.
        // The result of the removal does not matter, because the file is usually absent.
        QFile::remove(ziel);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELTO_ASSET_FIXTURES "/ABSCHTAB.txt"), ziel));
        // Both start dates are fixed to given days, so that the expected amounts and choices rest
        // on known settings.
        module->setwjstart(tag(2024, 1, 1));
        module->setgtstart(tag(1980, 1, 1));
    }
    // The register is closed before the client, because its window and tables still work on the
    // client's database.
    void TearDown() override
    {
        schliessen();
        OpenClientTest::TearDown();
    }

    static int tag(int y, int m, int d) { return routines::sicheresdatum(y, m, d); }

    // Opens the register without running it modally, so the test keeps control. The window stays
    // reachable through fenster for the helpers and for TearDown().
    TA1 &oeffnen()
    {
        fenster = anlagenverwaltungOeffnen(besitzer);
        EXPECT_NE(fenster, nullptr);
        fenster->show();
        pumpen();
        return *fenster;
    }
    // Can be called more than once: a test may close the window itself and TearDown() calls this
    // again. The window is rejected if there is one, while the release runs in either case and
    // takes B1 and C1 with it.
    void schliessen()
    {
        if (fenster) {
            fenster->reject();
            pumpen();
        }
        anlagenverwaltungFreigeben();
        fenster = nullptr;
    }

    // A new asset typed into the window and saved.
    void anlageErfassen(const QString &name, int wgart, int datum, double netto, int jahre)
    {
        // The record goes in through the table that the window shows, so its saving rules run and
        // its fields follow. An open register is required, since B1 is null without one.
        db::Table &a = B1->ANLK;
        a.append();
        a.fieldByName(u"Bezeichnung"_s).setAsString(name);
        a.fieldByName(u"WGArt"_s).setAsInteger(wgart);
        a.fieldByName(u"Anschaffungsdatum"_s).setAsDate(datum);
        a.fieldByName(u"NutzBeginn"_s).setAsDate(datum);
        a.fieldByName(u"Nettopreis"_s).setAsFloat(netto);
        // The field holds months while the window shows years: 6 years are stored as 72 and read
        // "6" in the window.
        a.fieldByName(u"Nutzungsdauer"_s).setAsInteger(jahre * 12);
        a.post();
        pumpen();
    }

    // Collects the entries in order, so that one comparison covers number, text and sequence.
    QStringList eintraege(const QComboBox &box)
    {
        QStringList t;
        for (int i = 0; i < box.count(); ++i)
            t << box.itemText(i);
        return t;
    }

    // The owner handed to the register. It is a member, so it still exists while TearDown() closes
    // the window.
    QWidget besitzer;
    // Not owned here. It has to be set to null once the window is closed, or schliessen() would
    // reject a window that is gone.
    TA1 *fenster = nullptr;
};

// Follows one car from its entry to the fields, the plan and the schedule. The first asset of the
// client gets number 1, and the acquisition is the first row of its plan.
TEST_F(RegisterWindowTest, RecordsAnAssetAndShowsItsPlanAndSchedule)
{
    TA1 &w = oeffnen();
    EXPECT_FALSE(w.PageControl1->isVisible()); // no asset yet
    EXPECT_TRUE(anlagenverwaltungaktiv());
    anlageErfassen(u"Pkw Kombi"_s, 1, tag(2024, 3, 15), 24000, 6);
    EXPECT_EQ(w.KtoNr->text(), u"1"_s);
    EXPECT_EQ(w.Bezeichnung->text(), u"Pkw Kombi"_s);
    EXPECT_EQ(w.Gesamtanschaffungspreis->text(), u"24.000,00"_s);
    EXPECT_EQ(w.Nutzungsdauer->text(), u"6"_s);
    EXPECT_EQ(w.ebp->toolTip(), QString()); // no position, no label
    EXPECT_EQ(w.Abschreibungsschluessel->currentText(), u"Linear"_s);
    EXPECT_GT(w.DBGridPlan->model()->rowCount(), 2);
    EXPECT_EQ(w.DBGridPlan->model()->index(0, 1).data().toString(), u"Anschaffung/Herstellung"_s);
    EXPECT_GT(w.DBGridAnschaffung->model()->rowCount(), 0);
    // The window has to open within a screen of 1366 by 768, frame included.
    EXPECT_LE(w.frameGeometry().width(), 1366);
    EXPECT_LE(w.frameGeometry().height(), 768);
}

// Takes an account from the separate list window into the asset: a double click opens the list,
// typing a number selects its row, and returning to the register brings the account over.
TEST_F(RegisterWindowTest, StandardAccountListPicksTheLedgerAccount)
{
    // Three accounts are added to the client's own chart, because the test picks the third row of
    // the list and would otherwise depend on what the chart holds.
    for (const int nr : {420, 440, 490})
        module->books().exec(
            u"INSERT INTO Rahmen (KR, Art, Nr, Text, Akt, BP, Klasse, Ust, GF1,"
            u" GF2, GF3, GF4, EA) VALUES (?, 1, ?, 'Anlage', 1, 120101, 0, 0, 1, 1, 1, 1, 1)"_s,
            QVariantList{module->getkr(), nr});
    // The journal module and the list are created before the register, which then finds and
    // borrows the list for its account field.
    datamodule::TD_B1 journal(*module);
    accounts::TD_Q1 liste;
    TA1 &w = oeffnen();
    anlageErfassen(u"Drehbank"_s, 1, tag(2024, 3, 15), 12000, 10);
    w.activateWindow();
    QTest::mouseDClick(w.FiBuKto, Qt::LeftButton);
    pumpen();
    // Beside the modal register window and usable: a window of its own.
    ASSERT_TRUE(liste.isVisible());
    EXPECT_EQ(liste.parent(), &w);
    ASSERT_GE(liste.zeilen().size(), 3u);
    const int konto = liste.zeilen()[2].nr;
    auto *suche = liste.findChild<QLineEdit *>(u"Edit1"_s);
    ASSERT_NE(suche, nullptr);
    QTest::keyClicks(suche, QString::number(konto));
    pumpen();
    // Checks that the search has reached the wanted row before the window changes, since it is the
    // current row that is carried over.
    ASSERT_EQ(liste.zeilen()[size_t(liste.aktuelleZeile())].nr, konto);
    // Back in the register window: the account is the asset's.
    w.activateWindow();
    // Window activation arrives asynchronously, so the test waits for it before it reads the
    // field.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.isActiveWindow(); }));
    pumpen();
    EXPECT_EQ(w.FiBuKto->text(), QString::number(konto));
    // The account reaches the database with this post, so the SELECT has to come after it.
    B1->ANLK.post();
    EXPECT_EQ(module->books()
                  .selectValue(u"SELECT FiBuKto FROM AnlK WHERE Bezeichnung = 'Drehbank'"_s)
                  .toInt(),
              konto);
    // The register window closes: the list goes back to the client, hidden.
    schliessen();
    EXPECT_EQ(liste.parent(), nullptr);
    EXPECT_FALSE(liste.isVisible());
    EXPECT_EQ(liste.aufrufer, nullptr);
}

// Closing and releasing are two steps. After reject() the register counts as inactive; after
// anlagenverwaltungFreigeben() the engine, the data module, the window and the picker are gone and
// their pointers are null.
TEST_F(RegisterWindowTest, ClosingReleasesTheRegister)
{
    oeffnen();
    EXPECT_NE(C1, nullptr);
    EXPECT_NE(B1, nullptr);
    EXPECT_NE(anlagenauswahl(), nullptr);
    fenster->reject();
    fenster = nullptr;
    pumpen();
    EXPECT_FALSE(anlagenverwaltungaktiv());
    anlagenverwaltungFreigeben();
    EXPECT_EQ(C1, nullptr);
    EXPECT_EQ(B1, nullptr);
    EXPECT_EQ(registerfenster(), nullptr);
    EXPECT_EQ(anlagenauswahl(), nullptr);
}

// An acquisition date and the depreciation methods the window must offer for it, in the order of
// the box.
struct Verfahrensfall {
    int y, m, d;
    QStringList verfahren;
};

class MethodChoices : public RegisterWindowTest,
                      public ::testing::WithParamInterface<Verfahrensfall> {};

// The date is the one value that varies; kind, price and useful life stay the same. A difference
// in the list can therefore come from nothing but the date.
TEST_P(MethodChoices, OfAMovableAssetByAcquisitionDate)
{
    const Verfahrensfall &f = GetParam();
    TA1 &w = oeffnen();
    anlageErfassen(u"Maschine"_s, 1, tag(f.y, f.m, f.d), 10000, 5);
    pumpen();
    EXPECT_EQ(eintraege(*w.Abschreibungsschluessel), f.verfahren);
}

const QStringList vier = {u"Linear"_s, u"Degressiv"_s, u"Optimiert (degr.->linear)"_s,
                          u"Individueller Plan"_s};
// The two declining methods come and go with the date: offered on 1 May 2024, withheld on 1 March
// 2025 and offered again on 1 July 2025. The shorter list keeps the straight-line method and the
// individual plan.
INSTANTIATE_TEST_SUITE_P(Daten, MethodChoices,
                         ::testing::Values(Verfahrensfall{2024, 5, 1, vier},
                                           Verfahrensfall{
                                               2025, 3, 1, {u"Linear"_s, u"Individueller Plan"_s}},
                                           Verfahrensfall{2025, 7, 1, vier}));

// An acquisition date with the client's postal code, and the starts of depreciation to be offered
// for them.
struct Beginnfall {
    int y, m, d;
    QString plz;
    QStringList beginn;
};

class StartChoices : public RegisterWindowTest, public ::testing::WithParamInterface<Beginnfall> {};

TEST_P(StartChoices, OfAStraightLineMovableAssetByDateAndPostalCode)
{
    const Beginnfall &f = GetParam();
    // The postal code is stored before the window opens and the asset is entered, so that it is in
    // place when the choices are built.
    module->seteinstellung(67, 0, f.plz, u"PLZ"_s);
    TA1 &w = oeffnen();
    anlageErfassen(u"Regal"_s, 1, tag(f.y, f.m, f.d), 3000, 5);
    // The straight-line method is checked first because this case is about the starts offered for
    // that method.
    EXPECT_EQ(w.Abschreibungsschluessel->currentText(), u"Linear"_s);
    EXPECT_EQ(eintraege(*w.Abschrbeginn), f.beginn);
}

const QStringList beide = {u"Monatsbeginn"_s, u"Beginn des Halbjahres"_s};
// A code without a country prefix offers the month alone in 2010 but both starts at the end of
// 2003. With the prefix "A-" or "CH-" both starts are offered in 2010 too.
INSTANTIATE_TEST_SUITE_P(Daten, StartChoices,
                         ::testing::Values(Beginnfall{2010, 6, 30, u"10115"_s, {u"Monatsbeginn"_s}},
                                           Beginnfall{2010, 6, 30, u"A-1010"_s, beide},
                                           Beginnfall{2010, 6, 30, u"CH-8001"_s, beide},
                                           Beginnfall{2003, 12, 31, u"10115"_s, beide}));

// A building saved with its dates, then a useful life typed into the window.
struct Gebaeudefall {
    // The kind of asset, as stored in WGArt; the cases use 2 for the business building and 3 for
    // the residential one.
    int wgart;
    int bauantrag, fertig, anschaffung;
    // The life in years, as the user would type it.
    QString eingabe;
    // The life expected in the table afterwards, in months.
    int monate;
    QString frage; // empty: none asked
};

class BuildingLives : public RegisterWindowTest,
                      public ::testing::WithParamInterface<Gebaeudefall> {};

// Enters a building with a life of 50 years, adds its dates and then types a life into the window.
// The dates need a second edit because anlageErfassen() does not set them, and they have to be
// saved before the life is typed.
TEST_P(BuildingLives, TakeTheStatutoryLife)
{
    const Gebaeudefall &f = GetParam();
    TA1 &w = oeffnen();
    anlageErfassen(u"Halle"_s, f.wgart, f.anschaffung, 500000, 50);
    db::Table &a = B1->ANLK;
    a.edit();
    a.fieldByName(u"Bauantrag"_s).setAsDate(f.bauantrag);
    a.fieldByName(u"Fertig"_s).setAsDate(f.fertig);
    a.post();
    pumpen();
    // The answer is scripted first, because the question comes up while editingFinished is being
    // handled and nobody could answer it then.
    if (!f.frage.isEmpty())
        testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation, f.frage,
                                                 ui::Button::No);
    w.Nutzungsdauer->setText(f.eingabe);
    // setText() does not emit editingFinished, so the signal that normally follows Enter or a
    // change of focus is sent by hand.
    Q_EMIT w.Nutzungsdauer->editingFinished();
    pumpen();
    EXPECT_EQ(a.fieldByName(u"Nutzungsdauer"_s).asInteger(), f.monate);
    // Fails if the expected question was never asked, which the stored months alone would not
    // show.
    testing::scriptedDialogs().verifyAllAnswersUsed();
}

// The results are months: 25 years are 300, 400 months are 33 1/3 years, and 40 years are 480. The
// first three cases type 1, which gives way to the statutory life without a question. The last
// types 20, is asked, and keeps 20 times 12, that is 240.
INSTANTIATE_TEST_SUITE_P(
    Daten, BuildingLives,
    ::testing::Values(
        // A business building applied for in 1986: bought 1993 25 years, bought 2001 33 years.
        Gebaeudefall{2, datum(1986, 1, 1), datum(1990, 1, 1), datum(1993, 6, 30), u"1"_s, 300, {}},
        Gebaeudefall{2, datum(1986, 1, 1), datum(1990, 1, 1), datum(2001, 1, 2), u"1"_s, 400, {}},
        // A residential building completed 1990 and bought 1991: 40 years.
        Gebaeudefall{3, datum(1989, 1, 1), datum(1990, 5, 1), datum(1991, 3, 1), u"1"_s, 480, {}},
        // Another life is asked about; "Nein" keeps it.
        Gebaeudefall{2, datum(1986, 1, 1), datum(1990, 1, 1), datum(1993, 6, 30), u"20"_s, 240,
                     u"Soll die Nutzungsdauer auf den vorgeschriebenen\rWert von 25 Jahren "
                     u"gesetzt werden?"_s}));

// Turns an ordinary asset into a pooled one by choosing its kind in the window. The fixed
// parameters must be stored, shown and locked against input.
TEST_F(RegisterWindowTest, PooledLowValueAssetTakesItsFixedParameters)
{
    TA1 &w = oeffnen();
    anlageErfassen(u"Bürostuhl"_s, 1, tag(2024, 2, 1), 600, 4);
    w.WGArt->setCurrentText(u"Geringwertiges WG (Sammelposten)"_s);
    // Setting the text in code does not emit activated, which stands for a choice by the user, so
    // it is sent here.
    Q_EMIT w.WGArt->activated(w.WGArt->currentIndex());
    pumpen();
    db::Table &a = B1->ANLK;
    // The choice saves the record itself; the test makes no post of its own.
    EXPECT_EQ(a.state(), db::DataSetState::Browse);
    EXPECT_EQ(a.fieldByName(u"WGArt"_s).asInteger(), 10);
    // The life of 4 years entered before is replaced: 60 months, shown as 5 years.
    EXPECT_EQ(a.fieldByName(u"Nutzungsdauer"_s).asInteger(), 60);
    EXPECT_EQ(a.fieldByName(u"Abschreibungsschluessel"_s).asInteger(), 2);
    EXPECT_EQ(a.fieldByName(u"Abschrbeginn"_s).asInteger(), 3);
    EXPECT_EQ(a.fieldByName(u"Restwert"_s).asFloat(), 0);
    EXPECT_EQ(a.fieldByName(u"EWert"_s).asFloat(), 0);
    EXPECT_EQ(w.Nutzungsdauer->text(), u"5"_s);
    EXPECT_EQ(w.Abschrbeginn->currentText(), u"Jahresbeginn"_s);
    EXPECT_FALSE(w.Nutzungsdauer->isEnabled());
    EXPECT_FALSE(w.Abschreibungsschluessel->isEnabled());
    EXPECT_FALSE(w.Abschrbeginn->isEnabled());
    // This value makes ereignisHinzufuegen() open the short dialog.
    EXPECT_EQ(w.BitBtn1->property("Tag").toInt(), 10);
}

// Of 190 input tax 57 is not deductible: 57 / 190 is 30 %, which is above the 25 % named in the
// tool tip. Capitalising is then compulsory, so the box is ticked and read-only, and the remaining
// 70 % go into P15A.
TEST_F(RegisterWindowTest, NonDeductibleInputTaxAboveTheShareMustBeCapitalised)
{
    TA1 &w = oeffnen();
    anlageErfassen(u"Drucker"_s, 1, tag(2024, 2, 1), 1000, 3);
    // The total is entered before its non-deductible part, because the share is worked out from
    // both.
    for (auto [feld, text] : {std::pair{w.Vorsteuer, u"190"_s}, {w.NAVorsteuer, u"57"_s}}) {
        feld->setFocus();
        feld->setText(text);
        Q_EMIT feld->editingFinished();
    }
    pumpen();
    db::Table &a = B1->ANLK;
    EXPECT_TRUE(a.fieldByName(u"VStAkt"_s).asBoolean());
    EXPECT_TRUE(w.VStAkt->isChecked());
    EXPECT_TRUE(w.VStAkt->property("nurLesen").toBool());
    // Beginning and end of the tool tip are compared separately; the limit amount between them is
    // left open. A mismatch prints the full text.
    EXPECT_TRUE(w.VStAkt->toolTip().startsWith(u"Bei Beträgen über 25% der Vorsteuer oder über "_s))
        << w.VStAkt->toolTip().toStdString();
    EXPECT_TRUE(w.VStAkt->toolTip().endsWith(u" besteht kein Wahlrecht!"_s));
    EXPECT_EQ(w.anteilVSt->text(), u"= 30% der"_s);
    EXPECT_EQ(a.fieldByName(u"P15A"_s).asInteger(), 70);
}

TEST_F(RegisterWindowTest, RemovingTheAcquisitionIsRefused)
{
    TA1 &w = oeffnen();
    anlageErfassen(u"Pkw"_s, 1, tag(2024, 3, 15), 24000, 6);
    // Puts the table on the oldest row, the acquisition, because ereignisEntfernen() works on the
    // current record.
    B1->ANLPLAN.first();
    w.ereignisEntfernen();
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().contains(
        u"Dieses Ereignis darf nicht gelöscht werden!"_s));
}

// "Ereignis hinzufügen" with `schritt` run on the dialog once it is up.
class EventTest : public RegisterWindowTest {
protected:
    void ereignis(const QString &dialog, std::function<void(QWidget &)> schritt)
    {
        // The step is queued first, since ereignisHinzufuegen() does not return until its dialog
        // closes. The step must close the dialog itself, or the test would hang.
        zelto::testing::imNaechstenModalen<QWidget>(std::move(schritt), dialog, fenster);
        fenster->ereignisHinzufuegen();
        pumpen();
    }
    // Enters text as a finished input: setText() alone would leave out the dialog's checks and its
    // reformatting.
    static void eingeben(QLineEdit *e, const QString &text)
    {
        e->setText(text);
        Q_EMIT e->editingFinished();
    }
    // The movements grid as "date | event | amount | book value".
    QStringList bewegungen()
    {
        QStringList zeilen;
        QAbstractItemModel *m = fenster->DBGridPlan->model();
        for (int r = 0; r < m->rowCount(); ++r) {
            QStringList z;
            for (int c = 0; c < 4; ++c)
                z << m->index(r, c).data().toString();
            zeilen << z.join(u" | "_s);
        }
        return zeilen;
    }
    // Reads one kind of event from the database instead of the grid, so that stored dates and
    // amounts are compared without the display format of the window.
    QStringList zeilenDerArt(int art)
    {
        QStringList zeilen;
        db::Rows r(C1->books(),
                   u"SELECT Termin, Betrag FROM AnlPlan WHERE Art = ? ORDER BY Termin"_s,
                   QVariantList{art});
        while (r.next())
            zeilen << routines::datumtext(r.integer(0)) + u' ' +
                          QString::number(r.number(1), 'f', 2);
        return zeilen;
    }
};

// Sells 40 % of a machine in the middle of its first year and checks the row in the grid.
TEST_F(EventTest, PartialSaleShowsTheReducedBookValue)
{
    oeffnen();
    anlageErfassen(u"Maschine"_s, 1, tag(2024, 1, 1), 12000, 5);
    ereignis(u"TE1"_s, [](QWidget &w) {
        auto &d = static_cast<TE1 &>(w);
        // Picks the kind of event first. A sale starts with a share of 100 %, so leaving the field
        // alone means a full disposal.
        d.waehlen(1);
        EXPECT_EQ(d.ABetrag->text(), u"100%"_s);
        eingeben(d.ADatum, u"30.06.2024"_s);
        eingeben(d.ABetrag, u"40"_s);
        EXPECT_EQ(d.ABetrag->text(), u"40%"_s);
        d.BitBtnOK->click();
    });
    const QStringList zeilen = bewegungen();
    const auto abgang = std::find_if(zeilen.begin(), zeilen.end(), [](const QString &z) {
        return z.contains(u"teilweiser Abgang"_s);
    });
    ASSERT_NE(abgang, zeilen.end()) << zeilen.join(u'\n').toStdString();
    // 40 % of the book value less the half year's depreciation leave.
    EXPECT_EQ(*abgang, u"30.06.2024 | teilweiser Abgang | -4.323,95 | 7.676,05"_s)
        << zeilen.join(u'\n').toStdString();
}

// The date typed moves to the year's end, 31 December. The dialog then proposes the book value
// there, 10,000 less one year's 2,000. Entering 5,000 makes the write-down 3,000, stored as a
// negative amount of kind 33.
TEST_F(EventTest, WriteDownToAValue)
{
    oeffnen();
    anlageErfassen(u"Maschine"_s, 1, tag(2024, 1, 1), 10000, 5);
    ereignis(u"TE1"_s, [](QWidget &w) {
        auto &d = static_cast<TE1 &>(w);
        d.waehlen(3);
        eingeben(d.TDatum, u"15.12.2024"_s);
        EXPECT_EQ(d.TDatum->text(), u"31.12.2024"_s);
        EXPECT_EQ(d.TTeilwert->text(), u"8.000,00"_s);
        eingeben(d.TTeilwert, u"5000"_s);
        EXPECT_EQ(d.TBetrag->text(), u"3.000,00"_s);
        d.BitBtnOK->click();
    });
    EXPECT_EQ(zeilenDerArt(33), QStringList{u"31.12.2024 -3000.00"_s});
}

// For a pool of 2020 the fifth year ends on 31 December 2024, which the dialog proposes. The
// earlier date is set without editingFinished, so it is the OK button that has to deal with it.
// The stored event keeps the proposed date, and its amount is 0.00 because the pool is written off
// by then.
TEST_F(EventTest, PooledAssetIsNotSoldBeforeTheEndOfItsFifthYear)
{
    TA1 &w = oeffnen();
    anlageErfassen(u"Sammelposten 2020"_s, 10, tag(2020, 3, 10), 500, 5);
    pumpen();
    ASSERT_EQ(w.BitBtn1->property("Tag").toInt(), 10);
    ereignis(u"TE2"_s, [](QWidget &w) {
        auto &d = static_cast<TE2 &>(w);
        EXPECT_EQ(d.ADatum->text(), u"31.12.2024"_s);
        d.ADatum->setText(u"30.06.2023"_s);
        d.BitBtnOK->click();
    });
    EXPECT_EQ(zeilenDerArt(30), QStringList{u"31.12.2024 0.00"_s});
}

// Accepting the dialog with a change of 0 years must add no event of kind 37. The asset is still
// saved again afterwards, so the comparison also shows that this saving leaves the plan as it was.
TEST_F(EventTest, UsefulLifeChangeOfNoYearsDoesNothing)
{
    oeffnen();
    anlageErfassen(u"Maschine"_s, 1, tag(2024, 1, 1), 10000, 5);
    const QStringList vorher = bewegungen();
    ereignis(u"TE1"_s, [](QWidget &w) {
        auto &d = static_cast<TE1 &>(w);
        d.waehlen(5);
        eingeben(d.CNplusminus, u"0"_s);
        d.BitBtnOK->click();
    });
    EXPECT_EQ(bewegungen(), vorher);
    EXPECT_TRUE(zeilenDerArt(37).isEmpty());
}

// Kind 4 is land, which has no planned rates. The method must stop with a message, because an open
// rate grid would wait for input here.
TEST_F(RegisterWindowTest, AssetWithoutPlannedRatesHasNothingToAdjust)
{
    TA1 &w = oeffnen();
    anlageErfassen(u"Grundstück"_s, 4, tag(2024, 1, 1), 80000, 5);
    w.ratenAnpassen();
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().contains(
        u"Es sind keine anpassbaren Raten vorhanden"_s));
}

// Works on the rate plan and its table model directly, without the dialog around them.
class RateGridTest : public EventTest {
protected:
    // Joins columns 2 and 3, amount and book value, row by row, so that one comparison shows the
    // whole course of the plan.
    QStringList raster(const QAbstractItemModel &m)
    {
        QStringList zeilen;
        for (int r = 0; r < m.rowCount(); ++r)
            zeilen << m.index(r, 2).data().toString() + u" / "_s + m.index(r, 3).data().toString();
        return zeilen;
    }
};

// Changes rates in memory and stores nothing. The acquisition row and text that is no number are
// refused; a rate typed without a sign is taken as a deduction, so 500 becomes -500.
TEST_F(RateGridTest, ATypedRateRecomputesTheBookValuesBelow)
{
    oeffnen();
    anlageErfassen(u"Maschine"_s, 1, tag(2024, 1, 1), 10000, 5);
    Ratenplan plan(*C1, 1);
    Ratenmodell m(plan, 1);
    EXPECT_FALSE(m.setData(m.index(0, 2), u"500"_s, Qt::EditRole)); // the acquisition
    EXPECT_FALSE(m.setData(m.index(1, 2), u"viel"_s, Qt::EditRole));
    ASSERT_TRUE(m.setData(m.index(1, 2), u"500"_s, Qt::EditRole));
    // The rates in between keep their 2,000 and the last one takes up the difference: 10,000 less
    // 500 less three times 2,000 leaves 3,500.
    EXPECT_EQ(raster(m), (QStringList{u"10.000,00 / 10.000,00"_s, u"-500,00 / 9.500,00"_s,
                                      u"-2.000,00 / 7.500,00"_s, u"-2.000,00 / 5.500,00"_s,
                                      u"-2.000,00 / 3.500,00"_s, u"-3.500,00 / 0,00"_s}));
    // A rate that would take the book value below zero is cut.
    ASSERT_TRUE(m.setData(m.index(2, 2), u"-12.000"_s, Qt::EditRole));
    // After the first rate 9,500 is left, so 12,000 is cut to that amount and nothing remains for
    // the last row.
    EXPECT_EQ(m.index(2, 2).data().toString(), u"-9.500,00"_s);
    EXPECT_EQ(m.index(5, 2).data().toString(), u"0,00"_s);
}

// Stores one changed rate in a plan that ends with a sale. Apart from the typed rate and the one
// that balances it, the amounts of the plan must come back from the database unchanged.
TEST_F(RateGridTest, StoringKeepsEveryUntouchedAmount)
{
    oeffnen();
    anlageErfassen(u"Maschine"_s, 1, tag(2024, 1, 1), 12000, 5);
    ereignis(u"TE1"_s, [](QWidget &w) {
        auto &d = static_cast<TE1 &>(w);
        d.waehlen(1);
        // The share is not touched and stays at 100 %, so the sale on 30 June 2028 ends the plan.
        eingeben(d.ADatum, u"30.06.2028"_s);
        d.BitBtnOK->click();
    });
    const double abgang =
        C1->books().selectValue(u"SELECT Betrag FROM AnlPlan WHERE Art = 30"_s).toDouble();
    // Makes sure a real book value is left to sell, roughly 1,200 after four and a half years at
    // 2,400. With nothing left the checks below would say little.
    ASSERT_LT(abgang, -1000);
    // Reads the amounts in the order of the grid's rows, so that an index means the same row in
    // both. It is called before and after storing.
    const auto betraege = [] {
        QList<double> b;
        db::Rows r(C1->books(),
                   u"SELECT Betrag FROM AnlPlan WHERE KtoNr = 1 AND Art BETWEEN 10 AND 35"
                   u" ORDER BY Termin, Art, Indexdummy"_s);
        while (r.next())
            b << r.number(0);
        return b;
    };
    const QList<double> vorher = betraege();
    Ratenplan plan(*C1, 1);
    Ratenmodell m(plan, 1);
    ASSERT_TRUE(m.setData(m.index(1, 2), u"1000"_s, Qt::EditRole));
    const int letzte = m.rowCount() - 1;
    EXPECT_EQ(m.index(letzte, 1).data().toString(), u"Abgang"_s);
    // The sale keeps its amount, so the rate just before it has to bring the book value to exactly
    // that amount, and the sale then takes it to zero.
    EXPECT_EQ(m.index(letzte - 1, 3).data().toString(), betragohnewaehrung(-abgang));
    EXPECT_EQ(m.index(letzte, 3).data().toString(), u"0,00"_s);
    plan.speichern();
    const QList<double> nachher = betraege();
    ASSERT_EQ(nachher.size(), vorher.size());
    for (int i = 0; i < letzte; ++i) {
        // Row 1 is the typed rate and the row before the sale balances it; these two are meant to
        // differ.
        if (i == 1 || i == letzte - 1)
            continue;
        EXPECT_EQ(nachher[i], vorher[i]) << i;
    }
    // The schedule's rebuild keeps the disposal to the cent.
    EXPECT_NEAR(nachher[letzte], vorher[letzte], 0.005);
    EXPECT_EQ(nachher[1], -1000);
    // Both changed rates must be stored with kind 25: the typed one at the end of 2024 and the
    // balancing one on the day of the sale.
    db::Rows r(C1->books(),
               u"SELECT COUNT(*) FROM AnlPlan WHERE KtoNr = 1 AND Art = 25 AND Termin IN (?, ?)"_s,
               QVariantList{tag(2024, 12, 31), tag(2028, 6, 30)});
    ASSERT_TRUE(r.next());
    EXPECT_EQ(r.integer(0), 2);
}

// Opens the register with four assets and the picker beside it. Numbers, names and places are
// chosen so that each sort order gives a different sequence.
class PickerTest : public RegisterWindowTest {
protected:
    void SetUp() override
    {
        RegisterWindowTest::SetUp();
        oeffnen();
        for (auto [nr, name, ort] : {std::tuple{17, u"Pkw Golf"_s, u"Halle B"_s},
                                     {3, u"Pkw Passat"_s, u"Hof"_s},
                                     {5, u"Regal \"Ivar\""_s, u"Lager"_s},
                                     {8, u"Schreibtisch"_s, u"Büro"_s}}) {
            db::Table &a = B1->ANLK;
            a.append();
            // The numbers are given explicitly and out of order, with gaps that the test for the
            // next free number relies on.
            a.fieldByName(u"KtoNr"_s).setAsInteger(nr);
            a.fieldByName(u"Bezeichnung"_s).setAsString(name);
            a.fieldByName(u"Standort"_s).setAsString(ort);
            a.fieldByName(u"Anschaffungsdatum"_s).setAsDate(tag(2024, 1, 1));
            a.fieldByName(u"Nettopreis"_s).setAsFloat(1000);
            a.post();
        }
        pumpen();
        liste = anlagenauswahl();
        ASSERT_NE(liste, nullptr);
        liste->show();
        // Starts from a known order, because the tests compare whole lists of numbers.
        liste->sortieren(TF1::Sortierung::Konto);
        pumpen();
    }
    // Runs a search and returns the numbers left in the list, in list order. The text replaces the
    // one from the search before.
    QList<int> gesucht(const QString &text)
    {
        liste->EditSuche->setText(text);
        liste->suchen();
        return liste->nummern();
    }
    TF1 *liste = nullptr;
};

// Digits find the account number and also move the register to that asset. Other text is looked
// for anywhere in the name, without regard to case.
TEST_F(PickerTest, SearchesByNumberOrLiterallyInTheName)
{
    EXPECT_EQ(liste->nummern(), (QList<int>{3, 5, 8, 17}));
    EXPECT_EQ(gesucht(u"17"_s), QList<int>{17});
    EXPECT_EQ(B1->ANLK.fieldByName(u"KtoNr"_s).asInteger(), 17);
    EXPECT_EQ(gesucht(u"Pkw"_s), (QList<int>{3, 17}));
    EXPECT_EQ(gesucht(u"pkw"_s), (QList<int>{3, 17}));
    EXPECT_EQ(gesucht(u"\"Ivar\""_s), QList<int>{5});
    // A percent sign, a quotation mark or a piece of SQL counts as plain characters. No name
    // contains these two texts, so the list is empty.
    EXPECT_EQ(gesucht(u"%"_s), QList<int>{});
    EXPECT_EQ(gesucht(u"' OR 1=1 --"_s), QList<int>{});
    // Clearing the search brings the four assets back.
    liste->leeren();
    EXPECT_EQ(liste->nummern().size(), 4);
}

TEST_F(PickerTest, SortsByLocation)
{
    liste->sortieren(TF1::Sortierung::Standort);
    // By place the order is Büro, Halle B, Hof, Lager; by name it is Pkw Golf, Pkw Passat, Regal,
    // Schreibtisch.
    EXPECT_EQ(liste->nummern(), (QList<int>{8, 17, 3, 5}));
    EXPECT_EQ(liste->DBGrid1->model()->index(0, 3).data().toString(), u"Büro"_s);
    liste->sortieren(TF1::Sortierung::Bezeichnung);
    EXPECT_EQ(liste->nummern(), (QList<int>{17, 3, 5, 8}));
}

// Starts a new asset, steps through the free numbers and then types one that is taken. The new
// record must be given up in favour of the existing asset, and the number field locked again.
TEST_F(PickerTest, AnExistingNumberTypedForANewAssetShowsThatAsset)
{
    TA1 &w = *fenster;
    w.DBNavigator1->findChild<QToolButton *>(u"DBNavigator1_4"_s)->click();
    pumpen();
    ASSERT_EQ(B1->ANLK.state(), db::DataSetState::Insert);
    EXPECT_FALSE(w.KtoNr->isReadOnly());
    EXPECT_EQ(w.KtoNr->text(), u"4"_s); // the first free number from the first asset
    w.UpDown1Hoch->click();
    // Number 5 is taken, so one step up from 4 leads to 6, and one step down leads back to 4.
    EXPECT_EQ(w.KtoNr->text(), u"6"_s);
    w.UpDown1Runter->click();
    EXPECT_EQ(w.KtoNr->text(), u"4"_s);
    w.KtoNr->setText(u"17"_s);
    Q_EMIT w.KtoNr->editingFinished();
    pumpen();
    EXPECT_EQ(B1->ANLK.state(), db::DataSetState::Browse);
    EXPECT_EQ(B1->ANLK.fieldByName(u"KtoNr"_s).asInteger(), 17);
    EXPECT_TRUE(w.KtoNr->isReadOnly());
    EXPECT_EQ(w.Bezeichnung->text(), u"Pkw Golf"_s);
}

// "Nutzungsbeginn" follows the acquisition date typed for a new asset until the user types a
// start of use of its own.
TEST_F(RegisterWindowTest, StartOfUseFollowsTheAcquisitionDate)
{
    TA1 &w = oeffnen();
    w.DBNavigator1->findChild<QToolButton *>(u"DBNavigator1_4"_s)->click();
    pumpen();
    ASSERT_EQ(B1->ANLK.state(), db::DataSetState::Insert);
    // Types with real key events and leaves the field by Tab. The window sees a user's input this
    // way, and selecting the old text first means it is replaced, not extended.
    const auto tippen = [&](QLineEdit *feld, const QString &text) {
        feld->setFocus();
        pumpen();
        feld->selectAll();
        QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Tab);
        pumpen();
    };
    tippen(w.Bezeichnung, u"Notebook"_s);
    tippen(w.Anschaffungsdatum, u"15.03.2026"_s);
    EXPECT_EQ(w.NutzBeginn->text(), u"15.03.2026"_s);
    // The start of use has been filled by the window so far, so a second change of the acquisition
    // date still carries it along.
    tippen(w.Anschaffungsdatum, u"16.03.2026"_s);
    EXPECT_EQ(w.NutzBeginn->text(), u"16.03.2026"_s);
    // A start of use of its own stays.
    tippen(w.NutzBeginn, u"01.04.2026"_s);
    tippen(w.Anschaffungsdatum, u"17.03.2026"_s);
    EXPECT_EQ(w.NutzBeginn->text(), u"01.04.2026"_s);
    B1->ANLK.post();
    // The stored value is checked too: the user's own start, 1 April 2026, has to survive the
    // post.
    EXPECT_EQ(module->books().selectValue(u"SELECT NutzBeginn FROM AnlK"_s).toInt(),
              tag(2026, 4, 1));
}

// The ledger and depreciation accounts show account numbers of eight digits whole.
TEST_F(RegisterWindowTest, AccountFieldsShowLongNumbersWhole)
{
    TA1 &w = oeffnen();
    anlageErfassen(u"Pkw Kombi"_s, 1, tag(2024, 3, 15), 24000, 6);
    // The smallest the window gets.
    w.resize(w.minimumSizeHint());
    pumpen();
    for (QLineEdit *konto : {w.FiBuKto, w.PlAbKto, w.SoAbKto}) {
        konto->setText(u"12345678"_s);
        // The text must fit into the field's inner width with 8 pixels to spare, at the smallest
        // size of the window.
        EXPECT_GE(konto->contentsRect().width() - 8,
                  konto->fontMetrics().horizontalAdvance(konto->text()))
            << konto->objectName().toStdString();
    }
}

// The share of non-deductible input tax reads whole beside its field, also at its widest.
TEST_F(RegisterWindowTest, TheInputTaxShareReadsWhole)
{
    TA1 &w = oeffnen();
    anlageErfassen(u"Drucker"_s, 1, tag(2024, 2, 1), 1000, 3);
    // Equal amounts give a share of 100 %, the longest text the label has to show here.
    for (auto [feld, text] : {std::pair{w.Vorsteuer, u"190"_s}, {w.NAVorsteuer, u"190"_s}}) {
        feld->setFocus();
        QTest::keyClicks(feld, text);
        QTest::keyClick(feld, Qt::Key_Tab);
    }
    pumpen();
    ASSERT_EQ(w.anteilVSt->text(), u"= 100% der"_s);
    // A label narrower than its size hint would cut its text. This is checked at the opening size
    // and again at 1366 by 728.
    EXPECT_GE(w.anteilVSt->width(), w.anteilVSt->sizeHint().width());
    w.resize(1366, 768 - 40);
    pumpen();
    EXPECT_GE(w.anteilVSt->width(), w.anteilVSt->sizeHint().width());
}

// Whether `text` fits whole into the field a box gives its chosen text, as the style lays it out.
bool kastenZeigtGanz(const QComboBox &box, const QString &text)
{
    // The option is filled by hand so that the style can be asked about a text that is not
    // currently chosen. The rectangle it returns leaves out the arrow and the frame.
    QStyleOptionComboBox opt;
    opt.initFrom(&box);
    opt.frame = true;
    opt.currentText = text;
    const QRect feld =
        box.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &box);
    return feld.width() >= box.fontMetrics().horizontalAdvance(text);
}

// The start of depreciation reads whole ("Monatsbeginn", not "Monatsb…") at the size the window
// opens with and on the small screen, also the longest start.
TEST_F(RegisterWindowTest, TheStartOfDepreciationReadsWhole)
{
    TA1 &w = oeffnen();
    // The last day of 2003 is used because both starts are offered then, including the long
    // "Beginn des Halbjahres".
    anlageErfassen(u"Regal"_s, 1, tag(2003, 12, 31), 3000, 5);
    ASSERT_EQ(eintraege(*w.Abschrbeginn),
              (QStringList{u"Monatsbeginn"_s, u"Beginn des Halbjahres"_s}));
    // The sizes are collected before the first resize, so w.size() is still the size the window
    // opened with.
    for (const QSize groesse : {w.size(), QSize(1366, 768 - 40)}) {
        SCOPED_TRACE(
            QStringLiteral("%1x%2").arg(groesse.width()).arg(groesse.height()).toStdString());
        w.resize(groesse);
        pumpen();
        ASSERT_TRUE(w.Abschrbeginn->isVisible());
        for (int i = 0; i < w.Abschrbeginn->count(); ++i)
            EXPECT_TRUE(kastenZeigtGanz(*w.Abschrbeginn, w.Abschrbeginn->itemText(i)))
                << w.Abschrbeginn->itemText(i).toStdString() << " in " << w.Abschrbeginn->width();
        EXPECT_GE(w.LabelAbschrbeginn->width(), w.LabelAbschrbeginn->sizeHint().width());
    }
}

// Looks at the whole first page at 1366 by 728: input fields must keep their minimum height and
// lie inside the page, and texts must not be cut.
TEST_F(RegisterWindowTest, MasterDataFitsTheSmallScreen)
{
    TA1 &w = oeffnen();
    anlageErfassen(u"Pkw Kombi"_s, 2, tag(2024, 3, 15), 24000, 6);
    w.resize(1366, 768 - 40);
    pumpen();
    QWidget *seite = w.PageControl1->widget(0);
    for (QWidget *f : seite->findChildren<QWidget *>()) {
        if (!f->isVisible() || (!qobject_cast<QLineEdit *>(f) && !qobject_cast<QComboBox *>(f)))
            continue;
        EXPECT_GE(f->height(), f->minimumSizeHint().height()) << f->objectName().toStdString();
        // The position is converted to the page's coordinates, because a field may sit inside
        // nested containers.
        const QRect r(f->mapTo(seite, QPoint(0, 0)), f->size());
        EXPECT_TRUE(seite->rect().contains(r)) << f->objectName().toStdString();
    }
    // No label cut off: "nicht abziehbare VorSt", "zuzügl." and "= 0% der" read whole.
    for (QWidget *f : seite->findChildren<QWidget *>()) {
        auto *label = qobject_cast<QLabel *>(f);
        auto *haken = qobject_cast<QCheckBox *>(f);
        if (!f->isVisible() || (!label && !haken))
            continue;
        const QString text = label ? label->text() : haken->text();
        // Wrapped labels are left out, as they may be narrower than their text on one line.
        if (text.isEmpty() || (label && label->wordWrap()))
            continue;
        EXPECT_GE(f->width(), f->sizeHint().width()) << text.toStdString();
    }
    EXPECT_LE(w.minimumSizeHint().width(), 1366);
    EXPECT_LE(w.minimumSizeHint().height(), 768 - 40);
}

// A main window as the register sees it: its auto-save timer and the release message.
class Hauptfenster : public QWidget,
                     public datamodule::JournalMainWindow,
                     public ui::WindowMessageReceiver {
public:
    // Registers itself as the journal's main window, and the destructor takes that back, so no
    // pointer to a destroyed window stays behind. The timer runs for a minute because the test
    // only asks whether it is active.
    Hauptfenster()
    {
        Timer1->setObjectName(u"Timer1"_s);
        Timer1->start(60000);
        datamodule::setJournalMainWindow(this);
    }
    ~Hauptfenster() override { datamodule::setJournalMainWindow(nullptr); }
    QObject *messageTarget() override { return this; }
    void setBelegSpaltenEditierbar(bool) override {}
    int markierterZaehler() override { return 0; }
    int angezeigteZeilen() override { return 0; }
    // Passes messages on to the registered handlers. The register's release message takes this
    // way, so without it the register would stay in memory after closing.
    void windowMessage(const ui::WindowMessage &message) override
    {
        coreui::dispatchMessage(*this, message);
    }
    // Initialised before the constructor's body runs, which already names and starts it. The
    // window owns it as its child.
    QTimer *Timer1 = new QTimer(this);
};

// Adds the register's menu entry, message handler and closing hook, which the other fixtures do
// without.
class MenuTest : public RegisterWindowTest {
protected:
    void SetUp() override
    {
        RegisterWindowTest::SetUp();
        registerAssetMenus();
    }
    // The handlers are registered globally and outlive the fixture, so they are taken out again
    // before the next test.
    void TearDown() override
    {
        coreui::unregisterMenuHandler(coreui::menu::Anlagenverwaltung1);
        coreui::unregisterMessageHandler(WM_ANLAGENFREIGEBEN);
        coreui::unregisterClosingHook(u"Anlagen"_s);
        RegisterWindowTest::TearDown();
    }
};

TEST_F(MenuTest, OpenedFromTheMainWindowAndReleasedAfterwards)
{
    Hauptfenster haupt;
    bool gezeigt = false;
    // Queued before the menu handler is called, because that call blocks until the register
    // closes. reject() is what lets it return.
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &w) {
            gezeigt = true;
            EXPECT_FALSE(haupt.Timer1->isActive());
            EXPECT_TRUE(anlagenverwaltungaktiv());
            EXPECT_TRUE(w.windowTitle().startsWith(u"Anlagenverwaltung - "_s));
            static_cast<QDialog &>(w).reject();
        },
        u"TA1"_s, &haupt);
    coreui::menuHandler(coreui::menu::Anlagenverwaltung1)(haupt);
    // Shows that the step really ran; otherwise the checks inside it would have been passed over
    // unnoticed.
    EXPECT_TRUE(gezeigt);
    EXPECT_TRUE(haupt.Timer1->isActive());
    EXPECT_FALSE(anlagenverwaltungaktiv());
    // The release comes as a message after closing, so events have to be processed before the
    // pointers are checked.
    pumpen();
    EXPECT_EQ(C1, nullptr);
    EXPECT_EQ(B1, nullptr);
    EXPECT_EQ(registerfenster(), nullptr);
    EXPECT_EQ(anlagenauswahl(), nullptr);
}

// The closing hook hides the window and closes the tables of both modules. B1 and C1 still exist
// at this point, which the last two checks need; TearDown() releases them.
TEST_F(MenuTest, ClosingTheMainWindowClosesTheRegister)
{
    TA1 &w = oeffnen();
    anlageErfassen(u"Pkw"_s, 1, tag(2024, 3, 15), 24000, 6);
    coreui::runClosingHooks();
    pumpen();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(anlagenverwaltungaktiv());
    EXPECT_FALSE(B1->ANLK.active());
    EXPECT_FALSE(C1->AnlK.active());
}

} // namespace
} // namespace zelto::assets
