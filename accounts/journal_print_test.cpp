/*
 * Books a few entries into a fixture ledger, prints them to PDF files and reads the files back, so
 * the checks see what reached the page rather than the calls that drew it. Most tests take the
 * path `maerzBuchen`, `bereich`, `drucken`; the PDF then goes to `seitentext` for wording or to
 * `readPdfWords` and `wort` for positions. Bookings must exist before `drucken` runs, because the
 * query is opened there. The last test skips the file and checks column widths and text shortening
 * on the component directly.
 */
#include "accounts/journal_print.h"

#include "accounts/journal_query.h"
#include "core/datamodule/change_log.h"
#include "core/datamodule/ledger_test_fixture.h"
#include "platform/db/query.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;
using report::testing::PdfPage;
using report::testing::PdfWord;

// PDF positions are in points, 72 to the inch of 2.54 cm, so 0.4 cm is about 11.3 points.
constexpr double punkteJeCm = 72 / 2.54;

// The text of all pages as `pdftotext -layout` gives it, pages separated by form feeds.
QString seitentext(const QString &pdf)
{
    return report::testing::readPdfLayout(pdf).join(u'\f');
}

class JournalPrintTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first because `module` is used right after it. The two
        // settings differ so that the tests can tell them apart: "Muster GmbH" is expected in the
        // document title, "Muster GmbH, Berlin" in the page header.
        LedgerFixture::SetUp();
        module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name 1"_s);
        module->seteinstellung(63, 0, u"Muster GmbH, Berlin"_s, u"Kopfzeile"_s);
    }

    // Two bookings with different accounts, amounts and comments, so a word found on the page
    // identifies its booking. The document numbers are already padded to six characters, the form
    // `belegformat` produces.
    void maerzBuchen()
    {
        buche({.datum = tag(2025, 3, 3),
               .soll = 1000,
               .haben = 8400,
               .netto = 100,
               .kommentar = u"Barverkauf"_s,
               .beleg = u"     1"_s});
        buche({.datum = tag(2025, 3, 5),
               .soll = 4000,
               .haben = 1000,
               .netto = 1234.5,
               .kommentar = u"Büromaterial"_s,
               .beleg = u"     2"_s});
    }

    // The dates here describe the range for the header line and select no rows; the rows come from
    // the `where` text given to `drucken`.
    static Journaldruck bereich()
    {
        Journaldruck d;
        d.reihenfolge = 1;
        d.vonD = tag(2025, 3, 1);
        d.bisD = tag(2025, 3, 31);
        d.spalten = JournalEinstellung::ausTag(journalStandardTag).druckspalten();
        d.waehrung = u"EUR"_s;
        return d;
    }

    // The journal rows of March printed to a PDF file; its name.
    QString drucken(const Journaldruck &d, const QString &where = u"WHERE belegdatum >= 45717"_s,
                    Journaldruckergebnis *ergebnis = nullptr, int bisSeite = 0)
    {
        // The counter gives each print its own file name, so a test can compare two prints without
        // the second overwriting the first.
        const QString datei = dir.filePath(u"journal%1.pdf"_s.arg(++nummer));
        report::TReportWorks rw;
        rw.setDestination(report::dFile);
        rw.SetFilename(datei);
        // Rows come in counter order whatever `reihenfolge` says, since the print takes them in
        // the order of the data set.
        db::Query ja(module->books(), u"SELECT * FROM J "_s + where + u" ORDER BY zaehler"_s);
        ja.open();
        const Journaldruckergebnis e = printjournal(rw, *module, ja, d, bisSeite);
        if (ergebnis)
            *ergebnis = e;
        // A failed file check is recorded but does not end the helper, so the caller still gets
        // the name and its own checks run.
        EXPECT_EQ(report::testing::qpdfCheck(datei), QString());
        return datei;
    }

    // Finds the first word that equals `text` as a whole, going page by page; "Buchung" therefore
    // does not match "Buchungsjournal". The pointer leads into `seiten`, so the caller must keep
    // that list in a variable for as long as it uses the word. Without a match the result is null
    // and has to be asserted before use.
    static const PdfWord *wort(const QList<PdfPage> &seiten, const QString &text)
    {
        for (const PdfPage &seite : seiten) {
            for (const PdfWord &w : seite.words) {
                if (w.text == text)
                    return &w;
            }
        }
        return nullptr;
    }

    QTemporaryDir dir;
    int nummer = 0;
};

