#include "tablebridge/import_run.h"

#include "platform/db/command.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"
#include "platform/os/program_folder.h"
#include "platform/paradox/validity_checks.h"
#include "platform/ui/message_box.h"
#include "tablebridge/bde_value_text.h"
#include "tablebridge/import_log.h"
#include "tablebridge/table_names.h"
#include "tablebridge/type_map.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace zelto::tablebridge {

namespace {

const QString targetDatabase = u"TABLEBRIDGE_ZIEL"_s;

// Stop pressed while a table was copied.
struct Stopped {};

struct TableOutcome {
    bool created = false;
    int sourceCount = 0; // what the source's header and its data blocks agree on
    int readCount = 0;   // the records read from the source
    int targetCount = 0; // the rows read back from the target
};

bool lessThan(const QVariant &a, const QVariant &b, db::FieldType type)
{
    if (db::isTextType(type))
        return a.toString() < b.toString();
    return a.toDouble() < b.toDouble();
}

bool isClockValue(const QVariant &v)
{
    return v.typeId() == QMetaType::QString &&
           (v.toString() == u"TODAY"_s || v.toString() == u"NOW"_s);
}

class TableImport {
public:
    TableImport(ImportRun &run, db::Database &db, bool &stopped)
        : run_(run), db_(db), stopped_(stopped)
    {}

    QStringList log;

    TableOutcome import(const QString &dbFile, const QString &targetName)
    {
        TableOutcome outcome;
        std::unique_ptr<paradox::TableReader> reader = run_.openTable(dbFile);
        outcome.sourceCount = reader->recordCount();
        if (db_.tableExists(targetName)) {
            log << u"Die Tabelle \"%1\" gibt es in der Datenbank bereits; sie wurde nicht neu "
                   u"angelegt."_s.arg(targetName);
            outcome.targetCount = countRows(targetName);
            return outcome;
        }
        const paradox::TableLayout &layout = reader->layout();
        db::TableDef def{targetName, {}, {}};
        for (const paradox::Field &f : layout.fields)
            def.fields << targetField(f);
        if (layout.keyFields > 0) {
            QStringList keys;
            for (int i = 0; i < layout.keyFields && i < def.fields.size(); ++i)
                keys << def.fields[i].name;
            def.indexes << db::IndexDef{u"idxPrimaryKey"_s, keys.join(u';'),
                                        db::IndexOption::Primary | db::IndexOption::Unique};
        }
        noteSecondaryIndexes(dbFile);

        // Records first into memory (the first half of the progress), so that the checks can be
        // tested against them before the table exists.
        QList<QVariantList> rows;
        rows.reserve(outcome.sourceCount);
        for (int n = 0; n < outcome.sourceCount; ++n) {
            const QVariantList record = reader->record(n);
            QVariantList row;
            row.reserve(def.fields.size());
            for (int i = 0; i < def.fields.size(); ++i)
                row << storageValue(i < record.size() ? record[i] : QVariant(), def.fields[i]);
            rows << row;
            progress(n + 1, outcome.sourceCount, 0);
        }
        outcome.readCount = int(rows.size());
        copyValidityChecks(dbFile, layout, def, rows);

        db::Transaction tx(db_);
        db_.createTable(def);
        QStringList columns;
        QStringList marks;
        for (const db::FieldDef &f : def.fields) {
            columns << db::quoteIdentifier(f.name);
            marks << u"?"_s;
        }
        db::Command insert(
            db_, u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(
                     db::quoteIdentifier(targetName), columns.join(u", "_s), marks.join(u", "_s)));
        for (int n = 0; n < rows.size(); ++n) {
            for (int i = 0; i < rows[n].size(); ++i)
                insert.bind(i + 1, rows[n][i]);
            insert.run();
            progress(n + 1, int(rows.size()), 50);
        }
        tx.commit();
        outcome.created = true;
        outcome.targetCount = countRows(targetName);
        return outcome;
    }

private:
    int countRows(const QString &table)
    {
        return db_.selectValue(u"SELECT COUNT(*) FROM "_s + db::quoteIdentifier(table)).toInt();
    }

    // Percent of the table: reading is the first half, writing the second.
    void progress(int done, int total, int base)
    {
        const int percent = base + (total > 0 ? done * 50 / total : 50);
        if (percent != lastPercent_) {
            lastPercent_ = percent;
            if (run_.onTableProgress)
                run_.onTableProgress(percent);
            if (run_.processEvents)
                run_.processEvents();
        }
        if (stopped_)
            throw Stopped();
    }

    void noteSecondaryIndexes(const QString &dbFile)
    {
        static const QRegularExpression secondary(u"^(X|Y)G?[0-9A-F]{1,2}$"_s,
                                                  QRegularExpression::CaseInsensitiveOption);
        for (const QString &file : paradox::tableFiles(dbFile)) {
            const QFileInfo info(file);
            if (secondary.match(info.suffix()).hasMatch())
                log << u"Der Sekundärindex \"%1\" wurde nicht übernommen."_s.arg(info.fileName());
        }
    }

    void copyValidityChecks(const QString &dbFile, const paradox::TableLayout &layout,
                            db::TableDef &def, const QList<QVariantList> &rows)
    {
        QString valFile;
        for (const QString &file : paradox::tableFiles(dbFile))
            if (QFileInfo(file).suffix().compare(u"VAL"_s, Qt::CaseInsensitive) == 0)
                valFile = file;
        if (valFile.isEmpty())
            return;
        for (const paradox::ValidityCheck &chk : paradox::readValidityChecks(valFile, layout)) {
            const int index = chk.fieldNumber - 1;
            db::FieldDef &field = def.fields[index];
            const paradox::LogicalType type = logicalType(layout.fields[index].type);
            if (chk.hasDefault)
                field.defaultValue = bdeValueToStorage(chk.defaultValue, type);
            if (chk.hasMinimum)
                field.minValue = limit(field, index, chk.minimum, type, rows, true);
            if (chk.hasMaximum)
                field.maxValue = limit(field, index, chk.maximum, type, rows, false);
        }
    }

