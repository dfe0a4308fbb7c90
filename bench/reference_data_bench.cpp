// Speed of loading the shipped reference data into a client: each reference file through the
// loader of the opening, and the bank-code table from the Bundesbank file.
#include "bench/bench_client.h"

#include "core/datamodule/bank_code_file.h"
#include "core/datamodule/client_data_module.h"
#include "platform/db/database.h"
#include "platform/os/program_folder.h"

#include <QFile>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Times the loading of reference tables into the client's `zeltov23` database. Each pass drops the
// table, so the loader meets a missing one as it would in a new client, fills it and reports its
// row count. The source files must lie in the program folder first, which the callback in main
// sees to before the benchmarks run.
datamodule::TD_C1 *module = nullptr;

void loadReferenceFile(benchmark::State &state, const QString &was)
{
    db::Database &database = *module->zeltov23;
    for (auto _ : state) {
        // The drop is inside the timed loop, so from the second pass on its cost is part of the
        // result.
        if (database.tableExists(was))
            database.deleteTable(was);
        db::Table table(database, was);
        module->hole(was, table);
        state.counters["rows"] = double(table.recordCount());
        // Closed before the next pass deletes the table under it.
        table.close();
    }
}

void buildBankCodeTable(benchmark::State &state)
{
    db::Database &database = *module->zeltov23;
    for (auto _ : state) {
        if (database.tableExists(u"IBK"_s))
            database.deleteTable(u"IBK"_s);
        db::Table ibk(database, u"IBK"_s);
        module->ibkanlegen(ibk);
        state.counters["rows"] = double(ibk.recordCount());
        ibk.close();
    }
}

// The captured string is both the table to drop and the name handed to `hole`; the word before it
// only labels the result.
BENCHMARK_CAPTURE(loadReferenceFile, Rahmen, u"Rahmen"_s)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(loadReferenceFile, Laender, u"Laender"_s)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(loadReferenceFile, USTCASES, u"USTCASES"_s)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(loadReferenceFile, USTST, u"USTST"_s)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(buildBankCodeTable)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::runOnFreshBooks(argc, argv, module, [](datamodule::TD_C1 &) {
        bench::copyReferenceFiles(QStringLiteral(ZELTO_RESERVE_FOLDER));
        // The bank-code file is copied under the name that `bankCodeFileName` returns, whatever it
        // is called at its source.
        QFile::copy(QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE),
                    os::programFolder() + u'/' + datamodule::bankCodeFileName());
    });
}
