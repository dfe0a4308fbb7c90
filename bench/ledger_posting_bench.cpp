// Speed of posting journal rows to the ledger: generated rows on customers, suppliers, revenue,
// expense, bank and tax accounts, with invoices and payments that open and settle items, posted
// in batches of one transaction each.
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/ledger_schema.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Posts generated journal rows through `WriteKtn` and measures rows per second. main hands
// `module` to the bench runner, and the timed function reaches the books through it, so it must
// point to an open client before the benchmark starts. Each pass rebuilds the ledger tables with
// the clock stopped and then posts the rows in ascending order, since a payment row settles the
// invoice generated just before it.
datamodule::TD_C1 *module = nullptr;

constexpr int kunden = 200;
constexpr int lieferanten = 50;

void prepareLedger(db::Database &books)
{
    for (const db::TableDef *def :
         {&datamodule::schema::K(), &datamodule::schema::KUMSATZ(), &datamodule::schema::OP(),
          &datamodule::schema::MAHN(), &datamodule::schema::BILDAT()}) {
        // Dropping a table that exists lets a pass start empty, so postings of an earlier pass do
        // not pile up in it.
        if (books.tableExists(def->name))
            books.deleteTable(def->name);
        books.createTable(*def);
    }
    db::Transaction tx(books);
    for (int i = 0; i < kunden; ++i)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart) VALUES (?, 3)"_s, QVariantList{10000 + i});
    for (int i = 0; i < lieferanten; ++i)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart) VALUES (?, 3)"_s, QVariantList{70000 + i});
    // Both bank accounts carry 1999 as Vkto, the same number generatedRow puts into `sollvkto` and
    // `habenvkto`.
    books.exec(u"INSERT INTO K (Ktonr, Ktoart, Vkto) VALUES (1200, 1, 1999), (1210, 1, 1999),"
               u" (1999, 1, 0), (1576, 1, 0), (3806, 1, 0), (4000, 2, 0), (8400, 2, 0)"_s);
    for (int m = 1; m <= 12; ++m)
        books.exec(u"INSERT INTO BILDAT (Jahr, Monat, Aktuell) VALUES (2025, ?, 1)"_s,
                   QVariantList{m});
    tx.commit();
}

// Row `i`: customer invoices and their payments, supplier invoices, and plain expenses.
datamodule::TJournalsatz generatedRow(int i)
{
    datamodule::TJournalsatz js;
    js.zaehler = i + 1;
    js.belegdatum = 45658 + i % 365; // 2025
    const int kunde = 10000 + i % kunden;
    // Integer division gives an invoice and the payment after it the same number: rows 4 and 5
    // both get 1.
    const int rechnung = i / 4;
    switch (i % 4) {
    case 0:
        js.soll = kunde;
        js.haben = 8400;
        js.netto = 100 + i % 97;
        js.steuerbetrag = js.netto * 0.19;
        // The tax is debited to the customer as well, so row 4 charges customer 10004 with 104 net
        // plus 19.76 tax, 123.76 together.
        js.ustsoll = kunde;
        js.usthaben = 3806;
        js.brutto = js.netto + js.steuerbetrag;
        js.Kommentar = u"RE "_s + QString::number(rechnung);
        break;
    case 1:
        js.soll = 1200;
        // `i - 1` repeats the customer and the net amount of the invoice row before: row 5 credits
        // 10004 with 104 * 1.19 = 123.76, which closes RE 1 in full.
        js.haben = 10000 + (i - 1) % kunden;
        js.netto = (100 + (i - 1) % 97) * 1.19;
        js.brutto = js.netto;
        js.sollvkto = 1999;
        js.Kommentar = u"Zahlung RE "_s + QString::number(rechnung);
        break;
    case 2:
        js.soll = 4000;
        js.haben = 70000 + i % lieferanten;
        js.netto = 50;
        js.steuerbetrag = 9.5;
        js.ustsoll = 1576;
        js.usthaben = js.haben;
        js.brutto = 59.5;
        js.Kommentar = u"Eingangsrechnung "_s + QString::number(i);
        break;
    default:
        js.soll = 4000;
        js.haben = 1210;
        js.netto = 20;
        js.brutto = 20;
        js.habenvkto = 1999;
        js.Kommentar = u"Porto"_s;
        break;
    }
    return js;
}

void postGeneratedRows(benchmark::State &state)
{
    const int rows = int(state.range(0));
    constexpr int batch = 1000;
    db::Database &books = module->books();
    for (auto _ : state) {
        state.PauseTiming();
        // prepareLedger drops and recreates K, so the open table is closed first and opened again
        // before the clock resumes.
        module->K.close();
        prepareLedger(books);
        module->K.open();
        state.ResumeTiming();
        for (int start = 0; start < rows; start += batch) {
            db::Transaction tx(books);
            // The upper bound cuts the last batch short when `rows` is no multiple of 1000: 2500
            // rows end with a batch of 500.
            for (int i = start; i < std::min(rows, start + batch); ++i)
                module->WriteKtn(generatedRow(i), 1);
            tx.commit();
        }
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(postGeneratedRows)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::runOnFreshBooks(argc, argv, module, [](datamodule::TD_C1 &td) {
        prepareLedger(td.books());
        td.K.open();
    });
}
