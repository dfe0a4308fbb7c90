// Speed of the full entry path as an import uses it: 100,000 generated rows with VAT keys,
// customers, suppliers and open items, each appended to the journal data set `J` and posted
// through the posting rules, the VAT automatic and `WriteKtn`, either 1,000 rows to a
// transaction (a batch of an import) or one transaction per row. Beside it, in the same run and
// on the same disk, SQLite's own rate as the reference: 100,000 rows of eight columns inserted
// in one transaction and read back.
#include "bench/bench_client.h"
#include "bench/process_figures.h"

#include "core/datamodule/bank_code_file.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/generated_bookings.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/os/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Used for the chart of accounts in main and for each generated row, so the two cannot drift
// apart.
constexpr int jahr = 2025;

// Both pointers refer to locals of main and are set only around the benchmark run.
datamodule::TD_C1 *module = nullptr;
datamodule::TD_B1 *journal = nullptr;

// Each iteration starts from an emptied client, imports all rows in blocks of `proTransaktion` and
// takes the difference of the write counters before and after.
void importieren(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const int proTransaktion = int(state.range(1));
    int abgelehnt = 0;
    std::int64_t geschrieben = 0;
    std::int64_t seiten = 0;
    sqlite3 *handle = module->books().connection().handle();
    for (auto _ : state) {
        // Emptying the books and setting the counters back stay out of the measured time.
        state.PauseTiming();
        datamodule::generated::leeren(*module);
        // Read after the emptying, so that the bytes written by it are not charged to the import.
        const std::int64_t vorher = bench::bytesWritten();
        int aktuell = 0;
        int hoechstens = 0;
        // The last argument 1 resets the counter, so the reading after the loop holds the pages of
        // this iteration alone.
        sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_WRITE, &aktuell, &hoechstens, 1);
        state.ResumeTiming();
        // 100,000 rows at 1,000 per transaction make 100 blocks. The std::min below cuts the last
        // block short when the row count is no multiple of the block size.
        for (int start = 0; start < rows; start += proTransaktion) {
            std::optional<db::Transaction> tx;
            // With one row per transaction no outer transaction is opened here, and each einlesen
            // call is left to do its own.
            if (proTransaktion > 1)
                tx.emplace(module->books());
            for (int i = start; i < std::min(rows, start + proTransaktion); ++i)
                abgelehnt += datamodule::generated::einlesen(*journal, i, jahr) ? 0 : 1;
            if (tx)
                tx->commit();
        }
        geschrieben += bench::bytesWritten() - vorher;
        // Read after the last commit; the final 0 leaves the counter as it is, since the next
        // iteration resets it anyway.
        sqlite3_db_status(handle, SQLITE_DBSTATUS_CACHE_WRITE, &aktuell, &hoechstens, 0);
        seiten += aktuell;
    }
    // kIsRate divides by the measured time: 100,000 rows in 50 seconds show as 2,000 rows/s.
    state.counters["rows/s"] =
        benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
    // Anything above 0 means that some rows were not posted, so the other figures, which divide by
    // all rows, then cover less work than they suggest.
    state.counters["refused"] = abgelehnt;
    state.counters["written_KB/row"] =
        double(geschrieben) / 1024.0 / (double(rows) * double(state.iterations()));
    // The database pages SQLite wrote to its log for each row.
    state.counters["pages/row"] = double(seiten) / (double(rows) * double(state.iterations()));
}

BENCHMARK(importieren)
    ->ArgNames({"rows", "per_tx"})
    ->Args({100000, 1000})
    ->Args({100000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// SQLite alone: `rows` rows of eight columns (integers, a date, texts, amounts) into a table with
// a primary key, in one transaction, then read back whole.
void sqliteReferenz(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QByteArray pfad = QFile::encodeName(os::programFolder() + u"/referenz.db"_s);
    for (auto _ : state) {
        // Deleting the old file, opening the new one and creating the table are not timed. The
        // file has to go because the table T and the keys from 1 upwards would already exist in
        // it.
        state.PauseTiming();
        QFile::remove(QString::fromLocal8Bit(pfad));
        sqlite3 *db = nullptr;
        sqlite3_open(pfad.constData(), &db);
        sqlite3_exec(db,
                     "CREATE TABLE T (Nr INTEGER PRIMARY KEY, Datum INTEGER, Soll INTEGER,"
                     " Haben INTEGER, Betrag REAL, Steuer REAL, Beleg TEXT, Text TEXT)",
                     nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO T VALUES (?, ?, ?, ?, ?, ?, ?, ?)", -1, &insert,
                           nullptr);
        for (int i = 0; i < rows; ++i) {
            // The modulo takes effect only from 999,999 rows on; with 100,000 rows each row has
            // its own number.
            const std::string beleg = std::to_string(i % 999999);
            const std::string text = "Buchungstext " + std::to_string(i);
            sqlite3_bind_int(insert, 1, i + 1);
            sqlite3_bind_int(insert, 2, 45658 + i % 365);
            sqlite3_bind_int(insert, 3, 1200 + i % 50);
            sqlite3_bind_int(insert, 4, 8400 + i % 20);
            sqlite3_bind_double(insert, 5, 100.0 + i % 97);
            sqlite3_bind_double(insert, 6, 19.0 + i % 13);
            // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on
            // the two strings, which end with each pass of the loop.
            sqlite3_bind_text(insert, 7, beleg.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 8, text.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // A statement that has been stepped must be reset before new values can be bound to
            // it.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_stmt *select = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM T ORDER BY Nr", -1, &select, nullptr);
        double summe = 0;
        // Result columns count from 0 while bound parameters count from 1, so column 4 is Betrag,
        // bound above as number 5.
        while (sqlite3_step(select) == SQLITE_ROW)
            summe += sqlite3_column_double(select, 4);
        // Both statements are finalized before the close, because sqlite3_close refuses a
        // connection that still has open statements.
        sqlite3_finalize(select);
        // Keeps the compiler from dropping the sum as unused.
        benchmark::DoNotOptimize(summe);
        sqlite3_close(db);
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(sqliteReferenz)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    QTemporaryDir config;
    // Both variables are set before the application and the client exist, so that whatever these
    // look up already leads to the temporary folders.
    qputenv("ZELTO_HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    bench::BenchClient client;
    const QString reserve = client.tempvz() + u"/reserve"_s;
    // QFile::copy does not create folders, so this one must exist before the fixtures are copied.
    QDir().mkpath(reserve);
    const QDir fixtures(QStringLiteral(ZELTO_DATAMODULE_FIXTURES));
    for (const QString &name : fixtures.entryList(QDir::Files))
        QFile::copy(fixtures.filePath(name), reserve + u'/' + name);
    QFile::copy(QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE),
                os::programFolder() + u'/' + datamodule::bankCodeFileName());
    // The selection points to a local object. It is set before the data module is opened and taken
    // back at the end, while `client` still exists.
    datamodule::setClientSelection(&client);

    int result = 0;
    {
        datamodule::TD_C1 td;
        td.kontenrahmen = 3;
        td.oeffnen();
        // The accounts must be there before the benchmark posts rows to them.
        datamodule::generated::kontenplan(td, jahr);
        {
            // Built on `td` and held in a block of its own, so that it is destroyed before `td` is
            // closed.
            datamodule::TD_B1 b1(td);
            module = &td;
            journal = &b1;
            result = bench::runBenchmarks(argc, argv);
            journal = nullptr;
            module = nullptr;
        }
        td.schliessen();
        td.schliessen2();
    }
    datamodule::setClientSelection(nullptr);
    return result;
}
