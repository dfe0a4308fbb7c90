/*
 * Keeps a process-wide set of named SQLite databases and translates table definitions into SQL and
 * back. define() enters a database under its name, open() gives it a connection, and the table and
 * SQL calls reach that connection through connection(), which throws while the database is closed;
 * the memory database is connected from its construction on. No separate catalogue is kept: what
 * columnSql and indexSqlName write into type declarations and index names, tableDef reads back, so
 * both directions must change together. Table changes end with noteChange(), and where the whole
 * content may be a different one the write log is stamped as well.
 */
#include "platform/db/database.h"

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/db_error.h"
#include "platform/db/deferred_writes.h"
#include "platform/db/field_checks.h"
#include "platform/db/german_collation.h"
#include "platform/db/savepoint_journal.h"
#include "platform/db/transaction.h"
#include "platform/db/write_log.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace zelto::db {

namespace {

// Written in front of the declared type and stripped again by tableDef. NOT NULL cannot carry this
// flag, because every column except the counter has it. The trailing space belongs to the marker,
// since tableDef cuts off exactly its length.
const QString requiredMarker = u"REQUIRED "_s;

// Names compare without regard to case, so a lookup needs no upper-case copy of the name.
struct NameLess {
    bool operator()(const QString &a, const QString &b) const
    {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};

// Built on first use. The entries are held by pointer and nothing here removes one, so the
// references that define() and memory() hand out stay valid while the program runs.
std::map<QString, std::unique_ptr<Database>, NameLess> &registry()
{
    static std::map<QString, std::unique_ptr<Database>, NameLess> databases;
    return databases;
}

// The column text for both CREATE TABLE and ADD COLUMN. With ON CONFLICT REPLACE a NULL written to
// the column turns into the column's default; where there is no default, SQLite fails the
// statement instead.
QString columnSql(const FieldDef &f)
{
    const QString name = quoteIdentifier(f.name);
    // The counter becomes SQLite's row id itself, so it takes neither marker nor size nor checks.
    // AUTOINCREMENT keeps numbers of deleted rows from being given out again.
    if (f.type == FieldType::AutoInc)
        return name + u" INTEGER PRIMARY KEY AUTOINCREMENT"_s;
    return name + u' ' + (f.required ? requiredMarker : QString()) + declaredType(f.type, f.size) +
           u" NOT NULL ON CONFLICT REPLACE"_s + fieldCheckSql(f);
}

// Index names share one namespace across an SQLite database, so the table name goes in front:
// index Nr of table Kunden becomes "Kunden|Nr", or "Kunden|Nr|P" when it is the primary one.
// tableDef splits the name at the bars to get these parts back.
QString indexSqlName(const QString &table, const IndexDef &index)
{
    // Both parts are checked identifiers; '|' cannot occur in them.
    quoteIdentifier(table);
    quoteIdentifier(index.name);
    return u'"' + table + u'|' + index.name + (index.primary() ? u"|P"_s : QString()) + u'"';
}

// Looks each field up in `def`, so an unknown field is reported before SQLite sees the statement
// and the column is written as the definition spells it. The collation on the columns is also how
// tableDef later recognises a case-insensitive index.
QString indexSql(const QString &table, const IndexDef &index, const TableDef &def)
{
    QStringList columns;
    for (const QString &f : index.fieldList()) {
        const FieldDef *field = def.findField(f);
        if (!field)
            throw DbError(
                u"Der Index \"%1\" der Tabelle \"%2\" nennt das unbekannte Feld \"%3\"."_s.arg(
                    index.name, table, f));
        columns << quoteIdentifier(field->name) +
                       (index.caseInsensitive()
                            ? u" COLLATE "_s + QLatin1StringView(germanCollationName)
                            : QString());
    }
    if (columns.isEmpty())
        throw DbError(
            u"Der Index \"%1\" der Tabelle \"%2\" nennt kein Feld."_s.arg(index.name, table));
    return u"CREATE %1INDEX %2 ON %3 (%4)"_s.arg(index.unique() ? u"UNIQUE "_s : QString(),
                                                 indexSqlName(table, index), quoteIdentifier(table),
                                                 columns.join(u", "_s));
}

// Runs before any SQL is built, so a bad definition is refused without touching the database.
// Index fields are checked later, in indexSql.
void checkDef(const TableDef &def)
{
    quoteIdentifier(def.name);
    if (def.fields.isEmpty())
        throw DbError(u"Die Tabelle \"%1\" hat keine Felder."_s.arg(def.name));
    int autoInc = 0;
    for (int i = 0; i < def.fields.size(); ++i) {
        quoteIdentifier(def.fields[i].name);
        // A lookup by name gives a single position. If a name stands at positions 0 and 2, the
        // result cannot equal both, so one of the two passes finds the duplicate.
        if (def.fieldIndex(def.fields[i].name) != i)
            throw DbError(u"Das Feld \"%1\" kommt in der Tabelle \"%2\" doppelt vor."_s.arg(
                def.fields[i].name, def.name));
        // Adds 1 for a counter field and 0 otherwise. Each counter is declared as PRIMARY KEY, and
        // SQLite accepts just one of those per table.
        autoInc += def.fields[i].type == FieldType::AutoInc;
    }
    if (autoInc > 1)
        throw DbError(u"Die Tabelle \"%1\" hat mehr als ein Zählerfeld."_s.arg(def.name));
}

// Leaves out the indexes; they are created by statements of their own, which lets copyTable fill
// the table first.
QString createTableSql(const TableDef &def)
{
    QStringList columns;
    for (const FieldDef &f : def.fields)
        columns << columnSql(f);
    return u"CREATE TABLE %1 (%2)"_s.arg(quoteIdentifier(def.name), columns.join(u", "_s));
}

// The count must match exactly, because SQLite would silently treat an unbound parameter as NULL.
// List entry 0 goes to position 1.
void bindList(Statement &st, const QVariantList &params)
{
    if (st.parameterCount() != params.size())
        throw DbError(u"Die SQL-Anweisung erwartet %1 Parameter, übergeben wurden %2."_s
                          .arg(st.parameterCount())
                          .arg(params.size()));
    for (int i = 0; i < params.size(); ++i)
        st.bind(i + 1, params[i]);
}

// "ALTER TABLE t ADD [COLUMN] [IF NOT EXISTS] c type": the column gets this layer's column
// definition; with IF NOT EXISTS an existing column is no error.
const QRegularExpression &alterAddPattern()
{
    // Group 1 is the table, 2 the IF NOT EXISTS part (empty when absent), 3 the column, 4 the
    // type. Group 4 is lazy, so a closing semicolon and spaces stay outside it: "ALTER TABLE T ADD
    // IF NOT EXISTS C INTEGER;" yields T, the condition, C and INTEGER.
    static const QRegularExpression re(
        uR"re(^\s*ALTER\s+TABLE\s+"?([^"\s]+)"?\s+ADD\s+(?:COLUMN\s+)?(IF\s+NOT\s+EXISTS\s+)?"?([^"\s]+)"?\s+(.+?)\s*;?\s*$)re"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

} // namespace

// --- registry ---

Database::Database(QString name, QString fileName, bool memory)
    : m_name(std::move(name)), m_fileName(std::move(fileName)), m_memory(memory),
      m_writeLog(std::make_unique<WriteLog>())
{
    // The memory database has no closed state: it connects here, and close() leaves its connection
    // alone because its content would vanish with it.
    if (m_memory)
        m_connection = std::make_unique<Connection>(u":memory:"_s, true, m_writeLog.get());
}

// Defined here, where Connection and DeferredWrites are complete types, as the owning pointers
// need for deleting them.
Database::~Database() = default;

// Defining a known name again returns the same object, so references held elsewhere see a new file
// name too. The file can be changed only while the database is closed. For the memory name,
// `fileName` is ignored.
Database &Database::define(const QString &name, const QString &fileName)
{
    if (name.compare(memoryName, Qt::CaseInsensitive) == 0)
        return memory();
    auto &r = registry();
    const QString key = name.toUpper();
    auto it = r.find(key);
    if (it == r.end()) {
        it = r.emplace(key, std::unique_ptr<Database>(new Database(name, fileName, false))).first;
    } else if (it->second->m_fileName != fileName) {
        if (it->second->isOpen())
            throw DbError(
                u"Die Datenbank \"%1\" ist geöffnet; ihre Datei kann nicht gewechselt werden."_s
                    .arg(name));
        it->second->m_fileName = fileName;
    }
    return *it->second;
}

Database &Database::memory()
{
    auto &r = registry();
    auto it = r.find(memoryName);
    if (it == r.end())
        it = r.emplace(memoryName, std::unique_ptr<Database>(new Database(memoryName, {}, true)))
                 .first;
    return *it->second;
}

// Returns null for an unknown name, but not for the memory name: that database is created on
// demand.
Database *Database::find(const QString &name)
{
    if (name.compare(memoryName, Qt::CaseInsensitive) == 0)
        return &memory();
    auto &r = registry();
    const auto it = r.find(name);
    return it == r.end() ? nullptr : it->second.get();
}

Database &Database::byName(const QString &name)
{
    if (Database *db = find(name))
        return *db;
    throw DbError(u"Die Datenbank \"%1\" ist nicht bekannt."_s.arg(name));
}

// --- files ---

bool Database::fileExists() const
{
    return m_memory || QFileInfo::exists(m_fileName);
}

void Database::createFile()
{
    if (m_memory)
        return;
    if (QFileInfo::exists(m_fileName))
        throw DbError(u"Die Datenbankdatei \"%1\" existiert bereits."_s.arg(m_fileName));
    // Lives only until the end of this function and has no write log. The database is still closed
    // afterwards; open() makes the connection that stays.
    Connection c(m_fileName, true);
    // Writes the header, so the new file is a complete database at once.
    c.execScript(u"PRAGMA application_id = 1514493012; PRAGMA journal_mode = WAL;"_s);
}

void Database::open()
{
    // Also the way out for the memory database, which is connected already and has no file to look
    // for.
    if (isOpen())
        return;
    if (!QFileInfo::exists(m_fileName))
        throw DbError(u"Die Datenbankdatei \"%1\" existiert nicht."_s.arg(m_fileName));
    const QString oldEngine =
        u"Die Datei \"%1\" ist keine Datenbank dieses Programms. Datenbankdateien der alten "
        u"Windows-Version können nicht geöffnet werden; bitte die Daten mit der "
        u"Tabellenkonvertierung übernehmen."_s.arg(m_fileName);
    {
        QFile f(m_fileName);
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(
                u"Die Datenbankdatei \"%1\" kann nicht gelesen werden."_s.arg(m_fileName));
        // Read before SQLite gets the file, so that a foreign file is refused without being
        // changed. An empty file passes, since SQLite takes it for a new database; one with 1 to
        // 15 bytes fails the comparison. The length 16 is given explicitly because the header's
        // closing zero byte counts.
        const QByteArray head = f.read(16);
        if (!head.isEmpty() && head != QByteArray("SQLite format 3\0", 16))
            throw DbError(oldEngine, SQLITE_NOTADB);
    }
    // Kept in a local until the setup has succeeded; if the script throws, m_connection stays null
    // and the database counts as closed. The SELECT at the end of the script makes SQLite read the
    // schema, so a damaged or foreign file fails here and not at the first query.
    auto c = std::make_unique<Connection>(m_fileName, false, m_writeLog.get());
    try {
        // The savepoints of a posting journal the pages they change in memory, not in a
        // temporary file for every row: in a block the file layer keeps where SQLite took that
        // setting, else as temporary storage in memory (savepoint_journal.h). The log
        // is copied into the file (and both synced) every 16,384 pages instead of every 1,000:
        // an import of one transaction per row would otherwise spend its time waiting for the
        // disk. The exclusive lock keeps other connections out of the log, which the gathered
        // log writes rely on (log_file_writes.h).
        c->execScript(
            u"PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL;"
            u" PRAGMA synchronous = NORMAL;"_s +
            (keepSavepointJournalsInMemory() ? QString() : u" PRAGMA temp_store = MEMORY;"_s) +
            u" PRAGMA wal_autocheckpoint = 16384;"
            u" SELECT count(*) FROM sqlite_schema;"_s);
    } catch (const DbError &e) {
        // Extended result codes carry the primary code in their low byte, so the mask catches
        // every variant: 266, for instance, is 1 * 256 + 10 and reduces to 10.
        if ((e.sqliteCode() & 0xff) == SQLITE_NOTADB)
            throw DbError(oldEngine, e.sqliteCode());
        throw;
    }
    m_connection = std::move(c);
    // The writer may have been set while the database was closed, when there was no connection to
    // tell; setDeferredWrites covers the opposite case.
    m_connection->deferred = m_deferred.get();
    // What was read before the file was closed may differ from what it holds now.
    m_writeLog->stampEverything();
}

// For the memory database this closes the datasets and drops held writes, but the connection and
// its tables remain. Calling it on a closed database is allowed.
void Database::close()
{
    // A close handler that refuses must not keep the file open: the caller copies the file next.
    // Every dataset is closed (the refusing one without its events), the file is checkpointed and
    // closed, and only then the first refusal is passed on.
    std::exception_ptr firstFailure;
    // A copy, because a dataset that unregisters itself while closing changes m_dataSets during
    // the loop.
    const std::vector<DataSet *> open = m_dataSets;
    for (DataSet *ds : open) {
        try {
            ds->close();
        } catch (...) {
            ds->closeQuietly();
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    // An open transaction ends with the file, and what it held with it.
    if (m_deferred)
        m_deferred->transactionEnded();
    if (!m_memory && m_connection) {
        m_connection->clearStatementCache();
        try {
            // TRUNCATE copies the log into the main file and cuts the log to zero length, so that
            // the main file alone holds all data when it is copied.
            m_connection->execScript(u"PRAGMA wal_checkpoint(TRUNCATE)"_s);
        } catch (const DbError &) {
            // Closing below still checkpoints when it can; a busy checkpoint is not a failure.
        }
        m_connection.reset();
        noteChange();
        m_writeLog->stampEverything();
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}

// Held writes of the old writer are flushed while it still exists, as they would be lost with it.
// The connection holds only a plain pointer, so it must be given the new one after the exchange;
// passing null leaves the database without a writer.
void Database::setDeferredWrites(std::unique_ptr<DeferredWrites> writer)
{
    if (m_deferred && m_connection)
        m_deferred->flush();
    m_deferred = std::move(writer);
    if (m_connection)
        m_connection->deferred = m_deferred.get();
}

bool Database::isOpen() const
{
    return m_connection != nullptr;
}

void Database::deleteFile()
{
    if (m_memory)
        return;
    // Passes on the refusal of a dataset, in which case the file is closed but not deleted.
    close();
    // The log files have to go as well: a log left behind could be taken for that of a new file
    // with the same name. A missing one is no error.
    for (const QString &suffix : {QString(), u"-wal"_s, u"-shm"_s}) {
        const QString f = m_fileName + suffix;
        if (QFileInfo::exists(f) && !QFile::remove(f))
            throw DbError(u"Die Datenbankdatei \"%1\" kann nicht gelöscht werden."_s.arg(f));
    }
}

void Database::requireOpen() const
{
    if (!m_connection)
        throw DbError(u"Die Datenbank \"%1\" ist nicht geöffnet."_s.arg(m_name));
}

// The reference is valid until close() destroys the connection, so callers fetch it anew instead
// of storing it.
Connection &Database::connection()
{
    requireOpen();
    return *m_connection;
}

// Registering twice has no effect. The pointer is not owned, so a dataset must be unregistered
// before it dies; close() would otherwise call into a dead object.
void Database::registerDataSet(DataSet *dataSet)
{
    if (std::find(m_dataSets.begin(), m_dataSets.end(), dataSet) == m_dataSets.end())
        m_dataSets.push_back(dataSet);
}

void Database::unregisterDataSet(DataSet *dataSet)
{
    std::erase(m_dataSets, dataSet);
}

// --- tables ---

QStringList Database::tableNames()
{
    // The underscore is a wildcard in LIKE and is therefore escaped: sqlite_sequence, which SQLite
    // creates for counters, is left out, while a table named sqlitex would still be listed.
    Statement st = connection().prepare(
        u"SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
        u"ESCAPE '\\' ORDER BY name"_s);
    QStringList names;
    while (st.step())
        names << st.value(0).toString();
    return names;
}

bool Database::tableExists(const QString &table)
{
    Statement st = connection().prepare(
        u"SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE"_s);
    st.bind(1, table);
    return st.step();
}

void Database::createTable(const TableDef &def)
{
    checkDef(def);
    if (tableExists(def.name))
        throw DbError(u"Die Tabelle \"%1\" existiert bereits."_s.arg(def.name));
    // The table and its indexes belong to one transaction, so that a failing index does not leave
    // a table without it.
    Transaction tx(*this);
    connection().execScript(createTableSql(def));
    for (const IndexDef &index : def.indexes)
        connection().execScript(indexSql(def.name, index, def));
    tx.commit();
    noteChange();
}

// Only adds. With fields A and B in the table and B and C in `def`, C is added, A stays with its
// data, and B keeps its present type even if `def` gives another. Indexes are likewise matched by
// name alone.
void Database::restructureTable(const TableDef &def)
{
    checkDef(def);
    TableDef current = tableDef(def.name);
    Transaction tx(*this);
    for (const FieldDef &f : def.fields) {
        if (current.findField(f.name))
            continue;
        if (f.type == FieldType::AutoInc)
            throw DbError(u"Ein Zählerfeld kann der Tabelle \"%1\" nicht nachträglich hinzugefügt "
                          u"werden."_s.arg(def.name));
        connection().execScript(
            u"ALTER TABLE %1 ADD COLUMN %2"_s.arg(quoteIdentifier(def.name), columnSql(f)));
        // Keeps `current` in step with the table, since the index loop below looks its fields up
        // there and an index may name a column added just now.
        current.fields << f;
    }
    for (const IndexDef &index : def.indexes) {
        if (!current.findIndex(index.name))
            connection().execScript(indexSql(current.name, index, current));
    }
    tx.commit();
    noteChange();
}

// Rebuilds the definition from SQLite's own schema tables, undoing what columnSql and indexSql
// wrote. The name comes back as it is stored, whatever letter case the caller used.
TableDef Database::tableDef(const QString &table)
{
    if (!tableExists(table))
        throw DbError(u"Die Tabelle \"%1\" existiert nicht."_s.arg(table));
    TableDef def;
    QString createSql;
    {
        Statement st = connection().prepare(u"SELECT name, sql FROM sqlite_schema WHERE type = "
                                            u"'table' AND name = ? COLLATE NOCASE"_s);
        st.bind(1, table);
        // The result needs no test, as tableExists has just found this row.
        st.step();
        def.name = st.value(0).toString();
        createSql = st.value(1).toString();
    }
    {
        Statement st = connection().prepare(
            u"SELECT name, type, pk, dflt_value FROM pragma_table_info(?) ORDER BY cid"_s);
        st.bind(1, def.name);
        QStringList defaults;
        while (st.step()) {
            // Collected in column order, so entry i belongs to field i when readFieldChecks gets
            // both.
            defaults << st.value(3).toString();
            FieldDef f;
            f.name = st.value(0).toString();
            QString declared = st.value(1).toString();
            // "REQUIRED INTEGER" sets the flag and leaves "INTEGER". The marker must be gone
            // before the type is interpreted and compared below.
            if (declared.startsWith(requiredMarker, Qt::CaseInsensitive)) {
                f.required = true;
                declared.remove(0, requiredMarker.size());
            }
            f.type = fieldTypeFromDeclared(declared, &f.size);
            // Column 2 is the position within the primary key, counted from 1, and 0 for columns
            // outside it. The type alone would not do, because an ordinary field may be declared
            // INTEGER too.
            if (st.int64(2) == 1 && declared.compare(u"INTEGER"_s, Qt::CaseInsensitive) == 0)
                f.type = FieldType::AutoInc;
            def.fields << f;
        }
        readFieldChecks(def, createSql, defaults);
    }
    // Origin 'c' means made by CREATE INDEX, which leaves out the indexes SQLite creates by itself
    // for constraints.
    Statement list = connection().prepare(
        u"SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c' ORDER BY name"_s);
    list.bind(1, def.name);
    while (list.step()) {
        const QString sqlName = list.value(0).toString();
        const QStringList parts = sqlName.split(u'|');
        IndexDef index;
        // "Kunden|Nr|P" splits into three parts and gives the name Nr and the primary option. An
        // index without a bar was not named by this layer and keeps its full name.
        index.name = parts.size() >= 2 ? parts[1] : sqlName;
        if (parts.size() >= 3 && parts[2] == u"P"_s)
            index.options |= int(IndexOption::Primary);
        if (list.int64(1))
            index.options |= int(IndexOption::Unique);
        // The xinfo form is needed for the collation. It also lists the row id that SQLite appends
        // to an index; key = 1 filters that out.
        Statement cols = connection().prepare(
            u"SELECT name, coll FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno"_s);
        cols.bind(1, sqlName);
        QStringList fields;
        while (cols.step()) {
            fields << cols.value(0).toString();
            // The option belongs to the index as a whole, so one column with this collation is
            // enough to set it.
            if (cols.value(1).toString() == QLatin1StringView(germanCollationName))
                index.options |= int(IndexOption::CaseInsensitive);
        }
        index.fields = fields.join(u';');
        def.indexes << index;
    }
    // The primary index first, as it was declared.
    std::stable_sort(
        def.indexes.begin(), def.indexes.end(),
        [](const IndexDef &a, const IndexDef &b) { return a.primary() > b.primary(); });
    return def;
}

void Database::deleteTable(const QString &table)
{
    if (!tableExists(table))
        throw DbError(u"Die Tabelle \"%1\" existiert nicht."_s.arg(table));
    // Finalizes the idle statements first, as they may refer to the table that is about to go.
    connection().clearStatementCache();
    connection().execScript(u"DROP TABLE %1"_s.arg(quoteIdentifier(table)));
    noteChange();
}

void Database::renameTable(const QString &table, const QString &newName)
{
    const TableDef def = tableDef(table);
    quoteIdentifier(newName);
    if (table.compare(newName, Qt::CaseInsensitive) != 0 && tableExists(newName))
        throw DbError(u"Die Tabelle \"%1\" existiert bereits."_s.arg(newName));
    Transaction tx(*this);
    // The index names contain the table name and SQLite cannot rename an index, so each is dropped
    // and built again: "Alt|Nr" becomes "Neu|Nr". The transaction keeps the table from being left
    // without them.
    for (const IndexDef &index : def.indexes)
        connection().execScript(u"DROP INDEX %1"_s.arg(indexSqlName(def.name, index)));
    connection().execScript(
        u"ALTER TABLE %1 RENAME TO %2"_s.arg(quoteIdentifier(def.name), quoteIdentifier(newName)));
    TableDef renamed = def;
    renamed.name = newName;
    for (const IndexDef &index : def.indexes)
        connection().execScript(indexSql(newName, index, renamed));
    tx.commit();
    noteChange();
}

void Database::emptyTable(const QString &table)
{
    if (!tableExists(table))
        throw DbError(u"Die Tabelle \"%1\" existiert nicht."_s.arg(table));
    // Only the rows go. Fields and indexes stay, and so does the counter's last number: after rows
    // 1 to 5 the next one gets 6.
    connection().execScript(u"DELETE FROM %1"_s.arg(quoteIdentifier(table)));
    noteChange();
}

void Database::addIndex(const QString &table, const IndexDef &index)
{
    const TableDef def = tableDef(table);
    if (def.findIndex(index.name))
        throw DbError(
            u"Der Index \"%1\" der Tabelle \"%2\" existiert bereits."_s.arg(index.name, table));
    connection().execScript(indexSql(def.name, index, def));
    noteChange();
}

void Database::deleteIndex(const QString &table, const QString &indexName)
{
    const TableDef def = tableDef(table);
    const IndexDef *index = def.findIndex(indexName);
    if (!index)
        throw DbError(
            u"Der Index \"%1\" der Tabelle \"%2\" existiert nicht."_s.arg(indexName, table));
    // Uses the stored definition and not the caller's arguments, because the SQL name depends on
    // whether the index is primary.
    connection().execScript(u"DROP INDEX %1"_s.arg(indexSqlName(def.name, *index)));
    noteChange();
}

void Database::copyTable(const QString &table, Database &target, const QString &targetName)
{
    // Step 1: both databases open for the copy (a closed file is opened and closed again).
    const bool closeSourceAfter = !isOpen() && !m_memory;
    const bool closeTargetAfter = !target.isOpen() && !target.m_memory;
    open();
    target.open();
    // Closes on return and on an exception alike. Objects die in reverse order, so the statements
    // and the transaction created further down are finished before a database is closed.
    struct CloseAgain {
        Database &db;
        bool close;
        ~CloseAgain()
        {
            if (close)
                db.close();
        }
    };
    const CloseAgain closeSource{*this, closeSourceAfter};
    const CloseAgain closeTarget{target, closeTargetAfter};

    TableDef def = tableDef(table);
    quoteIdentifier(targetName);
    const QString sourceName = def.name;
    def.name = targetName;
    // Copying a table onto itself must end here, as the next step would drop the source.
    if (&target == this && sourceName.compare(targetName, Qt::CaseInsensitive) == 0)
        return;

    // Row ids are kept (a table with a counter field has it as its row id already).
    const bool hasAutoInc =
        std::any_of(def.fields.begin(), def.fields.end(),
                    [](const FieldDef &f) { return f.type == FieldType::AutoInc; });
    QStringList cols;
    for (const FieldDef &f : def.fields)
        cols << quoteIdentifier(f.name);
    // Row ids have to be named explicitly to be copied. Fields A and B without a counter give the
    // columns A, B and rowid, hence three parameter marks.
    if (!hasAutoInc)
        cols << u"rowid"_s;
    QStringList marks;
    for (qsizetype i = 0; i < cols.size(); ++i)
        marks << u"?"_s;

    // Step 2: in one transaction of the target, replace the table and stream the rows over.
    // Each database has its own connection (and a file keeps an exclusive lock), so the rows
    // travel through this process instead of an ATTACH; values pass as SQLite values, unchanged.
    Transaction tx(target);
    Connection &to = target.connection();
    to.clearStatementCache();
    // The drop is part of the transaction, so the old target table comes back if the copy fails.
    if (target.tableExists(targetName))
        to.execScript(u"DROP TABLE "_s + quoteIdentifier(targetName));
    to.execScript(createTableSql(def));
    {
        // The block ends the life of both statements before the indexes are built and the
        // transaction is committed; a statement still active would get in the way.
        Statement read = connection().prepare(
            u"SELECT %1 FROM %2"_s.arg(cols.join(u", "_s), quoteIdentifier(sourceName)));
        Statement write = to.prepare(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
            quoteIdentifier(targetName), cols.join(u", "_s), marks.join(u", "_s)));
        const int n = int(cols.size());
        while (read.step()) {
            for (int i = 0; i < n; ++i) {
                // Parameters count from 1, result columns from 0. The value goes over without
                // passing through QVariant, so its storage class is kept, and it must be bound
                // before the next read.step() invalidates it.
                const int rc = sqlite3_bind_value(write.handle(), i + 1,
                                                  sqlite3_column_value(read.handle(), i));
                if (rc != SQLITE_OK)
                    to.throwError(rc);
            }
            write.step();
            // SQLite refuses new values for a statement that has been stepped and not reset. The
            // reset keeps the old bindings, but the next row overwrites all of them.
            sqlite3_reset(write.handle());
        }
    }
    // Step 3: the indexes, built once over all rows.
    for (const IndexDef &index : def.indexes)
        to.execScript(indexSql(targetName, index, def));
    tx.commit();
    to.clearStatementCache();
    target.noteChange();
}

// Replaces the entire content of `target`, tables missing in the source included. Unlike copyTable
// it does not open either database itself.
void Database::copyDatabase(Database &target)
{
    requireOpen();
    target.requireOpen();
    if (&target == this)
        return;
    // Writes held for the source would be missing from the copy, and those held for the target
    // would later land on top of the copied content.
    for (Database *db : {this, &target}) {
        if (db->m_deferred)
            db->m_deferred->flush();
    }
    Connection &to = target.connection();
    to.clearStatementCache();
    sqlite3_backup *backup =
        sqlite3_backup_init(to.handle(), "main", connection().handle(), "main");
    if (!backup)
        to.throwError(sqlite3_errcode(to.handle()));
    // -1 copies all pages in one step, for which success is SQLITE_DONE and not SQLITE_OK. The
    // backup is finished before either code is examined, so that it is released on failure too.
    const int step = sqlite3_backup_step(backup, -1);
    const int rc = sqlite3_backup_finish(backup);
    target.noteChange();
    // The backup replaces pages without running a statement on the target, so its write log cannot
    // tell which tables changed.
    target.m_writeLog->stampEverything();
    if (step != SQLITE_DONE)
        to.throwError(step);
    if (rc != SQLITE_OK)
        to.throwError(rc);
}

// --- SQL ---

namespace {

int runStatement(Database &db, Statement &st)
{
    sqlite3 *h = db.connection().handle();
    // The difference of the running total is used because SQLite's count for the last statement
    // keeps its old value when a statement changes no rows by nature, such as CREATE. A total of
    // 120 before and 125 after gives 5, rows changed by triggers included.
    const qint64 before = sqlite3_total_changes64(h);
    st.exec();
    // A pure query does not count as a change.
    if (!sqlite3_stmt_readonly(st.handle()))
        db.noteChange();
    return int(sqlite3_total_changes64(h) - before);
}

// Returns the rows changed when `sql` is an ALTER TABLE ... ADD, nothing otherwise.
std::optional<int> alterAdd(Database &db, const QString &sql)
{
    qsizetype start = 0;
    while (start < sql.size() && sql.at(start).isSpace())
        ++start;
    // A cheap test that spares every other statement the regular expression. A text shorter than
    // five characters just compares unequal.
    if (QStringView(sql).mid(start, 5).compare(u"ALTER", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QRegularExpressionMatch m = alterAddPattern().match(sql);
    if (!m.hasMatch())
        return std::nullopt;
    const QString table = m.captured(1);
    FieldDef f;
    f.name = m.captured(3);
    f.type = fieldTypeFromDeclared(m.captured(4), &f.size);
    // Without IF NOT EXISTS this check is skipped and SQLite reports the existing column as an
    // error.
    if (!m.captured(2).isEmpty() && db.tableDef(table).findField(f.name))
        return 0;
    db.connection().execScript(
        u"ALTER TABLE %1 ADD COLUMN %2"_s.arg(quoteIdentifier(table), columnSql(f)));
    db.noteChange();
    // Zero, not an empty result: adding a column changes no rows, but the caller must learn that
    // the statement has been dealt with.
    return 0;
}

} // namespace

int Database::exec(const QString &sql, const QVariantMap &params)
{
    // Tests whether a result exists, not its value, so the 0 of a column just added returns here
    // as well. `params` is not looked at in that case.
    if (const auto added = alterAdd(*this, sql))
        return *added;
    Statement st = connection().prepare(sql);
    st.bindNamed(params);
    return runStatement(*this, st);
}

int Database::exec(const QString &sql, const QVariantList &params)
{
    if (const auto added = alterAdd(*this, sql))
        return *added;
    Statement st = connection().prepare(sql);
    bindList(st, params);
    return runStatement(*this, st);
}

// Gives the first column of the first row, or an invalid QVariant when there is no row. Further
// rows are not fetched; the statement is reset when `st` dies, after the value has been read.
QVariant Database::selectValue(const QString &sql, const QVariantMap &params)
{
    Statement st = connection().prepare(sql);
    st.bindNamed(params);
    return st.step() ? st.value(0) : QVariant();
}

QVariant Database::selectValue(const QString &sql, const QVariantList &params)
{
    Statement st = connection().prepare(sql);
    bindList(st, params);
    return st.step() ? st.value(0) : QVariant();
}

} // namespace zelto::db
