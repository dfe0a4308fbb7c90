// Speed of the account-sheet print and export over a client of 2,000 accounts and 100,000
// journal rows: the export of "alle" into one folder, the preview of "alle" in thirds (its first
// page), and every sheet continuously into a PDF file.
#include "bench/bench_client.h"

#include "accounts/account_sheet_export.h"
#include "accounts/account_sheet_print.h"
#include "core/datamodule/client_data_module.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "report/report_works.h"
#include "report/testing/fake_report_printer.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Measures three ways of putting out account sheets over one generated client. `main` hands
// `buchungen`, which fills the books, and the pointer `module` to `bench::runOnOpenedClient`; the
// benchmarks then read the client through `module`. All three take their selection from `alle`, so
// they cover the same accounts and the same year and differ in the output: text files, preview or
// PDF. The counters report how many files or pages came out, which shows whether two timings are
// comparable.
constexpr int kunden = 1000;
// Together with the 1,000 customers and the ten accounts inserted singly in `buchungen`, this
// makes exactly 2,000.
constexpr int aufwandskonten = 990;
constexpr int zeilen = 100000;

datamodule::TD_C1 *module = nullptr;

// 1,000 customers with output-tax invoices and their payments, 990 expense accounts paid from the
// bank with input tax, and the bank, tax, revenue and opening-balance accounts: 2,000 accounts.
void buchungen(datamodule::TD_C1 &c1)
{
    db::Database &books = c1.books();
    // Journal and accounts are emptied first, so that the sizes depend on the constants alone and
    // not on what the opened client contained.
    books.exec(u"DELETE FROM J"_s);
    books.exec(u"DELETE FROM K"_s);
    // One transaction spans all inserts; committing 100,000 rows one by one would make the
    // preparation far slower.
    db::Transaction tx(books);
    for (int i = 0; i < kunden; ++i)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (?, 3, ?)"_s,
                   QVariantList{10000 + i, u"Kunde %1"_s.arg(i)});
    for (int i = 0; i < aufwandskonten; ++i)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (?, 2, ?)"_s,
                   QVariantList{4000 + i, u"Aufwand %1"_s.arg(i)});
    books.exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (1000, 1, 'Kasse'),"
               u" (1200, 1, 'Bank'), (1210, 1, 'Bank 2'), (1576, 1, 'Vorsteuer'),"
               u" (1776, 1, 'Umsatzsteuer'), (8400, 2, 'Erlöse'), (8300, 2, 'Erlöse 7 %'),"
               u" (9000, 0, 'Saldenvorträge'), (9999, 0, 'GuV'), (3300, 1, 'Verbindlichkeiten')"_s);
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 'A0S0', 0, ?, 0, '')"_s;
    for (int i = 0; i < zeilen; ++i) {
        // Spreads the rows evenly over the year: row 0 falls on 45658 and the last on 45658 + 364
        // = 46022, the two limits used in `alle`. The product stays near 36.5 million, well within
        // `int`.
        const int datum = 45658 + i * 365 / zeilen; // 2025
        const double netto = 100 + i % 97;
        // Nineteen percent in whole cents: a net amount of 101 gives 1919 / 100 = 19.19.
        const double steuer = std::round(netto * 19) / 100;
        // Three consecutive rows share the number i / 3, so rows 0 and 1, invoice and payment,
        // both concern customer 10000, and rows 3 and 4 customer 10001. After 3,000 rows the
        // customers start again.
        const int kunde = 10000 + (i / 3) % kunden;
        int soll = kunde;
        int haben = 8400;
        int ustsoll = kunde;
        int usthaben = 1776;
        double betrag = netto;
        double st = steuer;
        switch (i % 3) {
        case 1: // the payment of the invoice before
            soll = 1200;
            haben = kunde;
            // A payment carries no tax, so both tax accounts are 0. With `st` at 0 as well, the
            // insert below writes a rate of 0 and equal net and gross amounts.
            ustsoll = usthaben = 0;
            betrag = netto + steuer;
            st = 0;
            break;
        case 2: // an expense with input tax
            // The expenses go round the 990 accounts, so that each of them gets 33 or 34 postings
            // and no sheet is empty.
            soll = 4000 + (i / 3) % aufwandskonten;
            haben = 1200;
            ustsoll = 1576;
            usthaben = 1200;
            break;
        default:
            break;
        }
        // Row 0 becomes an invoice of 100 net, 19 tax and 119 gross; row 2 an expense of 102 net,
        // 19.38 tax and 121.38 gross.
        books.exec(insert, QVariantList{i + 1, datum, datum, QString::number(i % 999999), soll,
                                        haben, betrag, betrag + st, st > 0 ? 0.19 : 0.0, ustsoll,
                                        usthaben, st, QString(u"Beleg "_s + QString::number(i))});
    }
    tx.commit();
    // The rows were written by SQL, past the table objects `K` and `J`. Both are refreshed after
    // the commit and before `saldenneubuchen` is called.
    c1.K.refresh();
    c1.J.refresh();
    c1.saldenneubuchen();
}

