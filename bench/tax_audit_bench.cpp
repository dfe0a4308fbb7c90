// Speed of the tax-audit export: 100,000 journal rows in two fiscal years (2024 and 2025) with
// 1,000 customers and 100 assets, every file of the export and its description written into the
// export folder (goal: under 5 s).
#include "bench/bench_client.h"

#include "assets/asset_schema.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "exchange/gdpdu/audit_export.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Fills the client's books with generated postings, accounts and assets, then times how long the
// audit export takes to write them into a folder. main passes buchungen and module to the bench
// client; the benchmark reaches the books through that pointer alone, so the client must be open
// and filled before the timed loop starts. The constants fix the size of the data, and the
// generated dates must stay inside the two years that the export is asked for.
constexpr int kunden = 1000;
constexpr int zeilen = 100000;
constexpr int anlagen = 100;

// Null until main hands it to runOnOpenedClient; pruefcdZweiJahre dereferences it without a check.
datamodule::TD_C1 *module = nullptr;

// Invoices with output tax, their payments, expenses with input tax; assets with a schedule.
void buchungen(datamodule::TD_C1 &c1)
{
    db::Database &books = c1.books();
    books.exec(u"DELETE FROM J"_s);
    db::Transaction tx(books);
    for (int i = 0; i < kunden; ++i)
        books.exec(u"INSERT OR REPLACE INTO K (Ktonr, Ktoart, Bezeichnung, Data) VALUES (?, 3, ?,"
                   u" ?)"_s,
                   QVariantList{10000 + i, u"Kunde %1"_s.arg(i),
                                u"[STR]Weg %1[ORT]12345  Stadt"_s.arg(i)});
    books.exec(u"INSERT OR REPLACE INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (4400, 2, 'Erlöse'),"
               u" (1800, 1, 'Bank'), (6300, 2, 'Aufwand'), (3806, 1, 'USt'), (1406, 1, 'VSt')"_s);
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', 0, ?, 0, '')"_s;
    const int beginn = routines::sicheresdatum(2024, 1, 1);
    for (int i = 0; i < zeilen; ++i) {
        // Spreads the rows in ascending order over 730 days: row 0 falls on 1 January 2024, row
        // 50,000 on day 365 and row 99,999 on day 729, still inside 2025.
        const int datum = beginn + i * 730 / zeilen;
        const double netto = 100 + i % 97;
        // netto is a whole number, so netto * 19 is the tax in cents: 103 gives 1957 and then
        // 19.57.
        const double steuer = std::round(netto * 19) / 100;
        // Dividing by 3 gives rows 3n and 3n + 1 the same customer, so a payment goes to the
        // account that was just invoiced.
        const int kunde = 10000 + (i / 3) % kunden;
        // These starting values are the invoice of row 3n; the branches below overwrite what
        // differs.
        int soll = kunde, haben = 4400, stsoll = kunde, sthaben = 3806;
        double satz = 0.19, st = steuer;
        if (i % 3 == 1) {
            soll = 1800, haben = kunde, stsoll = sthaben = 0, satz = 0, st = 0;
        } else if (i % 3 == 2) {
            // satz and st keep the invoice's values here, so the expense carries 19 % as input tax
            // on 1406.
            soll = 6300, haben = 1800, stsoll = 1406, sthaben = 1800;
        }
        books.exec(insert,
                   QVariantList{i + 1, datum, datum, QString::number(i % 999999), soll, haben,
                                netto, netto + st, satz, satz > 0 ? 3 : 0, stsoll, sthaben, st,
                                QString(u"Rechnung Nr. "_s + QString::number(i))});
    }
    // The asset tables must exist before the inserts that follow.
    assets::schema::createMissing(books);
    for (int a = 1; a <= anlagen; ++a) {
        books.exec(u"INSERT INTO AnlK (Betrieb, KtoNr, Bezeichnung, WGArt, Anschaffungsdatum,"
                   u" Gesamtanschaffungspreis, Nutzungsdauer, Abschreibungsschluessel, Bilpos,"
                   u" FiBuKto) VALUES (1, ?, ?, 1, ?, 1000, 60, 2, 7, 480)"_s,
                   QVariantList{a, u"Anlage %1"_s.arg(a), beginn + a});
        books.exec(u"INSERT INTO AnlPlan (Betrieb, KtoNr, Termin, Art, Betrag)"
                   u" VALUES (1, ?, ?, 10, 1000)"_s,
                   QVariantList{a, beginn + a});
        for (int jahr : {2024, 2025})
            books.exec(u"INSERT INTO AnlSpieg (Betrieb, KtoNr, Jahr, A_Summe, Ab_DiesesJahr,"
                       u" Rest) VALUES (1, ?, ?, 1000, 200, 800)"_s,
                       QVariantList{a, jahr});
    }
    tx.commit();
    // The rows went in by plain SQL, past the table objects, so K and J are refreshed once the
    // commit is done.
    c1.K.refresh();
    c1.J.refresh();
    const QString reserve = c1.getaliaspath() + u"/reserve"_s;
    QDir().mkpath(reserve);
    // QFile::copy does not overwrite, so a file already in the folder stays as it is.
    QFile::copy(QStringLiteral(ZELTO_GDPDU_DTD), reserve + u"/gdpdu-01-08-2002.dtd"_s);
}

void pruefcdZweiJahre(benchmark::State &state)
{
    exchange::gdpdu::Pruefumfang umfang;
    umfang.buchungsnummer = umfang.buchungsdatum = umfang.personenkontenMitAdresse = true;
    umfang.anlagenverzeichnis = umfang.anlagenspiegel = umfang.bewegungsplaene =
        umfang.korrekturen = true;
    int dateien = 0;
    for (auto _ : state) {
        // A new folder for each run keeps exports from meeting older files; creating and removing
        // it counts in the measured time.
        QTemporaryDir ordner;
        try {
            dateien = int(exchange::gdpdu::pruefcdSchreiben(*module, umfang, {1, 2024, 12, 2025},
                                                            ordner.path(), [](auto) {})
                              .size());
        } catch (...) {
            // Caught here so that a failed export is reported as this benchmark's error instead of
            // ending the program.
            state.SkipWithError("the export failed");
        }
    }
    state.counters["files"] = dateien;
}
BENCHMARK(pruefcdZweiJahre)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Declared before app and therefore destroyed after it.
    const bench::BenchFolders ordner;
    QCoreApplication app(argc, argv);
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_DATAMODULE_FIXTURES),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), module,
                                    buchungen);
}
