/*
 * Runs the journal search against five booked rows and compares the counters found. Each case
 * fills a few fields of Journalsuche; gefunden() turns them into a condition, binds its values and
 * reads the rows in counter order. The bookings are chosen so that a wrong limit, a wildcard taken
 * literally or not, or a mixed-up OR and AND changes the list. The last test looks at the
 * condition itself, without a database.
 */
#include "accounts/journal_search.h"

#include "accounts/journal_query.h"
#include "core/datamodule/ledger_test_fixture.h"
#include "platform/db/query.h"

#include <gtest/gtest.h>

namespace zelto::accounts {
namespace {

using namespace Qt::Literals::StringLiterals;

class JournalSearchTest : public datamodule::LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        // Later than the five bookings, so an unreadable upper date leaves the range open to the
        // last of them.
        heute = tag(2025, 6, 30);
        // 1: sale with 19 % 2: purchase at 5.5 % 3: at 6 % 4: transfer 5: payment
        buche({.datum = tag(2025, 3, 1),
               .soll = 10000,
               .haben = 8400,
               .netto = 100,
               .steuer = 19,
               .usthaben = 1776,
               .kommentar = u"MÜLLER GmbH"_s,
               .beleg = u"    12"_s});
        // 11 on 200 is 5.5 % and the next booking's 3 on 50 is 6 %, two rates that whole percents
        // could not tell apart.
        buche({.datum = tag(2025, 3, 5),
               .soll = 4000,
               .haben = 70000,
               .netto = 200,
               .steuer = 11,
               .ustsoll = 1576,
               .kommentar = u"Zahlung Müller"_s,
               .beleg = u"   100"_s});
        buche({.datum = tag(2025, 3, 9),
               .soll = 4000,
               .haben = 70000,
               .netto = 50,
               .steuer = 3,
               .ustsoll = 1576,
               .kommentar = u"Rabatt 100% erhalten"_s,
               .beleg = u"   150"_s});
        // The comment contains "1000": if a typed "100%" kept its wildcard, this row would be
        // found as well. The net amount sits exactly on the limit 99,99 used below.
        buche({.datum = tag(2025, 4, 2),
               .soll = 1000,
               .haben = 1000,
               .netto = 99.99,
               .kommentar = u"Umbuchung 1000 Euro"_s,
               .beleg = u"    99"_s});
        // Without tax the gross amount equals the net 119, the same gross as 100 + 19 in the first
        // booking. "ABC" sorts above the padded numbers and below "ZZZZZZ", the limit used for an
        // empty upper document field.
        buche({.datum = tag(2025, 4, 20),
               .soll = 1200,
               .haben = 10000,
               .netto = 119,
               .kommentar = u"Meier"_s,
               .beleg = u"ABC"_s});
    }

    QList<int> gefunden(Journalsuche s, bool und = false)
    {
        // `s` is a copy, so the cases can leave out the reference day.
        s.heute = heute;
        // One condition supplies both the SQL text and the values, which keeps the parameters in
        // step.
        const SqlBedingung b = journalsuchbedingung(s, und);
        db::Query q(module->books(), journalSql(b, u"ORDER BY zaehler"_s));
        werteBinden(q, b);
        q.open();
        QList<int> zaehler;
        for (; !q.eof(); q.next())
            zaehler << q.fieldByName(u"Zaehler"_s).asInteger();
        return zaehler;
    }

    int heute = 0;
};

TEST_F(JournalSearchTest, Criteria)
{
    struct Case {
        const char *name;
        Journalsuche suche;
        bool und;
        QList<int> zaehler;
    };
    // The last two cases separate AND from OR. Account 4000 matches 2 and 3, the dates 6 March to
    // 30 April match 3, 4 and 5, and AND leaves 3. Account 1200 matches only 5, 2 April only 4,
    // and OR gives both.
    const Case cases[] = {
        {"account from 1200 without upper bound: any of the four accounts",
         {.kontoVon = u"1200"_s},
         false,
         {1, 2, 3, 5}},
        {"tax account counts", {.kontoVon = u"1576"_s, .kontoBis = u"1576"_s}, false, {2, 3}},
        {"comment in lower case with umlaut", {.kommentar = u"müller"_s}, false, {1, 2}},
        {"percent sign matched literally", {.kommentar = u"100%"_s}, false, {3}},
        {"net from 100 without upper bound", {.nettoVon = u"100"_s}, false, {1, 2, 5}},
        {"net up to 99,99", {.nettoBis = u"99,99"_s}, false, {3, 4}},
        {"rate 5,5 to 5,5 finds 5.5 % only",
         {.satzVon = u"5,5"_s, .satzBis = u"5,5"_s},
         false,
         {2}},
        {"rate 19", {.satzVon = u"19"_s, .satzBis = u"19"_s}, false, {1}},
        {"tax from 10 to 20", {.steuerVon = u"10"_s, .steuerBis = u"20"_s}, false, {1, 2}},
        {"gross exactly 119", {.bruttoVon = u"119"_s, .bruttoBis = u"119"_s}, false, {1, 5}},
        {"document date in March",
         {.datumVon = u"1.3.2025"_s, .datumBis = u"31.03.2025"_s},
         false,
         {1, 2, 3}},
        {"unreadable date counts as today",
         {.datumVon = u"1.4.2025"_s, .datumBis = u"xx"_s},
         false,
         {4, 5}},
        {"document from 100 without upper bound", {.belegVon = u"100"_s}, false, {2, 3, 5}},
        {"and: account range and date range",
         {.kontoVon = u"4000"_s,
          .kontoBis = u"4000"_s,
          .datumVon = u"6.3.2025"_s,
          .datumBis = u"30.4.2025"_s},
         true,
         {3}},
        {"or: account range or date range",
         {.kontoVon = u"1200"_s,
          .kontoBis = u"1200"_s,
          .datumVon = u"2.4.2025"_s,
          .datumBis = u"2.4.2025"_s},
         false,
         {4, 5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gefunden(c.suche, c.und), c.zaehler);
    }
}

TEST_F(JournalSearchTest, AmountsTypedInTheDisplayCurrency)
{
    // Gets counter 6. The typed 120 divided by the factor 2 is the stored 60; compared without
    // conversion, 120 would match none of the six rows.
    buche({.datum = tag(2025, 5, 1), .soll = 1000, .haben = 8400, .netto = 60});
    EXPECT_EQ(gefunden({.nettoVon = u"120"_s, .nettoBis = u"120"_s, .waehrungsfaktor = 2}),
              QList<int>{6});
}

TEST(JournalSearch, NothingFilledGivesNoCondition)
{
    EXPECT_TRUE(journalsuchbedingung({}, false).leer());
    // With a single criterion there is nothing to join, so the AND leaves no trace in the text.
    const SqlBedingung b = journalsuchbedingung({.kommentar = u"a_b"_s}, true);
    EXPECT_EQ(b.text, u"(ZELTO_FOLD(kommentar) LIKE ZELTO_FOLD(:p1) ESCAPE '\\')"_s);
    // The value is %a\_b%: the backslash named in ESCAPE makes the underscore match itself, where
    // a bare one would also match "axb". The outer percent signs stay wildcards, so the text may
    // stand anywhere in the comment.
    EXPECT_EQ(b.werte.value(u"p1"_s).toString(), u"%a\\_b%"_s);
}

} // namespace
} // namespace zelto::accounts
