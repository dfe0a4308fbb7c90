/*
 * Checks the account search at three levels: how a balance edit is read, which condition text and
 * bound values a set of criteria gives, and which accounts that condition finds. The first two
 * need no database. For the third, `SetUp` gives a few accounts of the ledger fixture telling
 * balances and texts, and `gefunden` turns criteria into a condition, binds its values and
 * collects the account numbers. The expected lists rest on the fixture's accounts together with
 * these changes, so a new account or another balance there can shift several cases at once.
 */
#include "accounts/account_search.h"

#include "core/datamodule/ledger_test_fixture.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(AccountSearch, BalanceEditsReadSidesAndGermanNumbers)
{
    struct Case {
        QString text;
        double wert;
    };
    // The odd inputs fix the reading rules. A side letter alone and an empty edit give 0, "HS12"
    // has a second letter where the number should begin and gives 0, and "12H5" keeps the number
    // before the letter and drops the rest, so -12.
    const Case cases[] = {
        {u"S500"_s, 500},  {u"500S"_s, 500},       {u"500"_s, 500},    {u"H200"_s, -200},
        {u"200H"_s, -200}, {u"1.234,5"_s, 1234.5}, {u"S"_s, 0},        {u""_s, 0},
        {u"HS12"_s, 0},    {u"12H5"_s, -12},       {u"12,5S"_s, 12.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_DOUBLE_EQ(saldoAusEingabe(c.text), c.wert);
    }
}

TEST(AccountSearch, ConditionTextHasPlaceholdersOnly)
{
    // Only the upper number edit is filled in, so the lower bound has to come from its default, 1.
    // The values are numbered in the order of the terms: two for the range, then the name, then
    // the matchcode.
    Kontensuche s;
    s.nummerBis = u"1999"_s;
    s.bezeichnung = u"O'Neill"_s;
    s.matchcode = u"müller"_s;
    const SqlBedingung oder = kontensuchbedingung(s, false);
    EXPECT_EQ(oder.text,
              u"(ktonr BETWEEN :p1 AND :p2) OR (ZELTO_FOLD(bezeichnung) LIKE ZELTO_FOLD(:p3)"
              u" ESCAPE '\\') OR (matchcode LIKE :p4 ESCAPE '\\')"_s);
    EXPECT_EQ(oder.werte.value(u"p1"_s).toInt(), 1);
    EXPECT_EQ(oder.werte.value(u"p2"_s).toInt(), 1999);
    // The apostrophe is not doubled, because the text travels as a bound value and is not part of
    // the SQL.
    EXPECT_EQ(oder.werte.value(u"p3"_s).toString(), u"%O'Neill%"_s);
    // The matchcode is turned into capitals with "ü" as "UE" before it is bound, which is why its
    // term needs no ZELTO_FOLD. The wildcard stands at the end alone, which makes it a prefix
    // search.
    EXPECT_EQ(oder.werte.value(u"p4"_s).toString(), u"MUELLER%"_s);
    EXPECT_TRUE(kontensuchbedingung(s, true).text.contains(u") AND ("_s));
    EXPECT_TRUE(kontensuchbedingung(Kontensuche{}, true).leer());
    // "Suche (und)" with the matchcode alone: one term, no connector.
    Kontensuche nurMatchcode;
    nurMatchcode.matchcode = u"ab"_s;
    EXPECT_EQ(kontensuchbedingung(nurMatchcode, true).text, u"(matchcode LIKE :p1 ESCAPE '\\')"_s);
}

TEST(AccountSearch, SameTextInPostalCodeAndTownGivesTheTermTwice)
{
    // Postal code and town share the stretch between "[ORT]" and "[TEL]", so equal input gives
    // equal patterns. Each criterion still gets a placeholder of its own.
    Kontensuche s;
    s.plz = u"Berlin"_s;
    s.ort = u"Berlin"_s;
    const SqlBedingung b = kontensuchbedingung(s, false);
    EXPECT_EQ(b.werte.value(u"p1"_s), b.werte.value(u"p2"_s));
    EXPECT_EQ(b.werte.value(u"p1"_s).toString(), u"%[ORT]%Berlin%[TEL]%"_s);
}

// The search run on a client's accounts, as the account list runs it.
class AccountSearchQueryTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        db::Database &books = module->books();
        // Accounts 1000 and 1776 lie exactly on the ends of the range from 200 credit to 500
        // debit, while 70000 and 1200 lie one cent outside. The balance cases thus show that both
        // ends belong to the range.
        books.exec(u"UPDATE K SET Saldo = 500 WHERE Ktonr = 1000"_s);
        books.exec(u"UPDATE K SET Saldo = -200 WHERE Ktonr = 1776"_s);
        books.exec(u"UPDATE K SET Saldo = -200.01 WHERE Ktonr = 70000"_s);
        books.exec(u"UPDATE K SET Saldo = 500.01 WHERE Ktonr = 1200"_s);
        books.exec(u"UPDATE K SET Bezeichnung = 'O''Neill & Söhne', Matchcode = 'ONEILL',"
                   u" Data = '[ANREDE]1[N1]Paddy O''Neill[N2]Söhne[STR]Hauptstraße 1[ORT]10115"
                   u" Berlin[TEL]030 123[FAX]030 124[@]info@oneill.de[EOSEARCHDATA]'"
                   u" WHERE Ktonr = 10000"_s);
        // "50%" here and "50 Prozent" on 70000 work as a pair: were the typed "%" a wildcard, a
        // search for "50%" would find both accounts, and "50_" would too.
        books.exec(u"UPDATE K SET Bezeichnung = 'Rabatt 50% Kunde', Matchcode = 'MUELLER'"
                   u" WHERE Ktonr = 10001"_s);
        books.exec(u"UPDATE K SET Bezeichnung = 'Rabatt 50 Prozent' WHERE Ktonr = 70000"_s);
    }

    // Needs at least one criterion: an empty condition would leave WHERE with nothing after it.
    QStringList gefunden(const Kontensuche &s, bool und = false)
    {
        const SqlBedingung b = kontensuchbedingung(s, und);
        db::Query q(module->books(),
                    u"SELECT ktonr FROM k WHERE "_s + b.text + u" ORDER BY ktonr"_s);
        // The values must be bound before the query is opened, since the text holds nothing but
        // placeholders for them.
        werteBinden(q, b);
        q.open();
        QStringList nummern;
        for (; !q.eof(); q.next())
            nummern << q.field(0).asString();
        return nummern;
    }
};

