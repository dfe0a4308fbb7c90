// The shipped charts of accounts (SKR03 as chart 2, SKR04 as chart 3) and the statement positions,
// loaded from the staged "Rahmen.txt" and "BIL.txt" of the template client through the program's
// reference loader.

#include "core/datamodule/client_data_module.h"

#include "core/datamodule/test_client.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

constexpr int kSkr03 = 2;
constexpr int kSkr04 = 3;

struct Position {
    int standard = 0;
    int parent = 0;
    int level = 0;
    QString text;
};

struct Account {
    int kr = 0;
    int nr = 0;
    QString text;
    int akt = 0, abp = 0, pass = 0, pbp = 0, bp = 0, klasse = 0, ust = 0, vg = 0;
    QString datev;
    int ea = 0;
};

class ChartsTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        module = std::make_unique<TD_C1>();
        module->zeltov23->createFile();
        module->zeltov23->open();
        module->hole(u"Rahmen"_s, module->Rahmen);
        module->hole(u"BIL"_s, module->BIL);
        readPositions();
        readAccounts();
    }
    void TearDown() override
    {
        module->schliessen();
        module->schliessen2();
        module.reset();
        DataModuleTest::TearDown();
    }

    void readPositions()
    {
        db::Query q(*module->zeltov23,
                    u"SELECT bilpos, standard, stehtunter, ebene, text FROM bil"_s);
        q.open();
        for (; !q.eof(); q.next())
            positions[q.fieldByName(u"bilpos"_s).asInteger()] = {
                q.fieldByName(u"standard"_s).asInteger(),
                q.fieldByName(u"stehtunter"_s).asInteger(), q.fieldByName(u"ebene"_s).asInteger(),
                q.fieldByName(u"text"_s).asString()};
    }

    void readAccounts()
    {
        db::Query q(*module->zeltov23, u"SELECT * FROM rahmen WHERE art = 1"_s);
        q.open();
        for (; !q.eof(); q.next()) {
            Account a;
            a.kr = q.fieldByName(u"KR"_s).asInteger();
            a.nr = q.fieldByName(u"Nr"_s).asInteger();
            a.text = q.fieldByName(u"Text"_s).asString();
            a.akt = q.fieldByName(u"Akt"_s).asInteger();
            a.abp = q.fieldByName(u"ABP"_s).asInteger();
            a.pass = q.fieldByName(u"Pass"_s).asInteger();
            a.pbp = q.fieldByName(u"PBP"_s).asInteger();
            a.bp = q.fieldByName(u"BP"_s).asInteger();
            a.klasse = q.fieldByName(u"Klasse"_s).asInteger();
            a.ust = q.fieldByName(u"Ust"_s).asInteger();
            a.vg = q.fieldByName(u"VG"_s).asInteger();
            a.datev = q.fieldByName(u"DATEV"_s).asString();
            a.ea = q.fieldByName(u"EA"_s).asInteger();
            accounts[{a.kr, a.nr}] = a;
        }
    }

    // The root of a position: the one reached by following `StehtUnter` to a position without a
    // parent; 0 when the walk leaves the table or runs in a circle.
    int rootOf(int bilpos) const
    {
        for (int steps = 0; steps < 10; ++steps) {
            const auto it = positions.find(bilpos);
            if (it == positions.end())
                return 0;
            if (it->second.parent == 0)
                return bilpos;
            bilpos = it->second.parent;
        }
        return 0;
    }

    int count(int kr) const
    {
        int n = 0;
        for (const auto &[key, a] : accounts)
            n += key.first == kr;
        return n;
    }

    std::unique_ptr<TD_C1> module;
    std::map<int, Position> positions;
    std::map<std::pair<int, int>, Account> accounts;
};

