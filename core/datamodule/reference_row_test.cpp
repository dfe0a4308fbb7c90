/*
 * Pins down how ReferenceRow splits a line and what its readers return or throw. Rows are built
 * through parse, the only public way to make one from text. The second and third tests dereference
 * its result directly, which holds because their sample lines contain separators. The table-driven
 * cases name themselves through SCOPED_TRACE, so a failure inside the loop can be traced to its
 * input.
 */
#include "core/datamodule/reference_row.h"

#include "platform/db/day_number.h"

#include <gtest/gtest.h>

namespace zelto::datamodule {
namespace {

using namespace Qt::Literals::StringLiterals;

TEST(ReferenceRowTest, SplitsLinesIntoFields)
{
    struct Case {
        const char *name;
        QString line;
        // No value means that the line gives no row, which differs from ";", a row with one empty
        // field.
        std::optional<QStringList> fields;
    };
    // The {} and QString() entries are null strings; QString compares them equal to the empty
    // fields that splitting yields.
    const Case cases[] = {
        {"final separator adds no field", u"a;b;c;"_s, QStringList{u"a"_s, u"b"_s, u"c"_s}},
        {"without final separator", u"a;b;c"_s, QStringList{u"a"_s, u"b"_s, u"c"_s}},
        {"two separators give an empty field", u"a;;c"_s, QStringList{u"a"_s, {}, u"c"_s}},
        {"trailing empty field", u"a;b;;"_s, QStringList{u"a"_s, u"b"_s, {}}},
        {"single separator", u";"_s, QStringList{QString()}},
        {"no separator, no row", u"Kopfzeile"_s, std::nullopt},
        {"empty line, no row", QString(), std::nullopt},
        {"# is the paragraph sign", u"#12 UStG;x"_s, QStringList{u"§12 UStG"_s, u"x"_s}},
        {"ÿ is a line break", u"eins\u00FFzwei;"_s, QStringList{u"eins\r\nzwei"_s}},
        {"blanks are kept", u" a ; b "_s, QStringList{u" a "_s, u" b "_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<ReferenceRow> row = ReferenceRow::parse(c.line);
        // A mismatch ends the test here, so the expected list below is dereferenced only when it
        // exists.
        ASSERT_EQ(row.has_value(), c.fields.has_value());
        if (row) {
            EXPECT_EQ(row->fields(), *c.fields);
        }
    }
}

TEST(ReferenceRowTest, ReadsNumbersTheGermanWay)
{
    // Columns 0 to 8 run from "42" to the date. The two final separators leave one empty field in
    // column 9, since only the last empty part is dropped, hence the count of 10.
    const ReferenceRow row =
        *ReferenceRow::parse(u"42; 7 ;abc;0,19;1.5;1.234,5;Wahr;wahr;01.07.2020;;"_s);
    EXPECT_EQ(row.integer(0), 42);
    EXPECT_EQ(row.integer(1), 7);
    // "abc" is no integer, and the lenient reader answers 0 instead of throwing.
    EXPECT_EQ(row.integer(2), 0);
    EXPECT_DOUBLE_EQ(row.number(3), 0.19);
    // A decimal point or a thousands separator is no German number: 0, as a bad integer.
    EXPECT_DOUBLE_EQ(row.number(4), 0.0);
    EXPECT_DOUBLE_EQ(row.number(5), 0.0);
    EXPECT_TRUE(row.boolean(6));
    EXPECT_FALSE(row.boolean(7));
    EXPECT_EQ(row.date(8), db::dayNumber(QDate(2020, 7, 1)));
    EXPECT_EQ(row.count(), 10);
}

TEST(ReferenceRowTest, RequiredValuesFailWithAGermanMessage)
{
    // Four fields, the second one empty. Column 4 is therefore the first missing one, and its
    // message speaks of field 5.
    const ReferenceRow row = *ReferenceRow::parse(u"abc;;32.13.2020;1,5"_s);
    struct Case {
        const char *name;
        // The readers return different types; wrapping each call in a void function discards the
        // value and lets one table hold them all.
        std::function<void()> read;
        QString message;
    };
    const Case cases[] = {
        {"integer", [&] { row.strictInteger(0); }, u"'abc' ist kein gültiger Integerwert."_s},
        {"number", [&] { row.strictNumber(1); }, u"'' ist kein gültiger Gleitkommawert."_s},
        {"date", [&] { row.date(2); }, u"'32.13.2020' ist kein gültiges Datum."_s},
        {"empty date", [&] { row.date(1); }, u"'' ist kein gültiges Datum."_s},
        {"missing field", [&] { row.text(4); }, u"Das Feld 5 fehlt (die Zeile hat 4 Felder)."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.read();
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const ReferenceRow::Error &e) {
            EXPECT_EQ(e.message, c.message);
        }
    }
    // The strict reader accepts the decimal comma, also in a last field without a closing
    // separator.
    EXPECT_DOUBLE_EQ(row.strictNumber(3), 1.5);
}

} // namespace
} // namespace zelto::datamodule
