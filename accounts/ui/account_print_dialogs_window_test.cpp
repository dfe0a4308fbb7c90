/*
 * Drives the account sheet and turnover print dialogs through their controls, opened by buttons of
 * a TD_K1 window. Each test shows that window for one account and hands imDialog a callback, which
 * looks controls up by object name, clicks them and checks the dialog's fields and page count. A
 * fake printer counts sheets and job titles and names a PDF in a temporary directory, so printed
 * output can be compared with what the preview reported. The bookings every test starts from are
 * made in the fixture.
 */
#include "accounts/ui/account_dialogs_test_support.h"
#include "accounts/ui/account_sheet_print_dialog.h"
#include "accounts/ui/turnover_print_dialog.h"
#include "core/datamodule/form_sizes.h"
#include "platform/testing/test_seams.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

class AccountPrintDialogsTest : public AccountDialogsTest {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first: the bookings below go through helpers it
        // provides.
        AccountDialogsTest::SetUp();
        drucker.printer.outputFile = dir.filePath(u"druck.pdf"_s);
        // The two bookings touch four different accounts, 1000, 8400, 4000 and 1200, all in May
        // 2025. The page counts and the period 01.05. to 31.05. expected in the tests depend on
        // this, so another account or month here changes those numbers.
        ohneSteuer(tag(2025, 5, 2), 1000, 8400, 50, u"Bareinnahme"_s);
        ohneSteuer(tag(2025, 5, 3), 4000, 1200, 20, u"Gebühr"_s);
        refresh();
    }

    report::testing::ScopedFakePrinter drucker;
    QTemporaryDir dir;
};

TEST_F(AccountPrintDialogsTest, DruckenOnTheSheetPageHandsOverWhatTheWindowShows)
{
    datamodule::TSizes sizes(module->userBooks());
    TD_K1 &k1 = zeigen(1200);
    // Both toggles are pressed before the dialog opens, because it takes their state over at
    // opening; they are what the ustextra and ustspalte checks look for.
    klick(k1, u"SpeedButton1"_s);
    klick(k1, u"SpeedButton2"_s);
    bool gezeigt = imDialog<TD_K3>(k1, u"Button7"_s, [&](TD_K3 &d) {
        EXPECT_EQ(d.windowTitle(), u"Druck Kontoblätter"_s);
        EXPECT_EQ(d.konto, 1200);
        EXPECT_EQ(d.vonstring, u"01.05.2025"_s);
        EXPECT_EQ(d.bisstring, u"31.05.2025"_s);
        EXPECT_TRUE(d.ustextra);
        EXPECT_TRUE(d.ustspalte);
        EXPECT_FALSE(d.erfolgsspalte);
        EXPECT_EQ(d.waehrung, k1.waehrung);
        // Never stored: continuous, large, 11 mm.
        EXPECT_EQ(d.maxkasten, 0);
        // The buttons must agree with the fields: SpeedButton6 stands for maxkasten 0,
        // SpeedButton5 for 3, and RadioButton1 for the small font.
        EXPECT_TRUE(kind<QPushButton>(d, u"SpeedButton6"_s).isChecked());
        EXPECT_TRUE(kind<QRadioButton>(d, u"RadioButton2"_s).isChecked());
        EXPECT_EQ(kind<QSpinBox>(d, u"SpinEdit2"_s).value(), 11);
        EXPECT_EQ(kind<QComboBox>(d, u"ComboBox1"_s).currentText(), u"1200"_s);
        EXPECT_EQ(kind<QComboBox>(d, u"ComboBox1"_s).itemText(0), u"alle"_s);
        EXPECT_EQ(kind<QPushButton>(d, u"Button2"_s).toolTip(), u"PDF"_s);
        EXPECT_EQ(d.ReportWorks1.PageTotal(), 1);
        passtAufLaptop(d);
        // Thirds and the small font are kept for the next time.
        QTest::mouseClick(&kind<QPushButton>(d, u"SpeedButton5"_s), Qt::LeftButton);
        kind<QRadioButton>(d, u"RadioButton1"_s).click();
        EXPECT_EQ(d.maxkasten, 3);
        EXPECT_TRUE(d.klein);
        QTest::mouseClick(&kind<QPushButton>(d, u"Button3"_s), Qt::LeftButton);
    });
    EXPECT_TRUE(gezeigt);
    // Opening a second time is what proves the storing: nothing is clicked in this callback, so 3
    // and the small font can only come from the first run.
    gezeigt = imDialog<TD_K3>(k1, u"Button7"_s, [&](TD_K3 &d) {
        EXPECT_EQ(d.maxkasten, 3);
        EXPECT_TRUE(d.klein);
        EXPECT_TRUE(kind<QPushButton>(d, u"SpeedButton5"_s).isChecked());
        EXPECT_TRUE(kind<QRadioButton>(d, u"RadioButton1"_s).isChecked());
    });
    EXPECT_TRUE(gezeigt);
}

