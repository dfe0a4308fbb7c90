// Speed of loading the shipped charts of accounts ("Rahmen.txt": SKR03 and SKR04 with their
// groups and classes) and the statement positions ("BIL.txt") into a client database, as the
// opening of a client does.
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/client_selection.h"
#include "platform/db/database.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

class BenchClient : public datamodule::ClientSelection {
public:
    explicit BenchClient(QString folder) : m_folder(std::move(folder)) {}
    QString tempvz() const override { return m_folder; }
    int aktuell() const override { return 1; }
    bool openfertig() const override { return false; }

private:
    QString m_folder;
};

// A working folder with the shipped files in "reserve" and an open client database.
struct Fixture {
    // Members are destroyed in reverse order, so the folder is removed last, after the module and
    // the client that work in it.
    QTemporaryDir dir;
    std::unique_ptr<BenchClient> client;
    std::unique_ptr<datamodule::TD_C1> module;

    // The chart file is renamed to "Rahmen.txt" on copying, matching the name passed to `hole`.
    // The selection is registered before the module is constructed.
    Fixture()
    {
        const QString reserve = dir.path() + u"/reserve"_s;
        QDir().mkpath(reserve);
        QFile::copy(QStringLiteral(ZELTO_DATA_DIR) + u"/rahmen_konten.txt"_s,
                    reserve + u"/Rahmen.txt"_s);
        QFile::copy(QStringLiteral(ZELTO_DATA_DIR) + u"/BIL.txt"_s, reserve + u"/BIL.txt"_s);
        client = std::make_unique<BenchClient>(dir.path());
        datamodule::setClientSelection(client.get());
        module = std::make_unique<datamodule::TD_C1>();
        module->zeltov23->createFile();
        module->zeltov23->open();
    }
    // The module is closed and destroyed explicitly while the selection still points to a living
    // client; only then is the selection cleared.
    ~Fixture()
    {
        module->schliessen();
        module->schliessen2();
        module.reset();
        datamodule::setClientSelection(nullptr);
    }
};

// Times one `hole` call per iteration for the table chosen by the member pointer. `was` names the
// reference data to load, and the fixture is built once, outside the timing.
void load(benchmark::State &state, const QString &was, db::Table datamodule::TD_C1::*table)
{
    Fixture f;
    db::Table &dataSet = f.module.get()->*table;
    int rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The data set is closed and its table dropped with the clock stopped, so every iteration
        // loads into a database without that table instead of finding the rows of the previous
        // one.
        dataSet.close();
        if (f.module->zeltov23->tableExists(dataSet.tableName()))
            f.module->zeltov23->deleteTable(dataSet.tableName());
        state.ResumeTiming();
        f.module->hole(was, dataSet);
        rows = dataSet.recordCount();
    }
    // The row count of the last iteration; 0 would reveal that nothing was loaded.
    state.counters["rows"] = rows;
}

void BM_LoadCharts(benchmark::State &state)
{
    load(state, u"Rahmen"_s, &datamodule::TD_C1::Rahmen);
}
// With no fixed iteration count, the library repeats the load until its minimum measuring time is
// reached.
BENCHMARK(BM_LoadCharts)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadStatementPositions(benchmark::State &state)
{
    load(state, u"BIL"_s, &datamodule::TD_C1::BIL);
}
BENCHMARK(BM_LoadStatementPositions)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
