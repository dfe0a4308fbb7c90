// Datasets: a cursor over rows with fields, states and events, the way the program's data code
// is written. Table (table.h) is a table opened on an index; Query (query.h) a read-only SELECT.
//
// Cursor. The dataset holds a small window of rows around the current one, never all rows of a
// table; Table refills it from SQLite by key (keyset paging), so a million-row table costs the
// same as a small one. eof() is true after next() ran past the last row, after last(), or when
// the set is empty; bof() after prior() ran past the first row and after first(). recNo() is
// 1-based. Writes through other datasets or statements of the same database (and rollbacks)
// are seen at the next move: the window is refetched when the database's change stamp moved.
//
// States: Inactive (closed), Browse, Edit (edit()), Insert (append()/insert()). Moving the cursor
// while editing posts first (as the original did). post() stores the buffer, cancel() drops it.
//
// Events run in the original order:
//   open:   beforeOpen, (fields built), afterOpen, afterScroll
//   close:  beforeClose, afterClose
//   scroll: beforeScroll, afterScroll (first/last/next/prior/moveBy/findKey/locate/gotoBookmark)
//   insert: beforeInsert, (buffer with empty fields), onNewRecord, afterInsert, afterScroll
//           (values set by onNewRecord are defaults: a row left unchanged is cancelled, not
//           posted, when the cursor moves on)
//   edit:   beforeEdit, afterEdit
//   post:   beforePost, (required fields checked, stored), afterPost
//   cancel: beforeCancel, afterCancel
//   delete: beforeDelete, (deleted; the next row becomes current), afterDelete, afterScroll
// onCalcFields fills calculated fields whenever a record becomes current (lazily, on first read).
// onFilterRecord(dataSet, accept) decides per row whether it is visible; the candidate row is
// the current record while it runs.
//
// Refusing: a handler throws zelto::db::Abort to stop silently, or DbError to stop with a message.
// The dataset keeps its state (edit stays edit, an insert keeps its buffer), stores nothing, and
// rethrows so the calling operation stops too.
//
// Failed store: when SQLite refuses a post (constraint, I/O, disk full, a row deleted
// meanwhile), onPostError(dataSet, error, action) decides with `action`, which starts as Fail:
//   Fail  - the DbError propagates; the dataset stays in edit/insert state;
//   Abort - the pending changes are cancelled and Abort propagates (the silent stop);
//   Retry - the post is tried again.
// Without a handler the DbError propagates (Fail). Deletes have onDeleteError likewise. A post is
// one statement, so a failure never leaves a partial row; inside a Transaction the whole unit is
// rolled back by the guard.
//
// Notifications: grids (DataSetTableModel) subscribe with addObserver. disableControls() /
// enableControls() nest; while disabled no notification is sent, and enabling sends one
// DataChanged when anything happened meanwhile.
#pragma once

#include "platform/db/db_error.h"
#include "platform/db/field.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zelto::db {

class Database;

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class DataAction { Fail, Abort, Retry };
enum class DataSetChange {
    Opened,        // the dataset opened (fields exist now)
    Closed,        // the dataset closed
    DataChanged,   // rows were added, deleted or refetched: reread everything
    RecordChanged, // a field of the current record changed (edit buffer)
    Scrolled,      // the current record moved
    StateChanged,  // browse/edit/insert changed
};

enum LocateOption { LocateCaseInsensitive = 1, LocatePartialKey = 2 };

// One row as fetched: its identity (SQLite's row id; a query row's 1-based position) and the
// values of the data fields in storage form.
struct Record {
    qint64 rowId = 0;
    std::vector<QVariant> values;
};

// A position to return to. Valid while the row exists.
struct Bookmark {
    qint64 rowId = 0;
    bool isValid() const { return rowId != 0; }
};

using DataSetEvent = std::function<void(DataSet &)>;

class DataSet {
public:
    explicit DataSet(Database &db);
    virtual ~DataSet();
    DataSet(const DataSet &) = delete;
    DataSet &operator=(const DataSet &) = delete;

    Database &database() const { return *m_db; }
    // Moves a closed dataset to another database (e.g. "MEMORY" in memory mode).
    void setDatabase(Database &db);

