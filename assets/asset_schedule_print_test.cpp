// The printed asset schedule read back from its PDF: groups, totals, the right margin, page heads,
// the fiscal-year title and the place of the assets without a balance-sheet position.
#include "assets/asset_schedule_print.h"

#include "assets/asset_data_module.h"
#include "assets/asset_test_fixture.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelto::assets {
namespace {

using namespace Qt::Literals::StringLiterals;
using report::testing::PdfPage;
using report::testing::PdfWord;

// Ten amounts whose columns can be told apart: base, base + 1, ...
Spiegelbetraege reihe(double basis)
{
    Spiegelbetraege b{};
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = basis + double(i);
    return b;
}

Spiegeldruck druck(QMap<int, Spiegelbetraege> positionen)
{
    Spiegeldruck d;
    d.positionen = std::move(positionen);
    d.jahrtext = u"2025"_s;
    d.waehrung = u"EUR"_s;
    d.kopfzeile = u"Muster GmbH, Köln"_s;
    d.name1 = u"Muster GmbH"_s;
    return d;
}

class SchedulePrintTest : public ::testing::Test {
protected:
    // The pages as text lines (blanks run together).
    QStringList seiten(const Spiegeldruck &d)
    {
        {
            report::TReportWorks rw;
            rw.setDestination(report::dFile);
            rw.SetFilename(pdf());
            seitenzahl = anlagenspiegeldrucken(rw, d);
        }
        QStringList s = report::testing::readPdfLayout(pdf());
        for (QString &seite : s)
            seite = seite.simplified();
        return s;
    }
    QList<PdfPage> woerter() { return report::testing::readPdfWords(pdf()); }
    QString pdf() const { return dir.filePath(u"spiegel.pdf"_s); }