TEST_F(ChartsTest, BothChartsCarryTheirStandardAccounts)
{
    EXPECT_GE(count(kSkr03), 350);
    EXPECT_GE(count(kSkr04), 1000);

    struct Case {
        int kr;
        int nr;
        const char16_t *text;
        int bp;
        int ust;
        int vg;
        const char16_t *datev;
        int ea;
    };
    const Case cases[] = {
        {kSkr03, 1000, u"Kasse", 130401, 1, 0, u"", 130401},
        {kSkr03, 1200, u"Bank", 130402, 1, 0, u"", 130402},
        {kSkr03, 1400, u"Ford. a.Lieferungen und Leistungen", 130201, 1, 0, u"", 130201},
        {kSkr03, 1576, u"Abziehbare Vorsteuer 19 %", 130206, 0, 0, u"", 529801},
        {kSkr03, 1600, u"Verbindlichkeiten aus Lief.u.Leist.", 240005, 1, 0, u"", 240005},
        {kSkr03, 1776, u"Umsatzsteuer 19%", 240010, 0, 0, u"", 519801},
        {kSkr03, 1800, u"Privatentnahme allgemein", 210104, 1, 0, u"", 210110},
        {kSkr03, 3400, u"Wareneingang 19 % Vorsteuer", 310501, 1, 1, u"A", 520101},
        {kSkr03, 4120, u"Gehälter", 310601, 0, 0, u"", 522101},
        // Rent is mostly exempt: input tax may be typed, no rate is proposed.
        {kSkr03, 4210, u"Miete", 310801, 1, 0, u"", 523111},
        {kSkr04, 6310, u"Miete (unbewegl. WG)", 310801, 1, 0, u"", 523111},
        {kSkr03, 8300, u"Erlöse 7%USt", 310101, 2, 2, u"A", 510201},
        {kSkr03, 8400, u"Erlöse 19 % USt.", 310101, 2, 1, u"A", 510101},
        {kSkr04, 1200, u"Forderungen aus Lieferungen und Leistungen", 130201, 1, 0, u"", 130201},
        {kSkr04, 1406, u"Abziehbare Vorsteuer 19%", 130206, 0, 0, u"", 529801},
        {kSkr04, 1600, u"Kasse", 130401, 1, 0, u"", 130401},
        {kSkr04, 1800, u"Bank", 130402, 1, 0, u"", 130402},
        {kSkr04, 2100, u"Privatentnahmen allgemein", 210104, 1, 0, u"", 210110},
        {kSkr04, 2900, u"Gezeichnetes Kapital", 210101, 1, 0, u"", 210101},
        {kSkr04, 3300, u"Verbindlichkeiten aus Lief.u.Leist.", 240005, 1, 0, u"", 240005},
        {kSkr04, 3806, u"Umsatzsteuer 19%", 240010, 0, 0, u"", 519801},
        {kSkr04, 4400, u"Erlöse 19% USt", 310101, 2, 1, u"A", 510101},
        {kSkr04, 5400, u"Wareneingang 19% Vorsteuer", 310501, 1, 1, u"A", 520101},
        {kSkr04, 6220, u"Abschreibungen auf Sachanlagen (o.Kfz u.Geb.)", 310701, 0, 0, u"", 525501},
        // Accounts of the current edition that the 2005 sources lack.
        {kSkr04, 6264, u"Abschreibungen auf den Sammelposten Wirtschaftsgüter", 310701, 0, 0, u"",
         525201},
        // The immediate write-off of a low-value asset is its own line of the Anlage EÜR (Kz 132),
        // apart from the dissolution of the pool (Kz 137).
        {kSkr03, 4855, u"Sofortabschreibung GWG", 310701, 0, 0, u"", 525101},
        {kSkr03, 4860, u"Abschreibungen auf aktivierte GWG", 310701, 0, 0, u"", 525101},
        {kSkr03, 4862, u"Abschreibungen auf den Sammelposten Wirtschaftsgüter", 310701, 0, 0, u"",
         525201},
        {kSkr04, 6260, u"Sofortabschreibung GWG", 310701, 0, 0, u"", 525101},
        {kSkr04, 6611, u"Geschenke abzugsfähig mit § 37b EStG", 310801, 1, 0, u"", 523501},
        {kSkr04, 1810, u"Bank 1", 130402, 1, 0, u"", 130402},
        {kSkr04, 6035, u"Löhne für Minijobs", 310601, 0, 0, u"", 522101},
        {kSkr04, 6171, u"Soziale Abgaben für Minijobber", 310602, 0, 0, u"", 522201},
        {kSkr03, 1520, u"Forderungen gegenüber Krankenkassen aus Aufwendungsausgleichsgesetz",
         130206, 1, 0, u"", 130206},
        // The tax accounts in the cash-basis statement: import VAT is paid input tax, a refund
        // claim is refunded tax, advance payments are tax paid to the tax office; the payables of
        // the cash-basis split stay payables.
        {kSkr03, 1588, u"Bezahlte Einfuhrumsatzsteuer", 130206, 0, 0, u"", 529801},
        {kSkr04, 1433, u"Bezahlte Einfuhrumsatzsteuer", 130206, 0, 0, u"", 529801},
        {kSkr04, 3850, u"Aufgeschobene Einfuhr-Umsatzsteuer", 240010, 0, 0, u"", 529801},
        {kSkr03, 1545, u"Umsatzsteuerforderungen", 130206, 0, 0, u"", 519901},
        {kSkr04, 1420, u"Umsatzsteuerforderungen", 130206, 0, 0, u"", 519901},
        {kSkr03, 1780, u"Umsatzsteuer-Vorauszahlungen", 240010, 0, 0, u"", 529901},
        {kSkr04, 3820, u"Umsatzsteuer-Vorauszahlungen", 240010, 0, 0, u"", 529901},
        {kSkr03, 1607, u"Vblk.a.LuL ohne Vorsteuer (EÜR)", 240005, 1, 0, u"", 240005},
        // The trade tax is no business expense.
        {kSkr03, 4320, u"Gewerbesteuer", 330001, 0, 0, u"", 210113},
        {kSkr04, 7610, u"Gewerbesteuer", 330001, 0, 0, u"", 210113},
        {kSkr04, 3307, u"Verbindlk. aus LuL ohne Vorsteuer (EÜR)", 240005, 1, 0, u"", 240005},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "chart " << c.kr << ", account " << c.nr);
        const auto it = accounts.find({c.kr, c.nr});
        ASSERT_NE(it, accounts.end());
        const Account &a = it->second;
        EXPECT_EQ(a.text, QString::fromUtf16(c.text));
        EXPECT_EQ(a.bp, c.bp);
        EXPECT_EQ(a.ust, c.ust);
        EXPECT_EQ(a.vg, c.vg);
        EXPECT_EQ(a.datev, QString::fromUtf16(c.datev));
        EXPECT_EQ(a.ea, c.ea);
        // The account group is the first two digits of the four-digit number.
        EXPECT_EQ(a.klasse, c.nr / 100);
    }
}

