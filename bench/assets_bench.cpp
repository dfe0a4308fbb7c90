// Speed of the depreciation engine: the plans and schedules of 1,000 assets recorded with
// `AddZugang` in one transaction: movables with ten-year lives by every method (immediate,
// linear, declining, optimised) and every twentieth a building; and every plan rebuilt from the
// master (`makeanlplan`) followed by the input-tax corrections of all assets (`makep15a`), each
// asset with input tax and a change of its deductible use.
#include "bench/bench_client.h"

#include "assets/depreciation_module.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Passed by reference to `runOnOpenedClient`, which sets it after its prepare step and clears it
// before closing the module, so it is null outside the run.
datamodule::TD_C1 *module = nullptr;

constexpr int anlagen = 1000;

// Each of the three iterations records accounts 1 to 1000 anew. The asset, plan and schedule
// tables are emptied off the clock first, so the row counters read after the loop describe one
// pass, not the sum of three.
void anlagenErfassen(benchmark::State &state)
{
    assets::TC1 c1;
    db::Database &books = c1.books();
    for (auto _ : state) {
        state.PauseTiming();
        for (const char16_t *tabelle : {u"AnlK", u"AnlPlan", u"AnlSpieg"})
            books.exec(u"DELETE FROM "_s + QString::fromUtf16(tabelle));
        state.ResumeTiming();
        // Opened after the clock resumes, so the commit counts towards the measured time as well
        // as the inserts.
        db::Transaction tx(books);
        for (int i = 0; i < anlagen; ++i) {
            const bool gebaeude = i % 20 == 0;
            assets::Zugang z;
            z.art = gebaeude ? 3 : 1;
            // The remainders spread the dates over 2010 to 2024, and a day of at most 28 exists in
            // every month. For i = 29 this gives 2 June 2024.
            z.termin = routines::sicheresdatum(2010 + i % 15, 1 + i % 12, 1 + i % 28);
            z.nutzungsdauer = gebaeude ? 1000 : 120;
            z.betrag = 1000 + 37 * i;
            // Every multiple of 20 is also a multiple of 4, so the 50 buildings all come out of
            // the group with method 1: it keeps 200 movables while methods 2, 3 and 4 have 250
            // each.
            z.verfahren = gebaeude ? 3 : 1 + i % 4;
            z.wgart = gebaeude ? 2 : 1;
            z.bauantrag = routines::sicheresdatum(2008, 5, 1);
            // The values are bound by position, so the list must follow the column order; the
            // company is the literal 1. The master row and the `AddZugang` call after it share the
            // account number i + 1 and take their values from the same `z`.
            books.exec(u"INSERT INTO AnlK (Betrieb, KtoNr, WGArt, Anschaffungsdatum,"
                       u" Gesamtanschaffungspreis, Nutzungsdauer, Abschreibungsschluessel,"
                       u" Abschrbeginn, Bauantrag) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                       QVariantList{i + 1, z.wgart, z.termin, z.betrag, z.nutzungsdauer,
                                    z.verfahren, z.art, z.bauantrag});
            c1.AddZugang(i + 1, z, 0);
        }
        tx.commit();
    }
    state.counters["plan_rows"] = books.selectValue(u"SELECT COUNT(*) FROM AnlPlan"_s).toDouble();
    state.counters["schedule_rows"] =
        books.selectValue(u"SELECT COUNT(*) FROM AnlSpieg"_s).toDouble();
}
BENCHMARK(anlagenErfassen)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tables are filled once, before the loop. An iteration then times `makeanlplan`, adds the
// changes of use with the clock stopped, and times `makep15a`; the reported time is the sum of
// both calls.
void planeUndKorrekturen(benchmark::State &state)
{
    assets::TC1 c1;
    db::Database &books = c1.books();
    for (const char16_t *tabelle : {u"AnlK", u"AnlPlan", u"AnlSpieg", u"Anlp15a"})
        books.exec(u"DELETE FROM "_s + QString::fromUtf16(tabelle));
    {
        db::Transaction tx(books);
        for (int i = 0; i < anlagen; ++i) {
            // Dates run from 2015 to 2022, so every asset is in use before its change in 2023. For
            // i = 9 this is 1 October 2016.
            const int termin = routines::sicheresdatum(2015 + i % 8, 1 + i % 12, 1);
            books.exec(u"INSERT INTO AnlK (Betrieb, KtoNr, WGArt, Anschaffungsdatum,"
                       u" Gesamtanschaffungspreis, Nutzungsdauer, Abschreibungsschluessel,"
                       u" Abschrbeginn, Vorsteuer, NAVorsteuer, P15A, NutzBeginn)"
                       u" VALUES (1, ?, 1, ?, ?, 120, 2, 1, ?, 0, 100, ?)"_s,
                       QVariantList{i + 1, termin, 10000 + 13 * i, 1900 + i, termin});
        }
        tx.commit();
    }
    for (auto _ : state) {
        c1.makeanlplan();
        state.PauseTiming();
        {
            // The changes go in after the plans are rebuilt and before the corrections are
            // computed. Each sets PA=60 against the P15A of 100 in the master row.
            db::Transaction tx(books);
            for (int i = 0; i < anlagen; ++i)
                books.exec(u"INSERT INTO AnlPlan (Betrieb, KtoNr, Termin, Art, Zus)"
                           u" VALUES (1, ?, ?, 36, 'PA=60')"_s,
                           QVariantList{i + 1, routines::sicheresdatum(2023, 1 + i % 12, 1)});
            tx.commit();
        }
        state.ResumeTiming();
        c1.makep15a(0);
    }
    // Counts only corrections other than zero, so a run that computed nothing shows up as 0.
    state.counters["corrections"] =
        books.selectValue(u"SELECT COUNT(*) FROM Anlp15a WHERE Korrektur <> 0"_s).toDouble();
}
BENCHMARK(planeUndKorrekturen)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// `ordner` comes first because it sets the environment the application and the client start from,
// and it outlives both. The prepare step is empty since each benchmark fills its own tables.
int main(int argc, char **argv)
{
    const bench::BenchFolders ordner;
    QCoreApplication app(argc, argv);
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_DATAMODULE_FIXTURES),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), module,
                                    [](datamodule::TD_C1 &) {});
}
