// The shipped reference data, read by a client opened with them: the VAT cases the returns and
// the VAT rules use, the rate history, the tax accounts of the charts, the countries, the EU
// rates and the bank codes.

#include "core/datamodule/client_data_module.h"

#include "core/datamodule/bank_code_file.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/os/program_folder.h"
#include "platform/testing/test_days.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

// The numbers by which `kontenrahmen` and the column `kr` name the two charts.
constexpr qint16 skr03 = 2;
constexpr qint16 skr04 = 3;

using zelto::testing::day;

// A VAT case key and where it is used.
struct KeyUse {
    int schl;
    // Goes only into the trace of a failure, to show which figure would suffer.
    const char *use;
    bool form; // a figure of the advance return, the annual return or the EC sales list
};

// Every key that the VAT returns, the key rules, the VAT automatic and the opening refer to.
const KeyUse keyUses[] = {
    {1, "annual return: advance payments", true},
    {2, "annual return: advance payments", true},
    {3, "output tax account of the opening and the tax-account rule", false},
    {4, "input tax account of the opening and the tax-account rule", false},
    {5, "answer of the tax-free sales question", false},
    {6, "Kz41, EC sales list", true},
    {7, "Kz44", true},
    {8, "Kz49", true},
    {9, "Kz43", true},
    {10, "Kz43", true},
    {11, "Kz43", true},
    {12, "annual return: tax-free with deduction", true},
    {13, "Kz48", true},
    {14, "Kz48", true},
    {15, "Kz91", true},
    {16, "Kz89, Kz93, Kz95", true},
    {17, "Kz94, Kz96", true},
    {18, "Kz89, Kz93, Kz95", true},
    {19, "Kz81, Kz86, Kz35", true},
    {20, "annual return: free supplies", true},
    {24, "Kz81, Kz86, Kz35", true},
    {25, "Kz77", true},
    {26, "Kz83", true},
    {27, "Kz65", true},
    {28, "Kz65", true},
    {29, "Kz66", true},
    {30, "Kz61", true},
    {31, "Kz61", true},
    {32, "Kz62", true},
    {33, "Kz63", true},
    {34, "Kz63", true},
    {35, "Kz59", true},
    {39, "Kz84", true},
    {40, "Kz39", true},
    {41, "cash-basis output tax not yet due", false},
    {42, "cash-basis output tax not yet due", false},
    {43, "cash-basis payment", false},
    {44, "Kz81, Kz86, Kz35", true},
    {49, "Kz45", true},
    {50, "Kz69", true},
    {51, "Kz69", true},
    {52, "Kz69", true},
    {53, "Kz84", true},
    {54, "Kz73, Kz74", true},
    {55, "Kz84", true},
    {56, "Kz84", true},
    {57, "Kz64", true},
    {58, "key account of reduced acquisitions", false},
    {59, "key account of reduced acquisitions", false},
    {60, "cash-basis payment", false},
    {61, "Kz42, EC sales list", true},
    {62, "Kz66", true},
    {63, "Kz69", true},
    {64, "annual return: triangular deals", true},
    {65, "EC sales list", true},
    {66, "Kz76, Kz80", true},
    {67, "Kz76, Kz80", true},
    {68, "Kz48", true},
    {69, "Kz81", true},
    {70, "Kz81", true},
    {71, "Kz81", true},
    {72, "Kz67", true},
    {73, "Kz84", true},
    {74, "Kz73, Kz74", true},
    {75, "Kz45", true},
    {76, "Kz84", true},
    {77, "Kz60", true},
    {78, "Kz60", true},
    {79, "Kz46, Kz47", true},
    {80, "Kz46, Kz47", true},
    {99, "one-stop shop", false},
};

// Keys that are referred to but deliberately not shipped: the opening deletes 36 to 38 and 45 to
// 48, and 21 to 23 (consumption before April 1999, only reachable through key accounts) stay out
// so that the cases fit the 71 entries of the case cache.
const std::set<int> keysNotShipped = {21, 22, 23, 36, 37, 38, 45, 46, 47, 48};

