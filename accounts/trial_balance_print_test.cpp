/*
 * Prints account lists to PDF files and reads titles, words and positions back, so the layout is
 * checked in the finished document and not in the drawing calls. Rows for the ANSWER4 table come
 * either from real bookings, through listeAufbauen, or directly from zeilenSchreiben; drucken then
 * opens the table and prints it. A table must therefore be filled before drucken is called. The
 * tests look up a line by one of its words with zeileMit and cut a column out of it with inSpalte,
 * using the boxes kontenspalten gives for the same settings.
 */
#include "accounts/trial_balance_print.h"

#include "accounts/account_list_settings.h"
#include "accounts/account_list_table.h"
#include "core/datamodule/ledger_test_fixture.h"
#include "core/routines/amounts.h"
#include "platform/db/table.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

// The text of all pages as `pdftotext -layout` gives it, pages separated by form feeds.
QString seitentext(const QString &pdf)
{
    return report::testing::readPdfLayout(pdf).join(u'\f');
}
using report::testing::PdfPage;
using report::testing::PdfWord;

// PDF positions count in points of 1/72 inch, so one centimetre is 72 / 2.54 = about 28.35 points.
constexpr double punkteJeCm = 72 / 2.54;
// Must equal the left margin set in Listendruck::drucken: column boxes count from that margin,
// word positions from the page edge.
constexpr double rand = 1.5;

double cm(double punkte)
{
    return punkte / punkteJeCm;
}

class TrialBalancePrintTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because everything below works on its module and
        // books.
        LedgerFixture::SetUp();
        module->setwjstart(tag(2025, 1, 1));
        module->seteinstellung(64, 0, u"Muster GmbH"_s, u"Name 1"_s);
        module->seteinstellung(63, 0, u"Muster GmbH, Berlin"_s, u"Kopfzeile"_s);
        // Group names are stored under 900 + group, so account 1576 in group 15 takes its name
        // from setting 915. Class names follow under 1100 + class.
        for (const auto &[gruppe, name] :
             std::initializer_list<std::pair<int, QString>>{{10, u"Kasse"_s},
                                                            {12, u"Banken"_s},
                                                            {15, u"Vorsteuer"_s},
                                                            {17, u"Umsatzsteuer"_s},
                                                            {19, u"Verdichtungen"_s},
                                                            {40, u"Aufwand"_s},
                                                            {84, u"Erlöse"_s},
                                                            {90, u"Vorträge"_s},
                                                            {95, u"Personenkonten"_s},
                                                            {99, u"Abschluss"_s}})
            module->seteinstellung(900 + gruppe, 0, name, u"Gruppe"_s);
        module->seteinstellung(1101, 0, u"Finanzkonten"_s, u"Klasse"_s);
        module->seteinstellung(1104, 0, u"Betriebliche Aufwendungen"_s, u"Klasse"_s);
        module->seteinstellung(1108, 0, u"Erlöse"_s, u"Klasse"_s);
        module->seteinstellung(1109, 0, u"Vortragskonten"_s, u"Klasse"_s);
        // The field Klasse holds the two-digit group, and the print divides it by 10 for the
        // class: account 1576 gives group 15 and class 1.
        module->books().exec(u"UPDATE K SET Klasse = CAST(Ktonr / 100 AS INTEGER)"
                             u" WHERE Ktonr < 10000"_s);
        // Five-digit accounts would give three-digit groups (10001 / 100 = 100), so they all get
        // group 95 and count towards class 9.
        module->books().exec(u"UPDATE K SET Klasse = 95 WHERE Ktonr >= 10000"_s);
        refresh();
    }

    // A year of bookings on accounts of every kind (the tax as bookings of its own).
    void jahrBuchen()
    {
        const auto b = [this](int datum, int soll, int haben, double betrag) {
            buche({.datum = datum, .soll = soll, .haben = haben, .netto = betrag});
        };
        // Lies before the period that starts on 1 January 2025, so it supplies opening balances:
        // 500 debit on 1000 and 500 credit on 9000.
        b(tag(2024, 12, 31), 1000, 9000, 500);
        for (int monat = 1; monat <= 12; ++monat) {
            // Odd months go to account 10001, even months to 10000, so both have turnover.
            const int kunde = 10000 + monat % 2;
            b(tag(2025, monat, 3), kunde, 8400, 100.0 * monat);
            b(tag(2025, monat, 3), kunde, 1776, 19.0 * monat);
            b(tag(2025, monat, 12), 4000, 70000, 40.0 + monat);
            // 19 percent of the amount booked in the line before: January books 41.00 and 7.79.
            b(tag(2025, monat, 12), 1576, 70000, (40.0 + monat) * 0.19);
            b(tag(2025, monat, 20), 1200, kunde, 50);
            b(tag(2025, monat, 25), 70000, 1000, 30);
        }
    }

    // The print does not sort; it writes a subtotal whenever the group changes from one row to the
    // next. The order chosen here must therefore fit the `sortierung` given to the print. The
    // period matches the texts in summenUndSalden, which the print only shows and does not use to
    // select anything.
    void listeAufbauen(const KontenlistenEinstellung &e, bool erfolgZeitraum = false)
    {
        kontenlisteAufbauen(*module,
                            {.wherestring = kontenWherestring(e.arten, e.verdichteteAnzeigen, 0),
                             .orderbystring = kontenOrderbystring(e.sortierung, e.separiert),
                             .von = tag(2025, 1, 1),
                             .bis = tag(2025, 12, 31),
                             .erfolgZeitraum = erfolgZeitraum});
    }

    // ANSWER4 with exactly these rows (ktonr, ktoart, bezeichnung, klasse, saldo, aende).
    struct Zeile {
        int ktonr;
        int ktoart;
        QString bezeichnung;
        // The two-digit group as in the table K; rows must be listed so that equal groups stand
        // together, or a group gets several subtotal lines.
        int klasse;
        // Summed in the subtotals when the period columns are off; with them on, `aende` is summed
        // instead.
        double saldo;
        double aende;
    };
    // An existing ANSWER4 is dropped first, so no rows of an earlier list remain. The opening
    // balance and the turnovers are not written here; a test that needs them sets them afterwards.
    void zeilenSchreiben(const std::vector<Zeile> &zeilen)
    {
        db::Database &books = module->books();
        if (books.tableExists(u"ANSWER4"_s))
            books.deleteTable(u"ANSWER4"_s);
        books.createTable(answer4Layout());
        for (const Zeile &z : zeilen)
            books.exec(u"INSERT INTO ANSWER4 (ktonr, ktoart, bezeichnung, klasse, saldo, aende)"
                       u" VALUES (?, ?, ?, ?, ?, ?)"_s,
                       QVariantList{z.ktonr, z.ktoart, z.bezeichnung, z.klasse, z.saldo, z.aende});
    }

    // The list printed to a PDF file; its name.
    QString drucken(const Kontenlistendruck &d, int *seiten = nullptr)
    {
        // Each call within a test uses the same file name, so a PDF has to be read before the next
        // one is printed.
        const QString datei = dir.filePath(u"kontenliste.pdf"_s);
        report::TReportWorks rw;
        rw.setDestination(report::dFile);
        rw.SetFilename(datei);
        db::Table liste(module->books(), u"ANSWER4"_s);
        liste.open();
        const int n = kontenlisteDrucken(rw, *module, liste, d);
        if (seiten)
            *seiten = n;
        // Runs for every list printed here. It is an EXPECT because GoogleTest's ASSERT macros
        // cannot be used in a function that returns a value.
        EXPECT_EQ(report::testing::qpdfCheck(datei), QString());
        return datei;
    }

    // Gives six columns, whose indexes the tests use: 0 number, 1 description, 2 opening balance,
    // 3 debit, 4 credit, 5 closing balance. The relative widths add up to 480, so each amount
    // column is 26 × 72 / 480 = 3.9 cm wide.
    static Kontenlistendruck summenUndSalden()
    {
        Kontenlistendruck d;
        d.verkehrszahlen = true;
        d.vonstring = u"01.01.2025"_s;
        d.bisstring = u"31.12.2025"_s;
        d.waehrung = u"EUR"_s;
        d.sortierung = 1;
        return d;
    }

    // The words of the line that holds `wort` (the first such line of all pages).
    static QList<PdfWord> zeileMit(const QList<PdfPage> &seiten, const QString &wort)
    {
        for (const PdfPage &seite : seiten) {
            for (const PdfWord &w : seite.words) {
                if (w.text != wort)
                    continue;
                QList<PdfWord> zeile;
                for (const PdfWord &v : seite.words) {
                    // Compares the middles of the words, since fonts on a line may differ slightly
                    // in height. Two points are well below the 0.35 cm (about 10 points) between
                    // rows in small type, so neighbouring rows stay apart.
                    if (std::abs((v.yMin + v.yMax) / 2 - (w.yMin + w.yMax) / 2) < 2)
                        zeile << v;
                }
                return zeile;
            }
        }
        // An unknown word gives an empty line, for which inSpalte returns an empty text.
        return {};
    }

    // The text of the words of `zeile` within the column (centimetres from the page edge).
    static QString inSpalte(const QList<PdfWord> &zeile, const Spaltenbox &b)
    {
        QStringList texte;
        for (const PdfWord &w : zeile) {
            // The middle of the word decides, so a word belongs to one column at most. An amount
            // and its "S" or "H" are separate words and are joined with a space, as in "50,00 S".
            const double mitte = cm((w.xMin + w.xMax) / 2);
            if (mitte > rand + b.links && mitte < rand + b.links + b.breite)
                texte << w.text;
        }
        return texte.join(u' ');
    }

    // QTemporaryDir removes the directory with its PDFs when the fixture is destroyed after each
    // test.
    QTemporaryDir dir;
};