TEST_F(JournalPrintTest, RangePrintWithHeader)
{
    maerzBuchen();
    const QString datei = drucken(bereich());
    EXPECT_EQ(report::testing::pdfInfo(datei, u"Title"_s), u"Journal Muster GmbH"_s);
    // A4 landscape in points: 29.7 cm by 21 cm gives about 842 by 595.
    EXPECT_TRUE(report::testing::pdfInfo(datei, u"Page size"_s).startsWith(u"842 x 595"_s));
    const QString text = seitentext(datei);
    EXPECT_TRUE(text.contains(u"Muster GmbH, Berlin"_s));
    EXPECT_TRUE(text.contains(u"Buchungsjournal (Beträge in EUR)"_s));
    EXPECT_TRUE(text.contains(u"Zeitraum: 01.03.2025 bis 31.03.2025"_s));
    EXPECT_TRUE(text.contains(u"Seite 1"_s));
    EXPECT_TRUE(text.contains(u"1.234,50"_s));
    EXPECT_TRUE(text.contains(u"Büromaterial"_s));
    // Account descriptions belong to the plain text option, which is off here.
    EXPECT_FALSE(text.contains(u"Kasse"_s));
}

TEST_F(JournalPrintTest, PlainTextPutsTheAccountDescriptionsBesideTheNumbers)
{
    maerzBuchen();
    Journaldruck d = bereich();
    d.klartext = true;
    const QList<PdfPage> seiten = report::testing::readPdfWords(drucken(d));
    const PdfWord *kasse = wort(seiten, u"Kasse"_s);
    const PdfWord *aufwand = wort(seiten, u"Aufwand"_s);
    ASSERT_NE(kasse, nullptr);
    ASSERT_NE(aufwand, nullptr);
    const PdfWord *nummer = wort(seiten, u"4000"_s);
    ASSERT_NE(nummer, nullptr);
    // Tops within one point of each other mean the same printed line; the next check puts the
    // number left of its description.
    EXPECT_NEAR(nummer->yMin, aufwand->yMin, 1);
    EXPECT_LT(nummer->xMax, aufwand->xMin);
}

TEST_F(JournalPrintTest, ReversalsPrintTheChangeLogUnderTheBooking)
{
    maerzBuchen();
    datamodule::TJournalsatz alt;
    alt.belegdatum = alt.buchungsdatum = tag(2025, 3, 3);
    alt.beleg = u"     1"_s;
    alt.soll = 1000;
    alt.haben = 8400;
    alt.netto = alt.brutto = 90;
    alt.Kommentar = u"Barverkauf alt"_s;
    datamodule::TJournalsatz neu = alt;
    neu.netto = neu.brutto = 100;
    // The log holds the change from 90 to 100, followed by one more entry whose text must not
    // appear in the print.
    const QString log = datamodule::protokolleintrag(alt, neu, tag(2025, 3, 4)) +
                        u"\n[O04.03.2025]nach der Leerzeile;"_s;
    // Relies on the cash sale, booked first, having counter 1.
    module->books().exec(u"UPDATE J SET Data = ? WHERE Zaehler = 1"_s, QVariantList{log});
    Journaldruck d = bereich();
    d.stornos = true;
    const QString datei = drucken(d);
    const QList<PdfPage> seiten = report::testing::readPdfWords(datei);
    const PdfWord *o = wort(seiten, u"[O04.03.2025]"_s);
    const PdfWord *s = wort(seiten, u"[S04.03.2025]"_s);
    // The old state's comment also contains "Barverkauf". `wort` returns the first occurrence,
    // which has to be the one in the booking's own line for the order checks to hold.
    const PdfWord *buchung1 = wort(seiten, u"Barverkauf"_s);
    const PdfWord *buchung2 = wort(seiten, u"Büromaterial"_s);
    ASSERT_TRUE(o && s && buchung1 && buchung2);
    // `yMin` grows down the page, so the chain reads: first booking, old state, new state, second
    // booking. Comparing heights like this needs the four words on one page.
    EXPECT_LT(buchung1->yMin, o->yMin);
    EXPECT_LT(o->yMin, s->yMin);
    EXPECT_LT(s->yMin, buchung2->yMin);
    const QString text = seitentext(datei);
    // 90 is the net amount of the old state and of neither booking, so it shows that the log was
    // printed.
    EXPECT_TRUE(text.contains(u"90,00"_s));
    EXPECT_FALSE(text.contains(u"nach der Leerzeile"_s));
    // Without the option the log stays out.
    EXPECT_FALSE(seitentext(drucken(bereich())).contains(u"[O"_s));
}

