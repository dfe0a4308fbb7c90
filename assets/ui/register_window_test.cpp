#include "accounts/ui/modal_window_test_support.h"
#include "assets/asset_data_module.h"
#include "assets/depreciation_module.h"
#include "assets/ui/asset_picker.h"
#include "assets/ui/asset_register.h"
#include "assets/ui/register_window.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/rows.h"
#include "platform/testing/test_seams.h"
#include "platform/ui/scripted_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

namespace zelto::assets {
namespace {

using namespace Qt::Literals::StringLiterals;
using accounts::fenstertest::pumpen;

int datum(int y, int m, int d)
{
    return routines::sicheresdatum(y, m, d);
}

class RegisterWindowTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        const QString ziel = client.tempvz() + u"/reserve/ABSCHTAB.txt"_s;
        QFile::remove(ziel);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELTO_ASSET_FIXTURES "/ABSCHTAB.txt"), ziel));
        module->setwjstart(tag(2024, 1, 1));
        module->setgtstart(tag(1980, 1, 1));
    }
    void TearDown() override
    {
        schliessen();
        OpenClientTest::TearDown();
    }

    static int tag(int y, int m, int d) { return routines::sicheresdatum(y, m, d); }

    TA1 &oeffnen()
    {
        fenster = anlagenverwaltungOeffnen(besitzer);
        EXPECT_NE(fenster, nullptr);
        fenster->show();
        pumpen();
        return *fenster;
    }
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
        db::Table &a = B1->ANLK;
        a.append();
        a.fieldByName(u"Bezeichnung"_s).setAsString(name);
        a.fieldByName(u"WGArt"_s).setAsInteger(wgart);
        a.fieldByName(u"Anschaffungsdatum"_s).setAsDate(datum);
        a.fieldByName(u"NutzBeginn"_s).setAsDate(datum);
        a.fieldByName(u"Nettopreis"_s).setAsFloat(netto);
        a.fieldByName(u"Nutzungsdauer"_s).setAsInteger(jahre * 12);
        a.post();
        pumpen();
    }

    QStringList eintraege(const QComboBox &box)
    {
        QStringList t;
        for (int i = 0; i < box.count(); ++i)
            t << box.itemText(i);
        return t;
    }

    QWidget besitzer;
    TA1 *fenster = nullptr;
};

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
    EXPECT_EQ(w.Abschreibungsschluessel->currentText(), u"Linear"_s);
    EXPECT_GT(w.DBGridPlan->model()->rowCount(), 2);
    EXPECT_EQ(w.DBGridPlan->model()->index(0, 1).data().toString(), u"Anschaffung/Herstellung"_s);
    EXPECT_GT(w.DBGridAnschaffung->model()->rowCount(), 0);
    EXPECT_LE(w.frameGeometry().width(), 1366);
    EXPECT_LE(w.frameGeometry().height(), 768);
}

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

struct Verfahrensfall {
    int y, m, d;
    QStringList verfahren;
};

class MethodChoices : public RegisterWindowTest,
                      public ::testing::WithParamInterface<Verfahrensfall> {};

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
INSTANTIATE_TEST_SUITE_P(Daten, MethodChoices,
                         ::testing::Values(Verfahrensfall{2024, 5, 1, vier},
                                           Verfahrensfall{
                                               2025, 3, 1, {u"Linear"_s, u"Individueller Plan"_s}},
                                           Verfahrensfall{2025, 7, 1, vier}));

struct Beginnfall {
    int y, m, d;
    QString plz;
    QStringList beginn;
};

class StartChoices : public RegisterWindowTest, public ::testing::WithParamInterface<Beginnfall> {};

TEST_P(StartChoices, OfAStraightLineMovableAssetByDateAndPostalCode)
{
    const Beginnfall &f = GetParam();
    module->seteinstellung(67, 0, f.plz, u"PLZ"_s);
    TA1 &w = oeffnen();
    anlageErfassen(u"Regal"_s, 1, tag(f.y, f.m, f.d), 3000, 5);
    EXPECT_EQ(w.Abschreibungsschluessel->currentText(), u"Linear"_s);
    EXPECT_EQ(eintraege(*w.Abschrbeginn), f.beginn);
}

const QStringList beide = {u"Monatsbeginn"_s, u"Beginn des Halbjahres"_s};
INSTANTIATE_TEST_SUITE_P(Daten, StartChoices,
                         ::testing::Values(Beginnfall{2010, 6, 30, u"10115"_s, {u"Monatsbeginn"_s}},
                                           Beginnfall{2010, 6, 30, u"A-1010"_s, beide},
                                           Beginnfall{2010, 6, 30, u"CH-8001"_s, beide},
                                           Beginnfall{2003, 12, 31, u"10115"_s, beide}));

// A building saved with its dates, then a useful life typed into the window.
struct Gebaeudefall {
    int wgart;
    int bauantrag, fertig, anschaffung;
    QString eingabe;
    int monate;
    QString frage; // empty: none asked
};

class BuildingLives : public RegisterWindowTest,
                      public ::testing::WithParamInterface<Gebaeudefall> {};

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
    if (!f.frage.isEmpty())
        testing::scriptedDialogs().expectMessage(ui::MessageKind::Confirmation, f.frage,
                                                 ui::Button::No);
    w.Nutzungsdauer->setText(f.eingabe);
    Q_EMIT w.Nutzungsdauer->editingFinished();
    pumpen();
    EXPECT_EQ(a.fieldByName(u"Nutzungsdauer"_s).asInteger(), f.monate);
    testing::scriptedDialogs().verifyAllAnswersUsed();
}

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

TEST_F(RegisterWindowTest, PooledLowValueAssetTakesItsFixedParameters)
{
    TA1 &w = oeffnen();
    anlageErfassen(u"Bürostuhl"_s, 1, tag(2024, 2, 1), 600, 4);
    w.WGArt->setCurrentText(u"Geringwertiges WG (Sammelposten)"_s);
    Q_EMIT w.WGArt->activated(w.WGArt->currentIndex());
    pumpen();
    db::Table &a = B1->ANLK;
    EXPECT_EQ(a.state(), db::DataSetState::Browse);
    EXPECT_EQ(a.fieldByName(u"WGArt"_s).asInteger(), 10);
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
    EXPECT_EQ(w.BitBtn1->property("Tag").toInt(), 10);
}

TEST_F(RegisterWindowTest, NonDeductibleInputTaxAboveTheShareMustBeCapitalised)
{
    TA1 &w = oeffnen();
    anlageErfassen(u"Drucker"_s, 1, tag(2024, 2, 1), 1000, 3);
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
    B1->ANLPLAN.first();
    w.ereignisEntfernen();
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().contains(
        u"Dieses Ereignis darf nicht gelöscht werden!"_s));
}

} // namespace
} // namespace zelto::assets
