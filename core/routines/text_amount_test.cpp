#include "core/routines/text_amount.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::routines {
namespace {

TEST(TextAmount, ReadsTheFormsOfOtherProgramsAndRefusesAmbiguousOnes)
{
    const struct {
        QString text;
        std::optional<double> betrag;
    } faelle[] = {
        {u""_s, 0.0},
        {u"119.00"_s, 119.0},
        {u"1.234,56"_s, 1234.56},
        {u"1,234.56"_s, 1234.56},
        {u"1234.56"_s, 1234.56},
        {u"-5"_s, -5.0},
        {u"19"_s, 19.0},
        {u"0,19"_s, 0.19},
        {u"EUR 12,50"_s, 12.5},
        {u"abc"_s, 0.0},
        {u"1.000"_s, std::nullopt},
        {u"1.234.567"_s, std::nullopt},
        {u"1.000,00"_s, 1000.0},
        {u"1.0000"_s, 1.0},
    };
    for (const auto &f : faelle) {
        const std::optional<double> b = textbetrag(f.text);
        ASSERT_EQ(b.has_value(), f.betrag.has_value()) << f.text.toStdString();
        if (b) {
            EXPECT_DOUBLE_EQ(*b, *f.betrag) << f.text.toStdString();
        }
    }
}

} // namespace
} // namespace zelto::routines
