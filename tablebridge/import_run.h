// The import (`RunImport`): the marked Paradox tables of a folder go into one database file, each
// table with its fields (type_map.h), its key as primary index, its records and its validity
// checks, in one transaction per table.
//
// What a run guarantees a bookkeeper:
// - A table is created from the source's field definitions and filled completely, or not at all:
//   a failure or a stop in the middle rolls its transaction back, which removes the table this
//   import was making and nothing else. A table of the target name that existed before the run
//   is left as it is (with its rows), and the line says so.
// - A source whose header does not agree with its data (record count against the data blocks
//   present, field descriptors, block size, file length) fails with a message that names the
//   table and the fault; the run goes on with the next table and ends with status 1.
// - Source files are deleted (unless NODELETETABLE) only for a table that this import created and
//   into which every record came over, counted again in the target: the ".DB" and its companions
//   of the same name.
// - A validity check that existing rows break is not applied (no row is ever dropped for it), and
//   the table's "FehlerLog" says so; secondary indexes are named there as not taken over. The
//   required flag is read but not transferred.
// - The details, the log file and the closing message follow the run as the options say.
#pragma once

#include "platform/paradox/paradox_table.h"
#include "tablebridge/command_line.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zelto::tablebridge {

struct ImportSettings {
    bool aliasSource = false;
    QString source;       // the folder or the alias, as the first line names it
    QString sourceFolder; // the folder the tables lie in
    QStringList tables;   // the marked tables in list order, with their extension ("J.DB")
    QString targetFile;
    Options options;
};

struct ImportResult {
    bool targetOpened = false;
    bool allImported = true; // every marked table came over (skipped copies and backups aside)
    bool stopped = false;
    QStringList details;
    QString logFile; // empty when none was written
};

class ImportRun {
public:
    ImportRun();

    // What the window shows (all optional).
    std::function<void(const QString &caption)> onTable;
    std::function<void(int percent)> onTableProgress;
    std::function<void(int done, int total)> onOverallProgress;
    std::function<void(const QString &line)> onDetail;
    // Lets the window process its events during a table (so Stop can be pressed).
    std::function<void()> processEvents;
    // Seams of the tests: how a table is opened, and the clock of the log's name.
    std::function<std::unique_ptr<paradox::TableReader>(const QString &dbFile)> openTable;
    std::function<QDateTime()> clock;

    ImportResult run(const ImportSettings &settings);
    // Ends the run before the next table and stops the current one.
    void stop() { stopped_ = true; }

private:
    bool stopped_ = false;
};

} // namespace zelto::tablebridge