TEST_F(TrialBalancePrintTest, TrialBalanceWithSubtotalsAndGrandTotal)
{
    jahrBuchen();
    KontenlistenEinstellung e;
    e.arten.fill(true);
    e.verdichteteAnzeigen = false;
    listeAufbauen(e);
    const QString datei = drucken(summenUndSalden());

    EXPECT_EQ(report::testing::pdfInfo(datei, u"Title"_s),
              u"Summen- und Saldenliste Muster GmbH"_s);
    // A4 landscape in points.
    EXPECT_TRUE(report::testing::pdfInfo(datei, u"Page size"_s).startsWith(u"842 x 595"_s))
        << report::testing::pdfInfo(datei, u"Page size"_s).toStdString();

    const QString text = seitentext(datei);
    QStringList seiten = text.split(u'\f');
    // A blank last piece is not a page and would fail the header checks below.
    if (seiten.last().trimmed().isEmpty())
        seiten.removeLast();
    ASSERT_GE(seiten.size(), 1);
    for (int i = 0; i < seiten.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(seiten[i].contains(u"Muster GmbH, Berlin"_s));
        EXPECT_TRUE(seiten[i].contains(QRegularExpression(
            u"Kontenliste +\\(Beträge in EUR; Zeitraum 01\\.01\\.2025 - 31\\.12\\.2025\\)"_s)))
            << seiten[i].toStdString();
        EXPECT_TRUE(seiten[i].contains(u"Seite "_s + QString::number(i + 1)));
    }
    for (const QString &zeile :
         {u"***Kontengruppe 10 Kasse"_s, u"***Kontengruppe 15 Vorsteuer"_s,
          u"***Kontengruppe 19 Verdichtungen"_s, u"***Kontenklasse 1 Finanzkonten"_s,
          u"***Kontengruppe 40 Aufwand"_s, u"***Kontenklasse 4 Betriebliche Aufwendungen"_s,
          u"***Kontengruppe 84 Erlöse"_s, u"***Kontenklasse 8 Erlöse"_s,
          u"***Kontengruppe 99 Abschluss"_s, u"***Kontengruppe 95 Personenkonten"_s})
        EXPECT_TRUE(text.contains(zeile)) << zeile.toStdString();
    // The last class line has no name.
    EXPECT_TRUE(text.contains(QRegularExpression(u"\\*\\*\\*Kontenklasse 9 *\\n"_s)) ||
                text.contains(QRegularExpression(u"\\*\\*\\*Kontenklasse 9 {3,}"_s)));
    // SetUp does store this name, so its absence comes from zwischensummen, which leaves the name
    // out when no row follows.
    EXPECT_FALSE(text.contains(u"***Kontenklasse 9 Vortragskonten"_s));
    // Group 15 follows group 10 within class 1: no class line between them.
    const qsizetype g10 = text.indexOf(u"***Kontengruppe 10"_s);
    const qsizetype g15 = text.indexOf(u"***Kontengruppe 15"_s);
    EXPECT_LT(g10, g15);
    // 10 / 10 and 15 / 10 both give class 1, so zwischensummen returns after the group line.
    EXPECT_EQ(text.mid(g10, g15 - g10).indexOf(u"***Kontenklasse"_s), -1);

    const QList<PdfPage> woerter = report::testing::readPdfWords(datei);
    const QList<PdfWord> gesamt = zeileMit(woerter, u"***Gesamt"_s);
    ASSERT_FALSE(gesamt.isEmpty());
    const std::vector<Spaltenbox> spalten = kontenspalten(summenUndSalden());
    const QString soll = inSpalte(gesamt, spalten[3]);
    const QString haben = inSpalte(gesamt, spalten[4]);
    EXPECT_FALSE(soll.isEmpty());
    // Every booking has a debit and a credit account, so both turnovers must agree once all
    // accounts are listed. The year's bookings add 10,906.02 to each side.
    EXPECT_EQ(soll, haben);
}

