/*
 * Records assets through the fixture and compares the schedule rows that the register then holds
 * in AnlSpieg, year by year. The path runs from the acquisition through the plan rows in AnlPlan
 * to AnlSpieg, and from there to the lines of the electronic balance sheet. Tests that change
 * AnlPlan by SQL bypass the register, so they call aktualisierefortschreibung before they read the
 * results. The carry-forward test empties AnlSpieg instead, because refilled rows show whether
 * aktfort did its work.
 */
#include "assets/asset_test_fixture.h"

namespace zelto::assets {
namespace {

using Schedule = AssetTest;

// 10.000,00 bought in 2020, 2.000,00 a year.
const Anlage fuenfJahre{
    .anschaffung = routines::sicheresdatum(2020, 1, 1), .betrag = 10000, .nutzungsdauer = 60};

// The ten amounts of one schedule row as text with two decimals, so that one comparison covers the
// whole row. A missing row gives an empty string, which differs from a row of zeros.
QString spiegelzeile(db::Database &books, int kto, int jahr)
{
    db::Rows r(books,
               u"SELECT A_Vortrag, A_Zugang, A_Abgang, A_Summe, Ab_Vortrag, Ab_DiesesJahr,"
               u" Ab_Abgang, Ab_Summe, Rest_Vortrag, Rest FROM AnlSpieg WHERE KtoNr = ?"
               u" AND Jahr = ?"_s,
               {kto, jahr});
    if (!r.next())
        return {};
    QStringList werte;
    for (int i = 0; i < 10; ++i)
        werte << QString::number(r.number(i), 'f', 2);
    return werte.join(u" / "_s);
}

TEST_F(Schedule, YearsOfAnAssetInUse)
{
    anlage(fuenfJahre);
    EXPECT_EQ(spiegelzeile(books(), 1, 2020),
              u"0.00 / 10000.00 / 0.00 / 10000.00 / 0.00 / 2000.00 / 0.00 / 2000.00 / 0.00 / "
              u"8000.00"_s);
    EXPECT_EQ(spiegelzeile(books(), 1, 2021),
              u"10000.00 / 0.00 / 0.00 / 10000.00 / 2000.00 / 2000.00 / 0.00 / 4000.00 / "
              u"8000.00 / 6000.00"_s);
    // The schedule reaches 21 years beyond the current one, so this row lies long after the last
    // depreciation in 2024: cost and accumulated depreciation are both carried at 10000 and the
    // book value is 0.
    const int letztes = routines::jahrvon(routines::heute()) + 21;
    EXPECT_EQ(spiegelzeile(books(), 1, letztes),
              u"10000.00 / 0.00 / 0.00 / 10000.00 / 10000.00 / 0.00 / 0.00 / 10000.00 / 0.00 / "
              u"0.00"_s);
    EXPECT_EQ(books().selectValue(u"SELECT MAX(Jahr) FROM AnlSpieg"_s).toInt(), letztes);
    EXPECT_EQ(books().selectValue(u"SELECT MIN(Jahr) FROM AnlSpieg"_s).toInt(), 2020);
    // Asset and year are unique in AnlSpieg, so this count together with the first and last year
    // proves that no year is left out.
    EXPECT_EQ(zeilenVon(u"AnlSpieg"_s), letztes - 2020 + 1);
    // Every plan row carries the book value after it.
    EXPECT_DOUBLE_EQ(
        books()
            .selectValue(u"SELECT Restwert FROM AnlPlan WHERE Art = 22 AND Termin = ?"_s,
                         {tag(2021, 12, 31)})
            .toDouble(),
        6000);
}

// Three years at 2000 leave 10000 - 6000 = 4000 at the start of 2023. The disposal takes out cost
// 10000 and depreciation 6000, so both sums close at 0.
TEST_F(Schedule, ADisposalClosesTheTotalsAndEndsTheYears)
{
    anlage(fuenfJahre);
    // The planned depreciation of 2023 and 2024 has to go first; otherwise the disposal would not
    // meet the full 4000.
    books().exec(u"DELETE FROM AnlPlan WHERE Termin > ?"_s, {tag(2022, 12, 31)});
    books().exec(u"INSERT INTO AnlPlan (Betrieb, KtoNr, Termin, Art, Betrag, Bemessungsgrundlage)"
                 u" VALUES (1, 1, ?, 30, -3999.95, 100)"_s,
                 {tag(2023, 6, 30)});
    c1->aktualisierefortschreibung(1);
    EXPECT_EQ(spiegelzeile(books(), 1, 2023),
              u"10000.00 / 0.00 / 10000.00 / 0.00 / 6000.00 / 0.00 / 6000.00 / 0.00 / 4000.00 / "
              u"0.00"_s);
    EXPECT_EQ(books().selectValue(u"SELECT MAX(Jahr) FROM AnlSpieg"_s).toInt(), 2023);
    // The book value left below 0,1 went out with the disposal.
    EXPECT_DOUBLE_EQ(books().selectValue(u"SELECT Betrag FROM AnlPlan WHERE Art = 30"_s).toDouble(),
                     -4000);
}

// The residual value lowers the yearly amount to (10000 - 1000) / 5 = 1800, so 8200 remain after
// 2020. Only 8200 - 1000 = 7200 of the 8999.95 entered for 2021 can still be written off, and the
// plan row itself is cut to that.
TEST_F(Schedule, TheBookValueNeverFallsBelowTheResidualValue)
{
    anlage(
        {.anschaffung = tag(2020, 1, 1), .betrag = 10000, .nutzungsdauer = 60, .restwert = 1000});
    books().exec(u"INSERT INTO AnlPlan (Betrieb, KtoNr, Termin, Art, Betrag)"
                 u" VALUES (1, 1, ?, 25, -8999.95)"_s,
                 {tag(2021, 6, 30)});
    c1->aktualisierefortschreibung(1);
    EXPECT_DOUBLE_EQ(books().selectValue(u"SELECT Betrag FROM AnlPlan WHERE Art = 25"_s).toDouble(),
                     -7200);
    EXPECT_DOUBLE_EQ(c1->PlanAktuellerRestwert(1, tag(2021, 7, 1), 0), 1000);
}

// The year of the last run is kept as text in EMD under kind 7. aktfort works when that text is
// not the current year and then stores the year.
TEST_F(Schedule, TheCarryForwardRunsOncePerCalendarYear)
{
    anlage(fuenfJahre);
    const int jahr = routines::jahrvon(routines::heute());
    const auto gespeichert = [this] {
        return books()
            .selectValue(u"SELECT texta FROM EMD WHERE Art = 7 ORDER BY ab LIMIT 1"_s)
            .toString();
    };
    books().exec(u"DELETE FROM AnlSpieg"_s);
    c1->aktfort(1);
    EXPECT_EQ(gespeichert(), QString::number(jahr));
    EXPECT_GT(zeilenVon(u"AnlSpieg"_s), 0);

    // The table is emptied again but the stored year is now current, so it has to stay empty.
    books().exec(u"DELETE FROM AnlSpieg"_s);
    c1->aktfort(1);
    EXPECT_EQ(zeilenVon(u"AnlSpieg"_s), 0);

    // A text that is no year counts as a year not yet done: the rows come back and the text is
    // replaced.
    module->seteinstellung(7, 0, u"kein Jahr"_s, QString());
    c1->aktfort(1);
    EXPECT_GT(zeilenVon(u"AnlSpieg"_s), 0);
    EXPECT_EQ(gespeichert(), QString::number(jahr));
}

// Two assets with the same dates and lives but costs of 10000 and 5000, each on its own position
// below 1200000001. That parent has a parent of its own, 1100000000, which must not turn up in the
// result.
class EBilanzSchedule : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        books().exec(u"DELETE FROM Taxonomie"_s);
        books().exec(u"INSERT INTO Taxonomie (BilPos, Name, StehtUnter, standardDe) VALUES"
                     u" ('1200000010', 'a', '1200000001', 'Maschinen'),"
                     u" ('1200000020', 'b', '1200000001', 'Fahrzeuge'),"
                     u" ('1200000001', 'c', '1100000000', 'Sachanlagen'),"
                     u" ('1100000000', 'd', '', 'Aktiva')"_s);
        Anlage erste = fuenfJahre;
        anlage(erste);
        Anlage zweite = fuenfJahre;
        zweite.kto = 2;
        zweite.betrag = 5000;
        anlage(zweite);
        // The fixture's Anlage has no field for ebp, so the position is set in the master row
        // afterwards.
        books().exec(u"UPDATE AnlK SET ebp = '1200000010' WHERE KtoNr = 1"_s);
        books().exec(u"UPDATE AnlK SET ebp = '1200000020' WHERE KtoNr = 2"_s);
    }
};