TEST_F(JournalPrintTest, SearchResultHasNoRangeLineAndHigherTitles)
{
    maerzBuchen();
    const QList<PdfPage> bereichsdruck = report::testing::readPdfWords(drucken(bereich()));
    Journaldruck d = bereich();
    d.headertext = u"Suchergebnis"_s;
    const QString datei = drucken(d);
    EXPECT_FALSE(seitentext(datei).contains(u"Zeitraum"_s));
    const QList<PdfPage> suchdruck = report::testing::readPdfWords(datei);
    const PdfWord *a = wort(bereichsdruck, u"Buchung"_s);
    const PdfWord *b = wort(suchdruck, u"Buchung"_s);
    ASSERT_TRUE(a && b);
    // The column title of the range print lies 0.4 cm lower than that of the search result, the
    // space of the range line.
    EXPECT_NEAR((a->yMin - b->yMin) / punkteJeCm, 0.4, 0.02);
}

TEST_F(JournalPrintTest, EmptyResultPrintsTheHeaderOnly)
{
    Journaldruckergebnis e;
    const QString datei = drucken(bereich(), u"WHERE zaehler < 0"_s, &e);
    EXPECT_EQ(e.seiten, 1);
    const QString text = seitentext(datei);
    EXPECT_TRUE(text.contains(u"Buchungsjournal (Beträge in EUR)"_s));
    EXPECT_TRUE(text.contains(u"Seite 1"_s));
}

TEST_F(JournalPrintTest, PagesBreakBelow18AndThePreviewCanStopEarly)
{
    // The remainder keeps the day between 1 and 28: booking 28 falls on 1 March again. The amounts
    // run from 1 to 70.
    for (int i = 0; i < 70; ++i)
        buche({.datum = tag(2025, 3, 1 + i % 28), .soll = 1000, .haben = 8400, .netto = 1.0 + i});
    Journaldruckergebnis ganz;
    const QString text =
        seitentext(drucken(bereich(), u"WHERE 1"_s, &ganz));
    EXPECT_GE(ganz.seiten, 2);
    EXPECT_TRUE(ganz.vollstaendig);
    EXPECT_TRUE(text.contains(u"Seite "_s + QString::number(ganz.seiten)));
    Journaldruckergebnis teil;
    // The same rows as above, stopped after page 1; since more pages would follow, the result must
    // say it is incomplete.
    drucken(bereich(), u"WHERE 1"_s, &teil, 1);
    EXPECT_EQ(teil.seiten, 1);
    EXPECT_FALSE(teil.vollstaendig);
}

TEST_F(JournalPrintTest, PlainTextShareOfTheFlexibleColumns)
{
    report::TReportWorks rw;
    rw.setDestination(report::dFile);
    rw.setUnits(report::uMM);
    Journaldruck d;
    // Counter, debit account, credit account and net amount. With plain text on, the two account
    // columns at index 1 and 2 share the free width equally, and the last column ends at the right
    // edge, 25.7 cm from the left margin.
    d.spalten = 1 | 16 | 32 | 64;
    d.klartext = true;
    const std::vector<Journaldruckspalte> spalten = journaldruckspalten(rw, d);
    ASSERT_EQ(spalten.size(), 4u);
    EXPECT_NEAR(spalten[1].breite, spalten[2].breite, 1e-9);
    EXPECT_NEAR(spalten[3].links + spalten[3].breite, 25.7, 1e-9);
    d.klartext = false;
    // Counter, "Erfolgsrechnung" and "Kommentar". The first text column gets half of what is left
    // and the second the rest, each plus 0.2 cm. If the first began at 1.7, it would be (25.7 -
    // 1.7) / 2 + 0.2 = 12.2 wide.
    d.spalten = 1 | 8192 | 16384;
    const std::vector<Journaldruckspalte> text = journaldruckspalten(rw, d);
    EXPECT_NEAR(text[1].breite, (25.7 - text[1].links) / 2 + 0.2, 1e-9);
    EXPECT_NEAR(text[2].breite, 25.7 - text[2].links + 0.2, 1e-9);
    rw.SetFont(u"Arial"_s, 8);
    // A width of 1.5 leaves 1.4 for the text, and something must remain of it.
    const QString lang = kuerzen(rw, u"Ein sehr langer Kommentar ohne Ende"_s, 1.5);
    EXPECT_LE(rw.GetTextLength(lang), 1.4);
    EXPECT_FALSE(lang.isEmpty());
    // 0.05 - 0.1 is negative, a limit no text could meet, so the text stays whole.
    EXPECT_EQ(kuerzen(rw, u"abc"_s, 0.05), u"abc"_s);
}

} // namespace
} // namespace zelto::accounts