TEST_F(ChartsTest, EveryAccountReachesExactlyOneStatementPosition)
{
    ASSERT_FALSE(accounts.empty());
    for (const auto &[key, a] : accounts) {
        SCOPED_TRACE(testing::Message() << "chart " << a.kr << ", account " << a.nr);
        if (a.nr >= 9000) {
            // Class 9 holds the carry-forward, statistical and closing accounts: they belong to
            // no statement, so all their positions are 0.
            EXPECT_EQ(a.bp, 0);
            EXPECT_EQ(a.akt, 0);
            EXPECT_EQ(a.pass, 0);
            EXPECT_EQ(a.abp, 0);
            EXPECT_EQ(a.pbp, 0);
            continue;
        }
        ASSERT_TRUE(positions.count(a.bp));
        ASSERT_TRUE(positions.count(a.akt));
        ASSERT_TRUE(positions.count(a.pass));
        EXPECT_EQ(a.abp, positions.at(a.akt).standard);
        EXPECT_EQ(a.pbp, positions.at(a.pass).standard);
        const int s = positions.at(a.bp).standard;
        if (a.bp > 299999) {
            // A profit-and-loss account: one position of the profit-and-loss statement.
            EXPECT_EQ(rootOf(a.bp), 300000);
            EXPECT_EQ(a.akt, a.bp);
            EXPECT_EQ(a.pass, a.bp);
            EXPECT_TRUE(s >= 42 && s <= 60) << s;
        } else {
            // A balance account: its position in force is its asset or its liability position.
            EXPECT_TRUE(a.bp == a.akt || a.bp == a.pass);
            EXPECT_LT(a.akt, 300000);
            EXPECT_LT(a.pass, 300000);
            EXPECT_TRUE(s >= 1 && s <= 41 && s != 28) << s;
            EXPECT_NE(positions.at(a.akt).standard, 0);
            EXPECT_NE(positions.at(a.pass).standard, 0);
        }
    }
}

