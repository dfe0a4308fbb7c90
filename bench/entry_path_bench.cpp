// Speed of the full entry path as an import uses it: 100,000 generated rows with VAT keys,
// customers, suppliers and open items, each appended to the journal data set `J` and posted
// through the posting rules, the VAT automatic and `WriteKtn`, either 1,000 rows to a
// transaction (a batch of an import) or one transaction per row.
#include "bench/bench_client.h"

#include "core/datamodule/bank_code_file.h"
#include "core/datamodule/generated_bookings.h"
#include "core/datamodule/td_b1.h"
#include "core/datamodule/td_c1.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/os/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

constexpr int jahr = 2025;

datamodule::TD_C1 *module = nullptr;
datamodule::TD_B1 *journal = nullptr;

void importieren(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const int proTransaktion = int(state.range(1));
    int abgelehnt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        datamodule::generated::leeren(*module);
        state.ResumeTiming();
        for (int start = 0; start < rows; start += proTransaktion) {
            std::optional<db::Transaction> tx;
            if (proTransaktion > 1)
                tx.emplace(module->books());
            for (int i = start; i < std::min(rows, start + proTransaktion); ++i)
                abgelehnt += datamodule::generated::einlesen(*journal, i, jahr) ? 0 : 1;
            if (tx)
                tx->commit();
        }
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["refused"] = abgelehnt;
}

BENCHMARK(importieren)
    ->ArgNames({"rows", "per_tx"})
    ->Args({100000, 1000})
    ->Args({100000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    QTemporaryDir config;
    qputenv("ZELTO_HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    bench::BenchClient client;
    const QString reserve = client.tempvz() + u"/reserve"_s;
    QDir().mkpath(reserve);
    const QDir fixtures(QStringLiteral(ZELTO_DATAMODULE_FIXTURES));
    for (const QString &name : fixtures.entryList(QDir::Files))
        QFile::copy(fixtures.filePath(name), reserve + u'/' + name);
    QFile::copy(QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE),
                os::programFolder() + u'/' + datamodule::bankCodeFileName());
    datamodule::setClientSelection(&client);

    int result = 0;
    {
        datamodule::TD_C1 td;
        td.kontenrahmen = 3;
        td.oeffnen();
        datamodule::generated::kontenplan(td, jahr);
        {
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