TEST_F(AccountPrintDialogsTest, AnEndDateBeforeTheStartReturnsTheEditsToThePreviousPeriod)
{
    TD_K1 &k1 = zeigen(1000);
    // The message is announced before the dialog opens, since the scripted dialogs have to know it
    // by the time the third case below triggers it.
    zelto::testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Error,
        u"\"32.13.2025\" ist kein gültiges Datum. Verwenden Sie das unter Windows "
        u"(Ländereinstellungen) festgelegte Datumsformat!"_s);
    const bool gezeigt = imDialog<TD_K3>(k1, u"Button7"_s, [&](TD_K3 &d) {
        auto &von = kind<QLineEdit>(d, u"Edit1"_s);
        auto &bis = kind<QLineEdit>(d, u"Edit2"_s);
        // The cases run in order on one open dialog and build on each other. The second one makes
        // 1.4.2025 to 30.4.2025 the current period, and the third falls back to exactly that,
        // dropping its valid end date 30.6.2025 together with the impossible start.
        const struct {
            const char *name;
            QString von, bis;
            QString vonDanach, bisDanach;
        } faelle[] = {
            {"end before start", u"31.05.2025"_s, u"01.05.2025"_s, u"01.05.2025"_s,
             u"31.05.2025"_s},
            {"a new period", u"1.4.2025"_s, u"30.4.2025"_s, u"1.4.2025"_s, u"30.4.2025"_s},
            {"no date", u"32.13.2025"_s, u"30.6.2025"_s, u"1.4.2025"_s, u"30.4.2025"_s},
        };
        for (const auto &f : faelle) {
            SCOPED_TRACE(f.name);
            von.setText(f.von);
            bis.setText(f.bis);
            QTest::mouseClick(&kind<QPushButton>(d, u"Button1"_s), Qt::LeftButton);
            EXPECT_EQ(von.text(), f.vonDanach);
            EXPECT_EQ(bis.text(), f.bisDanach);
            // The text is kept as typed: "1.4.2025" is not padded to "01.04.2025".
            EXPECT_EQ(d.vonstring, f.vonDanach);
        }
        // A typed "," becomes ".".
        von.clear();
        // Key events are needed here; setText, as used in the cases above, sends none and does not
        // emit textEdited.
        QTest::keyClicks(&von, u"1,5,2025"_s);
        EXPECT_EQ(von.text(), u"1.5.2025"_s);
    });
    EXPECT_TRUE(gezeigt);
}

TEST_F(AccountPrintDialogsTest, DruckenPrintsEveryPageAndTheDialogKeepsItsPreview)
{
    TD_K1 &k1 = zeigen(1000);
    module->setpromptvordemdruck(true);
    const bool gezeigt = imDialog<TD_K3>(k1, u"Button7"_s, [&](TD_K3 &d) {
        // A failing ASSERT leaves only this callback, so the checks after imDialog still run.
        ASSERT_EQ(d.ReportWorks1.PageTotal(), 1);
        kind<QComboBox>(d, u"ComboBox1"_s).setEditText(u"alle"_s);
        QTest::mouseClick(&kind<QPushButton>(d, u"SpeedButton3"_s), Qt::LeftButton);
        // The preview stays at one page although all accounts are now selected; the printed job
        // below has four.
        EXPECT_EQ(d.ReportWorks1.PageTotal(), 1);
        // Cancelled in the print dialog: nothing printed.
        druckdialog.accept = false;
        QTest::mouseClick(&kind<QPushButton>(d, u"Button2"_s), Qt::LeftButton);
        EXPECT_EQ(drucker.printer.sheets, 0);
        druckdialog.accept = true;
        QTest::mouseClick(&kind<QPushButton>(d, u"Button2"_s), Qt::LeftButton);
        // Two showings: the cancelled one and the accepted one.
        EXPECT_EQ(druckdialog.shown, 2);
        // One sheet for each of the four accounts booked in the fixture.
        EXPECT_EQ(drucker.printer.sheets, 4);
        EXPECT_EQ(drucker.printer.jobTitle, u"Kontoblätter Muster GmbH"_s);
        // Printing has to switch the report back to the preview, or the dialog's next action would
        // go to the printer.
        EXPECT_EQ(d.ReportWorks1.Destination(), report::dPreview);
    });
    EXPECT_TRUE(gezeigt);
    // An empty result means that qpdf had no complaint. The page count is then read from the file
    // itself, independently of the printer's own counter.
    EXPECT_EQ(report::testing::qpdfCheck(drucker.printer.outputFile), QString());
    EXPECT_EQ(report::testing::readPdfLayout(drucker.printer.outputFile).size(), 4);
}

TEST_F(AccountPrintDialogsTest, DruckenOnTheTurnoverPageOpensTheTurnoverPrint)
{
    TD_K1 &k1 = zeigen(1000);
    // The turnover page must be in front before Button9 is pressed, and pending events are handled
    // in between.
    kind<QTabWidget>(k1, u"PageControl1"_s).setCurrentIndex(1);
    pumpen();
    const bool gezeigt = imDialog<TD_K4>(k1, u"Button9"_s, [&](TD_K4 &d) {
        EXPECT_EQ(d.windowTitle(), u"Druck Kontenumsätze"_s);
        EXPECT_EQ(d.konto, 1000);
        EXPECT_EQ(d.waehrung, k1.waehrung);
        EXPECT_EQ(kind<QComboBox>(d, u"ComboBox1"_s).currentText(), u"1000"_s);
        EXPECT_EQ(d.ReportWorks1.PageTotal(), 1);
        passtAufLaptop(d);
        kind<QComboBox>(d, u"ComboBox1"_s).setEditText(u"1000,1200,4000"_s);
        QTest::mouseClick(&kind<QPushButton>(d, u"Button1"_s), Qt::LeftButton);
        EXPECT_EQ(d.ReportWorks1.PageTotal(), 1);
        // Three accounts in at least three boxes, two a page, however far today lies from the
        // start of the open fiscal year.
        QTest::mouseClick(&kind<QPushButton>(d, u"Button2"_s), Qt::LeftButton);
        // Two boxes a page make two pages for three boxes, hence the lower bound of 2; more boxes
        // only add pages.
        EXPECT_GE(drucker.printer.sheets, 2);
        QTest::mouseClick(&kind<QPushButton>(d, u"Button3"_s), Qt::LeftButton);
    });
    EXPECT_TRUE(gezeigt);
}

} // namespace
} // namespace zelto::accounts
