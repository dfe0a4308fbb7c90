/*
 * Checks the translation of filter texts from both sides: a table of filters with the exact SQL
 * and bound parameters they must give, and a table of texts that must throw DbError. Both tests
 * use the same small field list as resolver, so no database is needed.
 */
#include "platform/db/filter_expression.h"

#include "platform/db/db_error.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::db;

namespace {

std::optional<QString> resolve(const QString &name)
{
    // The stored spelling goes back, not the one asked for: FAELLIG in a filter has to come out as
    // "Faellig" in the SQL.
    for (const QString &field : {u"Art"_s, u"Faellig"_s, u"Erledigt"_s, u"Name"_s, u"1Mdat"_s}) {
        if (field.compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    return std::nullopt;
}

TEST(FilterExpression, RebuildsFieldsOperatorsAndBindsLiterals)
{
    struct Case {
        const char *name;
        QString filter;
        QString sql;
        QVariantList params;
    };
    // The SQL is compared character by character, blanks between the tokens included. Parameters
    // must match in type as well: whole numbers are expected as 64-bit integers, 1.5 as a double.
    const Case cases[] = {
        {"range of numbers",
         u"(Art>=800) AND (Art<900)"_s,
         u"( \"Art\" >= ? ) AND ( \"Art\" < ? )"_s,
         {800LL, 900LL}},
        {"booleans", u"FAELLIG AND NOT ERLEDIGT"_s, u"\"Faellig\" AND NOT \"Erledigt\""_s, {}},
        {"text with quote", u"Name = 'O''Neil; DROP'"_s, u"\"Name\" = ?"_s, {u"O'Neil; DROP"_s}},
        {"field starting with a digit", u"[1Mdat] <> 0"_s, u"\"1Mdat\" <> ?"_s, {0LL}},
        {"decimal", u"Art*1.5 <= 3"_s, u"\"Art\" * ? <= ?"_s, {1.5, 3LL}},
        {"like", u"name LIKE 'K%'"_s, u"\"Name\" LIKE ?"_s, {u"K%"_s}},
        {"list", u"Art in (1,3)"_s, u"\"Art\" IN ( ? , ? )"_s, {1LL, 3LL}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QVariantList params;
        EXPECT_EQ(filterToSql(c.filter, resolve, params), c.sql);
        EXPECT_EQ(params, c.params);
    }
}

TEST(FilterExpression, RejectsAnythingElse)
{
    const QString bad[] = {
        u"Art = 1; DROP TABLE EMD"_s,
        u"Art = 1 -- x"_s,
        u"Unbekannt = 1"_s,
        u"(Art = 1"_s,
        u"Art = 'offen"_s,
        u"Art IN (SELECT 1)"_s,
        u""_s,
        u"Art = \"x\""_s,
    };
    for (const QString &filter : bad) {
        SCOPED_TRACE(filter.toStdString());
        // Each case starts with an empty list, so parameters of an earlier filter cannot mix in.
        QVariantList params;
        EXPECT_THROW(filterToSql(filter, resolve, params), DbError);
    }
}

} // namespace
