/*
 * Implements a scrollable, editable cursor over rows that the fetch and store calls supply. Reads
 * go to a window of up to 64 rows with a position in it; steps past an edge fetch the next window,
 * anchored on the outermost row. Edits work on a separate buffer, and navigation first posts or
 * cancels it through checkBrowseMode. Each window remembers the database's change stamp, and
 * revalidate rereads it once that has moved. While a filter event or locate examines a row,
 * withRecord puts that row in front of buffer and window, so fields read it like the current one.
 */
#include "platform/db/dataset.h"

#include "platform/db/database.h"
#include "platform/db/filter_expression.h"
#include "platform/db/german_collation.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace zelto::db {

namespace {
// Rows per window refill. Small enough that a lookup followed by a few steps stays cheap.
constexpr int windowSize = 64;

DbError notEditing()
{
    return DbError(u"Datenmenge nicht im Editier- oder Einfügemodus."_s);
}
} // namespace

DataSet::DataSet(Database &db) : m_db(&db) {}

// The database keeps plain pointers to its datasets, so the entry must go before the object does.
// No close events run here.
DataSet::~DataSet()
{
    m_db->unregisterDataSet(this);
}

void DataSet::setDatabase(Database &db)
{
    // Source, window and registration belong to the old database, so the change is allowed only
    // while closed.
    if (active())
        throw DbError(u"Die Datenbank einer geöffneten Datenmenge kann nicht gewechselt werden."_s);
    m_db = &db;
}

void DataSet::checkActive() const
{
    if (!active())
        throw DbError(u"Operation bei geschlossener Datenmenge nicht möglich."_s);
}

// --- open and close ---

