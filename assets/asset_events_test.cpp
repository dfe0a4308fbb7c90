/*
 * Runs asset events against a test database and compares the rows they leave in the plan, the
 * register, the input-tax corrections and the imputed costs. Most tests create an asset, record
 * one or more events through `c1` and read the result back with SQL. The fixtures build on one
 * another: Events supplies additions and row lookups, InputTax an asset with deductible input tax,
 * BuildingInputTax a repeatable calculation for buildings. Where an asset is inserted by hand, its
 * master row has to exist before the acquisition is recorded, as the chain reads the master first.
 */
#include "assets/asset_test_fixture.h"

#include "assets/asset_plan.h"

namespace zelto::assets {
namespace {

// 12.000,00 linear over ten years from 1.1.2020: 1.200,00 a year.
const Anlage maschine{.anschaffung = routines::sicheresdatum(2020, 1, 1), .betrag = 12000};

// Its helpers work on account 1, which the tests use throughout. Amounts are compared as text with
// two decimals, so rounding differences below a cent do not matter.
class Events : public AssetTest {
protected:
    // Goes through the whole chain, so later events are recorded anew just as in the program. Kind
    // 10 in the request becomes a plan row of kind 11.
    int zugang(int termin, double betrag)
    {
        Zugang z;
        z.art = 10;
        z.termin = termin;
        z.betrag = betrag;
        return c1->zugangMitFolgen(1, z, 0);
    }
    // Gives date, kind and amount as one text. A missing row gives an empty string, which is how a
    // test recognises a deleted event.
    QString zeile(int nummer)
    {
        db::Rows r(books(), u"SELECT Termin, Art, Betrag FROM AnlPlan WHERE Indexdummy = ?"_s,
                   {nummer});
        if (!r.next())
            return {};
        return routines::datumttmmjjjj(r.integer(0)) + u' ' + QString::number(r.integer(1)) + u' ' +
               QString::number(r.number(2), 'f', 2);
    }
    // The condition is joined into the SQL as it stands, so it has to be a complete expression on
    // AnlPlan.
    int zeilen(const QString &bedingung)
    {
        return books()
            .selectValue(u"SELECT COUNT(*) FROM AnlPlan WHERE KtoNr = 1 AND "_s + bedingung)
            .toInt();
    }
};

TEST_F(Events, AWholeDisposalTakesTheYearsShareAndEverythingAfter)
{
    anlage(maschine);
    // By 30.6.2022 two full years are gone: 12.000,00 - 2.400,00 = 9.600,00. The share of 1.200,00
    // * 180 / 365 = 591,78 goes into a row of kind 25, and the disposal takes out the remaining
    // 9.008,22.
    const int abgang = c1->addabgang(1, 30, tag(2022, 6, 30), 100, 0, 0, 0, tag(2022, 6, 30));
    ASSERT_GT(abgang, 0);
    EXPECT_EQ(abschreibungen(),
              (QStringList{u"31.12.2020 22 -1200.00"_s, u"31.12.2021 22 -1200.00"_s,
                           u"30.06.2022 25 -591.78"_s}));
    EXPECT_EQ(zeile(abgang), u"30.06.2022 30 -9008.22"_s);
    // The year-end rows from 2022 on must be gone, otherwise the asset would be depreciated
    // further after it has left.
    EXPECT_EQ(zeilen(u"Termin > "_s + QString::number(tag(2022, 6, 30))), 0);
    EXPECT_DOUBLE_EQ(
        books().selectValue(u"SELECT A_Summe FROM AnlSpieg WHERE Jahr = 2022"_s).toDouble(), 0);
    EXPECT_DOUBLE_EQ(
        books().selectValue(u"SELECT Ab_Summe FROM AnlSpieg WHERE Jahr = 2022"_s).toDouble(), 0);
    // The register must end with the year of the disposal as well.
    EXPECT_EQ(books().selectValue(u"SELECT MAX(Jahr) FROM AnlSpieg"_s).toInt(), 2022);
}

TEST_F(Events, APartialDisposalLowersTheBookValueAndStartsANewBase)
{
    anlage(maschine);
    const int abgang = c1->addabgang(1, 31, tag(2022, 6, 30), 40, 100, 0, 0, tag(2022, 6, 30));
    ASSERT_GT(abgang, 0);
    // 40 % of the book value less the year's share so far: 40 % of (9.600,00 - 591,78).
    EXPECT_EQ(zeile(abgang), u"30.06.2022 31 -3603.29"_s);
    const QString zus =
        books().selectValue(u"SELECT Zus FROM AnlPlan WHERE Indexdummy = ?"_s, {abgang}).toString();
    const int basis = zusNummer(zus, u"BM="_s);
    // The new base starts on the first of the month after the disposal, here 1.7.2022, and is
    // found through the number in "BM=".
    EXPECT_EQ(
        books().selectValue(u"SELECT Termin FROM AnlPlan WHERE Indexdummy = ?"_s, {basis}).toInt(),
        tag(2022, 7, 1));
    EXPECT_EQ(zusNummer(zus, u"PA="_s), 100);
    // The ten years end on 31.12.2029, so the new base must have used up the reduced book value
    // exactly by then.
    EXPECT_DOUBLE_EQ(c1->PlanAktuellerRestwert(1, tag(2030, 1, 1), 40), 0);
}

TEST_F(Events, AnEventBeforeAnAdditionRecordsTheAdditionAnew)
{
    anlage(maschine);
    const int nachtrag = zugang(tag(2023, 5, 10), 1000);
    ASSERT_GT(nachtrag, 0);
    // Follows "B2=" in the addition's row to the base it brought. The reference is read afresh on
    // each call, because re-recording writes the parameter rows again under other numbers.
    const auto basisDesZugangs = [&] {
        const QString zus =
            books()
                .selectValue(u"SELECT Zus FROM AnlPlan WHERE Indexdummy = ?"_s, {nachtrag})
                .toString();
        return books()
            .selectValue(u"SELECT Bemessungsgrundlage FROM AnlPlan WHERE Indexdummy = ?"_s,
                         {zusNummer(zus, u"B2="_s)})
            .toDouble();
    };
    const double vorher = basisDesZugangs();
    // Index 0 asks as for an event not yet recorded, which is the same list the following call
    // works through.
    EXPECT_EQ(c1->getkorrlist(1, tag(2022, 6, 30), 31, 0), std::vector<int>{nachtrag});
    c1->addabgang(1, 31, tag(2022, 6, 30), 40, 100, 0, 0, tag(2022, 6, 30));
    // The disposal lowers the book value the addition builds on, so a base that stayed equal would
    // mean the addition had not been recorded again.
    EXPECT_LT(basisDesZugangs(), vorher);
    // The row itself keeps its number, date and amount.
    EXPECT_EQ(zeile(nachtrag), u"10.05.2023 11 1000.00"_s);
}

TEST_F(Events, AnAdditionBeforeTheMovedAcquisitionIsDeleted)
{
    anlage(maschine);
    const int nachtrag = zugang(tag(2021, 5, 10), 1000);
    ASSERT_GT(nachtrag, 0);
    // The master has to be moved first, as the chain reads it before recording the acquisition.
    books().exec(u"UPDATE AnlK SET Anschaffungsdatum = ? WHERE KtoNr = 1"_s, {tag(2022, 1, 1)});
    Zugang z;
    z.art = 1;
    z.termin = tag(2022, 1, 1);
    z.nutzungsdauer = 120;
    z.betrag = 12000;
    z.verfahren = 2;
    z.wgart = 1;
    EXPECT_GT(c1->zugangMitFolgen(1, z, 0), 0);
    // The addition of 10.5.2021 lies before the new date and so is not in the list of later
    // events. Its removal therefore comes from recording the acquisition, not from neuErfassen.
    EXPECT_EQ(zeile(nachtrag), QString());
    EXPECT_EQ(zeilen(u"Art = 11"_s), 0);
}

TEST_F(Events, DeletingAnEventRemovesExactlyItsRows)
{
    anlage(maschine);
    // Kinds below 10 are parameter rows, so this counts what the events bring along without
    // counting the events.
    const int vorher = zeilen(u"Art < 10"_s);
    const int ereignis = c1->addnnd(1, tag(2023, 1, 1), 24, 0);
    ASSERT_GT(ereignis, 0);
    // The change of life brings two rows, "ND=" and "BM=".
    EXPECT_EQ(zeilen(u"Art < 10"_s), vorher + 2);
    c1->addverfahren(1, tag(2024, 1, 1), 0);
    // The new method adds "VF=" and "BM=", which makes four.
    EXPECT_EQ(zeilen(u"Art < 10"_s), vorher + 4);
    c1->loescheereignis(1, tag(2023, 1, 1), 37, ereignis);
    // Two rows must be left, those of the method change, whose own event is still there as kind
    // 38.
    EXPECT_EQ(zeilen(u"Art < 10"_s), vorher + 2);
    EXPECT_EQ(zeilen(u"Art = 37"_s), 0);
    EXPECT_EQ(zeilen(u"Art = 38"_s), 1);
}

TEST_F(Events, EveryLaterEventIsRecordedAnewHoweverMany)
{
    anlage({.anschaffung = tag(2010, 1, 1), .betrag = 100000, .nutzungsdauer = 24});
    // 160 additions, one a day from February on, as earlier saves left them.
    for (int i = 0; i < 160; ++i)
        books().exec(u"INSERT INTO AnlPlan (Betrieb, KtoNr, Termin, Art, Betrag, LogDat1)"
                     u" VALUES (1, 1, ?, 11, 10, ?)"_s,
                     {tag(2010, 2, 1) + i, tag(2010, 1, 1)});
    // Marks the highest number before the event; a base row with a greater number was inserted by
    // the chain.
    const int hoechste = books().selectValue(u"SELECT MAX(Indexdummy) FROM AnlPlan"_s).toInt();
    EXPECT_EQ(c1->getkorrlist(1, tag(2010, 1, 15), 37, 0).size(), 160u);
    c1->addnnd(1, tag(2010, 1, 15), 12, 0);
    db::Rows r(books(), u"SELECT Indexdummy, Zus FROM AnlPlan WHERE Art = 11"_s);
    int neu = 0;
    while (r.next()) {
        EXPECT_GT(zusNummer(r.text(1), u"BM="_s), hoechste) << r.integer(0);
        ++neu;
    }
    // Guards against the loop passing because it found too few rows or none.
    EXPECT_EQ(neu, 160);
}

class InputTax : public Events {
protected:
    // A client kept in euros from the start, as a new one is: the register stores its limits in
    // euros.
    void SetUp() override
    {
        Events::SetUp();
        euroMandant();
        ASSERT_DOUBLE_EQ(gespeichertJeEuro(), 1);
        ASSERT_DOUBLE_EQ(c1->getwert(tag(2020, 1, 1), wertart::MindestVorsteuer), 1000);
    }

