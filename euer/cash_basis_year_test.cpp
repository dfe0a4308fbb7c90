// A sole trader's cash-basis year as the program keeps it: a new client on the chart SKR03 with
// "Einnahmen/Ausgabenrechnung", bookings posted by the booking rules, a car and a low-value asset
// recorded in the fixed-asset register, whose depreciation the register posts to the journal.
// The Anlage EÜR figures are computed by hand below.

#include "euer/year_values.h"

#include "assets/depreciation_module.h"
#include "assets/posting_records.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace zelto::euer {
namespace {

using namespace Qt::Literals::StringLiterals;
using routines::sicheresdatum;

class CashBasisYear : public datamodule::DataModuleTest {
protected:
    void SetUp() override
    {
        routines::setTestuhr(sicheresdatum(2026, 12, 31) + 0.5);
        configHome.emplace();
        setenv("XDG_CONFIG_HOME", QFile::encodeName(configHome->path()).constData(), 1);
        module = std::make_unique<datamodule::TD_C1>();
        module->kontenrahmen = 2;
        module->gesellschaftsform = 112;
        module->abrechnung = 1;
        module->wjbeginn = sicheresdatum(2026, 1, 1);
        module->oeffnen();
        module->setwjstart(sicheresdatum(2026, 1, 1));
        module->setgtstart(sicheresdatum(2020, 1, 1));
        // A small business without VAT keeps the figures plain.
        module->setUStVerfahren({QString::number(sicheresdatum(1990, 1, 1)) + u";0"_s});
        const QString abschtab = client.tempvz() + u"/reserve/ABSCHTAB.txt"_s;
        QFile::remove(abschtab);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELTO_ASSET_FIXTURES "/ABSCHTAB.txt"), abschtab));
        b1 = std::make_unique<datamodule::TD_B1>(*module);
    }
    void TearDown() override
    {
        register_.reset();
        b1.reset();
        module->schliessen();
        module->schliessen2();
        module.reset();
        unsetenv("XDG_CONFIG_HOME");
        DataModuleTest::TearDown();
        routines::setTestuhr(std::nullopt);
    }

    // A journal row as the main window posts it.
    void buche(int datum, int soll, int haben, double betrag)
    {
        db::Table &J = b1->J;
        J.append();
        J.fieldByName(u"Belegdatum"_s).setAsDate(datum);
        J.fieldByName(u"Buchungsdatum"_s).setAsDate(datum);
        J.fieldByName(u"Soll"_s).setAsInteger(soll);
        J.fieldByName(u"Haben"_s).setAsInteger(haben);
        J.fieldByName(u"Bruttobetrag"_s).setAsFloat(betrag);
        b1->kombiustart =
            module->getkombiustart(datum, soll, haben, 0, b1->vg, b1->bmih, b1->erfart, b1->erfvg);
        J.post();
    }

    // The car (25.000,00 on 2 January, six years linear from its month) and a low-value asset
    // (500,00 on 15 March, written off in its month) recorded in the register with the
    // cash-basis positions "Pkw" and "Büroeinrichtungen", which choose no standard account: the
    // depreciation accounts are the assets' own, 4832 and 4855 as a bookkeeper picks them. The
    // register's postings of 2026 go to the journal.
    void anlagenBuchen()
    {
        register_ = std::make_unique<assets::TC1>();
        const auto anlage = [&](int kto, const QString &name, int wgart, int bilpos, int fibukto,
                                int abschreibungskonto, int termin, double betrag, int monate,
                                int verfahren) {
            module->books().exec(
                u"INSERT INTO AnlK (Betrieb, KtoNr, Bezeichnung, WGArt, Anschaffungsdatum,"
                u" Gesamtanschaffungspreis, Nutzungsdauer, Abschreibungsschluessel,"
                u" Abschrbeginn, Bilpos, FiBuKto, PlAbKto)"
                u" VALUES (1, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?)"_s,
                QVariantList{kto, name, wgart, termin, betrag, monate, verfahren, bilpos, fibukto,
                             abschreibungskonto});
            assets::Zugang z;
            z.art = 1;
            z.termin = termin;
            z.nutzungsdauer = monate;
            z.betrag = betrag;
            z.verfahren = verfahren;
            z.wgart = wgart;
            register_->AddZugang(kto, z, 0);
        };
        anlage(1, u"Pkw"_s, 1, 16, 320, 4832, sicheresdatum(2026, 1, 2), 25000, 72, 2);
        anlage(2, u"Regal"_s, 0, 17, 480, 4855, sicheresdatum(2026, 3, 15), 500, 1, 1);
        assets::Primanotenwahl wahl;
        wahl.jahr = 2026;
        const assets::Quellen quellen = assets::primanoteerzeugen(*register_, wahl);
        const assets::Uebertragung u =
            assets::primanoteBuchen(*register_, *b1, quellen, 1, [] { return true; });
        ASSERT_TRUE(u.ok) << u.fehler.toStdString();
        ASSERT_EQ(u.gebucht, 2);
    }

    std::optional<QTemporaryDir> configHome;
    std::unique_ptr<datamodule::TD_C1> module;
    std::unique_ptr<datamodule::TD_B1> b1;
    std::unique_ptr<assets::TC1> register_;
};

