// Speed of the statement engines on a year with a previous-year comparison, and of the key
// figures of that year by month: 2,000 accounts
// (balance accounts on both sides, revenue and expense accounts, 20 loans with monthly repayment
// schedules over ten years) and 100,000 journal rows over 2023 and 2024, with the shipped
// statement positions and taxonomy.
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/ledger_schema.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "statements/ebilanz_values.h"
#include "statements/key_figures.h"
#include "statements/statement_engine.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Times the two statement engines and the key figures on one set of books that is prepared once.
// kontenplan lays down the accounts with their statement positions, prepareBooks writes accounts,
// loan schedules and journal and then has the balances built, and the benchmarks evaluate 2024,
// the statements with 2023 as comparison. The key figures are measured twice, with an emptied
// BILDAT and with a filled one. Some results are reported as counters, so a change in the figures
// shows beside the times.
datamodule::TD_C1 *module = nullptr;

constexpr int konten = 2000;
constexpr int buchungen = 100000;
constexpr int darlehen = 20;

int tag(int j, int m, int t)
{
    return routines::sicheresdatum(j, m, t);
}

// Account kinds by number: 1000.. balance accounts (receivables that may turn to the other side),
// 3000.. loans, 4000.. revenue, 6000.. expenses; the bank 1800 takes the other side of each row.
struct Konto {
    int nr;
    // Positions for the two sides of the balance sheet, stored as Aktivbilpos with Abp and
    // Passivbilpos with Pbp. Revenue and expense accounts have the same position on both sides.
    int akt, abp, pass, pbp;
    // These point to string literals, which live as long as the program, so the struct can be
    // copied freely.
    const char16_t *newAkt, *newPass, *newBp;
};

// Builds 2,000 accounts: the bank, 1,200 receivables from 10000, 20 loans from 3000, 379 payables
// from 70000, and 200 each of revenue and expenses. The bank has to stay first, because the
// journal loop skips index 0.
QList<Konto> kontenplan()
{
    QList<Konto> plan;
    plan.append({1800, 130402, 20, 240003, 34, u"1440000401", u"2430000001", u"1440000401"});
    for (int i = 0; i < 1200; ++i)
        plan.append(
            {10000 + i, 130201, 13, 240009, 40, u"1421000001", u"2490000901", u"1421000001"});
    for (int i = 0; i < darlehen; ++i)
        plan.append(
            {3000 + i, 130206, 16, 240003, 34, u"1429001701", u"2430000001", u"2430000001"});
    // Fills up to 1,600 accounts, which leaves room for the 400 below; a change in the groups
    // above is balanced here.
    for (int i = 0; plan.size() < konten - 400; ++i)
        plan.append(
            {70000 + i, 130206, 16, 240005, 36, u"1429001701", u"2450000001", u"2450000001"});
    for (int i = 0; i < 200; ++i)
        plan.append({4000 + i, 310101, 42, 310101, 42, u"", u"", u"3111120101"});
    for (int i = 0; i < 200; ++i)
        plan.append({6000 + i, 310801, 49, 310801, 49, u"", u"", u"3114002901"});
    return plan;
}

void prepareBooks(datamodule::TD_C1 &td)
{
    bench::copyReferenceFiles(QStringLiteral(ZELTO_RESERVE_FOLDER));
    // BIL and Taxonomie are loaded from the reference files, so the copy has to come first.
    td.hole(u"BIL"_s, td.BIL);
    td.hole(u"Taxonomie"_s, td.Taxonomie);
    td.gesellschaftsform = 300;

    db::Database &books = td.books();
    // The tables are created without a check for existing ones, so this can run only once on given
    // books.
    for (const db::TableDef *def :
         {&datamodule::schema::K(), &datamodule::schema::J(), &datamodule::schema::KUMSATZ(),
          &datamodule::schema::OP(), &datamodule::schema::MAHN(), &datamodule::schema::BILDAT(),
          &datamodule::schema::DKZiTi(), &datamodule::schema::EMD()})
        books.createTable(*def);

    db::Transaction tx(books);
    const QList<Konto> plan = kontenplan();
    for (const Konto &k : plan) {
        // Ktoart follows from Abp: revenue (42) and expenses (49) become 2, the balance accounts
        // 1.
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Aktivbilpos, Abp, Passivbilpos, Pbp,"
                   u" NewAktivbilpos, NewPassivbilpos, NewBilpos) VALUES (?, ?, ?, ?, ?, ?, ?,"
                   u" ?, ?)"_s,
                   QVariantList{k.nr, k.abp > 41 ? 2 : 1, k.akt, k.abp, k.pass, k.pbp,
                                QString::fromUtf16(k.newAkt), QString::fromUtf16(k.newPass),
                                QString::fromUtf16(k.newBp)});
    }
    // Each loan: 120 monthly repayments of 100 from February 2025, 500 left at the end.
    for (int d = 0; d < darlehen; ++d) {
        for (int m = 0; m < 120; ++m) {
            // `m + 1` counts months from January 2025: m = 0 gives 1 February 2025 with 12,400
            // left, m = 11 gives 1 January 2026, and m = 119 gives 1 January 2035 with 500 left.
            books.exec(u"INSERT INTO DKZiTi (Ktonr, Termin, Tilgung, Restsumme) VALUES (?, ?, 100,"
                       u" ?)"_s,
                       QVariantList{3000 + d, tag(2025 + (m + 1) / 12, (m + 1) % 12 + 1, 1),
                                    500 + 100 * (119 - m)});
        }
    }
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, '', ?, ?, ?, ?, 0, 0, 0, 0, 0, '', 0, '', 0, '')"_s;
    const int start = tag(2023, 1, 1);
    for (int i = 0; i < buchungen; ++i) {
        // Cycles through the 1,999 accounts after the bank, so each gets 50 or 51 rows and the
        // bank is never booked against itself.
        const Konto &k = plan[1 + i % (plan.size() - 1)];
        // 730 days from 1 January 2023 end on 30 December 2024, as 2024 is a leap year.
        const int datum = start + i % 730;
        const double betrag = 10 + i % 997;
        // Revenue and loans are credited, everything else debited against the bank.
        const bool haben = k.abp == 42 || (k.nr >= 3000 && k.nr < 3000 + darlehen) || i % 3 == 0;
        // Every third row is a credit whatever the account, so receivables, payables and expenses
        // move both ways: row 0 credits 10000 with 10, row 1 debits 10001 with 11.
        books.exec(insert, QVariantList{i + 1, datum, datum, haben ? 1800 : k.nr,
                                        haben ? k.nr : 1800, betrag, betrag});
    }
    tx.commit();
    // The rows were written straight into J, so the turnovers the benchmark counts in KUMSATZ are
    // built here, after the commit.
    td.saldenneubuchen();
}