    // The minimum or maximum for the target field, or none when the rows break it.
    QVariant limit(const db::FieldDef &field, int index, const QByteArray &buffer,
                   paradox::LogicalType type, const QList<QVariantList> &rows, bool minimum)
    {
        const QVariant value = bdeValueToStorage(buffer, type);
        const QString what = minimum ? u"Minimum"_s : u"Maximum"_s;
        const QString text = bdeValueToText(buffer, type);
        if (!value.isValid())
            return QVariant();
        if (isClockValue(value)) {
            log << u"Das %1 %2 des Feldes \"%3\" wurde nicht übernommen."_s.arg(what, text,
                                                                                field.name);
            return QVariant();
        }
        for (const QVariantList &row : rows) {
            const bool broken = minimum ? lessThan(row[index], value, field.type)
                                        : lessThan(value, row[index], field.type);
            if (broken) {
                log << u"Das %1 %2 des Feldes \"%3\" wurde nicht übernommen, weil vorhandene "
                       u"Datensätze es verletzen."_s.arg(what, text, field.name);
                return QVariant();
            }
        }
        return value;
    }

    ImportRun &run_;
    db::Database &db_;
    bool &stopped_;
    int lastPercent_ = -1;
};

} // namespace

ImportRun::ImportRun()
    : openTable([](const QString &file) { return paradox::openTable(file); }),
      clock([] { return QDateTime::currentDateTime(); })
{}

ImportResult ImportRun::run(const ImportSettings &s)
{
    stopped_ = false;
    ImportResult result;
    auto detail = [&](const QString &line) {
        result.details << line;
        if (onDetail)
            onDetail(line);
    };
    detail((s.aliasSource ? u"Import der Tabellen im Datenbankalias \"%1\" in \"%2\""_s
                          : u"Import der Tabellen im Verzeichnis \"%1\" in \"%2\""_s)
               .arg(s.source, s.targetFile));

    db::Database &db = db::Database::define(targetDatabase, s.targetFile);
    db.close();
    try {
        if (s.targetFile.isEmpty())
            throw db::DbError(QString());
        if (!db.fileExists())
            db.createFile();
        db.open();
    } catch (const db::DbError &) {
        ui::showError(u"Die Datenbankdatei \"%1\" kann nicht geöffnet werden"_s.arg(s.targetFile));
        result.allImported = false;
        return result;
    }
    result.targetOpened = true;

    const int total = int(s.tables.size());
    int done = 0;
    if (onOverallProgress)
        onOverallProgress(0, total);
    for (const QString &name : s.tables) {
        if (stopped_)
            break;
        if (!isSkippedTable(name)) {
            const QString caption = u"Importiere Tabelle \"%1\""_s.arg(name);
            if (onTable)
                onTable(caption);
            detail(caption);
            if (onTableProgress)
                onTableProgress(0);
            const QString dbFile = QDir(s.sourceFolder).filePath(name);
            TableImport table(*this, db, stopped_);
            try {
                const TableOutcome outcome = table.import(dbFile, targetTableName(name));
                const QString log = table.log.isEmpty() ? u"Keine Fehler"_s : table.log.join(u' ');
                detail(u"Die Tabelle \"%1\" wurde importiert. %2 Datensätze übertragen,\r\n %3 "
                       u"Datensätze wurden verworfen. FehlerLog: %4"_s.arg(name)
                           .arg(outcome.targetCount)
                           .arg(outcome.sourceCount - outcome.targetCount)
                           .arg(log));
                // The source goes only when every record it holds was read and is in the
                // target.
                const bool complete = outcome.created &&
                                      outcome.targetCount == outcome.sourceCount &&
                                      outcome.readCount == outcome.sourceCount;
                result.allImported = result.allImported && complete;
                if (complete && !s.options.noDeleteTable) {
                    for (const QString &file : paradox::tableFiles(dbFile))
                        QFile::remove(file);
                }
            } catch (const Stopped &) {
                detail(u"Der Import der TabelleTable \"%1\" ist fehlgeschlagen. Fehler: %2. "
                       u"FehlerLog: %3"_s.arg(name, u"Vom Anwender abgebrochen"_s,
                                              table.log.join(u' ')));
                result.allImported = false;
            } catch (const paradox::ParadoxError &e) {
                detail(u"Der Import der TabelleTable \"%1\" ist fehlgeschlagen. Fehler: %2. "
                       u"FehlerLog: %3"_s.arg(name, e.message(), table.log.join(u' ')));
                result.allImported = false;
            } catch (const db::DbError &e) {
                detail(u"Der Import der TabelleTable \"%1\" ist fehlgeschlagen. Fehler: %2. "
                       u"FehlerLog: %3"_s.arg(name, e.message(), table.log.join(u' ')));
                result.allImported = false;
            }
        }
        ++done;
        if (onOverallProgress)
            onOverallProgress(done, total);
    }
    result.stopped = stopped_;
    result.allImported = result.allImported && !stopped_;
    detail(stopped_ ? u"Import durch den Anwender abgebrochen"_s : u"Import abgeschlossen"_s);
    db.close();

    const QDateTime now = clock();
    if (!s.options.noLogfile) {
        result.logFile = writeImportLog(os::programFolder(), now, result.details);
        if (!result.logFile.isEmpty() && !s.options.noMessage)
            ui::showInformation(u"Der Importverlauf wurde in "_s + result.logFile +
                                u" gespeichert!"_s);
    }
    return result;
}

} // namespace zelto::tablebridge