// Runs against the files that are really shipped: SetUp completes the staged folder, and `session`
// opens a whole client on it for each check.
class ShippedDataTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        // Files that another part of the shipped data does not hold yet come from the fixtures.
        const QString reserve = client.tempvz() + u"/reserve"_s;
        const QDir fallback(QStringLiteral(ZELTO_FALLBACK_FIXTURES));
        // Listed once before copying, so the comparison is with the shipped files alone.
        const QStringList shipped = QDir(reserve).entryList(QDir::Files);
        for (const QString &name : fallback.entryList(QDir::Files)) {
            // Compared without regard to case, so a shipped RAHMEN.TXT keeps a fixture named
            // Rahmen.txt out. A shipped file therefore wins over its fixture on file systems that
            // distinguish case, too.
            const bool present = std::any_of(shipped.begin(), shipped.end(), [&](const QString &s) {
                return s.compare(name, Qt::CaseInsensitive) == 0;
            });
            if (!present) {
                ASSERT_TRUE(QFile::copy(fallback.filePath(name), reserve + u'/' + name));
            }
        }
        const QString bankFile = os::programFolder() + u'/' + bankCodeFileName();
        // QFile::copy does not overwrite an existing file and would return false. The result of
        // the removal is ignored because there may be no file yet.
        QFile::remove(bankFile);
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), bankFile));
    }

    // Opens a client with the given chart, runs `check` and closes the client again. A failed
    // ASSERT inside `check` leaves only that lambda, so the closing calls still run and the caller
    // continues after `session`.
    void session(qint16 chart, const std::function<void(TD_C1 &)> &check)
    {
        TD_C1 module;
        // The chart, the legal form, the settlement setting and the start of the fiscal year are
        // set before the opening, which works with them.
        module.kontenrahmen = chart;
        module.gesellschaftsform = 310;
        module.abrechnung = 0;
        module.wjbeginn = day(2026, 1, 1);
        module.oeffnen();
        check(module);
        module.schliessen();
        module.schliessen2();
    }

    // Reads a single value from the client's books. Where no row is found the conversions of an
    // invalid QVariant give 0 or an empty string, so a missing row shows up as a wrong value in
    // the comparisons.
    static QVariant value(TD_C1 &module, const QString &sql, const QVariantMap &params = {})
    {
        return module.books().selectValue(sql, params);
    }

    // The rate of rate key `art` valid at `date`, read from `USTST` by date.
    static std::optional<double> rate(TD_C1 &module, int art, int date)
    {
        // Takes the latest row that starts on or before the date; rows starting later are ignored.
        // For key 1 on 15 October 2020 that is the row with 0.16, although a later row brings back
        // 0.19 for 2021.
        const QVariant v = value(module,
                                 u"SELECT satz FROM ustst WHERE art = :art AND ab <= :d "
                                 "ORDER BY ab DESC LIMIT 1"_s,
                                 {{u"art"_s, art}, {u"d"_s, date}});
        // No row and a rate of zero have to stay distinguishable: key 0 has a valid rate of 0.0.
        return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
    }
};

// Demands exactly one row per referenced key, so a duplicate fails like a missing case, and none
// for the keys that are kept out on purpose. A new key used by the returns belongs in keyUses.
TEST_F(ShippedDataTest, EveryReferencedKeyHasACase)
{
    session(skr03, [](TD_C1 &module) {
        for (const KeyUse &use : keyUses) {
            SCOPED_TRACE(std::to_string(use.schl) + " " + use.use);
            EXPECT_EQ(value(module, u"SELECT COUNT(*) FROM ustcases WHERE schl = :s"_s,
                            {{u"s"_s, use.schl}})
                          .toInt(),
                      1);
        }
        // Shipping one of these keys later means taking it out of this list and checking the limit
        // of the case cache below.
        for (const int schl : keysNotShipped) {
            SCOPED_TRACE(schl);
            EXPECT_EQ(
                value(module, u"SELECT COUNT(*) FROM ustcases WHERE schl = :s"_s, {{u"s"_s, schl}})
                    .toInt(),
                0);
        }
        // The case cache holds 71 cases; every case fits, so every tax account is found.
        EXPECT_LE(value(module, u"SELECT COUNT(*) FROM ustcases"_s).toInt(), 71);
    });
}

