// Speed of the payment files: the SEPA selection of payment orders over 20,000 open items of
// 2,000 customers with their mandates, and the direct-debit file of 5,000 orders.
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/ledger_schema.h"
#include "payments/sepa_document.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Measures two separate steps of payment handling. The selection works on customers and open items
// that prepareBooks writes once before the run, while the direct-debit file is built from orders
// made in memory and does not read those items. Both pass their result to `DoNotOptimize`, so the
// compiler cannot drop the work.
datamodule::TD_C1 *module = nullptr;

constexpr int kunden = 2000;
constexpr int posten = 20000;
constexpr int erster2025 = 45658;

void prepareBooks(db::Database &books)
{
    bench::leereBuecher(books);
    if (!books.tableExists(datamodule::schema::DTA().name))
        books.createTable(datamodule::schema::DTA());
    db::Transaction tx(books);
    // The first `arg` fills both places of %1 and the second fills %2: customer 3 gets the mandate
    // "FMANDAT-3", customer 4 "EMANDAT-4".
    for (int i = 0; i < kunden; ++i)
        books.exec(
            u"INSERT INTO K (Ktonr, Ktoart, Data) VALUES (?, 3, ?)"_s,
            QVariantList{10000 + i, u"[N1]Kunde %1[IBAN]DE89370400440532013000[BIC]COBADEFFXXX"
                                    u"[MREF]%2MANDAT-%1[MU]01.01.2024"_s.arg(i)
                                        .arg(i % 2 ? u'F' : u'E')});
    // Each customer gets ten items of equal amount, because 2000 is a multiple of 500. Customer
    // 10000 owns items 1, 2001 up to 18001, each of 10, with due days 0, 20 and 40 after 1 January
    // in turn.
    for (int i = 0; i < posten; ++i)
        books.exec(
            u"INSERT INTO OP (Kunde, Re, Verzug, Offen, Ref, bunr) VALUES (?, ?, ?, ?, ?, 0)"_s,
            QVariantList{10000 + i % kunden, i + 1, erster2025 + i % 60, 10 + i % 500,
                         u"RE%1"_s.arg(i + 1)});
    tx.commit();
}

void sepaSelection(benchmark::State &state)
{
    // The two day numbers span the year from 1 January 2025, while the items fall due within its
    // first 60 days.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            module->makeDTA(u"05"_s, erster2025, erster2025 + 365, false, 0, u"BE"_s));
}

void directDebitFile(benchmark::State &state)
{
    payments::SepaAuftraggeber a;
    a.inhaber = u"Muster GmbH"_s;
    a.iban = u"DE02120300000000202051"_s;
    a.bic = u"BYLADEM1001"_s;
    a.glaeubigerId = u"DE98ZZZ09999999999"_s;
    a.bundesland = u"BE"_s;
    // A fixed moment in place of the current time keeps the input the same from run to run.
    a.moment = QDateTime(QDate(2025, 3, 3), QTime(10, 0));
    QList<payments::Zahlungsauftrag> auftraege;
    for (int i = 0; i < 5000; ++i) {
        payments::Zahlungsauftrag z;
        z.nummer = z.fibu = 10000 + i;
        // The ampersand has to be escaped in XML and the umlauts are not ASCII, so each name
        // exercises the text conversion.
        z.inhaber = u"Müller & Söhne %1"_s.arg(i);
        z.betrag = 10 + i % 500;
        z.verwendung = u"KU %1 REF RE%1"_s.arg(i);
        z.iban = u"DE89370400440532013000"_s;
        z.bic = u"COBADEFFXXX"_s;
        z.mref = (i % 2 ? u"F"_s : u"E"_s) + u"MANDAT-%1"_s.arg(i);
        z.faellig = erster2025 + i % 20;
        z.unterschrift = erster2025 - 400;
        auftraege.append(z);
    }
    // The orders are built before the loop, so only the making of the file is timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(payments::sepaLastschriften(a, auftraege).inhalt.size());
}

BENCHMARK(sepaSelection)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(directDebitFile)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::runOnFreshBooks(argc, argv, module,
                                  [](datamodule::TD_C1 &td) { prepareBooks(td.books()); });
}
