/*
 * Checks the position list in two ways. The fixture tests run positionsbaum and baumfolge on the
 * shipped taxonomy in a test client's books and look at which positions come out, how their
 * parents are indexed and in what order they stand. The print test needs no client: it lays out
 * nodes built by hand into a PDF in a temporary directory and compares the text read back page by
 * page. Direct calls cover the legal-form addition and the classification by number and display
 * kind.
 */
#include "accounts/ebilanz_position_list.h"

#include "accounts/ebilanz_position_list_print.h"
#include "accounts/shipped_taxonomy_test_support.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/test_client.h"
#include "platform/db/database.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

// The shipped taxonomy in the client's books.
class PositionListTest : public datamodule::OpenClientTest {
protected:
    // The base class comes first because the taxonomy is loaded into the client it opens. A failed
    // load is fatal here, so the test body does not run on an empty table.
    void SetUp() override
    {
        OpenClientTest::SetUp();
        ASSERT_TRUE(versandteTaxonomieLaden(*module));
    }
    // Takes a full legal-form number and reduces it to its group by integer division: 300 gives 3,
    // 400 gives 4, and 50 gives 0, a group that is offered nothing.
    QStringList positionen(int gsform, int art)
    {
        QStringList z;
        for (const Positionsknoten &k : positionsbaum(*module, gsform / 100, art))
            z << k.bilpos;
        return z;
    }
};

TEST_F(PositionListTest, RangeRuleAndLegalForm)
{
    const QStringList einzel = positionen(100, 0);
    EXPECT_TRUE(einzel.contains(u"1610000000"_s));
    // Admissible for sole traders, but outside the listed part of the range.
    EXPECT_FALSE(einzel.contains(u"1613000000"_s));
    EXPECT_TRUE(positionen(200, 0).contains(u"1614000000"_s));
    // An association sees what a sole trader sees.
    EXPECT_EQ(positionen(400, 0), einzel);
    EXPECT_TRUE(positionen(50, 0).isEmpty());
}

TEST_F(PositionListTest, KindsFilterByTheLeadingDigits)
{
    const QStringList anlagen = positionen(300, 5);
    // Without this check an empty list would let the loop below pass with nothing tested.
    ASSERT_FALSE(anlagen.isEmpty());
    EXPECT_TRUE(std::any_of(anlagen.begin(), anlagen.end(),
                            [](const QString &p) { return p.startsWith(u"122"_s); }));
    for (const QString &p : anlagen) {
        EXPECT_FALSE(p.startsWith(u"1228"_s)) << p.toStdString();
        EXPECT_TRUE(p.startsWith(u"120"_s) || p.startsWith(u"121"_s) || p.startsWith(u"122"_s))
            << p.toStdString();
    }
    for (const QString &p : positionen(300, 2))
        EXPECT_TRUE(p.startsWith(u'3')) << p.toStdString();
    const QStringList alle = positionen(300, 0);
    // The sizes add up only if kind 0 lists as many positions as kinds 1 and 2 together.
    EXPECT_EQ(alle.size(), positionen(300, 1).size() + positionen(300, 2).size());
}

TEST_F(PositionListTest, APositionWhoseParentIsFilteredOutStandsAtTheRoot)
{
    const std::vector<Positionsknoten> baum = positionsbaum(*module, 3, 5);
    ASSERT_FALSE(baum.empty());
    // The fixed assets' heading "12..." is not among the asset kinds' numbers: its children are
    // roots.
    int wurzeln = 0;
    // The distance of a node from the start of the vector is its own index. A parent index must be
    // smaller, so a single forward pass over the vector meets parents before their children.
    for (const Positionsknoten &k : baum) {
        if (k.eltern < 0)
            ++wurzeln;
        else
            EXPECT_LT(k.eltern, int(&k - baum.data()));
    }
    EXPECT_GE(wurzeln, 1);
    EXPECT_EQ(baum.front().eltern, -1);
}