// Goes from the case to its rate key and from there to the dated rates, as two separate lookups.
// It checks only that a rate is there, not how high it is.
TEST_F(ShippedDataTest, EveryFormKeyHasARateAtEveryDateSince1968)
{
    session(skr03, [this](TD_C1 &module) {
        // The dates include the earliest one supported and both ends of the reduced rates in the
        // second half of 2020, with the day after.
        const int dates[] = {day(1968, 1, 1),   day(1983, 6, 30), day(1998, 4, 1),  day(2020, 7, 1),
                             day(2020, 12, 31), day(2021, 1, 1),  day(2026, 12, 16)};
        for (const KeyUse &use : keyUses) {
            // Keys that no form uses need a case but not a rate.
            if (!use.form)
                continue;
            SCOPED_TRACE(std::to_string(use.schl) + " " + use.use);
            const QVariant satz =
                value(module, u"SELECT satz FROM ustcases WHERE schl = :s"_s, {{u"s"_s, use.schl}});
            // A missing case would turn into 0 in toInt and pass for rate key 0.
            ASSERT_TRUE(satz.isValid());
            // In `ustcases` the column `satz` holds a rate key such as 1 or 2, not a percentage.
            const int art = satz.toInt();
            if (art < 0)
                continue; // booked on its tax account directly, without a rate
            // The flat rates of agriculture and forestry (keys 3 to 5) are shipped from 2007 on.
            for (const int date : dates) {
                // Skips only the single date, so the same key is still checked for 2020, 2021 and
                // 2026.
                if (art >= 3 && date < day(2007, 1, 1))
                    continue;
                // Rate key 3 is the standard rate less the rate of key 5.
                for (const int read : art == 3 ? std::vector<int>{1, 5} : std::vector<int>{art})
                    EXPECT_TRUE(rate(module, read, date).has_value()) << "rate key " << read;
            }
        }
    });
}

// Pins the rates at the edges of their periods, then checks that the whole rate table has
// consistent indexes and no double entries.
TEST_F(ShippedDataTest, BookingsGetTheRateOfTheirDate)
{
    // Read by date from `USTST`, as the rate of a rate key is read.
    struct Case {
        int art;
        QDate date;
        double expected;
    };
    // Several dates are the last or first day of a rate. Key 5 gives 0.107 on 31 December 2021 and
    // 0.095 one day later, so a start date shifted by a day is noticed.
    const Case cases[] = {
        {1, QDate(2026, 3, 10), 0.19},   {1, QDate(2020, 10, 15), 0.16},
        {2, QDate(2019, 5, 2), 0.07},    {2, QDate(2020, 10, 15), 0.05},
        {1, QDate(2020, 6, 30), 0.19},   {1, QDate(2021, 1, 1), 0.19},
        {1, QDate(2006, 12, 31), 0.16},  {1, QDate(1998, 3, 31), 0.15},
        {1, QDate(1968, 1, 1), 0.10},    {2, QDate(1983, 7, 1), 0.07},
        {0, QDate(2026, 3, 10), 0.0},    {4, QDate(2026, 3, 10), 0.055},
        {5, QDate(2021, 12, 31), 0.107}, {5, QDate(2022, 1, 1), 0.095},
        {5, QDate(2023, 1, 1), 0.09},    {5, QDate(2024, 1, 1), 0.084},
        {5, QDate(2026, 3, 10), 0.078},
    };
    session(skr03, [&](TD_C1 &module) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString() + " key " +
                         std::to_string(c.art));
            // The column `ab` holds day numbers, so the calendar date is converted before the
            // comparison.
            const std::optional<double> found = rate(module, c.art, db::dayNumber(c.date));
            ASSERT_TRUE(found.has_value());
            EXPECT_NEAR(*found, c.expected, 1e-9);
        }
        // The rate index is the rate in millionths plus the rate key, and each (key, date) is
        // there once, also after the opening added the rates of 2020 and 2021.
        db::Query q(module.books(), u"SELECT art, satz, schl FROM ustst"_s);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            // 0.19 with key 1 gives 190000 + 1 = 190001, and 0.07 with key 2 gives 70002. It has
            // to be rounded: the product of a binary fraction may lie just below the whole number,
            // and cutting it off would lose one.
            EXPECT_EQ(q.field(2).asInteger(),
                      std::lround(q.field(1).asFloat() * 1000000) + q.field(0).asInteger());
        }
        // With two rows for one key and date, the lookup by date with LIMIT 1 would pick either of
        // them.
        EXPECT_EQ(value(module, u"SELECT COUNT(*) FROM (SELECT art, ab FROM ustst GROUP BY art, ab "
                                "HAVING COUNT(*) > 1)"_s)
                      .toInt(),
                  0);
    });
}