void DataSet::open()
{
    // Opening an open dataset does nothing, not even events.
    if (active())
        return;
    if (beforeOpen)
        beforeOpen(*this);
    // If openSource throws, the state is still Inactive and the dataset is not registered yet, so
    // there is nothing to undo.
    buildFields(openSource());
    m_db->registerDataSet(this);
    m_state = DataSetState::Browse;
    try {
        loadFirst();
    } catch (...) {
        // A failed first read releases the source and the registration again without running the
        // close events.
        closeQuietly();
        throw;
    }
    if (afterOpen)
        afterOpen(*this);
    notify(DataSetChange::Opened);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::close()
{
    if (!active())
        return;
    // An exception from this handler stops the closing and leaves the dataset open. It is also the
    // last chance to save: an edit still pending afterwards is dropped, not posted.
    if (beforeClose)
        beforeClose(*this);
    closeQuietly();
    if (afterClose)
        afterClose(*this);
    notify(DataSetChange::Closed);
}

// Closes without events or exceptions, for close() and for a failed open(). The state turns
// Inactive even when the source reports an error, which makes a second call harmless.
void DataSet::closeQuietly() noexcept
{
    if (!active())
        return;
    discardBuffer();
    try {
        closeSource();
    } catch (...) {
        // A source that cannot release its statement is still closed for us.
    }
    m_state = DataSetState::Inactive;
    // -1 means "not counted yet".
    m_count = -1;
    m_window.clear();
    m_pos = -1;
    m_eof = m_bof = true;
    m_db->unregisterDataSet(this);
    touch();
}

// Matches the source's columns with the Field objects of an earlier opening. A field found again
// by name keeps its object, so references and handlers held by callers stay valid; one whose
// column is gone is destroyed on return. Calculated fields move behind the data fields: with three
// columns a calculated field has index 3, with four it has index 4.
void DataSet::buildFields(const std::vector<FieldSpec> &specs)
{
    std::vector<std::unique_ptr<Field>> old = std::move(m_fields);
    m_fields.clear();
    auto takeOld = [&](const QString &name, FieldKind kind) -> std::unique_ptr<Field> {
        for (auto &f : old) {
            // Moving an entry out leaves a null pointer in the old list, hence the test for null.
            // The same object cannot be handed out twice.
            if (f && f->kind() == kind && f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
                return std::move(f);
        }
        return nullptr;
    };
    for (const FieldSpec &fieldSpec : specs) {
        const int index = int(m_fields.size());
        std::unique_ptr<Field> f = takeOld(fieldSpec.name, FieldKind::Data);
        if (f) {
            f->m_index = index;
            f->m_name = fieldSpec.name;
            f->m_type = fieldSpec.type;
            f->m_size = fieldSpec.size;
        } else {
            f = std::make_unique<Field>(*this, index, fieldSpec.name, fieldSpec.type,
                                        fieldSpec.size, FieldKind::Data);
            // Set for new objects only, so a readOnly that a caller changed survives reopening,
            // while required is taken from the source each time.
            f->readOnly = fieldSpec.type == FieldType::AutoInc;
        }
        f->required = fieldSpec.required;
        m_fields.push_back(std::move(f));
    }
    // The border between the two kinds: lower indexes read from the record, this one and higher
    // from m_calcValues.
    m_dataFieldCount = int(m_fields.size());
    for (auto &f : old) {
        if (f && f->isCalculated()) {
            f->m_index = int(m_fields.size());
            m_fields.push_back(std::move(f));
        }
    }
    m_calcValid = false;
    // The map holds plain pointers, and some of the fields may be about to be destroyed, so it is
    // rebuilt completely.
    m_byName.clear();
    for (const auto &f : m_fields)
        m_byName.insert(f->fieldName(), f.get());
}

// The dataset must be closed because the layout of records and calculated values is fixed while it
// is open. The index given here is provisional; buildFields renumbers the field on opening.
Field &DataSet::addCalculatedField(const QString &name, FieldType type, int size)
{
    if (active())
        throw DbError(u"Berechnete Felder können nur bei geschlossener Datenmenge angelegt "
                      u"werden."_s);
    if (findField(name))
        throw DbError(u"Das Feld '%1' existiert bereits."_s.arg(name));
    m_fields.push_back(std::make_unique<Field>(*this, int(m_fields.size()), name, type, size,
                                               FieldKind::Calculated));
    m_byName.insert(name, m_fields.back().get());
    return *m_fields.back();
}

// --- fields ---

Field &DataSet::field(int index) const
{
    if (index < 0 || index >= int(m_fields.size()))
        throw DbError(u"Feldindex %1 außerhalb des gültigen Bereichs."_s.arg(index));
    return *m_fields[index];
}

Field *DataSet::findField(const QString &name) const
{
    // Most callers spell the name as the table does: one hash lookup instead of a scan.
    if (Field *f = m_byName.value(name))
        return f;
    for (const auto &f : m_fields) {
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

Field &DataSet::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw DbError(u"Feld '%1' nicht gefunden."_s.arg(name));
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (const auto &f : m_fields)
        names << f->fieldName();
    return names;
}

// Decides what all field reads see: first a row under examination, then the edit buffer, then the
// window row. Null means there is no current row, and currentValue turns that into an invalid
// QVariant.
const Record *DataSet::currentRecord() const
{
    if (m_override)
        return m_override;
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return &m_buffer;
    if (m_pos < 0 || m_pos >= int(m_window.size()))
        return nullptr;
    return &m_window[m_pos];
}

QVariant DataSet::currentValue(int index) const
{
    if (index < m_dataFieldCount) {
        const Record *r = currentRecord();
        return r ? r->values[index] : QVariant();
    }
    ensureCalcFields();
    // With six data fields, field index 7 is calculated value 1.
    const size_t calc = size_t(index - m_dataFieldCount);
    return calc < m_calcValues.size() ? m_calcValues[calc] : QVariant();
}

// Runs onCalcFields on demand, at most once for a record serial unless it fails. m_inCalc keeps
// the handler's own reads of calculated fields from starting it again.
void DataSet::ensureCalcFields() const
{
    const size_t count = m_fields.size() - size_t(m_dataFieldCount);
    if (count == 0 || m_inCalc || (m_calcValid && m_calcKey == m_recordSerial))
        return;
    // Old results are cleared first, so a field the handler does not set stays empty instead of
    // showing the previous row's value.
    m_calcValues.assign(count, QVariant());
    m_calcKey = m_recordSerial;
    m_calcValid = true;
    if (!onCalcFields || !currentRecord())
        return;
    m_inCalc = true;
    try {
        onCalcFields(const_cast<DataSet &>(*this));
    } catch (...) {
        m_inCalc = false;
        // After a failure the values count as missing, and the next read tries again.
        m_calcValid = false;
        throw;
    }
    m_inCalc = false;
}

// Converts the value before anything is touched, so a bad one leaves the buffer as it was.
// Calculated fields accept values only from within onCalcFields; data fields need Edit or Insert
// state.
void DataSet::assignValue(int index, const QVariant &value)
{
    Field &f = field(index);
    const auto converted = toStorage(f.dataType(), f.size(), value);
    if (!converted)
        throw DbError(u"'%1' ist kein gültiger Wert für das Feld '%2'."_s.arg(value.toString(),
                                                                              f.displayLabel()));
    if (f.isCalculated()) {
        if (!m_inCalc)
            throw DbError(
                u"Das berechnete Feld '%1' kann nicht verändert werden."_s.arg(f.displayLabel()));
        m_calcValues[size_t(index - m_dataFieldCount)] = *converted;
        return;
    }
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw notEditing();
    // The counter type is exempt, although buildFields marks it readOnly.
    if (f.readOnly && f.dataType() != FieldType::AutoInc)
        throw DbError(u"Feld '%1' kann nicht verändert werden."_s.arg(f.displayLabel()));
    // The new value is in the buffer before onValidate runs, so the handler reads it through the
    // field. If the handler throws, the old value returns and the field is not marked as changed.
    QVariant old = std::exchange(m_buffer.values[size_t(index)], *converted);
    touch();
    if (f.onValidate) {
        try {
            f.onValidate(f);
        } catch (...) {
            m_buffer.values[size_t(index)] = std::move(old);
            touch();
            throw;
        }
    }
    // m_changed tells storeUpdate which columns to write; m_modified decides between post and
    // cancel in checkBrowseMode.
    m_changed[size_t(index)] = true;
    m_modified = true;
    if (f.onChange)
        f.onChange(f);
    notify(DataSetChange::RecordChanged);
}

// --- window ---

bool DataSet::accepts(const Record &record)
{
    if (!hasFilterEvent())
        return true;
    // Starts as true, so a handler only has to act on rows it wants to hide.
    bool accept = true;
    withRecord(record, [&] { onFilterRecord(*this, accept); });
    return accept;
}

// Fetches batch after batch until limit rows have passed the filter event or the source ends.
// exhausted becomes true only when the end was seen. With exactly 64 rows and a limit of 64 it is
// false, and the next step finds nothing and notes the end then.
std::vector<Record> DataSet::collect(const Fetch &fetch, int limit, bool *exhausted)
{
    std::vector<Record> out;
    std::optional<Record> anchor;
    // A filter event may reject many rows, so even a limit of 1 then reads 64 at a time.
    const int batch = hasFilterEvent() ? std::max(limit, windowSize) : limit;
    for (;;) {
        std::vector<Record> rows = fetch(anchor ? &*anchor : nullptr, batch);
        const bool last = int(rows.size()) < batch;
        // Taken from the raw batch, rejected rows included, so that the next fetch continues
        // behind them. It must be copied before the loop moves rows out.
        if (!rows.empty())
            anchor = rows.back();
        for (Record &r : rows) {
            if (!accepts(r))
                continue;
            out.push_back(std::move(r));
            if (int(out.size()) == limit) {
                if (exhausted)
                    *exhausted = false;
                return out;
            }
        }
        if (last) {
            if (exhausted)
                *exhausted = true;
            return out;
        }
    }
}

// Builds the fetch function for reading forward. The start row is copied into it, because the
// caller's row may lie in a window about to be replaced. inclusive matters only for the first
// batch; later ones continue strictly after the last row.
DataSet::Fetch DataSet::forwardFrom(const Record *start, bool inclusive)
{
    std::optional<Record> from;
    if (start)
        from = *start;
    return [this, from, inclusive](const Record *after, int limit) {
        if (after)
            return fetchAfter(*after, false, limit);
        if (from)
            return fetchAfter(*from, inclusive, limit);
        return fetchFirst(limit);
    };
}

// Replaces the window and takes the current change stamp. atStart and atEnd mean it is known that
// no rows lie beyond that side. offset is the number of visible rows before the window, or -1
// while unknown; recNo works it out when asked.
void DataSet::setWindow(std::vector<Record> rows, int pos, bool atStart, bool atEnd, int offset)
{
    m_window = std::move(rows);
    m_pos = m_window.empty() ? -1 : pos;
    m_atStart = atStart;
    m_atEnd = atEnd;
    m_offset = offset;
    m_stamp = m_db->changeStamp();
    touch();
}

void DataSet::loadFirst()
{
    bool exhausted = true;
    std::vector<Record> rows = collect(forwardFrom(nullptr, false), windowSize, &exhausted);
    setWindow(std::move(rows), 0, true, exhausted, 0);
    m_bof = true;
    // An empty result is both beginning and end.
    m_eof = m_window.empty();
}

void DataSet::loadLast()
{
    // The last row alone: it is what last() is mostly asked for (the highest counter, the last
    // document number); stepping back from it fetches a window then.
    bool exhausted = true;
    std::vector<Record> rows =
        collect([this](const Record *after,
                       int limit) { return after ? fetchBefore(*after, limit) : fetchLast(limit); },
                1, &exhausted);
    std::reverse(rows.begin(), rows.end());
    const int pos = int(rows.size()) - 1;
    // With a limit of 1, exhausted is true only if no row was found. A found row therefore leaves
    // the start open and the offset unknown.
    setWindow(std::move(rows), pos, exhausted, true, exhausted ? 0 : -1);
    m_eof = true;
    m_bof = m_window.empty();
}

// Moves inside the window if it can, otherwise loads the rows after its last one. When none
// follow, window and position stay, so the last row remains current and moveBy sets m_eof.
bool DataSet::stepForward()
{
    if (m_pos + 1 < int(m_window.size())) {
        ++m_pos;
        touch();
        return true;
    }
    if (m_atEnd || m_window.empty())
        return false;
    bool exhausted = true;
    const Record last = m_window.back();
    std::vector<Record> rows = collect(forwardFrom(&last, false), windowSize, &exhausted);
    if (rows.empty()) {
        m_atEnd = true;
        return false;
    }
    // A window of 64 rows at offset 0 is followed by one at offset 64. An unknown offset stays
    // unknown.
    const int offset = m_offset >= 0 ? m_offset + int(m_window.size()) : -1;
    setWindow(std::move(rows), 0, false, exhausted, offset);
    return true;
}

// The counterpart of stepForward. Rows before the window arrive nearest first, so they are
// reversed into reading order and the cursor goes to the last of them. From offset 64, 64 rows
// back give offset 0.
bool DataSet::stepBackward()
{
    if (m_pos > 0) {
        --m_pos;
        touch();
        return true;
    }
    if (m_atStart || m_window.empty())
        return false;
    bool exhausted = true;
    std::vector<Record> rows = collect(
        [this, first = m_window.front()](const Record *after, int limit) {
            return fetchBefore(after ? *after : first, limit);
        },
        windowSize, &exhausted);
    if (rows.empty()) {
        m_atStart = true;
        return false;
    }
    std::reverse(rows.begin(), rows.end());
    const int offset = m_offset >= 0 ? m_offset - int(rows.size()) : -1;
    const int pos = int(rows.size()) - 1;
    setWindow(std::move(rows), pos, exhausted, false, offset);
    return true;
}

// Rereads the window starting at the anchor. The row is fetched again by its id, since its key
// values may have changed; if it was deleted, the old values still mark the place and the next row
// becomes current. With nothing left from there on, the last row is taken.
void DataSet::reloadAround(const Record &anchor)
{
    const std::optional<Record> fresh = fetchRow(anchor.rowId);
    bool exhausted = true;
    std::vector<Record> rows =
        collect(forwardFrom(fresh ? &*fresh : &anchor, true), windowSize, &exhausted);
    if (rows.empty()) {
        loadLast();
        m_eof = m_window.empty();
        return;
    }
    setWindow(std::move(rows), 0, false, exhausted, -1);
}

// Rereads the window after a write to the database, and only while browsing, so a row being edited
// is not moved. Refilling is not a move, so m_eof and m_bof keep their values if rows remain. An
// empty window is loaded from the start, as rows may have been added.
void DataSet::revalidate()
{
    if (m_state != DataSetState::Browse || m_stamp == m_db->changeStamp())
        return;
    if (m_window.empty()) {
        loadFirst();
        return;
    }
    const bool eof = m_eof;
    const bool bof = m_bof;
    reloadAround(m_window[size_t(m_pos)]);
    if (!m_window.empty()) {
        m_eof = eof;
        m_bof = bof;
    }
}

void DataSet::restart()
{
    // Dropped even when closed, so that an old count cannot be used after a change of filter or
    // range.
    m_count = -1;
    if (!active())
        return;
    checkBrowseMode();
    scroll([this] { loadFirst(); });
    notify(DataSetChange::DataChanged);
}

// Makes a window of this single row; with both ends open, the next step in either direction
// fetches the neighbours.
void DataSet::moveTo(const Record &record)
{
    scroll([&] {
        setWindow({record}, 0, false, false, -1);
        m_eof = m_bof = false;
    });
}

// Frames each move with its events. An exception from beforeScroll prevents the move.
void DataSet::scroll(const std::function<void()> &move)
{
    if (beforeScroll)
        beforeScroll(*this);
    move();
    if (afterScroll)
        afterScroll(*this);
    notify(DataSetChange::Scrolled);
}

// --- navigation ---

void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    scroll([this] { loadFirst(); });
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    scroll([this] { loadLast(); });
}

void DataSet::next()
{
    moveBy(1);
}

void DataSet::prior()
{
    moveBy(-1);
}

// Returns the signed number of steps made. m_eof is set only by trying to pass the last row: from
// the first of three rows, moveBy(5) returns 2, stays on the third and sets m_eof. This is why a
// loop over next() until eof still visits the last row. At most one of the two loops does any
// work.
int DataSet::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    revalidate();
    int moved = 0;
    scroll([&] {
        while (moved < distance) {
            if (!stepForward()) {
                m_eof = true;
                break;
            }
            m_bof = false;
            ++moved;
        }
        while (moved > distance) {
            if (!stepBackward()) {
                m_bof = true;
                break;
            }
            m_eof = false;
            --moved;
        }
    });
    return moved;
}

bool DataSet::isEmpty()
{
    if (!active())
        return true;
    revalidate();
    // A row being inserted counts, even though the window does not hold it yet.
    return m_window.empty() && m_state != DataSetState::Insert;
}

// Counts the accepted rows before upTo, or all of them when it is null, by reading the source in
// batches of 256. The cursor does not move.
int DataSet::countVisible(const Record *upTo)
{
    int count = 0;
    std::optional<Record> anchor;
    const int batch = 4 * windowSize;
    for (;;) {
        std::vector<Record> rows = anchor ? fetchAfter(*anchor, false, batch) : fetchFirst(batch);
        for (const Record &r : rows) {
            if (upTo && r.rowId == upTo->rowId)
                return count;
            count += accepts(r);
        }
        if (int(rows.size()) < batch)
            return count;
        anchor = rows.back();
    }
}

int DataSet::recordCount()
{
    checkActive();
    if (hasFilterEvent())
        return countVisible(nullptr); // the event may accept differently next time
    // Grids ask after every change; the count stays valid until the database changes or the
    // range or filter does (restart).
    if (m_countStamp != m_db->changeStamp() || m_count < 0) {
        m_count = countAll();
        m_countStamp = m_db->changeStamp();
    }
    return m_count;
}

// Positions count from 1; 0 means no rows and -1 a row being inserted. The offset is worked out
// once per window: with 70 rows before the current one at window position 5, it is 65 and the
// result 71. Steps inside the window then need no further counting.
int DataSet::recNo()
{
    checkActive();
    if (m_state == DataSetState::Insert)
        return -1;
    revalidate();
    if (m_window.empty())
        return 0;
    if (m_offset < 0) {
        const Record &current = m_window[size_t(m_pos)];
        const int before = hasFilterEvent() ? countVisible(&current) : countBefore(current);
        m_offset = before - m_pos;
    }
    return m_offset + m_pos + 1;
}

// Numbers below 1 mean the first row, those past the end the last one. With a filter event the
// source cannot number the visible rows, so they are stepped through from the first.
void DataSet::setRecNo(int recNo)
{
    checkActive();
    checkBrowseMode();
    recNo = std::max(recNo, 1);
    if (hasFilterEvent()) {
        first();
        moveBy(recNo - 1);
        return;
    }
    scroll([&] {
        // fetchRange counts from 0: record 10 is asked for as 9, which is also the offset of the
        // new window.
        std::vector<Record> rows = fetchRange(recNo - 1, windowSize);
        if (rows.empty()) {
            loadLast();
            return;
        }
        const bool atEnd = int(rows.size()) < windowSize;
        setWindow(std::move(rows), 0, recNo == 1, atEnd, recNo - 1);
        m_bof = recNo == 1;
        m_eof = false;
    });
}

// Holds just the row id, so it stays usable when the window is reloaded. Outside Browse state it
// is invalid.
Bookmark DataSet::bookmark() const
{
    if (m_state != DataSetState::Browse || m_pos < 0 || m_pos >= int(m_window.size()))
        return {};
    return {m_window[size_t(m_pos)].rowId};
}

bool DataSet::gotoBookmark(const Bookmark &bookmark)
{
    checkActive();
    checkBrowseMode();
    if (!bookmark.isValid())
        return false;
    const std::optional<Record> r = fetchRow(bookmark.rowId);
    if (!r)
        return false;
    // The row exists but may be hidden by a filter. Reading from it inclusively must return that
    // same row first; otherwise the result is false and the cursor stays put.
    std::vector<Record> rows = collect(forwardFrom(&*r, true), 1);
    if (rows.empty() || rows.front().rowId != bookmark.rowId)
        return false;
    moveTo(rows.front());
    return true;
}

// Scans from the first row in the current order and stops at the first match, so its cost grows
// with the table. Field names are separated by semicolons and need one value each. Without a match
// the cursor does not move.
bool DataSet::locate(const QString &fields, const QVariantList &values, int options)
{
    checkActive();
    checkBrowseMode();
    std::vector<Field *> keys;
    for (const QString &name : fields.split(u';', Qt::SkipEmptyParts))
        keys.push_back(&fieldByName(name.trimmed()));
    if (keys.size() != size_t(values.size()))
        throw DbError(u"Locate: %1 Felder, aber %2 Werte."_s.arg(keys.size()).arg(values.size()));
    std::vector<std::optional<QVariant>> wanted;
    // A value that cannot be converted to the field's type stays empty here and then matches no
    // row, without an error.
    for (size_t i = 0; i < keys.size(); ++i)
        wanted.push_back(isTextType(keys[i]->dataType())
                             ? std::optional<QVariant>(values[int(i)].toString())
                             : toStorage(keys[i]->dataType(), 0, values[int(i)]));
    auto matches = [&] {
        for (size_t i = 0; i < keys.size(); ++i) {
            if (!wanted[i])
                return false;
            const Field &f = *keys[i];
            if (isTextType(f.dataType())) {
                QString have = f.asString();
                const QString want = wanted[i]->toString();
                // For a partial match the stored text is cut to the length sought: "Kasse" becomes
                // "Ka" when looking for "Ka".
                if (options & LocatePartialKey)
                    have.truncate(want.size());
                const bool equal = (options & LocateCaseInsensitive)
                                       ? compareGerman(have, want) == 0
                                       : have == want;
                if (!equal)
                    return false;
            } else if (f.asFloat() != wanted[i]->toDouble()) {
                return false;
            }
        }
        return true;
    };
    std::optional<Record> anchor;
    const int batch = 4 * windowSize;
    for (;;) {
        std::vector<Record> rows = anchor ? fetchAfter(*anchor, false, batch) : fetchFirst(batch);
        for (const Record &r : rows) {
            bool found = false;
            // matches() reads through the Field objects, so the candidate has to be the current
            // record. accepts() sets it once more inside and restores it.
            withRecord(r, [&] { found = accepts(r) && matches(); });
            if (found) {
                moveTo(r);
                return true;
            }
        }
        if (int(rows.size()) < batch)
            return false;
        anchor = rows.back();
    }
}

// Reads a stretch of rows, counted from 0, without moving the cursor. With a filter event only
// accepted rows count: first 10 and count 5 skip ten of them and return the next five.
std::vector<Record> DataSet::readRecords(int first, int count)
{
    checkActive();
    if (count <= 0)
        return {};
    if (!hasFilterEvent())
        return fetchRange(std::max(first, 0), count);
    std::vector<Record> out;
    int seen = 0;
    std::optional<Record> anchor;
    const int batch = 4 * windowSize;
    for (;;) {
        std::vector<Record> rows = anchor ? fetchAfter(*anchor, false, batch) : fetchFirst(batch);
        for (Record &r : rows) {
            if (!accepts(r))
                continue;
            if (seen++ >= first)
                out.push_back(std::move(r));
            if (int(out.size()) == count)
                return out;
        }
        if (int(rows.size()) < batch)
            return out;
        anchor = rows.back();
    }
}

// Restores the previous override even when fn throws, which lets calls nest. Only a pointer is
// kept, so the record must live until fn returns.
void DataSet::withRecord(const Record &record, const std::function<void()> &fn)
{
    const Record *saved = std::exchange(m_override, &record);
    touch();
    try {
        fn();
    } catch (...) {
        m_override = saved;
        touch();
        throw;
    }
    m_override = saved;
    touch();
}

// Unlike revalidate, this rereads whether or not the change stamp has moved.
void DataSet::refresh()
{
    checkActive();
    checkBrowseMode();
    refreshSource();
    m_count = -1;
    if (m_window.empty())
        loadFirst();
    else
        reloadAround(m_window[size_t(m_pos)]);
    notify(DataSetChange::DataChanged);
}

// --- editing ---

void DataSet::setState(DataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    touch();
    notify(DataSetChange::StateChanged);
}

// Leaves the state alone; callers have to take it out of Edit or Insert, since the buffer has no
// values after this.
void DataSet::discardBuffer()
{
    m_buffer = Record();
    m_changed.clear();
    m_modified = false;
}

// Starts a new row in the buffer and leaves the window untouched, so cancel returns to the earlier
// row. The values start invalid, meaning unassigned. If onNewRecord throws, the insert is undone.
void DataSet::append()
{
    checkActive();
    if (!canModify())
        throw DbError(u"Die Datenmenge kann nur gelesen werden."_s);
    checkBrowseMode();
    if (beforeInsert)
        beforeInsert(*this);
    m_buffer = Record{0, std::vector<QVariant>(size_t(m_dataFieldCount))};
    m_changed.assign(size_t(m_dataFieldCount), false);
    m_modified = false;
    setState(DataSetState::Insert);
    if (onNewRecord) {
        try {
            onNewRecord(*this);
        } catch (...) {
            discardBuffer();
            setState(DataSetState::Browse);
            throw;
        }
    }
    // Values set by onNewRecord are defaults, not changes: leaving the row unchanged cancels it.
    m_modified = false;
    if (afterInsert)
        afterInsert(*this);
    if (afterScroll)
        afterScroll(*this);
}

void DataSet::appendRecord(const QVariantList &values)
{
    // Checked before append, so that too many values start nothing.
    if (values.size() > m_dataFieldCount)
        throw DbError(
            u"Zu viele Werte für die Datenmenge (%1 statt höchstens %2)."_s.arg(values.size())
                .arg(m_dataFieldCount));
    append();
    for (int i = 0; i < values.size(); ++i) {
        // An invalid value skips its field, which keeps what onNewRecord gave it.
        if (values[i].isValid())
            m_fields[size_t(i)]->setValue(values[i]);
    }
    post();
}

void DataSet::edit()
{
    checkActive();
    if (!canModify())
        throw DbError(u"Die Datenmenge kann nur gelesen werden."_s);
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    // The buffer has to start from the row as stored now. If no rows are left, editing turns into
    // appending.
    revalidate();
    if (m_window.empty()) {
        append();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    // A copy: the window keeps the old values, which cancel makes visible again.
    m_buffer = m_window[size_t(m_pos)];
    m_changed.assign(size_t(m_dataFieldCount), false);
    m_modified = false;
    setState(DataSetState::Edit);
    if (afterEdit)
        afterEdit(*this);
}

void DataSet::post()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    if (beforePost)
        beforePost(*this);
    // Runs after beforePost, so that handler can still fill required fields. An empty text counts
    // as missing, a number 0 does not. The exception leaves the dataset in editing state with its
    // buffer.
    for (int i = 0; i < m_dataFieldCount; ++i) {
        const Field &f = *m_fields[size_t(i)];
        if (!f.required)
            continue;
        const QVariant &v = m_buffer.values[size_t(i)];
        if (!v.isValid() || (isTextType(f.dataType()) && v.toString().isEmpty()))
            throw DbError(u"Feld '%1' muss einen Wert haben."_s.arg(f.displayLabel()));
    }
    qint64 rowId = 0;
    // On a DbError the handler decides. Retry stores again, for instance after it changed a value;
    // Abort cancels the edit and throws Abort; Fail passes the error on, with the buffer kept for
    // correction.
    for (;;) {
        try {
            rowId = storeBuffer();
            break;
        } catch (const DbError &e) {
            DataAction action = DataAction::Fail;
            if (onPostError)
                onPostError(*this, e, action);
            if (action == DataAction::Retry)
                continue;
            if (action == DataAction::Abort) {
                cancel();
                throw Abort();
            }
            throw;
        }
    }
    showStored(rowId);
    if (afterPost)
        afterPost(*this);
    notify(DataSetChange::DataChanged);
}

qint64 DataSet::storeBuffer()
{
    if (m_state == DataSetState::Insert)
        return storeInsert(m_buffer.values);
    // An edit that assigned no field writes nothing and just returns its row id.
    if (std::find(m_changed.begin(), m_changed.end(), true) != m_changed.end())
        storeUpdate(m_buffer.rowId, m_buffer.values, m_changed);
    return m_buffer.rowId;
}

void DataSet::showStored(qint64 rowId)
{
    // The row as stored becomes current: unassigned fields hold their empty value (the column
    // default) and the counter field its row id. No second read needed.
    std::optional<Record> stored = Record{rowId, std::move(m_buffer.values)};
    for (int i = 0; i < m_dataFieldCount; ++i) {
        QVariant &v = stored->values[size_t(i)];
        const FieldType type = m_fields[size_t(i)]->dataType();
        // The counter takes the row id: a row stored under id 7 reads 7.
        if (type == FieldType::AutoInc)
            v = QVariant(qlonglong(rowId));
        else if (!v.isValid())
            v = emptyValue(type);
    }
    discardBuffer();
    // Set directly instead of through setState, so observers hear of the change only after the
    // window holds the stored row.
    m_state = DataSetState::Browse;
    // Without limits or a filter event the row is certain to be visible and can be shown alone.
    // Otherwise it may be hidden now, so the search starts at it and takes the first visible row,
    // or the last one if none follows.
    if (stored && !hasRowLimits() && !hasFilterEvent()) {
        setWindow({*stored}, 0, false, false, -1);
    } else {
        bool exhausted = true;
        std::vector<Record> rows =
            collect(forwardFrom(stored ? &*stored : nullptr, true), windowSize, &exhausted);
        if (rows.empty())
            loadLast();
        else
            setWindow(std::move(rows), 0, false, exhausted, -1);
    }
    m_eof = m_bof = m_window.empty();
    notify(DataSetChange::StateChanged);
}

void DataSet::cancel()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    if (beforeCancel)
        beforeCancel(*this);
    discardBuffer();
    setState(DataSetState::Browse);
    // Cancelling an insert into an empty dataset leaves no current row.
    if (m_window.empty())
        m_eof = m_bof = true;
    if (afterCancel)
        afterCancel(*this);
    notify(DataSetChange::DataChanged);
}

