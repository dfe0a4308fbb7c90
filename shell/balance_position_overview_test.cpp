/*
 * Checks how a search text becomes a position number, how a number selects its section name, and
 * what the printed overview looks like. The first two are plain function calls. For the overview,
 * a test inserts rows into an emptied `BIL`, prints them through a fake printer into a PDF, and
 * reads text and fonts back from that file. Rows must therefore be inserted before printing, and
 * the pages can be read only afterwards.
 */
#include "shell/balance_position_overview.h"

#include "core/datamodule/test_client.h"
#include "platform/db/database.h"
#include "report/report_works.h"
#include "report/testing/fake_report_printer.h"
#include "report/testing/pdf_words.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::shell {
namespace {

using namespace Qt::Literals::StringLiterals;

struct Suche {
    const char *text;
    int nummer;
};

class SearchTextTest : public ::testing::TestWithParam<Suche> {};

TEST_P(SearchTextTest, StandsForTheNumberFilledUpToSixDigits)
{
    EXPECT_EQ(bilanzpositionAusSuche(QString::fromUtf8(GetParam().text)), GetParam().nummer);
}

// "3" is padded to "300000" and "1234567" cut to "123456". The empty text is padded to "000000",
// so its 0 comes from the conversion and not from the failure branch.
INSTANTIATE_TEST_SUITE_P(Texte, SearchTextTest,
                         ::testing::Values(Suche{"3", 300000}, Suche{"1234567", 123456},
                                           Suche{"", 0}, Suche{"100000", 100000},
                                           Suche{"21", 210000}, Suche{"0", 0}));

TEST(BalanceSectionTest, NamedByTheHundredThousandsDigit)
{
    EXPECT_EQ(bilanzabschnitt(110100), u"Aktiva"_s);
    EXPECT_EQ(bilanzabschnitt(200000), u"Passiva"_s);
    EXPECT_EQ(bilanzabschnitt(310000),
              u"Gewinn- und Verlustrechnung (Betriebsvermögensvergleich)"_s);
    EXPECT_EQ(bilanzabschnitt(410000), u"Gewinn- und Verlustrechnung (Vereine)"_s);
    EXPECT_EQ(bilanzabschnitt(510000), u"Einnahmeüberschussrechnung"_s);
    // 610000 / 100000 is 6, which has no section and takes the default branch.
    EXPECT_EQ(bilanzabschnitt(610000), QString());
}

class BalanceOverviewTest : public datamodule::OpenClientTest {
protected:
    void SetUp() override
    {
        OpenClientTest::SetUp();
        // The print job's title is expected to end in this name.
        module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name1"_s);
        // Leaves only the rows a test inserts, so exact page contents can be compared.
        module->books().exec(u"DELETE FROM BIL"_s);
        fake.printer.outputFile = folder.filePath(u"bilpos.pdf"_s);
        rw.setDestination(report::dPrinter);
    }

    void position(int bilpos, int ebene, bool detail, const QString &text)
    {
        module->books().exec(u"INSERT INTO BIL (Bilpos, Standard, Ebene, Detailausweis, Text)"
                             u" VALUES (?, 0, ?, ?, ?)"_s,
                             {bilpos, ebene, detail, text});
    }
    QStringList seiten() const
    {
        // An empty result means qpdf found nothing to report. The expectation is not fatal, so the
        // layout is still read after a failure.
        EXPECT_EQ(report::testing::qpdfCheck(fake.printer.outputFile), QString());
        return report::testing::readPdfLayout(fake.printer.outputFile);
    }
    // The fonts `pdffonts` names for one page.
    QString schriften(int seite) const
    {
        QProcess p;
        // The same first and last page limits the listing to that one page.
        p.start(u"pdffonts"_s, {u"-f"_s, QString::number(seite), u"-l"_s, QString::number(seite),
                                fake.printer.outputFile});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Declared before `rw`, the fake printer and the folder exist before it and outlive it.
    report::testing::ScopedFakePrinter fake;
    QTemporaryDir folder;
    report::TReportWorks rw;
};

// Headings (numbers ending in 00) in regular type without "ja"/"nein", positions proper in bold
// with their disclosure; "Passiva" on a new page after two lines of "Aktiva".
TEST_F(BalanceOverviewTest, EachSectionStartsANewPage)
{
    position(110000, 0, false, u"Anlagevermögen"_s);
    // 110100 also ends in 00, so it counts as a heading despite its level 1; page 1 therefore has
    // no bold type.
    position(110100, 1, false, u"Immaterielle Vermögensgegenstände"_s);
    position(210000, 0, false, u"Eigenkapital"_s);
    // 210101 % 100 is 1, a position proper. The "#" is expected on paper as "§".
    position(210101, 1, true, u"Gezeichnetes Kapital nach #272 HGB"_s);
    bilanzpositionenDrucken(rw, *module);

    const QStringList s = seiten();
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(
        report::testing::pageLines(s[0]),
        (QStringList{u"ZELTO - Liste der Bilanzpositionen"_s, u"Aktiva"_s,
                     u"110000 Anlagevermögen"_s, u"110100 Immaterielle Vermögensgegenstände"_s}));
    EXPECT_EQ(
        report::testing::pageLines(s[1]),
        (QStringList{u"ZELTO - Liste der Bilanzpositionen"_s, u"Passiva"_s,
                     u"210000 Eigenkapital"_s, u"210101 Gezeichnetes Kapital nach §272 HGB ja"_s}));
    EXPECT_FALSE(schriften(1).contains(u"Bold"_s)) << schriften(1).toStdString();
    EXPECT_TRUE(schriften(2).contains(u"Bold"_s)) << schriften(2).toStdString();
    EXPECT_EQ(fake.printer.jobTitle, u"Bilanzpositionen Muster GmbH"_s);
}

// A full page goes on under the header of its section; a position without text takes a line.
TEST_F(BalanceOverviewTest, AFullPageGoesOnUnderTheSameSection)
{
    // Lines start at 2.5 and advance by 0.4 while y is at most 26, so a page holds 59 single-line
    // positions and 70 need a second page.
    for (int i = 1; i <= 70; ++i)
        position(110000 + i, 2, i % 2 == 0, i == 5 ? QString() : u"Posten %1"_s.arg(i));
    bilanzpositionenDrucken(rw, *module);

    const QStringList s = seiten();
    ASSERT_EQ(s.size(), 2);
    const QStringList eins = report::testing::pageLines(s[0]);
    const QStringList zwei = report::testing::pageLines(s[1]);
    EXPECT_EQ(eins.mid(0, 2), (QStringList{u"ZELTO - Liste der Bilanzpositionen"_s, u"Aktiva"_s}));
    EXPECT_EQ(zwei.mid(0, 2), (QStringList{u"ZELTO - Liste der Bilanzpositionen"_s, u"Aktiva"_s}));
    // Less the two header lines of each page, the count shows that no position is lost or repeated
    // at the page break.
    EXPECT_EQ(eins.size() - 2 + zwei.size() - 2, 70);
    EXPECT_EQ(eins[2], u"110001 Posten 1 nein"_s);
    EXPECT_EQ(eins[3], u"110002 Posten 2 ja"_s);
    // Index 6 is the fifth position after two header lines: no text, and "nein" because 5 is odd.
    EXPECT_EQ(eins[6], u"110005 nein"_s);
    EXPECT_EQ(zwei.last(), u"110070 Posten 70 ja"_s);
}

} // namespace
} // namespace zelto::shell
