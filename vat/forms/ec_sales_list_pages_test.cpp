/*
 * Draws the form's pages into PDFs, reads the words back with their positions and checks that each
 * value stands in its place. The fixture supplies the client's settings and fills USTQuery, either
 * from a small table of given records or, in one test, from real bookings through erzeugeZMdata.
 * The page helpers then draw one page each, and zeile and ids turn the words found on a row back
 * into a comparable string. USTQuery is shared by the module, so a test has to fill it before it
 * draws a line page. Two tests also compare whole pages with stored references, and the last one
 * compares rendered images of both backgrounds.
 */
#include "vat/forms/ec_sales_list_pages.h"

#include "vat/forms/form_page_test_support.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "vat/vat_periods.h"

#include <QImage>

#include <gtest/gtest.h>

#include <tuple>

namespace zelto::vatforms {
namespace {

using namespace Qt::Literals::StringLiterals;
using namespace vatforms::testing;
using report::testing::compareWithReference;
using report::testing::readPdfWords;
using routines::sicheresdatum;

// One record of the list: VAT ID, kind, sum in the ledger's base unit.
using Satz = std::tuple<QString, int, double>;

// Where the lines of a page stand: its left margin and the top of its first line (cm below the
// top margin of 1.4 cm).
struct Zeilenlage {
    double links;
    double erste;
    int zeilen;
    // Height of row k, counted from 1, in cm from the top edge of the paper: top margin 1.4, then
    // 0.62 per row, then the 0.1 by which the text sits below the row's line. Row 2 of seite2 is
    // at 1.4 + 3.5 + 0.62 + 0.1 = 5.62.
    double y(int k) const { return 1.4 + erste + 0.62 * (k - 1) + 0.1; }
};
// These margins, first-row heights and row counts repeat by hand the values the line pages draw
// with. A change of the layout there has to be made here as well, or zeile looks in the wrong
// place.
constexpr Zeilenlage seite2{1.1, 3.5, 33};
constexpr Zeilenlage seite3{2.3, 2.6, 38};
constexpr Zeilenlage rueckseite{1.2, 2.6, 38}; // page 4 and the sheets' backs
constexpr Zeilenlage vorderseite{2.3, 8.55, 28};

// What line k of a page shows: the VAT ID's characters joined, the sum and the triangle mark,
// joined by "|"; empty when the line is empty.
QString zeile(const PdfPage &seite, const Zeilenlage &l, int k)
{
    QList<PdfWord> id;
    QString summe, dreieck;
    for (const PdfWord &w : seite.words) {
        // The tolerance is 1.5 points, while rows are 0.62 cm or about 17.6 points apart, so a
        // neighbouring row cannot be picked up.
        if (std::abs(w.yMin - l.y(k) * punkteJeCm) > 1.5)
            continue;
        const double x = w.xMin / punkteJeCm - l.links;
        // The lower bound of 2.5 keeps out the printed line number, which ends at 2.3.
        if (x > 2.5 && x < 9.2)
            id << w;
        else if (std::abs(w.xMax / punkteJeCm - l.links - 13.1) < 0.05)
            summe = w.text;
        else if (x > 14.5 && x < 16)
            dreieck = w.text;
    }
    // Each character of the VAT ID may come back as a word of its own, so the parts are put in
    // order from left to right before they are joined.
    std::sort(id.begin(), id.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
    QString text;
    for (const PdfWord &w : id)
        text += w.text;
    // Without this an empty row would give "||" and would not compare equal to QString().
    if (text.isEmpty() && summe.isEmpty() && dreieck.isEmpty())
        return {};
    return text + u'|' + summe + u'|' + dreieck;
}

// The VAT IDs of all lines of a page, empty lines as "".
QStringList ids(const PdfPage &seite, const Zeilenlage &l)
{
    QStringList result;
    // Empty rows stay in the list as "", so index k - 1 always belongs to row k and a gap in the
    // middle of a page shows up.
    for (int k = 1; k <= l.zeilen; ++k)
        result << zeile(seite, l, k).section(u'|', 0, 0);
    return result;
}

class EcSalesListPagesTest : public FormPageTest {
protected:
    // Sets the clock to noon on 10 April 2025, the half being half a day. CoverPage relies on it
    // when it expects "10.04.2025" as the date beside the signature.
    EcSalesListPagesTest() : FormPageTest(sicheresdatum(2025, 4, 10) + 0.5) {}
    void SetUp() override
    {
        FormPageTest::SetUp();
        // The basic client has a VAT ID, one name, street, postcode and town. Second name, phone
        // and adviser are not set here, so that CoverPage can check the page first without and
        // then with them.
        einstellung(25, u"DE123456789"_s);
        einstellung(64, u"Muster GmbH"_s);
        einstellung(66, u"Hauptstraße 5"_s);
        einstellung(67, u"90402"_s);
        einstellung(68, u"Nürnberg"_s);
    }

    // The client's list made of these records, in this order.
    void saetze(const QList<Satz> &liste)
    {
        // Rebuilds the table from scratch, so a test may call this several times. The query is
        // closed before its table is dropped. The columns are selected in the order in which the
        // line pages read them by index: 0 the VAT ID, 1 the kind, 2 the sum. Ordering by rowid
        // keeps the order of insertion.
        db::Database &books = module->books();
        module->USTQuery.close();
        books.exec(u"DROP TABLE IF EXISTS zmtest"_s);
        books.exec(u"CREATE TABLE zmtest (uid VARCHAR(20), art INTEGER, betrag FLOAT)"_s);
        for (const auto &[uid, art, betrag] : liste)
            books.exec(u"INSERT INTO zmtest VALUES (?, ?, ?)"_s, QVariantList{uid, art, betrag});
        module->USTQuery.setSql(u"SELECT uid, art, betrag FROM zmtest ORDER BY rowid"_s);
        module->USTQuery.open();
    }
    // n records "DE000000001", "DE000000002", ... of 100.00 each.
    void nummeriert(int n)
    {
        // The running number inside the ID shows which record landed on which row. A sum of 100
        // prints as 51 in a euro year, because 100 / 1.95583 = 51.13 and the decimals are cut off.
        QList<Satz> liste;
        for (int i = 1; i <= n; ++i)
            liste << Satz{id(i), 0, 100};
        saetze(liste);
    }
    static QString id(int i) { return u"DE"_s + QString::number(i).rightJustified(9, u'0'); }

    // One page drawn into a PDF and read back.
    PdfPage seite(const std::function<void(report::TReportWorks &)> &zeichnen, int tag = 0)
    {
        const QList<PdfPage> p = readPdfWords(pdf(zeichnen, tag));
        // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that
        // returns a value. value(0) then yields an empty page instead of reading past the end of
        // an empty list.
        EXPECT_EQ(p.size(), 1);
        return p.value(0);
    }
    PdfPage deckblatt(int jahr, int zeitraum, int bogen = 0, const QString &ticket = {},
                      int flags = 0)
    {
        return seite([&](report::TReportWorks &rw) {
            printZMSeite1(rw, *module, jahr, zeitraum, bogen, ticket, flags);
        });
    }
    PdfPage zeilen2(int jahr)
    {
        return seite([&](report::TReportWorks &rw) { printZMSeite2(rw, *module, jahr); });
    }
    // With bogen 0, erste selects both the printed line numbers and the records. With a sheet
    // number it sets only the printed numbers, and the records follow from the sheet.
    PdfPage zeilenseite(int jahr, int erste, int bogen)
    {
        return seite(
            [&](report::TReportWorks &rw) { printZMZeilenseite(rw, *module, jahr, erste, bogen); });
    }
    PdfPage einlage(int jahr, int zeitraum, int bogen)
    {
        return seite([&](report::TReportWorks &rw) {
            printZMEinlagebogen(rw, *module, jahr, zeitraum, bogen);
        });
    }
};

TEST_F(EcSalesListPagesTest, SuppliesOfTheFirstQuarterOf2025)
{
    // A French customer with supplies on two revenue accounts, an Austrian one with a triangular
    // deal; amounts are stored in the ledger's base unit.
    db::Database &books = module->books();
    books.exec(u"INSERT INTO K (Ktonr, Ktoart, Landstatus, Ustidnr) VALUES (?, 3, 2, ?)"_s,
               QVariantList{20001, u"FR12345678901"_s});
    books.exec(u"INSERT INTO K (Ktonr, Ktoart, Landstatus, Ustidnr) VALUES (?, 3, 2, ?)"_s,
               QVariantList{20002, u"ATU12345678"_s});
    const auto buchen = [&](int zaehler, int tag, int kunde, int erloes, double euro, int art) {
        // Multiplied by the rate that zmBetragsfaktor divides by, so that the printed sums come
        // out at the euro amounts given in the calls.
        const double betrag = euro * 1.95583;
        books.exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Soll, Haben, Nettobetrag,"
                   u" Bruttobetrag, Ustart, Bmih) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1)"_s,
                   QVariantList{zaehler, tag, tag, kunde, erloes, betrag, betrag, art});
    };
    buchen(1, sicheresdatum(2025, 1, 20), 20001, 8125, 500, 6);
    buchen(2, sicheresdatum(2025, 3, 3), 20001, 8120, 700, 6);
    buchen(3, sicheresdatum(2025, 2, 14), 20002, 8125, 300, 61);
    // Dated one day after the quarter ends. If it were let in, the French customer's sum would be
    // 2.199 instead of 1.200.
    buchen(4, sicheresdatum(2025, 4, 1), 20001, 8125, 999, 6); // the next quarter
    const vat::Zeitraumfenster f = vat::zeitraumfenster(2025, 13);
    module->erzeugeZMdata(f.von, f.bis);
    // Three bookings fall into the quarter but give two records, because the 500 and 700 of the
    // same customer are added up.
    EXPECT_EQ(zmZeilenzahl(module->USTQuery), 2);

    const PdfPage p2 = zeilen2(2025);
    // The Austrian record comes first although it was booked under the higher account number. Its
    // kind of booking, 61, yields the triangle mark; the 6 of the others leaves that column empty.
    EXPECT_EQ(zeile(p2, seite2, 1), u"ATU12345678|300|1"_s);
    EXPECT_EQ(zeile(p2, seite2, 2), u"FR12345678901|1.200|"_s);
    EXPECT_EQ(zeile(p2, seite2, 3), QString());
    // One character per box, centred on it; the country code in the first two boxes, left of
    // the line at 3.46 cm.
    QList<PdfWord> zeichen;
    for (const PdfWord &w : p2.words) {
        const double x = w.xMin / punkteJeCm - seite2.links;
        if (std::abs(w.yMin - seite2.y(2) * punkteJeCm) <= 1.5 && x > 2.5 && x < 9.2)
            zeichen << w;
    }
    std::sort(zeichen.begin(), zeichen.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
    // Fatal on purpose, since the loop below indexes 13 entries.
    ASSERT_EQ(zeichen.size(), 13);
    for (int c = 0; c < 13; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(zeichen[c].text, u"FR12345678901"_s.mid(c, 1));
        const double mitte = (zeichen[c].xMin + zeichen[c].xMax) / 2 / punkteJeCm;
        EXPECT_NEAR(mitte, seite2.links + 2.74 + 0.48 * c, 0.03);
        // Box centres lie 0.48 apart from 2.74 on: the second is at 3.22, left of the line at
        // 3.46, and the third at 3.70, right of it.
        EXPECT_EQ(mitte < seite2.links + 3.46, c < 2);
    }

    const PdfPage p1 = deckblatt(2025, 13);
    EXPECT_EQ(compareWithReference({p1, p2}, u"vat_forms/zm_2025_q1"_s), QString());
}

TEST_F(EcSalesListPagesTest, PagePlan)
{
    struct Fall {
        int saetze;
        int einlagebogen;
    };
    // The counts sit on both sides of each limit: the main form ends at 109 and a sheet takes 66,
    // so sheet 1 is full at 109 + 66 = 175 and record 176 needs a second one.
    const Fall faelle[] = {{33, 0}, {109, 0}, {110, 1}, {175, 1}, {176, 2}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.saetze);
        nummeriert(f.saetze);
        EXPECT_EQ(zmZeilenzahl(module->USTQuery), f.saetze);
        EXPECT_EQ(vat::einlagebogen(f.saetze), f.einlagebogen);
    }
    // Two sheets with two sides each on top of the main form's four pages.
    EXPECT_EQ(vat::zmSeiten(vat::einlagebogen(176)), 8);

    // 33 fill page 2; page 3 stays empty.
    nummeriert(33);
    QStringList erwartet;
    for (int i = 1; i <= 33; ++i)
        erwartet << id(i);
    EXPECT_EQ(ids(zeilen2(2025), seite2), erwartet);
    EXPECT_EQ(zeile(zeilenseite(2025, 34, 0), seite3, 1), QString());

    // 109 fill pages 2 to 4.
    nummeriert(109);
    EXPECT_EQ(zeile(zeilenseite(2025, 34, 0), seite3, 1), id(34) + u"|51|"_s);
    const PdfPage p4 = zeilenseite(2025, 72, 0);
    EXPECT_EQ(zeile(p4, rueckseite, 1), id(72) + u"|51|"_s);
    EXPECT_EQ(zeile(p4, rueckseite, 38), id(109) + u"|51|"_s);

    // The 110th opens continuation sheet 1, its line 1.
    nummeriert(110);
    const PdfPage e1 = einlage(2025, 13, 1);
    EXPECT_EQ(zeile(e1, vorderseite, 1), id(110) + u"|51|"_s);
    EXPECT_EQ(zeile(e1, vorderseite, 2), QString());

    // 175 fill sheet 1; the 176th opens sheet 2.
    nummeriert(176);
    // The front of sheet 1 holds records 110 to 137, which is 109 + 28.
    EXPECT_EQ(ids(einlage(2025, 13, 1), vorderseite).last(), id(137));
    // The 29 is only the first printed line number. Sheet 1 makes the page start at record 109 + 1
    // + 28 = 138, and its 38 rows end at 175.
    const QStringList rueck1 = ids(zeilenseite(2025, 29, 1), rueckseite);
    EXPECT_EQ(rueck1.first(), id(138));
    EXPECT_EQ(rueck1.last(), id(175));
    const QStringList vorder2 = ids(einlage(2025, 13, 2), vorderseite);
    EXPECT_EQ(vorder2.first(), id(176));
    EXPECT_EQ(vorder2[1], QString());
    // The back of sheet 2 would begin with record 204, so with 176 records even its first row is
    // empty.
    EXPECT_EQ(zeile(zeilenseite(2025, 29, 2), rueckseite, 1), QString());
}

TEST_F(EcSalesListPagesTest, ARecordWithoutASumTakesNoLineAndIsNotCounted)
{
    saetze({{u"FR11111111111"_s, 0, 100}, {u"FR22222222222"_s, 0, 0}, {u"FR33333333333"_s, 0, 50}});
    EXPECT_EQ(zmZeilenzahl(module->USTQuery), 2);
    const PdfPage p = zeilen2(2025);
    // The third record moves up to row 2, leaving no gap for the one without a sum. Its 50 /
    // 1.95583 = 25.56 prints as 25, which shows that the sum is cut and not rounded.
    EXPECT_EQ(zeile(p, seite2, 1), u"FR11111111111|51|"_s);
    EXPECT_EQ(zeile(p, seite2, 2), u"FR33333333333|25|"_s);
    EXPECT_EQ(zeile(p, seite2, 3), QString());
}

TEST_F(EcSalesListPagesTest, Amounts)
{
    struct Fall {
        int jahr;
        double summe;
        QString zeile;
        QString einheiten;
    };
    // The years lie on both sides of the change in 2002. For 2015 the sum is 1234.56 / 1.95583 =
    // 631.22 and prints as 631; for 2001 the factor is 1 and 1234.56 prints as 1.234. A negative
    // sum keeps its sign and is cut towards zero. Kind 1 sets no triangle mark.
    const Fall faelle[] = {
        {2015, 1234.56, u"FR12345678901|631|"_s, u"volle EUR Ct"_s},
        {2001, 1234.56, u"FR12345678901|1.234|"_s, u"volle DM Pf"_s},
        {2015, -1234.56, u"FR12345678901|-631|"_s, u"volle EUR Ct"_s},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.jahr);
        saetze({{u"FR12345678901"_s, 1, f.summe}});
        const PdfPage p = zeilen2(f.jahr);
        EXPECT_EQ(zeile(p, seite2, 1), f.zeile);
        // The heading over the sums, on the line with "zeichen".
        const QString kopf = zeileBei(p, 1.4 + 3.1 + 0.2);
        EXPECT_TRUE(kopf.contains(u"zeichen "_s + f.einheiten)) << kopf.toStdString();
    }
}

TEST_F(EcSalesListPagesTest, AVatIdLongerThanTheBoxesPrintsItsFirstFourteenCharacters)
{
    saetze({{u"ESX1234567890123456"_s, 0, 100}});
    EXPECT_EQ(zeile(zeilen2(2025), seite2, 1), u"ESX12345678901|51|"_s);
}

TEST_F(EcSalesListPagesTest, Periods)
{
    struct Fall {
        int zeitraum;
        QString meldezeitraum;
        int ziffernzeile; // the row of the sheet's period block with the year digit, -1 none
    };
    // The row is the code less 13 for a quarter, so 14 gives row 1, and the fixed row 4 for the
    // calendar year. A month has no row of its own.
    const Fall faelle[] = {
        {14, u"2. Quartal 2015"_s, 1}, {0, u"Kalenderjahr 2015"_s, 4}, {3, u"März 2015"_s, -1}};
    nummeriert(120);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.zeitraum);
        EXPECT_EQ(textBei(deckblatt(2015, f.zeitraum), 2.3 + 11.35, 1.5 + 8.2), f.meldezeitraum);
        const PdfPage e = einlage(2015, f.zeitraum, 1);
        for (int i = 0; i < 5; ++i) {
            const double y = 1.4 + 1.75 + 0.65 * i;
            // The leading digits of the year, 2015 / 10 = 201, are printed in all five rows; only
            // the last digit marks the chosen period.
            EXPECT_EQ(textBei(e, 2.3 + 14.55, y, 1.0).left(3), u"201"_s) << i;
            EXPECT_EQ(textBei(e, 2.3 + 15.6, y), i == f.ziffernzeile ? u"5"_s : QString()) << i;
        }
    }
    EXPECT_EQ(zmmonatsname(3), u"März"_s);
    EXPECT_EQ(zmmonatsname(12), u"Dezember"_s);
}

