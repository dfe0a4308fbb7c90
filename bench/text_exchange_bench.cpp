// Speed of the text export and import: the journal of a year of 100,000 rows written with the
// "ZARirur" preset (goal: under 2 s), and 10,000 booking lines of such a file imported through
// the booking rules, VAT split and postings included, in one run (goal: under 10 s).
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "exchange/text/text_export.h"
#include "exchange/text/text_import_run.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Fills a year's journal and measures both directions of the text exchange on it. The export
// benchmark writes all rows; the import benchmark first writes its own, shorter input file with
// the same columns and format, then reads it back through the booking rules. Both work on the
// books behind module, and the reader's settings must agree with what zarirur() makes the writer
// produce. The import leaves its postings in those books, so it is registered after the export.
constexpr int kunden = 1000;
constexpr int aufwandskonten = 990;
constexpr int zeilen = 100000;
constexpr int importzeilen = 10000;

// Set through runOnOpenedClient in main; both benchmarks dereference it unchecked.
datamodule::TD_C1 *module = nullptr;

// Customers' invoices with output tax and their payments, expenses with input tax.
void buchungen(datamodule::TD_C1 &c1)
{
    db::Database &books = c1.books();
    books.exec(u"DELETE FROM J"_s);
    db::Transaction tx(books);
    for (int i = 0; i < kunden; ++i)
        books.exec(u"INSERT OR REPLACE INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (?, 3, ?)"_s,
                   QVariantList{10000 + i, u"Kunde %1"_s.arg(i)});
    // Revenue with output tax, expenses with input tax, the bank.
    books.exec(u"INSERT OR REPLACE INTO K (Ktonr, Ktoart, Ustart, Ustvorgabe, Bezeichnung)"
               u" VALUES (4400, 2, 2, 1, 'Erlöse'), (1800, 1, 1, 0, 'Bank')"_s);
    // Ten expense accounts, 6300 to 6309, the same range that the journal loop below picks from.
    for (int i = 0; i < 10; ++i)
        books.exec(u"INSERT OR REPLACE INTO K (Ktonr, Ktoart, Ustart, Ustvorgabe, Bezeichnung)"
                   u" VALUES (?, 2, 1, 1, ?)"_s,
                   QVariantList{6300 + i, u"Aufwand %1"_s.arg(i)});
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, '', 0, ?, 0, '')"_s;
    for (int i = 0; i < zeilen; ++i) {
        // 45658 is 1 January; the integer division spreads the rows in date order, so row 50,000
        // gets day 182 and the last row day 364, 31 December.
        const int datum = 45658 + i * 365 / zeilen; // 2025
        const double netto = 100 + i % 97;
        // Whole cents: a netto of 103 gives 1957 / 100 = 19.57.
        const double steuer = std::round(netto * 19) / 100;
        const int kunde = 10000 + (i / 3) % kunden;
        // The values set here describe the invoice, which is why the switch has nothing to do for
        // i % 3 == 0.
        int soll = kunde;
        int haben = 4400;
        double satz = 0.19;
        switch (i % 3) {
        case 1:
            soll = 1800;
            haben = kunde;
            satz = 0;
            break;
        case 2:
            // Row 2 books on 6300, row 5 on 6301, and row 32 is back at 6300.
            soll = 6300 + (i / 3) % 10;
            haben = 1800;
            break;
        default:
            break;
        }
        // The text contains a semicolon, which is also the separator in zarirur(), so every row
        // makes the writer and the reader cope with a separator inside a field.
        books.exec(insert, QVariantList{i + 1, datum, datum, QString::number(i % 999999), soll,
                                        haben, netto, netto + steuer, satz, satz > 0 ? 19 : 0,
                                        steuer, QString(u"Rechnung; Nr. "_s + QString::number(i))});
    }
    tx.commit();
    // Brings the table objects up to date with rows that were inserted by SQL behind them.
    c1.K.refresh();
    c1.J.refresh();
}

// Format of the files written by both benchmarks. textImportBuchungen repeats the separator, the
// OEM character set and the missing heading line in its own settings, so a change here needs the
// same change there.
exchange::TextFormat zarirur()
{
    exchange::TextFormat f;
    f.trenner = u";"_s;
    f.oem = true;
    f.dezimal = u"."_s;
    f.ttmmjj = true;
    f.kopfzeile = false;
    return f;
}

void textExportJahr(benchmark::State &state)
{
    int geschrieben = 0;
    for (auto _ : state) {
        // Creating and deleting the folder lies inside the timed loop.
        QTemporaryDir ordner;
        exchange::JournalAuswahl a;
        a.spalten = exchange::zarirurSpalten();
        a.von = u"1"_s;
        // With 1 as the lower bound this matches the first and last Zaehler that buchungen
        // assigns.
        a.bis = QString::number(zeilen);
        const exchange::ExportErgebnis e =
            exchange::journalExportieren(*module, a, zarirur(), ordner.path() + u"/JOURNAL.ZLT"_s);
        if (!e.ok())
            state.SkipWithError(e.meldung.toStdString().c_str());
        geschrieben = e.zeilen;
    }
    state.counters["rows"] = geschrieben;
}
BENCHMARK(textExportJahr)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The input file is written once before the loop, so the time covers reading and posting but not
// the export.
void textImportBuchungen(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.path() + u"/JOURNAL.ZLT"_s;
    exchange::JournalAuswahl a;
    a.spalten = exchange::zarirurSpalten();
    a.von = u"1"_s;
    a.bis = QString::number(importzeilen);
    exchange::journalExportieren(*module, a, zarirur(), pfad);
    datamodule::TD_B1 b1(*module);
    const exchange::Standardverbindungen standard = exchange::standardverbindungen(4, 8);
    exchange::ImportLauf lauf;
    lauf.klasse = exchange::Dateiklasse::Buchungen;
    lauf.einstellungen.verbindungen = standard.verbindungen;
    lauf.einstellungen.trenner = u";"_s;
    lauf.oem = true;
    // Counterpart of kopfzeile = false: the first line is already a booking and must not be
    // skipped as a heading.
    lauf.ersteZeileDaten = true;
    int genommen = 0;
    int refused = 0;
    for (auto _ : state) {
        // Nothing is deleted between iterations, so later runs post into a journal that already
        // holds the earlier ones' bookings.
        const exchange::LaufErgebnis r = exchange::dateieinlesen(b1, pfad, lauf);
        if (!r.ok())
            state.SkipWithError(r.meldung.toStdString().c_str());
        // Assigned, not added up: the counters show the last run.
        genommen = r.genommen;
        refused = int(r.fehler.size());
    }
    state.counters["taken"] = genommen;
    state.counters["refused"] = refused;
}
BENCHMARK(textImportBuchungen)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    const bench::BenchFolders ordner;
    QCoreApplication app(argc, argv);
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_DATAMODULE_FIXTURES),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), module,
                                    buchungen);
}
