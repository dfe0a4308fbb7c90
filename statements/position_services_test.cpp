/*
 * Checks how a budget is read from an account's memo, how the Y-value list is built, and the two
 * taxonomy lookups. The budget cases are pure text and run from a table. The other tests use a
 * fixture with an open client: they write rows through its books, call the service and compare the
 * answer. An expected value thus follows from rows written just before or from taxonomy rows
 * already in the client.
 */
#include "statements/position_services.h"

#include "statements/statement_test_fixture.h"

#include <gtest/gtest.h>

namespace zelto::statements {
namespace {

TEST(BudgetTagTest, TheYearsTagWinsOverTheGeneralOne)
{
    struct Fall {
        const char *name;
        int jahr;
        const char16_t *memo;
        double etat;
    };
    // The year's tag wins as soon as it is present, even when empty: "[ETAT2024][ETAT]800" gives 0
    // for 2024, not 800.
    const Fall faelle[] = {
        {"empty memo", 2024, u"", 0},
        {"no tag", 2024, u"[ANREDE]Herr[N1]Muster", 0},
        {"general tag", 2023, u"[ETAT]12000", 12000},
        {"year's tag directly after the general one", 2024, u"[ETAT]12000[ETAT2024]-500", -500},
        {"general tag for another year", 2023, u"[ETAT]12000[ETAT2024]-500", 12000},
        {"blanks up to the next tag", 2024, u"[N1]Muster[ETAT2024] 1500 [BEM]frei", 1500},
        {"German number text", 2024, u"[ETAT]1.234,50", 1234.5},
        {"unreadable amount", 2024, u"[ETAT]zwölf", 0},
        {"tag without amount", 2024, u"[ETAT2024][ETAT]800", 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_DOUBLE_EQ(getetatansatz(f.jahr, QString::fromUtf16(f.memo)), f.etat);
    }
}

class PositionServicesTest : public StatementFixture {};

TEST_F(PositionServicesTest, YValueListNamesTheGroupsOfTheProfitAndLossAccounts)
{
    mandant(gmbh, {1800, 4400, 5400, 6300});
    // Account 1800 is no profit-and-loss account, so its value 7 must not show up in the list.
    konto(1800, u"Ywert = 7"_s);
    konto(4400, u"Ywert = 3"_s);
    konto(5400, u"Ywert = 1"_s);
    // Shares value 3 with account 4400; the two must give one entry.
    konto(6300, u"Ywert = 3"_s);
    module->books().exec(u"INSERT INTO EMD (Art, Ab, TextA, TextB, Descr) VALUES"
                         u" (203, 0, 'Nord', 'Filiale Nord', 'Kostenstelle')"_s);
    // The stale entry proves that the list is replaced, not appended to.
    QList<YWertEintrag> liste{{u"alt"_s, TYWERT{9}}};
    setywerteliste(*module, liste);
    QStringList texte;
    QList<qint16> werte;
    for (const YWertEintrag &e : liste) {
        texte << e.text;
        werte << e.ywert.value;
    }
    EXPECT_EQ(texte, (QStringList{u"Alle Positionen"_s, u"nicht benannt"_s, u"Filiale Nord"_s}));
    EXPECT_EQ(werte, (QList<qint16>{-1, 1, 3}));
}

TEST_F(PositionServicesTest, TaxonomyLookups)
{
    EXPECT_EQ(gettaxotag(*module, u"2450000001"_s), u"bs.eqLiab.liab.trade"_s);
    EXPECT_EQ(gettaxotag(*module, u"9999999999"_s), QString());

    // The root row exists here but carries no value. The deletion has to come last, because the
    // update needs the row.
    EXPECT_FALSE(isergverw(*module));
    module->books().exec(u"UPDATE Taxonomie SET Summe = -10 WHERE BilPos = '3700000000'"_s);
    EXPECT_TRUE(isergverw(*module));
    module->books().exec(u"DELETE FROM Taxonomie WHERE BilPos = '3700000000'"_s);
    EXPECT_FALSE(isergverw(*module));
}

} // namespace
} // namespace zelto::statements
