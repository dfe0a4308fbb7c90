// Speed of tablebridge's import: a Paradox journal of 100,000 records (key, texts, memos, dates)
// into a new database file. Goal: under 5 s for the whole table.
#include "tablebridge/import_run.h"
#include "tablebridge/testing/paradox_fixtures.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::tablebridge;

namespace {

constexpr int records = 100'000;

void BM_ImportParadoxJournal(benchmark::State &state)
{
    QTemporaryDir dir;
    testing::writeJournal(dir.path(), u"J.DB"_s, records);
    int n = 0;
    for (auto _ : state) {
        ImportSettings s;
        s.source = s.sourceFolder = dir.path();
        s.tables = {u"J.DB"_s};
        s.targetFile = dir.path() + u"/ziel%1.abs"_s.arg(++n);
        s.options = parseOptions(u"NoLogfile NoDeleteTable NoMessage NoScreen"_s);
        ImportRun run;
        const ImportResult r = run.run(s);
        if (!r.allImported)
            state.SkipWithError("the import failed");
    }
    state.counters["records"] = records;
}
BENCHMARK(BM_ImportParadoxJournal)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
