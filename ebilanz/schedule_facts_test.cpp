// The fixed-asset schedule in the document (per position from the register in 2026, nil facts in
// the context of the whole fixed assets before) and the account proofs from 2025.
#include "assets/depreciation_module.h"
#include "core/datamodule/client_data_module.h"
#include "ebilanz/document_test_support.h"
#include "ebilanz/schedule_facts.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"
#include "statements/ebilanz_values.h"

namespace zelto::ebilanz {
namespace {

using namespace Qt::Literals::StringLiterals;

const QStringList spiegelnamen = {
    u"all"_s,
    u"gross"_s,
    u"grossCost.beginning"_s,
    u"gross.addition"_s,
    u"gross.release"_s,
    u"gross.movements"_s,
    u"accDepr"_s,
    u"accDepr.beginning"_s,
    u"accDepr.DeprPeriod"_s,
    u"accDepr.DeprPeriod.regular"_s,
    u"accDepr.DeprPeriod.extraordinary"_s,
    u"accDepr.DeprPeriod.impairment"_s,
    u"accDepr.DeprPeriod.EStG7g_2"_s,
    u"accDepr.DeprPeriod.EStG6b_3"_s,
    u"accDepr.addition"_s,
    u"accDepr.release"_s,
    u"accDepr.movements"_s,
    u"revaluation"_s,
    u"all_Prev_period"_s,
};

class ScheduleFactsTest : public EbilanzFixture {
protected:
    // The values the statement engine leaves for the year.
    QStringList engine(int jahr)
    {
        statements::NeuerBilanzlauf lauf;
        lauf.tv = quint32(taxonomieversionDes(jahr));
        lauf.von = db::dayNumber(QDate(jahr, 1, 1));
        lauf.bis = db::dayNumber(QDate(jahr, 12, 31));
        lauf.vvon = db::dayNumber(QDate(jahr - 1, 1, 1));
        lauf.vbis = db::dayNumber(QDate(jahr - 1, 12, 31));
        QStringList fl;
        statements::dim2 kk;
        statements::makenewbilanzsalden(*module, lauf, fl, kk);
        return fl;
    }
    static int taxonomieversionDes(int jahr) { return jahr == 2025 ? 8192 : 4096; }

