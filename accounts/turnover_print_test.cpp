/*
 * Prints turnover overviews of posted test data to a PDF and compares the text read back from it.
 * Each printing test posts with `ohneSteuer`, calls `refresh` and then has `seiten` print and
 * split the pages into lines. The expected positions rest on the layout: a box starts with the
 * report header, the account and the column titles, so index 3 of a page is its first line of
 * figures.
 */
#include "accounts/turnover_print.h"

#include "accounts/accounts_test_fixture.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

class TurnoverPrintTest : public AccountsFixture {
protected:
    // The print of `konten` as a PDF, checked by qpdf; the lines of each page as
    // pdftotext -layout gives them, blanks squeezed, empty lines dropped.
    QList<QStringList> seiten(const QString &konten, int heute)
    {
        // The destination and file name are set before printing; `umsatzuebersichtenDrucken` ends
        // the document itself, so the PDF can be read as soon as it returns.
        report::TReportWorks rw;
        rw.setDestination(report::dFile);
        const QString pdf = dir.filePath(u"umsaetze.pdf"_s);
        rw.SetFilename(pdf);
        umsatzuebersichtenDrucken(rw, *module, {konten, 1, u"EUR"_s, heute});
        EXPECT_EQ(report::testing::qpdfCheck(pdf), QString());
        QList<QStringList> result;
        for (const QString &seite : report::testing::readPdfLayout(pdf)) {
            QStringList zeilen;
            for (const QString &zeile : seite.split(u'\n')) {
                // `simplified` shrinks each run of blanks to one, so an empty column leaves no
                // trace in the line: a month with only a debit reads as period, debit, net
                // turnover and balance.
                if (!zeile.trimmed().isEmpty())
                    zeilen << zeile.simplified();
            }
            result << zeilen;
        }
        return result;
    }

    static int anzahl(const QStringList &zeilen, const QString &anfang)
    {
        int n = 0;
        for (const QString &z : zeilen)
            n += z.startsWith(anfang) ? 1 : 0;
        return n;
    }

    // Each call of `seiten` writes the same file name here; the directory goes with the fixture
    // object.
    QTemporaryDir dir;
};

TEST(TurnoverPrintMonths, LastMonthByTheDaysSinceTheFiscalYearStart)
{
    // Only the difference to this day number matters, so these cases need no client data.
    const int start = 45658; // 1.1.2025
    const struct {
        int tage;
        int letzter;
    } faelle[] = {{-5, -1}, {0, -1}, {1, 12}, {365, 12}, {366, 24}, {730, 24}, {731, 36}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.tage);
        EXPECT_EQ(letzterUmsatzmonat(start + f.tage, start), f.letzter);
    }
}

TEST_F(TurnoverPrintTest, OnlyTheOpenYearGivesOneBoxOfTwelveMonthsAndTheYear)
{
    ohneSteuer(tag(2025, 2, 10), 1000, 8400, 300, u"Februar"_s);
    ohneSteuer(tag(2025, 3, 10), 8400, 1000, 50, u"März"_s);
    refresh();
    // 100 days into the year the print still runs to month 12, so the later months repeat the last
    // balance of 250,00 S.
    const QList<QStringList> s = seiten(u"1000"_s, tag(2025, 1, 1) + 100);
    ASSERT_EQ(s.size(), 1);
    const QStringList &z = s[0];
    EXPECT_EQ(anzahl(z, u"Muster GmbH, Berlin"_s), 1);
    EXPECT_EQ(anzahl(z, u"Umsätze des Kontos Nr. 1000 - Kasse (Beträge in EUR)"_s), 1);
    const qsizetype titel = z.indexOf(u"Zeitraum Soll Haben Umsatzsaldo Saldo"_s);
    ASSERT_GE(titel, 0);
    // The carried-forward line has no label before month 1.
    EXPECT_EQ(z.value(titel + 1), u"ausgeglichen ausgeglichen"_s);
    EXPECT_EQ(z.value(titel + 2), u"01/25 ausgeglichen ausgeglichen"_s);
    EXPECT_EQ(z.value(titel + 3), u"02/25 300,00 300,00 S 300,00 S"_s);
    EXPECT_EQ(z.value(titel + 4), u"03/25 50,00 50,00 H 250,00 S"_s);
    EXPECT_EQ(z.value(titel + 12), u"11/25 ausgeglichen 250,00 S"_s);
    EXPECT_EQ(z.value(titel + 13), u"12/25 ausgeglichen 250,00 S"_s);
    EXPECT_EQ(z.value(titel + 14), u"01/25-12/25 300,00 50,00 250,00 S 250,00 S"_s);
    // From the titles on there are 15 lines: the titles, the carried-forward line, twelve months
    // and the year.
    EXPECT_EQ(z.size(), titel + 15);
}

