/*
 * Drives the balance position editor with keystrokes and clicks and checks its fields, its grid
 * and the rows stored in the table. Each test starts from the same six positions, with a data
 * module, a printer that writes to a file and a visible dialog. The dialog refers to the module's
 * table, so it is created after the module and released before it. Stored values are read by SQL
 * and not through the dialog, which shows whether a change was really posted.
 */
#include "shell/ui/balance_position_editor.h"

#include "core/datamodule/journal_data_module.h"
#include "core/datamodule/ledger_test_fixture.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;

class BalancePositionEditorTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        // The table is emptied first, so that row counts and nearest hits depend on the six rows
        // below alone.
        module->books().exec(u"DELETE FROM BIL"_s);
        module->books().exec(
            u"INSERT INTO BIL (Bilpos, Standard, StehtUnter, Ebene, Detailausweis, Kurz, Text)"
            u" VALUES (110000, 0, 0, 0, 0, 'AV', 'Anlagevermögen'),"
            u" (110101, 1, 110000, 1, 1, 'Software', 'Software und Lizenzen'),"
            u" (123500, 0, 0, 1, 0, 'UV', 'Umlaufvermögen'),"
            u" (210000, 0, 0, 0, 0, 'EK', 'Eigenkapital'),"
            u" (300100, 28, 0, 1, 0, 'Erlöse', 'Umsatzerlöse'),"
            u" (310101, 30, 300100, 2, 0, 'Material', 'Materialaufwand')"_s);
        // The dialog's constructor binds to the `BIL` table of the global module, so the module
        // must exist before the dialog.
        b1 = std::make_unique<datamodule::TD_B1>(*module);
        fake.printer.outputFile = folder.filePath(u"bilpos.pdf"_s);
        // Printing must not stop at a prompt that nobody answers.
        module->setpromptvordemdruck(false);
        dialog = std::make_unique<TD_W1>();
        dialog->show();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        dialog.reset();
        b1.reset();
        // An answer left over means that an expected question was not asked.
        testing::scriptedDialogs().verifyAllAnswersUsed();
        LedgerFixture::TearDown();
    }

    // `textChanged` fires for the clearing and for each key, so the search runs several times; the
    // tests look at the last result.
    void suchen(const QString &text)
    {
        dialog->Suche->clear();
        QTest::keyClicks(dialog->Suche, text);
        QCoreApplication::processEvents();
    }
    QString nummer() const { return dialog->Nummer->text(); }
    // Read from the grid and not from the fields, so a test notices when the two part. Column 0 is
    // the number, the first of the two visible fields.
    QString aktuelleZeile() const
    {
        const QModelIndex i = dialog->DBGrid1->currentIndex();
        return i.sibling(i.row(), 0).data().toString();
    }

    report::testing::ScopedFakePrinter fake;
    QTemporaryDir folder;
    std::unique_ptr<datamodule::TD_B1> b1;
    std::unique_ptr<TD_W1> dialog;
};

TEST_F(BalancePositionEditorTest, TheSearchMovesToTheNearestPosition)
{
    EXPECT_EQ(dialog->Suche->text(), u"100000"_s);
    // No position is numbered 100000; the next one above it is 110000.
    EXPECT_EQ(nummer(), u"110000"_s);
    suchen(u"3"_s);
    EXPECT_EQ(nummer(), u"300100"_s);
    EXPECT_EQ(aktuelleZeile(), u"300100"_s);
    // Seven digits are one more than a position has. The hit fits the first six, 123456, whose
    // next position is 123500.
    suchen(u"1234567"_s);
    EXPECT_EQ(nummer(), u"123500"_s);
    // Letters are not taken.
    suchen(u"2x1"_s);
    EXPECT_EQ(dialog->Suche->text(), u"21"_s);
    EXPECT_EQ(nummer(), u"210000"_s);
}

