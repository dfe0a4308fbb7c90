/*
 * Fills the VAT tables with rows of its own and checks what the client data module reads from
 * them: the VAT case of a tax account, the VAT fields of accounts, rates by date or rate index,
 * and display settings. VAT cases and display settings are held in memory, so a change to them
 * counts only after holeglobalwerte() has run again. EU rates and cost centres share the table emd
 * and its numbers, and the last tests check that neither is taken for the other.
 */
#include "core/datamodule/client_data_module.h"

#include "core/datamodule/test_client.h"
#include "core/datamodule/vat_type.h"
#include "platform/db/database.h"
#include "platform/db/day_number.h"

#include <QDate>

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

class VatDataTest : public OpenClientTest {
protected:
    // Runs the statement in the database that the table belongs to, so a test need not know which
    // one that is. The table name still has to be written out in the SQL.
    void exec(db::Table &table, const QString &sql, const QVariantMap &params = {})
    {
        table.database().exec(sql, params);
    }
    // Replaces all VAT cases by keys 1 to count, each with the tax account base + key: with base
    // 9000, case 85 gets account 9085. A count of 0 just empties the table. The cache keeps its
    // old content until holeglobalwerte() runs.
    void setCases(int count, int taxAccountBase)
    {
        exec(module->USTCASES, u"DELETE FROM ustcases"_s);
        for (int schl = 1; schl <= count; ++schl)
            exec(module->USTCASES,
                 u"INSERT INTO ustcases (Schl, UStFall, Satz, UStKonto, Nr) "
                 "VALUES (:s, 'Fall', 1, :k, :s)"_s,
                 {{u"s"_s, schl}, {u"k"_s, taxAccountBase + schl}});
    }
    void addAccount(int nr, int ustart, int landstatus, const QString &ustidnr, int abzug)
    {
        exec(module->K,
             u"INSERT INTO K (Ktonr, Ktoart, Ustart, Landstatus, Ustidnr, Abzugsverfahren) "
             "VALUES (:nr, 3, :u, :l, :id, :a)"_s,
             {{u"nr"_s, nr},
              {u"u"_s, ustart},
              {u"l"_s, landstatus},
              {u"id"_s, ustidnr},
              {u"a"_s, abzug}});
    }
    // A setting can lie in either of two places: under its own number in the user's books or under
    // 1000000 + number in the client's, such as 1000127 for 127. Both are cleared, so that no row
    // left by the other storage mode hides a default.
    void clearUserSetting(int nr)
    {
        module->userBooks().exec(u"DELETE FROM eud WHERE art = :a"_s, QVariantMap{{u"a"_s, nr}});
        module->books().exec(u"DELETE FROM emd WHERE art = :a"_s,
                             QVariantMap{{u"a"_s, 1000000 + nr}});
    }
    static double day(int y, int m, int d) { return db::dayNumber(QDate(y, m, d)); }
};

TEST_F(VatDataTest, CacheHoldsEveryCaseAndShrinksOnReload)
{
    // More cases than the old fixed cache of 71 entries held.
    setCases(90, 9000);
    module->holeglobalwerte();
    ASSERT_EQ(module->ustfallcache.size(), 90u);
    // The cache is loaded in key order without gaps here, so index 89 holds key 90.
    EXPECT_EQ(module->ustfallcache[89].schl, 90);
    EXPECT_EQ(module->ustfallcache[89].satz, 1);
    EXPECT_EQ(module->ustfallcache[89].ustkonto, 9090);
    EXPECT_EQ(module->ustfallfuer(9085), 85);
    // Nine digits with "00" after the first: 100009085 % 100000000 = 9085, which is the account of
    // case 85.
    EXPECT_EQ(module->ustfallfuer(100009085), 85); // consolidated copy

    setCases(60, 8000);
    // Loading clears the cache before filling it; without that, the 90 old entries would stay in
    // front of the 60 new ones.
    module->holeglobalwerte();
    EXPECT_EQ(module->ustfallcache.size(), 60u);
    // A case of the earlier load is not found any more.
    EXPECT_EQ(module->ustfallfuer(9085), 0);
    EXPECT_EQ(module->ustfallfuer(8060), 60);
}

