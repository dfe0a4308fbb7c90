/*
 * Drives the two supplement dialogs with simulated keys and clicks and then checks the records
 * behind them. Each dialog lives in an inner block and is destroyed before its record is checked,
 * so the expectations see only what the dialog has written back.
 */
#include "vat/ui/anlage_ur_dialog.h"
#include "vat/ui/paragraph_15a_dialog.h"

#include "vat/supplement_records.h"
#include "vat/vat_figures.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::vat {
namespace {

using namespace Qt::Literals::StringLiterals;

// Real key events pass through the validator and emit textEdited, which setText() would not do. An
// empty text just leaves the field cleared.
void tippen(QLineEdit *e, const QString &text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

// The limits are fixed, so the result does not depend on the screen the test runs on. The height
// must also reach the size hint, or the contents would be squeezed.
void passtAufDenBildschirm(QDialog &d)
{
    d.show();
    EXPECT_LE(d.frameGeometry().width(), 1366);
    EXPECT_LE(d.frameGeometry().height(), 768);
    EXPECT_GE(d.height(), d.sizeHint().height());
}

TEST(AnlageURDialogTest, AmountsAreWholeUnits)
{
    datamodule::TUSTMATRIX matrix{};
    // This figure is what the read-only edit[5] is expected to show.
    matrix[10][1] = {2500, 0};
    MatrixFigures figures(matrix);
    AnlageURWerte werte;
    anlageURvorbelegen(werte, 2024, figures);
    {
        TD_M5 d(werte);
        EXPECT_EQ(d.windowTitle(), u"Ergänzungen zur Anlage UR"_s);
        passtAufDenBildschirm(d);
        EXPECT_EQ(d.edit[5]->text(), u"2500"_s);
        EXPECT_TRUE(d.edit[5]->isReadOnly());
        tippen(d.edit[10], u"1500"_s);
        // Letters are refused, so the field stays empty and e3 is 0 after OK.
        tippen(d.edit[3], u"abc"_s);
        EXPECT_TRUE(d.edit[3]->text().isEmpty());
        tippen(d.edit[1], u"4 Nr. 1c"_s);
        // Enter finishes the amount and closes the dialog with "OK".
        tippen(d.edit[4], u"1500,50"_s);
        QTest::keyClick(d.edit[4], Qt::Key_Return);
        EXPECT_EQ(d.edit[4]->text(), u"1500"_s);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
    EXPECT_EQ(werte.edit[4], u"1500"_s);
    EXPECT_EQ(werte.e10, 1500);
    EXPECT_EQ(werte.e4, 1500);
    EXPECT_EQ(werte.e3, 0);
    {
        // Reopened, the dialog shows what was kept; "Abbrechen" keeps it too.
        TD_M5 d(werte);
        EXPECT_EQ(d.edit[10]->text(), u"1500"_s);
        EXPECT_EQ(d.edit[1]->text(), u"4 Nr. 1c"_s);
        tippen(d.edit[10], u"7"_s);
        d.ButtonAbbrechen->click();
    }
    EXPECT_EQ(werte.e10, 1500);
    // Another year clears the entries.
    anlageURvorbelegen(werte, 2025, figures);
    EXPECT_EQ(werte.e10, 0);
    EXPECT_TRUE(werte.edit[1].isEmpty());
}

TEST(Paragraph15aDialogTest, AmountsInTheWorkbenchCurrency)
{
    Paragraph15aWerte werte;
    p15azuruecksetzen(werte, 2024);
    // Kept as 100, shown as 200 at factor 2, and back to 100 after OK.
    werte.naI = 100;
    {
        TD_M7 d(werte, u"DM"_s, 2);
        EXPECT_EQ(d.windowTitle(), u"Angaben zu § 15 a UStG"_s);
        passtAufDenBildschirm(d);
        EXPECT_EQ(d.edit[2]->text(), u"200"_s);
        EXPECT_EQ(d.waehrungslabel[0]->text(), u"DM"_s);
        tippen(d.edit[3], u"300"_s);
        // Here the dot is the decimal sign, 12.5 / 2 = 6.25; in the next entry it separates
        // thousands, 1234.56 / 2 = 617.28.
        tippen(d.edit[4], u"12.5"_s);
        tippen(d.edit[5], u"1.234,56"_s);
        // Typed without clearing the field first: both characters are refused, so the 0 shown
        // before remains.
        QTest::keyClicks(d.edit[6], u"x-"_s);
        EXPECT_EQ(d.edit[6]->text(), u"0"_s);
        d.ButtonOK->click();
    }
    EXPECT_DOUBLE_EQ(werte.naI, 100);
    EXPECT_DOUBLE_EQ(werte.zuI, 150);
    EXPECT_DOUBLE_EQ(werte.naM, 6.25);
    EXPECT_DOUBLE_EQ(werte.zuM, 617.28);
    EXPECT_TRUE(werte.checkBox[10]);
    EXPECT_TRUE(werte.checkBox[11]);
    // No amount was entered in the third group, so its question stays unticked.
    EXPECT_FALSE(werte.checkBox[12]);
}

TEST(Paragraph15aDialogTest, AnAmountTicksItsGroupForGood)
{
    Paragraph15aWerte werte;
    p15azuruecksetzen(werte, 2024);
    {
        TD_M7 d(werte, u"EUR"_s, 1);
        tippen(d.edit[7], u"50"_s);
        EXPECT_TRUE(d.checkBox[12]->isChecked());
        // Clearing the field makes the amount 0, yet the tick must survive here and in the record.
        tippen(d.edit[7], QString());
        EXPECT_TRUE(d.checkBox[12]->isChecked());
        d.ButtonOK->click();
    }
    EXPECT_TRUE(werte.checkBox[12]);
    EXPECT_DOUBLE_EQ(werte.zuEM, 0);
    {
        // "Abbrechen" leaves the record as it was.
        TD_M7 d(werte, u"EUR"_s, 1);
        d.checkBox[1]->setChecked(true);
        tippen(d.edit[2], u"10"_s);
        QTest::keyClick(&d, Qt::Key_Escape);
    }
    EXPECT_FALSE(werte.checkBox[1]);
    EXPECT_DOUBLE_EQ(werte.naI, 0);
}

} // namespace
} // namespace zelto::vat
