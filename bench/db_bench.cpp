// Speed of the database layer: a cursor over a million rows (memory must stay flat), keyed
// lookups, and the posting mix of the ledger (one journal row plus six keyed account updates).
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::db;

namespace {

// Two databases in temporary folders serve the benchmarks: a journal of a million rows that is
// only read, and a ledger with accounts that is looked up and posted to. Each sits in a
// function-local static, so the benchmarks share it and it lives until the program ends. They go
// through Table cursors, choosing an index before opening, and check row counts or found keys so
// that a fast but wrong result is not reported as a speed. The postings leave their rows behind
// for the runs after them.
constexpr int scanRows = 1'000'000;
constexpr int accounts = 10'000;

// Resident set size in MB, read from /proc.
double residentMb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    // The second figure of statm counts resident pages, so it is multiplied by the page size:
    // 25,600 pages of 4,096 bytes are 100 MB. If the file cannot be read, both figures are 0 and
    // so is the result.
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

TableDef journalDef()
{
    // The order of the fields matters: the scan fixture inserts without a column list, and postOne
    // addresses fields 0 to 6 by position. NachDatum ends in Zaehler because many rows share a
    // date, and the date alone could not be unique.
    return TableDef{u"J"_s,
                    {{u"Zaehler"_s, FieldType::Integer, 0, true},
                     {u"Belegdatum"_s, FieldType::Date, 0, true},
                     {u"Beleg"_s, FieldType::String, 6, false},
                     {u"Soll"_s, FieldType::Integer, 0, true},
                     {u"Haben"_s, FieldType::Integer, 0, true},
                     {u"Bruttobetrag"_s, FieldType::Float, 0, false},
                     {u"Kommentar"_s, FieldType::String, 80, false}},
                    {{u"idxPrimaryKey"_s, u"Zaehler"_s, IndexOption::Primary | IndexOption::Unique},
                     {u"NachDatum"_s, u"Belegdatum;Zaehler"_s, int(IndexOption::Unique)}}};
}

TableDef accountsDef()
{
    // postOne relies on Saldo being field 2. Kmatchcode ignores case, which the lookup with
    // "KONTO" in capitals depends on.
    return TableDef{u"K"_s,
                    {{u"Ktonr"_s, FieldType::Integer, 0, true},
                     {u"Matchcode"_s, FieldType::String, 20, false},
                     {u"Saldo"_s, FieldType::Float, 0, false},
                     {u"Asoll"_s, FieldType::Float, 0, false},
                     {u"Ahaben"_s, FieldType::Float, 0, false},
                     {u"Letztebuchung"_s, FieldType::Date, 0, false}},
                    {{u"idxPrimaryKey"_s, u"Ktonr"_s, IndexOption::Primary | IndexOption::Unique},
                     {u"Kmatchcode"_s, u"Matchcode"_s, int(IndexOption::CaseInsensitive)}}};
}

// The million-row journal of the scans, and a small ledger for lookups and postings; each is
// built once, on first use.
struct ScanFixture {
    QTemporaryDir dir;
    // Points to the object that Database::define returns by reference; the fixture does not delete
    // it.
    Database *db = nullptr;

    ScanFixture()
    {
        db = &Database::define(u"SCAN"_s, dir.filePath(u"scan.abs"_s));
        db->createFile();
        db->open();
        db->createTable(journalDef());
        // One transaction for the whole million rows; a commit per insert would dominate the
        // set-up.
        Transaction tx(*db);
        // Zaehler runs without gaps from 1 to scanRows, which the row counts and ranges below rely
        // on. The date moves on every 1,000 rows, from 45000 up to 46000 for the last row.
        for (int i = 1; i <= scanRows; ++i)
            db->exec(u"INSERT INTO J VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                     QVariantList{i, 45000 + i / 1000, u"R%1"_s.arg(i % 100000), 1000 + i % 50,
                                  8400, i * 0.01, u"Buchungstext"_s});
        tx.commit();
        // A file at rest: the write-ahead log checkpointed into the file.
        db->close();
        db->open();
    }
};

struct LedgerFixture {
    QTemporaryDir dir;
    Database *db = nullptr;

    LedgerFixture()
    {
        db = &Database::define(u"ZELTOV23"_s, dir.filePath(u"zeltov23.abs"_s));
        db->createFile();
        db->open();
        db->createTable(journalDef());
        db->createTable(accountsDef());
        Transaction tx(*db);
        // Numbers 1 to 10,000 without gaps, so every key drawn from that span exists. J stays
        // empty until the posting benchmark fills it.
        for (int k = 1; k <= accounts; ++k)
            db->exec(u"INSERT INTO K (Ktonr, Matchcode) VALUES (?, ?)"_s,
                     QVariantList{k, u"Konto %1"_s.arg(k)});
        tx.commit();
    }
};

Database &scanDb()
{
    static ScanFixture f;
    return *f.db;
}

Database &ledgerDb()
{
    // Lookups and postings can share this database because a posting changes only Saldo in K and
    // never the two columns searched by key.
    static LedgerFixture f;
    return *f.db;
}