TEST_F(VatDataTest, TaxAccountCase)
{
    setCases(0, 0);
    exec(module->USTCASES, u"INSERT INTO ustcases (Schl, Satz, UStKonto) VALUES "
                           "(3, 1, 1776), (4, 1, 1576), (7, 2, 1576), (9, 1, 12345)"_s);
    exec(module->USTSAKTN, u"DELETE FROM ustsaktn"_s);
    // The row with the lower rate index is inserted second, so 11 can only come from the sorting
    // by Satzindex and not from the order of insertion.
    exec(module->USTSAKTN,
         u"INSERT INTO ustsaktn (Satzindex, Fall, Konto) VALUES (190001, 12, 1775), "
         "(70001, 11, 1775)"_s);
    module->holeglobalwerte();
    const struct {
        int nr;
        int fall;
    } cases[] = {
        {0, 0},         {1776, 3}, {1576, 4}, // tax account of cases 4 and 7: the lower key
        {100001776, 3},                       // consolidated copy of 1776
        {300012345, 9},                       // consolidated copy of 12345
        {110001776, 0},                       // second and third digits not "00": unchanged
        {10012345, 0},                        // eight digits: unchanged
        {1775, 11},                           // no case: the first ustsaktn row by rate index
        {4711, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(module->ustfallfuer(c.nr), c.fall) << c.nr;
    EXPECT_EQ(module->isinUSTST(1775), 11);
    // isinUSTST() does not look at the cached cases: 1776 is the tax account of case 3 but has no
    // row in ustsaktn, hence 0.
    EXPECT_EQ(module->isinUSTST(1776), 0);
}

TEST_F(VatDataTest, AccountVatFields)
{
    addAccount(70001, 0, 1, u"DE123"_s, 0);
    addAccount(70002, 1, 2, u"ATU999"_s, 1);
    addAccount(70003, 2, 3, u"FR777"_s, 0);
    addAccount(70004, 1, 4, u"CHE1"_s, 0);
    // A VAT ID is handed out only for the land statuses 2 and 4, so the stored "DE123" and "FR777"
    // come back empty. Any VAT status other than 0 admits VAT.
    const struct {
        int nr;
        QString ustidnr;
        int status;
        bool zugelassen;
        int abzug;
    } cases[] = {
        {70001, u""_s, 0, false, 0}, {70002, u"ATU999"_s, 1, true, 1},
        {70003, u""_s, 2, true, 0},  {70004, u"CHE1"_s, 1, true, 0},
        {79999, u""_s, 0, true, 0}, // missing account: admitted
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nr);
        EXPECT_EQ(module->getustidnr(c.nr), c.ustidnr);
        EXPECT_EQ(module->getuststatus(c.nr), c.status);
        EXPECT_EQ(module->isustzugelassen(c.nr), c.zugelassen);
        EXPECT_EQ(module->isabzugsverfahren(c.nr), c.abzug);
    }
    module->setuststatus(70001, 2);
    EXPECT_EQ(module->getuststatus(70001), 2);
    // The update matches no row for a missing account. It must neither fail nor create the
    // account, which the count below confirms.
    module->setuststatus(79999, 1);
    EXPECT_EQ(module->getuststatus(79999), 0);
    EXPECT_EQ(module->K.database().selectValue(u"SELECT COUNT(*) FROM K WHERE Ktonr = 79999"_s), 0);
}

TEST_F(VatDataTest, BaseAmountAccountAndLandStatus)
{
    exec(module->USTBMKTN, u"DELETE FROM USTBMKTN"_s);
    exec(module->USTBMKTN, u"INSERT INTO USTBMKTN (Konto, Schl) VALUES (8125, 41)"_s);
    EXPECT_EQ(module->bmkontofuer(8125), 41);
    EXPECT_EQ(module->bmkontofuer(8126), 0);

    exec(module->Laender, u"DELETE FROM Laender"_s);
    exec(module->Laender, u"INSERT INTO Laender (KFZ, Status) VALUES ('A', 2), ('CH', 3)"_s);
    // The code is trimmed before the lookup. A blank one gives 0 without a query, the same value
    // as an unknown country.
    EXPECT_EQ(module->getlandstatus(u" A "_s), 2);
    EXPECT_EQ(module->getlandstatus(u"CH"_s), 3);
    EXPECT_EQ(module->getlandstatus(u"XY"_s), 0);
    EXPECT_EQ(module->getlandstatus(u"  "_s), 0);
}

TEST_F(VatDataTest, EuMemberStateRateAtDate)
{
    // The number in emd is 200 + the member state, so 209 serves state 9. State 10 is left without
    // a row for the last check.
    module->books().exec(u"DELETE FROM emd WHERE art IN (209, 210)"_s);
    module->books().exec(u"INSERT INTO emd (art, ab, texta, werta) VALUES "
                         "(209, :a, '0.1', 0.20), (209, :b, 'kein', 0.21)"_s,
                         QVariantMap{{u"a"_s, day(2015, 1, 1)}, {u"b"_s, day(2016, 1, 1)}});
    // A rate counts from its first day on, and a date before all rows takes the earliest one: 2014
    // gives 0.20. The half day added to a date must not change the row found. Kind 1 is the
    // standard rate, kind 2 the reduced rate from the text column, and another kind gives 0.
    const struct {
        double dat;
        int ve;
        double satz;
    } cases[] =
        {
            {day(2015, 6, 30), 1, 0.20}, {day(2016, 1, 1), 1, 0.21},
            {day(2014, 1, 1), 1, 0.20},  {day(2015, 6, 30) + 0.5, 2, 0.1},
            {day(2016, 3, 1), 2, 0.21}, // reduced rate no number: the standard rate
            {day(2016, 3, 1), 3, 0.0},
        };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(module->geteusteuersatz(c.dat, 9, c.ve), c.satz) << c.dat << ' ' << c.ve;
    EXPECT_EQ(module->geteusteuersatz(day(2016, 1, 1), 10, 1), 0);
}

TEST_F(VatDataTest, VatStatusChoicesByAccountKind)
{
    const struct {
        int kind;
        QStringList texts;
        QList<int> values;
    } cases[] = {
        {1, {u"Nicht zugelassen"_s, u"Zugelassen"_s}, {0, 1}},
        {2, {u"Nicht zugelassen"_s, u"Vorsteuer"_s, u"Umsatzsteuer"_s}, {0, 1, 2}},
        {5, {u"Nicht zugelassen"_s, u"Zugelassen"_s}, {0, 1}},
        {6, {u"Nicht zugelassen"_s}, {0}},
    };
    for (const auto &c : cases) {
        // Starts with a stale entry, which must be gone afterwards because the list is replaced,
        // not extended.
        QList<TD_C1::UstArtChoice> liste{{u"alt"_s, 9}};
        module->getustartlist(c.kind, liste);
        QStringList texts;
        QList<int> values;
        for (const auto &choice : liste) {
            texts << choice.text;
            values << choice.wert;
        }
        EXPECT_EQ(texts, c.texts) << c.kind;
        EXPECT_EQ(values, c.values) << c.kind;
    }
}

TEST_F(VatDataTest, RateOfRateIndex)
{
    exec(module->USTST, u"DELETE FROM USTST"_s);
    // Index 190001 has a rate of 0 before its 0.19, and the first positive rate wins. Index 3 has
    // nothing but zeros and yields 0, as does index 4, which has no row.
    exec(module->USTST, u"INSERT INTO USTST (Art, Ab, Satz, Schl) VALUES "
                        "(1, 1, 0, 190001), (1, 2, 0.19, 190001), (3, 1, 0, 3), (3, 2, 0, 3)"_s);
    EXPECT_DOUBLE_EQ(module->getsatzfromschl(190001), 0.19);
    EXPECT_DOUBLE_EQ(module->getsatzfromschl(3), 0);
    EXPECT_DOUBLE_EQ(module->getsatzfromschl(4), 0);
}

TEST_F(VatDataTest, DisplaySettingsDefaultsAndStoredValues)
{
    // Both storage modes have to behave alike, so the whole sequence runs once for each.
    for (bool perUser : {false, true}) {
        SCOPED_TRACE(perUser ? "per user" : "per client");
        module->setNachUserSpeichern(perUser);
        for (int nr : {127, 128, 15, 16, 17, 21, 22})
            clearUserSetting(nr);
        module->holeglobalwerte();
        EXPECT_EQ(module->journalhintergrund, 15461355);
        EXPECT_EQ(module->fensterhintergrund, 14610415);
        EXPECT_TRUE(module->zeigeplusuebernahme);
        EXPECT_TRUE(module->zeigejahresabschluss);
        EXPECT_TRUE(module->zeigedatareset);
        EXPECT_FALSE(module->zeigejournalrohdaten);
        EXPECT_FALSE(module->zeigekontenrohdaten);

        // The text "1" hides the entries 15 to 17, while 21 and 22 appear only with a stored text
        // other than "1". So "0" leaves 16 visible and switches 21 on, and "1" hides 15 and keeps
        // 22 off.
        module->writeUserSetting(127, u"255"_s, std::nullopt, u"Farbe"_s);
        module->writeUserSetting(128, u"kein"_s, std::nullopt, u"Farbe"_s);
        module->writeUserSetting(15, u"1"_s, std::nullopt, u"Menü"_s);
        module->writeUserSetting(16, u"0"_s, std::nullopt, u"Menü"_s);
        module->writeUserSetting(21, u"0"_s, std::nullopt, u"Menü"_s);
        module->writeUserSetting(22, u"1"_s, std::nullopt, u"Menü"_s);
        // Written settings reach the module's fields only through this reload.
        module->holeglobalwerte();
        EXPECT_EQ(module->journalhintergrund, 255);
        EXPECT_EQ(module->fensterhintergrund, 14610415); // no integer: the default
        EXPECT_FALSE(module->zeigeplusuebernahme);
        EXPECT_TRUE(module->zeigejahresabschluss);
        EXPECT_TRUE(module->zeigejournalrohdaten);
        EXPECT_FALSE(module->zeigekontenrohdaten);
    }
}

TEST_F(VatDataTest, CostCentresAndEuRatesShareNumbersWithoutMixing)
{
    // Naming cost centre 20 leaves the rates of Austria (220) as they are.
    module->setkaks(200, 20, u"Vertrieb Österreich"_s);
    // The short form of the name ends after ten characters, the long form is complete.
    EXPECT_EQ(module->getkostenstellekontenname(20, true), u"Vertrieb Ö"_s);
    EXPECT_EQ(module->getkostenstellekontenname(20, false), u"Vertrieb Österreich"_s);
    EXPECT_DOUBLE_EQ(module->geteusteuersatz(day(2025, 3, 1), 20, 1), 0.20);
    EXPECT_DOUBLE_EQ(module->geteusteuersatz(day(2025, 3, 1), 20, 2), 0.10);
    // Naming the same cost centre again replaces its name, and the rates under the shared number
    // must survive this as well.
    module->setkaks(200, 20, u"Vertrieb AT"_s);
    EXPECT_EQ(module->getkostenstellekontenname(20, false), u"Vertrieb AT"_s);
    EXPECT_DOUBLE_EQ(module->geteusteuersatz(day(2025, 3, 1), 20, 2), 0.10);

    // A cost centre of an older file at 205 is a name, not an early German rate; a rate the EU
    // rates dialog added without description is a rate.
    module->books().exec(u"INSERT INTO emd (art, ab, texta, textb, descr) VALUES"
                         " (205, 0, 'Lager', 'Lager Nord', 'Kostenstelle')"_s);
    module->books().exec(
        u"INSERT INTO emd (art, ab, texta, werta) VALUES (205, :ab, '0,07', 0.2)"_s,
        QVariantMap{{u"ab"_s, day(2030, 1, 1)}});
    EXPECT_EQ(module->getkostenstellekontenname(5, true), u"Lager"_s);
    // The cost centre row starts at 0 and so lies before this date too; it must not be picked as
    // the rate.
    EXPECT_DOUBLE_EQ(module->geteusteuersatz(day(2014, 6, 1), 5, 1), 0.19);
    EXPECT_DOUBLE_EQ(module->geteusteuersatz(day(2030, 6, 1), 5, 1), 0.2);
    // A member state whose number holds only a cost centre has no rate.
    module->books().exec(u"DELETE FROM emd WHERE art = 210"_s);
    module->setkaks(200, 10, u"Zagreb"_s);
    EXPECT_EQ(module->geteusteuersatz(day(2025, 3, 1), 10, 1), 0);

    struct Case {
        int art;
        double ab;
        QString descr;
        bool rate;
    };
    // The first row is a plain rate, and the second shows that the description may be missing.
    // Each of the others breaks one condition: no start date, the description of a cost centre, or
    // a number outside 201 to 228.
    const Case cases[] = {
        {205, day(2015, 1, 1), u"DE"_s, true},
        {205, day(2015, 1, 1), QString(), true},
        {205, 0, QString(), false},
        {205, day(2015, 1, 1), u"Kostenstelle"_s, false},
        {229, day(2015, 1, 1), QString(), false},
        {200, day(2015, 1, 1), QString(), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isEuRateRow(c.art, c.ab, c.descr), c.rate) << c.art << ' ' << c.ab;
}

TEST_F(VatDataTest, EuRatesAreSeededBesideAnOldCostCentre)
{
    // Clears the whole range of EU rates, so that a rate found after reopening can only have been
    // seeded by it.
    module->books().exec(u"DELETE FROM emd WHERE art BETWEEN 201 AND 228"_s);
    module->books().exec(u"INSERT INTO emd (art, ab, texta, textb, descr) VALUES"
                         " (201, 0, 'Zentrale', 'Zentrale', 'Kostenstelle')"_s);
    reopen();
    // The cost centre already occupies number 201. Seeding must not take that row for an existing
    // rate and skip the state, nor may it overwrite the name.
    EXPECT_DOUBLE_EQ(module->geteusteuersatz(day(2025, 3, 1), 1, 1), 0.21);
    EXPECT_EQ(module->getkostenstellekontenname(1, true), u"Zentrale"_s);
}

} // namespace
} // namespace zelto::datamodule