TEST_F(AccountSearchQueryTest, Criteria)
{
    struct Case {
        const char *name;
        Kontensuche suche;
        bool und;
        QStringList konten;
    };
    // The balance cases type the debit end first, so the range has to work with its larger end in
    // front. With factor 2, S1000 and S999 become 500 and 499.5, which leaves account 1000 with
    // its 500. "hauptstrasse" finds "Hauptstraße", so "ß" counts as "ss". In the last two cases,
    // "and" drops 10000 because its name lacks "Rabatt", and "or" adds it to 1000 through its
    // matchcode ONEILL.
    const Case cases[] = {
        {"only the second number edit",
         {.nummerBis = u"1999"_s},
         false,
         {u"1000"_s, u"1200"_s, u"1210"_s, u"1576"_s, u"1776"_s, u"1999"_s}},
        {"number from 9000 up",
         {.nummerVon = u" 9000 "_s},
         false,
         {u"9000"_s, u"9999"_s, u"10000"_s, u"10001"_s, u"70000"_s}},
        {"balance from 200 credit to 500 debit",
         {.saldoVon = u"S500"_s, .saldoBis = u"H200"_s},
         false,
         {u"1000"_s, u"1210"_s, u"1576"_s, u"1776"_s, u"1999"_s, u"4000"_s, u"8400"_s, u"9000"_s,
          u"9999"_s, u"10000"_s, u"10001"_s}},
        {"500S as S500",
         {.saldoVon = u"500S"_s, .saldoBis = u"H200"_s},
         false,
         {u"1000"_s, u"1210"_s, u"1576"_s, u"1776"_s, u"1999"_s, u"4000"_s, u"8400"_s, u"9000"_s,
          u"9999"_s, u"10000"_s, u"10001"_s}},
        {"balance in a currency of factor 2",
         {.saldoVon = u"S1000"_s, .saldoBis = u"S999"_s, .waehrungsfaktor = 2},
         false,
         {u"1000"_s}},
        {"apostrophe found literally", {.bezeichnung = u"o'neill"_s}, false, {u"10000"_s}},
        {"percent sign found literally", {.bezeichnung = u"50%"_s}, false, {u"10001"_s}},
        {"underscore is no wildcard", {.bezeichnung = u"50_"_s}, false, {}},
        {"umlaut in any case", {.bezeichnung = u"SÖHNE"_s}, false, {u"10000"_s}},
        {"name line 2", {.name = u"söhne"_s}, false, {u"10000"_s}},
        {"street", {.strasse = u"hauptstrasse"_s}, false, {u"10000"_s}},
        {"postal code", {.plz = u"10115"_s}, false, {u"10000"_s}},
        {"fax", {.telFax = u"124"_s}, false, {u"10000"_s}},
        {"e-mail", {.email = u"@oneill"_s}, false, {u"10000"_s}},
        {"town is no street", {.strasse = u"Berlin"_s}, false, {}},
        {"matchcode prefix with umlaut", {.matchcode = u"mül"_s}, true, {u"10001"_s}},
        {"and: both criteria",
         {.nummerVon = u"10000"_s, .bezeichnung = u"Rabatt"_s},
         true,
         {u"10001"_s, u"70000"_s}},
        {"or: either criterion",
         {.nummerBis = u"1000"_s, .matchcode = u"ONE"_s},
         false,
         {u"1000"_s, u"10000"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gefunden(c.suche, c.und), c.konten);
    }
}

} // namespace
} // namespace zelto::accounts
