// Speed of memory mode ("Datenbankmodus" 1) on a client whose books hold 100,000 imported journal
// rows with their accounts, turnovers and open items: the opening, which copies both database
// files into memory, and the closing, which writes the memory tables back into the files; the
// opening in file mode for comparison.
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/generated_bookings.h"
#include "core/datamodule/journal_data_module.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/os/ini_file.h"
#include "platform/os/program_folder.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

constexpr int jahr = 2025;
constexpr int zeilen = 100000;

void setDatenbankmodus(int modus)
{
    os::IniFile ini(os::programFolder() + u"/ZELTO.INI"_s);
    ini.writeInteger(u"1"_s, u"Datenbankmodus"_s, modus);
}

// The books of the client, once, in file mode: the generated import in batches of 1,000 rows.
void buchen()
{
    setDatenbankmodus(0);
    datamodule::TD_C1 td;
    td.kontenrahmen = 3;
    td.oeffnen();
    datamodule::generated::kontenplan(td, jahr);
    {
        datamodule::TD_B1 b1(td);
        for (int start = 0; start < zeilen; start += 1000) {
            db::Transaction tx(td.books());
            for (int i = start; i < start + 1000; ++i)
                datamodule::generated::einlesen(b1, i, jahr);
            tx.commit();
        }
    }
    td.schliessen();
    td.schliessen2();
}

void oeffnen(benchmark::State &state, int modus)
{
    setDatenbankmodus(modus);
    qint64 journal = 0;
    for (auto _ : state) {
        datamodule::TD_C1 td;
        td.oeffnen();
        state.PauseTiming();
        journal = td.books().selectValue(u"SELECT COUNT(*) FROM J"_s).toLongLong();
        td.schliessen();
        td.schliessen2();
        state.ResumeTiming();
    }
    state.counters["journal"] = double(journal);
}

void schliessen(benchmark::State &state)
{
    setDatenbankmodus(1);
    for (auto _ : state) {
        state.PauseTiming();
        auto td = std::make_unique<datamodule::TD_C1>();
        td->oeffnen();
        state.ResumeTiming();
        td->schliessen();
        td->schliessen2();
        state.PauseTiming();
        td.reset();
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(oeffnen, memory, 1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(schliessen)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(oeffnen, file, 0)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::runOnSelectedClient(argc, argv, QStringLiteral(ZELTO_DATAMODULE_FIXTURES),
                                      buchen);
}