TEST_F(CashBasisYear, TheRegistersDepreciationReachesTheFormAndTheProfit)
{
    // No account is set up first: posting creates each from the chart, the register's
    // depreciation accounts 4832 and 4855 included, with their cash-basis positions.
    buche(sicheresdatum(2026, 1, 2), 320, 1200, 25000);
    buche(sicheresdatum(2026, 1, 15), 1000, 8400, 3000);
    buche(sicheresdatum(2026, 2, 10), 4210, 1200, 1200);
    buche(sicheresdatum(2026, 3, 15), 480, 1000, 500);
    anlagenBuchen();

    Jahreswerte w;
    jahrAktualisieren(*module, 2026, w);
    // 25.000,00 over 72 months, twelve of them in 2026; the low-value asset at once.
    EXPECT_NEAR(w.formwert(525501), 25000.0 / 72 * 12, 0.005); // Kz 130
    EXPECT_NEAR(w.formwert(525101), 500, 0.005);               // Kz 132
    // 3.000,00 revenue less 1.200,00 rent, 4.166,67 and 500,00 depreciation.
    const double gewinn = -(w.positionen.getbilsumme(510000) + w.positionen.getbilsumme(520000));
    EXPECT_NEAR(gewinn, 3000 - 1200 - 4166.67 - 500, 0.005);
    // The asset list shows the same depreciation as the form.
    EXPECT_TRUE(w.pruefung.inOrdnung()) << w.pruefung.text().toStdString();
    EXPECT_NEAR(w.pruefung.abschreibungenAnlagen, 4666.67, 0.005);
}

TEST_F(CashBasisYear, AnAccountWithBookingsButNoPositionIsNamedBeforeAnythingIsPrinted)
{
    // An account without name, kind or cash-basis position, as a bare row of the chart.
    module->books().exec(
        u"INSERT INTO K (Ktonr, Ktoart, Vkto, Bezeichnung) VALUES (4211, 0, 0, '')"_s);
    module->K.refresh();
    buche(sicheresdatum(2026, 1, 2), 320, 1200, 25000);
    buche(sicheresdatum(2026, 1, 15), 1000, 8400, 3000);
    buche(sicheresdatum(2026, 2, 10), 4211, 1200, 1200);
    buche(sicheresdatum(2026, 3, 15), 480, 1000, 500);
    anlagenBuchen();

    Jahreswerte w;
    jahrAktualisieren(*module, 2026, w);
    ASSERT_EQ(w.pruefung.ohnePosition.size(), 1u);
    EXPECT_EQ(w.pruefung.ohnePosition[0].konto, 4211);
    EXPECT_NEAR(w.pruefung.ohnePosition[0].betrag, 1200, 0.005);
    EXPECT_FALSE(w.pruefung.inOrdnung());
    EXPECT_TRUE(w.pruefung.text().contains(u"Konto 4211 (ohne Bezeichnung): 1.200,00"_s))
        << w.pruefung.text().toStdString();

    // Depreciation taken off the form shows as a difference to the asset list.
    module->books().exec(u"UPDATE K SET Aktivbilpos = 0 WHERE Ktonr = 4855"_s);
    jahrAktualisieren(*module, 2026, w);
    EXPECT_TRUE(w.pruefung.abschreibungenWeichenAb());
    EXPECT_NEAR(w.pruefung.differenz(), 500, 0.005);
    EXPECT_TRUE(w.pruefung.text().contains(u"Differenz 500,00"_s))
        << w.pruefung.text().toStdString();
}

} // namespace
} // namespace zelto::euer
