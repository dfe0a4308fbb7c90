/*
 * Presents one SQLite table as a dataset that is read in pieces rather than as a whole.
 * openSource() reads the definition and turns the chosen index into a sort key that ends in the
 * rowid. The fetch methods use that key to continue from a given record, so paging needs no open
 * cursor. Range and filter are joined in conditions(), and the resulting SQL texts are cached by
 * slot; whatever changes order, range or filter must go through conditionsChanged(), or old texts
 * would stay in use. The parameters follow one order throughout: conditions, search or key values,
 * limit, offset.
 */
#include "platform/db/table.h"

#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/german_collation.h"

#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::db {

Table::Table(Database &db, const QString &tableName) : DataSet(db), m_tableName(tableName) {}

// Closing has to happen here: in the base destructor, virtual calls would no longer reach the
// overrides of this class.
Table::~Table()
{
    closeQuietly();
}

void Table::setTableName(const QString &name)
{
    if (active())
        throw DbError(u"Der Tabellenname einer geöffneten Tabelle kann nicht geändert werden."_s);
    m_tableName = name;
}

// Changes the order and tries to keep the position. The current record is copied, the key is
// resolved anew, and the first row at or after the copy in the new order becomes current; if there
// is none, the dataset starts again. A range is dropped, since its values belong to the fields of
// the old key. Index name and field list exclude each other, so the list is cleared.
void Table::setIndexName(const QString &name)
{
    m_indexName = name;
    m_indexFieldNames.clear();
    if (!active())
        return;
    checkBrowseMode();
    const Record *current = currentRecord();
    const std::optional<Record> keep = current ? std::optional<Record>(*current) : std::nullopt;
    m_hasRange = false;
    resolveOrder();
    if (keep) {
        // Inclusive, so the record itself is found if it is still visible, otherwise its
        // successor.
        std::vector<Record> rows = collect(forwardFrom(&*keep, true), 1);
        if (!rows.empty()) {
            moveTo(rows.front());
            notify(DataSetChange::DataChanged);
            return;
        }
    }
    restart();
}

void Table::setIndexFieldNames(const QString &fields)
{
    // This must come first, because it clears m_indexFieldNames, which is set right after.
    setIndexName({});
    m_indexFieldNames = fields;
    if (active()) {
        resolveOrder();
        restart();
    }
}

QStringList Table::indexFields() const
{
    QStringList out;
    for (const KeyPart &k : m_key) {
        // The closing rowid part has field -1 and is no index field.
        if (k.field >= 0)
            out << field(k.field).fieldName();
    }
    return out;
}

bool Table::exists()
{
    // A closed database answers false without being asked for the table.
    return database().isOpen() && database().tableExists(m_tableName);
}

TableDef Table::tableDef()
{
    return database().tableDef(m_tableName);
}

