/*
 * Checks the asset register against a test client's books: what opening creates and repairs, the
 * values dated by kind, the accounts chosen for plan rows and the lookups by asset number. The
 * tests write rows with plain SQL through books() and read the result through c1 or straight from
 * the tables. Creation, default rows and corrections happen while the register opens, so a test
 * that prepares data for them calls registerNeu() or builds a new TC1 afterwards.
 */
#include "assets/asset_test_fixture.h"

#include "assets/asset_schema.h"

namespace zelto::assets {
namespace {

using RegisterOpening = AssetTest;

TEST_F(RegisterOpening, ANewClientGetsTheTablesTheValueRowsAndTheOfficialTable)
{
    // Each stored table definition has to equal the schema entry of the same name, so a field
    // changed in only one of the two places shows up here. The trace names the table that differs.
    for (const QString &tabelle : {u"AnlK"_s, u"AnlPlan"_s, u"Anlp15a"_s, u"AnlSpieg"_s, u"Werte"_s,
                                   u"DPN"_s, u"zuatemp"_s, u"KALK"_s}) {
        SCOPED_TRACE(tabelle.toStdString());
        EXPECT_EQ(books().tableDef(tabelle), *schema::byName(tabelle));
    }
    EXPECT_TRUE(c1->AnlK.findField(u"ebp"_s));
    EXPECT_EQ(zeilenVon(u"Werte"_s), 25);
    EXPECT_EQ(zeilenVon(u"ABSCHTAB"_s), 3);
    EXPECT_TRUE(c1->AnlPlan.active());
    // zuatemp is created with the others, as the loop shows, but stays closed after opening,
    // unlike AnlPlan.
    EXPECT_FALSE(c1->zuatemp.active());

    // A second opening must add nothing: the default rows are recognised, not inserted again, so
    // the counts stay at 25 and 3.
    registerNeu();
    EXPECT_EQ(zeilenVon(u"Werte"_s), 25);
    EXPECT_EQ(zeilenVon(u"ABSCHTAB"_s), 3);

    // A client kept in marks stores the limits in marks: 150 EUR for 2008 and 2009.
    books().exec(u"DELETE FROM Werte WHERE Art = 7 AND Ab = ?"_s, {tag(2008, 1, 1)});
    // Opening puts the one missing default row back, from 24 to 25. The May 2009 lookup then finds
    // the row dated 1.1.2008, because a value holds from its date until a later row replaces it:
    // 150 * 1.95583 = 293.3745.
    registerNeu();
    EXPECT_EQ(zeilenVon(u"Werte"_s), 25);
    EXPECT_NEAR(c1->getwert(tag(2009, 5, 1), 7), 150 * 1.95583, 1e-9);

    // The limit of 2008 shipped earlier as 1.000 EUR is set right; one the user changed stays.
    books().exec(u"UPDATE Werte SET WertA = 1955.83 WHERE Art = 7 AND Ab = ?"_s, {tag(2008, 1, 1)});
    // 1955.83 is 1000 * 1.95583, the earlier default in marks, and is replaced. The 500 written
    // next matches no earlier default, so it counts as the user's own and survives opening.
    registerNeu();
    EXPECT_NEAR(c1->getwert(tag(2009, 5, 1), 7), 150 * 1.95583, 1e-9);
    books().exec(u"UPDATE Werte SET WertA = 500 WHERE Art = 7 AND Ab = ?"_s, {tag(2008, 1, 1)});
    registerNeu();
    EXPECT_DOUBLE_EQ(c1->getwert(tag(2009, 5, 1), 7), 500);
}

TEST_F(RegisterOpening, LandDepreciatesFromItsAcquisitionDateAndAssetsTakeTheirAccountsPosition)
{
    // The account is deleted first so that the inserted row is the only one for 480 and its
    // NewBilpos is known.
    books().exec(u"DELETE FROM K WHERE Ktonr = 480"_s);
    books().exec(u"INSERT INTO K (Ktonr, Bezeichnung, NewBilpos) VALUES (480, 'Maschinen',"
                 u" '1200000010')"_s);
    const int konto = 480;
    // The asset starts with a depreciation start of 2 and no position of its own, so both values
    // checked below can only come from opening: 0 because it is land, and the position from
    // account 480 through fibukto.
    anlage({.kto = 1,
            .wgart = 4,
            .anschaffung = tag(2015, 3, 1),
            .betrag = 50000,
            .nutzungsdauer = 1000,
            .verfahren = 0,
            .abschrbeginn = 2,
            .fibukto = konto});
    registerNeu();
    EXPECT_EQ(books().selectValue(u"SELECT Abschrbeginn FROM AnlK WHERE KtoNr = 1"_s).toInt(), 0);
    EXPECT_EQ(books().selectValue(u"SELECT ebp FROM AnlK WHERE KtoNr = 1"_s).toString(),
              u"1200000010"_s);
}

TEST_F(RegisterOpening, WithoutTheOfficialTableFileTheRegisterStillOpens)
{
    // The open register is closed first, so that the next TC1 goes through opening without the
    // file. The assertion on the removal proves the file was there; otherwise the test would not
    // show the effect of its absence.
    c1.reset();
    ASSERT_TRUE(QFile::remove(client.tempvz() + u"/reserve/ABSCHTAB.txt"_s));
    c1 = std::make_unique<TC1>();
    EXPECT_TRUE(books().tableExists(u"ABSCHTAB"_s));
    // The table is there but empty: the three rows an earlier opening had loaded are not kept when
    // the file is missing.
    EXPECT_EQ(zeilenVon(u"ABSCHTAB"_s), 0);
    EXPECT_TRUE(c1->AnlK.active());
}

TEST_F(RegisterOpening, AnUnreadableTableIsNotReplacedAndNamed)
{
    c1.reset();
    // A table of that name that the engine cannot read as a table: a view.
    books().deleteTable(u"Anlp15a"_s);
    // The table has to go first, since a view cannot take the name of an existing table.
    books().exec(u"CREATE VIEW Anlp15a AS SELECT 1 AS x"_s);
    try {
        TC1 register_;
        // Reached only if the constructor does not throw; the expected DbError has to name the
        // table so that the user can tell which one is unreadable.
        FAIL() << "opened";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(u"\"Anlp15a\""_s)) << e.message().toStdString();
    }
    // The view still answers with its single row, so the failed opening neither dropped it nor put
    // a new table in its place.
    EXPECT_EQ(books().selectValue(u"SELECT COUNT(*) FROM Anlp15a"_s).toInt(), 1);
    books().exec(u"DROP VIEW Anlp15a"_s);
}

// The parameter is the database mode: 1 keeps the books in memory, 0 does not. Both must keep the
// rows across a close.
class RegisterInBothModes : public AssetTest, public ::testing::WithParamInterface<int> {};

TEST_P(RegisterInBothModes, RowsSurviveClosingAndReopeningTheClient)
{
    c1.reset();
    // The mode is set while the register is closed and before reopen(), so that the reopened books
    // take it up; isMemory() below confirms that they did.
    client.setDatenbankmodus(GetParam());
    reopen();
    module->setwjstart(tag(2024, 1, 1));
    c1 = std::make_unique<TC1>();
    EXPECT_EQ(c1->books().isMemory(), GetParam() == 1);
    anlage({.anschaffung = tag(2010, 3, 15), .betrag = 12000});
    const QStringList vorher = abschreibungen();
    // Pinning the size keeps the later comparison from passing on two empty lists.
    ASSERT_EQ(vorher.size(), 11);
    c1.reset();
    reopen();
    c1 = std::make_unique<TC1>();
    EXPECT_EQ(abschreibungen(), vorher);
    EXPECT_EQ(zeilenVon(u"Werte"_s), 25);
    EXPECT_GT(zeilenVon(u"AnlSpieg"_s), 10);
}

INSTANTIATE_TEST_SUITE_P(Datenbankmodus, RegisterInBothModes, ::testing::Values(0, 1));

using RegisterParameters = AssetTest;

TEST_F(RegisterParameters, DatedValuesByKindAndDate)
{
    struct Fall {
        int datum;
        int art;
        double wert;
    };
    // The test client keeps its books in marks: euro limits are stored times 1,95583.
    const double mark = 1.95583;
    // Several pairs lie on both sides of a change: kind 6 gives 250 EUR on 31.12.2004 and 1000 EUR
    // a day later. The limits of 1985 and 1990 are plain mark amounts and are not multiplied, and
    // a date before the first row, as in 1979, gives 0.
    const Fall faelle[] = {
        {tag(2005, 6, 1), 7, 410 * mark},   {tag(2009, 6, 1), 7, 150 * mark},
        {tag(2012, 6, 1), 7, 410 * mark},   {tag(2018, 1, 1), 7, 800 * mark},
        {tag(1979, 12, 31), 7, 0},          {tag(1990, 1, 1), 7, 800},
        {tag(2003, 1, 1), 3, 250 * mark},   {tag(2005, 1, 1), 3, 1000 * mark},
        {tag(2004, 12, 31), 6, 250 * mark}, {tag(2005, 1, 1), 6, 1000 * mark},
        {tag(2011, 6, 1), 4, 2500 * mark},  {tag(2012, 1, 1), 4, 6000 * mark},
        {tag(1985, 1, 1), 8, 25},           {tag(2024, 6, 1), 1, 1.0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(routines::datumttmmjjjj(f.datum).toStdString() + " " + std::to_string(f.art));
        EXPECT_NEAR(c1->getwert(f.datum, f.art), f.wert, 1e-9);
    }
    // The same date and kind gave 1.0 above; with "B" as the third argument no value is found and
    // the result is 0.
    EXPECT_EQ(c1->getwert(tag(2024, 6, 1), 1, u"B"_s), 0);
}

TEST_F(RegisterParameters, TheStandardRateComesFromTheLedger)
{
    // The stored rows of kind 2 get a rate that the ledger does not return, so a lookup that read
    // Werte for this kind would be noticed.
    books().exec(u"UPDATE Werte SET WertA = 0.5 WHERE Art = 2"_s);
    // The dates straddle the German VAT rise at the turn of 2006 to 2007 and include the lowered
    // second half of 2020, so both the year and the month have to reach the ledger.
    for (int datum : {tag(2006, 12, 1), tag(2007, 1, 1), tag(2020, 8, 1), tag(2024, 1, 1)}) {
        SCOPED_TRACE(routines::datumttmmjjjj(datum).toStdString());
        EXPECT_DOUBLE_EQ(c1->getwert(datum, 2), module->GetUStSatz(1, routines::jahrvon(datum),
                                                                   routines::monatvon(datum), 0));
        EXPECT_NE(c1->getwert(datum, 2), 0.5);
    }
}

TEST_F(RegisterParameters, PostingAccountsOfPlanRows)
{
    // Kind n gets account 4800 + n, so a result tells which kind was used: 4817 comes from kind
    // 17.
    for (int art = 10; art <= 23; ++art)
        c1->setstandardkonto(art, 4800 + art);
    // Setting a kind again replaces its row; a second row for kind 13 would make the account
    // ambiguous.
    c1->setstandardkonto(13, 4830);
    EXPECT_EQ(c1->getstandardkonto(13), 4830);
    EXPECT_EQ(books().selectValue(u"SELECT COUNT(*) FROM Werte WHERE Art = 13"_s).toInt(), 1);

    // Asset 1 brings its own PlAbKto and asset 4 its own SoAbKto; an account of 0 means that the
    // standard accounts apply, chosen by Bilpos.
    books().exec(u"INSERT INTO AnlK (Betrieb, KtoNr, Bilpos, PlAbKto, SoAbKto) VALUES"
                 u" (1, 1, 2, 4830, 0), (1, 2, 2, 0, 0), (1, 3, 16, 0, 0), (1, 4, 7, 0, 4870),"
                 u" (1, 5, 11, 0, 0)"_s);
    struct Fall {
        int kto;
        int art;
        int konto;
    };
    // Asset 1 answers kind 22 with its own 4830, while asset 2 falls back to 4810 from kind 10.
    // The 4830 of asset 4 is the changed standard account of kind 13. Asset 3 gets 0 although
    // standard accounts are set, and so does the unknown asset 99.
    const Fall faelle[] = {
        {1, 21, 4830}, {1, 22, 4830}, {1, 25, 4830},    {1, 33, 4811},    {2, 33, 4811},
        {2, 22, 4810}, {2, 35, 4818}, {2, 30, 1000000}, {2, 31, 1000000}, {2, 32, 4819},
        {2, 36, 0},    {3, 22, 0},    {3, 34, 0},       {4, 21, 4815},    {4, 22, 4830},
        {4, 34, 4870}, {5, 23, 4817}, {5, 33, 4817},    {99, 22, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::to_string(f.kto) + " " + std::to_string(f.art));
        EXPECT_EQ(c1->getkonto(f.kto, f.art), f.konto);
    }
}

TEST_F(RegisterParameters, LookUpsByAssetNumber)
{
    EXPECT_EQ(c1->nextfree(true, 0), 1);
    books().exec(u"INSERT INTO AnlK (Betrieb, KtoNr, KS, Anschaffungsdatum) VALUES"
                 u" (1, 1, 'KST1', ?), (1, 2, '', 0), (1, 4, '', 0)"_s,
                 {tag(2020, 2, 3)});
    // Taken are 1, 2 and 4. Upwards from 0 the first gap is 3, upwards from 4 it is 5, and
    // downwards from 4 it is 3. Downwards from 2 there is no gap, and the starting number comes
    // back although it is taken.
    EXPECT_EQ(c1->nextfree(true, 0), 3);
    EXPECT_EQ(c1->nextfree(true, 4), 5);
    EXPECT_EQ(c1->nextfree(false, 4), 3);
    EXPECT_EQ(c1->nextfree(false, 2), 2);
    EXPECT_EQ(c1->getks(1), u"KST1"_s);
    EXPECT_EQ(c1->getks(9), QString());
    EXPECT_EQ(c1->getahdatum(1), tag(2020, 2, 3));
    // An asset that does not exist gives today's date, not 0, so callers cannot use the date to
    // tell whether it exists.
    EXPECT_EQ(c1->getahdatum(9), routines::heute());
    EXPECT_EQ(c1->getebpname(u"gibt es nicht"_s), u"???"_s);
    // The position is taken from the table itself, so the test does not depend on a particular
    // taxonomy entry; the assertion stops it if the table is empty.
    const QVariant position = books().selectValue(u"SELECT BilPos FROM Taxonomie LIMIT 1"_s);
    ASSERT_TRUE(position.isValid());
    EXPECT_EQ(c1->getebpname(position.toString()),
              books()
                  .selectValue(u"SELECT standardDe FROM Taxonomie WHERE BilPos = ?"_s, {position})
                  .toString());
}

} // namespace
} // namespace zelto::assets