// The thereof lines "davon aus Steuern" and "davon im Rahmen der sozialen Sicherheit" of the
// other liabilities hold what the account's name says, in both charts: wages owed are no tax.
TEST_F(ChartsTest, TheThereofLinesOfOtherLiabilitiesFollowTheAccountsName)
{
    const QRegularExpression tax(u"steuer|\\bust\\b|betriebsst\\.|finanzamt"_s,
                                 QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression social(u"soziale[nr]? sicherheit|sozialversicherung"_s,
                                    QRegularExpression::CaseInsensitiveOption);
    int taxAccounts = 0;
    for (const auto &[key, a] : accounts) {
        if (a.bp != 240010 && a.bp != 240011)
            continue;
        SCOPED_TRACE(testing::Message()
                     << "chart " << a.kr << ", account " << a.nr << " " << a.text.toStdString());
        if (a.bp == 240010) {
            ++taxAccounts;
            EXPECT_TRUE(a.text.contains(tax));
        } else {
            EXPECT_TRUE(a.text.contains(social));
        }
    }
    EXPECT_GT(taxAccounts, 20);
    struct Case {
        int kr, nr, bp;
    };
    for (const Case c :
         {Case{kSkr04, 3720, 240009}, Case{kSkr04, 3725, 240009}, Case{kSkr04, 3730, 240010},
          Case{kSkr04, 3740, 240011}, Case{kSkr04, 3796, 240011}, Case{kSkr04, 3761, 240010},
          Case{kSkr03, 1740, 240009}, Case{kSkr03, 1741, 240010}, Case{kSkr03, 1742, 240011},
          Case{kSkr03, 1759, 240011}}) {
        SCOPED_TRACE(testing::Message() << "chart " << c.kr << ", account " << c.nr);
        ASSERT_TRUE(accounts.count({c.kr, c.nr}));
        EXPECT_EQ(accounts.at({c.kr, c.nr}).bp, c.bp);
        EXPECT_EQ(accounts.at({c.kr, c.nr}).pass, c.bp);
    }
}

TEST_F(ChartsTest, EveryAccountHasACashBasisPosition)
{
    for (const auto &[key, a] : accounts) {
        SCOPED_TRACE(testing::Message() << "chart " << a.kr << ", account " << a.nr);
        if (a.nr >= 9000) {
            // The accounts of class 9 are in no statement; only the off-balance-sheet investment
            // deduction and its addition reach their lines of the cash-basis statement.
            if (a.ea != 0) {
                ASSERT_TRUE(positions.count(a.ea)) << a.ea;
                const int s = positions.at(a.ea).standard;
                EXPECT_TRUE(s == 73 || s == 74) << a.ea;
            }
            continue;
        }
        ASSERT_TRUE(positions.count(a.ea)) << a.ea;
        const int s = positions.at(a.ea).standard;
        if (a.bp > 299999) {
            // A result account becomes an income or expense of the Anlage EÜR, or a
            // non-deductible expense among the withdrawals.
            const bool cashPosition = s >= 67 && a.ea >= 500000 && rootOf(a.ea) == 500000;
            const bool nonDeductible = a.ea >= 210111 && a.ea <= 210115;
            EXPECT_TRUE(cashPosition || nonDeductible) << a.ea;
        } else if (a.ea >= 500000) {
            // VAT accounts count as received or paid tax.
            EXPECT_TRUE(s >= 68 && s <= 72) << a.ea;
        } else {
            EXPECT_LT(a.ea, 300000);
            EXPECT_NE(s, 0);
        }
    }
}

// The automatic revenue or expense account decides the VAT of a booking: whatever balance
// account it is booked against is admitted, and only automatic accounts propose a rate.
TEST_F(ChartsTest, OnlyAutomaticAccountsProposeARateAndNoBalanceAccountCancelsIt)
{
    int automatic = 0;
    for (const auto &[key, a] : accounts) {
        SCOPED_TRACE(testing::Message() << "chart " << a.kr << ", account " << a.nr);
        const bool isAutomatic = a.datev == u"A"_s;
        automatic += isAutomatic;
        if (a.vg != 0) {
            EXPECT_TRUE(isAutomatic) << "proposes a rate without being automatic";
        }
        if (a.klasse >= 90) {
            EXPECT_EQ(a.ust, 0);
        } else if (a.bp < 300000) {
            // Balance accounts: admitted, never "2" (which a pair reads as input tax); the VAT
            // accounts, which a cash-basis client books as income and expenses, are not.
            EXPECT_EQ(a.ust, a.ea > 399999 ? 0 : 1);
        } else if (isAutomatic) {
            EXPECT_NE(a.ust, 0) << "automatic but not admitted";
        }
    }
    EXPECT_GE(automatic, 150);
}

TEST_F(ChartsTest, ClassNineCarriesTheCarryForwardAndStatisticalAccounts)
{
    // The same numbers in both charts: the balance carry-forwards, the totals carry-forward, a
    // statistical account with its contra account, and the profit-and-loss account.
    for (const int kr : {kSkr03, kSkr04}) {
        for (const int nr : {9000, 9008, 9009, 9090, 9101, 9190, 9999}) {
            SCOPED_TRACE(testing::Message() << "chart " << kr << ", account " << nr);
            const auto it = accounts.find({kr, nr});
            ASSERT_NE(it, accounts.end());
            EXPECT_EQ(it->second.klasse, nr / 100);
            EXPECT_EQ(it->second.ust, 0);
            EXPECT_EQ(it->second.datev, QString());
        }
        EXPECT_EQ(accounts.at({kr, 9000}).text, u"Saldenvorträge Sachkonten"_s);
        EXPECT_EQ(accounts.at({kr, 9999}).text, u"Gewinn- und Verlustrechnungskonto"_s);

        // The statistical accounts of the notes and of the cash-basis VAT split, and the
        // investment deduction, which the cash-basis statement shows on its own lines.
        struct Case {
            int nr;
            const char16_t *text;
            int ea;
        };
        const Case cases[] = {
            {9273, u"Verbindlichkeiten aus Bürgschaften, Wechsel- und Scheckbürgschaften", 0},
            {9281, u"Verpflichtungen aus Miet- und Leasingverträgen", 0},
            {9893, u"Umsatzsteuer in den Forderungen zum allgemeinen Umsatzsteuersatz (EÜR)", 0},
            {9896, u"Vorsteuer in den Verbindlichkeiten zum allgemeinen Umsatzsteuersatz (EÜR)", 0},
            {9970, u"Investitionsabzugsbetrag § 7g Abs. 1 EStG, außerbilanziell (Soll)", 530201},
            {9971,
             u"Investitionsabzugsbetrag § 7g Abs. 1 EStG, außerbilanziell (Haben), Gegenkonto zu "
             u"9970",
             0},
            {9972,
             u"Hinzurechnung Investitionsabzugsbetrag § 7g Abs. 2 EStG, außerbilanziell (Haben)",
             540001},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "chart " << kr << ", account " << c.nr);
            const auto it = accounts.find({kr, c.nr});
            ASSERT_NE(it, accounts.end());
            EXPECT_EQ(it->second.text, QString::fromUtf16(c.text));
            EXPECT_EQ(it->second.bp, 0);
            EXPECT_EQ(it->second.ea, c.ea);
        }
    }
}

