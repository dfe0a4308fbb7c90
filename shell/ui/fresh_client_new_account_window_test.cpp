// A booking typed into the main window of a fresh SKR03 client on an account number the chart
// does not have: the account window opens on the number, the user makes it a customer or
// supplier, and the booking goes on with its VAT and open item.

#include "shell/ui/main_window_test_support.h"

#include "accounts/ui/account_picker.h"
#include "accounts/ui/account_window.h"
#include "accounts/ui/account_window_opening.h"
#include "accounts/ui/ebilanz_position_picker.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace zelto::shell {
namespace {

using S = JournalGridModel;

// Runs `tun` on the account window once it is the modal window.
void amKontofenster(std::function<void(accounts::TD_I1 &)> tun)
{
    zelto::testing::imNaechstenModalen<accounts::TD_I1>(std::move(tun));
}

struct NeuesKonto {
    const char *fall;
    int soll;
    int haben;
    int neu;           // the account the chart lacks
    int aufwandErtrag; // the revenue or expense account
    int steuerkonto;   // its tax account
    double vorzeichen; // of the revenue or expense and tax balances
    int aktivbilpos;   // of the new account as "Kontokorrent"
    double offen;      // its open item
};

class FreshClientNewAccountTest : public datamodule::DataModuleTest,
                                  public MainWindowKeys,
                                  public ::testing::WithParamInterface<NeuesKonto> {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()).constData(), 1);
        module = std::make_unique<datamodule::TD_C1>();
        module->kontenrahmen = 2;
        module->oeffnen();
        module->holeglobalwerte();
        module->setgsform(100);
        module->setwjstart(routines::sicheresdatum(routines::jahrvon(routines::heute()), 1, 1));
        systemwaehrungEintragen(*module);
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        datamodule::setClientSelection(&offen);
        // What the opening of a client creates for the account window.
        picker = std::make_unique<accounts::TD_J4>();
        positionen = std::make_unique<accounts::TNewBilSelect>();
        oeffnung = std::make_unique<accounts::AccountWindowOpening>();
    }

    void TearDown() override
    {
        fenster.reset();
        oeffnung.reset();
        positionen.reset();
        picker.reset();
        b1.reset();
        datamodule::setClientSelection(&client);
        module->schliessen();
        module->schliessen2();
        module.reset();
        unsetenv("XDG_CONFIG_HOME");
        DataModuleTest::TearDown();
    }

    QVariant wert(const QString &sql, const QVariantList &werte)
    {
        return module->books().selectValue(sql, werte);
    }

    // Types an account into the current column and takes it with Return; `imFenster` runs in the
    // account window when that opens.
    void kontoTippen(int konto, std::function<void(accounts::TD_I1 &)> imFenster = {})
    {
        if (imFenster)
            amKontofenster(std::move(imFenster));
        tippen(QString::number(konto));
        taste(Qt::Key_Return);
    }

    QTemporaryDir configHome;
    std::unique_ptr<datamodule::TD_C1> module;
    std::unique_ptr<datamodule::TD_B1> b1;
    std::unique_ptr<accounts::TD_J4> picker;
    std::unique_ptr<accounts::TNewBilSelect> positionen;
    std::unique_ptr<accounts::AccountWindowOpening> oeffnung;
    GeoeffneterMandant offen{client};
};

// The user makes the new account a named "Kontokorrent" account and closes the window; the
// booking is then typed on to its end as if nothing had come between.
TEST_P(FreshClientNewAccountTest, TheWindowOpensOnTheNumberAndTheBookingGoesOn)
{
    const NeuesKonto &p = GetParam();
    zeigen();
    int geoeffnet = 0;
    QString nummer;
    QString einrichtenSichtbar = u"?"_s;
    const std::function<void(accounts::TD_I1 &)> kundeMachen = [&](accounts::TD_I1 &f) {
        ++geoeffnet;
        accounts::TD_I1 *fenster = &f;
        QTimer::singleShot(50, fenster, [&, fenster] {
            nummer = fenster->findChild<QLabel *>(u"Kontonummer"_s)->text();
            einrichtenSichtbar = fenster->findChild<QPushButton *>(u"Einrichten"_s)->isVisible()
                                     ? u"ja"_s
                                     : u"nein"_s;
            auto &art = *fenster->findChild<QComboBox *>(u"Kontoart"_s);
            art.setCurrentIndex(3);
            Q_EMIT art.activated(3);
            auto &name = *fenster->findChild<QLineEdit *>(u"Bezeichnung"_s);
            name.setFocus();
            QTest::keyClicks(&name, u"Neukunde"_s);
            QTest::mouseClick(fenster->findChild<QPushButton *>(u"Schliessen"_s), Qt::LeftButton);
        });
    };
    aufSpalte(S::Soll);
    const std::function<void(accounts::TD_I1 &)> keins;
    kontoTippen(p.soll, p.soll == p.neu ? kundeMachen : keins);
    kontoTippen(p.haben, p.haben == p.neu ? kundeMachen : keins);
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_EQ(nummer, QString::number(p.neu));
    EXPECT_EQ(einrichtenSichtbar, u"nein"_s); // the preset-number mode
    ASSERT_EQ(aktuelleSpalte(), S::Bruttobetrag);
    tippen(u"119"_s);
    taste(Qt::Key_Return);
    ASSERT_EQ(aktuelleSpalte(), S::UStSatz);
    EXPECT_DOUBLE_EQ(b1->J.fieldByName(u"Ustsatz"_s).asFloat(), 0.19);
    taste(Qt::Key_Return);
    taste(Qt::Key_Return);
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty())
        << testing::scriptedDialogs().messageTexts().join(u" | "_s).toStdString();

    const QVariantList neu{p.neu};
    EXPECT_EQ(wert(u"SELECT Ktoart FROM K WHERE Ktonr = ?"_s, neu).toInt(), 3);
    EXPECT_EQ(wert(u"SELECT Bezeichnung FROM K WHERE Ktonr = ?"_s, neu).toString(), u"Neukunde"_s);
    EXPECT_EQ(wert(u"SELECT Aktivbilpos FROM K WHERE Ktonr = ?"_s, neu).toInt(), p.aktivbilpos);
    EXPECT_EQ(wert(u"SELECT COUNT(*) FROM J"_s, {}).toInt(), 1);
    EXPECT_DOUBLE_EQ(wert(u"SELECT Saldo FROM K WHERE Ktonr = ?"_s, {p.aufwandErtrag}).toDouble(),
                     p.vorzeichen * 100);
    EXPECT_DOUBLE_EQ(wert(u"SELECT Saldo FROM K WHERE Ktonr = ?"_s, {p.steuerkonto}).toDouble(),
                     p.vorzeichen * 19);
    EXPECT_DOUBLE_EQ(wert(u"SELECT SUM(Offen) FROM OP WHERE Kunde = ?"_s, neu).toDouble(), p.offen);
}

INSTANTIATE_TEST_SUITE_P(
    Skr03, FreshClientNewAccountTest,
    ::testing::Values(NeuesKonto{"Verkauf", 10000, 8400, 10000, 8400, 1776, -1, 130401, 119},
                      NeuesKonto{"Einkauf", 3400, 70000, 70000, 3400, 1576, 1, 130401, -119}),
    [](const ::testing::TestParamInfo<NeuesKonto> &info) { return std::string(info.param.fall); });

} // namespace
} // namespace zelto::shell
