// The asset card read back from its PDF: useful life, movements against plan, correction
// processes, continuation pages and the register of all cards; the card read from the books.
#include "assets/asset_card_print.h"

#include "assets/asset_test_fixture.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::assets {
namespace {

using namespace Qt::Literals::StringLiterals;

int datum(int y, int m, int d)
{
    return routines::sicheresdatum(y, m, d);
}

// Base card for the layout tests. What it leaves out (start of use, capitalised input tax, rows,
// corrections) keeps the struct's empty defaults, so each test adds just the part it checks.
Anlagenkarte karte(int kto = 7)
{
    Anlagenkarte k;
    k.ktonr = kto;
    k.wgart = 1;
    k.bezeichnung = u"Pkw Kombi"_s;
    k.inventarnr = u"INV-7"_s;
    k.anschaffungsdatum = datum(2024, 3, 15);
    k.nutzungsdauer = 72;
    k.anschaffungskosten = u"24.000,00 EUR"_s;
    k.verfahren = 2;
    k.abschrbeginn = 1;
    return k;
}

Kartenzeile zeile(int d, const QString &betrag)
{
    return {d, u"planm. lineare Abschr."_s, betrag, u"1,00 EUR"_s};
}

// Prints cards to a PDF in a temporary directory and reads the text back page by page.
// `seitenzahl` keeps the page count returned by the last print, so it is valid only after a call
// of `seiten`.
class CardPrintTest : public ::testing::Test {
protected:
    QStringList seiten(const Kartendruck &d)
    {
        {
            // The inner block ends the life of the report object before the PDF is opened for
            // reading.
            report::TReportWorks rw;
            rw.setDestination(report::dFile);
            rw.SetFilename(pdf());
            seitenzahl = anlagenkartedrucken(rw, d);
        }
        QStringList s = report::testing::readPdfLayout(pdf());
        // Runs of blanks and line breaks become single blanks, so an expected text can span
        // neighbouring columns and lines.
        for (QString &seite : s)
            seite = seite.simplified();
        return s;
    }
    QStringList seiten(const Anlagenkarte &k)
    {
        Kartendruck d;
        d.karten = {k};
        // A fixed day instead of the real one, so that the split into movements and plan stays the
        // same whenever the tests run.
        d.heute = datum(2025, 6, 30);
        d.kopfzeile = u"Muster GmbH, Köln"_s;
        return seiten(d);
    }
    QString pdf() const { return dir.filePath(u"karte.pdf"_s); }

