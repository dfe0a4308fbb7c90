/*
 * Reads and writes the partner, parent and business id rows that share the table `emd` with cost
 * types and cost centres. Every access picks its row by number and trimmed description together,
 * so a row of the other kind under the same number is neither returned nor overwritten. Partner
 * and parent records pass through `recordText` on the way in and `recordLines` on the way out,
 * while the business id is stored as plain text. Reader and writer share one row lookup, so a
 * write changes the row that the next read looks at.
 */
#include "core/datamodule/partner_records.h"

#include "platform/db/database.h"
#include "platform/db/day_number.h"
#include "platform/db/query.h"

#include <QDate>
#include <QRegularExpression>

namespace zelto::datamodule {

using namespace Qt::Literals::StringLiterals;

namespace {

// The rowid of the first row of `art` with description `descr` (the row every reader takes).
QVariant ownRow(db::Database &books, int art, const QString &descr)
{
    // The fixed order makes the pick repeatable when several rows match: lowest `ab` first, then
    // `texta`, then `rowid`. A null description counts as empty.
    return books.selectValue(
        u"SELECT rowid FROM emd WHERE art = :art AND "
        u"TRIM(COALESCE(descr, '')) = :descr ORDER BY ab, texta, rowid LIMIT 1"_s,
        QVariantMap{{u"art"_s, art}, {u"descr"_s, descr}});
}

std::optional<QString> readText(db::Database &books, int art, const QString &descr)
{
    const QVariant row = ownRow(books, art, descr);
    // No row gives nullopt, while a row with a null or empty `textb` gives an empty string;
    // callers can thus tell a missing record from one without lines.
    if (!row.isValid())
        return std::nullopt;
    return books
        .selectValue(u"SELECT COALESCE(textb, '') FROM emd WHERE rowid = :id"_s,
                     QVariantMap{{u"id"_s, row}})
        .toString();
}

// `texta` is written only where the value is a short text (the business id); records keep
// their lines in `textb` alone.
void writeText(db::Database &books, int art, const QString &descr, const QString &textb,
               const std::optional<QString> &texta)
{
    const QVariant row = ownRow(books, art, descr);
    if (row.isValid()) {
        // An update leaves `ab` as it was; only a new row is dated today.
        QVariantMap params{{u"id"_s, row}, {u"textb"_s, textb}};
        QString sql = u"UPDATE emd SET textb = :textb"_s;
        // Without a value the existing `texta` stays untouched here, whereas the insert below
        // stores an empty one.
        if (texta) {
            sql += u", texta = :texta"_s;
            params.insert(u"texta"_s, *texta);
        }
        books.exec(sql + u" WHERE rowid = :id"_s, params);
        return;
    }
    books.exec(u"INSERT INTO emd (art, ab, texta, textb, descr) "
               u"VALUES (:art, :ab, :texta, :textb, :descr)"_s,
               QVariantMap{{u"art"_s, art},
                           {u"ab"_s, db::dayNumber(QDate::currentDate())},
                           {u"texta"_s, texta.value_or(QString())},
                           {u"textb"_s, textb},
                           {u"descr"_s, descr}});
}

bool isPartnerNumber(int n)
{
    return n >= firstPartnerNumber && n <= lastPartnerNumber;
}

} // namespace

bool isPartnerRecordRow(int art, const QString &descr)
{
    const QString d = descr.trimmed();
    // The number alone decides nothing: 501 with "Gesellschafterangaben" is partner 1, 501 with
    // any other description is not a record.
    return (art == businessIdNumber && d == businessIdDescription) ||
           (art == parentRecordNumber && d == parentRecordDescription) ||
           (isPartnerNumber(art - parentRecordNumber) && d == partnerRecordDescription);
}

QString partnerRecordRowSql(const QString &alias)
{
    const QString art = alias + u"art"_s;
    const QString descr = u"TRIM(COALESCE("_s + alias + u"descr, ''))"_s;
    // The numbers and descriptions are spelled out here and must stay in step with the constants
    // that `isPartnerRecordRow` uses.
    return u"((%1 = 240 AND %2 = 'Wirtschafts-Id-Nr') OR (%1 = 500 AND %2 = 'Angaben zur Mutter')"
           u" OR (%1 BETWEEN 501 AND 799 AND %2 = 'Gesellschafterangaben'))"_s.arg(art, descr);
}

std::optional<QStringList> readPartnerRecord(db::Database &books, int n)
{
    if (!isPartnerNumber(n))
        return std::nullopt;
    const std::optional<QString> text =
        readText(books, parentRecordNumber + n, partnerRecordDescription);
    return text ? std::optional(recordLines(*text)) : std::nullopt;
}

void writePartnerRecord(db::Database &books, int n, const QStringList &lines)
{
    // A number outside 1 to 299 is ignored without a message; 0 would otherwise address the
    // parent's number 500.
    if (isPartnerNumber(n))
        writeText(books, parentRecordNumber + n, partnerRecordDescription, recordText(lines), {});
}

QList<int> partnerNumbers(db::Database &books)
{
    // DISTINCT lists a partner once even if several rows carry its number. The range 501 to 799 is
    // 500 plus 1 to 299.
    db::Query q(books, u"SELECT DISTINCT art FROM emd WHERE art BETWEEN 501 AND 799 AND "
                       u"TRIM(COALESCE(descr, '')) = :descr ORDER BY art"_s);
    q.setParam(u"descr"_s, partnerRecordDescription);
    q.open();
    QList<int> numbers;
    for (q.first(); !q.eof(); q.next())
        numbers.append(q.field(0).asInteger() - parentRecordNumber);
    return numbers;
}

std::optional<QStringList> readParentRecord(db::Database &books)
{
    const std::optional<QString> text =
        readText(books, parentRecordNumber, parentRecordDescription);
    return text ? std::optional(recordLines(*text)) : std::nullopt;
}

void writeParentRecord(db::Database &books, const QStringList &lines)
{
    writeText(books, parentRecordNumber, parentRecordDescription, recordText(lines), {});
}

QString readBusinessId(db::Database &books)
{
    const QVariant row = ownRow(books, businessIdNumber, businessIdDescription);
    if (!row.isValid())
        return {};
    db::Query q(books, u"SELECT COALESCE(texta, ''), COALESCE(textb, '') FROM emd "
                       u"WHERE rowid = :id"_s);
    q.setParam(u"id"_s, row);
    q.open();
    const QString textb = q.field(1).asString();
    // `textb` wins and `texta` serves only when it is empty; `writeBusinessId` fills both with the
    // same value.
    return textb.isEmpty() ? q.field(0).asString() : textb;
}

void writeBusinessId(db::Database &books, const QString &value)
{
    writeText(books, businessIdNumber, businessIdDescription, value, value);
}

QStringList recordLines(const QString &text)
{
    // CR LF has to come first in the pattern, or each such pair would count as two line ends and
    // add an empty line.
    static const QRegularExpression lineEnd(u"\r\n|\n|\r"_s);
    QStringList lines = text.split(lineEnd);
    // The last line's end leaves an empty piece behind it.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QString recordText(const QStringList &lines)
{
    QString text;
    // Every line gets an end, the last one too, so a trailing empty line survives: "a" and ""
    // become "a\r\n\r\n", which reads back as two lines. An empty list gives an empty text.
    for (const QString &line : lines)
        text += line + u"\r\n"_s;
    return text;
}

} // namespace zelto::datamodule