    QTemporaryDir dir;
    int seitenzahl = 0;
};

// The words of a page on the line of the first word `text`, left to right.
QList<PdfWord> zeileMit(const PdfPage &seite, const QString &text)
{
    QList<PdfWord> zeile;
    const auto it = std::find_if(seite.words.begin(), seite.words.end(),
                                 [&](const PdfWord &w) { return w.text == text; });
    if (it == seite.words.end())
        return zeile;
    for (const PdfWord &w : seite.words) {
        if (std::abs(w.yMin - it->yMin) < 1)
            zeile.append(w);
    }
    std::sort(zeile.begin(), zeile.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
    return zeile;
}

double rechtsAussen(const PdfPage &seite)
{
    double x = 0;
    for (const PdfWord &w : seite.words)
        x = std::max(x, w.xMax);
    return x;
}

constexpr double punkteJeZentimeter = 72 / 2.54;

TEST_F(SchedulePrintTest, OnlyPositionSevenStandsForItsGroupWithoutATotal)
{
    const QStringList s = seiten(druck({{7, reihe(1000)}}));
    ASSERT_EQ(seitenzahl, 1);
    EXPECT_TRUE(s[0].contains(u"Entwicklung des Anlagevermögens für 2025"_s));
    EXPECT_TRUE(s[0].contains(u"Sachanlagen Andere Anlagen, Betriebs- und Geschäftsausstattung"_s));
    // The position line and the grand total; no group total between them.
    EXPECT_EQ(s[0].count(u"1.000,00 1.001,00 1.002,00"_s), 2);
    EXPECT_FALSE(s[0].contains(u"Seite"_s));
    EXPECT_EQ(report::testing::compareWithReference(woerter(), u"asset_schedule_position_7"_s),
              QString());
}

TEST_F(SchedulePrintTest, TwoPositionsOfAGroupGetTheirTotalAndPositionOneStaysOutside)
{
    const QStringList s = seiten(druck({{1, reihe(5)}, {7, reihe(1000)}, {16, reihe(2000)}}));
    ASSERT_EQ(seitenzahl, 1);
    const QString &t = s[0];
    // Position 1 before the first group.
    EXPECT_LT(t.indexOf(u"Aktivierte Aufwendungen ..."_s), t.indexOf(u"Sachanlagen"_s));
    // Kraftfahrzeuge (16) before Andere Anlagen (7) by the group's order, then the group total;
    // the grand total without position 1 equals it.
    EXPECT_LT(t.indexOf(u"Kraftfahrzeuge"_s), t.indexOf(u"Andere Anlagen"_s));
    EXPECT_EQ(t.count(u"3.000,00 3.002,00"_s), 2);
    EXPECT_FALSE(t.contains(u"3.005,00 3.007,00"_s));
    EXPECT_EQ(report::testing::compareWithReference(woerter(), u"asset_schedule_positions_7_16"_s),
              QString());
}

TEST_F(SchedulePrintTest, AssetsWithoutPositionStandApartFromTheGrandTotal)
{
    const QStringList s = seiten(druck({{0, reihe(300)}, {9, reihe(40)}, {18, reihe(60)}}));
    const QString &t = s[0];
    EXPECT_GT(t.indexOf(u"ohne Bilanzposition"_s), t.indexOf(u"Anteile an Unternehmen"_s));
    // Financial assets: 40 + 60 in the group total and the grand total; 300 only on its line.
    EXPECT_EQ(t.count(u"100,00 102,00"_s), 2);
    EXPECT_EQ(t.count(u"300,00 301,00"_s), 1);
    EXPECT_FALSE(t.contains(u"400,00 402,00"_s));
}

// The notes on the pool's additions and release stand under the heads only when the schedule
// holds the pool.
TEST_F(SchedulePrintTest, PoolNotesOnlyWithPooledAssets)
{
    for (const auto &[positionen, sammelposten] :
         {std::pair{QMap<int, Spiegelbetraege>{{7, reihe(1000)}}, false},
          std::pair{QMap<int, Spiegelbetraege>{{7, reihe(1000)}, {19, reihe(900)}}, true}}) {
        const QStringList s = seiten(druck(positionen));
        ASSERT_EQ(seitenzahl, 1);
        EXPECT_EQ(s[0].contains(u"(Einstellung in den Sammelposten)"_s), sammelposten);
        EXPECT_EQ(s[0].contains(u"(Auflösung des Sammelpostens)"_s), sammelposten);
        EXPECT_EQ(s[0].contains(u"Sammelposten geringwertige Wirtschaftsgüter"_s), sammelposten);
    }
}

TEST_F(SchedulePrintTest, RightMarginMovesTheTableLeftByItsMillimetres)
{
    EXPECT_FLOAT_EQ(spiegelspalte(0), 2.35f);
    EXPECT_FLOAT_EQ(spiegelspalte(30), 2.05f);
    for (const auto &[rand, kante] : {std::pair{0, 28.05}, std::pair{30, 25.05}}) {
        Spiegeldruck d = druck({{7, reihe(1000)}});
        d.rechterRand = rand;
        seiten(d);
        const QList<PdfPage> p = woerter();
        ASSERT_EQ(p.size(), 1);
        // The last amount ends 0.05 left of the table's edge, 1.5 cm margin to its left.
        EXPECT_NEAR(rechtsAussen(p[0]), (1.5 + kante - 0.05) * punkteJeZentimeter, 1.0) << rand;
    }
}

TEST_F(SchedulePrintTest, AssetLinesRunOntoASecondPageWithItsNumber)
{
    Spiegeldruck d = druck({{6, reihe(100)}, {7, reihe(200)}});
    d.einzelnachweis = true;
    for (int i = 1; i <= 60; ++i)
        d.anlagen[i % 2 ? 6 : 7].append({i, u"Anlage %1"_s.arg(i), reihe(i)});
    const QStringList s = seiten(d);
    ASSERT_EQ(seitenzahl, 2);
    const QList<PdfPage> p = woerter();
    const QList<PdfWord> titel = zeileMit(p[1], u"Entwicklung"_s);
    ASSERT_GE(titel.size(), 2);
    EXPECT_EQ(titel[titel.size() - 2].text, u"Seite"_s);
    EXPECT_EQ(titel.last().text, u"2"_s);
    EXPECT_NEAR(titel.last().xMax, (1.5 + 4.55 + 10 * 2.2 - 0.05) * punkteJeZentimeter, 1.0);
    // Assets by number under their position; both positions close with their own total.
    EXPECT_LT(s[0].indexOf(u"Anlage 1 "_s), s[0].indexOf(u"Anlage 3 "_s));
    EXPECT_EQ(QString(s[0] + s[1]).count(u"100,00 101,00 102,00"_s), 1);
    EXPECT_EQ(QString(s[0] + s[1]).count(u"200,00 201,00 202,00"_s), 1);
    EXPECT_TRUE(s[1].contains(u"300,00 302,00 304,00"_s)); // the group total
}

TEST_F(SchedulePrintTest, FiscalYearFromJulyNamesItsFirstAndLastDay)
{
    Spiegeldruck d = druck({{7, reihe(1)}});
    d.jahrtext = u"2024/2025"_s;
    d.startmonat = 7;
    const QStringList s = seiten(d);
    EXPECT_TRUE(s[0].contains(u"Entwicklung des Anlagevermögens 01.07.2024 - 30.06.2025"_s));
}

TEST_F(SchedulePrintTest, NothingIsLaidOutWithoutPositions)
{
    report::TReportWorks rw;
    EXPECT_EQ(anlagenspiegeldrucken(rw, druck({})), 0);
}

class ScheduleDataTest : public AssetTest {};

TEST_F(ScheduleDataTest, SumsPerPositionAndAssetsInNumberOrder)
{
    anlage({.kto = 3, .anschaffung = tag(2024, 1, 1), .betrag = 3000, .bilpos = 7});
    anlage({.kto = 1, .anschaffung = tag(2024, 1, 1), .betrag = 1000, .bilpos = 7});
    anlage({.kto = 2, .anschaffung = tag(2024, 1, 1), .betrag = 2000, .bilpos = 0});
    TB1 b1;
    const QMap<int, Spiegelbetraege> summen = spiegelsummen(books(), b1.Query1.sql(), 2024);
    EXPECT_EQ(summen.keys(), (QList<int>{0, 7}));
    EXPECT_DOUBLE_EQ(summen[7][1], 4000);
    EXPECT_DOUBLE_EQ(summen[7][5], 400);
    const QMap<int, QList<Spiegelanlage>> anlagen = spiegelanlagen(books(), 2024);
    ASSERT_EQ(anlagen[7].size(), 2);
    EXPECT_EQ(anlagen[7][0].ktonr, 1);
    EXPECT_EQ(anlagen[7][1].ktonr, 3);
    EXPECT_DOUBLE_EQ(anlagen[0][0].betraege[3], 2000);
    EXPECT_TRUE(spiegelanlagen(books(), 2019).isEmpty());
}

} // namespace
} // namespace zelto::assets