    // "<account>|<description>|<amount>" per proof tuple of a position's element, in order.
    static QStringList nachweise(const Dokument &d, const QString &name)
    {
        QStringList z;
        const QList<Element> e = elemente(d.xml);
        for (qsizetype i = 0; i + 4 < e.size(); ++i) {
            if (e[i].name != u"de-gaap-ci:detailedInformation.accountBalances"_s ||
                e[i + 1].text != u"de-gaap-ci:"_s + name)
                continue;
            z << e[i + 2].text + u'|' + e[i + 3].text + u'|' + e[i + 4].text;
        }
        return z;
    }
};

TEST_F(ScheduleFactsTest, AccountProofsOf2025)
{
    module->setwjstart(db::dayNumber(QDate(2025, 1, 1)));
    mandant(100, {1200, 1800, 2000, 2100, 2180, 3150, 3300, 4400, 6300});
    // Customers 10000 and 10001 (personal accounts), the bank loan 3150 a loan account.
    module->books().exec(
        u"INSERT INTO K (Ktonr, Ktoart, Vkto, Isvkto, Bezeichnung,"
        u" NewAktivbilpos, NewPassivbilpos, NewBilpos) VALUES"
        u" (10000, 3, 0, 0, 'Kunde A', '1421000001', '2450000001', '1421000001'),"
        u" (10001, 3, 0, 0, 'Kunde B', '1421000001', '2450000001', '1421000001')"_s);
    konto(3150, u"Ktoart = 4"_s);
    refresh();
    buchungen(uR"(01.01.2025  1800  9000 4000,00
                  01.01.2025  9000  2000 4000,00
                  10.02.2025 10000  4400 3000,00
                  12.02.2025  1200  4400  500,00
                  13.02.2025  1800 10001  200,00
                  15.03.2025  1800  3150 5000,00
                  20.03.2025  2100  1800  700,00
                  22.03.2025  1800  2180  300,00
                  01.04.2025  6300  3300 1200,00)"_s);
    engine(2025);
    const Dokument d = baue(2025);
    EXPECT_EQ(nachweise(d, u"bs.ass.currAss.receiv.trade"_s),
              (QStringList{u"1200|Forderungen aus Lieferungen und Leistungen|500.00"_s,
                           u"10000|Kontokorrent|3000.00"_s}));
    EXPECT_EQ(nachweise(d, u"bs.eqLiab.liab.trade"_s),
              (QStringList{u"3300|Verbindlichkeiten aus Lief.u.Leist.|1200.00"_s,
                           u"10001|Kontokorrent|200.00"_s}));
    EXPECT_EQ(nachweise(d, u"bs.eqLiab.liab.bank"_s), QStringList{u"3150|Darlehen|5000.00"_s});
    // The opening capital by its closing balance, deposits and withdrawals by the year's turnover.
    EXPECT_EQ(nachweise(d, u"bs.eqLiab.equity.subscribed.soleProprietor.beginning"_s),
              QStringList{u"2000|Festkapital|4000.00"_s});
    EXPECT_EQ(nachweise(d, u"bs.eqLiab.equity.subscribed.soleProprietor.deposits"_s),
              QStringList{u"2180|"_s + module->getbezeichnung(2180, 0) + u"|300.00"_s});
    EXPECT_EQ(nachweise(d, u"bs.eqLiab.equity.subscribed.soleProprietor.withdrawals"_s),
              QStringList{u"2100|Privatentnahmen allgemein|700.00"_s});
    EXPECT_EQ(nachweise(d, u"is.netIncome.regular.operatingTC.grossTradingProfit.totalOutput."
                           u"netSales.grossSales.generalRateVAT"_s),
              QStringList{u"4400|Erlöse 19% USt|3500.00"_s});
    // A liability position of weight 0 keeps the sign of kind 2.
    spalte(u"2450000001"_s, u"Weight = 0"_s);
    EXPECT_EQ(nachweise(baue(2025), u"bs.eqLiab.liab.trade"_s).value(0),
              u"3300|Verbindlichkeiten aus Lief.u.Leist.|-1200.00"_s);
    EXPECT_EQ(xbrlVerstoesse(d.xml, *module, 8192), QStringList());
    // An account kind without a description of its own is described by the account's name.
    konto(1800, u"Ktoart = 7"_s);
    EXPECT_EQ(nachweise(baue(2025), u"bs.ass.currAss.cashEquiv.bank"_s),
              QStringList{u"1800|Bank|8800.00"_s});
    // 2024 has no account proofs.
    EXPECT_FALSE(text(baue(2024)).contains(u"detailedInformation"_s));
}

TEST_F(ScheduleFactsTest, ScheduleOf2026FromTheRegister)
{
    module->setgtstart(db::dayNumber(QDate(2000, 1, 1)));
    {
        assets::TC1 register_;
        const auto anlage = [&](int kto, double betrag, const QString &ebp) {
            module->books().exec(
                u"INSERT INTO AnlK (Betrieb, KtoNr, Bezeichnung, WGArt, Anschaffungsdatum,"
                u" Gesamtanschaffungspreis, Nutzungsdauer, Abschreibungsschluessel, Abschrbeginn,"
                u" Restwert, EWert, Bilpos, Bauantrag, Fertig, FiBuKto, ebp)"
                u" VALUES (1, ?, 'Anlage', 1, ?, ?, 60, 2, 1, 0, 0, 7, 0, 0, 0, ?)"_s,
                QVariantList{kto, db::dayNumber(QDate(2024, 1, 1)), betrag, ebp});
            assets::Zugang z;
            z.art = 1;
            z.termin = db::dayNumber(QDate(2024, 1, 1));
            z.nutzungsdauer = 60;
            z.betrag = betrag;
            z.verfahren = 2;
            z.wgart = 1;
            register_.AddZugang(kto, z, 0);
        };
        anlage(1, 10000, u"1223000701"_s);
        anlage(2, 5000, u"1225000201"_s);
    }
    QStringList zeilen;
    {
        assets::TC1 register_;
        register_.getEAnlagenspiegel(2026, zeilen, false);
    }
    ASSERT_GE(zeilen.size(), 2);
    const Dokument d = baue(2026);
    const QString t = text(d);
    EXPECT_EQ(t.count(u"<xbrli:context id=\"D-BAL-"_s), zeilen.size());
    EXPECT_TRUE(t.contains(u"<xbrli:context id=\"D-BAL-bs.ass.fixAss.tan.machinery-dim_taxBal-"
                           u"AKTJAHR\">"_s));
    EXPECT_TRUE(t.contains(u"<xbrli:context id=\"D-BAL-bs.ass.fixAss.tan.otherEquipm."
                           u"passengerCars-dim_taxBal-AKTJAHR\">"_s));
    for (const QString &name : spiegelnamen)
        EXPECT_EQ(fakten(d, name).size(), zeilen.size()) << name.toStdString();
    // The machine: acquisition cost 10,000, book value at the end of 2026 4,000.
    for (const QString &zeile : zeilen) {
        if (!zeile.startsWith(u"1223000701"_s))
            continue;
        const QString id = u"D-BAL-bs.ass.fixAss.tan.machinery-dim_taxBal-AKTJAHR"_s;
        EXPECT_TRUE(t.contains(u"<de-gaap-ci:gross decimals=\"2\" contextRef=\""_s + id +
                               u"\" unitRef=\"EUR\">"_s + spiegelfeld(zeile, 5) + u'<'));
        EXPECT_TRUE(t.contains(u"<de-gaap-ci:all decimals=\"2\" contextRef=\""_s + id +
                               u"\" unitRef=\"EUR\">4000.00<"_s));
    }
    EXPECT_EQ(xbrlVerstoesse(d.xml, *module, 16384), QStringList());
}

TEST_F(ScheduleFactsTest, NoScheduleWithoutAssets)
{
    ASSERT_FALSE(module->books().tableExists(u"AnlK"_s));
    const Dokument d = baue(2026);
    EXPECT_FALSE(text(d).contains(u"D-BAL-"_s));
    for (const QString &name : spiegelnamen)
        EXPECT_TRUE(fakten(d, name).isEmpty()) << name.toStdString();
    // The register's tables are not created by the build.
    EXPECT_FALSE(module->books().tableExists(u"AnlK"_s));
    EXPECT_FALSE(module->books().tableExists(u"AnlSpieg"_s));
}

TEST_F(ScheduleFactsTest, BeforeTheRegisterTheScheduleIsNil)
{
    const Dokument d = baue(2024);
    for (const QString &name : spiegelnamen) {
        const QList<Element> f = fakten(d, name);
        ASSERT_EQ(f.size(), 1) << name.toStdString();
        EXPECT_EQ(f[0].attribute.value(u"xsi:nil"_s), u"true"_s);
        EXPECT_EQ(f[0].attribute.value(u"contextRef"_s),
                  u"D-BAL-bs.ass.fixAss-dim_taxBal-AKTJAHR"_s);
        EXPECT_EQ(f[0].attribute.value(u"unitRef"_s), u"EUR"_s);
    }
}

TEST_F(ScheduleFactsTest, ANilScheduleFactAlwaysHasItsContext)
{
    // A reference table whose schedule rows also belong to the versions of 2013 to 2015.
    module->books().exec(u"UPDATE Taxonomie SET Taxoversions = Taxoversions | (28 * 65536)"
                         u" WHERE BilPos < '1000000000' AND Name <> 'kke'"_s);
    for (const int jahr : {2014, 2015}) {
        const Dokument d = baue(jahr);
        const QString t = text(d);
        EXPECT_EQ(t.count(u"<xbrli:context id=\"D-BAL-bs.ass.fixAss-dim_taxBal-AKTJAHR\">"_s), 1)
            << jahr;
        EXPECT_TRUE(t.contains(u"xmlns:xbrldi="_s)) << jahr;
        EXPECT_EQ(fakten(d, u"gross"_s).size(), 1);
        EXPECT_EQ(xmllint({d.xml}), QString());
    }
}

} // namespace
} // namespace zelto::ebilanz