// Loads the definition, builds the key and prepares the pieces of SQL that the other methods
// share. The order comes from the field list if set, else from the named index, else from the
// primary index; with none of them the rows are sorted by rowid alone. It also runs on an open
// table, through resolveOrder(), to switch the order.
std::vector<DataSet::FieldSpec> Table::openSource()
{
    if (!database().tableExists(m_tableName))
        throw DbError(u"Die Tabelle \"%1\" existiert nicht."_s.arg(m_tableName));
    m_def = database().tableDef(m_tableName);
    std::vector<FieldSpec> specs;
    m_autoIncField = -1;
    for (int i = 0; i < m_def.fields.size(); ++i) {
        const FieldDef &f = m_def.fields[i];
        specs.push_back({f.name, f.type, f.size, f.required});
        if (f.type == FieldType::AutoInc)
            m_autoIncField = i;
    }
    // The key is resolved against the definition: the fields do not exist yet.
    m_key.clear();
    QStringList names;
    bool caseInsensitive = false;
    if (!m_indexFieldNames.isEmpty()) {
        names = m_indexFieldNames.split(u';', Qt::SkipEmptyParts);
        // A bare field list says nothing about case, so an index over the same fields decides it.
        for (const IndexDef &index : m_def.indexes) {
            if (index.fieldList().join(u';').compare(names.join(u';'), Qt::CaseInsensitive) == 0)
                caseInsensitive = index.caseInsensitive();
        }
    } else if (!m_indexName.isEmpty()) {
        const IndexDef *index = m_def.findIndex(m_indexName);
        if (!index)
            throw DbError(
                u"Index \"%1\" der Tabelle \"%2\" nicht gefunden."_s.arg(m_indexName, m_tableName));
        names = index->fieldList();
        caseInsensitive = index->caseInsensitive();
    } else if (const IndexDef *primary = m_def.primaryIndex()) {
        names = primary->fieldList();
        caseInsensitive = primary->caseInsensitive();
    }
    for (const QString &name : names) {
        const int i = m_def.fieldIndex(name.trimmed());
        if (i < 0)
            throw DbError(u"Feld '%1' nicht gefunden."_s.arg(name));
        const QString column = quoteIdentifier(m_def.fields[i].name);
        // The same collation goes to the sort expression and to the parameter. If they differed, a
        // comparison could place a row elsewhere than the sorting does, and paging would skip or
        // repeat rows.
        const QString collate =
            caseInsensitive ? u" COLLATE "_s + QLatin1StringView(germanCollationName) : QString();
        m_key.push_back({i, column, column + collate, u"?"_s + collate});
    }
    // The rowid makes each key unique. Without it, paging on from one of several rows with equal
    // index fields would lose the others.
    m_key.push_back({-1, u"rowid"_s, u"rowid"_s, u"?"_s});
    conditionsChanged();

    m_quotedTable = quoteIdentifier(m_def.name);
    QStringList cols;
    for (const FieldDef &f : m_def.fields)
        cols << quoteIdentifier(f.name);
    // The rowid follows the fields, so with n fields it is result column n; select() and
    // fetchRow() rely on this.
    cols << u"rowid"_s;
    m_columnList = cols.join(u", "_s);
    QStringList asc;
    QStringList desc;
    for (const KeyPart &k : m_key) {
        // Every part gets its own DESC, since in SQL it applies to a single expression. Only then
        // is the descending order the exact reverse that fetchBefore() and fetchLast() need.
        asc << k.expr;
        desc << k.expr + u" DESC"_s;
    }
    m_orderAsc = asc.join(u", "_s);
    m_orderDesc = desc.join(u", "_s);
    // These texts name columns by position in the definition, which may just have been read anew.
    m_updateSql.clear();
    return specs;
}

void Table::resolveOrder()
{
    openSource();
}

void Table::closeSource()
{
    m_keyHits.clear();
}

// Gives the first parts of the key as an SQL row value, for example (Ktonr, rowid) for two parts.
// The collation is left to keyParams(), as SQLite applies an explicit COLLATE from either side of
// a comparison.
QString Table::keyTuple(int parts) const
{
    QStringList columns;
    for (int i = 0; i < parts; ++i)
        columns << m_key[size_t(i)].column;
    return u'(' + columns.join(u", "_s) + u')';
}

QString Table::keyParams(int parts) const
{
    QStringList params;
    for (int i = 0; i < parts; ++i)
        params << m_key[size_t(i)].param;
    return u'(' + params.join(u", "_s) + u')';
}

// Builds the WHERE text for range and filter with its parameters, and keeps both until
// conditionsChanged(). A range from 1000 to 1200 on Ktonr gives (Ktonr) >= (?) AND (Ktonr) <= (?)
// with the values 1000 and 1200. The returned reference ends with the next conditionsChanged(), so
// callers that add parameters work on a copy.
const Table::Conditions &Table::conditions() const
{
    if (m_conditions)
        return *m_conditions;
    Conditions c;
    QStringList parts;
    if (m_hasRange) {
        if (!m_rangeStart.isEmpty()) {
            parts << keyTuple(int(m_rangeStart.size())) + u" >= "_s +
                         keyParams(int(m_rangeStart.size()));
            c.params += m_rangeStart;
        }
        if (!m_rangeEnd.isEmpty()) {
            parts << keyTuple(int(m_rangeEnd.size())) + u" <= "_s +
                         keyParams(int(m_rangeEnd.size()));
            c.params += m_rangeEnd;
        }
    }
    // Called after the range values are in the list, so that the filter's parameters follow them
    // as its text does.
    const QString filter = activeFilterSql(c.params);
    if (!filter.isEmpty())
        parts << u'(' + filter + u')';
    c.sql = parts.join(u" AND "_s);
    m_conditions = std::move(c);
    return *m_conditions;
}