void makebilanzsalden(benchmark::State &state)
{
    statements::Bilanzlauf lauf;
    lauf.von = tag(2024, 1, 1);
    lauf.bis = tag(2024, 12, 31);
    lauf.vvon = tag(2023, 1, 1);
    lauf.vbis = tag(2023, 12, 31);
    // The qualified name is needed: without it the call would mean this benchmark function itself.
    for (auto _ : state)
        benchmark::DoNotOptimize(statements::makebilanzsalden(*module, lauf));
    db::Database &books = module->books();
    state.counters["journal"] = books.selectValue(u"SELECT COUNT(*) FROM J"_s).toDouble();
    state.counters["turnovers"] = books.selectValue(u"SELECT COUNT(*) FROM KUMSATZ"_s).toDouble();
    // The figures are read from BIL after the loop, as the last pass left them. 240003 is the
    // liability position kontenplan gives the loans.
    state.counters["assets"] =
        books.selectValue(u"SELECT Summe FROM BIL WHERE Bilpos = 100000"_s).toDouble();
    state.counters["loans F3"] =
        books.selectValue(u"SELECT F3 FROM BIL WHERE Bilpos = 240003"_s).toDouble();
}

void makenewbilanzsalden(benchmark::State &state)
{
    statements::NeuerBilanzlauf lauf;
    lauf.tv = 4096;
    lauf.von = tag(2024, 1, 1);
    lauf.bis = tag(2024, 12, 31);
    lauf.vvon = tag(2023, 1, 1);
    lauf.vbis = tag(2023, 12, 31);
    QStringList fl;
    // Three rows of eight zeros, created once and handed to each pass together with `fl`.
    statements::dim2 partner(3, statements::dim1(8, 0.0));
    for (auto _ : state)
        statements::makenewbilanzsalden(*module, lauf, fl, partner);
}

// The key figures of 2024 by month: computed from the books into an empty cache, then a second
// run that finds every month current and only reads the cache into the columns.
void kennzahlenErsterLauf(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Emptying the cache with the clock stopped makes each pass compute the months anew;
        // otherwise only the first would.
        module->books().exec(u"DELETE FROM BILDAT"_s);
        state.ResumeTiming();
        statements::makekennzahlen(*module, tag(2024, 1, 1), tag(2024, 12, 31), false, -1);
        benchmark::DoNotOptimize(
            statements::fillkennzahlen(*module, tag(2024, 1, 1), tag(2024, 12, 31), 1));
    }
    db::Database &books = module->books();
    state.counters["receivables Dec"] =
        books.selectValue(u"SELECT P13 FROM BILDAT WHERE Jahr = 2024 AND Monat = 12"_s).toDouble();
    state.counters["loans 80 Dec"] =
        books.selectValue(u"SELECT P80 FROM BILDAT WHERE Jahr = 2024 AND Monat = 12"_s).toDouble();
}

void kennzahlenAusDemCache(benchmark::State &state)
{
    // Fills the cache before timing, so this benchmark also holds when it is run alone or in
    // another order.
    statements::makekennzahlen(*module, tag(2024, 1, 1), tag(2024, 12, 31), false, -1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            statements::makekennzahlen(*module, tag(2024, 1, 1), tag(2024, 12, 31), false, -1));
        benchmark::DoNotOptimize(
            statements::fillkennzahlen(*module, tag(2024, 1, 1), tag(2024, 12, 31), 1));
    }
}

// Registration happens before main, while `module` is still null; the functions use it only once
// the runner calls them.
BENCHMARK(makebilanzsalden)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(makenewbilanzsalden)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(kennzahlenErsterLauf)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(kennzahlenAusDemCache)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::runOnFreshBooks(argc, argv, module, prepareBooks);
}
