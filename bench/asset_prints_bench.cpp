// The asset schedule with one line per asset ("Einzelnachweis") for 1,000 assets spread over the
// tangible and financial positions, all pages written to a PDF file.
#include "assets/asset_schedule_print.h"
#include "report/report_works.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Prints an asset schedule from data made in memory, so no client or database is involved.
// `tausendAnlagen` builds the complete print input once; the benchmark then writes it to the same
// PDF file in each round and reports the page count.
zelto::assets::Spiegeldruck tausendAnlagen()
{
    using namespace zelto::assets;
    Spiegeldruck d;
    d.einzelnachweis = true;
    d.jahrtext = u"2025"_s;
    d.waehrung = u"EUR"_s;
    d.kopfzeile = u"Muster GmbH, Köln"_s;
    d.name1 = u"Muster GmbH"_s;
    const int positionen[] = {5, 6, 7, 16, 17, 9, 11};
    for (int i = 1; i <= 1000; ++i) {
        // Deals the assets out in turn: number 1 goes to position 6, number 7 to position 5. Each
        // position gets 142 or 143 assets.
        const int bp = positionen[i % 7];
        Spiegelbetraege b{};
        // The column index is added so that the amounts of a line differ: asset 2 has 2000, 2001,
        // 2002 and so on.
        for (std::size_t k = 0; k < b.size(); ++k)
            b[k] = 1000.0 * i + double(k);
        d.anlagen[bp].append({i, u"Betriebs- und Geschäftsausstattung Nr. %1"_s.arg(i), b});
        // The position totals are summed alongside, so they agree with the single lines printed
        // beneath them.
        Spiegelbetraege &s = d.positionen[bp];
        for (std::size_t k = 0; k < b.size(); ++k)
            s[k] += b[k];
    }
    return d;
}

void BM_AssetScheduleEinzelnachweisPdf(benchmark::State &state)
{
    QTemporaryDir dir;
    const zelto::assets::Spiegeldruck d = tausendAnlagen();
    int seiten = 0;
    for (auto _ : state) {
        // A new report object per round, so no pages are carried over from the one before.
        zelto::report::TReportWorks rw;
        rw.setDestination(zelto::report::dFile);
        rw.SetFilename(dir.filePath(u"spiegel.pdf"_s));
        seiten = zelto::assets::anlagenspiegeldrucken(rw, d);
    }
    state.counters["pages"] = seiten;
}
BENCHMARK(BM_AssetScheduleEinzelnachweisPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the `QGuiApplication` is constructed, which reads it to choose its
    // platform plugin. With "offscreen" the benchmark runs on machines without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