// The cached texts contain the conditions and the key, the remembered hits were found under them,
// and the count depends on them, so they are dropped together.
void Table::conditionsChanged()
{
    m_conditions.reset();
    m_sqlCache.clear();
    m_keyHits.clear();
    forgetCount();
}

// Returns a remembered result of findKey(), or null. A hit counts only while the database's change
// stamp is the one it was stored under. The pointer leads into m_keyHits and lasts until that list
// changes.
const Record *Table::keyHit(const QVariantList &key)
{
    if (m_keyHitsStamp != database().changeStamp()) {
        m_keyHits.clear();
        return nullptr;
    }
    for (const KeyHit &hit : m_keyHits) {
        if (hit.key == key)
            return &hit.record;
    }
    return nullptr;
}

void Table::rememberKeyHit(const QVariantList &key, const Record &record)
{
    constexpr size_t remembered = 8;
    if (m_keyHitsStamp != database().changeStamp()) {
        m_keyHits.clear();
        m_keyHitsStamp = database().changeStamp();
    }
    // With eight hits stored, the oldest makes room, whether or not it was used lately.
    if (m_keyHits.size() >= remembered)
        m_keyHits.erase(m_keyHits.begin());
    m_keyHits.push_back({key, record});
}

void Table::refreshSource()
{
    conditionsChanged();
}

// Appends the values in key order, the rowid last, to match the question marks of keyTuple() and
// keyParams() over the full key.
void Table::bindKeyValues(const Record &r, QVariantList &params) const
{
    for (const KeyPart &k : m_key)
        params << (k.field >= 0 ? r.values[size_t(k.field)] : QVariant(r.rowId));
}

namespace {
// Adds no parentheses, so both sides must be plain comparisons or chains of AND; conditions()
// encloses the filter for this reason.
QString joinWhere(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + u" AND "_s + b;
}
} // namespace

// Once a slot is filled, it alone decides the text, and the other arguments are ignored. A slot
// must therefore stand for one fixed combination of direction, offset and extra condition. The
// extra condition is a function so that its text is built only when the slot is empty. The
// reference points into the cache, so use it before another text is inserted.
const QString &Table::selectSql(int slot, bool descending, bool withOffset,
                                const std::function<QString()> &extra)
{
    auto it = m_sqlCache.constFind(slot);
    if (it != m_sqlCache.constEnd())
        return *it;
    QString sql = u"SELECT %1 FROM %2"_s.arg(columnList(), m_quotedTable);
    const QString where = joinWhere(conditions().sql, extra ? extra() : QString());
    if (!where.isEmpty())
        sql += u" WHERE "_s + where;
    sql += u" ORDER BY "_s + orderBy(descending) + u" LIMIT ?"_s;
    if (withOffset)
        sql += u" OFFSET ?"_s;
    return *m_sqlCache.insert(slot, sql);
}

