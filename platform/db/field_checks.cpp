/*
 * Translates a field's default value and limits into SQL column clauses and reads them back from
 * an existing table. fieldCheckSql writes the DEFAULT and CHECK parts, and readFieldChecks
 * restores them into a TableDef from the column defaults and the CREATE text. Both directions
 * depend on the same spelling, so a change to the literals, the clock expressions or the CHECK
 * layout has to be made on both sides.
 */
#include "platform/db/field_checks.h"

#include "platform/db/db_error.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace zelto::db {

namespace {

// Day 0 of the program's day numbers (30.12.1899) as a Julian day.
const QString julianDayZero = u"2415018.5"_s;

QString clockSql(FieldType type)
{
    const QString now = u"julianday('now', 'localtime')"_s;
    switch (type) {
    case FieldType::Date:
        // Noon on 01.01.2024 is Julian day 2460311.0; minus 2415018.5 that is 45292.5, and the
        // cast leaves day 45292.
        return u"CAST(%1 - %2 AS INTEGER)"_s.arg(now, julianDayZero);
    case FieldType::Time:
        // Subtracting the start of the same day leaves only the fraction, 0.5 at noon.
        return u"%1 - julianday('now', 'localtime', 'start of day')"_s.arg(now);
    default:
        return u"%1 - %2"_s.arg(now, julianDayZero);
    }
}

bool isClock(const FieldDef &f, const QVariant &v)
{
    if (v.typeId() != QMetaType::QString)
        return false;
    const QString s = v.toString().toUpper();
    // The words count in any letter case, but only for date and time types; in a text field
    // "today" stays ordinary text.
    return (s == u"TODAY"_s || s == u"NOW"_s) &&
           (f.type == FieldType::Date || f.type == FieldType::Time ||
            f.type == FieldType::DateTime);
}

QString literal(const FieldDef &f, const QVariant &v)
{
    const std::optional<QVariant> stored = toStorage(f.type, f.size, v);
    if (!stored || f.type == FieldType::Blob || f.type == FieldType::Graphic)
        throw DbError(u"Der Wert \"%1\" passt nicht zum Feld \"%2\"."_s.arg(v.toString(), f.name));
    // Quotes are doubled for SQL: O'Neil becomes 'O''Neil', which fromLiteral turns back.
    if (isTextType(f.type))
        return u'\'' + stored->toString().replace(u'\'', u"''"_s) + u'\'';
    if (isIntegerVariant(*stored))
        return QString::number(stored->toLongLong());
    // Seventeen digits bring the same double back when read, and the exponent form they may take
    // is covered by the CHECK pattern.
    return QString::number(stored->toDouble(), 'g', 17);
}

QVariant fromLiteral(const FieldDef &f, const QString &text)
{
    // Tested first, so a quoted text containing "julianday" is not taken for a clock default.
    if (text.startsWith(u'\''))
        return text.mid(1, text.size() - 2).replace(u"''"_s, u"'"_s);
    // The type decides the word, so a Date default entered as NOW comes back as TODAY.
    if (text.contains(u"julianday"_s))
        return f.type == FieldType::Date ? u"TODAY"_s : u"NOW"_s;
    if (!isNumericType(f.type))
        return text;
    bool isInteger = false;
    // Whole numbers stay integers except in the fractional types, where "5" comes back as 5.0.
    const qlonglong i = text.toLongLong(&isInteger);
    if (isInteger && f.type != FieldType::Float && f.type != FieldType::Currency &&
        f.type != FieldType::Time && f.type != FieldType::DateTime)
        return i;
    return text.toDouble();
}

} // namespace

QString fieldCheckSql(const FieldDef &f)
{
    QString sql = u" DEFAULT "_s;
    // Checked before literal(), which would treat the word as a value to store. SQLite requires
    // the parentheses around a default that is an expression.
    if (isClock(f, f.defaultValue))
        sql += u'(' + clockSql(f.type) + u')';
    else if (f.defaultValue.isValid())
        sql += literal(f, f.defaultValue);
    else
        sql += emptyLiteral(f.type);
    const QString name = quoteIdentifier(f.name);
    // Each limit is optional and inclusive. Passing name and value in one arg() call keeps a "%2"
    // inside the name from being replaced.
    if (f.minValue.isValid())
        sql += u" CHECK (%1 >= %2)"_s.arg(name, literal(f, f.minValue));
    if (f.maxValue.isValid())
        sql += u" CHECK (%1 <= %2)"_s.arg(name, literal(f, f.maxValue));
    return sql;
}

void readFieldChecks(TableDef &def, const QString &createSql, const QStringList &defaults)
{
    // Both lists run in column order, and a shorter list of defaults leaves the remaining fields
    // as they are.
    for (int i = 0; i < def.fields.size() && i < defaults.size(); ++i) {
        FieldDef &f = def.fields[i];
        // The empty literal is what fieldCheckSql writes for a field without a default, so it is
        // read back as none.
        if (f.type == FieldType::AutoInc || defaults[i].isEmpty() ||
            defaults[i] == emptyLiteral(f.type))
            continue;
        f.defaultValue = fromLiteral(f, defaults[i]);
    }
    // The CHECK clauses, found outside of text literals (a default text may look like one).
    static const QRegularExpression check(
        uR"re(CHECK \("([^"]+)" (>=|<=) ('(?:[^']|'')*'|[-+0-9.eE]+)\))re"_s);
    bool inText = false;
    for (qsizetype at = 0; at < createSql.size(); ++at) {
        if (createSql[at] == u'\'') {
            // A doubled quote inside a text flips this twice and leaves the scan inside the text.
            inText = !inText;
            continue;
        }
        if (inText || createSql[at] != u'C')
            continue;
        // Anchored, so the clause must begin at this very "C"; an unanchored search could jump
        // ahead into a text literal.
        const QRegularExpressionMatch m =
            check.match(createSql, at, QRegularExpression::NormalMatch,
                        QRegularExpression::AnchorAtOffsetMatchOption);
        if (!m.hasMatch())
            continue;
        const int index = def.fieldIndex(m.captured(1));
        // A clause naming a column that is not in the definition is passed over.
        if (index >= 0) {
            FieldDef &f = def.fields[index];
            (m.captured(2) == u">="_s ? f.minValue : f.maxValue) = fromLiteral(f, m.captured(3));
        }
        // Stops on the clause's last character; the loop's own step then moves past it, and any
        // quotes within the clause are not counted.
        at = m.capturedEnd() - 1;
    }
}

} // namespace zelto::db
