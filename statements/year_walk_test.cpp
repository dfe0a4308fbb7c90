// A new SKR03 GmbH kept for its first year, 2026, the way a bookkeeper keeps it: the customers
// and suppliers created in the account maintenance's way, sales, purchases, rent, a payment, a
// compound purchase, the direct debit of a customer through the payment run, an asset bought on
// 15 March and its depreciation posted from the register, then the year-end closing. The
// accounts the runs need come from the chart, the statements show every amount and the closing
// leaves no expense in the new year.

#include "statements/capital_accounts.h"
#include "statements/statement_engine.h"
#include "statements/year_end_closing.h"

#include "accounts/account_creation_rules.h"
#include "assets/depreciation_module.h"
#include "assets/posting_records.h"
#include "core/datamodule/account_maintenance.h"
#include "core/datamodule/account_opening.h"
#include "core/datamodule/booking_test_support.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/test_client.h"
#include "core/datamodule/vat_queries.h"
#include "core/routines/amounts.h"
#include "core/routines/dates.h"
#include "payments/payment_booking.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/testing/test_seams.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zelto::statements {
namespace {

using namespace Qt::Literals::StringLiterals;

int walkTag(int y, int m, int d)
{
    return routines::sicheresdatum(y, m, d);
}

// The account maintenance as the closing uses it: the account the window proposes for the
// position, taken as the window takes it (from the chart when the chart has the number).
class WalkCapitalAccounts : public datamodule::AccountMaintenance {
public:
    explicit WalkCapitalAccounts(datamodule::TD_B1 &b1) : m_b1(b1)
    {
        datamodule::accountMaintenance = this;
    }
    ~WalkCapitalAccounts() override { datamodule::accountMaintenance = nullptr; }
    void neuesKonto(int, int) override {}
    int kapitalkonto(int standardbilpos, const QString &standardnewbilpos, const QString &,
                     const QString &) override
    {
        datamodule::TD_C1 &c1 = m_b1.c1();
        const int nr = accounts::positionsVorschlag(c1, standardbilpos, standardnewbilpos);
        db::Table &k = m_b1.K;
        k.append();
        accounts::positionsmodusFelder(c1, k, nr, standardbilpos, standardnewbilpos);
        k.post();
        vorgeschlagen << nr;
        return nr;
    }
    QList<int> vorgeschlagen;

private:
    datamodule::TD_B1 &m_b1;
};

// The VAT questions answered as Enter answers them: the reverse-charge question on "ohne
// Vorsteuerabzug", the others on their first answer.
class EnterVatQueries : public datamodule::VatQueries {
public:
    EnterVatQueries() { datamodule::setVatQueries(this); }
    ~EnterVatQueries() override { datamodule::setVatQueries(nullptr); }
    datamodule::ErwerbAntwort innergemeinschaftlicherErwerb(double) override
    {
        gefragt << u"D_C2"_s;
        return {};
    }
    datamodule::Erwerb13bAntwort erwerb13b(double standardsatz) override
    {
        gefragt << u"D_C10"_s;
        return {.art = 2, .satz = datamodule::prozenttext(standardsatz)};
    }
    int steuerfreierUmsatz() override
    {
        gefragt << u"D_C4"_s;
        return 0;
    }
    int steuerfreieEuLieferung() override
    {
        gefragt << u"D_C5"_s;
        return 0;
    }
    QStringList gefragt;
};

class WalkQuestions : public ClosingQuestions {
public:
    std::optional<int> kapitalkontoWaehlen(const Unterkonto &,
                                           const QList<Kapitalkandidat> &) override
    {
        return std::nullopt;
    }
    std::optional<QList<Ergebnisanteil>> ergebnisVerteilen(const Verteilungsfrage &) override
    {
        return std::nullopt;
    }
    void fortschritt(int) override {}
};

class YearWalkTest : public datamodule::DataModuleTest {
protected:
    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()).constData(), 1);
        module = std::make_unique<datamodule::TD_C1>();
        module->kontenrahmen = 2;
        module->oeffnen();
        module->holeglobalwerte();
        module->setgsform(300);
        module->setwjstart(walkTag(2026, 1, 1));
        module->books().exec(u"INSERT INTO EMD (Art, ab, texta, werta, descr)"
                             u" VALUES (3, ?, 'EUR', 1, 'Systemwaehrung')"_s,
                             QVariantList{walkTag(2002, 1, 1)});
        b1 = std::make_unique<datamodule::TD_B1>(*module);
    }

    void TearDown() override
    {
        b1.reset();
        module->schliessen();
        module->schliessen2();
        module.reset();
        unsetenv("XDG_CONFIG_HOME");
        DataModuleTest::TearDown();
    }

    // One row as the main window posts it: an account typed that the ledger lacks is taken from
    // the chart, the account automatic has set the VAT type of the pair, the rate is the one
    // proposed.
    void buchen(int datum, int soll, int haben, double brutto, double satz,
                const QString &beleg = {}, const QString &kommentar = {})
    {
        for (int kto : {soll, haben}) {
            if (kto != 0 && !module->Ktoexists(kto))
                module->ktonew(kto, false);
        }
        db::Table &J = b1->J;
        J.append();
        J.fieldByName(u"Belegdatum"_s).setAsDate(datum);
        J.fieldByName(u"Buchungsdatum"_s).setAsDate(datum);
        J.fieldByName(u"Beleg"_s).setAsString(beleg);
        J.fieldByName(u"Soll"_s).setAsInteger(soll);
        J.fieldByName(u"Haben"_s).setAsInteger(haben);
        J.fieldByName(u"Bruttobetrag"_s).setAsFloat(brutto);
        J.fieldByName(u"Ustsatz"_s).setAsFloat(satz);
        J.fieldByName(u"Kommentar"_s).setAsString(kommentar);
        b1->kombiustart = module->getkombiustart(datum, soll, haben, module->getUStVerfahren(datum),
                                                 b1->vg, b1->bmih, b1->erfart, b1->erfvg);
        try {
            J.post();
        } catch (const db::Abort &) {
            J.cancel();
            ADD_FAILURE() << soll << " an " << haben << " refused: "
                          << testing::scriptedDialogs().messageTexts().join(u" | "_s).toStdString();
        }
    }

    QVariant k(int kto, const QString &feld)
    {
        return module->books().selectValue(u"SELECT "_s + feld + u" FROM K WHERE Ktonr = ?"_s,
                                           QVariantList{kto});
    }
    double bil(int bilpos)
    {
        return module->books()
            .selectValue(u"SELECT Summe FROM BIL WHERE Bilpos = ?"_s, QVariantList{bilpos})
            .toDouble();
    }
    double saldo(int kto, int von, int bis)
    {
        double anfang = 0, soll = 0, haben = 0, ende = 0;
        module->getumsdata(kto, von, bis, anfang, soll, haben, ende, true, false);
        return ende;
    }
    double anfangssaldo(int kto, int von, int bis)
    {
        double anfang = 0, soll = 0, haben = 0, ende = 0;
        module->getumsdata(kto, von, bis, anfang, soll, haben, ende, true, false);
        return anfang;
    }

    // The register's asset: 1,500.00 bought on 15 March 2026, written off straight over three
    // years; the plan's depreciation of 2026 posted into the journal.
    void anlageBuchen()
    {
        module->setgtstart(walkTag(2026, 1, 1));
        assets::TC1 register_;
        // The standard accounts of SKR03, kinds 10 to 23.
        constexpr int standardkonten[] = {4822, 4826, 4824, 4830, 4840, 4860, 4820,
                                          4870, 2710, 2310, 2315, 2785, 2287, 1578};
        for (int art = 10; art <= 23; ++art)
            register_.setstandardkonto(art, standardkonten[art - 10]);
        module->books().exec(
            u"INSERT INTO AnlK (Betrieb, KtoNr, Bezeichnung, WGArt, Anschaffungsdatum,"
            u" Gesamtanschaffungspreis, Nutzungsdauer, Abschreibungsschluessel, Abschrbeginn,"
            u" Bilpos, FiBuKto) VALUES (1, 1, 'Computer', 1, ?, 1500, 36, 2, 1, 7, 490)"_s,
            QVariantList{walkTag(2026, 3, 15)});
        assets::Zugang z;
        z.art = 1;
        z.termin = walkTag(2026, 3, 15);
        z.nutzungsdauer = 36;
        z.betrag = 1500;
        z.verfahren = 2;
        z.wgart = 1;
        register_.AddZugang(1, z, 0);
        assets::Primanotenwahl wahl;
        wahl.jahr = 2026;
        const assets::Quellen quellen = assets::primanoteerzeugen(register_, wahl);
        const assets::Uebertragung u =
            assets::primanoteBuchen(register_, *b1, quellen, 1, [] { return false; });
        ASSERT_TRUE(u.ok) << u.fehler.toStdString();
    }

    QTemporaryDir configHome;
    std::unique_ptr<datamodule::TD_C1> module;
    std::unique_ptr<datamodule::TD_B1> b1;
    EnterVatQueries queries;
};

