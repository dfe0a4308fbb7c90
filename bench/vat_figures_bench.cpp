// Speed of the VAT matrix of one year over 100,000 journal rows: sales at 19 % and 7 %, input
// tax, intra-EU acquisitions and deliveries, and rows that book a tax account directly; and of
// the twelve monthly advance-return field tables of that year (the VAT workbench's figures); and
// of the annual return's ELSTER document of that year, its matrix loaded first.
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/ledger_schema.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "vat/elster/annual_return_document.h"
#include "vat/forms/advance_return_fields.h"
#include "vat/shared_vat_matrix.h"
#include "vat/vat_figures.h"
#include "vat/vat_periods.h"

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

datamodule::TD_C1 *module = nullptr;

constexpr int erster2025 = 45658;

void prepareJournal(db::Database &books, int rows)
{
    namespace schema = datamodule::schema;
    for (const db::TableDef *def : {&schema::J(), &schema::K(), &schema::ustsaktn(),
                                    &schema::ustcases(), &schema::USTST(), &schema::EMD()}) {
        if (books.tableExists(def->name))
            books.deleteTable(def->name);
        books.createTable(*def);
    }
    db::Transaction tx(books);
    books.exec(u"INSERT INTO ustcases (Schl, Satz, UStKonto, Nr) VALUES (3, 1, 3806, 3),"
               u" (4, 1, 1406, 4)"_s);
    books.exec(u"INSERT INTO USTST (Art, Ab, Satz, Schl) VALUES (1, 39083, 0.19, 190001),"
               u" (2, 39083, 0.07, 70002)"_s);
    books.exec(u"INSERT INTO ustsaktn (Satzindex, Fall, Konto) VALUES (190001, 16, 3837),"
               u" (190001, 30, 1407)"_s);
    struct Art {
        int soll, haben, key, bmih;
        double satz;
    };
    static const Art arten[] = {
        {10000, 4400, 19, 1, 0.19},   {10001, 4300, 19, 1, 0.07}, {6300, 70000, 29, -1, 0.19},
        {5425, 70001, 16, -1, -0.19}, {10002, 4125, 6, 1, 0},     {1406, 1800, 29, 0, 0.19},
    };
    for (int i = 0; i < rows; ++i) {
        const Art &a = arten[i % std::size(arten)];
        const double netto = 100 + i % 97;
        const double brutto = a.satz > 0 ? netto * (1 + a.satz) : netto;
        const int datum = erster2025 + i % 365;
        books.exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Soll, Haben, Nettobetrag,"
                   u" Bruttobetrag, Ustsatz, Ustart, Steuerbetrag, Bmih)"
                   u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   QVariantList{i + 1, datum, datum, a.soll, a.haben, netto, brutto, a.satz, a.key,
                                brutto - netto, a.bmih});
    }
    tx.commit();
}

void vatMatrixOfAYear(benchmark::State &state)
{
    const int rows = int(state.range(0));
    for (auto _ : state)
        module->getustwerte(erster2025, erster2025 + 364);
    state.counters["rows/s"] =
        benchmark::Counter(double(rows) * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(vatMatrixOfAYear)
    ->Arg(100000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Each month: the shared matrix loads the month, the field table is computed from it.
void twelveMonthlyFieldTables(benchmark::State &state)
{
    double kz83 = 0;
    for (auto _ : state) {
        vat::GeteilteUstMatrix matrix(*module);
        vat::MatrixFigures figures(matrix.matrix());
        figures.setSummenfaktor(1 / 1.95583);
        for (int monat = 1; monat <= 12; ++monat) {
            const vat::Zeitraumfenster f = vat::zeitraumfenster(2025, monat);
            matrix.halten(f.von, f.bis);
            kz83 += vatforms::voranmeldungswerte(figures, 2025, monat).kz83;
        }
    }
    benchmark::DoNotOptimize(kz83);
}

BENCHMARK(twelveMonthlyFieldTables)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// "XML Erstellen" on the annual tab without the file: the year loaded, the document built.
void annualReturnDocument(benchmark::State &state)
{
    qsizetype laenge = 0;
    for (auto _ : state) {
        vat::GeteilteUstMatrix matrix(*module);
        matrix.halten(erster2025, erster2025 + 364);
        vat::MatrixFigures figures(matrix.matrix());
        elster::UStEAngaben a;
        a.jahr = 2025;
        a.mandant.name1 = u"Muster GmbH"_s;
        a.erklaerung.vorauszahlungssoll = u"0"_s;
        elster::usteMandantLesen(a, *module, figures);
        laenge += elster::usteDokument(a, figures).size();
    }
    benchmark::DoNotOptimize(laenge);
}

BENCHMARK(annualReturnDocument)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return bench::runOnFreshBooks(
        argc, argv, module, [](datamodule::TD_C1 &td) { prepareJournal(td.books(), 100000); });
}
