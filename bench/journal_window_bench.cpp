// Speed of the journal window over 100,000 journal rows: opening it on a range of all rows and
// drawing the first screen, a search for a comment within a date range ("und"), the preview of
// the print's first page and the whole journal written to a PDF file.
#include "bench/bench_client.h"

#include "accounts/journal_print.h"
#include "accounts/journal_query.h"
#include "accounts/journal_search.h"
#include "accounts/ui/journal_view_model.h"
#include "accounts/ui/journal_window.h"
#include "core/datamodule/client_data_module.h"
#include "core/datamodule/journal_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "report/report_works.h"
#include "report/testing/fake_report_printer.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

constexpr int zeilen = 100000;
datamodule::TD_C1 *modul = nullptr;

// Invoices of 200 customers with output tax, their payments and some expenses over 2025.
void buchen(datamodule::TD_C1 &c1)
{
    db::Database &books = c1.books();
    books.exec(u"DELETE FROM J"_s);
    books.exec(u"DELETE FROM K"_s);
    db::Transaction tx(books);
    for (int i = 0; i < 200; ++i)
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (?, 3, ?)"_s,
                   QVariantList{10000 + i, QString(u"Kunde "_s + QString::number(i))});
    books.exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (1200, 1, 'Bank'),"
               u" (1776, 1, 'Umsatzsteuer'), (4000, 2, 'Aufwand'), (8400, 2, 'Erlöse')"_s);
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 'A0S0', 0, ?, 0, '')"_s;
    for (int i = 0; i < zeilen; ++i) {
        const int datum = 45658 + i * 365 / zeilen; // 2025
        const int kunde = 10000 + i % 200;
        const bool rechnung = i % 3 == 0;
        const double netto = 100 + i % 97;
        const double steuer = rechnung ? std::round(netto * 19) / 100 : 0;
        books.exec(
            insert,
            QVariantList{
                i + 1, datum, datum, QString::number(i % 999999).rightJustified(6),
                rechnung ? kunde : (i % 3 == 1 ? 1200 : 4000),
                rechnung ? 8400 : (i % 3 == 1 ? kunde : 1200), netto, netto + steuer,
                rechnung ? 0.19 : 0.0, rechnung ? kunde : 0, rechnung ? 1776 : 0, steuer,
                QString((rechnung ? u"Rechnung "_s : u"Zahlung Müller "_s) + QString::number(i))});
    }
    tx.commit();
    c1.J.refresh();
}

// Every cell of the rows the view shows, as the grid draws them.
int bildschirmLesen(QTableView &view, const QAbstractItemModel &model)
{
    int n = 0;
    const int oben = std::max(0, view.rowAt(0));
    const int unten = view.rowAt(view.viewport()->height() - 1);
    for (int r = oben; r <= (unten < 0 ? model.rowCount() - 1 : unten); ++r) {
        for (int c = 0; c < model.columnCount(); ++c)
            n += model.index(r, c).data().toString().size();
    }
    return n;
}

// The window shown on the counters 1 to 100,000: the query run and the first screen drawn.
void fensterOeffnen(benchmark::State &state)
{
    datamodule::TD_B1 b1(*modul);
    accounts::TD_L1 fenster;
    fenster.resize(1366, 700);
    int zellen = 0;
    int gezeigt = 0;
    for (auto _ : state) {
        fenster.setReihenfolge(accounts::Journalreihenfolge::Buchungsnummer);
        fenster.setBereich(u"1"_s, QString::number(zeilen));
        fenster.show();
        QCoreApplication::processEvents();
        auto *grid = fenster.findChild<QTableView *>(u"DBGrid1"_s);
        zellen = bildschirmLesen(*grid, fenster.viewModel());
        gezeigt = fenster.viewModel().rowCount();
        state.PauseTiming();
        fenster.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = gezeigt;
    state.counters["chars"] = zellen;
}
BENCHMARK(fensterOeffnen)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Kommentar enthält" and a date range joined by "und", run as the window runs it.
void suchen(benchmark::State &state)
{
    datamodule::TD_B1 b1(*modul);
    int gefunden = 0;
    for (auto _ : state) {
        accounts::Journalsuche s;
        s.kommentar = u"müller 2"_s;
        s.datumVon = u"01.03.2025"_s;
        s.datumBis = u"30.06.2025"_s;
        s.heute = routines::heute();
        const accounts::SqlBedingung b = accounts::journalsuchbedingung(s, true);
        b1.JA.close();
        b1.JA.setSql(accounts::journalSql(
            b, accounts::journalOrderby(accounts::Journalreihenfolge::Belegdatum)));
        b1.JA.clearParams();
        accounts::werteBinden(b1.JA, b);
        b1.JA.open();
        gefunden = b1.JA.recordCount();
    }
    state.counters["rows"] = gefunden;
}
BENCHMARK(suchen)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

accounts::Journaldruck druckAlles()
{
    accounts::Journaldruck d;
    d.reihenfolge = 2;
    d.vonBu = 1;
    d.bisBu = zeilen;
    d.spalten = accounts::JournalEinstellung::ausTag(accounts::journalStandardTag).druckspalten();
    d.waehrung = u"EUR"_s;
    return d;
}

void journalAllerZeilen(datamodule::TD_B1 &b1)
{
    b1.JA.close();
    b1.JA.setSql(u"SELECT * FROM J ORDER BY zaehler"_s);
    b1.JA.open();
}

// The preview of page 1 of the print of all rows (the layout stops after that page).
void vorschauSeite1(benchmark::State &state)
{
    report::testing::ScopedFakePrinter drucker;
    datamodule::TD_B1 b1(*modul);
    journalAllerZeilen(b1);
    report::TReportWorks rw;
    rw.setDestination(report::dPreview);
    for (auto _ : state) {
        rw.setCurrentPage(1);
        benchmark::DoNotOptimize(accounts::printjournal(rw, *modul, b1.JA, druckAlles(), 1));
    }
}
BENCHMARK(vorschauSeite1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// All 100,000 rows into a PDF file.
void journalAlsPdf(benchmark::State &state)
{
    datamodule::TD_B1 b1(*modul);
    journalAllerZeilen(b1);
    QTemporaryDir dir;
    int seiten = 0;
    for (auto _ : state) {
        report::TReportWorks rw;
        rw.setDestination(report::dFile);
        rw.SetFilename(dir.filePath(u"journal.pdf"_s));
        seiten = accounts::printjournal(rw, *modul, b1.JA, druckAlles()).seiten;
    }
    state.counters["pages"] = seiten;
}
BENCHMARK(journalAlsPdf)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    const bench::BenchFolders ordner;
    QApplication app(argc, argv);
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_DATAMODULE_FIXTURES),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), modul, buchen);
}
