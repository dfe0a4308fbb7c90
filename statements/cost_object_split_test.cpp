// Reading cost-object texts for the cost-type by cost-centre evaluation.

#include "statements/cost_object_split.h"

#include <gtest/gtest.h>

namespace zelto::statements {
namespace {

using namespace Qt::Literals::StringLiterals;

using Eintraege = QList<KaksEintrag>;

struct Fall {
    const char16_t *text;
    Eintraege arten;
    Eintraege stellen;
};

class KaksaufteilungTest : public ::testing::TestWithParam<Fall> {};

TEST_P(KaksaufteilungTest, SplitsBothSections)
{
    const Fall &f = GetParam();
    const KaksAufteilung a = kaksaufteilung(QString::fromUtf16(f.text));
    EXPECT_EQ(a.arten, f.arten) << QString::fromUtf16(f.text).toStdString();
    EXPECT_EQ(a.stellen, f.stellen) << QString::fromUtf16(f.text).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Texte, KaksaufteilungTest,
    ::testing::Values(
        Fall{u"A1(30)2(70)S5", {{1, 30}, {2, 70}}, {{5, 100}}},
        // The last entry takes the rest of 100 %, whatever it says.
        Fall{u"A1(30)2(50)S5", {{1, 30}, {2, 70}}, {{5, 100}}},
        Fall{u"A1(60)2(60)S5", {{1, 60}, {2, 40}}, {{5, 100}}},
        Fall{u"A5(50)S5", {{5, 100}}, {{5, 100}}}, Fall{u"A5S5", {{5, 100}}, {{5, 100}}},
        // A blank ends the section after the first entry.
        Fall{u"A1(50) 2(50)S5", {{1, 100}}, {{5, 100}}},
        // A comma inside the parentheses: the digits before it, the rest not distributed.
        Fall{u"A1(33,5)S5", {{1, 33}}, {{5, 100}}},
        // A missing letter is number 0; a letter at the end as well.
        Fall{u"S3(100)", {{0, 100}}, {{3, 100}}}, Fall{u"A4", {{4, 100}}, {{0, 100}}},
        Fall{u"A4S", {{4, 100}}, {{0, 100}}},
        // Numbers wrap modulo 256.
        Fall{u"A300(100)S256", {{44, 100}}, {{0, 100}}},
        // Either case, either order.
        Fall{u"s1(40)2(60)a7", {{7, 100}}, {{1, 40}, {2, 60}}},
        // An unreadable percentage counts 0, and a type at 0 % stays in the list.
        Fall{u"A1()2(100)S5", {{1, 0}, {2, 100}}, {{5, 100}}},
        // Ten entries are read, the eleventh is not.
        Fall{u"A1(10)2(10)3(10)4(10)5(10)6(10)7(10)8(10)9(10)10(20)11(50)",
             {{1, 10},
              {2, 10},
              {3, 10},
              {4, 10},
              {5, 10},
              {6, 10},
              {7, 10},
              {8, 10},
              {9, 10},
              {10, 10}},
             {{0, 100}}}));

TEST(Kaksanteil, GivesThePositionWhatTheMatrixGivesItsCell)
{
    const KaksAufteilung a = kaksaufteilung(u"A1(30)2(50)S5(40)6(60)"_s);
    EXPECT_DOUBLE_EQ(kaksanteil(a, 2, 5, 100), 28);  // 70 % × 40 %
    EXPECT_DOUBLE_EQ(kaksanteil(a, 2, -1, 100), 70); // the row
    EXPECT_DOUBLE_EQ(kaksanteil(a, -1, 6, 100), 60); // the column
    EXPECT_DOUBLE_EQ(kaksanteil(a, -1, -1, 100), 100);
    EXPECT_DOUBLE_EQ(kaksanteil(a, 3, 5, 100), 0);
    // The same number twice counts twice; a type at 0 % counts nothing.
    EXPECT_DOUBLE_EQ(kaksanteil(kaksaufteilung(u"A1(50)1(50)S5"_s), 1, 5, 80), 80);
    EXPECT_DOUBLE_EQ(kaksanteil(kaksaufteilung(u"A1(0)2(100)S5"_s), 1, -1, 80), 0);
    // No A section: cost type 0, not every type.
    EXPECT_DOUBLE_EQ(kaksanteil(kaksaufteilung(u"S3(100)"_s), 0, 3, 80), 80);
    EXPECT_DOUBLE_EQ(kaksanteil(kaksaufteilung(u"S3(100)"_s), 7, 3, 80), 0);
}

} // namespace
} // namespace zelto::statements
