// Speed of the fixed-asset register's posting records: the records of a year made for 1,000
// assets with three depreciation rows each (3,000 records), and those 3,000 records transferred
// into the journal through its booking rules in one transaction.
#include "bench/bench_client.h"

#include "assets/depreciation_module.h"
#include "assets/posting_records.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Measures two steps of the asset register: making the posting records of a year and booking them
// into the journal. Both benchmarks first call `anlagenAnlegen`, which rebuilds the same assets,
// so neither depends on the other having run. `wahl` supplies the same year to both. The register
// `TC1` is opened by each benchmark itself, while `module` is the client's data module, filled in
// through `bench::runOnOpenedClient`.
datamodule::TD_C1 *module = nullptr;

constexpr int anlagen = 1000;

// 1,000 assets on five ledger accounts, each with three depreciation rows in 2025.
void anlagenAnlegen(assets::TC1 &c1)
{
    db::Database &books = c1.books();
    // Emptying the tables makes the function repeatable: it runs once per benchmark on the same
    // books, and the asset numbers start at 1 each time.
    for (const char16_t *tabelle : {u"AnlK", u"AnlPlan", u"AnlSpieg", u"Anlp15a", u"DPN"})
        books.exec(u"DELETE FROM "_s + QString::fromUtf16(tabelle));
    db::Transaction tx(books);
    for (int nr : {420, 421, 422, 423, 424, 4830})
        books.exec(u"INSERT OR IGNORE INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (?, 2, 'Konto')"_s,
                   QVariantList{nr});
    c1.setstandardkonto(13, 4830);
    for (int i = 0; i < anlagen; ++i) {
        // The assets are dealt out in turn to accounts 420 to 424, 200 to each. One in three, 334
        // in all, gets the `KS` value "12"; the others get a null string.
        books.exec(u"INSERT INTO AnlK (Betrieb, KtoNr, Bezeichnung, Bilpos, FiBuKto, KS)"
                   u" VALUES (1, ?, 'Anlage', 7, ?, ?)"_s,
                   QVariantList{i + 1, 420 + i % 5, i % 3 == 0 ? u"12"_s : QString()});
        // The rows fall on 30 April, 31 August and 31 December 2025. Amounts are negative and run
        // from -100 to -149 depending on the asset, the same for its three rows.
        for (int monat : {4, 8, 12})
            books.exec(u"INSERT INTO AnlPlan (Betrieb, KtoNr, Termin, Art, Betrag)"
                       u" VALUES (1, ?, ?, 22, ?)"_s,
                       QVariantList{i + 1,
                                    routines::monatsende(routines::sicheresdatum(2025, monat, 1)),
                                    -(100.0 + i % 50)});
    }
    tx.commit();
    // The accounts were inserted by SQL, so the client's table object has to be refreshed to show
    // them.
    module->K.refresh();
}

assets::Primanotenwahl wahl()
{
    assets::Primanotenwahl w;
    w.jahr = 2025;
    return w;
}

void erzeugen(benchmark::State &state)
{
    assets::TC1 c1;
    anlagenAnlegen(c1);
    for (auto _ : state)
        assets::primanoteerzeugen(c1, wahl());
    // Read after the last round, as a check on the work done: three rows for each of 1,000 assets
    // should give 3,000. A multiple of that would mean that records pile up from round to round.
    state.counters["records"] = c1.books().selectValue(u"SELECT COUNT(*) FROM DPN"_s).toDouble();
}
BENCHMARK(erzeugen)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void uebertragen(benchmark::State &state)
{
    assets::TC1 c1;
    anlagenAnlegen(c1);
    // The fiscal year is set to begin on 1 January 2025, before `b1` is built on the module, and
    // matches the year in `wahl`.
    module->setwjstart(routines::sicheresdatum(2025, 1, 1));
    datamodule::TD_B1 b1(*module);
    int gebucht = 0;
    for (auto _ : state) {
        // Each round books a newly made set of records. Making them is the subject of `erzeugen`
        // and is therefore not timed here.
        state.PauseTiming();
        const assets::Quellen quellen = assets::primanoteerzeugen(c1, wahl());
        state.ResumeTiming();
        gebucht = assets::primanoteBuchen(c1, b1, quellen, 1, [] { return true; }).gebucht;
    }
    state.counters["booked"] = gebucht;
}
BENCHMARK(uebertragen)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    const bench::BenchFolders ordner;
    QCoreApplication app(argc, argv);
    // Nothing is filled in at this point, because the test data needs a `TC1`, which the
    // benchmarks create themselves.
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_DATAMODULE_FIXTURES),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), module,
                                    [](datamodule::TD_C1 &) {});
}
