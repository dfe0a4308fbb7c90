/*
 * Checks the rebuild of the work table against a ledger filled by the fixture, and the display
 * texts on plain values. A typical test posts bookings, runs the rebuild through liste and
 * compares the stored rows as text joined by bars. The expected rows rely on the table being read
 * back in insertion order, since the reading statements carry no ORDER BY. Each run replaces the
 * table, so anything needed from an earlier run must be read before the next one.
 */
#include "accounts/account_list_table.h"

#include "accounts/account_list_settings.h"
#include "core/datamodule/ledger_test_fixture.h"

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

// Adds short forms for rebuilding, summing and posting to the ledger fixture.
class AccountListTableTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because module is used right after it.
        LedgerFixture::SetUp();
        module->setwjstart(tag(2025, 1, 1));
    }

    // The list of `where` for the period, rows as "ktonr|aanfang|asoll|ahaben|aende".
    QStringList liste(int von, int bis, const QString &where = {}, bool erfolgZeitraum = false,
                      double faktor = 1)
    {
        // The initializers must follow the declaration order of the struct's members. werte is
        // left out and stays empty, so conditions passed to liste cannot contain placeholders.
        kontenlisteAufbauen(*module, {.wherestring = where,
                                      .orderbystring = u"ORDER BY ktonr"_s,
                                      .von = von,
                                      .bis = bis,
                                      .waehrungsfaktor = faktor,
                                      .erfolgZeitraum = erfolgZeitraum});
        return zeilen(u"SELECT ktonr, aanfang, asoll, ahaben, aende FROM ANSWER4"_s);
    }

    // Adds up the column over every stored row, the clearing row included.
    double summe(const QString &feld)
    {
        return module->books()
            .selectValue(u"SELECT SUM("_s + feld + u") FROM ANSWER4"_s)
            .toDouble();
    }

    void buche(int datum, int soll, int haben, double betrag)
    {
        // The qualified name is needed: this overload hides the one of the base class.
        LedgerFixture::buche({.datum = datum, .soll = soll, .haben = haben, .netto = betrag});
    }
};

TEST_F(AccountListTableTest, FieldsInTheirOrderAndRowsInQueryOrder)
{
    // Sorting by kind first puts the accounts of kind 1 before 4000 and 8400, which are of kind 2.
    kontenlisteAufbauen(*module, {.wherestring = u"WHERE (ktoart in (1,2))AND(vkto=0)"_s,
                                  .orderbystring = u"ORDER BY ktoart, ktonr"_s,
                                  .von = tag(2025, 1, 1),
                                  .bis = tag(2025, 12, 31)});
    // The definition is read back from the database, so the test sees the table as created and not
    // the constant it was made from.
    const db::TableDef stored = module->books().tableDef(u"ANSWER4"_s);
    QStringList namen;
    for (const db::FieldDef &f : stored.fields)
        namen << f.name;
    EXPECT_EQ(namen.join(u','), u"ktonr,ktoart,bezeichnung,aktivbilpos,passivbilpos,klasse,"
                                u"erstebuchung,letztebuchung,saldo,matchcode,kalkulation,aanfang,"
                                u"asoll,ahaben,aende,bilpos"_s);
    EXPECT_EQ(zeilen(u"SELECT ktonr FROM ANSWER4"_s),
              (QStringList{u"1000"_s, u"1576"_s, u"1776"_s, u"1999"_s, u"4000"_s, u"8400"_s}));
}

// A run replaces whatever the work table held: a table of an older layout, then the rows of the
// run before.
TEST_F(AccountListTableTest, ARunReplacesTheTableOfAnotherLayoutAndTheRowsOfTheLastRun)
{
    // A foreign column set forces the branch that drops and recreates the table; row 4711 must
    // disappear with it.
    module->books().exec(u"CREATE TABLE ANSWER4 (ktonr INTEGER, alt TEXT)"_s);
    module->books().exec(u"INSERT INTO ANSWER4 VALUES (4711, 'alt')"_s);
    const QString leer = u"|0.00|0.00|0.00|0.00"_s;
    EXPECT_EQ(liste(tag(2025, 1, 1), tag(2025, 12, 31), u"WHERE ktonr < 1500"_s),
              (QStringList{u"1000"_s + leer, u"1200"_s + leer, u"1210"_s + leer}));
    EXPECT_EQ(module->books().tableDef(u"ANSWER4"_s), answer4Layout());
    // The layout now matches, so this run takes the branch that only deletes rows; accounts from
    // the first run must not remain.
    EXPECT_EQ(liste(tag(2025, 1, 1), tag(2025, 12, 31), u"WHERE ktonr BETWEEN 8000 AND 9500"_s),
              (QStringList{u"8400"_s + leer, u"9000"_s + leer}));
    // A condition that matches no account leaves the table empty, without a clearing row.
    EXPECT_EQ(liste(tag(2025, 1, 1), tag(2025, 12, 31), u"WHERE ktonr = 0"_s), QStringList());
}

