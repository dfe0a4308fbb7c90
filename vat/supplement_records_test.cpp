/*
 * Checks the two resets and the two amount readers. The records are given old entries first, so a
 * value that survives a reset shows up. The readers are tried with German and plain numbers and
 * with text that is no number.
 */
#include "vat/supplement_records.h"

#include "vat/vat_figures.h"

#include <gtest/gtest.h>

namespace zelto::vat {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(SupplementRecordsTest, AnlageURIsPrefilledFromTheBases)
{
    datamodule::TUSTMATRIX matrix{};
    matrix[10][1] = {1500.75, 0};
    matrix[14][1] = {200, 0};
    // This base is in slot 2, the other two in slot 1, so the prefill has to look across the
    // slots.
    matrix[68][2] = {-30.5, 0};
    MatrixFigures figures(matrix);
    AnlageURWerte werte;
    // Leftovers of an earlier use, in both the texts and the amounts.
    werte.edit[1] = u"4 Nr. 1c"_s;
    werte.edit[3] = u"700"_s;
    werte.e3 = 700;
    werte.e4 = 12;
    werte.e10 = 5;
    anlageURvorbelegen(werte, 2024, figures);
    EXPECT_EQ(werte.jahr, 2024);
    EXPECT_EQ(werte.edit[5], u"1500"_s);
    EXPECT_EQ(werte.edit[2], u"200"_s);
    // The cut goes towards zero for negative bases too: -30.5 gives -30, not -31.
    EXPECT_EQ(werte.edit[8], u"-30"_s);
    EXPECT_TRUE(werte.edit[1].isEmpty());
    EXPECT_EQ(werte.edit[3], u"0"_s);
    EXPECT_EQ(werte.edit[4], u"0"_s);
    EXPECT_EQ(werte.edit[10], u"0"_s);
    EXPECT_EQ(werte.e3, 0);
    EXPECT_EQ(werte.e4, 0);
    EXPECT_EQ(werte.e10, 0);
}

TEST(SupplementRecordsTest, Paragraph15aIsReset)
{
    Paragraph15aWerte werte;
    werte.checkBox[9] = true;
    werte.naI = 12.5;
    werte.text = u"Umbau"_s;
    p15azuruecksetzen(werte, 2025);
    EXPECT_EQ(werte.jahr, 2025);
    EXPECT_FALSE(werte.checkBox[9]);
    EXPECT_EQ(werte.naI, 0);
    EXPECT_TRUE(werte.text.isEmpty());
    EXPECT_EQ(werte.edit[2], u"0,00"_s);
    EXPECT_EQ(werte.edit[7], u"0,00"_s);
}

TEST(SupplementRecordsTest, WholeNumbersOfTheAnlageUR)
{
    EXPECT_EQ(ganzzahlwert(u"1500"_s), 1500);
    // A German amount is cut to whole units, not lost.
    EXPECT_EQ(ganzzahlwert(u"1500,50"_s), 1500);
    // The point separates thousands, and 99 cents do not round the amount up to 1501.
    EXPECT_EQ(ganzzahlwert(u"1.500,99"_s), 1500);
    EXPECT_EQ(ganzzahlwert(u"abc"_s), 0);
    EXPECT_EQ(ganzzahlwert(u""_s), 0);
}

TEST(SupplementRecordsTest, AmountsOfTheParagraph15aCorrections)
{
    // Without a comma the points stay, so "12.5" is a number, while "1.2.3" is none and gives 0.
    const struct {
        QString text;
        double wert;
    } faelle[] = {
        {u"12.5"_s, 12.5}, {u"1.234,56"_s, 1234.56}, {u"1234,5"_s, 1234.5}, {u"300"_s, 300},
        {u""_s, 0},        {u"1.2.3"_s, 0},          {u"0,00"_s, 0}};
    for (const auto &f : faelle) {
        // Names the text at fault when a case of the table fails.
        SCOPED_TRACE(f.text.toStdString());
        EXPECT_DOUBLE_EQ(p15abetrag(f.text), f.wert);
    }
}

} // namespace
} // namespace zelto::vat