TEST_F(ChartsTest, GroupsAndClassesNameEveryAccount)
{
    for (const int kr : {kSkr03, kSkr04}) {
        SCOPED_TRACE(testing::Message() << "chart " << kr);
        std::set<int> groups;
        db::Query q(*module->zeltov23,
                    u"SELECT art, nr, text FROM rahmen WHERE kr = :kr AND art IN (2, 3)"_s);
        q.setParam(u"kr"_s, kr);
        q.open();
        std::set<int> classSettings;
        for (; !q.eof(); q.next()) {
            const int nr = q.fieldByName(u"nr"_s).asInteger();
            EXPECT_FALSE(q.fieldByName(u"text"_s).asString().trimmed().isEmpty());
            if (q.fieldByName(u"art"_s).asInteger() == 2) {
                EXPECT_TRUE(groups.insert(nr).second) << nr;
            } else {
                // The opening stores class nr as setting 1100 + nr div 10: one class per ten.
                EXPECT_TRUE(classSettings.insert(nr / 10).second) << nr;
                EXPECT_EQ(nr % 10, 0);
            }
        }
        EXPECT_EQ(classSettings.size(), 10u);
        for (const auto &[key, a] : accounts) {
            if (a.kr == kr) {
                EXPECT_TRUE(groups.count(a.klasse)) << a.nr;
            }
        }
    }
}