// Opens one client per chart and compares the tax accounts that the cases, the rates and the
// account assignment yield there. The keys and indexes are the same for both charts; only the
// accounts differ.
TEST_F(ShippedDataTest, TheChartsGiveTheTaxAccountsOfTheCases)
{
    struct Expected {
        qint16 chart;
        // Account numbers; the digits in the names are the percentage of the tax rate.
        int output19, input19, output7, input16, acquisition19, reverseCharge19, exportAccount;
    };
    for (const Expected &e : {Expected{skr03, 1776, 1576, 1771, 1575, 1774, 1787, 8120},
                              Expected{skr04, 3806, 1406, 3801, 1405, 3804, 3837, 4120}}) {
        SCOPED_TRACE(e.chart);
        session(e.chart, [&](TD_C1 &module) {
            // The tax account stored with the case itself, without regard to a rate.
            const auto caseAccount = [&](int schl) {
                return value(module, u"SELECT ustkonto FROM ustcases WHERE schl = :s"_s,
                             {{u"s"_s, schl}})
                    .toInt();
            };
            // The tax account for a rate and a case together. `satzindex` is the rate in
            // millionths plus the rate key, so 160001 means 16 % under key 1.
            const auto rateAccount = [&](int satzindex, int fall) {
                return value(module,
                             u"SELECT konto FROM ustsaktn WHERE satzindex = :i AND fall = :f"_s,
                             {{u"i"_s, satzindex}, {u"f"_s, fall}})
                    .toInt();
            };
            EXPECT_EQ(caseAccount(3), e.output19);
            EXPECT_EQ(caseAccount(4), e.input19);
            // Case 19 at the standard rate has to lead to the same account as case 3; the account
            // by rate and the account by case must not drift apart.
            EXPECT_EQ(rateAccount(190001, 19), e.output19);
            EXPECT_EQ(rateAccount(70002, 19), e.output7);
            EXPECT_EQ(rateAccount(160001, 29), e.input16);
            EXPECT_EQ(rateAccount(190001, 16), e.acquisition19);
            EXPECT_EQ(rateAccount(190001, 39), e.reverseCharge19);
            // A rate without a row of its own gets the accounts of cases 3 and 4.
            EXPECT_EQ(rateAccount(150001, 19), e.output19);
            // 150001 is 15 % under key 1, the same index for both checks; only the case decides
            // between output tax and input tax.
            EXPECT_EQ(rateAccount(150001, 29), e.input19);
            // The opposite direction, from an account to its case: the export account of either
            // chart belongs to case 9.
            EXPECT_EQ(value(module, u"SELECT schl FROM ustbmktn WHERE konto = :k"_s,
                            {{u"k"_s, e.exportAccount}})
                          .toInt(),
                      9);
        });
        // The next chart is a new client.
        ASSERT_TRUE(QFile::remove(client.clientFile()));
        ASSERT_TRUE(QFile::remove(client.userFile()));
    }
}

// The rows of kinds 4 to 6 name tax accounts, and each of them must exist as an account row, kind
// 1, of the same chart. One session is enough, since both charts are queried by `kr` and not by
// the chart of the client.
TEST_F(ShippedDataTest, EveryTaxAccountExistsInTheChartOfItsFrame)
{
    session(skr03, [](TD_C1 &module) {
        for (const qint16 chart : {skr03, skr04}) {
            SCOPED_TRACE(chart);
            if (value(module, u"SELECT COUNT(*) FROM rahmen WHERE kr = :kr AND art = 1"_s,
                      {{u"kr"_s, chart}})
                    .toInt() == 0) {
                // The skip returns from the lambda only, so the client is still closed, but the
                // charts after this one in the loop are not looked at.
                GTEST_SKIP() << "The accounts of chart " << chart
                             << " are not shipped yet; the tax accounts cannot be checked.";
            }
            // Kind 4 names the account in `Akt`, kind 5 in `Nr`, kind 6 in `ABP`.
            db::Query q(module.books(),
                        u"SELECT art, nr, CASE art WHEN 4 THEN akt WHEN 5 THEN nr ELSE abp END "
                        "FROM rahmen WHERE kr = :kr AND art IN (4, 5, 6)"_s);
            q.setParam(u"kr"_s, chart);
            q.open();
            int checked = 0;
            for (q.first(); !q.eof(); q.next()) {
                // The third column is the result of the CASE expression, the account number
                // whatever the kind of the row.
                const int account = q.field(2).asInteger();
                SCOPED_TRACE("kind " + std::to_string(q.field(0).asInteger()) + ", account " +
                             std::to_string(account));
                // Exactly one: a missing account and an account listed twice both fail.
                EXPECT_EQ(value(module,
                                u"SELECT COUNT(*) FROM rahmen WHERE kr = :kr AND art = 1 AND "
                                "nr = :nr"_s,
                                {{u"kr"_s, chart}, {u"nr"_s, account}})
                              .toInt(),
                          1);
                ++checked;
            }
            // Without rows of these kinds the loop would have confirmed nothing.
            EXPECT_GT(checked, 0);
        }
    });
}

