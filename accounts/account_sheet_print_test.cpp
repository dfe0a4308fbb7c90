/*
 * Books a few payments, prints account sheets to a PDF and reads the words and their positions
 * back to check the layout. A test books, calls refresh(), then runs alsPdf() with the settings
 * from mai(). alsPdf() also stores the path in `pdf`, which zeilenMit() reads, so zeilenMit() is
 * meaningful only after a print. hoehen() gives positions in centimetres for comparison with the
 * box geometry, zeilenMit() the text of whole lines. The last test checks the packed layout number
 * and needs neither client nor PDF.
 */
#include "accounts/account_sheet_print.h"

#include "accounts/accounts_test_fixture.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;
using report::testing::PdfPage;
using report::testing::PdfWord;

// PDF positions are points of 1/72 inch, and an inch is 2.54 cm: 72 points give 2.54, and an A4
// height of about 842 points gives 29.7.
double zentimeter(double punkte)
{
    return punkte / 72 * 2.54;
}

class AccountSheetPrintTest : public AccountsFixture {
protected:
    Kontoblattdruck mai(const QString &konten, int maxkasten)
    {
        Kontoblattdruck d;
        d.auswahl.konten = konten;
        d.auswahl.von = tag(2025, 5, 1);
        d.auswahl.bis = tag(2025, 5, 31);
        // The strings feed the header while `von` and `bis` choose the lines, so both must name
        // the same days.
        d.vonstring = u"01.05.2025"_s;
        d.bisstring = u"31.05.2025"_s;
        d.waehrung = u"EUR"_s;
        d.maxkasten = maxkasten;
        return d;
    }

    // The print as a PDF file, checked by qpdf; its words per page.
    QList<PdfPage> alsPdf(const Kontoblattdruck &d)
    {
        report::TReportWorks rw;
        rw.setDestination(report::dFile);
        // The file name is the same for each print, so zeilenMit() sees the latest one when a test
        // prints more than once.
        pdf = dir.filePath(u"kontoblaetter.pdf"_s);
        rw.SetFilename(pdf);
        kontoblaetterDrucken(rw, *module, d);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_EQ(report::testing::qpdfCheck(pdf), QString());
        return report::testing::readPdfWords(pdf);
    }

    // The tops (in cm) of the words `text` on a page, in order down the page.
    static QList<double> hoehen(const PdfPage &page, const QString &text)
    {
        QList<double> result;
        for (const PdfWord &w : page.words) {
            // Only whole words match, so searching for "S" finds the balance side but not a word
            // that contains the letter.
            if (w.text == text)
                result << zentimeter(w.yMin);
        }
        return result;
    }

    // The lines of pdftotext -layout that hold `text`, over all pages.
    QStringList zeilenMit(const QString &text)
    {
        QStringList result;
        for (const QString &seite : report::testing::readPdfLayout(pdf)) {
            for (const QString &zeile : seite.split(u'\n')) {
                if (zeile.contains(text))
                    result << zeile.simplified();
            }
        }
        return result;
    }

    // `anzahl` payments of 10 into cash in May, one a day from the 2nd.
    void kassenzeilen(int anzahl)
    {
        // The integer division puts three payments on each day: 25 payments end on 10 May and 80
        // on 28 May, all inside the period of mai().
        for (int i = 0; i < anzahl; ++i)
            ohneSteuer(tag(2025, 5, 2) + i / 3, 1000, 8400, 10, u"Zahlung %1"_s.arg(i + 1));
        refresh();
    }

    // The folder and the PDF in it go when the fixture object is destroyed after the test.
    QTemporaryDir dir;
    QString pdf;
};