TEST_F(TurnoverPrintTest, ThreeEarlierYearsAndTheThirdYearFillThreeBoxes)
{
    for (int jahr : {2022, 2023, 2024, 2025, 2026, 2027})
        ohneSteuer(tag(jahr, 6, 15), 1000, 8400, 10, u"Juni"_s);
    refresh();
    // 800 days are more than 730, so the print reaches month 36, and turnovers in 2022 make it
    // begin at month -36. Six years at two a box give three boxes, at two boxes a page two pages.
    const QList<QStringList> s = seiten(u"1000"_s, tag(2025, 1, 1) + 800);
    ASSERT_EQ(s.size(), 2);
    // Boxes: years -3/-2 and -1/1 on page 1, 2/3 at the top of page 2.
    EXPECT_EQ(anzahl(s[0], u"Umsätze des Kontos Nr. 1000"_s), 2);
    EXPECT_EQ(anzahl(s[1], u"Umsätze des Kontos Nr. 1000"_s), 1);
    EXPECT_EQ(s[0].value(3), u"bis 12/21 ausgeglichen ausgeglichen"_s);
    EXPECT_EQ(s[0].value(4), u"01/22 ausgeglichen ausgeglichen"_s);
    QStringList jahre;
    for (const QStringList &seite : s) {
        for (const QString &z : seite) {
            // Only a year's line has a hyphen at index 5, as in "01/22-12/22"; a month's line has
            // a blank there.
            if (z.size() > 11 && z.at(5) == u'-')
                jahre << z.left(11);
        }
    }
    EXPECT_EQ(jahre, (QStringList{u"01/22-12/22"_s, u"01/23-12/23"_s, u"01/24-12/24"_s,
                                  u"01/25-12/25"_s, u"01/26-12/26"_s, u"01/27-12/27"_s}));
    // A box begun in the middle of an account has no carried-forward line, so its first month
    // follows the titles directly. The four postings of 2022 to 2025 make the 40,00.
    EXPECT_EQ(s[1].value(3), u"01/26 ausgeglichen 40,00 S"_s);
    EXPECT_EQ(s[1].constLast(), u"01/27-12/27 10,00 10,00 S 60,00 S"_s);
    EXPECT_EQ(anzahl(s[0], u"06/24 10,00 10,00 S 30,00 S"_s), 1);
}

TEST_F(TurnoverPrintTest, EachAccountStartsInANewBoxAndTheSecondOfPage2StaysThere)
{
    for (int konto : {1000, 1200, 4000})
        ohneSteuer(tag(2025, 2, 1), konto, 8400, 10, u"Februar"_s);
    refresh();
    // 8400 is the credit side of all three postings, so it has turnovers too and takes the fourth
    // box.
    const QList<QStringList> s = seiten(u"1000,1200,4000,8400"_s, tag(2025, 1, 1) + 100);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(anzahl(s[0], u"Umsätze des Kontos Nr."_s), 2);
    EXPECT_EQ(anzahl(s[1], u"Umsätze des Kontos Nr."_s), 2);
    EXPECT_EQ(anzahl(s[1], u"Umsätze des Kontos Nr. 8400 - Erlöse"_s), 1);
}

TEST_F(TurnoverPrintTest, BeforeTheFiscalYearTheOverviewEndsWithYearMinusOne)
{
    ohneSteuer(tag(2024, 3, 1), 1000, 8400, 10, u"März"_s);
    refresh();
    // Today lies before the open year, so the last month is -1; the turnover in 2024 makes the
    // print begin at month -12, leaving exactly one year.
    const QList<QStringList> s = seiten(u"1000"_s, tag(2024, 12, 20));
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].value(3), u"bis 12/23 ausgeglichen ausgeglichen"_s);
    EXPECT_EQ(s[0].constLast(), u"01/24-12/24 10,00 10,00 S 10,00 S"_s);
}

} // namespace
} // namespace zelto::accounts
