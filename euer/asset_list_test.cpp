#include "euer/asset_list.h"

#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "euer/asset_register_test_support.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {
namespace {

using testing::Anlage;

class AssetList : public datamodule::OpenClientTest {
protected:
    static int tag(int j, int m, int d) { return routines::sicheresdatum(j, m, d); }
    db::Database &books() { return module->books(); }
    std::optional<Anlagenverzeichnis> jahr(int j, double wf = 1)
    {
        return makeanlvz(books(), tag(j, 1, 1), tag(j, 12, 31), wf);
    }
};

TEST_F(AssetList, WithoutTheRegistersTablesThereIsNoList)
{
    EXPECT_FALSE(jahr(2023).has_value());
}

TEST_F(AssetList, AnEmptyRegisterGivesAnEmptyList)
{
    testing::anlagentabellenAnlegen(books());
    const auto liste = jahr(2023);
    ASSERT_TRUE(liste.has_value());
    EXPECT_TRUE(liste->leer());
}

TEST_F(AssetList, SpecialDepreciationOfAVehicleMovesIntoColumnFour)
{
    testing::anlagentabellenAnlegen(books());
    // A car: cost 30,000, 24,000 at the start of the year, 7,000 depreciation of which 1,000
    // special, 17,000 at the end; a plan row of the previous year does not count.
    testing::anlageEintragen(books(),
                             Anlage{1, 16, 1, tag(2022, 3, 1), 2023, 30000, 24000, 0, 7000, 17000});
    testing::planEintragen(books(), 1, tag(2023, 12, 31), 34, -1000);
    testing::planEintragen(books(), 1, tag(2022, 12, 31), 34, -500);
    testing::planEintragen(books(), 1, tag(2023, 12, 31), 30, -800);
    const auto liste = jahr(2023);
    ASSERT_TRUE(liste.has_value());
    const Anlagenverzeichnis &v = *liste;
    EXPECT_DOUBLE_EQ(v.zelle(7, 1), 30000);
    EXPECT_DOUBLE_EQ(v.zelle(7, 2), 24000);
    EXPECT_DOUBLE_EQ(v.zelle(7, 4), 1000);
    EXPECT_DOUBLE_EQ(v.zelle(7, 5), 6000);
    EXPECT_DOUBLE_EQ(v.zelle(7, 6), 0);
    EXPECT_DOUBLE_EQ(v.zelle(7, 7), 17000);
    EXPECT_DOUBLE_EQ(v.summen[3], 1000);
    EXPECT_DOUBLE_EQ(v.summen[4], 6000);
}

TEST_F(AssetList, CollectiveItemOfThePreviousYearIsOnlyInItsOwnRow)
{
    testing::anlagentabellenAnlegen(books());
    testing::anlageEintragen(books(),
                             Anlage{2, 7, 10, tag(2022, 8, 1), 2023, 900, 720, 0, 180, 540});
    const auto liste = jahr(2023);
    ASSERT_TRUE(liste.has_value());
    EXPECT_DOUBLE_EQ(liste->zelle(14, 5), 180);
    EXPECT_DOUBLE_EQ(liste->zelle(10, 5), 0);
    EXPECT_DOUBLE_EQ(liste->summen[5], 180);
}

struct Zuordnung {
    const char *titel;
    int bilpos;
    int wgart;
    int anschaffungsjahr;
    int zeile;
};

class AssetRows : public AssetList, public ::testing::WithParamInterface<Zuordnung> {};

TEST_P(AssetRows, AnAssetCountsInTheRowOfItsPositionAndKind)
{
    const Zuordnung &z = GetParam();
    testing::anlagentabellenAnlegen(books());
    testing::anlageEintragen(books(), Anlage{3, z.bilpos, z.wgart, tag(z.anschaffungsjahr, 2, 1),
                                             2023, 1000, -800, 0, -100, 700});
    const auto liste = jahr(2023, 2);
    ASSERT_TRUE(liste.has_value());
    for (int r = 0; r < anlvzZeilen; ++r)
        EXPECT_DOUBLE_EQ(liste->zelle(r, 5), r == z.zeile ? 200 : 0) << "row " << r;
    // Negative stored amounts count with their absolute value, times the factor.
    EXPECT_DOUBLE_EQ(liste->zelle(z.zeile, 2), 1600);
}

const Zuordnung zuordnungen[] = {
    {"Land", 5, 4, 2015, 0},
    {"Building", 5, 3, 2015, 1},
    {"OtherProperty", 5, 5, 2015, 2},
    {"HomeOfficeLand", 15, 4, 2015, 3},
    {"HomeOffice", 15, 2, 2015, 4},
    {"Goodwill", 3, 6, 2015, 5},
    {"Intangible", 2, 5, 2015, 5},
    {"Vehicle", 16, 0, 2015, 7},
    {"Office", 17, 1, 2015, 8},
    {"Machine", 6, 1, 2015, 9},
    {"NewCollective", 7, 10, 2023, 10},
    {"Shares", 18, 8, 2015, 12},
    {"Loans", 14, 9, 2015, 13},
    {"CollectiveTwoYearsOld", 7, 10, 2021, 15},
    {"CollectiveFiveYearsOld", 7, 10, 2018, 18},
};

INSTANTIATE_TEST_SUITE_P(Rows, AssetRows, ::testing::ValuesIn(zuordnungen),
                         [](const auto &info) { return std::string(info.param.titel); });

} // namespace
} // namespace zelto::euer