TEST_F(AccountSheetPrintTest, ThirdsWithAnElevenMillimetreMarginPutThreeBoxesOnAPage)
{
    ohneSteuer(tag(2025, 5, 2), 1000, 8400, 50, u"Bareinnahme"_s);
    ohneSteuer(tag(2025, 5, 3), 4000, 1200, 20, u"Gebühr"_s);
    refresh();
    const QList<PdfPage> seiten = alsPdf(mai(u"alle"_s, 3));
    // The two bookings touch four accounts, 1000, 1200, 4000 and 8400: three boxes fill page 1 and
    // the fourth sheet opens page 2.
    ASSERT_EQ(seiten.size(), 2);
    // The report header line stands 0.01 below the top of each box.
    const QList<double> boxen = hoehen(seiten[0], u"Muster"_s);
    ASSERT_EQ(boxen.size(), 3);
    // A third of A4 is 29.7 / 3 = 9.9 cm, so with the margin of 1.1 the boxes start at 1.1, 11.0
    // and 20.9.
    EXPECT_NEAR(boxen[0], 1.1 + 0.01, 0.05);
    EXPECT_NEAR(boxen[1], 11.0 + 0.01, 0.05);
    EXPECT_NEAR(boxen[2], 20.9 + 0.01, 0.05);
    EXPECT_EQ(hoehen(seiten[1], u"Muster"_s).size(), 1);
    EXPECT_NEAR(hoehen(seiten[1], u"Muster"_s).value(0), 1.1 + 0.01, 0.05);
    EXPECT_EQ(zeilenMit(u"Kontoblatt für Konto"_s),
              (QStringList{u"Kontoblatt für Konto Nr. 1000 - Kasse (Beträge in EUR)"_s,
                           u"Kontoblatt für Konto Nr. 1200 - Bank (Beträge in EUR)"_s,
                           u"Kontoblatt für Konto Nr. 4000 - Aufwand (Beträge in EUR)"_s,
                           u"Kontoblatt für Konto Nr. 8400 - Erlöse (Beträge in EUR)"_s}));
}

TEST_F(AccountSheetPrintTest, ALongSheetContinuesInTheNextBoxAfterUebertrag)
{
    // A third of a page holds the opening line and 15 lines: each line goes down by the line
    // height and the 0.02 its text stands below the position.
    kassenzeilen(25);
    const QList<PdfPage> seiten = alsPdf(mai(u"1000"_s, 3));
    ASSERT_EQ(seiten.size(), 1);
    // The first box ends after 15 payments of 10, so the balance carried is 150,00 on the debit
    // side.
    EXPECT_EQ(zeilenMit(u"Übertrag"_s), QStringList{u"Übertrag 150,00 S"_s});
    EXPECT_EQ(zeilenMit(u"Zeitraum:"_s),
              (QStringList{u"Zeitraum: 01.05.2025 bis 31.05.2025 Seite 1"_s,
                           u"Zeitraum: 01.05.2025 bis 31.05.2025 Seite 2"_s}));
    const QList<double> boxen = hoehen(seiten[0], u"Übertrag"_s);
    // A single hit below 11.0 shows that the line stands at the head of the second box and is not
    // printed at the foot of the first.
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_GT(boxen[0], 11.0);
    EXPECT_LT(boxen[0], 13.0);
    // The 16th payment follows the carried balance.
    EXPECT_EQ(zeilenMit(u"Zahlung 16"_s).value(0).section(u' ', -2), u"160,00 S"_s);
    // The fallback 0 makes this fail when the word is not found; the upper limits below use 99 for
    // the same reason.
    EXPECT_GT(hoehen(seiten[0], u"16"_s).value(0, 0), boxen[0]);
}