TEST_F(PositionListTest, TheTreeOrderPutsEveryNodeBeforeItsChildren)
{
    const std::vector<Positionsknoten> folge = baumfolge(positionsbaum(*module, 1, 0));
    // Reordering must neither lose nor double a node.
    ASSERT_EQ(folge.size(), positionsbaum(*module, 1, 0).size());
    // Each node's parent, where listed, stands somewhere before it; the first is a root.
    QStringList gesehen;
    // The check goes by position number, not by the index in eltern. A root is skipped, since it
    // may name a parent that the filter left out of the list.
    for (const Positionsknoten &k : folge) {
        if (k.eltern >= 0) {
            EXPECT_TRUE(gesehen.contains(k.stehtUnter)) << k.bilpos.toStdString();
        }
        gesehen << k.bilpos;
    }
    EXPECT_EQ(folge.front().bilpos, u"1000000000"_s);
}

// The PDF list: the count on the first page, the parts on pages of their own, labels in
// parentheses or braces by their classification, page numbers on every page but the last, the
// progress every 20 entries.
TEST(PositionListPrintTest, PartsPagesAndClassification)
{
    std::vector<Positionsknoten> knoten{
        {u"1000000000"_s, u"Bilanzsumme, Summe Aktiva"_s, 0, -1, u"bs.ass"_s, 1, {}}};
    // The numbers run from 1100000001 to 1100000060, all under node 0, which is enough to spread
    // the assets over several pages.
    for (int i = 1; i <= 60; ++i)
        knoten.push_back({u"11000000%1"_s.arg(i, 2, 10, QChar(u'0')), u"Posten %1"_s.arg(i), 1, 0,
                          u"bs.ass.p%1"_s.arg(i), 2, u"1000000000"_s});
    knoten.push_back({u"2000000000"_s, u"Summe Passiva"_s, 0, -1, u"bs.eqLiab"_s, 1, {}});
    // The parent indices count the nodes above: 0 is the assets' root and 1 to 60 its items, so 61
    // is "Summe Passiva" and, further down, 63 is "Gewinn". The ninth digit decides the brackets
    // expected later: 9 in 2100000090 gives parentheses, 6 in 3100000060 gives braces.
    knoten.push_back(
        {u"2100000090"_s, u"davon zuzuordnen"_s, 1, 61, u"bs.d"_s, 2, u"2000000000"_s});
    knoten.push_back({u"3000000000"_s, u"Gewinn"_s, 0, -1, u"is"_s, 1, {}});
    knoten.push_back({u"3100000060"_s, u"davon berechnet"_s, 1, 63, u"is.d"_s, 2, u"3000000000"_s});
    knoten.push_back({u"3700000000"_s, u"Verwendung"_s, 0, -1, u"incomeUse"_s, 1, {}});
    QTemporaryDir dir;
    const QString datei = dir.filePath(u"liste.pdf"_s);
    QList<int> fortschritt;
    int anzahl = 0;
    {
        // The inner block ends the life of the report object before the file is read back.
        report::TReportWorks rw;
        rw.setDestination(report::dFile);
        rw.SetFilename(datei);
        anzahl = positionslistedrucken(rw, knoten, 2, u"E-Bilanzpositionen Muster"_s,
                                       [&](int n) { fortschritt << n; });
    }
    QStringList seiten = report::testing::readPdfLayout(datei);
    // Layout blanks and line breaks collapse to single spaces, so an expected text can run across
    // several printed lines.
    for (QString &s : seiten)
        s = s.simplified();
    // The first page, the assets on four pages, then a page for each part.
    ASSERT_EQ(seiten.size(), 8);
    EXPECT_EQ(anzahl, 8);
    EXPECT_TRUE(seiten[0].startsWith(u"Anhang Liste der E-Bilanz-Positionen Die Liste enthält"_s));
    // 66 is 61 assets, two liabilities, two profit and loss positions and one appropriation.
    EXPECT_TRUE(seiten[0].endsWith(u"(66 Positionen für Personengesellschaften)"_s))
        << seiten[0].toStdString();
    EXPECT_TRUE(seiten[1].startsWith(u"Aktiva 1000000000 Bilanzsumme, Summe Aktiva <bs.ass> Keine"
                                     u" übergeordn. Pos., Wurzelpos. || Überschrift || nicht"
                                     u" auswählbar 1100000001 Posten 1 <bs.ass.p1> Übergeordnet"
                                     u" ist: 1000000000 || Normale Pos. || auswählbar"_s))
        << seiten[1].left(300).toStdString();
    // A continued page starts straight with a position; the part's heading is not repeated.
    EXPECT_TRUE(seiten[2].startsWith(u"11000000"_s)) << seiten[2].left(30).toStdString();
    EXPECT_TRUE(seiten[5].startsWith(u"Passiva 2000000000"_s));
    EXPECT_TRUE(seiten[5].contains(u"(davon zuzuordnen) <bs.d> Übergeordnet ist: 2000000000 ||"
                                   u" (davon ...)-Pos. || auswählbar"_s));
    EXPECT_TRUE(seiten[6].startsWith(u"Gewinn- und Verlustrechnung 3000000000"_s));
    EXPECT_TRUE(seiten[6].contains(u"{davon berechnet} <is.d> Übergeordnet ist: 3000000000 ||"
                                   u" autom. (davon ...)-Pos. || nicht auswählbar"_s));
    EXPECT_TRUE(seiten[7].startsWith(u"Ergebnisverwendung 3700000000"_s));
    const QRegularExpression seitenzahl(u"-\\s*(\\d+)\\s*-$"_s);
    // The first page's text ends with the count line, as checked above, so the loop starts at
    // index 1, where the number must read 2.
    for (qsizetype i = 1; i < seiten.size(); ++i) {
        const QRegularExpressionMatch m = seitenzahl.match(seiten[i]);
        if (i + 1 < seiten.size())
            EXPECT_EQ(m.captured(1), QString::number(i + 1)) << seiten[i].right(40).toStdString();
        else
            EXPECT_FALSE(m.hasMatch()) << seiten[i].toStdString();
    }
    // With 66 entries the last report comes at the end and not on a multiple of 20.
    EXPECT_EQ(fortschritt, (QList<int>{20, 40, 60, 66}));
}

