// Speed of the account list on a client of 2,000 accounts and 100,000 journal rows: the rebuild
// of its work table for a period of whole months (turnovers from the monthly table) and for a
// period that starts and ends mid-month (the partial months read from the journal), and the full
// trial balance with subtotals written to a PDF file.
#include "bench/bench_client.h"

#include "accounts/account_list_settings.h"
#include "accounts/account_list_table.h"
#include "accounts/trial_balance_print.h"
#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "platform/db/transaction.h"
#include "report/report_works.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

constexpr int konten = 2000;
constexpr int zeilen = 100000;
datamodule::TD_C1 *modul = nullptr;

// 1,000 customers, 600 suppliers, 400 ledger accounts in groups 10 to 89; the journal moves
// money between them over 2025.
void buchen(datamodule::TD_C1 &c1)
{
    db::Database &books = c1.books();
    books.exec(u"DELETE FROM J"_s);
    books.exec(u"DELETE FROM K"_s);
    db::Transaction tx(books);
    QList<int> nummern;
    for (int i = 0; i < konten; ++i) {
        int nummer = 0;
        int art = 1;
        if (i < 1000) {
            nummer = 10000 + i;
            art = 3;
        } else if (i < 1600) {
            nummer = 70000 + i;
            art = 3;
        } else {
            nummer = 1000 + (i - 1600) * 20;
            art = nummer >= 4000 ? 2 : 1;
        }
        nummern << nummer;
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Klasse, Bezeichnung, Matchcode) VALUES"
                   u" (?, ?, ?, ?, ?)"_s,
                   QVariantList{nummer, art, nummer < 10000 ? nummer / 100 : 95,
                                QString(u"Konto "_s + QString::number(nummer)),
                                QString(u"K"_s + QString::number(nummer))});
    }
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 'A0S0', 0, ?, 0, '')"_s;
    for (int i = 0; i < zeilen; ++i) {
        const int datum = 45658 + i * 365 / zeilen; // 2025
        const double betrag = 10 + i % 991;
        books.exec(insert, QVariantList{i + 1, datum, datum, QString::number(i % 999999),
                                        nummern[i % konten], nummern[(i * 7 + 13) % konten], betrag,
                                        betrag, QString(u"Buchung "_s + QString::number(i))});
    }
    tx.commit();
    c1.K.refresh();
    c1.J.refresh();
    c1.saldenneubuchen();
}

accounts::Kontenlistenlauf lauf(int von, int bis)
{
    std::array<bool, accounts::kontoartenAnzahl> arten{};
    arten.fill(true);
    return {.wherestring = accounts::kontenWherestring(arten, false, 0),
            .werte = {},
            .orderbystring =
                accounts::kontenOrderbystring(accounts::Kontensortierung::Numerisch, false),
            .von = von,
            .bis = bis,
            .waehrungsfaktor = 1,
            .erfolgZeitraum = false};
}

// From the start of the fiscal year to the end of a month: whole months only.
void rebuildWholeMonths(benchmark::State &state)
{
    const auto l = lauf(routines::sicheresdatum(2025, 1, 1), routines::sicheresdatum(2025, 8, 31));
    for (auto _ : state)
        accounts::kontenlisteAufbauen(*modul, l);
}
BENCHMARK(rebuildWholeMonths)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// From mid-January to mid-August: both partial months read from the journal.
void rebuildMidMonth(benchmark::State &state)
{
    const auto l = lauf(routines::sicheresdatum(2025, 1, 15), routines::sicheresdatum(2025, 8, 20));
    for (auto _ : state)
        accounts::kontenlisteAufbauen(*modul, l);
}
BENCHMARK(rebuildMidMonth)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The whole list with group, class and grand totals into a PDF file.
void trialBalanceToPdf(benchmark::State &state)
{
    accounts::kontenlisteAufbauen(
        *modul, lauf(routines::sicheresdatum(2025, 1, 1), routines::sicheresdatum(2025, 12, 31)));
    QTemporaryDir dir;
    accounts::Kontenlistendruck d;
    d.verkehrszahlen = true;
    d.vonstring = u"01.01.2025"_s;
    d.bisstring = u"31.12.2025"_s;
    d.waehrung = u"EUR"_s;
    d.sortierung = 1;
    int seiten = 0;
    for (auto _ : state) {
        report::TReportWorks rw;
        rw.setDestination(report::dFile);
        rw.SetFilename(dir.filePath(u"liste.pdf"_s));
        db::Table liste(modul->books(), u"ANSWER4"_s);
        liste.open();
        seiten = accounts::kontenlisteDrucken(rw, *modul, liste, d);
    }
    state.counters["pages"] = seiten;
}
BENCHMARK(trialBalanceToPdf)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    const bench::BenchFolders ordner;
    QGuiApplication app(argc, argv);
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_DATAMODULE_FIXTURES),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), modul, buchen);
}