    // 1.900,00 input tax, fully deductible, used from 1.3.2020.
    void anlageMitVorsteuer(double vorsteuer = 1900)
    {
        // Master and request have to carry the same figures, since the recording is given both.
        // P15A = 100 is the deductible share from which later changes are measured.
        books().exec(u"INSERT INTO AnlK (Betrieb, KtoNr, WGArt, Anschaffungsdatum,"
                     u" Gesamtanschaffungspreis, Nutzungsdauer, Abschreibungsschluessel,"
                     u" Abschrbeginn, Vorsteuer, P15A, NutzBeginn)"
                     u" VALUES (1, 1, 1, ?, 10000, 120, 2, 1, ?, 100, ?)"_s,
                     {tag(2020, 3, 1), vorsteuer, tag(2020, 3, 1)});
        Zugang z;
        z.art = 1;
        z.termin = tag(2020, 3, 1);
        z.nutzungsdauer = 120;
        z.betrag = 10000;
        z.verfahren = 2;
        z.wgart = 1;
        z.vorsteuer = vorsteuer;
        z.nutzBeginn = tag(2020, 3, 1);
        ASSERT_GT(c1->zugangMitFolgen(1, z, 0), 0);
    }
    // Lists date, amount, deductible share, due date and month of the rows with an amount. The row
    // with Korrektur = 0, which holds the end of the period, is left out.
    QStringList korrekturen()
    {
        QStringList liste;
        db::Rows r(books(),
                   u"SELECT Termin, Korrektur, P15AWert, Korrekturtermin, Monat FROM Anlp15a"
                   u" WHERE Korrektur <> 0 ORDER BY Termin"_s);
        while (r.next())
            liste << routines::datumttmmjjjj(r.integer(0)) + u' ' +
                         QString::number(r.number(1), 'f', 2) + u' ' +
                         QString::number(r.integer(2)) + u' ' +
                         routines::datumttmmjjjj(r.integer(3)) + u' ' +
                         QString::number(r.integer(4));
        return liste;
    }
};

TEST_F(InputTax, AUsageChangeIsCorrectedMonthByMonthPerCalendarYear)
{
    anlageMitVorsteuer();
    // As long as the use does not change, nothing is written to the table.
    EXPECT_EQ(zeilenVon(u"Anlp15a"_s), 0);
    c1->addnutzung(1, tag(2022, 1, 1), 50, 0);
    // Sixty months from 1.3.2020 end on 28.2.2025. Half of 1.900,00 over 60 months is 15,83 a
    // month: 190,00 for twelve months and 31,67 for the two months of 2025.
    EXPECT_EQ(books().selectValue(u"SELECT Endetermin FROM Anlp15a WHERE Korrektur = 0"_s).toInt(),
              tag(2025, 2, 28));
    // (50 - 100) × 1.900 / 100 / 60 a month; each year's amount stays within 6.000 EUR, so it
    // is corrected with that year's annual return.
    EXPECT_EQ(korrekturen(), (QStringList{u"31.12.2022 -190.00 50 31.12.2022 12"_s,
                                          u"31.12.2023 -190.00 50 31.12.2023 12"_s,
                                          u"31.12.2024 -190.00 50 31.12.2024 12"_s,
                                          u"28.02.2025 -31.67 50 28.02.2025 2"_s}));
}

TEST_F(InputTax, SmallChangesAreNotCorrected)
{
    anlageMitVorsteuer();
    // From 100 to 95 is a change of five points, which stays without correction.
    const int ereignis = c1->addnutzung(1, tag(2022, 1, 1), 95, 0);
    EXPECT_EQ(korrekturen(), QStringList());
    // Passing the number rewrites the same event, so its share becomes 85 instead of a second
    // event being added. Fifteen points are enough for corrections in the four years 2022 to 2025.
    c1->addnutzung(1, tag(2022, 1, 1), 85, ereignis);
    EXPECT_EQ(korrekturen().size(), 4);
}

TEST_F(InputTax, AnInputTaxBelowTheMinimumIsNeverCorrected)
{
    // 400,00 lies below the minimum of 1.000 that SetUp checks, so even a change of fifty points
    // leaves the table empty.
    anlageMitVorsteuer(400);
    c1->addnutzung(1, tag(2022, 1, 1), 50, 0);
    EXPECT_EQ(zeilenVon(u"Anlp15a"_s), 0);
}

TEST_F(InputTax, ADisposalBringsTheDueDateForward)
{
    anlageMitVorsteuer();
    c1->addabgang(1, 30, tag(2022, 6, 30), 100, 0, 0, 0, tag(2022, 6, 30));
    const QStringList liste = korrekturen();
    ASSERT_FALSE(liste.isEmpty());
    // The leading space makes the search hit the due date and not the date at the start of the
    // text. The rows of later years must be due with the disposal too.
    for (const QString &z : liste)
        EXPECT_TRUE(z.contains(u" 30.06.2022 6"_s)) << z.toStdString();
    // The row itself keeps the end of its year as its date; the due date alone moves.
    EXPECT_EQ(liste.first().left(10), u"31.12.2022"_s);
}

// A building with 190.000,00 input tax, fully deductible, its use starting on `beginn`; the use
// changes to 50 % on `aenderung`. The sum of its corrections.
class BuildingInputTax : public InputTax {
protected:
    // Empties the tables first, so that one test can call it for several cases in a row. COALESCE
    // turns the sum over no rows into 0, which the limit test reads as no correction.
    double korrekturGesamt(int beginn, int aenderung, double vorsteuer = 190000, int wgart = 2,
                           int nutzungsdauer = 400)
    {
        books().exec(u"DELETE FROM AnlK"_s);
        books().exec(u"DELETE FROM AnlPlan"_s);
        books().exec(u"DELETE FROM Anlp15a"_s);
        books().exec(u"INSERT INTO AnlK (Betrieb, KtoNr, WGArt, Anschaffungsdatum,"
                     u" Gesamtanschaffungspreis, Nutzungsdauer, Abschreibungsschluessel,"
                     u" Abschrbeginn, Vorsteuer, P15A, NutzBeginn)"
                     u" VALUES (1, 1, ?, ?, 1000000, ?, 2, 1, ?, 100, ?)"_s,
                     {wgart, beginn, nutzungsdauer, vorsteuer, beginn});
        Zugang z;
        z.art = 1;
        z.termin = beginn;
        z.nutzungsdauer = nutzungsdauer;
        z.betrag = 1000000;
        z.verfahren = 2;
        z.wgart = wgart;
        z.vorsteuer = vorsteuer;
        z.nutzBeginn = beginn;
        EXPECT_GT(c1->zugangMitFolgen(1, z, 0), 0);
        c1->addnutzung(1, aenderung, 50, 0);
        return books().selectValue(u"SELECT COALESCE(SUM(Korrektur), 0) FROM Anlp15a"_s).toDouble();
    }
};

TEST_F(BuildingInputTax, AChangeInThePartialFirstMonthIsCorrected)
{
    struct Fall {
        int beginn;
        int aenderung;
        double erwartet;
    };
    // 120 months of the ten-year period at (50 - 100) % of 190.000,00 / 120; a change in the
    // first month counts from it, a change on 1 April after a first month of March one month
    // less. A use beginning after the 15th counts from the next month (§ 45 UStDV).
    const Fall faelle[] = {
        {tag(2020, 3, 1), tag(2020, 3, 10), -95000},
        {tag(2020, 3, 1), tag(2020, 3, 25), -95000},
        {tag(2020, 3, 1), tag(2020, 4, 1), -94208.33},
        {tag(2020, 3, 10), tag(2020, 3, 10), -95000},
        {tag(2020, 3, 10), tag(2020, 3, 25), -95000},
        {tag(2020, 3, 10), tag(2020, 4, 1), -94208.33},
        {tag(2020, 3, 20), tag(2020, 3, 25), -95000},
        {tag(2020, 3, 20), tag(2020, 4, 1), -95000},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(routines::datumttmmjjjj(f.beginn).toStdString() + " " +
                     routines::datumttmmjjjj(f.aenderung).toStdString());
        // Half of 190.000,00 is 95.000,00, or 791,67 a month over 120 months. One month less gives
        // 94.208,33, so a result off by a month shows clearly.
        EXPECT_NEAR(korrekturGesamt(f.beginn, f.aenderung), f.erwartet, 0.01);
    }
}

TEST_F(BuildingInputTax, SmallInputTaxesAreNotCorrectedByTheLimitOfTheirDate)
{
    struct Fall {
        int beginn;
        double vorsteuer;
        bool korrigiert;
    };
    // § 44 (1) UStDV: no correction while the input tax does not exceed 250 EUR (2002 to 2004)
    // or 1.000 EUR (from 2005).
    const Fall faelle[] = {
        {tag(2004, 3, 1), 900, true},     {tag(2005, 3, 1), 900, false},
        {tag(2020, 3, 1), 900, false},    {tag(2020, 3, 1), 1000, false},
        {tag(2020, 3, 1), 1000.01, true}, {tag(2004, 3, 1), 250, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(routines::datumttmmjjjj(f.beginn).toStdString() + " " +
                     std::to_string(f.vorsteuer));
        // Five years of life and asset kind 1 instead of a building. The change comes 400 days
        // after the start, and it matters solely whether the sum is zero: exactly 1.000,00 gives
        // none, one cent more does.
        const double summe = korrekturGesamt(f.beginn, f.beginn + 400, f.vorsteuer, 1, 60);
        EXPECT_EQ(summe != 0, f.korrigiert) << summe;
    }
}

TEST_F(BuildingInputTax, AYearsAmountAboveTheFilingLimitIsDueInItsMonth)
{
    // 50 points of 190.000,00 over 120 months: 9.500,00 in a whole year, above 6.000 EUR, so
    // the correction is due in the advance return of the first month it arises in.
    korrekturGesamt(tag(2020, 3, 1), tag(2022, 5, 10));
    EXPECT_EQ(books()
                  .selectValue(u"SELECT Korrekturtermin FROM Anlp15a WHERE Termin = ?"_s,
                               {tag(2022, 12, 31)})
                  .toInt(),
              tag(2022, 5, 31));
}

using ImputedDepreciation = Events;

TEST_F(ImputedDepreciation, AYearsRowIsSpreadOverTheMonthsHeld)
{
    // Held from April to December 2024, nine months, so the 900,00 entered by hand below come to
    // 100,00 a month. The month of acquisition counts in full.
    anlage({.anschaffung = tag(2024, 4, 15), .betrag = 900, .nutzungsdauer = 0, .verfahren = 5});
    books().exec(u"INSERT INTO AnlPlan (Betrieb, KtoNr, Termin, Art, Betrag)"
                 u" VALUES (1, 1, ?, 25, -900)"_s,
                 {tag(2024, 12, 31)});
    c1->makekalk(true);
    EXPECT_EQ(zeilenVon(u"KALK"_s), 9);
    EXPECT_EQ(books()
                  .selectValue(u"SELECT COUNT(*) FROM KALK WHERE Jahr = 2024 AND Art = 106"
                               u" AND Konto = 1 AND Betrag = -100 AND Monat BETWEEN 4 AND 12"_s)
                  .toInt(),
              9);
    // With false the rows carry account 0 instead of the asset's number, again one for each of the
    // nine months.
    c1->makekalk(false);
    EXPECT_EQ(books().selectValue(u"SELECT COUNT(*) FROM KALK WHERE Konto = 0"_s).toInt(), 9);
}

TEST_F(Events, PostingRecordsCloseTheGapOfARemovedDocument)
{
    books().exec(u"INSERT INTO DPN (Nummer, Beleg) VALUES (1, 1), (1, 2), (1, 4), (1, 4), (1, 5),"
                 u" (2, 7)"_s);
    // Number 3 is missing in group 1: both rows with 4 move to 3 together and 5 becomes 4. Group 2
    // keeps its 7.
    c1->DPNnumerieren(1, 3);
    QStringList belege;
    db::Rows r(books(), u"SELECT Beleg FROM DPN ORDER BY \"Index\""_s);
    while (r.next())
        belege << QString::number(r.integer(0));
    EXPECT_EQ(belege, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"3"_s, u"4"_s, u"7"_s}));
}

TEST_F(Events, RebuildingEveryPlanFromTheMaster)
{
    anlage(maschine);
    zugang(tag(2023, 5, 10), 1000);
    // The expected rows are those of the acquisition alone, 1.200,00 in each of ten years, as the
    // addition recorded above is lost in the rebuild.
    const QStringList erwartet = [&] {
        QStringList l{u"31.12.2020 22 -1200.00"_s};
        for (int j = 2021; j <= 2029; ++j)
            l << u"31.12.%1 22 -1200.00"_s.arg(j);
        return l;
    }();
    c1->makeanlplan();
    EXPECT_EQ(abschreibungen(), erwartet);
    // No addition may survive, and the acquisition must come back with its full amount from the
    // master.
    EXPECT_EQ(zeilen(u"Art = 11"_s), 0);
    EXPECT_DOUBLE_EQ(
        c1->getahwert(
            books().selectValue(u"SELECT Indexdummy FROM AnlPlan WHERE Art = 10"_s).toInt()),
        12000);
}

} // namespace
} // namespace zelto::assets