// Reads the shipped file directly, without the loader, and compares it with the books of a new
// client, so that a row lost or added on the way is noticed.
TEST_F(ShippedDataTest, ANewClientHasEveryAccountOfItsChart)
{
    // The account rows of the shipped frame file, by chart.
    QFile file(client.tempvz() + u"/reserve/Rahmen.txt"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::map<int, std::set<int>> shipped;
    // The first three fields are chart, kind and number. Lines with fewer fields, such as the
    // empty piece after the last line break, are passed over, as are rows of any kind but 1.
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList fields = line.split(u';');
        if (fields.size() > 2 && fields[1] == u"1"_s)
            shipped[fields[0].toInt()].insert(fields[2].toInt());
    }

    for (const qint16 chart : {skr03, skr04}) {
        SCOPED_TRACE(chart);
        session(chart, [&](TD_C1 &module) {
            // Confirms that the client was really opened with the chart asked for, before its
            // accounts are compared.
            EXPECT_EQ(module.getkr(), chart);
            std::set<int> accounts;
            db::Query q(module.books(), u"SELECT nr FROM rahmen WHERE kr = :kr AND art = 1"_s);
            q.setParam(u"kr"_s, chart);
            q.open();
            for (q.first(); !q.eof(); q.next())
                accounts.insert(q.field(0).asInteger());
            // The comparison below would also succeed with two empty sets; this bound rules that
            // out.
            EXPECT_GT(accounts.size(), 800u);
            // Sets are compared in both directions, but a number that occurs twice in the file or
            // the table counts once.
            EXPECT_EQ(accounts, shipped[chart]);
            // The account groups and classes of the chart have their names in the settings.
            for (const int nr : accounts) {
                // The group is the number without its last two digits: account 1776 belongs to
                // group 17. A name of blanks counts as missing, hence the trimming; an empty
                // string equals QString().
                EXPECT_NE(module.getgruppennamen(nr / 100).trimmed(), QString()) << nr;
            }
            for (int klasse = 0; klasse <= 9; ++klasse) {
                EXPECT_NE(module.getklassennamen(klasse).trimmed(), QString()) << klasse;
            }
        });
        // The next chart is a new client.
        ASSERT_TRUE(QFile::remove(client.clientFile()));
        ASSERT_TRUE(QFile::remove(client.userFile()));
    }
}

