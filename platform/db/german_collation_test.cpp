/*
 * Checks the German folding at three levels: pairs of texts compared in both directions,
 * incomplete UTF-8 given as raw bytes, and the fold function called from SQL on a test database.
 * The first two need no connection; the last also shows that the function is available on the
 * fixture's connection.
 */
#include "platform/db/german_collation.h"

#include "platform/db/db_test_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using zelto::db::compareGerman;

namespace {

// Only the sign of a comparison is promised, so results are reduced to -1, 0 or 1 before they are
// checked: for 5 this is 1 - 0, for -3 it is 0 - 1.
int sign(int v)
{
    return (v > 0) - (v < 0);
}

TEST(GermanCollation, FoldsCaseUmlautsAndSharpS)
{
    struct Case {
        const char *name;
        QString a;
        QString b;
        int expected;
    };
    const Case cases[] = {
        {"case only", u"MÜLLER"_s, u"müller"_s, 0},
        {"umlaut is its base letter", u"Müller"_s, u"Muller"_s, 0},
        {"capital umlaut", u"Äpfel"_s, u"apfel"_s, 0},
        {"sharp s is ss", u"Straße"_s, u"STRASSE"_s, 0},
        {"capital sharp s", u"STRAẞE"_s, u"strasse"_s, 0},
        {"accent is its base letter", u"Café"_s, u"CAFE"_s, 0},
        {"umlaut sorts with a, before b", u"Ärger"_s, u"Bauer"_s, -1},
        {"umlaut between its neighbours", u"Äpfel"_s, u"Aprikose"_s, -1},
        {"o umlaut after n", u"Öl"_s, u"Nase"_s, 1},
        {"prefix first", u"Haus"_s, u"Häuser"_s, -1},
        {"ss against s+t", u"Maß"_s, u"Mast"_s, -1},
        {"digits before letters", u"1000"_s, u"A"_s, -1},
        {"empty first", u""_s, u"a"_s, -1},
        {"plain order", u"Zebra"_s, u"apfel"_s, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sign(compareGerman(c.a, c.b)), c.expected);
        // Swapping the texts must flip the sign; an index sorted by a collation without this
        // property would not be searchable.
        EXPECT_EQ(sign(compareGerman(c.b, c.a)), -c.expected);
    }
}

TEST(GermanCollation, BrokenUtf8ComparesWithoutCrash)
{
    // Both arrays end inside a sequence: C3 announces one more byte and has none, E2 announces two
    // and has one. They carry no terminating NUL, hence the explicit lengths below.
    const char broken[] = {'a', char(0xC3)};
    const char truncated[] = {'a', char(0xE2), char(0x82)};
    EXPECT_NE(compareGerman(broken, 2, "a", 1), 0);
    EXPECT_NE(compareGerman(truncated, 3, "a", 1), 0);
    EXPECT_EQ(compareGerman(broken, 2, broken, 2), 0);
}

using GermanFold = zelto::db::testing::DbTest;

// The fold function finds a word whatever its letter case and umlaut spelling, as the collation
// compares; a NULL stays NULL.
TEST_F(GermanFold, ContainmentIgnoresCaseAndUmlauts)
{
    EXPECT_EQ(zelto::db::foldGerman(u"MÜLLER Straße"_s), u"muller strasse"_s);
    db->exec(u"CREATE TABLE t (k TEXT)"_s);
    // 'Mueller' is there as a counterexample: ü folds to u, not to ue, so the search for "müller"
    // must not find it.
    db->exec(u"INSERT INTO t VALUES ('MÜLLER GmbH'), ('Zahlung Müller'), ('Mueller'), ('Meier')"_s);
    EXPECT_EQ(db->selectValue(u"SELECT group_concat(k, '|') FROM t WHERE ZELTO_FOLD(k) LIKE"
                              u" ZELTO_FOLD(:m)"_s,
                              QVariantMap{{u"m"_s, u"%müller%"_s}})
                  .toString(),
              u"MÜLLER GmbH|Zahlung Müller"_s);
    EXPECT_TRUE(db->selectValue(u"SELECT ZELTO_FOLD(NULL) IS NULL"_s).toBool());
}

} // namespace