void BM_CursorScan(benchmark::State &state)
{
    // Memory is sampled every 100,000 rows; what grows after the first sample would grow with
    // the table. The first sample already holds SQLite's page cache and the row window.
    double growth = 0;
    double firstSample = 0;
    for (auto _ : state) {
        Table j(scanDb(), u"J"_s);
        j.open();
        // Fetched once before the loop: the field belongs to the cursor and gives the value of
        // whichever row is current, which saves a search by name per row.
        Field &amount = j.fieldByName(u"Bruttobetrag"_s);
        double sum = 0;
        int rows = 0;
        // Reset for each iteration, while growth keeps the largest value over all of them. 0
        // stands for no sample yet.
        firstSample = 0;
        for (; !j.eof(); j.next()) {
            sum += amount.asFloat();
            if (++rows % 100'000 == 0) {
                const double rss = residentMb();
                if (firstSample == 0)
                    firstSample = rss;
                // Ten samples are taken per scan, at 100,000 up to 1,000,000 rows; the first one
                // compares with itself and gives 0.
                growth = std::max(growth, rss - firstSample);
            }
        }
        // Keeps the compiler from dropping the sum and with it the reads of the field.
        benchmark::DoNotOptimize(sum);
        if (rows != scanRows)
            state.SkipWithError("row count");
    }
    state.SetItemsProcessed(state.iterations() * scanRows);
    state.counters["rss_MB"] = firstSample;
    state.counters["rss_growth_100k_to_1M_MB"] = growth;
}
BENCHMARK(BM_CursorScan)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_CursorScanBackwardOnSecondIndex(benchmark::State &state)
{
    for (auto _ : state) {
        Table j(scanDb(), u"J"_s);
        // The index is chosen before opening, so the cursor walks by date and Zaehler from the
        // start.
        j.setIndexName(u"NachDatum"_s);
        j.open();
        int rows = 0;
        for (j.last(); !j.bof(); j.prior())
            ++rows;
        if (rows != scanRows)
            state.SkipWithError("row count");
    }
    state.SetItemsProcessed(state.iterations() * scanRows);
}
BENCHMARK(BM_CursorScanBackwardOnSecondIndex)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

// COUNT(*) over nearly all rows; a new range each time, so no cached count is reused.
void BM_RecordCount(benchmark::State &state)
{
    Table j(scanDb(), u"J"_s);
    j.open();
    int from = 0;
    for (auto _ : state) {
        // from runs from 1 to 1000 and then starts again at 1, so the range holds between
        // 1,000,000 and 999,001 rows.
        from = from % 1000 + 1;
        j.setRange({from}, {scanRows});
        benchmark::DoNotOptimize(j.recordCount());
    }
}
BENCHMARK(BM_RecordCount)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KeyedLookup(benchmark::State &state)
{
    Table k(ledgerDb(), u"K"_s);
    k.open();
    Field &saldo = k.fieldByName(u"Saldo"_s);
    // The fixed seed draws the same sequence of keys in every run, which keeps results comparable.
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pick(1, accounts);
    double sum = 0;
    for (auto _ : state) {
        if (!k.findKey({pick(random)}))
            state.SkipWithError("not found");
        sum += saldo.asFloat();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyedLookup)->UseRealTime();

void BM_KeyedLookupGermanIndex(benchmark::State &state)
{
    Table k(ledgerDb(), u"K"_s);
    k.setIndexName(u"Kmatchcode"_s);
    k.open();
    std::mt19937 random(42);
    std::uniform_int_distribution<int> pick(1, accounts);
    for (auto _ : state) {
        // The stored text is "Konto 7" and the key sought "KONTO 7", so a hit proves that the
        // index compares without case.
        if (!k.findKey({u"KONTO %1"_s.arg(pick(random))}))
            state.SkipWithError("not found");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyedLookupGermanIndex)->UseRealTime();

// One journal row appended and posted, then six keyed account updates, as a posting does.
void postOne(Table &j, Table &k, int zaehler, std::mt19937 &random)
{
    std::uniform_int_distribution<int> pick(1, accounts);
    j.append();
    // Positions follow journalDef: 0 is Zaehler, 1 the date, 3 and 4 the debit and credit
    // accounts, 5 the gross amount.
    j.field(0).setAsInteger(zaehler);
    j.field(1).setAsDate(45000 + zaehler % 365);
    j.field(2).setAsString(u"RE"_s);
    j.field(3).setAsInteger(pick(random));
    j.field(4).setAsInteger(pick(random));
    j.field(5).setAsFloat(119.0);
    j.field(6).setAsString(u"Wareneingang"_s);
    j.post();
    for (int i = 0; i < 6; ++i) {
        // A missing account throws, which leaves the caller's transaction without its commit.
        if (!k.findKey({pick(random)}))
            throw DbError(u"Konto fehlt"_s);
        k.edit();
        // Reads the balance of the row just found and adds to it, so an account drawn twice in one
        // posting gets both amounts.
        k.field(2).setAsFloat(k.field(2).asFloat() + 19.0);
        k.post();
    }
}

void BM_PostingMix(benchmark::State &state)
{
    // Postings per transaction: with 1 each posting bears a whole commit, with 1000 the commit is
    // shared.
    const int batch = int(state.range(0));
    Table j(ledgerDb(), u"J"_s);
    Table k(ledgerDb(), u"K"_s);
    j.open();
    k.open();
    // Static because the benchmark library may call this function several times while J keeps its
    // rows; starting again at 1 would violate the unique primary key.
    static int zaehler = 0;
    std::mt19937 random(7);
    for (auto _ : state) {
        Transaction tx(ledgerDb());
        for (int i = 0; i < batch; ++i)
            postOne(j, k, ++zaehler, random);
        tx.commit();
    }
    // Counts postings, not transactions, so the rates of both batch sizes can be compared.
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PostingMix)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
