#include "platform/db/filter_expression.h"

#include "platform/db/db_error.h"
#include "platform/db/table_def.h"

#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace zelto::db {

QString filterToSql(const QString &filter,
                    const std::function<std::optional<QString>(const QString &)> &resolveField,
                    QVariantList &params)
{
    static const QSet<QString> keywords = {u"AND"_s,  u"OR"_s,   u"NOT"_s,   u"LIKE"_s, u"IS"_s,
                                           u"NULL"_s, u"TRUE"_s, u"FALSE"_s, u"IN"_s};
    const auto invalid = [&] { return DbError(u"Ungültiger Filter: %1"_s.arg(filter)); };
    QStringList out;
    int depth = 0;
    const qsizetype n = filter.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = filter[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'\'') {
            QString text;
            ++i;
            for (;;) {
                if (i >= n)
                    throw invalid();
                if (filter[i] == u'\'') {
                    if (i + 1 < n && filter[i + 1] == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += filter[i++];
            }
            params << text;
            out << u"?"_s;
            continue;
        }
        if (c == u'[') { // [field name]
            const qsizetype end = filter.indexOf(u']', i);
            if (end < 0)
                throw invalid();
            const auto field = resolveField(filter.mid(i + 1, end - i - 1));
            if (!field)
                throw DbError(u"Feld '%1' nicht gefunden."_s.arg(filter.mid(i + 1, end - i - 1)));
            out << quoteIdentifier(*field);
            i = end + 1;
            continue;
        }
        if (c.isLetterOrNumber() || c == u'_') {
            qsizetype j = i;
            while (j < n && (filter[j].isLetterOrNumber() || filter[j] == u'_' ||
                             (filter[j] == u'.' && filter[i].isDigit())))
                ++j;
            const QString word = filter.mid(i, j - i);
            i = j;
            if (keywords.contains(word.toUpper())) {
                out << word.toUpper();
                continue;
            }
            if (const auto field = resolveField(word)) {
                out << quoteIdentifier(*field);
                continue;
            }
            bool ok = false;
            const qlonglong integer = word.toLongLong(&ok);
            if (ok) {
                params << integer;
                out << u"?"_s;
                continue;
            }
            const double d = word.toDouble(&ok);
            if (ok) {
                params << d;
                out << u"?"_s;
                continue;
            }
            throw DbError(u"Feld '%1' nicht gefunden."_s.arg(word));
        }
        static const QStringList operators = {u"<>"_s, u"<="_s, u">="_s, u"!="_s, u"="_s,
                                              u"<"_s,  u">"_s,  u"+"_s,  u"-"_s,  u"*"_s,
                                              u"/"_s,  u"("_s,  u")"_s,  u","_s};
        bool matched = false;
        for (const QString &op : operators) {
            if (filter.mid(i, op.size()) == op) {
                if (op == u"("_s)
                    ++depth;
                if (op == u")"_s && --depth < 0)
                    throw invalid();
                out << op;
                i += op.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            throw invalid();
    }
    if (depth != 0 || out.isEmpty())
        throw invalid();
    return out.join(u' ');
}

} // namespace zelto::db
