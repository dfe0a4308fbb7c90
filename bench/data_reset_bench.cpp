// Speed of a data reset up to the end of 2024 with the balances of that day as opening values,
// over 100,000 journal rows of 2024 and 2025 and 2,000 accounts. Each run is rolled back, so
// every iteration resets the same books.
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "shell/data_reset.h"

#include <benchmark/benchmark.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// prepareBooks writes accounts and journal rows by SQL, then has the module rebuild balances and
// open items, and the benchmark resets those books inside a transaction that is dropped without a
// commit. The reset date lies in the middle of the journal, so a run has to delete about half of
// the rows and keep the other half. The pointer must be set by the helper called in main before
// the benchmark runs.
datamodule::TD_C1 *module = nullptr;

// Together with the ten single accounts inserted in prepareBooks this makes 2,000 accounts.
constexpr int kunden = 1990;
constexpr int kapital = 880;

void prepareBooks(datamodule::TD_C1 &c1, int rows)
{
    db::Database &books = c1.books();
    bench::leereBuecher(books);
    db::Transaction tx(books);
    for (int i = 0; i < kunden; ++i)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Ebwert) VALUES (?, 3, 10)"_s,
                   QVariantList{10000 + i});
    books.exec(u"INSERT INTO K (Ktonr, Ktoart) VALUES (880, 1), (1000, 1), (1200, 1), (1776, 1),"
               u" (4000, 2), (8400, 2), (9000, 0), (9999, 0), (1576, 1), (3400, 2)"_s);
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, '', ?, ?, ?, ?, 0, 0, 0, 0, 0, '', 0, ?, 0, '')"_s;
    for (int i = 0; i < rows; ++i) {
        // The 730 days run from 1 January 2024 to 30 December 2025. Offsets 0 to 365 are in 2024,
        // so 50,142 of 100,000 rows fall on or before the reset date and 49,858 after it.
        const int datum = 45292 + i % 730; // 2024 and 2025
        const int kunde = 10000 + i % kunden;
        const bool rechnung = i % 2 == 0;
        const double betrag = 50 + i % 97;
        // An odd row names the number of the row before it: i = 4 gives "RE 4" and i = 5 gives
        // "Zahlung RE 4".
        const QString text =
            rechnung ? u"RE "_s + QString::number(i) : u"Zahlung RE "_s + QString::number(i - 1);
        books.exec(insert, QVariantList{i + 1, datum, datum, rechnung ? kunde : 1200,
                                        rechnung ? 8400 : kunde, betrag, betrag, text});
    }
    tx.commit();
    // Both rebuilds read the finished journal, so they come after the commit; they belong to the
    // set-up and are not measured.
    c1.saldenneubuchen();
    c1.OPOSneubuchen();
}

void resetUpToTheYearEnd(benchmark::State &state)
{
    const int d = 45657; // 31.12.2024
    db::Database &books = module->books();
    for (auto _ : state) {
        state.PauseTiming();
        // Held in an optional so that the transaction can be ended by reset() while the timer is
        // paused. As a plain local it would end only with the loop body, inside the measured time.
        std::optional<db::Transaction> zurueck(std::in_place, books);
        state.ResumeTiming();
        // An empty string means success; otherwise the text is the reason why the reset was not
        // done. The callback answers with account 880 whatever amount it is given.
        const QString grund =
            shell::dataresetDurchfuehren(*module,
                                         {.journal = shell::Journalloeschung::BisBelegdatum,
                                          .eroeffnung = shell::Eroeffnungswerte::SaldoAm,
                                          .datum = d,
                                          .saldoAm = d},
                                         [](double) { return kapital; });
        state.PauseTiming();
        if (!grund.isEmpty())
            state.SkipWithError(grund.toStdString().c_str());
        zurueck.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(resetUpToTheYearEnd)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::runOnFreshBooks(argc, argv, module,
                                  [](datamodule::TD_C1 &td) { prepareBooks(td, 100000); });
}