// The official depreciation table as the fixed-asset register loads it: every row names its
// Fundstelle within the 100 characters of the name, with whole years for assets acquired after
// 2000; no row claims a life for earlier acquisitions, and rows that only one copy of the table
// states are not shipped.
TEST_F(ShippedDataTest, TheOfficialDepreciationTable)
{
    session(skr03, [](TD_C1 &module) {
        // A table left by the opening is dropped first, so that the count below covers only the
        // rows loaded here.
        if (module.zeltov23->tableExists(u"abschtab"_s))
            module.zeltov23->deleteTable(u"abschtab"_s);
        db::Table t(*module.zeltov23, u"abschtab"_s);
        module.hole(u"ABSCHTAB"_s, t);
        // An exact count, to be changed together with the shipped table.
        EXPECT_EQ(t.recordCount(), 102);
        // The name starts with a non-blank and ends with its source in brackets, numbers joined by
        // dots, such as (Fundstelle 6.19.2). The anchors make sure that nothing follows the
        // closing bracket.
        const QRegularExpression fundstelle(u"^\\S.* \\(Fundstelle \\d+(\\.\\d+)*\\)$"_s);
        QMap<QString, int> jahreNachBez;
        db::Query q(*module.zeltov23, u"SELECT Bez, NDauer, Proz FROM abschtab"_s);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const QString bez = q.field(0).asString();
            // The years for later acquisitions come from `Proz`, despite its name; `NDauer` is the
            // column that has to stay 0.
            const double jahre = q.field(2).asFloat();
            EXPECT_TRUE(fundstelle.match(bez).hasMatch()) << bez.toStdString();
            EXPECT_LE(bez.size(), 100) << bez.toStdString();
            EXPECT_GT(jahre, 0) << bez.toStdString();
            // Equal to its own floor means a whole number of years, so the cast to int below loses
            // nothing.
            EXPECT_EQ(jahre, std::floor(jahre)) << bez.toStdString();
            EXPECT_EQ(q.field(1).asInteger(), 0) << bez.toStdString();
            jahreNachBez.insert(bez, int(jahre));
        }
        const struct {
            QString bez;
            int jahre;
        } zeilen[] = {
            {u"Tresore (Fundstelle 6.19.2)"_s, 23},
            {u"Personenkraftwagen und Kombiwagen (Fundstelle 4.2.1)"_s, 6},
            {u"Büromöbel (Fundstelle 6.15)"_s, 13},
            {u"Workstations, Personalcomputer, Notebooks und deren Peripheriegeräte \u2026"
             u" (Fundstelle 6.14.3.2)"_s,
             3},
            {u"Teppiche, hochwertige (ab 1.000 DM/m2 bzw. Anschaffungskosten über 500 \u2026)"
             u" (Fundstelle 6.19.4.2)"_s,
             15},
            {u"Klimageräte, mobil (Fundstelle 6.5)"_s, 11},
        };
        // `value` returns 0 for a name that is not in the map, so a missing or differently spelled
        // row fails too. The names have to match to the last character, including the ellipsis.
        for (const auto &z : zeilen)
            EXPECT_EQ(jahreNachBez.value(z.bez), z.jahre) << z.bez.toStdString();
        // `filter` looks for the text anywhere in the name, so the entries are found whatever
        // Fundstelle follows them.
        for (const QString &einzeln : {u"Ladeneinbauten"_s, u"Stapler"_s, u"Messestände"_s})
            EXPECT_TRUE(jahreNachBez.keys().filter(einzeln).isEmpty()) << einzeln.toStdString();
        // Besides the query, the table itself must find a row by its name; the field below is read
        // from the record that findKey has moved to.
        ASSERT_TRUE(t.findKey({u"Tresore (Fundstelle 6.19.2)"_s}));
        EXPECT_EQ(t.fieldByName(u"Proz"_s).asInteger(), 23);
        t.close();
    });
}

// Compares the VAT prefixes rather than the country codes of `kfz`, which differ: Germany is D
// there with the prefix DE, Finland FIN.
TEST_F(ShippedDataTest, TheCountriesNameTheMemberStatesOfToday)
{
    session(skr03, [](TD_C1 &module) {
        module.Laender.open();
        std::set<QString> euCodes;
        db::Query q(
            module.books(),
            u"SELECT kfz, status, eukennung, mwstsatz FROM laender WHERE eukennung <> ''"_s);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            euCodes.insert(q.field(2).asString());
            // Rates are fractions, 0.19 for 19 %, so a country whose rate was left at 0 fails.
            EXPECT_GT(q.field(3).asFloat(), 0.1) << q.field(0).asString().toStdString();
            // The status is 0 for the home country and 1 for the other prefixes; the United
            // Kingdom, checked below, has 2.
            EXPECT_EQ(q.field(1).asInteger(), q.field(2).asString() == u"DE"_s ? 0 : 1);
        }
        // The 27 member states and XI, the prefix of Northern Ireland. Greece uses EL, not its ISO
        // code GR.
        const std::set<QString> expected = {u"AT"_s, u"BE"_s, u"BG"_s, u"CY"_s, u"CZ"_s, u"DE"_s,
                                            u"DK"_s, u"EE"_s, u"EL"_s, u"ES"_s, u"FI"_s, u"FR"_s,
                                            u"HR"_s, u"HU"_s, u"IE"_s, u"IT"_s, u"LT"_s, u"LU"_s,
                                            u"LV"_s, u"MT"_s, u"NL"_s, u"PL"_s, u"PT"_s, u"RO"_s,
                                            u"SE"_s, u"SI"_s, u"SK"_s, u"XI"_s};
        EXPECT_EQ(euCodes, expected);
        // A column name cannot be bound as a parameter and is put into the statement; the country
        // code is bound.
        const auto land = [&](const QString &kfz, const QString &column) {
            return value(module, u"SELECT "_s + column + u" FROM laender WHERE kfz = :k"_s,
                         {{u"k"_s, kfz}});
        };
        EXPECT_NEAR(land(u"D"_s, u"mwstsatz"_s).toDouble(), 0.19, 1e-9);
        EXPECT_EQ(land(u"D"_s, u"vorwahl"_s).toString(), u"0049"_s);
        EXPECT_EQ(land(u"UK"_s, u"status"_s).toInt(), 2);
        // Without a prefix the United Kingdom is left out by the condition of the query above and
        // so cannot get into the set of codes.
        EXPECT_EQ(land(u"UK"_s, u"eukennung"_s).toString(), QString());
        EXPECT_EQ(land(u"CH"_s, u"waehrungskuerzel"_s).toString(), u"CHF"_s);
        EXPECT_NEAR(land(u"FIN"_s, u"mwstsatz"_s).toDouble(), 0.255, 1e-9);
        module.Laender.close();
    });
}

