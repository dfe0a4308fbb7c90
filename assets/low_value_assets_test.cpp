/*
 * Checks the low-value asset rules against fixed tables. The first test takes the immediate
 * write-off limit from gwgGrenzen for the acquisition date, hands it to gwgPruefen with kind and
 * net amount, and for a refused asset asks gwgErsatzart for the kind it becomes. The second pins
 * the limits themselves on the days around each change.
 */
#include "assets/low_value_assets.h"

#include "core/routines/dates.h"

#include <gtest/gtest.h>

namespace zelto::assets {
namespace {

int gwgTag(int j, int m, int t)
{
    return routines::sicheresdatum(j, m, t);
}

TEST(LowValueAssets, KindsAreCheckedByTheLimitsOfTheAcquisitionDate)
{
    struct Fall {
        const char *name;
        int wgart;
        int datum;
        double netto;
        GwgPruefung erwartet;
        int ersatz; // the kind a refused asset becomes (unused when admitted)
    };
    // The rows sit on both sides of a limit, which is itself still admitted: in 2018, 800 passes
    // at once and 801 does not. A refused asset becomes kind 0 when its net amount lies within the
    // immediate limit, as 240 does in the 2018 pool row, and kind 1 when it lies above, as 1001
    // does.
    const Fall faelle[] = {
        {"799 in 2018 at once", 0, gwgTag(2018, 3, 1), 799, GwgPruefung::Zulaessig, 0},
        {"800 in 2018 at once", 0, gwgTag(2018, 3, 1), 800, GwgPruefung::Zulaessig, 0},
        {"801 in 2018 not at once", 0, gwgTag(2018, 3, 1), 801, GwgPruefung::ZuTeuer, 1},
        {"801 in 2018 in the pool", 10, gwgTag(2018, 3, 1), 801, GwgPruefung::Zulaessig, 0},
        {"400 in 2017 at once", 0, gwgTag(2017, 6, 1), 400, GwgPruefung::Zulaessig, 0},
        {"420 in 2017 not at once", 0, gwgTag(2017, 6, 1), 420, GwgPruefung::ZuTeuer, 1},
        {"420 in 2017 in the pool", 10, gwgTag(2017, 6, 1), 420, GwgPruefung::Zulaessig, 0},
        {"240 in 2018 is an expense, not pooled", 10, gwgTag(2018, 3, 1), 240,
         GwgPruefung::UnterSammelposten, 0},
        {"240 in 2018 at once", 0, gwgTag(2018, 3, 1), 240, GwgPruefung::Zulaessig, 0},
        {"200 in 2017 in the pool", 10, gwgTag(2017, 6, 1), 200, GwgPruefung::Zulaessig, 0},
        {"1.001 in 2018 not in the pool", 10, gwgTag(2018, 3, 1), 1001, GwgPruefung::ZuTeuer, 1},
        {"200 in 2009 not at once", 0, gwgTag(2009, 6, 1), 200, GwgPruefung::ZuTeuer, 1},
        {"200 in 2009 in the pool", 10, gwgTag(2009, 6, 1), 200, GwgPruefung::Zulaessig, 0},
        {"no pool in 2007", 10, gwgTag(2007, 6, 1), 300, GwgPruefung::KeinSammelposten, 0},
        {"400 in 2007 at once", 0, gwgTag(2007, 6, 1), 400, GwgPruefung::Zulaessig, 0},
        {"any other kind", 1, gwgTag(2018, 3, 1), 5000, GwgPruefung::Zulaessig, 1},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const double sofort = gwgGrenzen(f.datum).sofort;
        EXPECT_EQ(gwgPruefen(f.wgart, f.datum, f.netto, sofort), f.erwartet);
        // Kind 0 or 1 is a valid answer too, so the replacement is compared just for refused rows.
        if (f.erwartet != GwgPruefung::Zulaessig) {
            EXPECT_EQ(gwgErsatzart(f.netto, sofort), f.ersatz);
        }
    }
}

TEST(LowValueAssets, TheLimitsChangeOnTheDatesOfTheLaw)
{
    struct Fall {
        int datum;
        double sofort, sammelUeber, sammelBis;
    };
    // Each change is tested by its last old and first new day. Pool limits of 0 stand for years
    // without a pool, as in 2007.
    const Fall faelle[] = {
        {gwgTag(2001, 12, 31), 800 / 1.95583, 0, 0}, {gwgTag(2002, 1, 1), 410, 0, 0},
        {gwgTag(2007, 12, 31), 410, 0, 0},           {gwgTag(2008, 1, 1), 150, 150, 1000},
        {gwgTag(2009, 12, 31), 150, 150, 1000},      {gwgTag(2010, 1, 1), 410, 150, 1000},
        {gwgTag(2017, 12, 31), 410, 150, 1000},      {gwgTag(2018, 1, 1), 800, 250, 1000},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(routines::datumttmmjjjj(f.datum).toStdString());
        const GwgGrenzen g = gwgGrenzen(f.datum);
        // The comparison allows just a few units in the last place, so 800 / 1.95583 has to come
        // back unrounded; 409.03 would fail.
        EXPECT_DOUBLE_EQ(g.sofort, f.sofort);
        EXPECT_DOUBLE_EQ(g.sammelUeber, f.sammelUeber);
        EXPECT_DOUBLE_EQ(g.sammelBis, f.sammelBis);
    }
    EXPECT_TRUE(gwgMeldung(GwgPruefung::UnterSammelposten, gwgGrenzen(gwgTag(2018, 1, 1)))
                    .contains(QStringLiteral("250,00 EUR")));
}

} // namespace
} // namespace zelto::assets
