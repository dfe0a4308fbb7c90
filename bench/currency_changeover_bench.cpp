// Speed of the currency changeover and of the amount smoothing over a journal of 100,000 rows
// dated after the changeover to the euro, amounts typed in DM so that every row is re-rounded:
// the changeover with its rounding rows, re-rounding and both rebuilds, and the smoothing of the
// whole journal with its rebuild. Each run is rolled back afterwards, so every iteration starts
// from the same books.
#include "bench/bench_client.h"

#include "exchange/changeover/amount_smoothing.h"
#include "exchange/changeover/currency_changeover.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// The helper called in main gets this pointer to set and buecher to fill the books, so the pointer
// must be valid before a benchmark body dereferences it. Both benchmarks work on the same client
// and wrap the measured call in an outer transaction. Only the rollback of that transaction
// separates one iteration from the next, so any further change to the books made in a loop belongs
// between its start and the rollback.
datamodule::TD_C1 *modul = nullptr;

constexpr int zeilen = 100000;
// Euro per DM. The emd row of EUR, the call of eurodatum and the changeover request all take the
// rate from here, so they cannot drift apart.
constexpr double euro = 0.51129;
constexpr int differenzkonto = 2480;

int tag(int y, int m, int d)
{
    return routines::sicheresdatum(y, m, d);
}

// Balances of 2001 in DM, then 100,000 rows of 2002 with output tax.
void buecher(datamodule::TD_C1 &c1)
{
    db::Database &books = c1.books();
    books.exec(u"DELETE FROM J"_s);
    books.exec(u"DELETE FROM K"_s);
    books.exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (10000, 3, 'Kunde'),"
               u" (1200, 1, 'Bank'), (1776, 1, 'Umsatzsteuer'), (8400, 2, 'Erlöse'),"
               u" (4500, 2, 'Kosten'), (2480, 2, 'Rundung'), (880, 1, 'Kapital'),"
               u" (9999, 0, 'Abschluss')"_s);
    // Only the rows of art 3 are replaced; the other rows of emd stay as the opened client has
    // them.
    books.exec(u"DELETE FROM emd WHERE art = 3"_s);
    books.exec(u"INSERT INTO emd (art, ab, texta, werta, descr) VALUES (3, ?, 'DM', 1, 'W'),"
               u" (3, ?, 'EUR', ?, 'W')"_s,
               QVariantList{tag(1990, 1, 1), tag(2002, 1, 1), euro});
    // Has to follow the inserts above, as it loads the currencies from the rows just written.
    c1.waehrungenladen();
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, 0, ?, ?, ?, '', 0, '', 0, '')"_s;
    // One transaction spans all 100,003 inserts; a commit per row would make the set-up far
    // slower.
    db::Transaction tx(books);
    int z = 0;
    // z is incremented before use, so the three single rows get Zaehler 1 to 3 and the bulk rows
    // start at 4.
    books.exec(insert, QVariantList{++z, tag(2001, 6, 1), tag(2001, 6, 1), 1200, 8400, 1.0, 1.0,
                                    0.0, 0, 0, 0.0});
    books.exec(insert, QVariantList{++z, tag(2001, 6, 2), tag(2001, 6, 2), 4500, 1200, 4.0, 4.0,
                                    0.0, 0, 0, 0.0});
    books.exec(insert, QVariantList{++z, tag(2002, 12, 31), tag(2002, 12, 31), 9999, 880, 5.0, 5.0,
                                    0.0, 0, 0, 0.0});
    for (int i = 0; i < zeilen; ++i) {
        // Integer arithmetic spreads the rows evenly over 2002: row 0 falls on 1 January, row
        // 99,999 on offset 36,499,635 / 100,000 = 364, which is 31 December.
        const int datum = tag(2002, 1, 1) + i * 365 / zeilen;
        const double netto = 10 + (i % 997) * 0.01;
        // Tax is rounded to two decimals: 10.01 net gives 190.19, rounded 190, so 1.90 tax and
        // 11.91 gross.
        const double steuer = std::round(netto * 19) / 100;
        books.exec(insert, QVariantList{++z, datum, datum, 10000, 8400, netto, netto + steuer, 0.19,
                                        10000, 1776, steuer});
    }
    tx.commit();
    // The rows were written by plain SQL, past the table objects K and J, so both are refreshed
    // before the balances are rebuilt.
    c1.K.refresh();
    c1.J.refresh();
    c1.setwjstart(tag(2001, 1, 1));
    c1.saldenneubuchen();
}

void waehrungsumstellung(benchmark::State &state)
{
    const exchange::Umstellungswaehrung eur{u"EUR"_s, euro, int(modul->eurodatum(euro))};
    for (auto _ : state) {
        db::Transaction zurueck(modul->books());
        const exchange::Umstellungsergebnis e =
            exchange::umstellen(*modul, eur, tag(2002, 1, 1), differenzkonto, nullptr);
        // The check and the rollback stay outside the measured time; the start of the transaction
        // is inside it.
        state.PauseTiming();
        if (!e.umgestellt)
            state.SkipWithError(e.fehler.toStdString().c_str());
        zurueck.rollback();
        state.ResumeTiming();
    }
}

void betraegeGlaetten(benchmark::State &state)
{
    int geaendert = 0;
    for (auto _ : state) {
        db::Transaction zurueck(modul->books());
        const exchange::Glaettungsergebnis e = exchange::glaetten(*modul, nullptr);
        state.PauseTiming();
        if (!e.fehler.isEmpty())
            state.SkipWithError(e.fehler.toStdString().c_str());
        // Every iteration starts from the same rows, so the count of the last one can stand for
        // all of them in the counter.
        geaendert = e.geaendert;
        zurueck.rollback();
        state.ResumeTiming();
    }
    state.counters["rows changed"] = geaendert;
}

BENCHMARK(waehrungsumstellung)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(betraegeGlaetten)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    const bench::BenchFolders ordner;
    QCoreApplication app(argc, argv);
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_DATAMODULE_FIXTURES),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), modul, buecher);
}