TEST_F(ShippedDataTest, TheEuRatesFollowTheirChangesSince2015)
{
    session(skr03, [](TD_C1 &module) {
        // The rate valid at a date: the last row not after it.
        const auto standardRate = [&](int art, int date) {
            // `emd` keeps one row per change, with the country in `art` and the start in `ab`. For
            // 216, June 2023 gives 0.16 and June 2024 gives 0.17. Without a row the result is 0,
            // which matches none of the expected rates.
            return value(module,
                         u"SELECT werta FROM emd WHERE art = :a AND ab <= :d ORDER BY ab DESC "
                         "LIMIT 1"_s,
                         {{u"a"_s, art}, {u"d"_s, date}})
                .toDouble();
        };
        EXPECT_NEAR(standardRate(205, day(2020, 6, 30)), 0.19, 1e-9);
        EXPECT_NEAR(standardRate(205, day(2020, 10, 1)), 0.16, 1e-9);
        EXPECT_NEAR(standardRate(205, day(2021, 1, 1)), 0.19, 1e-9);
        EXPECT_NEAR(standardRate(207, day(2026, 1, 1)), 0.24, 1e-9);
        EXPECT_NEAR(standardRate(216, day(2023, 6, 1)), 0.16, 1e-9);
        EXPECT_NEAR(standardRate(216, day(2024, 6, 1)), 0.17, 1e-9);
        // The two neighbouring days pin the start of the new rate to 1 September 2024.
        EXPECT_NEAR(standardRate(226, day(2024, 8, 31)), 0.24, 1e-9);
        EXPECT_NEAR(standardRate(226, day(2024, 9, 1)), 0.255, 1e-9);
        EXPECT_NEAR(standardRate(223, day(2025, 8, 1)), 0.21, 1e-9);
        // This rate is kept as text with a decimal comma, so it is compared as a string and not as
        // a number.
        EXPECT_EQ(value(module, u"SELECT texta FROM emd WHERE art = 203 ORDER BY ab DESC LIMIT 1"_s)
                      .toString(),
                  u"0,12"_s);
        // The seeds of 2015 stay as they were.
        EXPECT_EQ(value(module,
                        u"SELECT COUNT(*) FROM emd WHERE art BETWEEN 201 AND 228 AND "
                        "ab = :d"_s,
                        {{u"d"_s, day(2015, 1, 1)}})
                      .toInt(),
                  28);
    });
}

// SetUp has put the shipped bank code file into the program folder, and the opened client is
// expected to offer its rows in `ibk`.
TEST_F(ShippedDataTest, TheBankCodesCarryTheirBic)
{
    session(skr03, [](TD_C1 &module) {
        // The bank code is compared as text, as it is stored, and the BIC in its full form of 11
        // characters.
        EXPECT_EQ(value(module, u"SELECT bic FROM ibk WHERE blz = :b"_s, {{u"b"_s, u"37040044"_s}})
                      .toString(),
                  u"COBADEFFXXX"_s);
        // A lower bound only, since the number of bank codes changes with each edition of the
        // list; it catches a file that was read only in part.
        EXPECT_GT(value(module, u"SELECT COUNT(*) FROM ibk"_s).toInt(), 3000);
    });
}

} // namespace
} // namespace zelto::datamodule
