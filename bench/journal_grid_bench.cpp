// Speed of the journal entry grid over a journal of 100,000 rows: opening the grid on its last
// row, and jumping through the journal while a screen of cells is drawn. The grid pages its rows
// through the data set model, so both stay independent of the journal's length.
#include "core/datamodule/ledger_schema.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "platform/ui/dataset_table_model.h"
#include "shell/ui/journal_grid_model.h"

#include <QApplication>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;
using S = shell::JournalGridModel;

namespace {

constexpr int zeilen = 100000;
// Set in main once the journal is filled, and null again before the database is closed.
db::Database *books = nullptr;

// Fills the table by plain SQL in one transaction. Zaehler runs from 1 without gaps, so in primary
// key order model row r holds Zaehler r + 1.
void journalFuellen(db::Database &db)
{
    db.createTable(datamodule::schema::J());
    db::Transaction tx(db);
    for (int i = 1; i <= zeilen; ++i) {
        // The fixed amounts fit together: 100 net at 0.19 gives 19 tax and 119 gross.
        db.exec(u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben,"
                u" Nettobetrag, Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto,"
                u" Steuerbetrag, Erfolgsrechnung, Kommentar) VALUES (?, ?, ?, ?, 10000, 8400,"
                u" 100, 119, 0.19, 4, 10000, 3806, 19, 'A0S0', ?)"_s,
                QVariantList{i, 45658 + i % 365, 45658 + i % 365, QString::number(i % 999999),
                             QString(u"Rechnung "_s + QString::number(i))});
    }
    tx.commit();
}

// Every cell of the rows the view shows, as the grid draws them.
int bildschirmLesen(QTableView &view, S &model)
{
    int n = 0;
    // rowAt answers -1 where there is no row; at the top that becomes row 0.
    const int oben = std::max(0, view.rowAt(0));
    // At the bottom, -1 means that the rows end above the lower edge, and the loop then runs to
    // the model's last row. With an empty model that is -1 as well, so nothing is read.
    const int unten = view.rowAt(view.viewport()->height() - 1);
    for (int r = oben; r <= (unten < 0 ? model.rowCount() - 1 : unten); ++r) {
        for (int c = 0; c < model.columnCount(); ++c) {
            // Adds up text lengths and set colours. The sum only gives the caller a result to hold
            // on to, so that the reads are not optimised away.
            n += model.index(r, c).data().toString().size();
            n += model.index(r, c).data(Qt::ForegroundRole).isValid() ? 1 : 0;
        }
    }
    return n;
}

std::vector<S::Spalte> standardspalten()
{
    return {S::Zaehler,      S::Belegdatum,    S::Beleg,       S::Soll,
            S::Haben,        S::Bruttobetrag,  S::UStSatz,     S::Kommentar,
            S::UStSollKonto, S::UStHabenKonto, S::Steuerbetrag};
}

// Builds data set, models and view anew in each pass, so their construction and destruction are
// timed too. The order of the declarations matters: the view goes first, then the models, and the
// table they read from last.
void gridOeffnen(benchmark::State &state)
{
    for (auto _ : state) {
        db::Table J(*books, u"J"_s);
        // Chosen before opening, so that the rows come in the order of the primary key and the
        // last one is the newest Zaehler.
        J.setIndexName(u"idxPrimaryKey"_s);
        J.open();
        ui::DataSetTableModel daten(J);
        S model(daten);
        model.setSpalten(standardspalten());
        QTableView view;
        view.resize(1366, 700);
        view.setModel(&model);
        view.show();
        J.last();
        view.scrollToBottom();
        benchmark::DoNotOptimize(bildschirmLesen(view, model));
    }
}
BENCHMARK(gridOeffnen)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opens the grid once outside the loop, so that only the jumps and the drawing are timed.
void gridBlaettern(benchmark::State &state)
{
    db::Table J(*books, u"J"_s);
    J.setIndexName(u"idxPrimaryKey"_s);
    J.open();
    ui::DataSetTableModel daten(J);
    S model(daten);
    model.setSpalten(standardspalten());
    QTableView view;
    view.resize(1366, 700);
    view.setModel(&model);
    view.show();
    // The jumps go to 7919, 15838 and so on; the 13th would reach 102947 and wraps to 2947. As
    // 7919 and 100,000 share no factor, no row comes up twice before all have been visited.
    int zeile = 0;
    for (auto _ : state) {
        // Jumps far enough that every step needs a new page.
        zeile = (zeile + 7919) % zeilen;
        view.scrollTo(model.index(zeile, 0));
        benchmark::DoNotOptimize(bildschirmLesen(view, model));
    }
}
BENCHMARK(gridBlaettern)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is built, which picks its platform plugin then; the
    // offscreen plugin needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    QApplication app(argc, argv);
    db::Database &db = db::Database::define(u"BENCH"_s, home.filePath(u"bench.abs"_s));
    db.createFile();
    db.open();
    // The journal is filled before the benchmark library starts, so this work is in none of the
    // timings.
    journalFuellen(db);
    books = &db;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    books = nullptr;
    db.close();
    return 0;
}