TEST_F(BalancePositionEditorTest, OnlyAPositionWithAStandardGroupHasADetailedDisclosure)
{
    // The dialog opens on 110000, whose Standard is 0; 110101 below has Standard 1.
    EXPECT_FALSE(dialog->Detailausweis->isEnabled());
    suchen(u"1101"_s);
    EXPECT_EQ(nummer(), u"110101"_s);
    EXPECT_TRUE(dialog->Detailausweis->isEnabled());
    EXPECT_TRUE(dialog->Detailausweis->isChecked());
    EXPECT_EQ(dialog->StehtUnter->text(), u"110000"_s);
    EXPECT_EQ(dialog->Ebene->text(), u"1"_s);
    EXPECT_TRUE(dialog->Nummer->isReadOnly());
    // The click just puts the record into edit state; the search that follows moves on and thereby
    // stores it.
    dialog->Detailausweis->click();
    suchen(u"3101"_s);
    EXPECT_TRUE(dialog->Detailausweis->isEnabled());
    EXPECT_FALSE(dialog->Detailausweis->isChecked());
    // Counts rows that still carry the flag, so 0 means it was cleared in the table.
    EXPECT_EQ(zeilen(u"SELECT COUNT(*) FROM BIL WHERE Bilpos = 110101 AND Detailausweis"_s),
              QStringList{u"0"_s});
}

// Short name and text are stored when the dialog moves on or closes.
TEST_F(BalancePositionEditorTest, NamesAreChangedInTheFields)
{
    suchen(u"21"_s);
    dialog->Kurz->selectAll();
    QTest::keyClicks(dialog->Kurz, u"Kapital"_s);
    // The selection makes the typed text replace the old one instead of adding to it.
    dialog->Text->selectAll();
    dialog->Text->setFocus();
    QTest::keyClicks(dialog->Text, u"Eigenkapital der Gesellschaft"_s);
    // Both edits are still pending here; closing posts them together.
    dialog->OKBtn->click();
    EXPECT_EQ(zeilen(u"SELECT Kurz, Text FROM BIL WHERE Bilpos = 210000"_s),
              QStringList{u"Kapital|Eigenkapital der Gesellschaft"_s});
    EXPECT_FALSE(b1->BIL.active());
}

TEST_F(BalancePositionEditorTest, RowsAreNeitherAddedNorDeletedAndNothingIsSaid)
{
    suchen(u"21"_s);
    dialog->DBGrid1->setFocus();
    QTest::keyClick(dialog->DBGrid1, Qt::Key_Insert);
    QTest::keyClick(dialog->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(zeilen(u"SELECT COUNT(*) FROM BIL"_s), QStringList{u"6"_s});
    // The model is asked as well as the table, since a refused insert could leave an extra row in
    // the grid.
    EXPECT_EQ(dialog->DBGrid1->model()->rowCount(), 6);
    EXPECT_EQ(nummer(), u"210000"_s);
    // The refusal arrives as an `Abort`, which the dialog swallows.
    EXPECT_TRUE(testing::scriptedDialogs().messageTexts().isEmpty());
}

// The overview goes straight to the printer of general prints; the grid stays where it was.
TEST_F(BalancePositionEditorTest, TheOverviewLeavesTheGridOnItsPosition)
{
    suchen(u"1101"_s);
    dialog->Kurz->setFocus();
    // The X is appended to "Software" and not posted yet; the printing has to store it, which the
    // SQL check for "SoftwareX" shows.
    QTest::keyClicks(dialog->Kurz, u"X"_s);
    QTest::mouseClick(dialog->BitBtnUebersicht, Qt::LeftButton);
    EXPECT_EQ(nummer(), u"110101"_s);
    EXPECT_EQ(aktuelleZeile(), u"110101"_s);
    EXPECT_EQ(zeilen(u"SELECT Kurz FROM BIL WHERE Bilpos = 110101"_s), QStringList{u"SoftwareX"_s});
    // An empty result means that the check of the PDF had no complaint.
    EXPECT_EQ(report::testing::qpdfCheck(fake.printer.outputFile), QString());
    const QStringList seiten = report::testing::readPdfLayout(fake.printer.outputFile);
    ASSERT_EQ(seiten.size(), 3);
    EXPECT_TRUE(seiten[0].contains(u"Aktiva"_s));
    EXPECT_TRUE(seiten[1].contains(u"Passiva"_s));
    EXPECT_TRUE(seiten[2].contains(u"Betriebsvermögensvergleich"_s));
    EXPECT_TRUE(seiten[0].contains(u"Software und Lizenzen"_s));
}

TEST_F(BalancePositionEditorTest, FitsALaptopScreen)
{
    EXPECT_LE(dialog->frameGeometry().width(), 1366);
    EXPECT_LE(dialog->frameGeometry().height(), 768);
    EXPECT_EQ(dialog->windowTitle(), u"Bilanzpositionen edieren"_s);
}

} // namespace
} // namespace zelto::shell
