// The first year of a new SKR03 GmbH, 2026, kept through the program's windows with the keys a
// bookkeeper uses: customers and the supplier made in the account window when their numbers are
// first typed, sales, purchases, rent (the reverse-charge question answered with Enter), the
// customer's payment and a compound purchase typed into the journal grid; the direct debit of one
// customer in the SEPA window; an asset of 1.500,00 bought on 15 March in the register, its
// depreciation posted from the posting window; the statements of the year in "Bilanz und GuV";
// the year-end closing with the capital account the account window proposes.

#include "shell/ui/main_window_test_support.h"

#include "accounts/ui/account_menus.h"
#include "accounts/ui/account_picker.h"
#include "accounts/ui/account_window_opening.h"
#include "accounts/ui/ebilanz_position_picker.h"
#include "accounts/ui/modal_window_test_support.h"
#include "assets/asset_data_module.h"
#include "assets/ui/asset_register.h"
#include "assets/ui/posting_window.h"
#include "assets/ui/register_window.h"
#include "assets/ui/standard_accounts_dialog.h"
#include "core/ui/main_menu_items.h"
#include "core/ui/main_window_extensions.h"
#include "core/ui/qt_vat_queries.h"
#include "payments/sepa_schema_check.h"
#include "payments/ui/payment_menus.h"
#include "payments/ui/sepa_window.h"
#include "platform/testing/modal_dialogs.h"
#include "platform/testing/test_seams.h"
#include "statements/ui/balance_sheet_window.h"
#include "statements/ui/menu_registration.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace zelto::shell {
namespace {

using S = JournalGridModel;
namespace menu = coreui::menu;

int walkDatum(int y, int m, int d)
{
    return routines::sicheresdatum(y, m, d);
}

// Keys to the focused control of a modal window.
void walkTaste(QWidget &fenster, Qt::Key key)
{
    QWidget *fokus = QApplication::focusWidget();
    QTest::keyClick(fokus && fenster.isAncestorOf(fokus) ? fokus : &fenster, key);
}
void walkTippen(QLineEdit &feld, const QString &text)
{
    feld.setFocus();
    feld.selectAll();
    QTest::keyClicks(&feld, text);
}

class YearWalkWindowTest : public datamodule::DataModuleTest, public MainWindowKeys {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()).constData(), 1);
        routines::setTestuhr(walkDatum(2026, 6, 1) + 10 / 24.0);
        module = std::make_unique<datamodule::TD_C1>();
        module->kontenrahmen = 2;
        module->oeffnen();
        module->holeglobalwerte();
        module->setgsform(300);
        module->setwjstart(walkDatum(2026, 1, 1));
        systemwaehrungEintragen(*module);
        module->waehrungenladen();
        // The client's bank with its creditor identifier, as "Einstellungen - Mandant" keeps it.
        const std::pair<int, QString> bank[] = {
            {64, u"Walk GmbH"_s},
            {36, u"1234567"_s},
            {37, u"10000000"_s},
            {38, u"Hausbank"_s},
            {39, u"DE02120300000000202051"_s},
            {40, u"BYLADEM1001"_s},
            {82, u"DE98ZZZ09999999999"_s},
            {84, u"BE"_s},
            {85, u"TRUE"_s},
        };
        for (const auto &[nr, wert] : bank)
            module->seteinstellung(nr, 0, wert, {});
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        datamodule::setClientSelection(&offen);
        datamodule::setVatQueries(&vatFragen);
        picker = std::make_unique<accounts::TD_J4>();
        positionen = std::make_unique<accounts::TNewBilSelect>();
        oeffnung = std::make_unique<accounts::AccountWindowOpening>();
        accounts::registerAccountMenus();
        statements::registerStatementMenus();
        payments::registerPaymentMenus();
        assets::registerAssetMenus();
    }

    void TearDown() override
    {
        fenster.reset();
        assets::anlagenverwaltungFreigeben();
        for (const QString &name : coreui::registeredMenuItems())
            coreui::unregisterMenuHandler(name);
        coreui::unregisterMessageHandler(assets::WM_ANLAGENFREIGEBEN);
        coreui::unregisterClosingHook(u"Anlagen"_s);
        oeffnung.reset();
        positionen.reset();
        picker.reset();
        datamodule::setVatQueries(nullptr);
        b1.reset();
        datamodule::setClientSelection(&client);
        module->schliessen();
        module->schliessen2();
        module.reset();
        routines::setTestuhr(std::nullopt);
        unsetenv("XDG_CONFIG_HOME");
        DataModuleTest::TearDown();
    }

    db::Table &J() { return b1->J; }
    QVariant wert(const QString &sql, const QVariantList &werte = {})
    {
        return module->books().selectValue(sql, werte);
    }
    double saldo(int kto, int von, int bis, bool anfang = false)
    {
        double a = 0, soll = 0, haben = 0, ende = 0;
        module->getumsdata(kto, von, bis, a, soll, haben, ende, true, false);
        return anfang ? a : ende;
    }
    QString meldungen() { return testing::scriptedDialogs().messageTexts().join(u" | "_s); }

    // The account window opening on a number the chart lacks: made a "Kontokorrent" account
    // named `name` and closed.
    void personenkontoImFenster(const QString &name)
    {
        zelto::testing::imNaechstenModalen<QWidget>(
            [name](QWidget &w) {
                QTimer::singleShot(50, &w, [&w, name] {
                    auto &art = *w.findChild<QComboBox *>(u"Kontoart"_s);
                    art.setCurrentIndex(3);
                    Q_EMIT art.activated(3);
                    walkTippen(*w.findChild<QLineEdit *>(u"Bezeichnung"_s), name);
                    QTest::mouseClick(w.findChild<QPushButton *>(u"Schliessen"_s), Qt::LeftButton);
                });
            },
            u"TD_I1"_s, fenster.get());
    }

    // Return until the row in entry is stored (at most `mal` times).
    void speichern(int mal = 4)
    {
        const int zaehler = J().fieldByName(u"Zaehler"_s).asInteger();
        for (int i = 0; i < mal && J().fieldByName(u"Zaehler"_s).asInteger() == zaehler; ++i)
            taste(Qt::Key_Return);
        ASSERT_EQ(wert(u"SELECT COUNT(*) FROM J WHERE Zaehler = ?"_s, {zaehler}).toInt(), 1)
            << meldungen().toStdString();
    }

    // A booking typed from the date cell of the input row: date, document, debit, credit and
    // gross amount, the proposed rate taken, the booking text (which names the invoice of an
    // open item).
    void buchen(const QString &datum, const QString &beleg, int soll, int haben,
                const QString &betrag, const QString &text = {})
    {
        // Keys go on once the main window is active again after a dialog.
        ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
        pumpen();
        ASSERT_EQ(J().state(), db::DataSetState::Insert);
        ASSERT_EQ(aktuelleSpalte(), S::Belegdatum);
        const int zaehler = J().fieldByName(u"Zaehler"_s).asInteger();
        tippen(datum);
        taste(Qt::Key_Return);
        tippen(beleg);
        taste(Qt::Key_Return);
        tippen(QString::number(soll));
        taste(Qt::Key_Return);
        tippen(QString::number(haben));
        taste(Qt::Key_Return);
        ASSERT_EQ(aktuelleSpalte(), S::Bruttobetrag) << meldungen().toStdString();
        tippen(betrag);
        for (int i = 0; i < 3 && aktuelleSpalte() != S::Kommentar &&
                        J().fieldByName(u"Zaehler"_s).asInteger() == zaehler;
             ++i)
            taste(Qt::Key_Return);
        if (J().fieldByName(u"Zaehler"_s).asInteger() == zaehler)
            tippen(text);
        speichern();
    }
    // A further row of a compound booking: date and document kept, the debit account typed, the
    // open rest proposed as amount or `betrag` typed, `satz` typed into the rate cell.
    void weitereZeile(int soll, const QString &betrag, const QString &satz)
    {
        ASSERT_EQ(aktuelleSpalte(), S::Belegdatum);
        taste(Qt::Key_Return);
        taste(Qt::Key_Return);
        tippen(QString::number(soll));
        taste(Qt::Key_Return);
        taste(Qt::Key_Return);
        ASSERT_EQ(aktuelleSpalte(), S::Bruttobetrag);
        if (!betrag.isEmpty())
            tippen(betrag);
        taste(Qt::Key_Return);
        ASSERT_EQ(aktuelleSpalte(), S::UStSatz);
        tippen(satz);
        speichern(3);
    }

    QTemporaryDir configHome;
    QTemporaryDir dateien;
    std::unique_ptr<datamodule::TD_C1> module;
    std::unique_ptr<datamodule::TD_B1> b1;
    std::unique_ptr<accounts::TD_J4> picker;
    std::unique_ptr<accounts::TNewBilSelect> positionen;
    std::unique_ptr<accounts::AccountWindowOpening> oeffnung;
    coreui::QtVatQueries vatFragen;
    GeoeffneterMandant offen{client};
};