TEST_F(ChartsTest, ThePositionsFormTreesUnderTheirFourRoots)
{
    std::set<int> roots;
    for (const auto &[bilpos, p] : positions) {
        SCOPED_TRACE(testing::Message() << "position " << bilpos);
        if (p.parent == 0) {
            roots.insert(bilpos);
            EXPECT_EQ(p.level, 0);
            continue;
        }
        ASSERT_TRUE(positions.count(p.parent)) << "orphan";
        // The roll-up adds children before parents by descending number.
        EXPECT_LT(p.parent, bilpos);
        EXPECT_GT(p.level, positions.at(p.parent).level);
        EXPECT_EQ(bilpos / 100000, p.parent / 100000) << "a position under another side";
        EXPECT_NE(rootOf(bilpos), 0);
        EXPECT_FALSE(p.text.isEmpty());
    }
    EXPECT_EQ(roots, (std::set<int>{100000, 200000, 300000, 500000}));

    // The balancing position is the first one of standard group 28.
    int balancing = 0;
    for (const auto &[bilpos, p] : positions) {
        if (p.standard == 28) {
            balancing = bilpos;
            break;
        }
    }
    EXPECT_EQ(balancing, 210700);
}

TEST_F(ChartsTest, EveryPositionTheConversionNamesExists)
{
    // The conversion to E-Bilanz positions knows a legacy position for every legal-form group;
    // each of them must be a position of the table.
    for (const int gesellschaftsform : {110, 210, 310, 400}) {
        module->gesellschaftsform = qint16(gesellschaftsform);
        int named = 0;
        for (int bilpos = 100000; bilpos < 600000; ++bilpos) {
            if (module->konvbp(bilpos).isEmpty())
                continue;
            ++named;
            EXPECT_TRUE(positions.count(bilpos))
                << "position " << bilpos << ", legal form " << gesellschaftsform;
        }
        EXPECT_GT(named, 100);
    }
}

