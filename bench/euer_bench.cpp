// Speed of the Anlage EÜR: the year refresh of a cash-basis client with 100,000 journal rows over
// 2023 and 2024 (mostly the statement engine), one preview rendering of the asset-list page
// with its list computed from 500 assets, and one rendering of all form pages into the preview
// (every field exit and page button renders twice; goal: under 100 ms).
#include "bench/bench_client.h"

#include "core/datamodule/client_data_module.h"
#include "core/routines/dates.h"
#include "euer/asset_register_test_support.h"
#include "euer/print/asset_list_page.h"
#include "euer/print/form_print.h"
#include "euer/year_values.h"
#include "platform/db/database.h"
#include "platform/db/transaction.h"
#include "report/report_printer.h"
#include "report/report_works.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto;

namespace {

datamodule::TD_C1 *module = nullptr;

constexpr int buchungen = 100000;
constexpr int anlagen = 500;

int tag(int j, int m, int t)
{
    return routines::sicheresdatum(j, m, t);
}

// The preview takes its page shape from the printer; an A4 sheet at 600 dots per inch.
class A4Printer : public report::ReportPrinter {
public:
    QString printerName() const override { return QStringLiteral("A4"); }
    bool select(const QString &) override { return false; }
    QPoint logicalDpi() const override { return {600, 600}; }
    QSize physicalPageSize() const override
    {
        return orientation_ == report::poLandscape ? QSize(7016, 4960) : QSize(4960, 7016);
    }
    QPoint printingOffset() const override { return {}; }
    void setOrientation(report::TPrinterOrientation o) override { orientation_ = o; }
    report::TPrinterOrientation orientation() const override { return orientation_; }
    bool isPrinting() const override { return false; }
    void setJobTitle(const QString &) override {}
    QPaintDevice *device() override { return nullptr; }
    void newSheet() override {}

private:
    report::TPrinterOrientation orientation_ = report::poPortrait;
};

// 200 revenue and 200 expense accounts, a private account and the bank; each journal row books
// one of them against the bank. 500 assets of every kind with their schedule of 2024 and a
// special depreciation each.
void buecherFuellen(datamodule::TD_C1 &td)
{
    db::Database &books = td.books();
    books.exec(u"DELETE FROM K"_s);
    books.exec(u"DELETE FROM J"_s);
    td.seteinstellung(121, 0, u"1"_s, u"E-A-Rechnung"_s);
    db::Transaction tx(books);
    const auto konto = [&](int nr, int art, int bilpos, int abp) {
        books.exec(u"INSERT INTO K (Ktonr, Ktoart, Vkto, Isvkto, Bezeichnung, Aktivbilpos, Abp,"
                   u" Passivbilpos, Pbp) VALUES (?, ?, 0, 0, 'Konto', ?, ?, ?, ?)"_s,
                   QVariantList{nr, art, bilpos, abp, bilpos, abp});
    };
    konto(1800, 1, 130402, 20);
    konto(2100, 1, 210104, 24);
    for (int i = 0; i < 200; ++i) {
        konto(4000 + i, 2, 510101, 42);
        konto(6000 + i, 2, 523901, 49);
    }
    const QString insert =
        u"INSERT INTO J (Zaehler, Belegdatum, Buchungsdatum, Beleg, Soll, Haben, Nettobetrag,"
        u" Bruttobetrag, Ustsatz, Ustart, UStSollkonto, USthabenkonto, Steuerbetrag,"
        u" Erfolgsrechnung, Art, Kommentar, Bmih, Data)"
        u" VALUES (?, ?, ?, '', ?, ?, ?, ?, 0, 0, 0, 0, 0, '', 0, '', 0, '')"_s;
    const int start = tag(2023, 1, 1);
    for (int i = 0; i < buchungen; ++i) {
        const int datum = start + i % 730;
        const double betrag = 10 + i % 997;
        const int art = i % 3;
        const int gegen = art == 0 ? 4000 + i % 200 : art == 1 ? 6000 + i % 200 : 2100;
        const bool haben = art == 0;
        books.exec(insert, QVariantList{i + 1, datum, datum, haben ? 1800 : gegen,
                                        haben ? gegen : 1800, betrag, betrag});
    }
    euer::testing::anlagentabellenAnlegen(books);
    const int arten[][2] = {{5, 4},  {5, 3}, {15, 2}, {3, 6},  {16, 1},
                            {17, 1}, {7, 1}, {7, 10}, {18, 8}, {14, 9}};
    for (int i = 0; i < anlagen; ++i) {
        const auto [bilpos, wgart] = arten[i % 10];
        euer::testing::anlageEintragen(
            books, euer::testing::Anlage{i + 1, bilpos, wgart, tag(2018 + i % 7, 1 + i % 12, 1),
                                         2024, 1000.0 + i, 800, 100, 150, 750});
        euer::testing::planEintragen(books, i + 1, tag(2024, 12, 31), 34, -20);
    }
    tx.commit();
    td.saldenneubuchen();
}

void jahrAktualisieren(benchmark::State &state)
{
    euer::Jahreswerte w;
    for (auto _ : state)
        benchmark::DoNotOptimize(euer::jahrAktualisieren(*module, 2024, w));
    state.counters["income"] = w.positionen.getbilsumme(510000);
    state.counters["previous"] = w.positionen.getbilvergleich(510000);
}

void anlagenverzeichnisVorschau(benchmark::State &state)
{
    A4Printer printer;
    report::setReportPrinter(&printer);
    euer::Jahreswerte w;
    w.zeitraum = euer::setvonbis(*module, 2024);
    report::TReportWorks rw;
    for (auto _ : state) {
        w.anlagen = euer::makeanlvz(module->books(), w.zeitraum.von, w.zeitraum.bis, 1).value();
        euer::anlvzdruck(rw, *module, w, report::dPreview);
    }
    report::setReportPrinter(nullptr);
    state.counters["vehicles"] = w.anlagen.zelle(7, 1);
}

// The year's values refreshed once, then the form drawn into the preview of its first page.
void formularVorschau(benchmark::State &state)
{
    A4Printer printer;
    report::setReportPrinter(&printer);
    euer::Jahreswerte w;
    euer::jahrAktualisieren(*module, 2024, w);
    report::TReportWorks rw;
    for (auto _ : state)
        euer::formulardruck(rw, *module, w, report::dPreview);
    report::setReportPrinter(nullptr);
    state.counters["pages"] = rw.PageTotal();
}

BENCHMARK(jahrAktualisieren)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(formularVorschau)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(anlagenverzeichnisVorschau)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    const bench::BenchFolders ordner;
    QGuiApplication app(argc, argv);
    return bench::runOnOpenedClient(argc, argv, QStringLiteral(ZELTO_RESERVE_FOLDER),
                                    QStringLiteral(ZELTO_SHIPPED_BANK_CODE_FILE), module,
                                    buecherFuellen);
}