TEST_F(EcSalesListPagesTest, CoverPage)
{
    einstellung(70, u"Steuerbüro Klein"_s);
    einstellung(72, u"Hauptstraße 1"_s);
    einstellung(73, u"12345 Musterstadt"_s);
    einstellung(74, u"0911/12345"_s);
    const auto bei = [](const PdfPage &p, double x, double y) {
        return textBei(p, 2.3 + x, 1.5 + y);
    };
    // Right-justified on 17 cm: the word ending there at height y.
    const auto feld = [](const PdfPage &p, double y) {
        for (const PdfWord &w : p.words) {
            if (std::abs(w.xMax / punkteJeCm - 2.3 - 17) < 0.05 &&
                std::abs(w.yMin / punkteJeCm - 1.5 - y) < 0.05)
                return w.text;
        }
        return QString();
    };

    PdfPage p = deckblatt(2025, 13);
    EXPECT_EQ(bei(p, 1.7, 1.8), u"DE123456789"_s);
    EXPECT_EQ(feld(p, 13.15), QString());
    EXPECT_EQ(feld(p, 14.15), u"0"_s);
    EXPECT_EQ(bei(p, 1, 9.5), u"Muster GmbH"_s); // no second name: one line lower
    EXPECT_EQ(bei(p, 1, 10), u"Hauptstraße 5"_s);
    // The page is drawn with two blanks between postcode and town; read back as words they appear
    // with one.
    EXPECT_EQ(bei(p, 1, 10.8), u"90402 Nürnberg"_s);
    EXPECT_EQ(bei(p, 1, 21.4), u"Steuerbüro Klein"_s);
    EXPECT_EQ(bei(p, 1, 21.8), u"Hauptstraße 1"_s);
    EXPECT_EQ(bei(p, 1, 22.28), u"12345 Musterstadt"_s);
    EXPECT_EQ(bei(p, 1, 22.8), u"Telefon 0911/12345"_s);
    EXPECT_EQ(bei(p, 9.5, 20.7), u"10.04.2025"_s);
    EXPECT_FALSE(wort(p, u"Transferticket"_s));

    // The second drawing adds what the first one lacked: second names, the client's phone, a
    // ticket, two sheets and the correction flag. The first names therefore move up, from 9.5 to 9
    // and from 21.4 to 21.
    einstellung(65, u"Niederlassung Süd"_s);
    einstellung(71, u"Partnerschaft"_s);
    einstellung(22, u"0911/999"_s);
    p = deckblatt(2025, 13, 2, u"et4711"_s, 1);
    EXPECT_EQ(feld(p, 13.15), u"1"_s);
    EXPECT_EQ(feld(p, 14.15), u"2"_s);
    EXPECT_EQ(bei(p, 1, 9), u"Muster GmbH"_s);
    EXPECT_EQ(bei(p, 1, 9.5), u"Niederlassung Süd"_s);
    EXPECT_EQ(bei(p, 1, 11.8), u"Telefon 0911/999"_s);
    EXPECT_EQ(bei(p, 1, 21), u"Steuerbüro Klein"_s);
    EXPECT_EQ(bei(p, 1, 21.4), u"Partnerschaft"_s);
    EXPECT_EQ(bei(p, 9, 0.4), u"Transferticket"_s);
    EXPECT_EQ(bei(p, 9, 0.9), u"et4711"_s);
}

