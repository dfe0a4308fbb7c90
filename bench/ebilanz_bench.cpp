// Speed of the E-Bilanz document of a partnership (legal form 211) with 20 partners and the
// shipped taxonomy and company-data items:
// - the whole document of 2024 with a value on every position of the taxonomy;
// - the account proofs of a refresh of 2025 over 2,000 accounts and 100,000 journal rows (the
//   proofs alone, and the whole document of that year with them).
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/partner_records.h"
#include "core/routines/dates.h"
#include "ebilanz/document_build.h"
#include "ebilanz/ebilanz_document.h"
#include "platform/db/database.h"
#include "platform/db/rows.h"
#include "platform/db/transaction.h"
#include "platform/ui/scripted_dialogs.h"
#include "statements/ebilanz_values.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// prepare writes settings, partners, accounts and the journal of 2025, then has the balance sheet
// values of that year computed into the taxonomy. The two benchmarks of 2025 read those values;
// the one of 2024 replaces them with made-up ones and does not restore them, so the order of
// registration is part of the set-up. auftrag supplies the same partner figures to each of them,
// only the year differs.
datamodule::TD_C1 *module = nullptr;

constexpr int konten = 2000;
constexpr int buchungen = 100000;
constexpr int gesellschafter = 20;

int tag(int j, int m, int t)
{
    return routines::sicheresdatum(j, m, t);
}

// Account kinds by number: 10000.. customers, 70000.. suppliers, 3000.. loans, 4000.. revenue,
// 6000.. expenses, 2000.. partners' capital; the bank 1800 takes the other side of each row.
struct Konto {
    int nr;
    int art;
    // Pointers to string literals, which live as long as the program, so copies of a Konto stay
    // valid. prepare writes them to NewAktivbilpos, NewPassivbilpos and NewBilpos in this order.
    const char16_t *newAkt, *newPass, *newBp;
};

QList<Konto> kontenplan()
{
    // The bank must stay the first entry, because prepare skips index 0 when it picks the account
    // of a row.
    QList<Konto> plan;
    plan.append({1800, 1, u"1440000401", u"2430000001", u"1440000401"});
    for (int i = 0; i < 1100; ++i)
        plan.append({10000 + i, 3, u"1421000001", u"2450000001", u"1421000001"});
    for (int i = 0; i < 20; ++i)
        plan.append({3000 + i, 4, u"1429001701", u"2430000001", u"2430000001"});
    for (int i = 0; i < gesellschafter; ++i)
        plan.append({2000 + i, 1, u"2114000171", u"2114000171", u"2114000171"});
    // Fills up to 1,600 entries, which leaves room for the 400 revenue and expense accounts. After
    // 1 + 1,100 + 20 + 20 = 1,141 entries this adds 459 suppliers, so the plan ends at exactly
    // 2,000.
    for (int i = 0; plan.size() < konten - 400; ++i)
        plan.append({70000 + i, 3, u"1429001701", u"2450000001", u"2450000001"});
    // Accounts of kind 2 carry no asset or liability position, only the third one.
    for (int i = 0; i < 200; ++i)
        plan.append({4000 + i, 2, u"", u"", u"3111120101"});
    for (int i = 0; i < 200; ++i)
        plan.append({6000 + i, 2, u"", u"", u"3114002901"});
    return plan;
}

void prepare(datamodule::TD_C1 &td)
{
    db::Database &books = td.books();
    bench::leereBuecher(books);
    td.setgsform(211);
    // Pairs of setting number and value, stored one by one through seteinstellung.
    const std::pair<int, QString> angaben[] = {{64, u"Berg & Partner GmbH & Co. KG"_s},
                                               {66, u"Hauptstraße 12a"_s},
                                               {67, u"10115"_s},
                                               {68, u"Berlin"_s},
                                               {35, u"3"_s},
                                               {75, u"9198"_s},
                                               {28, u"12345678"_s}};
    for (const auto &[art, wert] : angaben)
        td.seteinstellung(art, 0, wert, {});
    // The partners are numbered from 1, as their capital accounts are counted from 2000. The first
    // differs from the others in one field, "0" instead of "1".
    for (int n = 1; n <= gesellschafter; ++n)
        datamodule::writePartnerRecord(books, n,
                                       {u"01.01.2010"_s, QString(), u"Partner %1"_s.arg(n),
                                        u"1234567890123"_s, u"98765432109"_s, QString(),
                                        n == 1 ? u"0"_s : u"1"_s, u"0"_s, u"1"_s, u"20"_s, u"1"_s,
                                        u"20"_s, QString::number(n), QString()});

    // Covers the accounts and the journal; the settings and partner records above are written
    // before it starts.
    db::Transaction tx(books);
    const QList<Konto> plan = kontenplan();
    for (const Konto &k : plan)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Vkto, Isvkto, Bezeichnung, Abp, Kalkulation,"
                   u" NewAktivbilpos, NewPassivbilpos, NewBilpos) VALUES (?, ?, 0, 0, ?, ?, 0,"
                   u" ?, ?, ?)"_s,
                   QVariantList{k.nr, k.art, u"Konto %1"_s.arg(k.nr), k.art == 2 ? 42 : 20,
                                QString::fromUtf16(k.newAkt), QString::fromUtf16(k.newPass),
                                QString::fromUtf16(k.newBp)});
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, '', ?, ?, ?, ?, 0, 0, 0, 0, 0, '', 0, '', 0, '')"_s;
    const int start = tag(2025, 1, 1);
    for (int i = 0; i < buchungen; ++i) {
        // Goes round the 1,999 accounts behind the bank: row 0 takes index 1, row 1,998 the last
        // one, row 1,999 index 1 again. Each account gets 50 or 51 rows, and none has the bank on
        // both sides.
        const Konto &k = plan[1 + i % (plan.size() - 1)];
        // 2025 has 365 days, so the offsets 0 to 364 stay within the year.
        const int datum = start + i % 365;
        const double betrag = 10 + i % 997;
        // Revenue, loans and capital are credited, everything else debited against the bank.
        const bool haben = k.art == 4 || (k.nr >= 4000 && k.nr < 4200) ||
                           (k.nr >= 2000 && k.nr < 2000 + gesellschafter) || i % 3 == 0;
        // Besides the accounts that are credited by kind, every row with i divisible by 3 is
        // credited too. Since 1,999 leaves 1 when divided by 3, that turn shifts with each round,
        // and a customer is credited in about every third of its rows.
        books.exec(insert, QVariantList{i + 1, datum, datum, haben ? 1800 : k.nr,
                                        haben ? k.nr : 1800, betrag, betrag});
    }
    tx.commit();
    // Comes after the commit and before the balance sheet run, so that the run finds balances of
    // the complete journal.
    td.saldenneubuchen();

    statements::NeuerBilanzlauf lauf;
    // The same bit that kontennachweise2025 tests in Taxoversions; the 2024 benchmark tests 4096
    // instead.
    lauf.tv = 8192;
    lauf.von = tag(2025, 1, 1);
    lauf.bis = tag(2025, 12, 31);
    lauf.vvon = tag(2024, 1, 1);
    lauf.vbis = tag(2024, 12, 31);
    QStringList fl;
    // One line of eight zeros per partner, the same shape as kkearray in auftrag. fl and kk are
    // not used after the call; what counts is what the run stores in the taxonomy.
    statements::dim2 kk(gesellschafter, statements::dim1(8, 0.0));
    statements::makenewbilanzsalden(td, lauf, fl, kk);
}