TEST_F(ChartsTest, ThePositionsTheProgramNamesExistWithTheirMeaning)
{
    struct Case {
        int bilpos;
        int standard;
        int parent; // 0: not checked
    };
    const Case cases[] = {
        // Positions the E-Bilanz conversion names, by standard group.
        {110001, 16, 0},
        {120101, 1, 0},
        {120103, 1, 0},
        {120104, 1, 0},
        {120105, 2, 0},
        {120201, 3, 0},
        {120202, 4, 0},
        {120203, 5, 0},
        {120204, 6, 0},
        {120205, 7, 0},
        {120210, 5, 120200},
        {120301, 8, 0},
        {120302, 8, 0},
        {120303, 9, 0},
        {120304, 9, 0},
        {120305, 10, 0},
        {120306, 10, 0},
        {120307, 10, 120300},
        {130101, 11, 0},
        {130102, 11, 0},
        {130103, 11, 0},
        {130105, 11, 0},
        {130106, 12, 0},
        {130201, 13, 0},
        {130202, 14, 0},
        {130203, 15, 0},
        {130204, 16, 0},
        {130205, 16, 0},
        {130206, 16, 0},
        {130301, 17, 0},
        {130302, 18, 0},
        {130303, 19, 0},
        {130401, 20, 0},
        {130402, 20, 0},
        {130403, 20, 0},
        {130404, 20, 0},
        {140001, 21, 0},
        {210101, 22, 0},
        {210102, 22, 0},
        {210103, 22, 0},
        {210104, 24, 0},
        {210105, 24, 0},
        {210106, 24, 0},
        {210201, 23, 0},
        {210202, 23, 0},
        {210203, 23, 0},
        {210204, 25, 0},
        {210205, 25, 0},
        {210206, 25, 0},
        {210301, 22, 0},
        {210302, 23, 0},
        {210401, 26, 0},
        {210501, 26, 0},
        {210502, 26, 0},
        {210503, 26, 0},
        {210504, 26, 0},
        {210601, 27, 0},
        {210700, 28, 0},
        {210701, 28, 210700},
        {220001, 29, 0},
        {230001, 30, 0},
        {230002, 31, 0},
        {230003, 32, 0},
        {240001, 33, 0},
        {240003, 34, 0},
        {240004, 35, 0},
        {240005, 36, 0},
        {240006, 37, 0},
        {240007, 38, 0},
        {240008, 39, 0},
        {240009, 40, 0},
        {240010, 40, 0},
        {240011, 40, 0},
        {250001, 41, 0},
        {310101, 42, 0},
        {310201, 43, 0},
        {310301, 44, 0},
        {310401, 45, 0},
        {310501, 46, 0},
        {310502, 46, 0},
        {310601, 47, 0},
        {310602, 47, 0},
        {310701, 48, 310700},
        {310702, 48, 310700},
        {310703, 48, 310700},
        {310801, 49, 0},
        {310901, 50, 0},
        {310902, 51, 0},
        {311001, 50, 0},
        {311002, 51, 0},
        {311101, 52, 0},
        {311102, 51, 0},
        {311201, 51, 0},
        {311202, 51, 0},
        {311203, 51, 0},
        {311301, 53, 0},
        {311401, 55, 0},
        {311402, 54, 0},
        {311501, 54, 0},
        {311502, 54, 0},
        {311503, 54, 0},
        {320001, 56, 0},
        {320002, 57, 0},
        {330001, 58, 0},
        {330002, 59, 0},
        {340002, 60, 0},
        {340003, 60, 0},
        {340004, 60, 0},
        {340005, 60, 0},
        {340006, 60, 0},
        {340007, 60, 0},
        {340008, 60, 0},
        {340009, 60, 0},
        {340010, 60, 0},
        {340011, 60, 0},
        {340012, 60, 0},
        {340013, 60, 0},
        {340014, 60, 0},
        // The private positions of the cash-basis statement.
        {210110, 24, 210100},
        {210111, 24, 210110},
        {210112, 24, 210110},
        {210113, 24, 210110},
        {210115, 24, 210110},
        {210117, 24, 210110},
        {210120, 24, 210100},
        {210130, 24, 210100},
        // The Anlage EÜR.
        {510000, 0, 500000},
        {510100, 0, 510000},
        {510101, 67, 510100},
        {510901, 67, 510100},
        {511001, 67, 511000},
        {511501, 67, 511000},
        {512001, 67, 511000},
        {513001, 67, 510000},
        {513101, 67, 513001},
        {514001, 67, 510000},
        {515001, 67, 510000},
        {517001, 67, 517000},
        {517101, 67, 517000},
        {518000, 0, 510000},
        {518301, 67, 518000},
        {519801, 68, 510000},
        {519901, 69, 510000},
        {520000, 0, 500000},
        {520100, 0, 520000},
        {521000, 0, 520000},
        {522000, 0, 520000},
        {523001, 70, 523000},
        {523003, 70, 523000},
        {523005, 70, 523000},
        {523009, 70, 523000},
        {523011, 70, 523000},
        {523101, 70, 523100},
        {523111, 70, 523100},
        {523121, 70, 523100},
        {523201, 70, 523200},
        {523421, 70, 523200},
        {523441, 70, 523200},
        {523461, 70, 523200},
        {523751, 70, 523100},
        {523901, 70, 523200},
        {524001, 70, 520000},
        {524101, 70, 520000},
        {525001, 70, 525000},
        {525501, 70, 525000},
        {526101, 70, 525000},
        {527000, 0, 520000},
        {527001, 70, 527000},
        {527101, 70, 527000},
        {528000, 0, 520000},
        {528501, 70, 528000},
        {529801, 71, 520000},
        {529901, 72, 520000},
        {530000, 0, 500000},
        {530001, 73, 530000},
        {530101, 73, 530000},
        {530201, 73, 530000},
        {540000, 0, 500000},
        {540001, 74, 540000},
        {540101, 74, 540000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.bilpos);
        const auto it = positions.find(c.bilpos);
        ASSERT_NE(it, positions.end());
        EXPECT_EQ(it->second.standard, c.standard);
        if (c.parent != 0) {
            EXPECT_EQ(it->second.parent, c.parent);
        }
    }
    // Customers are created on 130201/240009 and suppliers on 130206/240005.
    EXPECT_EQ(positions.at(130201).standard, 13);
    EXPECT_EQ(positions.at(240009).standard, 40);
    EXPECT_EQ(positions.at(130206).standard, 16);
    EXPECT_EQ(positions.at(240005).standard, 36);
    EXPECT_EQ(positions.at(210701).text, u"davon xx.xx.xxxx - xx.xx.xxxx"_s);
    EXPECT_EQ(positions.at(527000).text, u"Als Betriebsausgaben abziehbare Schuldzinsen"_s);
}

} // namespace
} // namespace zelto::datamodule