TEST_F(TrialBalancePrintTest, ColumnWidthsReadBackFromThePdf)
{
    const QString lang = u"Eine Bezeichnung, die so lang ist, dass sie über das Ende ihrer Spalte"
                         u" hinausreichen würde, wenn sie nicht gekürzt würde, und noch weiter"
                         u" geht"_s;
    zeilenSchreiben({{1000, 1, lang, 10, 10, 10}, {1200, 1, u"Bank"_s, 12, 20, 20}});
    const auto mitte = [](const QList<PdfWord> &zeile, const QString &wort) {
        for (const PdfWord &w : zeile) {
            if (w.text == wort)
                return cm((w.xMin + w.xMax) / 2);
        }
        return -1.0;
    };

    // Only the two fixed columns.
    Kontenlistendruck nurFest;
    nurFest.waehrung = u"EUR"_s;
    QList<PdfPage> seiten = report::testing::readPdfWords(drucken(nurFest));
    QList<PdfWord> titel = zeileMit(seiten, u"Kontonummer"_s);
    // Titles are centred in their columns, so the distance from a column's left edge to the middle
    // of its title is half the width. The relative widths 48 and 144 share 26 cm: 26 × 48 / 192 =
    // 6.5 and 26 × 144 / 192 = 19.5.
    const double breite0 = 2 * (mitte(titel, u"Kontonummer"_s) - rand);
    const double breite1 = 2 * (mitte(titel, u"Bezeichnung"_s) - rand - breite0);
    EXPECT_NEAR(breite0, 6.5, 0.05);
    EXPECT_NEAR(breite1, 19.5, 0.05);
    // The long description ends at least 0.3 cm before its column's right edge.
    const QList<PdfWord> zeile = zeileMit(seiten, u"1000"_s);
    double ende = 0;
    for (const PdfWord &w : zeile)
        ende = std::max(ende, cm(w.xMax));
    // The lower bound shows that the text was shortened only as far as needed and still fills most
    // of its column.
    EXPECT_GT(ende, rand + 6.5 + 15);
    // The text starts 0.2 into the column and is cut to less than 19.5 - 0.2 - 0.3 = 19.0 cm, so
    // it ends before 6.5 + 0.2 + 19.0 = 25.7.
    EXPECT_LE(ende, rand + 26 - 0.3);

    // All four groups: the period columns are 26 × 72 / 792 cm wide.
    Kontenlistendruck alle = summenUndSalden();
    alle.verwaltungsdaten = alle.benutzungsdaten = alle.saldo = true;
    // Gives the two turnovers values that occur nowhere else in the row, so the loop below can
    // find them by their text.
    module->books().exec(u"UPDATE ANSWER4 SET aanfang = 1, asoll = 2, ahaben = 3"_s);
    seiten = report::testing::readPdfWords(drucken(alle));
    const QList<PdfWord> bank = zeileMit(seiten, u"1200"_s);
    QList<double> rechts;
    for (const PdfWord &w : bank) {
        if (w.text == u"2,00"_s || w.text == u"3,00"_s)
            rechts << cm(w.xMax);
    }
    ASSERT_EQ(rechts.size(), 2);
    // Both turnovers are right-aligned with the same gap to their column's edge, so their right
    // ends lie exactly one column width apart.
    EXPECT_NEAR(rechts[1] - rechts[0], 26.0 * 72 / 792, 0.02);
    const std::vector<Spaltenbox> spalten = kontenspalten(alle);
    ASSERT_EQ(spalten.size(), 11u);
    for (const Spaltenbox &b : spalten) {
        // Relies on the order of the enumeration: the current balance and the four period columns
        // come last, all with relative width 72.
        if (b.spalte >= Kontenspalte::Saldo) {
            EXPECT_NEAR(b.breite, 26.0 * 72 / 792, 1e-9);
        }
    }
}