TEST_F(AccountSheetPrintTest, ACommentLongerThanTheBoxContinuesAfterUebertrag)
{
    // With the opening line these 14 leave room for one more line in the box, so the long comment
    // booked next starts on the last line and has to break.
    kassenzeilen(14);
    QStringList woerter;
    for (int i = 1; i <= 40; ++i)
        woerter << u"Wort%1"_s.arg(i);
    ohneSteuer(tag(2025, 5, 20), 1000, 8400, 10, woerter.join(u' '));
    // The later date sorts this booking after the long comment, which shows that normal lines
    // resume once the rest is printed.
    ohneSteuer(tag(2025, 5, 21), 1000, 8400, 10, u"Danach"_s);
    refresh();
    const QList<PdfPage> seiten = alsPdf(mai(u"1000"_s, 3));
    ASSERT_EQ(seiten.size(), 1);
    const double uebertrag = hoehen(seiten[0], u"Übertrag"_s).value(0, 0);
    EXPECT_GT(uebertrag, 11.0);
    // 9.9 is the lower edge of the first third, so the comment begins in box one although it ends
    // in box two.
    EXPECT_LT(hoehen(seiten[0], u"Wort1"_s).value(0, 99), 9.9);
    const double letztes = hoehen(seiten[0], u"Wort40"_s).value(0, 0);
    EXPECT_GT(letztes, uebertrag);
    EXPECT_GT(hoehen(seiten[0], u"Danach"_s).value(0, 0), letztes);
    // The carried balance is that of the line whose comment goes on.
    EXPECT_EQ(zeilenMit(u"Übertrag"_s), QStringList{u"Übertrag 150,00 S"_s});
}

TEST_F(AccountSheetPrintTest, TheSheetOf9000PrintsNoBalances)
{
    // 20 lines and the opening line exceed the 16 of a third, so exactly one carry-over line is
    // forced.
    for (int i = 0; i < 20; ++i)
        ohneSteuer(tag(2025, 5, 2), 1200, 9000, 100, u"Eröffnung %1"_s.arg(i + 1));
    refresh();
    const QList<PdfPage> seiten = alsPdf(mai(u"9000"_s, 3));
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_EQ(hoehen(seiten[0], u"Übertrag"_s).size(), 1);
    for (const QString &saldo : {u"S"_s, u"H"_s, u"ausgeglichen"_s})
        EXPECT_TRUE(hoehen(seiten[0], saldo).isEmpty()) << saldo.toStdString();
    // The carry-over line still appears, but with no amount or side after the word.
    EXPECT_EQ(zeilenMit(u"Übertrag"_s), QStringList{u"Übertrag"_s});
}