    QTemporaryDir dir;
    int seitenzahl = 0;
};

TEST_F(CardPrintTest, UsefulLifeInWholeYearsOrNone)
{
    EXPECT_EQ(kartennutzungsdauer(6), u"entfällt"_s);
    EXPECT_EQ(kartennutzungsdauer(1000), u"entfällt"_s);
    EXPECT_EQ(kartennutzungsdauer(60), u"5 Jahre"_s);
    // A started year does not count: 66 months are five and a half years and still give 5.
    EXPECT_EQ(kartennutzungsdauer(66), u"5 Jahre"_s);
    Anlagenkarte k = karte();
    k.nutzungsdauer = 1000;
    EXPECT_TRUE(seiten(k)[0].contains(u"Betriebsgewöhnliche Nutzungsdauer entfällt"_s));
}

TEST_F(CardPrintTest, MovementsUpToTodayAndThePlanAfter)
{
    Anlagenkarte k = karte();
    k.zeilen = {zeile(datum(2024, 12, 31), u"-3.000,00 EUR"_s),
                zeile(datum(2025, 6, 30), u"-2.000,00 EUR"_s)};
    QString s = seiten(k)[0];
    EXPECT_TRUE(s.contains(u"Bewegungen 31.12.2024"_s));
    EXPECT_FALSE(s.contains(u"Plan"_s)); // the row of today is a movement
    EXPECT_EQ(seitenzahl, 1);
    EXPECT_TRUE(s.startsWith(u"Muster GmbH, Köln Anlagenkarte für Konto 7 Art"_s));

    // One month after the fixed day, the only row is planned, so the section of movements must
    // vanish together with its title.
    k.zeilen = {zeile(datum(2025, 7, 31), u"-500,00 EUR"_s)};
    s = seiten(k)[0];
    EXPECT_TRUE(s.contains(u"Plan 31.07.2025"_s));
    EXPECT_FALSE(s.contains(u"Bewegungen"_s));

    k.zeilen = {zeile(datum(2024, 12, 31), u"-3.000,00 EUR"_s),
                zeile(datum(2025, 12, 31), u"-4.000,00 EUR"_s)};
    s = seiten(k)[0];
    EXPECT_LT(s.indexOf(u"Bewegungen 31.12.2024"_s), s.indexOf(u"Plan 31.12.2025"_s));
    // Besides the order of the sections, the words read from the page are compared with a stored
    // reference; an empty result means no difference.
    EXPECT_EQ(report::testing::compareWithReference(report::testing::readPdfWords(pdf()),
                                                    u"asset_card_movements_and_plan"_s),
              QString());
}

TEST_F(CardPrintTest, TwoCorrectionProcessesEachWithItsUse)
{
    Anlagenkarte k = karte();
    const QString erste = u"Nutzung ab 01.03.2020 (VSt 1.900,00 EUR; Abzugsber. zu 100%)"_s;
    const QString zweite = u"Nutzung ab 01.05.2021 (VSt 950,00 EUR; Abzugsber. zu 80%)"_s;
    // Rows with the same process number share one "Nutzung ab" line. The change from 1 to 2 must
    // start a new process heading, and the positive deviation of 20 is printed without a sign.
    k.korrekturen = {{1, erste, 2022, -50, u"-190,00 EUR"_s, datum(2025, 2, 28)},
                     {1, erste, 2023, -50, u"-190,00 EUR"_s, datum(2025, 2, 28)},
                     {2, zweite, 2022, 20, u"38,00 EUR"_s, datum(2026, 4, 30)}};
    const QString s = seiten(k)[0];
    EXPECT_TRUE(s.contains(u"Steuerberichtigung §15a UStG Berichtigungsvorgang Nr.1 "_s + erste +
                           u" 2022 Abweichung -50% -190,00 EUR 28.02.2025"_s));
    EXPECT_TRUE(s.contains(u"Berichtigungsvorgang Nr.2 "_s + zweite +
                           u" 2022 Abweichung 20% 38,00 EUR 30.04.2026"_s));
}

TEST_F(CardPrintTest, ALongCardContinuesUnderItsSection)
{
    Anlagenkarte k = karte();
    // Steps of 31 days from 01.01.2021 reach 28.12.2024 with the 48th row and touch each month
    // once. After `monatsende` the rows run from 31.01.2021 to 31.12.2024, all before the fixed
    // day, so the section that breaks across the pages is the movements.
    for (int m = 1; m <= 48; ++m)
        k.zeilen.append(
            zeile(routines::monatsende(datum(2021, 1, 1) + 31 * (m - 1)), u"-100,00 EUR"_s));
    const QStringList s = seiten(k);
    ASSERT_EQ(seitenzahl, 2);
    // The page number at the top right, then the section the rows continue in.
    EXPECT_TRUE(s[1].startsWith(u"Seite 2 ...Bewegungen 3"_s)) << s[1].left(60).toStdString();
    EXPECT_FALSE(s[0].contains(u"Seite"_s));
}

TEST_F(CardPrintTest, TheRegisterGivesEveryAssetItsOwnPages)
{
    Kartendruck d;
    d.alle = true;
    d.heute = datum(2025, 6, 30);
    d.kopfzeile = u"Muster GmbH, Köln"_s;
    d.karten = {karte(1), karte(2), karte(3)};
    const QStringList s = seiten(d);
    ASSERT_EQ(s.size(), 3);
    // Each card from the top of its page, "Konto" its first line; the page number from the second
    // page on, between the header line and the title.
    EXPECT_TRUE(s[0].startsWith(u"Muster GmbH, Köln Anlagenverzeichnis Konto 1 Art"_s));
    EXPECT_TRUE(s[1].startsWith(u"Muster GmbH, Köln Seite 2 Anlagenverzeichnis Konto 2 Art"_s));
    EXPECT_TRUE(s[2].startsWith(u"Muster GmbH, Köln Seite 3 Anlagenverzeichnis Konto 3 Art"_s));
}

TEST_F(AssetTest, CardReadFromTheBooks)
{
    // Kept in euros: 1.900,00 input tax is above the minimum of 1.000 EUR.
    euroMandant();
    // The master row is written directly; the engine gets the same acquisition through
    // `zugangMitFolgen` below, which creates the plan rows the card reads.
    books().exec(u"INSERT INTO AnlK (Betrieb, KtoNr, Bezeichnung, WGArt, Anschaffungsdatum,"
                 u" Gesamtanschaffungspreis, Nutzungsdauer, Abschreibungsschluessel,"
                 u" Abschrbeginn, Vorsteuer, P15A, NutzBeginn, Standort)"
                 u" VALUES (1, 1, 'Maschine', 1, ?, 10000, 120, 2, 1, 1900, 100, ?, 'Halle 2')"_s,
                 {tag(2020, 3, 1), tag(2020, 3, 1)});
    Zugang z;
    z.art = 1;
    z.termin = tag(2020, 3, 1);
    z.nutzungsdauer = 120;
    z.betrag = 10000;
    z.verfahren = 2;
    z.wgart = 1;
    z.vorsteuer = 1900;
    z.nutzBeginn = tag(2020, 3, 1);
    ASSERT_GT(c1->zugangMitFolgen(1, z, 0), 0);
    c1->addnutzung(1, tag(2022, 1, 1), 50, 0);
    // Factor 1 keeps the stored amounts as they are and names them EUR at any date.
    const Waehrungsfaktor eur = [](int, QString &name) {
        name = u"EUR"_s;
        return 1.0;
    };
    EXPECT_FALSE(anlagenkarte(books(), eur, 2, u"EUR"_s, 1).has_value());
    // A display factor of 2 makes the two currencies easy to tell apart: 10.000 stored gives
    // 10.000,00 EUR and, in parentheses, 20.000,00 DM.
    const std::optional<Anlagenkarte> k = anlagenkarte(books(), eur, 1, u"DM"_s, 2);
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->standort, u"Halle 2"_s);
    EXPECT_EQ(k->anschaffungskosten, u"10.000,00 EUR (20.000,00 DM)"_s);
    ASSERT_FALSE(k->zeilen.isEmpty());
    EXPECT_EQ(k->zeilen.first().art, u"Anschaffung/ Herstellung"_s);
    EXPECT_EQ(k->zeilen.first().betrag, u"10.000,00 EUR"_s);
    // The five-year period from 01.03.2020 ends in February 2025, and the use changes on
    // 01.01.2022, so the years 2022 to 2025 each have a correction.
    ASSERT_EQ(k->korrekturen.size(), 4);
    EXPECT_EQ(k->korrekturen[0].vorgang, 1);
    EXPECT_EQ(k->korrekturen[0].vorgangszeile,
              u"Nutzung ab 01.03.2020 (VSt 1.900,00 EUR; Abzugsber. zu 100%)"_s);
    EXPECT_EQ(k->korrekturen[0].abweichung, -50);
    // One fifth of 1.900 is 380 a year; 50 points less use make -190, and the display factor 2
    // turns that into -380,00 DM.
    EXPECT_EQ(k->korrekturen[0].korrektur, u"-380,00 DM"_s);
    EXPECT_EQ(anlagennummern(books()), QList<int>{1});
}

} // namespace
} // namespace zelto::assets
