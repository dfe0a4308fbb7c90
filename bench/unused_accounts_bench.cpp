// Speed of "Alle unbenutzten Konten löschen" on 2,000 accounts over 100,000 journal rows: half
// of the accounts are booked, the other half have never been and go. Goal: under 1 s.
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/unused_accounts.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Times the deletion of accounts without bookings and puts the deleted ones back after each run.
// prepareBooks creates the accounts and books only the odd numbers, so exactly half must go. Every
// iteration relies on the previous one having restored that half, otherwise it would find nothing
// to delete.
datamodule::TD_C1 *module = nullptr;

constexpr int konten = 2000;
constexpr int zeilen = 100000;

// Accounts 100000 + i, the even ones unused.
void kontenAnlegen(db::Database &books)
{
    db::Transaction tx(books);
    // OR IGNORE skips accounts that exist, so the same loop creates all of them at first and later
    // adds only the missing ones.
    for (int i = 0; i < konten; ++i)
        books.exec(u"INSERT OR IGNORE INTO K (Ktonr, Ktoart) VALUES (?, 2)"_s,
                   QVariantList{100000 + i});
    tx.commit();
}

void prepareBooks(datamodule::TD_C1 &c1)
{
    db::Database &books = c1.books();
    bench::leereBuecher(books);
    kontenAnlegen(books);
    books.exec(u"INSERT INTO K (Ktonr, Ktoart) VALUES (1200, 1), (9000, 0), (9999, 0)"_s);
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, '', ?, 1200, 10, 10, 0, 0, 0, 0, 0, '', 0, '', 0, '')"_s;
    db::Transaction tx(books);
    for (int i = 0; i < zeilen; ++i) {
        const int datum = 45658 + i % 365; // 2025
        // Always odd: i % 1000 runs through 100001, 100003 up to 101999, and each account gets 100
        // rows.
        const int konto = 100000 + 2 * (i % (konten / 2)) + 1;
        books.exec(insert, QVariantList{i + 1, datum, datum, konto});
    }
    tx.commit();
    // Comes after the commit, when all journal rows are in place.
    c1.saldenneubuchen();
}

void unusedAccounts(benchmark::State &state)
{
    for (auto _ : state) {
        const QList<int> weg = datamodule::unbenutzteKontenLoeschen(*module);
        // The check and the restoring of the accounts are not measured.
        state.PauseTiming();
        if (weg.size() != konten / 2)
            state.SkipWithError("not the unused half of the accounts");
        kontenAnlegen(module->books());
        state.ResumeTiming();
    }
}

BENCHMARK(unusedAccounts)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::runOnFreshBooks(argc, argv, module, prepareBooks);
}
