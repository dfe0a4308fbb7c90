// The error log: its buttons and keys, and its print read back from the printer's sheets.
#include "core/ui/message_list_window.h"

#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include "platform/testing/test_seams.h"

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zelto::coreui {
namespace {

using namespace Qt::Literals::StringLiterals;

// Members are built in declaration order and destroyed in reverse: the fake printer is in place
// before the window exists, and the directory with the PDF outlives both.
class TD_X5WindowTest : public ::testing::Test {
protected:
    TD_X5WindowTest() { fake.printer.outputFile = dir.filePath(u"protokoll.pdf"_s); }

    QTemporaryDir dir;
    report::testing::ScopedFakePrinter fake;
    TD_X5 window;
};

TEST_F(TD_X5WindowTest, ComponentsCarryTheirNamesAndCaptions)
{
    EXPECT_EQ(window.objectName(), u"D_X5"_s);
    EXPECT_EQ(window.findChild<QListWidget *>(u"ListBox1"_s), window.ListBox1);
    EXPECT_EQ(window.Button1->text(), u"Schließen"_s);
    EXPECT_EQ(window.Button2->text(), u"&Drucken"_s);
    EXPECT_TRUE(window.Button1->isDefault());
}

TEST_F(TD_X5WindowTest, EnterAndEscapeCloseTheWindow)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The key goes to the list box, as it would for a user browsing the lines, so the test
        // also covers its way up from there to the dialog.
        window.ListBox1->setFocus();
        QTest::keyClick(window.ListBox1, key);
        EXPECT_FALSE(window.isVisible());
    }
}

TEST_F(TD_X5WindowTest, ShowingTheWindowNamesThePrinterInThePrintButtonsHint)
{
    // Set before show(), because the hint is filled in while the show event is handled.
    fake.printer.name = u"Laser"_s;
    window.show();
    EXPECT_EQ(window.Button2->toolTip(), u"Laser"_s);
}

TEST_F(TD_X5WindowTest, OneHundredTwentyLinesPrintOnThreePagesUnderTheCaption)
{
    window.setWindowTitle(u"Integritätsprüfung"_s);
    for (int i = 1; i <= 120; ++i)
        window.ListBox1->addItem(u"Zeile%1 Konto 1000 ohne Gegenbuchung"_s.arg(i));
    // Called directly, as the window need not be visible to print.
    window.Button2Click();
    EXPECT_TRUE(zelto::testing::scriptedDialogs().messageTexts().isEmpty());
    EXPECT_EQ(fake.printer.jobTitle, u"Fehlerprotokoll"_s);

    const QList<report::testing::PdfPage> pages =
        report::testing::readPdfWords(fake.printer.outputFile);
    ASSERT_EQ(pages.size(), 3);
    const int expectedLines[] = {50, 50, 20};
    int next = 1;
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p + 1);
        ASSERT_FALSE(pages[p].words.isEmpty());
        // The caption is a single word, so comparing the first word on the page checks it
        // completely.
        EXPECT_EQ(pages[p].words.first().text, u"Integritätsprüfung"_s);
        QStringList lines;
        for (const report::testing::PdfWord &word : pages[p].words) {
            // The number is joined to "Zeile" without a space, so each printed line contributes
            // exactly one matching word, such as "Zeile51".
            if (word.text.startsWith(u"Zeile"_s))
                lines << word.text;
        }
        ASSERT_EQ(lines.size(), expectedLines[p]);
        EXPECT_EQ(lines.first(), u"Zeile%1"_s.arg(next));
        // Moves on to the first line expected on the next page: 1, then 51, then 101.
        next += expectedLines[p];
    }
}

} // namespace
} // namespace zelto::coreui
