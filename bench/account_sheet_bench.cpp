// Speed of opening the account sheet of an account with 50,000 lines in the year: the window is
// shown for the account, which builds the sheet table, the four figures and the turnover matrix
// and draws the first screen of lines.
#include "bench/bench_client.h"

#include "accounts/ui/account_sheet_model.h"
#include "accounts/ui/account_sheet_window.h"
#include "core/datamodule/client_data_module.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

// Times how long one account sheet takes to appear. `buchungen` writes a journal in which each row
// touches the account `konto`, so the sheet gets as many lines as there are rows.
// `kontoblattOeffnen` then shows and hides a single window repeatedly and counts just the showing.
constexpr int konto = 10000;
constexpr int zeilen = 50000;

// Invoices of the customer with output tax and its payments, spread over 2025.
void buchungen(datamodule::TD_C1 &c1)
{
    db::Database &books = c1.books();
    books.exec(u"DELETE FROM J"_s);
    books.exec(u"DELETE FROM K"_s);
    books.exec(u"INSERT INTO K (Ktonr, Ktoart, Bezeichnung) VALUES (10000, 3, 'Kunde'),"
               u" (1200, 1, 'Bank'), (1776, 1, 'Umsatzsteuer'), (8400, 2, 'Erlöse')"_s);
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 'A0S0', 0, ?, 0, '')"_s;
    // A single transaction around the inserts keeps the preparation short, as no row is committed
    // on its own.
    db::Transaction tx(books);
    for (int i = 0; i < zeilen; ++i) {
        // The integer division gives day offsets from 0 to 364, about 137 rows a day.
        const int datum = 45658 + i * 365 / zeilen; // 2025
        // Invoices and payments alternate, which puts the account on the debit side in even rows
        // and on the credit side in odd ones. Row 0 posts 100 net and 119 gross to 10000 against
        // 8400; row 1 posts 101 without tax to 1200 against 10000.
        const bool rechnung = i % 2 == 0;
        const double netto = 100 + i % 97;
        const double steuer = rechnung ? std::round(netto * 19) / 100 : 0;
        books.exec(insert, QVariantList{i + 1, datum, datum, QString::number(i % 999999),
                                        rechnung ? konto : 1200, rechnung ? 8400 : konto, netto,
                                        netto + steuer, rechnung ? 0.19 : 0.0, rechnung ? konto : 0,
                                        rechnung ? 1776 : 0, steuer,
                                        QString(u"Beleg "_s + QString::number(i))});
    }
    tx.commit();
    // The SQL inserts bypass the table objects, hence the refresh of both before
    // `saldenneubuchen`.
    c1.K.refresh();
    c1.J.refresh();
    c1.saldenneubuchen();
}

void kontoblattOeffnen(benchmark::State &state)
{
    // The window is created once, before the loop, so its construction is not part of the result.
    accounts::TD_K1 fenster;
    fenster.resize(1000, 700);
    int gezeigt = 0;
    for (auto _ : state) {
        fenster.kontonummer_ = konto;
        fenster.show();
        // Showing a widget just queues its painting. Handling the events here brings the drawing
        // into the measured time.
        QCoreApplication::processEvents();
        gezeigt = fenster.sheetModel().rowCount();
        // Hiding is needed so that the next `show` opens the window again, but it is kept out of
        // the timing together with its events.
        state.PauseTiming();
        fenster.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // The row count of the last round; a figure far from 50,000 means that the sheet was not
    // filled as intended.
    state.counters["lines"] = gezeigt;
}
BENCHMARK(kontoblattOeffnen)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    const bench::BenchFolders ordner;
    QApplication app(argc, argv);
    datamodule::TD_C1 *modul = nullptr;
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_DATAMODULE_FIXTURES),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), modul, buchungen);
}
