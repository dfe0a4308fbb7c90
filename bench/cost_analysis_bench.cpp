// Speed of the cost-type by cost-centre evaluation over 100,000 journal rows of one year, each
// with a cost-object text of one to three cost types and one or two cost centres: the matrix of
// the year, and the detail list of one cost type over it. Goal: each under 1 s.
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "statements/cost_detail_list.h"
#include "statements/cost_matrix.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

datamodule::TD_C1 *module = nullptr;

constexpr int zeilen = 100000;
constexpr int jahresanfang = 45658; // 1 January 2025
constexpr int jahresende = jahresanfang + 364;

// Expenses 4000.. and revenue 8000.. (200 result accounts each) against the bank 1200.
void prepareBooks(datamodule::TD_C1 &c1)
{
    db::Database &books = c1.books();
    bench::leereBuecher(books);
    db::Transaction tx(books);
    books.exec(u"INSERT INTO K (Ktonr, Ktoart) VALUES (1200, 1), (9000, 0), (9999, 0)"_s);
    for (int i = 0; i < 200; ++i)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart) VALUES (?, 2), (?, 2)"_s,
                   QVariantList{4000 + i, 8000 + i});
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, 'B', ?, ?, ?, ?, 0, 0, 0, 0, 0, ?, 0, 'Kommentar', 0, '')"_s;
    for (int i = 0; i < zeilen; ++i) {
        const int datum = jahresanfang + i % 365;
        const bool aufwand = i % 3 != 0;
        const int konto = (aufwand ? 4000 : 8000) + i % 200;
        const double betrag = 10 + i % 997;
        const int ka = i % 40;
        const QString text = i % 2 == 0 ? u"A%1(30)%2(70)S%3"_s.arg(ka).arg(ka + 1).arg(i % 25)
                                        : u"A%1(20)%2(30)%3(50)S%4(60)%5(40)"_s.arg(ka)
                                              .arg(ka + 2)
                                              .arg(ka + 3)
                                              .arg(i % 25)
                                              .arg(i % 25 + 1);
        books.exec(insert, QVariantList{i + 1, datum, datum, aufwand ? konto : 1200,
                                        aufwand ? 1200 : konto, betrag, betrag, text});
    }
    tx.commit();
    // The account kinds are read through the module's account table.
    c1.K.open();
}

void kostenmatrix(benchmark::State &state)
{
    statements::Kostenmatrix matrix;
    for (auto _ : state) {
        statements::matrixberechnen(*module, matrix, jahresanfang, jahresende, 1);
        if (matrix.usedka().size() != 43)
            state.SkipWithError("not every cost type in the matrix");
    }
}

void einzelnachweisEinerKostenart(benchmark::State &state)
{
    for (auto _ : state) {
        const std::vector<statements::Nachweiszeile> liste =
            statements::einzelnachweis(*module, 3, -1, jahresanfang, jahresende);
        benchmark::DoNotOptimize(liste.data());
        if (liste.empty())
            state.SkipWithError("an empty list");
    }
}

BENCHMARK(kostenmatrix)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(einzelnachweisEinerKostenart)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::runOnFreshBooks(argc, argv, module, prepareBooks);
}
