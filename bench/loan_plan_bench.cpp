// Speed of the loan plan: a loan replanned whole (`planen`, one transaction). A 30-year annuity
// with monthly interest and repayments and monthly prepayments, and a loan without repayment
// (kind "K") whose plan runs the full 36,500 days.
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "loans/loan_plan.h"
#include "platform/db/database.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Times `planen` on two contrasting loans that share one account number. Each benchmark first
// writes its payout and interest rate with `darlehen`, then fills the matching conditions and
// replans the same loan in every pass. Only the `planen` calls are timed; the row count of the
// plan is read after the loop.
datamodule::TD_C1 *module = nullptr;

constexpr int konto = 3150;

// Replaces the loan's base data, so the two benchmarks do not inherit each other's payout or rate.
// Payout and rate both start on 1 January 2025, before the first interest date of either plan.
void darlehen(double summe, double satz)
{
    db::Database &books = module->books();
    // A `?` cannot stand for a table name in SQL, so the fixed names are joined into the
    // statement.
    for (const char16_t *t : {u"DKAUSZ", u"DKZINSEN", u"DKTILG"})
        books.exec(u"DELETE FROM "_s + QString::fromUtf16(t));
    books.exec(u"INSERT INTO DKAUSZ (Ktonr, Termin, Betrag) VALUES (?, ?, ?)"_s,
               QVariantList{konto, routines::sicheresdatum(2025, 1, 1), summe});
    books.exec(u"INSERT INTO DKZINSEN (Ktonr, Termin, Satz) VALUES (?, ?, ?)"_s,
               QVariantList{konto, routines::sicheresdatum(2025, 1, 1), satz});
}

void annuitaet30Jahre(benchmark::State &state)
{
    loans::TD_N3 n3(*module);
    darlehen(300000, 3.5);
    loans::Konditionen k;
    k.konto = konto;
    // The sum is given twice, here and to `darlehen`, and has to be changed in both places.
    k.summe = 300000;
    k.zinsen30 = true;
    k.zinsenAb = routines::sicheresdatum(2025, 1, 31);
    k.zinstermine = u"M"_s;
    k.tilgung = u"A"_s;
    k.tilgungstermine = u"M"_s;
    k.tilgungAb = k.zinsenAb;
    // 1347.13 is the level monthly payment that clears 300,000 at 3.5 % in 360 months; the first
    // month's interest is 875, which leaves 472.13 as repayment.
    k.betrag1Tilgung = 1347.13;
    k.betragTilgung = 1347.13;
    k.vorauszahlungen = u"M"_s;
    for (auto _ : state)
        n3.planen(k);
    // Counts the whole table without a filter on `konto`, so rows of another loan would be counted
    // too.
    state.counters["plan_rows"] =
        module->books().selectValue(u"SELECT COUNT(*) FROM DKZiTi"_s).toDouble();
}
BENCHMARK(annuitaet30Jahre)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void ohneTilgung100Jahre(benchmark::State &state)
{
    loans::TD_N3 n3(*module);
    darlehen(50000, 2.0);
    loans::Konditionen k;
    k.konto = konto;
    k.summe = 50000;
    k.zinsen30 = false;
    k.zinsenAb = routines::sicheresdatum(2025, 12, 31);
    k.zinstermine = u"J"_s;
    k.tilgung = u"K"_s;
    k.tilgungstermine = u"K"_s;
    k.tilgungAb = k.zinsenAb;
    k.vorauszahlungen = u"K"_s;
    for (auto _ : state)
        n3.planen(k);
    state.counters["plan_rows"] =
        module->books().selectValue(u"SELECT COUNT(*) FROM DKZiTi"_s).toDouble();
}
BENCHMARK(ohneTilgung100Jahre)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Declared before the application object, so it is destroyed after it and lasts for the whole
    // run.
    const bench::BenchFolders ordner;
    QCoreApplication app(argc, argv);
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_DATAMODULE_FIXTURES),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), module,
                                    [](datamodule::TD_C1 &) {});
}
