// The list of imputed depreciation and the asset list read back from their PDFs.
#include "assets/asset_list_print.h"
#include "assets/imputed_depreciation_list.h"

#include "assets/asset_test_fixture.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include <QTemporaryDir>

#include <functional>

namespace zelto::assets {
namespace {

// Prints each list into a PDF in a temporary directory and checks the text read back from it, so
// the tests cover the layout code as well as the rows.
class AssetListsTest : public AssetTest {
protected:
    QString seite(const std::function<void(report::TReportWorks &)> &drucken)
    {
        {
            // The inner block ends the report's life before the file is read.
            report::TReportWorks rw;
            rw.setDestination(report::dFile);
            rw.SetFilename(pdf());
            drucken(rw);
        }
        // Pages are joined and all runs of white space, line breaks included, shrink to one blank,
        // so a table row can be searched as one phrase.
        return report::testing::readPdfLayout(pdf()).join(u'\f').simplified();
    }
    // The factor keeps its default of 1, so stored amounts are printed without conversion.
    QString kalk(bool detailliert, const Monatsauswahl &monate)
    {
        Kalkliste l;
        l.jahr = 2024;
        l.zeilen = kalkzeilen(*c1, 2024, detailliert);
        l.monate = monate;
        l.waehrung = u"EUR"_s;
        l.kopfzeile = u"Muster GmbH, Köln"_s;
        return seite([&](report::TReportWorks &rw) { kalklistedrucken(rw, l); });
    }
    QString liste(int jahr, bool nurVorhandene)
    {
        Anlagenlistendruck d;
        d.jahr = jahr;
        // The start month comes from the module, so a test that changes the fiscal year gets
        // matching headings without further settings.
        d.startmonat = routines::monatvon(int(module->getwjstart()));
        d.anlagen = anlagenliste(books(), jahr, nurVorhandene, 0);
        d.waehrung = u"EUR"_s;
        d.kopfzeile = u"Muster GmbH, Köln"_s;
        return seite([&](report::TReportWorks &rw) { printliste(rw, d); });
    }
    // Each print uses the same path, so reading the file later always gives the list printed last.
    QString pdf() const { return dir.filePath(u"liste.pdf"_s); }