TEST_F(AccountSheetPrintTest, ARangeLaysOutItsAccountsInOrderEachInANewBox)
{
    ohneSteuer(tag(2025, 5, 2), 1576, 1200, 5, u"Vorsteuer"_s);
    ohneSteuer(tag(2025, 5, 3), 1000, 8400, 7, u"Kasse"_s);
    // A balance of 0.03 without a line in May stays under the limit of 0.04, so 1210 appears only
    // in the second case. The summary account 1999 is missing from both, since `ohneVerdichtung`
    // keeps its default.
    ohneSteuer(tag(2025, 4, 3), 1210, 8400, 0.03, u"Rest"_s);
    refresh();
    const struct {
        const char *name;
        bool nurBebucht;
        QStringList konten;
    } faelle[] = {
        {"booked or with a balance", true, {u"1000"_s, u"1200"_s, u"1576"_s}},
        {"every account", false, {u"1000"_s, u"1200"_s, u"1210"_s, u"1576"_s, u"1776"_s}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        Kontoblattdruck d = mai(u"1000-1999"_s, 2);
        d.auswahl.nurBebucht = f.nurBebucht;
        const QList<PdfPage> seiten = alsPdf(d);
        QStringList konten;
        // Counted from 0, the fifth word of "Kontoblatt für Konto Nr. 1000 - Kasse" is the account
        // number.
        for (const QString &zeile : zeilenMit(u"Kontoblatt für Konto Nr."_s))
            konten << zeile.section(u' ', 4, 4);
        EXPECT_EQ(konten, f.konten);
        // Halves: two boxes a page, each sheet in its own.
        ASSERT_EQ(seiten.size(), (f.konten.size() + 1) / 2);
        // Half a page is 29.7 / 2 = 14.85 cm, where the second box starts before its own margin is
        // added.
        EXPECT_NEAR(hoehen(seiten[0], u"Muster"_s).value(1), 14.85 + 1.1 + 0.01, 0.05);
    }
}

TEST_F(AccountSheetPrintTest, ContinuouslySheetsFollowEachOtherAndLongOnesGoOnOnTheNextPage)
{
    // Gives 1200 a short sheet of its own, to be placed behind the long one of 1000.
    ohneSteuer(tag(2025, 5, 3), 4000, 1200, 20, u"Gebühr"_s);
    kassenzeilen(80);
    const QList<PdfPage> seiten = alsPdf(mai(u"1000,1200"_s, 0));
    ASSERT_EQ(seiten.size(), 2);
    // 1000 fills page 1 and goes on at the top of page 2; 1200 follows it there.
    EXPECT_NEAR(hoehen(seiten[0], u"Muster"_s).value(0), 1.1 + 0.02, 0.05);
    EXPECT_NEAR(hoehen(seiten[1], u"Muster"_s).value(0), 1.1 + 0.02, 0.05);
    const QList<double> ueberschriften = hoehen(seiten[1], u"Muster"_s);
    // One header belongs to the continuation of 1000 and one to the new sheet of 1200.
    ASSERT_EQ(ueberschriften.size(), 2);
    EXPECT_EQ(zeilenMit(u"Übertrag"_s).size(), 1);
    EXPECT_GT(ueberschriften[1], hoehen(seiten[1], u"Übertrag"_s).value(0));
    // Nothing goes below the bottom limit of 29.7 - 2 × 1.1 plus the line on it.
    for (const PdfPage &seite : seiten) {
        for (const PdfWord &w : seite.words)
            EXPECT_LT(zentimeter(w.yMin), 27.5 + 0.4) << w.text.toStdString();
    }
}

TEST_F(AccountSheetPrintTest, ThePreviewStopsAtTheFirstPage)
{
    ohneSteuer(tag(2025, 5, 2), 1000, 8400, 50, u"Bareinnahme"_s);
    ohneSteuer(tag(2025, 5, 3), 4000, 1200, 20, u"Gebühr"_s);
    refresh();
    report::TReportWorks rw;
    rw.setDestination(report::dPreview);
    // With one box per page the four booked accounts need four pages, so a preview of one page can
    // only come from stopping early.
    kontoblaetterDrucken(rw, *module, mai(u"alle"_s, 1));
    EXPECT_EQ(rw.PageTotal(), 1);
    EXPECT_EQ(alsPdf(mai(u"alle"_s, 1)).size(), 4);
}

TEST(AccountSheetPrintTag, LayoutSettingsPackedIntoTheTag)
{
    const struct {
        const char *name;
        // For example, thirds, small and 11 mm pack into 3 + 8 + 176 = 187, which splits again
        // into 187 / 16 = 11 with a remainder of 11, that is 8 + 3.
        int tag;
        int maxkasten;
        bool klein;
        int rand;
    } faelle[] = {
        {"never stored", 0, 0, false, 11},
        {"thirds, small, 11 mm", 3 + 8 + 16 * 11, 3, true, 11},
        {"continuous, large, 20 mm", 16 * 20, 0, false, 20},
        {"halves", 2 + 16 * 5, 2, false, 5},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        Kontoblattdruck d;
        kontoblattdruckAusTag(f.tag, d);
        EXPECT_EQ(d.maxkasten, f.maxkasten);
        EXPECT_EQ(d.klein, f.klein);
        EXPECT_EQ(d.randMm, f.rand);
        // A stored 0 does not survive the round trip: its margin reads as 11 mm, which packs to 16
        // × 11 = 176.
        if (f.tag != 0) {
            EXPECT_EQ(kontoblattdruckTag(d), f.tag);
        }
    }
}

} // namespace
} // namespace zelto::accounts
