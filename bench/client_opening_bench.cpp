// Speed of opening a client of 100,000 journal rows with the shipped reference data, in file
// mode: the client module opened as the opening before the main window opens it (every table,
// the reference tables where they need loading). Goal: under 0.1 s.
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "platform/os/ini_file.h"
#include "platform/os/program_folder.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

constexpr int zeilen = 100000;

// The client, once: opened the first time (every table made), 100,000 journal rows, closed.
void anlegen()
{
    os::IniFile ini(os::programFolder() + u"/ZELTO.INI"_s);
    ini.writeInteger(u"1"_s, u"Datenbankmodus"_s, 0);
    datamodule::TD_C1 td;
    td.kontenrahmen = 3;
    td.oeffnen();
    db::Database &books = td.books();
    db::Transaction tx(books);
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, ?, 1200, 8400, 100, 119, 0.19, 19, 0, 3806, 19, 'A0S0', 0, ?, 0,"
        u" '')"_s;
    for (int i = 0; i < zeilen; ++i)
        books.exec(insert, QVariantList{i + 1, 45658 + i % 365, 45658 + i % 365, QString::number(i),
                                        u"Rechnung %1"_s.arg(i)});
    tx.commit();
    td.schliessen();
    td.schliessen2();
}

void oeffnen(benchmark::State &state)
{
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
BENCHMARK(oeffnen)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::runOnSelectedClient(argc, argv, QStringLiteral(ZELTO_RESERVE_FOLDER), anlegen);
}