    QTemporaryDir dir;
};

Monatsauswahl alle()
{
    Monatsauswahl a{};
    a.fill(true);
    return a;
}

TEST_F(AssetListsTest, ImputedDepreciationPerAssetFromTheKindsAccountToTheContraAccount)
{
    // Kind 106 supplies the depreciation account, kind 107 the contra account that the list looks
    // up for each posting.
    c1->setstandardkonto(106, 4830);
    c1->setstandardkonto(107, 4990);
    books().exec(u"INSERT INTO KALK (Jahr, Monat, Art, Konto, Betrag) VALUES"
                 u" (2024, 4, 106, 1, -100), (2024, 5, 106, 1, -100), (2023, 4, 106, 2, -70)"_s);
    // All months are chosen, so the title names only the year. The stored -100 appears as 100,00
    // with 4830 on the debit side, dated to the last day of its month, and the asset number 1
    // follows in brackets.
    QString t = kalk(true, alle());
    EXPECT_TRUE(t.contains(u"Liste der kalkulatorische Buchungen für 2024"_s));
    EXPECT_TRUE(t.contains(u"Datum Soll Haben Betrag(EUR) Art, Stelle Text"_s));
    EXPECT_TRUE(t.contains(u"30.04.2024 4830 4990 100,00 Kalkulatorische Abschreibung (1)"_s));
    EXPECT_TRUE(t.contains(u"31.05.2024 4830 4990 100,00"_s));
    // Rows of another year never appear.
    EXPECT_FALSE(t.contains(u"70,00"_s));
    Monatsauswahl mai{};
    // Index 4 is May, since the selection counts from 0; the others stay false.
    mai[4] = true;
    t = kalk(false, mai);
    EXPECT_TRUE(t.contains(u"Liste der kalkulatorische Buchungen für Mai 2024"_s));
    EXPECT_FALSE(t.contains(u"30.04.2024"_s));
    EXPECT_TRUE(t.contains(u"31.05.2024 4830 4990 100,00 Kalkulatorische Abschreibung"_s));
    // Without the detailed option the text must end before the asset number.
    EXPECT_FALSE(t.contains(u"Abschreibung (1)"_s));
}

TEST_F(AssetListsTest, UsefulLifeKindsAndTheListHead)
{
    // 1000 months stand for an unlimited life and 6 prints as dashes; 400 months are 33.3 years,
    // shown as whole years.
    EXPECT_EQ(listennutzungsdauer(1000), u"unbegrenzt"_s);
    EXPECT_EQ(listennutzungsdauer(6), u"---"_s);
    EXPECT_EQ(listennutzungsdauer(400), u"33 Jahre"_s);
    anlage({.kto = 1, .anschaffung = tag(2024, 1, 1), .betrag = 12000, .nutzungsdauer = 120});
    const QString t = liste(2024, true);
    EXPECT_TRUE(t.contains(u"Liste der Anlagegüter per 2024 (Beträge in EUR)"_s));
    EXPECT_TRUE(t.contains(u"hist. A/H-Wert Abschreibung Buchwert per 2024 Ende 2024"_s));
    // Bought on 1 January, the asset takes a full year: 12000 / 120 * 12 = 1200, which leaves
    // 10800.
    EXPECT_TRUE(t.contains(u"1 Anlage Bewegliches Wirtschaftsgut 10 Jahre Linear 12.000,00"
                           u" 1.200,00 10.800,00"_s));
    // Reads the PDF that liste() has just written, so no other print may come in between.
    EXPECT_EQ(report::testing::compareWithReference(report::testing::readPdfWords(pdf()),
                                                    u"asset_list_2024"_s),
              QString());
}

TEST_F(AssetListsTest, AFiscalYearFromJulyAndAssetsWithoutCostInTheYear)
{
    // The new year start is set before the register is opened again, so that the register works
    // with fiscal years from July.
    module->setwjstart(tag(2023, 7, 1));
    registerNeu();
    EXPECT_EQ(listenjahrtext(2023, 7), u"2023/2024"_s);
    anlage({.kto = 1, .anschaffung = tag(2023, 8, 1), .betrag = 6000, .nutzungsdauer = 60});
    anlage({.kto = 2, .anschaffung = tag(2020, 8, 1), .betrag = 500, .nutzungsdauer = 6});
    // The disposal has to succeed, as a positive result shows; it is what leaves asset 2 without
    // cost in the year.
    ASSERT_GT(c1->addabgang(2, 30, tag(2023, 9, 30), 100, 100, 0, 0, 0), 0);
    QString t = liste(2023, true);
    // The year is named by its starting year, so 2023 with a start in July ends on 30.06.2024.
    EXPECT_TRUE(t.contains(u"Liste der Anlagegüter per 30.06.2024"_s));
    EXPECT_TRUE(t.contains(u"Buchwert per 2023/2024 30.06.2024"_s));
    // With only existing assets asked for, asset 2 drops out; without that limit it stays in the
    // list with a cost of 0.
    EXPECT_EQ(anlagenliste(books(), 2023, true, 0).size(), 1);
    const QList<Listenanlage> alle = anlagenliste(books(), 2023, false, 0);
    ASSERT_EQ(alle.size(), 2);
    EXPECT_EQ(alle[1].ktonr, 2);
    EXPECT_DOUBLE_EQ(alle[1].aSumme, 0);
    t = liste(2023, false);
    EXPECT_TRUE(t.contains(u"2 Anlage Bewegliches Wirtschaftsgut ---"_s));
}

} // namespace
} // namespace zelto::assets