TEST_F(YearWalkTest, TheFirstYearOfAGmbHComesOutRight)
{
    using datamodule::kontoart::kontokorrent;
    // The customers and the supplier, as the account maintenance makes personal accounts.
    for (const auto &[nr, name] : std::initializer_list<std::pair<int, QString>>{
             {10000, u"Kunde Adler"_s}, {10001, u"Kunde Berg"_s}, {70000, u"Lieferant Cramer"_s}})
        ASSERT_TRUE(datamodule::kontoAnlegen(*module, {nr, kontokorrent, name}));
    b1->K.refresh();

    // Sales and purchases carry their VAT on the personal accounts.
    buchen(walkTag(2026, 1, 10), 10000, 8400, 2975, 0.19, u"AR1"_s, u"AR1 Beratung"_s);
    buchen(walkTag(2026, 2, 3), 10001, 8400, 1190, 0.19, u"AR2"_s, u"AR2 Beratung"_s);
    buchen(walkTag(2026, 2, 12), 3400, 70000, 595, 0.19, u"ER501"_s, u"ER501 Ware"_s);
    EXPECT_DOUBLE_EQ(k(1776, u"Saldo"_s).toDouble(), -475 - 190);
    EXPECT_DOUBLE_EQ(k(1576, u"Saldo"_s).toDouble(), 95);
    // Rent without VAT and the first customer's payment.
    buchen(walkTag(2026, 3, 1), 4210, 1200, 1000, 0, u"M3"_s, u"Miete März"_s);
    EXPECT_EQ(
        module->books().selectValue(u"SELECT Steuerbetrag FROM J WHERE Soll = 4210"_s).toDouble(),
        0);
    buchen(walkTag(2026, 3, 20), 1200, 10000, 2975, 0, u"KA1"_s, u"AR1 Zahlung"_s);

    // A compound purchase: the supplier's row first, then the two expenses with their tax.
    datamodule::StandInEntryWindow eingabe;
    buchen(walkTag(2026, 4, 8), 0, 70000, 357, 0, u"ER503"_s);
    buchen(walkTag(2026, 4, 8), 3400, 0, 238, 0.19, u"ER503"_s);
    buchen(walkTag(2026, 4, 8), 4930, 0, 119, 0.19, u"ER503"_s);
    EXPECT_EQ(b1->sb_merker, -1);
    EXPECT_EQ(module->books()
                  .selectValue(u"SELECT Re || '|' || Offen || '|' || Ref FROM OP"
                               u" WHERE Kunde = 70000 AND Re = 503"_s)
                  .toString(),
              u"503|-357.0|ER503"_s);

    // The direct debit of the second customer through the payment run, settled over 1360.
    payments::Zahlungsbuchung lauf;
    lauf.lastschriften = true;
    lauf.abwicklungskonto = u"1360"_s;
    lauf.bis = walkTag(2026, 5, 31);
    lauf.belegdatum = u"31.05.2026"_s;
    payments::Zahlungsauftrag auftrag;
    auftrag.inhaber = u"Kunde Berg"_s;
    auftrag.betrag = 1190;
    auftrag.fibu = 10001;
    auftrag.verwendung = u"AR2"_s;
    const payments::Buchungsergebnis debit =
        payments::zahlungenBuchen(*module, *b1, lauf, {auftrag});
    ASSERT_FALSE(debit.fehler) << debit.meldung.toStdString();
    EXPECT_EQ(k(1360, u"Bezeichnung"_s).toString(), u"Geldtransit"_s);
    EXPECT_EQ(k(1360, u"Ktoart"_s).toInt(), 1);

    anlageBuchen();
    EXPECT_EQ(k(4830, u"Bezeichnung"_s).toString(),
              u"Abschreibungen auf Sachanlagen (o.Kfz u.Geb.)"_s);
    EXPECT_EQ(k(4830, u"Ktoart"_s).toInt(), 2);
    EXPECT_NEAR(saldo(4830, walkTag(2026, 1, 1), walkTag(2026, 12, 31)), 416.67, 0.001);

    // The statements of 2026: every amount in, the balance sheet's sides equal.
    Bilanzlauf jahr;
    jahr.von = walkTag(2026, 1, 1);
    jahr.bis = walkTag(2026, 12, 31);
    const QStringList zeilen = makebilanzsalden(*module, jahr);
    EXPECT_TRUE(zeilen.isEmpty()) << zeilen.join(u'\n').toStdString();
    // Revenue 3,500.00 less goods 700.00, rent 1,000.00, office 100.00 and depreciation 416.67.
    EXPECT_NEAR(bil(300000), -1283.33, 0.001);
    EXPECT_NEAR(bil(210700), -1283.33, 0.001);
    EXPECT_NEAR(bil(100000) + bil(200000), 0, 0.001);

    // The year-end closing: the result goes to the chart's account 860, no expense into 2027.
    WalkCapitalAccounts kapital(*b1);
    WalkQuestions fragen;
    ASSERT_TRUE(makejahresabschluss(*module, *b1, walkTag(2026, 12, 31), fragen))
        << testing::scriptedDialogs().messageTexts().join(u" | "_s).toStdString();
    EXPECT_EQ(kapital.vorgeschlagen, QList<int>{860});
    EXPECT_EQ(k(860, u"Bezeichnung"_s).toString(), u"Gewinnvortrag vor Verwendung"_s);
    EXPECT_NEAR(saldo(860, walkTag(2026, 1, 1), walkTag(2026, 12, 31)), -1283.33, 0.001);
    EXPECT_EQ(module->books()
                  .selectValue(u"SELECT COUNT(*) FROM J WHERE Art = 1024 AND Soll = 9999"
                               u" AND Haben = 4830"_s)
                  .toInt(),
              1);
    for (int aufwand : {3400, 4210, 4830, 4930, 8400})
        EXPECT_NEAR(anfangssaldo(aufwand, walkTag(2027, 1, 1), walkTag(2027, 12, 31)), 0, 0.001)
            << aufwand;
    EXPECT_NEAR(anfangssaldo(860, walkTag(2027, 1, 1), walkTag(2027, 12, 31)), -1283.33, 0.001);

    // The closed year takes no more rows; its reversal would be the way back.
    const int zeilenVorher = module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt();
    module->ktonew(1000, false);
    b1->einlesen = true;
    b1->J.append();
    b1->J.fieldByName(u"Belegdatum"_s).setAsDate(walkTag(2026, 12, 18));
    b1->J.fieldByName(u"Soll"_s).setAsInteger(1000);
    b1->J.fieldByName(u"Haben"_s).setAsInteger(8400);
    b1->J.fieldByName(u"Bruttobetrag"_s).setAsFloat(11.9);
    b1->J.fieldByName(u"Ustsatz"_s).setAsFloat(0.19);
    EXPECT_THROW(b1->J.post(), db::Abort);
    b1->J.cancel();
    b1->einlesen = false;
    ASSERT_FALSE(b1->einlesefehler.isEmpty());
    EXPECT_TRUE(b1->einlesefehler.last().endsWith(
        u"Diese Buchung fällt in einen bereits abgeschlossenen Zeitraum. Sie können den "
        u"Jahresabschluss stornieren und dann zu diesem Termin buchen."_s));
    EXPECT_EQ(module->books().selectValue(u"SELECT COUNT(*) FROM J"_s).toInt(), zeilenVorher);
}

} // namespace
} // namespace zelto::statements