// Binds params, then the limit, then the offset, in the order of their question marks. A negative
// offset means that the text has none.
std::vector<Record> Table::select(const QString &sql, const QVariantList &params, int limit,
                                  int offset)
{
    Statement st = database().connection().prepare(sql);
    int p = 1;
    for (const QVariant &v : params)
        st.bind(p++, v);
    st.bind(p++, limit);
    if (offset >= 0)
        st.bind(p++, offset);
    std::vector<Record> rows;
    const int n = int(m_def.fields.size());
    while (st.step()) {
        Record r;
        r.values.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            r.values.push_back(st.value(i));
        // Column n is the rowid behind the n fields.
        r.rowId = st.int64(n);
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<Record> Table::fetchFirst(int limit)
{
    return select(selectSql(SlotFirst, false, false), conditions().params, limit);
}

// Reads in descending order, so the last row of the table comes first in the result.
std::vector<Record> Table::fetchLast(int limit)
{
    return select(selectSql(SlotLast, true, false), conditions().params, limit);
}

// Continues by key instead of by position. With the key (Ktonr, rowid) and a record (1200, 7), the
// condition (Ktonr, rowid) > (1200, 7) gives the other rows of 1200 with a higher rowid, then the
// higher accounts. Rows added or deleted before the record do not shift the result.
std::vector<Record> Table::fetchAfter(const Record &from, bool inclusive, int limit)
{
    const int parts = int(m_key.size());
    QVariantList params = conditions().params;
    bindKeyValues(from, params);
    const QString &sql =
        selectSql(inclusive ? SlotFromIncl : SlotAfter, false, false, [&]() -> QString {
            return keyTuple(parts) + (inclusive ? u" >= "_s : u" > "_s) + keyParams(parts);
        });
    return select(sql, params, limit);
}

// The rows come nearest first, in descending order; an ascending read would return the first rows
// of the table instead of the neighbours.
std::vector<Record> Table::fetchBefore(const Record &from, int limit)
{
    const int parts = int(m_key.size());
    QVariantList params = conditions().params;
    bindKeyValues(from, params);
    const QString &sql = selectSql(SlotBefore, true, false, [&]() -> QString {
        return keyTuple(parts) + u" < "_s + keyParams(parts);
    });
    return select(sql, params, limit);
}

std::vector<Record> Table::fetchRange(int offset, int limit)
{
    return select(selectSql(SlotRange, false, true), conditions().params, limit, offset);
}

// Reads by rowid alone, without range or filter, so it also finds a row that the dataset currently
// hides.
std::optional<Record> Table::fetchRow(qint64 rowId)
{
    auto it = m_sqlCache.constFind(SlotRow);
    if (it == m_sqlCache.constEnd())
        it = m_sqlCache.insert(
            SlotRow, u"SELECT %1 FROM %2 WHERE rowid = ?"_s.arg(columnList(), m_quotedTable));
    Statement st = database().connection().prepare(*it);
    st.bind(1, rowId);
    if (!st.step())
        return std::nullopt;
    Record r;
    const int n = int(m_def.fields.size());
    r.values.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        r.values.push_back(st.value(i));
    r.rowId = st.int64(n);
    return r;
}

int Table::countAll()
{
    const Conditions &c = conditions();
    Statement st = database().connection().prepare(u"SELECT count(*) FROM %1%2"_s.arg(
        m_quotedTable, c.sql.isEmpty() ? QString() : u" WHERE "_s + c.sql));
    int p = 1;
    for (const QVariant &v : c.params)
        st.bind(p++, v);
    st.step();
    return int(st.int64(0));
}

// Counts the rows with a smaller key under the same conditions, which is the record's position
// from 0: for the third row it gives 2.
int Table::countBefore(const Record &record)
{
    const int parts = int(m_key.size());
    QVariantList params = conditions().params;
    bindKeyValues(record, params);
    const QString where =
        joinWhere(conditions().sql, keyTuple(parts) + u" < "_s + keyParams(parts));
    Statement st = database().connection().prepare(
        u"SELECT count(*) FROM %1 WHERE %2"_s.arg(m_quotedTable, where));
    int p = 1;
    for (const QVariant &v : params)
        st.bind(p++, v);
    st.step();
    return int(st.int64(0));
}

// Converts a search value to the form the field is stored in, since SQLite does not find a number
// equal to a text merely because they look alike. A value that converts to nothing becomes the
// field type's empty value, and one that does not fit the type throws.
QVariant Table::keyParam(int part, const QVariant &value) const
{
    const KeyPart &k = m_key[size_t(part)];
    if (k.field < 0)
        return value;
    const FieldDef &f = m_def.fields[k.field];
    const auto converted = toStorage(f.type, f.size, value);
    if (!converted)
        throw DbError(
            u"'%1' ist kein gültiger Wert für das Feld '%2'."_s.arg(value.toString(), f.name));
    return converted->isValid() ? *converted : emptyValue(f.type);
}

// Finds the first row whose leading key fields equal the values, or with exact off, reach or pass
// them. Fewer values than index fields are allowed. The closing rowid part cannot be searched, so
// a key of Ktonr and rowid has size 2 and takes one value.
std::vector<Record> Table::lookup(const QVariantList &keyValues, bool exact)
{
    checkActive();
    checkBrowseMode();
    const int parts = int(keyValues.size());
    if (parts == 0 || parts >= int(m_key.size()))
        throw DbError(
            u"Die Tabelle \"%1\" hat keinen Index mit %2 Feldern."_s.arg(m_tableName).arg(parts));
    QVariantList keys;
    for (int i = 0; i < parts; ++i)
        keys << keyParam(i, keyValues[i]);
    auto condition = [this, parts, exact]() -> QString {
        if (!exact)
            return keyTuple(parts) + u" >= "_s + keyParams(parts);
        QStringList equal;
        for (int i = 0; i < parts; ++i)
            equal << m_key[size_t(i)].expr + u" = ?"_s;
        return equal.join(u" AND "_s);
    };
    // The text depends on the number of values, so each number has its own pair of slots: one
    // value uses base + 2 and base + 3, two values base + 4 and base + 5. The second of a pair is
    // for continuing after a row. No other slot may fall on these numbers.
    const int slot = (exact ? SlotFindKey : SlotNearest) + 2 * parts;
    return collect(
        [&](const Record *after, int limit) {
            QVariantList params = conditions().params;
            params += keys;
            if (!after)
                return select(selectSql(slot, false, false, condition), params, limit);
            // Here the search goes on behind a row already seen, so that row's full key follows
            // the search values.
            bindKeyValues(*after, params);
            const int all = int(m_key.size());
            const QString &sql = selectSql(slot + 1, false, false, [&]() -> QString {
                return condition() + u" AND "_s + keyTuple(all) + u" > "_s + keyParams(all);
            });
            return select(sql, params, limit);
        },
        1);
}

// Looks among the remembered hits before it queries, which helps when the same few keys are
// searched again and again. With a wrong number of values, key stays empty and lookup() reports
// the error.
bool Table::findKey(const QVariantList &keyValues)
{
    checkActive();
    checkBrowseMode();
    // The filter event may accept a row differently the next time: no reuse then.
    QVariantList key;
    if (!hasFilterEvent() && keyValues.size() > 0 && keyValues.size() < qsizetype(m_key.size())) {
        for (int i = 0; i < keyValues.size(); ++i)
            key << keyParam(i, keyValues[i]);
        if (const Record *hit = keyHit(key)) {
            // The copy detaches the record from m_keyHits, which may change while the dataset
            // moves.
            moveTo(Record(*hit));
            return true;
        }
    }
    const std::vector<Record> found = lookup(keyValues, true);
    if (found.empty())
        return false;
    // Stored directly after the read, because the stamp is taken at this moment; a change in
    // between would file an old row under a new stamp.
    if (!key.isEmpty())
        rememberKeyHit(key, found.front());
    moveTo(found.front());
    return true;
}

// Among 1000, 1200 and 8400, a search for 1100 lands on 1200, and one for 9000 goes to the last
// row.
void Table::findNearest(const QVariantList &keyValues)
{
    const std::vector<Record> found = lookup(keyValues, false);
    if (found.empty())
        last();
    else
        moveTo(found.front());
}

// Searches the visible rows in the current order from the beginning, not from the current record,
// and leaves the position alone if nothing matches. The fields need no index: each becomes an SQL
// comparison, and all of them must hold.
bool Table::locate(const QString &fields, const QVariantList &values, int options)
{
    checkActive();
    const QStringList names = fields.split(u';', Qt::SkipEmptyParts);
    if (names.size() != values.size())
        throw DbError(u"Locate: %1 Felder, aber %2 Werte."_s.arg(names.size()).arg(values.size()));
    QStringList equal;
    QVariantList wanted;
    for (qsizetype i = 0; i < names.size(); ++i) {
        Field &f = fieldByName(names[i].trimmed());
        if (f.isCalculated())
            return DataSet::locate(fields, values, options); // only the rows know their value
        const QString column = quoteIdentifier(f.fieldName());
        const QString collate = (options & LocateCaseInsensitive)
                                    ? u" COLLATE "_s + QLatin1StringView(germanCollationName)
                                    : QString();
        if (isTextType(f.dataType())) {
            const QString want = values[i].toString();
            if (options & LocatePartialKey) {
                // Takes two parameters, the length and then the text: "Er" compares the first 2
                // characters with it. Unlike LIKE, this gives % and _ in the text no special
                // meaning.
                equal << u"substr(%1, 1, ?) = ?%2"_s.arg(column, collate);
                wanted << want.size();
            } else {
                equal << column + u" = ?"_s + collate;
            }
            wanted << want;
        } else {
            const auto v = toStorage(f.dataType(), f.size(), values[i]);
            if (!v)
                return false; // no row can hold a value of the wrong kind
            equal << column + u" = ?"_s;
            // An empty value is searched in the form in which the field type stores it.
            wanted << (v->isValid() ? *v : emptyValue(f.dataType()));
        }
    }
    checkBrowseMode();
    const QString condition = equal.join(u" AND "_s);
    const int all = int(m_key.size());
    const std::vector<Record> found = collect(
        [&](const Record *after, int limit) {
            QVariantList params = conditions().params;
            params += wanted;
            QString where = joinWhere(conditions().sql, condition);
            if (after) {
                where += u" AND "_s + keyTuple(all) + u" > "_s + keyParams(all);
                bindKeyValues(*after, params);
            }
            // Not cached, since the text varies with the fields and options. The four texts go
            // into a single arg() call, which replaces in one pass; chained calls would also
            // replace a %1 that happens to stand in the filter.
            QString sql = u"SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT ?"_s.arg(
                columnList(), m_quotedTable, where, orderBy(false));
            return select(sql, params, limit);
        },
        1);
    if (found.empty())
        return false;
    moveTo(found.front());
    return true;
}

// Limits the dataset to keys between the two bounds, both included. A bound may name only the
// leading fields, and an end of 1200 then includes every row of 1200, whatever its further fields
// hold. An empty list leaves that side open. The bounds are checked against the resolved key, so
// the table must have been opened before.
void Table::setRange(const QVariantList &startValues, const QVariantList &endValues)
{
    if (startValues.size() >= qsizetype(m_key.size()) ||
        endValues.size() >= qsizetype(m_key.size()))
        throw DbError(u"Der Bereich nennt mehr Werte, als der Index der Tabelle \"%1\" Felder "
                      u"hat."_s.arg(m_tableName));
    // Both bounds are converted before a member changes, so a value that throws leaves the
    // previous range in force.
    QVariantList start;
    QVariantList end;
    for (int i = 0; i < startValues.size(); ++i)
        start << keyParam(i, startValues[i]);
    for (int i = 0; i < endValues.size(); ++i)
        end << keyParam(i, endValues[i]);
    m_rangeStart = start;
    m_rangeEnd = end;
    m_hasRange = true;
    conditionsChanged();
    restart();
}

void Table::cancelRange()
{
    // Without a range nothing restarts, and the position is kept.
    if (!m_hasRange)
        return;
    m_hasRange = false;
    m_rangeStart.clear();
    m_rangeEnd.clear();
    conditionsChanged();
    restart();
}

void Table::emptyTable()
{
    // A pending edit is given up first, as its row is about to disappear.
    if (active())
        cancel();
    database().emptyTable(m_tableName);
    if (active())
        restart();
}

// Inserts one row and returns its rowid. A counter that is missing or 0 is left out of the column
// list so that SQLite assigns it. This makes two different statements, each with its own slot.
qint64 Table::storeInsert(const std::vector<QVariant> &values)
{
    // The counter is left to the engine unless a value was given.
    const bool assignCounter =
        m_autoIncField >= 0 && (!values[size_t(m_autoIncField)].isValid() ||
                                values[size_t(m_autoIncField)].toLongLong() == 0);
    const int slot = assignCounter ? SlotInsertCounter : SlotInsert;
    auto it = m_sqlCache.constFind(slot);
    if (it == m_sqlCache.constEnd()) {
        QStringList cols;
        QStringList marks;
        for (int i = 0; i < int(values.size()); ++i) {
            if (assignCounter && i == m_autoIncField)
                continue;
            cols << quoteIdentifier(m_def.fields[i].name);
            marks << u"?"_s;
        }
        it = m_sqlCache.insert(slot, u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
                                         m_quotedTable, cols.join(u", "_s), marks.join(u", "_s)));
    }
    Connection &c = database().connection();
    Statement st = c.prepare(*it);
    int p = 1;
    for (int i = 0; i < int(values.size()); ++i) {
        // Must skip exactly the column left out of the text above, or the later values would move
        // into the wrong columns.
        if (!(assignCounter && i == m_autoIncField))
            st.bind(p++, values[size_t(i)]);
    }
    st.exec();
    database().noteChange();
    return c.lastInsertRowId();
}

// Writes only the changed fields, so other columns keep what someone else may have stored
// meanwhile. At least one field must be marked. The marks form the cache key: with three fields a,
// b and c, of which a and c changed, the mask is 101 and the text sets a and c. A form that keeps
// changing the same fields reuses one text.
void Table::storeUpdate(qint64 rowId, const std::vector<QVariant> &values,
                        const std::vector<bool> &changed)
{
    QByteArray mask(qsizetype(changed.size()), '0');
    for (size_t i = 0; i < changed.size(); ++i) {
        if (changed[i])
            mask[qsizetype(i)] = '1';
    }
    auto it = m_updateSql.constFind(mask);
    if (it == m_updateSql.constEnd()) {
        QStringList sets;
        for (int i = 0; i < int(values.size()); ++i) {
            if (changed[size_t(i)])
                sets << quoteIdentifier(m_def.fields[i].name) + u" = ?"_s;
        }
        it = m_updateSql.insert(
            mask, u"UPDATE %1 SET %2 WHERE rowid = ?"_s.arg(m_quotedTable, sets.join(u", "_s)));
    }
    Statement st = database().connection().prepare(*it);
    int p = 1;
    for (size_t i = 0; i < values.size(); ++i) {
        if (changed[i])
            st.bind(p++, values[i]);
    }
    // The rowid comes last, after as many values as the mask has ones.
    st.bind(p, rowId);
    // SQLite counts the rows an UPDATE matched, even if the new values equal the old ones, so a
    // count of 0 means that the rowid is gone.
    st.exec();
    database().noteChange();
    // Another dataset or statement deleted the row meanwhile: the change went nowhere, and
    // saying nothing would report a lost entry as stored.
    if (sqlite3_changes(database().connection().handle()) == 0)
        throw DbError(
            u"Der Datensatz existiert nicht mehr; die Änderung wurde nicht gespeichert."_s);
}

// A row that is already gone is no error here, unlike in storeUpdate(): the wanted state is
// reached either way.
void Table::storeDelete(qint64 rowId)
{
    Statement st =
        database().connection().prepare(u"DELETE FROM %1 WHERE rowid = ?"_s.arg(m_quotedTable));
    st.bind(1, rowId);
    st.exec();
    database().noteChange();
}

} // namespace zelto::db