    // Opening and state.
    void open();
    void close();
    bool active() const { return m_state != DataSetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    DataSetState state() const { return m_state; }
    // Rereads the rows, keeping the current row when it still exists.
    void refresh();

    // Navigation.
    void first();
    void last();
    void next();
    void prior();
    // Moves by `distance` rows (negative: backwards); returns the rows actually moved.
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty();
    int recNo();
    void setRecNo(int recNo);
    int recordCount();
    Bookmark bookmark() const;
    // Returns false (and stays) when the bookmarked row no longer exists.
    bool gotoBookmark(const Bookmark &bookmark);
    // Finds the first row (in cursor order) whose `fields` ("A;B") equal `values` and makes it
    // current; false (cursor unchanged) when there is none. Tables search with SQL.
    virtual bool locate(const QString &fields, const QVariantList &values, int options = 0);

    // Fields.
    int fieldCount() const { return int(m_fields.size()); }
    Field &field(int index) const;
    Field &fieldByName(const QString &name) const; // throws "Feld 'X' nicht gefunden."
    Field *findField(const QString &name) const;
    QStringList fieldNames() const;
    // Declares a calculated field; only while closed.
    Field &addCalculatedField(const QString &name, FieldType type, int size = 0);

    // Editing.
    void append();
    void insert() { append(); }
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    // Appends a row from values in field order (fewer values leave the rest empty) and posts it,
    // with the events of append() and post().
    void appendRecord(const QVariantList &values);
    // Posts when editing with changes, cancels an unchanged edit.
    void checkBrowseMode();
    bool modified() const { return m_modified; }
    virtual bool canModify() const = 0;

    // Filters: an expression ("(Art>=800) AND (Art<900)", "FAELLIG AND NOT ERLEDIGT"; fields,
    // numbers, 'text', = <> < > <= >=, AND OR NOT, parentheses, + - * /, LIKE) and/or the event.
    // Both apply only while filtered() is true.
    void setFilter(const QString &filter);
    const QString &filter() const { return m_filterText; }
    void setFiltered(bool filtered);
    bool filtered() const { return m_filtered; }
    std::function<void(DataSet &, bool &accept)> onFilterRecord;

    // Grid notifications.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }
    int addObserver(std::function<void(DataSetChange)> observer);
    void removeObserver(int id);

    // Events.
    DataSetEvent beforeOpen, afterOpen, beforeClose, afterClose;
    DataSetEvent beforeInsert, afterInsert, onNewRecord;
    DataSetEvent beforeEdit, afterEdit;
    DataSetEvent beforePost, afterPost;
    DataSetEvent beforeCancel, afterCancel;
    DataSetEvent beforeDelete, afterDelete;
    DataSetEvent beforeScroll, afterScroll;
    DataSetEvent onCalcFields;
    std::function<void(DataSet &, const DbError &, DataAction &)> onPostError;
    std::function<void(DataSet &, const DbError &, DataAction &)> onDeleteError;

    // For Field and the grid model: the value of field `index` in the current record.
    QVariant currentValue(int index) const;
    void assignValue(int index, const QVariant &value);
    // Reads `count` records starting at the 0-based position `first` in cursor order, without
    // moving the cursor (grid paging).
    std::vector<Record> readRecords(int first, int count);
    // Makes `record` the current record while `fn` runs (grid display text, filter events).
    void withRecord(const Record &record, const std::function<void()> &fn);
    // Position of the current record (0-based), -1 when there is none.
    int currentPosition() { return active() && !isEmpty() ? recNo() - 1 : -1; }

protected:
    struct FieldSpec {
        QString name;
        FieldType type;
        int size;
        bool required;
    };
    // What a subclass supplies. The fetches apply the subclass's own conditions (range, filter
    // expression) and return up to `limit` records: fetchFirst/fetchAfter/fetchRange in cursor
    // order, fetchLast/fetchBefore nearest first (reverse cursor order). The base applies
    // onFilterRecord on top.
    virtual std::vector<FieldSpec> openSource() = 0;
    virtual void closeSource() = 0;
    virtual void refreshSource() {}
    virtual std::vector<Record> fetchFirst(int limit) = 0;
    virtual std::vector<Record> fetchLast(int limit) = 0;
    virtual std::vector<Record> fetchAfter(const Record &from, bool inclusive, int limit) = 0;
    virtual std::vector<Record> fetchBefore(const Record &from, int limit) = 0;
    virtual std::vector<Record> fetchRange(int offset, int limit) = 0;
    virtual std::optional<Record> fetchRow(qint64 rowId) = 0;
    virtual int countAll() = 0;
    virtual int countBefore(const Record &record) = 0;
    virtual bool hasRowLimits() const { return false; }
    virtual qint64 storeInsert(const std::vector<QVariant> &values) = 0;
    virtual void storeUpdate(qint64 rowId, const std::vector<QVariant> &values,
                             const std::vector<bool> &changed) = 0;
    virtual void storeDelete(qint64 rowId) = 0;

    // A fetch continuing after `after` (nullptr: from the start of its direction).
    using Fetch = std::function<std::vector<Record>(const Record *after, int limit)>;
    // Up to `limit` records accepted by onFilterRecord; `exhausted` tells whether the source
    // has no more rows in that direction.
    std::vector<Record> collect(const Fetch &fetch, int limit, bool *exhausted = nullptr);
    Fetch forwardFrom(const Record *start, bool inclusive);
    // Makes `record` the current record (scroll events around it).
    void moveTo(const Record &record);
    void checkActive() const;
    // The filter expression as SQL ("" when not filtered); `params` receives its literals.
    QString activeFilterSql(QVariantList &params) const;
    bool hasFilterEvent() const { return m_filtered && onFilterRecord != nullptr; }
    bool hasFilterText() const { return m_filtered && !m_filterText.trimmed().isEmpty(); }
    int dataFieldCount() const { return m_dataFieldCount; }
    const Record *currentRecord() const;
    void notify(DataSetChange change);
    void scroll(const std::function<void()> &move);
    // Reloads the window from the first row after a change of order, range or filter.
    void restart();
    // Forgets the cached record count (the subclass's conditions changed).
    void forgetCount() { m_count = -1; }
    // Closes without events (destructors of subclasses; a database closing under a refusing
    // close handler).
    void closeQuietly() noexcept;
    friend class Database;

private:
    void setWindow(std::vector<Record> rows, int pos, bool atStart, bool atEnd, int offset);
    void loadFirst();
    void loadLast();
    bool stepForward();
    bool stepBackward();
    void revalidate();
    void reloadAround(const Record &anchor);
    void buildFields(const std::vector<FieldSpec> &specs);
    void ensureCalcFields() const;
    // Stores the edit buffer (the only step a failure can hit) and returns the row id; then
    // showStored makes the stored row current.
    qint64 storeBuffer();
    void showStored(qint64 rowId);
    void setState(DataSetState state);
    int countVisible(const Record *upTo);
    bool accepts(const Record &record);
    void touch() { ++m_recordSerial; }
    void discardBuffer();

    Database *m_db;
    DataSetState m_state = DataSetState::Inactive;
    std::vector<std::unique_ptr<Field>> m_fields; // data fields, then calculated fields
    QHash<QString, Field *> m_byName;             // the fields by their exact names
    int m_dataFieldCount = 0;

    std::vector<Record> m_window;
    int m_pos = -1;
    bool m_atStart = true;
    bool m_atEnd = true;
    int m_offset = -1; // position of m_window[0] when known
    bool m_eof = true;
    bool m_bof = true;
    quint64 m_stamp = 0;
    int m_count = -1; // recordCount while m_countStamp is the database's change stamp
    quint64 m_countStamp = 0;

    Record m_buffer;
    std::vector<bool> m_changed;
    bool m_modified = false;
    const Record *m_override = nullptr;

    mutable std::vector<QVariant> m_calcValues;
    mutable quint64 m_calcKey = 0;
    mutable bool m_calcValid = false;
    mutable bool m_inCalc = false;
    quint64 m_recordSerial = 1;

    QString m_filterText;
    bool m_filtered = false;

    int m_disableCount = 0;
    bool m_pendingNotify = false;
    int m_nextObserverId = 1;
    std::vector<std::pair<int, std::function<void(DataSetChange)>>> m_observers;
};

} // namespace zelto::db
