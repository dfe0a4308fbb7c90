/*
 * Renders the asset list of a test client into a temporary PDF and reads the words back with their
 * coordinates, so placement is checked as well as content. `werte` builds the input, and `drucken`
 * renders it, returns the pages and fills `layout` with the plain text, which is therefore usable
 * only after that call. One test covers a drawn page, the other a year whose page stays empty.
 */
#include "euer/print/asset_list_page.h"

#include "core/datamodule/test_client.h"
#include "core/routines/dates.h"
#include "euer/year_values.h"
#include "report/report_works.h"
#include "report/testing/pdf_words.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace zelto::euer {
namespace {

using report::testing::PdfPage;
using report::testing::PdfWord;

// PDF coordinates are in points, 72 to the inch of 2.54 cm, so 10 cm are about 283.5 points.
constexpr double punkteJeCm = 72 / 2.54;

class AssetListPage : public datamodule::OpenClientTest {
protected:
    Jahreswerte werte(int jahr)
    {
        Jahreswerte w;
        w.zeitraum = setvonbis(*module, jahr);
        w.eingaben.name = u"Muster"_s;
        w.eingaben.vorname = u"Erika"_s;
        w.eingaben.kz[600] = u"1.234,00"_s;
        w.eingaben.kz[602] = u"10,00"_s;
        w.eingaben.kz[605] = u"20,00"_s;
        w.eingaben.kz[606] = u"1.224,00"_s;
        w.anlagen.zelle(7, 1) = 30000;
        w.anlagen.zelle(7, 4) = 1000;
        w.anlagen.zelle(7, 5) = 6000;
        w.anlagen.zelle(7, 7) = 17000;
        w.anlagen.zelle(10, 1) = 999; // never printed
        // These totals repeat the figures of row 7, so the same text appears on two lines of the
        // page and can be told apart only by its height.
        w.anlagen.summen[3] = 1000;
        w.anlagen.summen[4] = 6000;
        return w;
    }
    QList<PdfPage> drucken(const Jahreswerte &w)
    {
        const QString datei = ordner.filePath(u"aveur.pdf"_s);
        report::TReportWorks rw;
        rw.SetFilename(datei);
        anlvzdruck(rw, *module, w, report::dFile);
        EXPECT_EQ(report::testing::qpdfCheck(datei), QString());
        layout = report::testing::readPdfLayout(datei).join(u'\n');
        return report::testing::readPdfWords(datei);
    }
    // The word `text` whose top lies near y (cm).
    static std::optional<PdfWord> wortBei(const PdfPage &seite, const QString &text, double yCm)
    {
        for (const PdfWord &w : seite.words) {
            // The tolerance of 0.4 cm allows for the gap between the print position and the top of
            // the glyphs. It still separates the two "1.000,00", which lie at 9.95 and 11.9.
            if (w.text == text && std::abs(w.yMin - yCm * punkteJeCm) < 0.4 * punkteJeCm)
                return w;
        }
        return std::nullopt;
    }
    QTemporaryDir ordner;
    QString layout;
};

TEST_F(AssetListPage, PageOfTwentyTwentyThreeShowsKzAndAmountsAtTheirStops)
{
    // The tax number has to be stored before `drucken`, because `anlvzdruck` fetches it from the
    // module while rendering.
    module->seteinstellung(28, 0, u"12/345/67890"_s, u"Steuernummer"_s);
    const QList<PdfPage> seiten = drucken(werte(2023));
    ASSERT_EQ(seiten.size(), 1);
    const PdfPage &s = seiten.first();
    EXPECT_GT(s.width, s.height); // landscape
    EXPECT_TRUE(layout.contains(u"Anlage AVEÜR 2023"_s)) << layout.toStdString();
    EXPECT_TRUE(layout.contains(u"Muster, Erika"_s));
    EXPECT_TRUE(layout.contains(u"12/345/67890"_s));
    // The fifth and last collective item is labelled with the year 2023 - 4.
    EXPECT_TRUE(layout.contains(u"Sammelposten 2019"_s));

    // Line 10 (vehicles): Kz 400 to 406 left at their stops, the amounts right-justified.
    const std::optional<PdfWord> kz400 = wortBei(s, u"400"_s, 10);
    ASSERT_TRUE(kz400.has_value());
    EXPECT_NEAR(kz400->xMin, 7.95 * punkteJeCm, 2);
    const std::optional<PdfWord> kz403 = wortBei(s, u"403"_s, 10);
    ASSERT_TRUE(kz403.has_value());
    EXPECT_NEAR(kz403->xMin, 16.5 * punkteJeCm, 2);
    const struct {
        const char16_t *betrag;
        double stopp;
        double y;
    } betraege[] = {{u"30.000,00", 10.75, 9.95}, {u"1.000,00", 19.3, 9.95},
                    {u"6.000,00", 22.15, 9.95},  {u"17.000,00", 27.75, 9.95},
                    {u"1.000,00", 19.3, 11.9},   {u"6.000,00", 22.15, 11.9},
                    {u"1.234,00", 10.75, 18.25}, {u"10,00", 16.45, 18.25},
                    {u"20,00", 25.0, 18.25},     {u"1.224,00", 27.75, 18.25}};
    for (const auto &b : betraege) {
        const std::optional<PdfWord> w = wortBei(s, QString::fromUtf16(b.betrag), b.y);
        ASSERT_TRUE(w.has_value()) << QString::fromUtf16(b.betrag).toStdString() << " " << b.y;
        EXPECT_NEAR(w->xMax, b.stopp * punkteJeCm, 2) << QString::fromUtf16(b.betrag).toStdString();
    }
    // The cost column of this year's collective items is never printed.
    EXPECT_FALSE(layout.contains(u"999,00"_s));
    for (const char16_t *kz : {u"190", u"480", u"490", u"499", u"600", u"606", u"446"})
        EXPECT_TRUE(layout.contains(QString::fromUtf16(kz)))
            << QString::fromUtf16(kz).toStdString();
}

TEST_F(AssetListPage, PageOfTwentyElevenStaysEmptyButKeepsTheManualAmounts)
{
    const QList<PdfPage> seiten = drucken(werte(2011));
    // Starting and ending the document yields one page even though nothing is drawn on it.
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_TRUE(seiten.first().words.isEmpty());
    // The setting numbers are written out instead of using the `kept` constants, so a change to
    // those constants would make this test fail.
    EXPECT_EQ(module->geteuerstring(46, 2011), u"1.234,00"_s);
    EXPECT_EQ(module->geteuerstring(47, 2011), u"10,00"_s);
    EXPECT_EQ(module->geteuerstring(48, 2011), u"20,00"_s);
    EXPECT_EQ(module->geteuerstring(49, 2011), u"1.224,00"_s);
}

} // namespace
} // namespace zelto::euer