TEST_F(AccountListTableTest, PeriodFiguresFromTurnoversAndJournal)
{
    // Account 1000 receives 300 in February and pays out 50 and 20 in March, which leaves 230.
    buche(tag(2025, 2, 10), 1000, 8400, 300);
    buche(tag(2025, 3, 10), 4000, 1000, 50);
    buche(tag(2025, 3, 20), 4000, 1000, 20);
    struct Case {
        const char *name;
        int von, bis;
        QString kasse;
    };
    // In every case the last booking, on 20 March, is not before the start, so the figures come
    // from the ledger and not from the current balance. From 15 March the opening is 300 - 50 =
    // 250, and only the 20 falls inside the period. With the end before the start, opening and
    // closing both show the balance ahead of 20 March.
    const Case cases[] = {
        {"whole year", tag(2025, 1, 1), tag(2025, 12, 31), u"1000|0.00|300.00|70.00|230.00"_s},
        {"whole months from March", tag(2025, 3, 1), tag(2025, 3, 31),
         u"1000|300.00|0.00|70.00|230.00"_s},
        {"mid-month from the journal", tag(2025, 3, 15), tag(2025, 3, 25),
         u"1000|250.00|0.00|20.00|230.00"_s},
        {"end before start: no turnover", tag(2025, 3, 20), tag(2025, 3, 10),
         u"1000|250.00|0.00|0.00|250.00"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(liste(c.von, c.bis, u"WHERE ktonr = 1000"_s), QStringList{c.kasse});
    }
}

TEST_F(AccountListTableTest, LastBookingBeforeThePeriodShowsTheCurrentBalance)
{
    // Booked before 1 February, so the account is not requested from the ledger and its balance of
    // 80 serves as both opening and closing.
    buche(tag(2025, 1, 5), 1200, 8400, 80);
    EXPECT_EQ(liste(tag(2025, 2, 1), tag(2025, 2, 28), u"WHERE ktonr = 1200"_s),
              QStringList{u"1200|80.00|0.00|0.00|80.00"_s});
}

TEST_F(AccountListTableTest, IncomeAccountsOverThePeriodKeepTheSumsThroughAClearingRow)
{
    buche(tag(2024, 12, 31), 4000, 9000, 100); // opening balance 100 debit
    buche(tag(2025, 3, 10), 4000, 1000, 50);
    const int von = tag(2025, 1, 1);
    const int bis = tag(2025, 12, 31);

    // The run without the option is the baseline. Its sums have to be taken now, because the
    // second run overwrites the table.
    const QStringList ohne = liste(von, bis);
    EXPECT_TRUE(ohne.contains(u"4000|100.00|50.00|0.00|150.00"_s)) << ohne.join(u' ').toStdString();
    const double anfangOhne = summe(u"aanfang"_s);
    const double endeOhne = summe(u"aende"_s);

    const QStringList mit = liste(von, bis, {}, true);
    EXPECT_TRUE(mit.contains(u"4000|0.00|50.00|0.00|50.00"_s)) << mit.join(u' ').toStdString();
    // Account number 0 would sort first by ktonr; finding it last shows that the row is appended
    // after the query's rows.
    EXPECT_EQ(mit.last(), u"0|100.00|0.00|0.00|100.00"_s);
    EXPECT_EQ(zeilen(u"SELECT ktoart, bezeichnung, klasse FROM ANSWER4 WHERE ktonr = 0"_s),
              QStringList{u"0|Verrechnung Erfolgskonten|90"_s});
    // The opening sum is kept because the 100 taken from account 4000 reappears in the clearing
    // row.
    EXPECT_DOUBLE_EQ(summe(u"aanfang"_s), anfangOhne);
    EXPECT_DOUBLE_EQ(summe(u"aende"_s), endeOhne);
}

TEST_F(AccountListTableTest, NoClearingRowWhenIncomeAccountsStartAtZero)
{
    // Opening is 0 and closing 50 equals debit minus credit, so nothing is taken away and no third
    // row appears.
    buche(tag(2025, 3, 10), 4000, 1000, 50);
    EXPECT_EQ(liste(tag(2025, 1, 1), tag(2025, 12, 31), u"WHERE ktoart = 2"_s, true),
              (QStringList{u"4000|0.00|50.00|0.00|50.00"_s, u"8400|0.00|0.00|0.00|0.00"_s}));
}

TEST_F(AccountListTableTest, FiguresRoundedInTheDisplayCurrency)
{
    buche(tag(2025, 3, 10), 1000, 8400, 10.004);
    // In a currency of factor 2 the 10.004 are 20.008, shown as 20.01: stored 10.005.
    liste(tag(2025, 1, 1), tag(2025, 12, 31), u"WHERE ktonr = 1000"_s, false, 2);
    // The column sum is compared because the row text shows two decimals and would hide the third.
    // With one account selected, the sum is that account's value.
    EXPECT_NEAR(summe(u"asoll"_s), 10.005, 1e-9);
    EXPECT_NEAR(summe(u"aende"_s), 10.005, 1e-9);
}

TEST_F(AccountListTableTest, SearchValuesAreBound)
{
    // The map keys are written without the colon of the placeholders. Account 1000 lies outside
    // the range, while 1200 and 1999 show that both ends are included.
    kontenlisteAufbauen(*module, {.wherestring = u"WHERE (ktonr BETWEEN :p1 AND :p2)"_s,
                                  .werte = {{u"p1"_s, 1200}, {u"p2"_s, 1999}},
                                  .orderbystring = u"ORDER BY ktonr"_s,
                                  .von = tag(2025, 1, 1),
                                  .bis = tag(2025, 12, 31)});
    EXPECT_EQ(zeilen(u"SELECT ktonr FROM ANSWER4"_s),
              (QStringList{u"1200"_s, u"1210"_s, u"1576"_s, u"1776"_s, u"1999"_s}));
}

TEST(AccountListTexts, FieldsAsTheListShowsAndPrintsThem)
{
    EXPECT_EQ(kontonummerText(1200, 1), u"1200 B"_s);
    EXPECT_EQ(kontonummerText(10000, 3), u"10000 K"_s);
    EXPECT_EQ(kontonummerText(9000, 0), u"9000 S"_s);
    EXPECT_EQ(kontonummerText(0, 0), QString());
    struct Case {
        int art, bilpos, aktiv, passiv;
        QString grid, druck;
    };
    // In the third case bilpos is 0: the grid joins both positions with the asset side first,
    // while print starts with the liability side. In the fourth case both positions are equal and
    // print shows just one.
    const Case cases[] = {
        {1, 210701, 210701, 310100, u"210701"_s, u"210701/310100"_s},
        {1, 310100, 210701, 310100, u"310100"_s, u"310100/210701"_s},
        {3, 0, 210701, 310100, u"210701/310100"_s, u"310100/210701"_s},
        {4, 210701, 210701, 210701, u"210701"_s, u"210701"_s},
        {2, 0, 410100, 0, u"410100"_s, u"410100"_s},
        {5, 0, 110100, 0, u"110100"_s, u"110100"_s},
        {0, 0, 0, 0, QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.grid.toStdString());
        EXPECT_EQ(bilanzpositionText(c.art, c.bilpos, c.aktiv, c.passiv), c.grid);
        EXPECT_EQ(bilanzpositionDrucktext(c.art, c.bilpos, c.aktiv, c.passiv), c.druck);
    }
    EXPECT_EQ(buchungsdatumText(0), u"nicht benutzt"_s);
    // Dates are day numbers; 45658 stands for 1 January 2025.
    EXPECT_EQ(buchungsdatumText(45658), u"01.01.2025"_s);
}

} // namespace
} // namespace zelto::accounts
