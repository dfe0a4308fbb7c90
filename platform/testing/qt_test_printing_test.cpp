#include <gtest/gtest.h>

namespace {
using namespace Qt::Literals::StringLiterals;

TEST(QtTestPrinting, PrintsQtValuesReadably)
{
    EXPECT_EQ(::testing::PrintToString(u"Gebühr 5 €"_s), "\"Gebühr 5 €\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{u"A"_s, u"B"_s}), "{ \"A\", \"B\" }");
    EXPECT_EQ(::testing::PrintToString(QByteArray("ab\x01\"", 4)), "\"ab\\x01\\x22\"");
    EXPECT_EQ(::testing::PrintToString(QDate(2026, 3, 1)), "01.03.2026");
    EXPECT_EQ(::testing::PrintToString(QDate()), "(invalid date)");
    EXPECT_EQ(::testing::PrintToString(QVariant(42)), "int(42)");
}

} // namespace
