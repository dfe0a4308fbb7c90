// Speed of "Alle einrichten" in the standard chart: every account of SKR04 set up in a new client
// that has none of them yet (one transaction), as the window does it from its list.
#include "bench/bench_client.h"

#include "accounts/standard_chart.h"
#include "core/datamodule/bank_code_file.h"
#include "core/datamodule/client_data_module.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/os/program_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

datamodule::TD_C1 *module = nullptr;

void alleEinrichten(benchmark::State &state)
{
    datamodule::TD_C1 &c1 = *module;
    int angelegt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c1.books().exec(u"DELETE FROM K"_s);
        c1.K.refresh();
        state.ResumeTiming();
        db::Query liste(c1.books());
        accounts::standardkontenAbfragen(liste, c1.getkr(), c1.isEA(),
                                         accounts::Kontenplanordnung::Kontonr);
        QList<int> nummern;
        for (liste.first(); !liste.eof(); liste.next())
            nummern << liste.fieldByName(u"nr"_s).asInteger();
        angelegt = accounts::standardkontenEinrichten(c1, nummern);
    }
    state.counters["accounts"] = angelegt;
}

BENCHMARK(alleEinrichten)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// A new SKR04 client of a sole trader on the shipped reference data.
int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("ZELTO_HOME", home.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    bench::BenchClient client;
    bench::copyReferenceFiles(QStringLiteral(ZELTO_RESERVE_FOLDER));
    QFile::copy(QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE),
                os::programFolder() + u'/' + datamodule::bankCodeFileName());
    datamodule::setClientSelection(&client);
    int result = 0;
    {
        datamodule::TD_C1 c1;
        c1.neu = true;
        c1.kontenrahmen = 3;
        c1.gesellschaftsform = 100;
        c1.oeffnen();
        module = &c1;
        result = bench::runBenchmarks(argc, argv);
        module = nullptr;
        c1.schliessen();
        c1.schliessen2();
    }
    datamodule::setClientSelection(nullptr);
    return result;
}