// Ends a pending edit before a move: a modified row is posted, an unmodified one cancelled. If
// post throws, the caller's move does not take place.
void DataSet::checkBrowseMode()
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    if (m_modified)
        post();
    else
        cancel();
}

void DataSet::deleteRecord()
{
    checkActive();
    if (!canModify())
        throw DbError(u"Die Datenmenge kann nur gelesen werden."_s);
    // A row not yet stored is only given up; no delete events run.
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m_state == DataSetState::Browse)
        revalidate();
    if (m_window.empty())
        throw DbError(u"Operation bei leerer Datenmenge nicht möglich."_s);
    if (beforeDelete)
        beforeDelete(*this);
    // Copied because it still serves as the anchor after the row is gone: the first row behind it
    // becomes current, or the last row if there is none.
    const Record victim = m_window[size_t(m_pos)];
    for (;;) {
        try {
            storeDelete(victim.rowId);
            break;
        } catch (const DbError &e) {
            DataAction action = DataAction::Fail;
            if (onDeleteError)
                onDeleteError(*this, e, action);
            if (action == DataAction::Retry)
                continue;
            // Unlike in post, Abort cancels no pending edit here; the dataset keeps its state.
            if (action == DataAction::Abort)
                throw Abort();
            throw;
        }
    }
    discardBuffer();
    m_state = DataSetState::Browse;
    bool exhausted = true;
    std::vector<Record> rows = collect(forwardFrom(&victim, false), windowSize, &exhausted);
    if (rows.empty()) {
        loadLast();
        m_eof = m_window.empty();
    } else {
        setWindow(std::move(rows), 0, false, exhausted, -1);
        m_eof = m_bof = false;
    }
    if (afterDelete)
        afterDelete(*this);
    if (afterScroll)
        afterScroll(*this);
    notify(DataSetChange::DataChanged);
}