// An income account with an opening balance of 100 debit and a debit turnover of 50 over the
// period: with "Erfolgsktn. zeitraumbezogen" its opening balance prints empty and its balance is
// the 50 of the period; the clearing row carries the 100.
TEST_F(TrialBalancePrintTest, IncomeAccountsOverThePeriodPrintOnlyTheirResult)
{
    buche({.datum = tag(2024, 12, 31), .soll = 4000, .haben = 9000, .netto = 100});
    buche({.datum = tag(2025, 3, 10), .soll = 4000, .haben = 1000, .netto = 50});
    KontenlistenEinstellung e;
    e.arten.fill(true);
    e.verdichteteAnzeigen = false;
    listeAufbauen(e, true);
    const QList<PdfPage> seiten = report::testing::readPdfWords(drucken(summenUndSalden()));
    const std::vector<Spaltenbox> spalten = kontenspalten(summenUndSalden());
    const QList<PdfWord> aufwand = zeileMit(seiten, u"4000"_s);
    // A missing line would also give an empty text; the next check proves that the line was found.
    EXPECT_EQ(inSpalte(aufwand, spalten[2]), QString());
    EXPECT_EQ(inSpalte(aufwand, spalten[5]), u"50,00 S"_s);
    const QList<PdfWord> verrechnung = zeileMit(seiten, u"Verrechnung"_s);
    EXPECT_EQ(inSpalte(verrechnung, spalten[2]), u"100,00 S"_s);
    // The clearing row keeps the totals right: 50 on the account and 100 here make up its full
    // balance of 150.
    EXPECT_EQ(inSpalte(verrechnung, spalten[5]), u"100,00 S"_s);
}