TEST_F(EcSalesListPagesTest, TheContinuationSheetsFront)
{
    nummeriert(110);
    const PdfPage e = einlage(2025, 13, 1);
    // The sheet number right-justified on 11.6 cm.
    const std::optional<PdfWord> nummer = [&]() -> std::optional<PdfWord> {
        // The text alone would not identify the sheet number, because "1" also stands on this page
        // as a column number, a line number and the number of the first period row; the right edge
        // decides.
        for (const PdfWord &w : e.words) {
            if (w.text == u"1"_s && std::abs(w.xMax / punkteJeCm - 2.3 - 11.6) < 0.05)
                return w;
        }
        return std::nullopt;
    }();
    ASSERT_TRUE(nummer);
    EXPECT_NEAR(nummer->yMin / punkteJeCm, 1.4 + 0.3, 0.05);
    EXPECT_EQ(compareWithReference({e}, u"vat_forms/zm_einlagebogen"_s), QString());
}

TEST_F(EcSalesListPagesTest, WhiteBackground)
{
    // Three records are enough: page 3 and the sheet's front then have no filled rows, but still
    // draw background, frame and headings.
    nummeriert(3);
    const std::function<void(report::TReportWorks &)> seiten[] = {
        [&](report::TReportWorks &rw) { printZMSeite1(rw, *module, 2025, 13, 0, {}, 0); },
        [&](report::TReportWorks &rw) { printZMSeite2(rw, *module, 2025); },
        [&](report::TReportWorks &rw) { printZMZeilenseite(rw, *module, 2025, 34, 0); },
        [&](report::TReportWorks &rw) { printZMEinlagebogen(rw, *module, 2025, 13, 1); },
    };
    int n = 0;
    for (const auto &zeichnen : seiten) {
        SCOPED_TRACE(++n);
        const QImage formular = vorschau(zeichnen, 0);
        const QImage weiss = vorschau(zeichnen, 1);
        // Grey has to cover more than a twentieth of the image in mode 0 and must be absent
        // altogether in mode 1.
        EXPECT_GT(grauflaeche(formular), formular.width() * formular.height() / 20);
        EXPECT_EQ(grauflaeche(weiss), 0);
        // The same texts on both.
        EXPECT_EQ(report::testing::referenceText(readPdfWords(pdf(zeichnen, 0))),
                  report::testing::referenceText(readPdfWords(pdf(zeichnen, 1))));
    }
}

} // namespace
} // namespace zelto::vatforms