// --- filter ---

void DataSet::setFilter(const QString &filter)
{
    if (filter == m_filterText)
        return;
    // The text is kept even while filtering is off and takes effect when setFiltered turns it on.
    m_filterText = filter;
    if (m_filtered && active()) {
        refreshSource();
        restart();
    }
}

void DataSet::setFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    m_filtered = filtered;
    if (active()) {
        // Comes before restart, which then loads the first row from the refreshed source.
        refreshSource();
        restart();
    }
}

// Translates the filter text into an SQL condition and puts its values into params. Names resolve
// only to data fields, in the table's own spelling, because calculated fields do not exist in SQL.
QString DataSet::activeFilterSql(QVariantList &params) const
{
    if (!hasFilterText())
        return {};
    return filterToSql(
        m_filterText,
        [this](const QString &name) -> std::optional<QString> {
            for (int i = 0; i < m_dataFieldCount; ++i) {
                if (m_fields[size_t(i)]->fieldName().compare(name, Qt::CaseInsensitive) == 0)
                    return m_fields[size_t(i)]->fieldName();
            }
            return std::nullopt;
        },
        params);
}

// --- notifications ---

void DataSet::disableControls()
{
    ++m_disableCount;
}

// Calls nest: two disables need two enables, and a surplus enable is ignored. However many
// notifications were held back, observers get a single DataChanged.
void DataSet::enableControls()
{
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    if (m_pendingNotify) {
        m_pendingNotify = false;
        notify(DataSetChange::DataChanged);
    }
}

int DataSet::addObserver(std::function<void(DataSetChange)> observer)
{
    const int id = m_nextObserverId++;
    m_observers.emplace_back(id, std::move(observer));
    return id;
}

void DataSet::removeObserver(int id)
{
    std::erase_if(m_observers, [id](const auto &o) { return o.first == id; });
}

void DataSet::notify(DataSetChange change)
{
    if (m_observers.empty())
        return;
    if (m_disableCount > 0) {
        m_pendingNotify = true;
        return;
    }
    // Works on a copy, as an observer may add or remove observers while being called. One removed
    // during the round is still called in it.
    const auto observers = m_observers;
    for (const auto &o : observers)
        o.second(change);
}

} // namespace zelto::db
