// The statement facts ("de-gaap-ci:" positions), the net income copies and the comparison of
// business assets, from the values the statement engine leaves in `Taxonomie`.
#include "core/datamodule/client_data_module.h"
#include "ebilanz/document_test_support.h"
#include "platform/db/database.h"

namespace zelto::ebilanz {

using namespace Qt::Literals::StringLiterals;
namespace {

class StatementFactsTest : public EbilanzFixture {
protected:
    // "<context>|<unit>|<text>" per fact of the position's element, "nil" for the text of a nil.
    QStringList wie(const Dokument &d, const QString &bilpos)
    {
        const QString name =
            module->books()
                .selectValue(u"SELECT Name FROM Taxonomie WHERE BilPos = ?"_s, QVariantList{bilpos})
                .toString();
        return wieName(d, name);
    }
    static QStringList wieName(const Dokument &d, const QString &name)
    {
        QStringList z;
        for (const Element &e : fakten(d, name))
            z << e.attribute.value(u"contextRef"_s) + u'|' + e.attribute.value(u"unitRef"_s) +
                     u'|' + (e.attribute.value(u"xsi:nil"_s) == u"true"_s ? u"nil"_s : e.text);
        return z;
    }
};

TEST_F(StatementFactsTest, AmountsOfACorporation)
{
    module->setgsform(300);
    struct Fall {
        const char *was;
        QString bilpos;
        double summe;
        int balance;
        std::optional<int> weight;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"asset", u"1440000401"_s, 1500.5, 1, {}, {u"I-AKTJAHR|EUR|1500.50"_s}},
        {"liability, weight 1", u"2450000001"_s, -2000, 1, {}, {u"I-AKTJAHR|EUR|2000.00"_s}},
        {"liability, weight 0", u"2450000001"_s, -2000, 1, 0, {u"I-AKTJAHR|EUR|-2000.00"_s}},
        {"revenue", u"3111120101"_s, -10000, 1, {}, {u"D-AKTJAHR|EUR|10000.00"_s}},
        {"revenue, weight 0", u"3111120101"_s, -10000, 1, 0, {u"D-AKTJAHR|EUR|10000.00"_s}},
        {"deduction", u"1416000001"_s, 300, 1, {}, {u"I-AKTJAHR|EUR|-300.00"_s}},
        {"below a cent", u"1440000401"_s, -0.004, 1, {}, {u"I-AKTJAHR|EUR|0.00"_s}},
        {"accounts summing to 0", u"1421000060"_s, 0, 1, {}, {u"I-AKTJAHR|EUR|0.00"_s}},
        {"no accounts, not required", u"1421000060"_s, 0, 0, {}, {u"I-AKTJAHR|EUR|nil"_s}},
        {"not admissible, required", u"2113000171"_s, 0, 0, {}, {u"I-AKTJAHR|EUR|nil"_s}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        position(f.bilpos, f.summe, f.balance);
        const int weight = module->books()
                               .selectValue(u"SELECT Weight FROM Taxonomie WHERE BilPos = ?"_s,
                                            QVariantList{f.bilpos})
                               .toInt();
        if (f.weight)
            spalte(f.bilpos, u"Weight = "_s + QString::number(*f.weight));
        EXPECT_EQ(wie(baue(2024), f.bilpos), f.erwartet);
        position(f.bilpos, 0, 0);
        spalte(f.bilpos, u"Weight = "_s + QString::number(weight));
    }
}

TEST_F(StatementFactsTest, APositionNotAdmissibleOutsideTheBalanceSheet)
{
    // Salaries of managing partners belong to corporations only.
    EXPECT_EQ(wie(baue(2024), u"3112010101"_s), QStringList{u"D-AKTJAHR|EUR|nil"_s});
}

TEST_F(StatementFactsTest, NetIncomeIsWrittenOncePerResultName)
{
    const struct {
        int gsform;
        int anzahl;
    } faelle[] = {{300, 1}, {100, 3}, {210, 5}};
    for (const auto &f : faelle) {
        module->setgsform(f.gsform);
        position(u"3000000000"_s, -5000);
        const Dokument d = baue(2024);
        const QString t = text(d);
        EXPECT_EQ(t.count(u"contextRef=\"D-AKTJAHR\" unitRef=\"EUR\">5000.00<"_s), f.anzahl)
            << f.gsform;
        EXPECT_EQ(wieName(d, u"fpl.netIncome"_s).size(), f.anzahl > 1 ? 1 : 0);
        EXPECT_EQ(wieName(d, u"fplgm.net"_s).size(), f.anzahl > 3 ? 1 : 0);
    }
}

TEST_F(StatementFactsTest, PartnersCapitalPositionsGiveWayToTheCapitalDevelopmentFrom2023)
{
    module->setgsform(210);
    position(u"2114000171"_s, -8000);
    position(u"2114000501"_s, 1500);
    EXPECT_TRUE(wie(baue(2023), u"2114000171"_s).isEmpty());
    EXPECT_TRUE(wie(baue(2023), u"2114000501"_s).isEmpty());
    EXPECT_EQ(wie(baue(2021), u"2114000171"_s), QStringList{u"I-AKTJAHR|EUR|8000.00"_s});
}

TEST_F(StatementFactsTest, ComparisonOfBusinessAssetsOfASoleTrader)
{
    position(u"2113000171"_s, -10000);
    position(u"2113000401"_s, -2000);
    position(u"2113000501"_s, 3000);
    position(u"2113000701"_s, -5000);
    position(u"2100000000"_s, -14000);
    const Dokument d = baue(2024);
    const std::pair<const char16_t *, const char16_t *> erwartet[] = {
        {u"BVV.profitLoss", u"D-AKTJAHR|EUR|5000.00"},
        {u"BVV.profitLoss.assetsCurrentYear", u"D-AKTJAHR|EUR|14000.00"},
        {u"BVV.profitLoss.assetsPreviousYear", u"D-AKTJAHR|EUR|10000.00"},
        {u"BVV.profitLoss.assetsPreviousYear.assets", u"D-AKTJAHR|EUR|10000.00"},
        {u"BVV.profitLoss.assetsPreviousYear.capAdjustments", u"D-AKTJAHR|EUR|nil"},
        {u"BVV.profitLoss.withdrawalDistrib", u"D-AKTJAHR|EUR|3000.00"},
        {u"BVV.profitLoss.contribution", u"D-AKTJAHR|EUR|2000.00"},
        {u"BVV.profitLoss.EStG6b", u"D-AKTJAHR|EUR|0.00"},
    };
    for (const auto &[name, wert] : erwartet)
        EXPECT_EQ(wieName(d, QString::fromUtf16(name)), QStringList{QString::fromUtf16(wert)})
            << QString::fromUtf16(name).toStdString();
    // Before 2020 there is no such comparison.
    EXPECT_TRUE(wieName(baue(2019), u"BVV.profitLoss"_s).isEmpty());
}

TEST_F(StatementFactsTest, OpeningBalanceSheet)
{
    position(u"1440000401"_s, 0.004);
    position(u"1440000201"_s, 250);
    position(u"3111120101"_s, -900);
    const Dokument d = baue(2024, true);
    EXPECT_TRUE(wie(d, u"1440000401"_s).isEmpty());
    EXPECT_EQ(wie(d, u"1440000201"_s), QStringList{u"I-AKTJAHR|EUR|250.00"_s});
    // A position not admissible for the group but with a value is still written.
    position(u"3112010101"_s, 700);
    EXPECT_EQ(wie(baue(2024, true), u"3112010101"_s), QStringList{u"D-AKTJAHR|EUR|700.00"_s});
    int nil = 0;
    for (const Element &e : elemente(d.xml))
        if (e.name.startsWith(u"de-gaap-ci:BVV."_s))
            nil += e.attribute.value(u"xsi:nil"_s) == u"true"_s ? 1 : 100;
    EXPECT_EQ(nil, 8);
}

TEST_F(StatementFactsTest, Version2026PrunesEmptyElements)
{
    position(u"3000000000"_s, -5000);
    const QString t = text(baue(2026));
    EXPECT_FALSE(t.contains(u"<de-gaap-ci:incomeUse"_s));
    EXPECT_FALSE(t.contains(u"<de-gaap-ci:kke"_s));
    EXPECT_TRUE(t.contains(u"<de-gaap-ci:fpl.netIncome decimals=\"2\""_s));
    EXPECT_FALSE(t.contains(u"/>\r\n\r\n"_s));
    const QString eb = text(baue(2026, true));
    // Only empty elements go; the net income with its amount stays.
    static const QRegularExpression leer(u"<de-gaap-ci:(is|fpl|BVV)[^>]*/>"_s);
    EXPECT_FALSE(eb.contains(leer));
    EXPECT_TRUE(eb.contains(u"<de-gaap-ci:is.netIncome decimals=\"2\""_s));
    EXPECT_EQ(xmllint({t.toLatin1(), eb.toLatin1()}), QString());
}

} // namespace
} // namespace zelto::ebilanz