TEST_F(EBilanzSchedule, OneLinePerPositionAndTheirCommonParent)
{
    // The name comes from standardDe, not from the column Name, which holds 'c' here.
    EXPECT_EQ(c1->getebpname(u"1200000001"_s), u"Sachanlagen"_s);
    QStringList sl;
    EXPECT_FALSE(c1->getEAnlagenspiegel(2021, sl, false));
    // Builds an expected line: the position and 19 amounts, each closed by a semicolon, hence the
    // 20 semicolons counted below.
    const auto zeile = [](const QString &bp, double ah, double abBeg, double abEnd, double bwBeg,
                          double bwEnd, double abdj) -> QString {
        const auto b = [](double x) -> QString { return QString::number(x, 'f', 2) + u';'; };
        return bp + u';' + b(ah) + b(0) + b(0) + b(0) + b(ah) + b(abBeg) + b(0) + b(0) + b(0) +
               b(abEnd) + b(bwBeg) + b(bwEnd) + b(0) + b(abdj) + b(abdj) + b(0) + b(0) + b(0) +
               b(0);
    };
    // The parent follows its first child rather than standing in numeric order, and it sums both
    // children, for instance 10000 + 5000 = 15000.
    EXPECT_EQ(sl, (QStringList{zeile(u"1200000010"_s, 10000, 2000, 4000, 8000, 6000, 2000),
                               zeile(u"1200000001"_s, 15000, 3000, 6000, 12000, 9000, 3000),
                               zeile(u"1200000020"_s, 5000, 1000, 2000, 4000, 3000, 1000)}));
    EXPECT_TRUE(sl.at(0).endsWith(u";"_s));
    EXPECT_EQ(sl.at(0).count(u';'), 20);

    // With true the year's depreciation is left out: the closing values equal the opening ones,
    // 2000 and 8000 for the first asset. The list still holds the earlier lines when it is passed
    // in, so the exact match also shows that the call replaces them.
    c1->getEAnlagenspiegel(2021, sl, true);
    EXPECT_EQ(sl, (QStringList{zeile(u"1200000010"_s, 10000, 2000, 2000, 8000, 8000, 0),
                               zeile(u"1200000001"_s, 15000, 3000, 3000, 12000, 12000, 0),
                               zeile(u"1200000020"_s, 5000, 1000, 1000, 4000, 4000, 0)}));
}

} // namespace
} // namespace zelto::assets
