// Speed of rebuilding balances, monthly turnovers and open items from a journal of 100,000 rows:
// customer invoices with output tax and their payments, supplier invoices with input tax, and
// transfers between two members of a summary account.
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Rebuilds balances and open items from a journal that is written once, before the first
// benchmark. The rows go straight into J without being posted, so the derived figures come from
// `saldenneubuchen` and `OPOSneubuchen` alone. The benchmarks time both together and then each by
// itself, on the same journal and without resetting the books between passes.
datamodule::TD_C1 *module = nullptr;

constexpr int kunden = 200;
constexpr int lieferanten = 50;

void prepareBooks(db::Database &books, int rows)
{
    bench::leereBuecher(books);
    db::Transaction tx(books);
    // Rows 0, 4, 8 and so on are the invoices, so i % 200 reaches only 50 of these customers; the
    // other 150 have an Ebwert but no journal rows.
    for (int i = 0; i < kunden; ++i)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Ebwert) VALUES (?, 3, 10)"_s,
                   QVariantList{10000 + i});
    for (int i = 0; i < lieferanten; ++i)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart) VALUES (?, 3)"_s, QVariantList{70000 + i});
    books.exec(u"INSERT INTO K (Ktonr, Ktoart, Vkto, Isvkto) VALUES (1200, 1, 1999, 0),"
               u" (1210, 1, 1999, 0), (1999, 1, 0, 1), (1576, 1, 0, 0), (1776, 1, 0, 0),"
               u" (4000, 2, 0, 0), (8400, 2, 0, 0)"_s);
    // The text has eleven placeholders, filled by position; a new column must be added at the same
    // place in the value list of the loop.
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, '', ?, ?, ?, ?, 0, 0, ?, ?, ?, '', 0, ?, 0, '')"_s;
    for (int i = 0; i < rows; ++i) {
        const int datum = 45658 + i % 365; // 2025
        const int kunde = 10000 + i % kunden;
        const QString re = QString::number(i / 4);
        // The defaults hold for what a case leaves alone: the supplier invoice keeps 4000 as debit
        // account, the transfer keeps 1210, the amount of 20 and the text.
        int soll = 4000;
        int haben = 1210;
        double netto = 20;
        double steuer = 0;
        int ustsoll = 0;
        int usthaben = 0;
        QString text = u"Porto"_s;
        switch (i % 4) {
        case 0:
            soll = kunde;
            haben = 8400;
            netto = 100 + i % 97;
            // Rounded to whole cents, so invoice and payment agree exactly: row 4 has 104 net and
            // 19.76 tax, 123.76 gross, and row 5 computes 104 * 119 / 100 = 123.76.
            steuer = std::round(netto * 19) / 100;
            ustsoll = kunde;
            usthaben = 1776;
            text = u"RE "_s + re;
            break;
        case 1:
            soll = 1200;
            haben = 10000 + (i - 1) % kunden;
            netto = std::round((100 + (i - 1) % 97) * 119) / 100;
            text = u"Zahlung RE "_s + re;
            break;
        case 2:
            haben = 70000 + i % lieferanten;
            netto = 50;
            steuer = 9.5;
            ustsoll = 1576;
            usthaben = haben;
            text = u"Eingangsrechnung "_s + QString::number(i);
            break;
        default:
            // Debit 1200 and credit 1210 both belong to 1999, so the transfer moves money within
            // the summary account.
            soll = 1200;
            break;
        }
        books.exec(insert, QVariantList{i + 1, datum, datum, soll, haben, netto, netto + steuer,
                                        ustsoll, usthaben, steuer, text});
    }
    tx.commit();
}

void rebuildBalancesAndOpenItems(benchmark::State &state)
{
    for (auto _ : state) {
        module->saldenneubuchen();
        module->OPOSneubuchen();
    }
    // `range(0)` only feeds this rate; the journal's real size is the number main passes to
    // prepareBooks, and the two have to be kept equal.
    state.counters["rows/s"] = benchmark::Counter(
        double(state.range(0)) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void rebuildBalances(benchmark::State &state)
{
    for (auto _ : state)
        module->saldenneubuchen();
}

void rebuildOpenItems(benchmark::State &state)
{
    for (auto _ : state)
        module->OPOSneubuchen();
}

// The argument is needed because the function reads `range(0)`; the two below do not read it and
// have none.
BENCHMARK(rebuildBalancesAndOpenItems)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(rebuildBalances)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(rebuildOpenItems)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::runOnFreshBooks(argc, argv, module,
                                  [](datamodule::TD_C1 &td) { prepareBooks(td.books(), 100000); });
}
