/*
 * Records assets and additions through TC1 and compares the depreciation rows left in the plan
 * with amounts worked out by hand. Each row is compared as a string of date, kind and signed
 * amount, where depreciation is negative. Recording an asset already computes its rows, so
 * settings such as the fiscal year start must be made beforehand, while a row inserted by SQL
 * takes effect only after AktualisiereAbschreibungen. Several cases also check the remaining book
 * value, which shows that the rows add up to the whole cost.
 */
#include "assets/asset_test_fixture.h"

#include "assets/depreciation_rates.h"
#include "platform/testing/test_seams.h"
#include "platform/ui/scripted_dialogs.h"

namespace zelto::assets {
namespace {

using Depreciation = AssetTest;

// 12.000,00 movable, 15.3.2010, linear, 120 months, from the first of the month.
const Anlage bewegliches{.anschaffung = routines::sicheresdatum(2010, 3, 15), .betrag = 12000};

// 12000 over 120 months is 100 a month. March to December 2010 gives 1000, the nine full years
// 1200 each, and January and February 2020 the last 200, still dated at the end of that fiscal
// year.
TEST_F(Depreciation, LinearYearsFromTheMonthOfAcquisitionToTheLastMonthOfTheUsefulLife)
{
    ASSERT_GT(anlage(bewegliches), 0);
    QStringList erwartet{u"31.12.2010 22 -1000.00"_s};
    for (int jahr = 2011; jahr <= 2019; ++jahr)
        erwartet << u"31.12.%1 22 -1200.00"_s.arg(jahr);
    erwartet << u"31.12.2020 22 -200.00"_s;
    EXPECT_EQ(abschreibungen(), erwartet);

    // The return value sums just the months whose end lies in the given range, here January to
    // March 2011 at -100 each. The plan is recomputed as a whole regardless of the range, so the
    // rows must come out unchanged.
    EXPECT_DOUBLE_EQ(c1->AktualisiereAbschreibungen(1, tag(2011, 1, 31), tag(2011, 3, 31)), -300);
    EXPECT_EQ(abschreibungen(), erwartet);
    // No month end falls in the range 0 to 0, yet the computed rows are still removed and written
    // again.
    c1->AktualisiereAbschreibungen(1, 0, 0);
    EXPECT_EQ(abschreibungen(), erwartet);
    // 12000 less 1000 for 2010 and 1200 for 2011.
    EXPECT_DOUBLE_EQ(c1->PlanAktuellerRestwert(1, tag(2012, 1, 1), 40), 9800);
}

TEST_F(Depreciation, DecliningBalanceByTheAcquisitionWindow)
{
    // At 120 months both terms come to 25 % a year, so the cap just meets the multiple; at 60
    // months the multiple would be 50 % and the cap decides.
    EXPECT_DOUBLE_EQ(degressiverMonatssatz(tag(2010, 3, 15), 120), std::min(2.5 / 120, 0.25 / 12));
    EXPECT_DOUBLE_EQ(degressiverMonatssatz(tag(2010, 3, 15), 60), 0.25 / 12);
    EXPECT_DOUBLE_EQ(degressiverMonatssatz(tag(2006, 3, 15), 120), 3.0 / 120);
    EXPECT_DOUBLE_EQ(degressiverMonatssatz(tag(2008, 3, 15), 120), 0);
    EXPECT_DOUBLE_EQ(degressiverMonatssatz(tag(2015, 6, 1), 120), 0);
    EXPECT_DOUBLE_EQ(degressiverMonatssatz(tag(2024, 4, 1), 120), 2.0 / 120);
    EXPECT_DOUBLE_EQ(degressiverMonatssatz(tag(2025, 7, 1), 120), 0.30 / 12);
    EXPECT_DOUBLE_EQ(degressiverMonatssatz(tag(2028, 1, 1), 120), 0);

    Anlage a = bewegliches;
    a.verfahren = 3;
    anlage(a);
    const QStringList zeilen = abschreibungen();
    ASSERT_EQ(zeilen.size(), 11);
    // Ten months at 25 % a year on 12000 give 2500. The next year applies the full 25 % to the
    // remaining 9500, which gives 2375.
    EXPECT_EQ(zeilen.at(0), u"31.12.2010 23 -2500.00"_s);
    EXPECT_EQ(zeilen.at(1), u"31.12.2011 23 -2375.00"_s);
    // A declining rate alone would never reach zero; the last month of the useful life takes
    // whatever book value is left.
    EXPECT_DOUBLE_EQ(c1->PlanAktuellerRestwert(1, tag(2021, 1, 1), 40), 0);
}

// The monthly rate is 0 for this acquisition date, so each year's total stays 0 and no row is
// written. The last month, May 2025, then takes the entire book value.
TEST_F(Depreciation, DecliningBalanceOutsideEveryWindowWritesOffInTheLastYear)
{
    Anlage a = bewegliches;
    a.anschaffung = tag(2015, 6, 1);
    a.verfahren = 3;
    anlage(a);
    EXPECT_EQ(abschreibungen(), QStringList{u"31.12.2025 23 -12000.00"_s});
}

TEST_F(Depreciation, OptimisedMethodTurnsFromDecliningToLinear)
{
    Anlage a = bewegliches;
    a.verfahren = 4;
    anlage(a);
    const QStringList zeilen = abschreibungen();
    ASSERT_EQ(zeilen.size(), 11);
    // D stands for a declining year and L for a linear one. The final year becomes E, because its
    // amount is set by the last-month rule and its row keeps the method's own kind instead of 22
    // or 23.
    QString arten;
    for (const QString &z : zeilen)
        arten += z.section(u' ', 1, 1) == u"23"_s   ? u'D'
                 : z.section(u' ', 1, 1) == u"22"_s ? u'L'
                                                    : u'E';
    EXPECT_EQ(arten.left(1), u"D"_s);
    // The linear share is 1 divided by the months remaining at the start of a fiscal year, so it
    // overtakes 0.25 / 12 once fewer than 48 remain. After that the method must not turn back.
    EXPECT_TRUE(arten.contains(u"DL"_s)) << arten.toStdString();
    EXPECT_FALSE(arten.contains(u"LD"_s)) << arten.toStdString();
    EXPECT_EQ(zeilen.at(0), u"31.12.2010 23 -2500.00"_s);
    EXPECT_DOUBLE_EQ(c1->PlanAktuellerRestwert(1, tag(2021, 1, 1), 40), 0);
}

// The yearly rates on 500000 are 10 % for four years, 5 % for three and then 2.5 %. Start rule 3
// moves the start to 1.1.1993, so the first year counts in full despite the acquisition in June.
TEST_F(Depreciation, BusinessBuildingOfTheFirstSeries)
{
    anlage({.wgart = 2,
            .anschaffung = tag(1993, 6, 30),
            .betrag = 500000,
            .nutzungsdauer = 1000,
            .verfahren = 3,
            .abschrbeginn = 3,
            .bilpos = 5,
            .bauantrag = tag(1986, 1, 1)});
    const QStringList zeilen = abschreibungen();
    ASSERT_GE(zeilen.size(), 8);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(zeilen.at(i), u"31.12.%1 23 -50000.00"_s.arg(1993 + i));
    for (int i = 4; i < 7; ++i)
        EXPECT_EQ(zeilen.at(i), u"31.12.%1 23 -25000.00"_s.arg(1993 + i));
    EXPECT_EQ(zeilen.at(7), u"31.12.2000 23 -12500.00"_s);
}

// The rate of 5 % a year applies to the book value: 300000 gives 15000, of which three months are
// 3750. The next year takes 5 % of the remaining 296250, which is 14812.50.
TEST_F(Depreciation, ResidentialBuildingOfOwnConstructionFromOctober2024)
{
    anlage({.wgart = 3,
            .anschaffung = tag(2024, 10, 1),
            .betrag = 300000,
            .nutzungsdauer = 1000,
            .verfahren = 3,
            .abschrbeginn = 1,
            .bilpos = 5,
            .bauantrag = tag(2023, 11, 15),
            .fertig = tag(2024, 10, 1)});
    const QStringList zeilen = abschreibungen();
    ASSERT_GE(zeilen.size(), 2);
    EXPECT_EQ(zeilen.at(0), u"31.12.2024 23 -3750.00"_s);
    EXPECT_EQ(zeilen.at(1), u"31.12.2025 23 -14812.50"_s);
}

// With the book value at 0 there is nothing to spread the 300 over, so zugangEintragen adds an
// individual row of kind 25 at the end of the addition's fiscal year.
TEST_F(Depreciation, AnAdditionToAFullyDepreciatedAssetIsWrittenOffInItsYear)
{
    anlage({.anschaffung = tag(2010, 1, 1), .betrag = 1200, .nutzungsdauer = 12});
    ASSERT_EQ(abschreibungen(), QStringList{u"31.12.2010 22 -1200.00"_s});
    Zugang z;
    z.art = 10;
    z.termin = tag(2012, 5, 10);
    z.betrag = 300;
    const int nummer = c1->AddZugang(1, z, 0);
    ASSERT_GT(nummer, 0);
    EXPECT_EQ(abschreibungen(),
              (QStringList{u"31.12.2010 22 -1200.00"_s, u"31.12.2012 25 -300.00"_s}));
    EXPECT_DOUBLE_EQ(c1->PlanAktuellerRestwert(1, tag(2013, 1, 1), 40), 0);
    // The input value 10 marks an addition; the movement row itself is stored as kind 11, and
    // AddZugang returns its number.
    EXPECT_EQ(
        books().selectValue(u"SELECT Art FROM AnlPlan WHERE Indexdummy = ?"_s, {nummer}).toInt(),
        11);

    // Recorded anew with the same number: the write-off is not doubled.
    EXPECT_EQ(c1->AddZugang(1, z, nummer), nummer);
    // Rewriting the movement first removes the parameter rows it refers to, including the earlier
    // write-off, before adding new ones.
    EXPECT_EQ(abschreibungen(),
              (QStringList{u"31.12.2010 22 -1200.00"_s, u"31.12.2012 25 -300.00"_s}));
}

TEST_F(Depreciation, AnAdditionBeforeTheAcquisitionIsRefusedAndChangesNothing)
{
    anlage(bewegliches);
    const QStringList plan = abschreibungen();
    // The count covers the whole table, so it also catches a stray movement or parameter row that
    // the list of depreciation rows would not show.
    const int zeilen = zeilenVon(u"AnlPlan"_s);
    Zugang z;
    z.art = 10;
    z.termin = tag(2009, 12, 31);
    z.betrag = 500;
    // The expected message has to be registered before the call that shows it.
    testing::scriptedDialogs().expectMessage(
        ui::MessageKind::Information,
        u"Nachträgliche Herstellungskosten können nicht vor der Anschaffung des Wirtschaftsgutes "
        u"entstehen! Der Vorgang wird nicht in den Bewegungsplan eingetragen."_s);
    EXPECT_EQ(c1->AddZugang(1, z, 0), 0);
    EXPECT_EQ(abschreibungen(), plan);
    EXPECT_EQ(zeilenVon(u"AnlPlan"_s), zeilen);
}

// The planned 1200 for 2011 gives way to the individual 2000. The 800 taken too much reduces 2012
// to 400, after which the years return to 1200 and the total is still 12000.
TEST_F(Depreciation, AnIndividualRowSuppressesTheYearAndCarriesTheDifference)
{
    anlage({.anschaffung = tag(2010, 1, 1), .betrag = 12000, .nutzungsdauer = 120});
    // Kind 25 is not among the computed kinds, so the recomputation keeps this row while it
    // discards the linear row of the same year.
    books().exec(u"INSERT INTO AnlPlan (Betrieb, KtoNr, Termin, Art, Betrag)"
                 u" VALUES (1, 1, ?, 25, -2000)"_s,
                 {tag(2011, 12, 31)});
    c1->AktualisiereAbschreibungen(1, 0, 0);
    const QStringList zeilen = abschreibungen();
    ASSERT_EQ(zeilen.size(), 10);
    EXPECT_EQ(zeilen.at(0), u"31.12.2010 22 -1200.00"_s);
    EXPECT_EQ(zeilen.at(1), u"31.12.2011 25 -2000.00"_s);
    EXPECT_EQ(zeilen.at(2), u"31.12.2012 22 -400.00"_s);
    EXPECT_EQ(zeilen.at(3), u"31.12.2013 22 -1200.00"_s);
    EXPECT_EQ(zeilen.at(9), u"31.12.2019 22 -1200.00"_s);
    EXPECT_DOUBLE_EQ(c1->PlanAktuellerRestwert(1, tag(2020, 1, 1), 40), 0);
}

// The limit is -0.005: a remainder of 0.004 is left out, while one of 0.01 is written. The AnlK
// row has to exist first, since AddZugang returns 0 for an asset without master data.
TEST_F(Depreciation, AnAmountAboveMinusHalfACentWritesNoRow)
{
    // A residual value in the plan that leaves 0,004 to depreciate.
    books().exec(u"INSERT INTO AnlK (Betrieb, KtoNr, WGArt, Anschaffungsdatum, Nutzungsdauer,"
                 u" Abschreibungsschluessel, Abschrbeginn) VALUES (1, 1, 1, ?, 12, 2, 1)"_s,
                 {tag(2010, 1, 1)});
    Zugang z;
    z.art = 1;
    z.termin = tag(2010, 1, 1);
    z.nutzungsdauer = 12;
    z.betrag = 12000;
    z.verfahren = 2;
    z.wgart = 1;
    z.restwert = 11999.996;
    ASSERT_GT(c1->AddZugang(1, z, 0), 0);
    EXPECT_EQ(abschreibungen(), QStringList());
    z.restwert = 11999.99;
    // Index 0 finds the existing acquisition row by its kind and rewrites it, so the asset does
    // not end up with two acquisitions.
    c1->AddZugang(1, z, 0);
    EXPECT_EQ(abschreibungen(), QStringList{u"31.12.2010 22 -0.01"_s});
}

// At 100 a month, January to June 2010 gives 600, the full fiscal year 1200 and July to December
// 2011 the last 600. That row is dated 30.06.2012, the end of the fiscal year in which the useful
// life runs out.
TEST_F(Depreciation, AFiscalYearFromJulyEndsItsRowsOnThe30thOfJune)
{
    module->setwjstart(tag(2024, 7, 1));
    anlage({.anschaffung = tag(2010, 1, 1), .betrag = 2400, .nutzungsdauer = 24});
    EXPECT_EQ(abschreibungen(),
              (QStringList{u"30.06.2010 22 -600.00"_s, u"30.06.2011 22 -1200.00"_s,
                           u"30.06.2012 22 -600.00"_s}));
}

} // namespace
} // namespace zelto::assets