// `maxkasten` is 3 for the preview in thirds and 0 for the continuous print. The export passes 0
// too, but takes just `auswahl` from the result.
accounts::Kontoblattdruck alle(int maxkasten)
{
    accounts::Kontoblattdruck d;
    d.auswahl.konten = u"alle"_s;
    d.auswahl.von = 45658;
    d.auswahl.bis = 46022;
    // The printed dates are separate texts, not derived from `von` and `bis`; a change of period
    // has to be made in both places.
    d.vonstring = u"01.01.2025"_s;
    d.bisstring = u"31.12.2025"_s;
    d.waehrung = u"EUR"_s;
    d.maxkasten = maxkasten;
    return d;
}

void exportAlle(benchmark::State &state)
{
    int dateien = 0;
    for (auto _ : state) {
        // Each round writes into a new, empty folder. Creating and removing it is part of the
        // measured time.
        QTemporaryDir ordner;
        dateien = 0;
        // `kontoblattLesen` is given the module and no account number, so it is called inside the
        // callback, while the sheet `b` is the current one.
        accounts::kontoblaetter(*module, alle(0).auswahl, [&](const accounts::Kontoblatt &b) {
            ++dateien;
            return !accounts::dateiSchreiben(
                ordner.filePath(accounts::kontoblattDateiname(b.konto)),
                accounts::kontoblattDatei(b.konto, accounts::kontoblattLesen(*module),
                                          {u'\t', true, 1}));
        });
    }
    state.counters["files"] = dateien;
}
BENCHMARK(exportAlle)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void vorschauAlleDrittel(benchmark::State &state)
{
    report::TReportWorks rw;
    rw.setDestination(report::dPreview);
    for (auto _ : state)
        accounts::kontoblaetterDrucken(rw, *module, alle(3));
    state.counters["pages"] = rw.PageTotal();
}
BENCHMARK(vorschauAlleDrittel)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void pdfAlleFortlaufend(benchmark::State &state)
{
    // Declared before `rw`, so the folder is removed after the report object is gone. Outside the
    // loop, its creation and removal are not timed.
    QTemporaryDir ordner;
    report::TReportWorks rw;
    rw.setDestination(report::dFile);
    rw.SetFilename(ordner.filePath(u"kontoblaetter.pdf"_s));
    for (auto _ : state)
        accounts::kontoblaetterDrucken(rw, *module, alle(0));
    state.counters["pages"] = rw.PageTotal();
}
BENCHMARK(pdfAlleFortlaufend)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// A `QGuiApplication` is needed, though no window opens, because laying out the pages uses Qt's
// fonts.
int main(int argc, char **argv)
{
    const bench::BenchFolders ordner;
    QGuiApplication app(argc, argv);
    // The preview page takes the size of the selected printer's page.
    report::testing::ScopedFakePrinter drucker;
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_DATAMODULE_FIXTURES),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), module,
                                    buchungen);
}
