// Cost of a list print through TReportWorks, which writes text one character per canvas call:
// a long account list into a PDF file, and one preview page of it (the preview lays out the
// whole document for every page it shows).
#include "report/report_printer.h"
#include "report/report_works.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace zelto::report;

namespace {

// The preview takes its page shape from the printer; an A4 sheet at 600 dots per inch.
class A4Printer : public ReportPrinter {
public:
    QString printerName() const override { return QStringLiteral("A4"); }
    bool select(const QString &) override { return false; }
    QPoint logicalDpi() const override { return {600, 600}; }
    QSize physicalPageSize() const override { return {4960, 7016}; }
    QPoint printingOffset() const override { return {}; }
    void setOrientation(TPrinterOrientation) override {}
    TPrinterOrientation orientation() const override { return poPortrait; }
    bool isPrinting() const override { return false; }
    void setJobTitle(const QString &) override {}
    QPaintDevice *device() override { return nullptr; }
    void newSheet() override {}
};

void printList(TReportWorks &rw, int pages)
{
    rw.setUnits(uMM);
    rw.setLeftMargin(2);
    rw.setTopMargin(1.5);
    rw.StartDoc();
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            rw.NewPage();
        rw.SetFont(u"Arial"_s, 9);
        rw.ClearTabs();
        rw.SetTab(0, jLeft);
        rw.SetTab(2, jLeft);
        rw.SetTab(14, jRight);
        rw.SetTab(17.5, jRight);
        for (int row = 0; row < 50; ++row) {
            rw.GotoY(1 + row * 0.5);
            rw.PrintTab(1, QString::number(1000 + row));
            rw.PrintTab(2, u"Forderungen aus Lieferungen und Leistungen"_s);
            rw.PrintTab(3, u"12.345,67"_s);
            rw.PrintTab(4, u"98.765,43"_s);
        }
    }
    rw.EndDoc();
}

void BM_ReportPdfList(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        TReportWorks rw;
        rw.setDestination(dFile);
        rw.SetFilename(dir.filePath(u"liste.pdf"_s));
        printList(rw, int(state.range(0)));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReportPdfList)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReportPreviewPage(benchmark::State &state)
{
    A4Printer printer;
    setReportPrinter(&printer);
    TReportWorks rw;
    printList(rw, int(state.range(0)));
    rw.setCurrentPage(int(state.range(0)) / 2);
    for (auto _ : state)
        printList(rw, int(state.range(0)));
    setReportPrinter(nullptr);
}
BENCHMARK(BM_ReportPreviewPage)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