ebilanz::Dokumentauftrag auftrag(int jahr)
{
    ebilanz::Dokumentauftrag a;
    a.von = QDate(jahr, 1, 1);
    a.bis = QDate(jahr, 12, 31);
    // Gives every partner the same eight figures; the number of lines has to match the partner
    // records written in prepare.
    a.kkearray.assign(gesellschafter, {1000, 900, 0, 0, 0, 200, 0, 100});
    return a;
}

// The document of 2024 with a value on every position (runs last: it overwrites the values of
// 2025).
void dokument2024(benchmark::State &state)
{
    db::Database &books = module->books();
    // The factor runs from -3 to 3, so positive and negative values occur. The added 0.5 keeps
    // positions with factor 0 from being empty: rowid 3 gets 0.5, rowid 7 gets -3703.201.
    books.exec(u"UPDATE Taxonomie SET Summe = ((rowid % 7) - 3) * 1234.567 + 0.5, balance = 1"_s);
    const ebilanz::Dokumentauftrag a = auftrag(2024);
    qsizetype groesse = 0;
    for (auto _ : state)
        groesse = ebilanz::makeebilanzxml(*module, a).xml.size();
    state.counters["bytes"] = double(groesse);
    state.counters["positions"] =
        books.selectValue(u"SELECT COUNT(*) FROM Taxonomie WHERE Taxoversions & 4096"_s).toDouble();
}

// The account proofs of every position with a value, as the document of 2025 writes them.
void kontennachweise2025(benchmark::State &state)
{
    // The positions are read before the loop, in a block of their own that closes the query, so
    // the measured time holds the proofs and not this selection.
    const ebilanz::Dokumentauftrag a = auftrag(2025);
    QList<std::tuple<QString, QString, int>> positionen;
    {
        db::Rows r(module->books(), u"SELECT BilPos, Name, Weight FROM Taxonomie WHERE"
                                    u" Summe <> 0 AND Taxoversions & 8192 ORDER BY rowid"_s);
        while (r.next())
            positionen.append({r.text(0), r.text(1), r.integer(2)});
    }
    qsizetype groesse = 0;
    for (auto _ : state) {
        // All three objects are new in each iteration; otherwise the text would grow from run to
        // run and the size would no longer be that of one document.
        ebilanz::Aufbau aufbau(*module, a);
        ebilanz::XbrlText x;
        ebilanz::Kontennachweise nachweise(aufbau);
        for (const auto &[bilpos, name, weight] : positionen)
            nachweise.schreiben(x, bilpos, name, weight, false);
        groesse = x.text().size();
    }
    state.counters["positions"] = double(positionen.size());
    state.counters["chars"] = double(groesse);
}

void dokument2025(benchmark::State &state)
{
    // Relies on the values that prepare computed, so it has to run before dokument2024 overwrites
    // them.
    const ebilanz::Dokumentauftrag a = auftrag(2025);
    qsizetype groesse = 0;
    for (auto _ : state)
        groesse = ebilanz::makeebilanzxml(*module, a).xml.size();
    state.counters["bytes"] = double(groesse);
}

// Benchmarks run in the order of registration. After dokument2024 no position has the value 0, and
// the selection by Summe <> 0 here would take in far more of them.
BENCHMARK(kontennachweise2025)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(dokument2025)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(dokument2024)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Declared before app and therefore destroyed after it; the named object lasts until main
    // returns.
    const bench::BenchFolders folders;
    QCoreApplication app(argc, argv);
    // The build's information messages (the year is open) are answered with OK.
    ui::ScriptedDialogs dialoge([](const QString &) {});
    // Only the address is handed over, so dialoge must outlive the run; as a local of main it
    // does. It is installed before the client is opened and the books are prepared.
    ui::setDialogs(&dialoge);
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_RESERVE_FOLDER),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), module, prepare);
}
