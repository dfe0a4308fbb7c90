// Speed of bringing the dunning list up to date on a client of 100,000 journal rows with 5,000
// open invoices of 500 customers marked for dunning: the open items rebuilt, the negligible ones
// removed, every due stage decided and the paid invoices' rows cleaned up.
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/ledger_schema.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

datamodule::TD_C1 *module = nullptr;

constexpr int kunden = 500;
constexpr int offeneRechnungen = 5000;
constexpr int erster2025 = 45658;

void prepareBooks(db::Database &books, int rows)
{
    bench::leereBuecher(books);
    // The dunning settings are read from the settings store (their defaults without rows).
    if (!books.tableExists(datamodule::schema::EMD().name))
        books.createTable(datamodule::schema::EMD());
    db::Transaction tx(books);
    for (int i = 0; i < kunden; ++i)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Data) VALUES (?, 3, '[N1]Kunde[M]TRUE')"_s,
                   QVariantList{10000 + i});
    books.exec(u"INSERT INTO K (Ktonr, Ktoart) VALUES (1200, 1), (8400, 2)"_s);
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, '', ?, ?, ?, ?, 0, 0, 0, 0, 0, '', 0, ?, 0, '')"_s;
    // The first rows are the open invoices; then invoices each paid by the row after it.
    for (int i = 0; i < rows; ++i) {
        const bool zahlung = i >= offeneRechnungen && (i - offeneRechnungen) % 2 == 1;
        const int rechnung = zahlung ? i - 1 : i;
        const int kunde = 10000 + rechnung % kunden;
        const int datum = erster2025 + rechnung % 180;
        const double betrag = 100 + rechnung % 97;
        books.exec(insert,
                   QVariantList{i + 1, datum, datum, zahlung ? 1200 : kunde, zahlung ? kunde : 8400,
                                betrag, betrag, QString(u"RE "_s + QString::number(rechnung))});
    }
    tx.commit();
}

void dunningList(benchmark::State &state)
{
    double tag = erster2025 + 400.5;
    for (auto _ : state) {
        module->makemahnliste(tag);
        tag += 30;
    }
}

BENCHMARK(dunningList)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::runOnFreshBooks(argc, argv, module,
                                  [](datamodule::TD_C1 &td) { prepareBooks(td.books(), 100000); });
}
