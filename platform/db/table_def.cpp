/*
 * Splits an index's field text, finds fields and indexes by a linear scan that ignores case, and
 * checks names before they go into SQL text. A miss comes back as -1 or nullptr, while
 * quoteIdentifier throws a DbError for a bad name.
 */
#include "platform/db/table_def.h"

#include "platform/db/db_error.h"

using namespace Qt::Literals::StringLiterals;

namespace zelto::db {

QStringList IndexDef::fieldList() const
{
    // Empty parts drop out, so "Belegdatum; Zaehler;" gives Belegdatum and Zaehler.
    QStringList out;
    for (const QString &f : fields.split(u';', Qt::SkipEmptyParts))
        out << f.trimmed();
    return out;
}

const FieldDef *TableDef::findField(const QString &fieldName) const
{
    const int i = fieldIndex(fieldName);
    // Points into fields, so the result holds only until that list changes.
    return i < 0 ? nullptr : &fields[i];
}

int TableDef::fieldIndex(const QString &fieldName) const
{
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const IndexDef *TableDef::findIndex(const QString &indexName) const
{
    for (const IndexDef &index : indexes) {
        if (index.name.compare(indexName, Qt::CaseInsensitive) == 0)
            return &index;
    }
    return nullptr;
}

const IndexDef *TableDef::primaryIndex() const
{
    for (const IndexDef &index : indexes) {
        if (index.primary())
            return &index;
    }
    return nullptr;
}

bool isValidIdentifier(const QString &name)
{
    if (name.isEmpty() || name.size() > 128 || name.trimmed() != name)
        return false;
    if (name.startsWith(u"sqlite_"_s, Qt::CaseInsensitive))
        return false;
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u' '))
            return false;
    }
    return true;
}

QString quoteIdentifier(const QString &name)
{
    // The check lets no double quote through, so the name needs no escaping below.
    if (!isValidIdentifier(name))
        throw DbError(u"Ungültiger Name in der Datenbank: \"%1\"."_s.arg(name));
    return u'"' + name + u'"';
}

} // namespace zelto::db