TEST(PositionListPrintTest, TheCountLineByGroup)
{
    EXPECT_EQ(gruppenzusatz(1), u"Einzelunternehmen)"_s);
    EXPECT_EQ(gruppenzusatz(2), u"Personengesellschaften)"_s);
    EXPECT_EQ(gruppenzusatz(3), u"Kapitalgesellschaften)"_s);
    // An association's line ends after " Positionen für ".
    EXPECT_EQ(gruppenzusatz(4), QString());
}

// In these cases display kinds 0 and 12 are headings. A ninth digit of 6, 7 or 8 marks a computed
// position and 9 one to be assigned, while the ending "171" is an ordinary position despite its 7.
// A position can be selected when it is neither a heading nor computed, so 3111120190 is
// selectable with display kind 1 but not with 0.
TEST(PositionClassificationTest, ByDisplayKindAndNinthDigit)
{
    const struct {
        QString bilpos;
        int darstellung;
        bool ueberschrift, davon, automatisch, auswaehlbar;
    } faelle[] = {
        {u"1200000000"_s, 0, true, false, false, false},
        {u"1200000000"_s, 12, true, false, false, false},
        {u"1221000001"_s, 1, false, false, false, true},
        {u"3111120160"_s, 1, false, true, true, false},
        {u"3111120180"_s, 1, false, true, true, false},
        {u"3111120170"_s, 1, false, true, true, false},
        {u"3111120171"_s, 1, false, false, false, true}, // digits 8 to 10 "171"
        {u"3111120190"_s, 1, false, true, false, true},
        {u"3111120190"_s, 0, true, true, false, false},
    };
    for (const auto &f : faelle) {
        const Einordnung e = einordnen(f.bilpos, f.darstellung);
        EXPECT_EQ(e.ueberschrift, f.ueberschrift) << f.bilpos.toStdString();
        EXPECT_EQ(e.davon, f.davon) << f.bilpos.toStdString();
        EXPECT_EQ(e.automatisch, f.automatisch) << f.bilpos.toStdString();
        EXPECT_EQ(e.auswaehlbar, f.auswaehlbar) << f.bilpos.toStdString();
    }
}

} // namespace
} // namespace zelto::accounts