TEST_F(YearWalkWindowTest, TheFirstYearOfAGmbHKeptThroughTheWindows)
{
    zeigen();
    const auto aktion = [this](QLatin1StringView name) {
        QAction *a = fenster->findChild<QAction *>(QString(name));
        EXPECT_NE(a, nullptr) << std::string(name.data(), size_t(name.size()));
        return a;
    };

    // Sales and a purchase; each personal account is made in the account window on its first
    // number.
    personenkontoImFenster(u"Kunde Adler"_s);
    buchen(u"10012026"_s, u"AR1"_s, 10000, 8400, u"2975"_s, u"AR1 Beratung"_s);
    personenkontoImFenster(u"Kunde Berg"_s);
    buchen(u"03022026"_s, u"AR2"_s, 10001, 8400, u"1190"_s, u"AR2 Beratung"_s);
    personenkontoImFenster(u"Lieferant Cramer"_s);
    buchen(u"12022026"_s, u"ER501"_s, 3400, 70000, u"595"_s, u"ER501 Ware"_s);
    EXPECT_EQ(wert(u"SELECT Ktoart || ' ' || Bezeichnung FROM K WHERE Ktonr = 10001"_s),
              u"3 Kunde Berg"_s);
    EXPECT_NEAR(wert(u"SELECT Saldo FROM K WHERE Ktonr = 1776"_s).toDouble(), -665, 0.001);
    EXPECT_NEAR(wert(u"SELECT Saldo FROM K WHERE Ktonr = 1576"_s).toDouble(), 95, 0.001);

    // The rent: the reverse-charge question comes up and Enter books it without tax.
    bool erwerbGefragt = false;
    zelto::testing::imNaechstenModalen<QWidget>(
        [&erwerbGefragt](QWidget &w) {
            erwerbGefragt = true;
            walkTaste(w, Qt::Key_Return);
        },
        u"D_C10"_s, fenster.get());
    buchen(u"01032026"_s, u"M3"_s, 4210, 1200, u"1000"_s, u"Miete"_s);
    EXPECT_TRUE(erwerbGefragt);
    EXPECT_EQ(wert(u"SELECT Steuerbetrag FROM J WHERE Soll = 4210"_s).toDouble(), 0);
    buchen(u"20032026"_s, u"KA1"_s, 1200, 10000, u"2975"_s, u"AR1 Zahlung"_s);

    // The compound purchase: the supplier's 357,00, then goods 238,00 and office supplies with
    // the rest proposed.
    buchen(u"08042026"_s, u"ER503"_s, 0, 70000, u"357"_s, u"Einkauf"_s);
    weitereZeile(3400, u"238"_s, u"19"_s);
    weitereZeile(4930, QString(), u"19"_s);
    EXPECT_FALSE(fenster->sammelbuchungSichtbar());
    EXPECT_EQ(wert(u"SELECT Re || '|' || Offen || '|' || Ref FROM OP WHERE Kunde = 70000"
                   u" AND Re = 503"_s)
                  .toString(),
              u"503|-357.0|ER503"_s);
    ASSERT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty()) << meldungen().toStdString();

    // The direct debit of Kunde Berg, whose mandate was signed in December, settled over 1360.
    module->books().exec(u"UPDATE K SET Data = '[N1]Kunde Berg[IBAN]DE89370400440532013000"
                         u"[MREF]EBERG-001[MU]01.12.2025' WHERE Ktonr = 10001"_s);
    const QString sepaDatei = dateien.filePath(u"lastschrift.xml"_s);
    QStringList sepaZeilen;
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &w) {
            auto &sepa = static_cast<payments::TSEPA &>(w);
            QAbstractItemModel *m = sepa.DBGrid1->model();
            for (int r = 0; r < m->rowCount(); ++r)
                sepaZeilen << m->index(r, 0).data().toString() + u'|' +
                                  m->index(r, 4).data().toString();
            walkTippen(*sepa.Edit1, u"1360"_s);
            sepa.ComboBox1->setEditText(sepaDatei);
            QTest::mouseClick(sepa.findChild<QPushButton *>(u"BitBtn2"_s), Qt::LeftButton);
            sepa.reject();
        },
        u"TSEPA"_s, fenster.get());
    // The row the journal proposes next (accounts and text of the last one) is dropped.
    testing::scriptedDialogs().answer(ui::Button::No);
    aktion(menu::ZahlungsverkehrSEPA1)->trigger();
    pumpen();
    EXPECT_EQ(sepaZeilen, QStringList{u"Kunde Berg |1.190,00 EUR"_s});
    EXPECT_EQ(testing::scriptedDialogs().messageTexts().mid(1),
              (QStringList{u"Datei wurde korrekt erzeugt!"_s,
                           u"Die angegebenen Buchungen wurden durchgeführt."_s}));
    EXPECT_EQ(payments::testing::sepaSchemaFehler(sepaDatei, u"pain.008.001.08"_s), QString());
    EXPECT_TRUE(wert(u"SELECT Data FROM K WHERE Ktonr = 10001"_s)
                    .toString()
                    .contains(u"[MREF]FBERG-001"_s));
    EXPECT_EQ(wert(u"SELECT COUNT(*) FROM J WHERE Soll = 1360 AND Haben = 10001"
                   u" AND Bruttobetrag = 1190"_s)
                  .toInt(),
              1);
    EXPECT_EQ(wert(u"SELECT Bezeichnung FROM K WHERE Ktonr = 1360"_s).toString(), u"Geldtransit"_s);
    EXPECT_EQ(wert(u"SELECT Ktoart FROM K WHERE Ktonr = 1360"_s).toInt(), 1);

    // The register: the chart's standard accounts taken, the computer of 1.500,00 bought on
    // 15 March over 3 years, the depreciation of 2026 posted from "Primanote".
    QStringList primanote;
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &w) {
            auto &anlagen = static_cast<assets::TA1 &>(w);
            {
                assets::TA31 konten(assets::TA31::Art::Kontierung, &anlagen);
                konten.show();
                pumpen();
                QTest::mouseClick(konten.BitBtn2, Qt::LeftButton);
                QTest::mouseClick(konten.BitBtn1, Qt::LeftButton);
            }
            db::Table &a = assets::B1->ANLK;
            a.append();
            a.fieldByName(u"Bezeichnung"_s).setAsString(u"Computer"_s);
            a.fieldByName(u"WGArt"_s).setAsInteger(1);
            a.fieldByName(u"Anschaffungsdatum"_s).setAsDate(walkDatum(2026, 3, 15));
            a.fieldByName(u"NutzBeginn"_s).setAsDate(walkDatum(2026, 3, 15));
            a.fieldByName(u"Nettopreis"_s).setAsFloat(1500);
            a.fieldByName(u"Nutzungsdauer"_s).setAsInteger(36);
            a.fieldByName(u"FiBuKto"_s).setAsInteger(490);
            a.post();
            pumpen();
            EXPECT_EQ(anlagen.Abschreibungsschluessel->currentText(), u"Linear"_s);
            {
                assets::TA24 buchung(&anlagen);
                buchung.show();
                pumpen();
                QListWidgetItem *jahr =
                    buchung.ListBoxJahr->findItems(u"2026"_s, Qt::MatchExactly).value(0);
                EXPECT_NE(jahr, nullptr);
                if (jahr) {
                    QTest::mouseClick(buchung.ListBoxJahr->viewport(), Qt::LeftButton, {},
                                      buchung.ListBoxJahr->visualItemRect(jahr).center());
                    pumpen();
                }
                QAbstractItemModel *m = buchung.DBGrid1->model();
                for (int r = 0; r < m->rowCount(); ++r) {
                    QStringList z;
                    for (int c : {0, 2, 3, 5, 7})
                        z << m->index(r, c).data().toString();
                    primanote << z.join(u'|');
                }
                QTest::mouseClick(buchung.BitBtn20, Qt::LeftButton);
                pumpen();
            }
            anlagen.reject();
        },
        u"TA1"_s, fenster.get());
    testing::scriptedDialogs().answer(ui::Button::No);
    aktion(menu::Anlagenverwaltung1)->trigger();
    pumpen();
    EXPECT_TRUE(primanote.contains(u"31.12.2026|4830|490|416,67 EUR|Lineare Abschr. (1)"_s))
        << primanote.join(u'\n').toStdString();
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().contains(
        u"Die angegebenen Buchungen wurden durchgeführt."_s))
        << meldungen().toStdString();
    EXPECT_EQ(wert(u"SELECT Bezeichnung FROM K WHERE Ktonr = 4830"_s).toString(),
              u"Abschreibungen auf Sachanlagen (o.Kfz u.Geb.)"_s);
    EXPECT_EQ(wert(u"SELECT Ktoart FROM K WHERE Ktonr = 4830"_s).toInt(), 2);
    EXPECT_NEAR(saldo(4830, walkDatum(2026, 1, 1), walkDatum(2026, 12, 31)), 416.67, 0.001);

    // "Bilanz und GuV" (F10) for 2026: revenue 3.500,00 less goods 700,00, rent 1.000,00,
    // office supplies 100,00 and the depreciation 416,67; both sides of the balance sheet equal.
    QStringList protokoll;
    zelto::testing::imNaechstenModalen<QWidget>(
        [&protokoll](QWidget &w) {
            for (QListWidget *l : w.findChildren<QListWidget *>())
                for (int i = 0; i < l->count(); ++i)
                    protokoll << l->item(i)->text();
            static_cast<QDialog &>(w).reject();
        },
        u"D_X5"_s, fenster.get());
    bool berechnet = false;
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &w) {
            auto &bilanz = static_cast<statements::TD_G1 &>(w);
            walkTippen(*bilanz.findChild<QLineEdit *>(u"Edit1"_s), u"01.01.2026"_s);
            walkTippen(*bilanz.findChild<QLineEdit *>(u"Edit2"_s), u"31.12.2026"_s);
            QTest::mouseClick(bilanz.findChild<QPushButton *>(u"BitBtn1"_s), Qt::LeftButton);
            pumpen();
            berechnet = bilanz.bilvorhanden;
            bilanz.reject();
        },
        u"TD_G1"_s, fenster.get());
    taste(Qt::Key_F10);
    pumpen();
    EXPECT_TRUE(berechnet);
    EXPECT_TRUE(protokoll.isEmpty()) << protokoll.join(u'\n').toStdString();
    const auto bil = [this](int pos) {
        return wert(u"SELECT Summe FROM BIL WHERE Bilpos = ?"_s, {pos}).toDouble();
    };
    EXPECT_NEAR(bil(300000), -1283.33, 0.001);
    EXPECT_NEAR(bil(210700), -1283.33, 0.001);
    EXPECT_NEAR(bil(100000) + bil(200000), 0, 0.001);
    EXPECT_NE(bil(100000), 0);

    // The year-end closing in January: the account window proposes 860 for the profit carried
    // forward, taken with Enter and closed.
    routines::setTestuhr(walkDatum(2027, 1, 15) + 10 / 24.0);
    QString abschlusstermin, vorgeschlagen, kapitalname;
    zelto::testing::imNaechstenModalen<QWidget>(
        [&](QWidget &w) {
            abschlusstermin = w.findChild<QLineEdit *>(u"Edit1"_s)->text();
            zelto::testing::imNaechstenModalen<QWidget>(
                [&](QWidget &frage) {
                    vorgeschlagen = frage.findChild<QLineEdit *>(u"Edit1"_s)->text();
                    zelto::testing::imNaechstenModalen<QWidget>(
                        [&](QWidget &konto) {
                            QTimer::singleShot(50, &konto, [&konto, &kapitalname] {
                                kapitalname =
                                    konto.findChild<QLineEdit *>(u"Bezeichnung"_s)->text();
                                QTest::mouseClick(konto.findChild<QPushButton *>(u"Schliessen"_s),
                                                  Qt::LeftButton);
                            });
                        },
                        u"TD_I1"_s, &w);
                    walkTaste(frage, Qt::Key_Return);
                },
                u"TD_I4"_s, &w);
            QTest::mouseClick(w.findChild<QPushButton *>(u"Button1"_s), Qt::LeftButton);
            if (w.isVisible())
                static_cast<QDialog &>(w).reject();
        },
        u"TD_P1"_s, fenster.get());
    aktion(menu::Jahresabschluss1)->trigger();
    pumpen();
    EXPECT_EQ(abschlusstermin, u"31.12.2026"_s);
    EXPECT_EQ(vorgeschlagen, u"860"_s);
    EXPECT_EQ(kapitalname, u"Gewinnvortrag vor Verwendung"_s);
    EXPECT_EQ(module->getwjstart(), walkDatum(2027, 1, 1)) << meldungen().toStdString();
    EXPECT_EQ(wert(u"SELECT Bezeichnung FROM K WHERE Ktonr = 860"_s).toString(),
              u"Gewinnvortrag vor Verwendung"_s);
    EXPECT_NEAR(saldo(860, walkDatum(2026, 1, 1), walkDatum(2026, 12, 31)), -1283.33, 0.001);
    EXPECT_EQ(
        wert(u"SELECT COUNT(*) FROM J WHERE Art = 1024 AND Soll = 9999 AND Haben = 4830"_s).toInt(),
        1);
    // Nothing of the result accounts is carried into 2027; the profit is, on 860.
    for (int kto : {3400, 4210, 4830, 4930, 8400})
        EXPECT_NEAR(saldo(kto, walkDatum(2027, 1, 1), walkDatum(2027, 12, 31), true), 0, 0.001)
            << kto;
    EXPECT_NEAR(saldo(860, walkDatum(2027, 1, 1), walkDatum(2027, 12, 31), true), -1283.33, 0.001);
}

} // namespace
} // namespace zelto::shell
