#include "platform/db/field_type.h"

#include "platform/db/day_number.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::db;

namespace {

TEST(FieldType, DeclaredTypesReadBackAsTheirFieldType)
{
    const FieldType all[] = {FieldType::String,   FieldType::Memo,     FieldType::Boolean,
                             FieldType::SmallInt, FieldType::Integer,  FieldType::LargeInt,
                             FieldType::Float,    FieldType::Currency, FieldType::Date,
                             FieldType::Time,     FieldType::DateTime, FieldType::Blob,
                             FieldType::Graphic};
    for (FieldType type : all) {
        SCOPED_TRACE(declaredType(type, 12).toStdString());
        int size = -1;
        EXPECT_EQ(fieldTypeFromDeclared(declaredType(type, 12), &size), type);
        EXPECT_EQ(size, type == FieldType::String ? 12 : 0);
    }
    int size = 0;
    EXPECT_EQ(fieldTypeFromDeclared(u"char(8)"_s, &size), FieldType::String);
    EXPECT_EQ(size, 8);
    EXPECT_EQ(fieldTypeFromDeclared(u"MEMO"_s), FieldType::Memo);
    EXPECT_EQ(fieldTypeFromDeclared(u"FLOAT"_s), FieldType::Float);
}

TEST(FieldType, ValuesConvertToStorageForm)
{
    struct Case {
        const char *name;
        FieldType type;
        int size;
        QVariant input;
        std::optional<QVariant> expected;
    };
    const Case cases[] = {
        {"string cut to size", FieldType::String, 6, u"Rechnung"_s, QVariant(u"Rechnu"_s)},
        {"memo keeps all", FieldType::Memo, 0, u"Rechnung"_s, QVariant(u"Rechnung"_s)},
        {"memo keeps bytes", FieldType::Memo, 0, QByteArray("%PDF\xff\x00", 6),
         QVariant(QByteArray("%PDF\xff\x00", 6))},
        {"bytes into a string are text", FieldType::String, 10, QByteArray("Gr\xc3\xbc\xc3\x9f"),
         QVariant(u"Grüß"_s)},
        {"number into text is German", FieldType::String, 10, 1.5, QVariant(u"1,5"_s)},
        {"German amount", FieldType::Float, 0, u"1.234,56"_s, QVariant(1234.56)},
        {"plain decimal", FieldType::Currency, 0, u"12.5"_s, QVariant(12.5)},
        {"not a number", FieldType::Float, 0, u"zwölf"_s, std::nullopt},
        {"integer rounds", FieldType::Integer, 0, 2.6, QVariant(qlonglong(3))},
        {"integer text", FieldType::SmallInt, 0, u" 42 "_s, QVariant(qlonglong(42))},
        {"empty text clears", FieldType::Integer, 0, u""_s, QVariant()},
        {"boolean word", FieldType::Boolean, 0, u"Ja"_s, QVariant(qlonglong(1))},
        {"boolean nonsense", FieldType::Boolean, 0, u"vielleicht"_s, std::nullopt},
        {"date text", FieldType::Date, 0, u"01.01.2024"_s, QVariant(qlonglong(45292))},
        {"date from QDate", FieldType::Date, 0, QDate(2024, 1, 1), QVariant(qlonglong(45292))},
        {"date nonsense", FieldType::Date, 0, u"gestern"_s, std::nullopt},
        {"null stays unassigned", FieldType::Float, 0, QVariant(), QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toStorage(c.type, c.size, c.input), c.expected);
    }
}

} // namespace
