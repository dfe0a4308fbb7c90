// Speed of the DATEV export over a year of 100,000 journal rows and 2,000 accounts: the booking
// files of the year (split at no month), the account labels and the debtors/creditors into one
// folder, as "Exportiere" on "DATEV pro" writes them. Goal: under 5 s, with a peak resident
// memory of the process during the export of at most 150 MB (printed, and the counter peak_RSS_MB).
#include "bench/bench_client.h"
#include "bench/process_figures.h"

#include "core/datamodule/client_data_module.h"
#include "exchange/datev/datev_format_files.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// buchungen builds the year once, and the benchmark exports it repeatedly into a new temporary
// folder each time. The export is only given the books to read from and a folder to write to, so
// unlike a changing operation it is not wrapped in a transaction here. Memory is tracked across
// the whole loop: the peak is reset once before it and read once after it, so the figure covers
// all iterations together.
constexpr int kunden = 1000;
constexpr int aufwandskonten = 990;
constexpr int zeilen = 100000;

datamodule::TD_C1 *module = nullptr;

// Customers' invoices with output tax and their payments, expenses with input tax.
void buchungen(datamodule::TD_C1 &c1)
{
    db::Database &books = c1.books();
    books.exec(u"DELETE FROM J"_s);
    books.exec(u"DELETE FROM K"_s);
    db::Transaction tx(books);
    for (int i = 0; i < kunden; ++i)
        books.exec(
            u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung, Data) VALUES (?, 3, ?, ?)"_s,
            QVariantList{10000 + i, u"Kunde %1"_s.arg(i),
                         u"[ANREDE]1[N1]Kunde %1 GmbH[STR]Weg %1[ORT]10115 Berlin"_s.arg(i)});
    for (int i = 0; i < aufwandskonten; ++i)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Ustart, Bezeichnung) VALUES (?, 2, 1, ?)"_s,
                   QVariantList{4000 + i, u"Aufwand %1"_s.arg(i)});
    books.exec(u"INSERT INTO K (Ktonr, Ktoart, Ustart, Bezeichnung) VALUES (1200, 1, 1, 'Bank'),"
               u" (1576, 1, 1, 'Vorsteuer'), (1776, 1, 1, 'Umsatzsteuer'),"
               u" (8400, 2, 2, 'Erlöse'), (9000, 0, 0, 'Saldenvorträge'), (9999, 0, 0, 'GuV')"_s);
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'A0S0', 0, ?, 0, '')"_s;
    for (int i = 0; i < zeilen; ++i) {
        // Row 0 falls on 1 January 2025 and row 99,999 on offset 364, 31 December, so every month
        // of the exported year has rows.
        const int datum = 45658 + i * 365 / zeilen; // 2025
        const double netto = 100 + i % 97;
        // The net amounts are whole numbers from 100 to 196, so the tax comes out in exact cents:
        // 101 gives 1919 / 100 = 19.19.
        const double steuer = std::round(netto * 19) / 100;
        // Three consecutive rows share i / 3, so an invoice and the payment after it name the same
        // customer: rows 0 and 1 use 10000, rows 3 and 4 use 10001.
        const int kunde = 10000 + (i / 3) % kunden;
        int soll = kunde;
        int haben = 8400;
        int ustart = 19;
        double satz = 0.19;
        double betrag = netto + steuer;
        // The values set above are those of an invoice; the cases change only what differs.
        // Remainder 1 is a payment into the bank, remainder 2 an expense paid from it, which keeps
        // the rate of 0.19.
        switch (i % 3) {
        case 1:
            soll = 1200;
            haben = kunde;
            ustart = 0;
            satz = 0;
            break;
        case 2:
            soll = 4000 + (i / 3) % aufwandskonten;
            haben = 1200;
            ustart = 16;
            break;
        default:
            break;
        }
        // The modulus keeps the document number within six digits even if zeilen is raised beyond
        // a million.
        books.exec(insert, QVariantList{i + 1, datum, datum, QString::number(i % 999999), soll,
                                        haben, netto, betrag, satz, ustart, 0, 0, steuer,
                                        QString(u"Beleg "_s + QString::number(i))});
    }
    tx.commit();
    // K and J were filled by plain SQL, so the table objects are refreshed before the balances are
    // rebuilt.
    c1.K.refresh();
    c1.J.refresh();
    c1.saldenneubuchen();
}

void datevProJahr(benchmark::State &state)
{
    int dateien = 0;
    // Filling the books may have pushed the peak far up. Without this reset the counter could show
    // the set-up instead of the export.
    bench::resetPeakResident();
    const double vorher = bench::peakResidentMb();
    for (auto _ : state) {
        // A new folder per iteration, so no run meets files of an earlier one. Its creation and
        // its removal at the end of the loop body are part of the measured time.
        QTemporaryDir ordner;
        exchange::DatevProAuftrag a;
        a.ordner = ordner.path();
        // Months are counted as year * 12 + month, so January 2025 is 24301 and December 24312,
        // and the next January follows directly as 24313.
        a.startMonat = 2025 * 12 + 1;
        a.endeMonat = 2025 * 12 + 12;
        a.kontenbeschriftungen = true;
        a.debitorenKreditoren = true;
        a.beraterNummer = u"1234567"_s;
        a.mandantenNummer = u"12345"_s;
        const exchange::DatevProErgebnis e = exchange::writedatevpro(*module, {}, a);
        if (e.fehler)
            state.SkipWithError(e.fehler->toStdString().c_str());
        // Each iteration exports the same books, so the counter simply shows the number of files
        // of the last one.
        dateien = int(e.dateien.size());
    }
    state.counters["files"] = dateien;
    const double spitze = bench::peakResidentMb();
    state.counters["peak_RSS_MB"] = spitze;
    std::printf("DATEV export: peak resident memory %.1f MB (%.1f MB before the export)\n", spitze,
                vorher);
}
BENCHMARK(datevProJahr)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    const bench::BenchFolders ordner;
    QCoreApplication app(argc, argv);
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_DATAMODULE_FIXTURES),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), module,
                                    buchungen);
}