TEST_F(TrialBalancePrintTest, AmountLettersAndZeroWithinTheTolerance)
{
    // 0.003 lies inside the print's limit of 0.004 and gets no letter; -0.005 lies outside it and
    // gets "H", with the amount shown without its sign.
    zeilenSchreiben({{1000, 1, u"Fast null"_s, 10, 0.003, 0.003},
                     {1001, 1, u"Knapp Haben"_s, 10, -0.005, -0.005}});
    Kontenlistendruck d;
    d.saldo = true;
    d.waehrung = u"EUR"_s;
    const QList<PdfPage> seiten = report::testing::readPdfWords(drucken(d));
    const Spaltenbox saldo = kontenspalten(d)[2];
    EXPECT_EQ(inSpalte(zeileMit(seiten, u"1000"_s), saldo), QString());
    EXPECT_EQ(inSpalte(zeileMit(seiten, u"1001"_s), saldo), u"0,01 H"_s);
}

TEST_F(TrialBalancePrintTest, SortByMatchcodePrintsNoSubtotalsAndNoTotal)
{
    zeilenSchreiben({{1000, 1, u"Kasse"_s, 10, 5, 5}, {4000, 2, u"Aufwand"_s, 40, 7, 7}});
    Kontenlistendruck d = summenUndSalden();
    // `summenbilden` stays on, so it is the sort order alone that suppresses the subtotals and the
    // total.
    d.sortierung = 2;
    const QString text = seitentext(drucken(d));
    EXPECT_TRUE(text.contains(u"Aufwand"_s));
    EXPECT_FALSE(text.contains(u"***"_s));
    // Only the last digit selects the subtotals: 11 % 10 = 1 counts as sorted by number.
    d.sortierung = 11;
    EXPECT_TRUE(seitentext(drucken(d)).contains(u"***Gesamt"_s));
}

TEST_F(TrialBalancePrintTest, ClassChangeBetweenGroupsPrintsGroupThenClassLine)
{
    // From 18 to 20 both the group and the class (1 to 2) change, so both lines are due before
    // account 2000.
    zeilenSchreiben({{1800, 1, u"Privat"_s, 18, 5, 5}, {2000, 1, u"Kapital"_s, 20, 7, 7}});
    module->seteinstellung(918, 0, u"Privatkonten"_s, u"Gruppe"_s);
    module->seteinstellung(1102, 0, u"Kapital"_s, u"Klasse"_s);
    const QString text = seitentext(drucken(summenUndSalden()));
    const qsizetype gruppe = text.indexOf(u"***Kontengruppe 18 Privatkonten"_s);
    const qsizetype klasse = text.indexOf(u"***Kontenklasse 1 Finanzkonten"_s);
    // Searching from the account number on finds the description in the row itself, which must
    // come after the subtotal lines.
    const qsizetype konto = text.indexOf(u"Kapital"_s, text.indexOf(u"2000"_s));
    EXPECT_GE(gruppe, 0);
    EXPECT_LT(gruppe, klasse);
    EXPECT_LT(klasse, konto);
    EXPECT_TRUE(text.contains(u"***Kontengruppe 20"_s));
}

TEST_F(TrialBalancePrintTest, ManyRowsBreakIntoPagesWithHeaders)
{
    std::vector<Zeile> zeilen;
    // i / 40 is an integer division, giving groups 10, 11 and 12 with 40 rows each.
    for (int i = 0; i < 120; ++i)
        zeilen.push_back({1000 + i, 1, u"Konto "_s + QString::number(i), 10 + i / 40, 1, 1});
    zeilenSchreiben(zeilen);
    int seiten = 0;
    const QString text = seitentext(drucken(summenUndSalden(), &seiten));
    // Rows start at 3.0 cm and step by 0.35 until 18 is reached, which gives 43 lines a page. The
    // 120 rows with three group lines, one class line and the total make 125 lines, so three
    // pages.
    EXPECT_GE(seiten, 3);
    EXPECT_TRUE(text.contains(u"Seite "_s + QString::number(seiten)));
    // The word stands only in the page header, so its count shows one header on each page.
    EXPECT_EQ(text.count(u"Kontenliste"_s), seiten);
}

} // namespace
} // namespace zelto::accounts
