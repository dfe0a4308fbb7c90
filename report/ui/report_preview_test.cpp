// The preview control shows the page the component rendered last: page 2 of a document after the
// window set CurrentPage 2 and ran its print routine again.
#include "report/ui/report_preview.h"

#include "report/report_works.h"
#include "report/ui/selected_printer.h"

#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace zelto::report {
namespace {

class ReportPreviewTest : public ::testing::Test {
protected:
    ReportPreviewTest()
    {
        printer.printer().setOutputFormat(QPrinter::PdfFormat);
        printer.printer().setPageSize(QPageSize(QPageSize::A4));
        setReportPrinter(&printer);
    }
    ~ReportPreviewTest() override { setReportPrinter(nullptr); }

    SelectedPrinter printer;
};

// The print routine of a window: three pages, each with its own text at the same place.
void printDocument(TReportWorks &rw, int onlyPage = 0)
{
    rw.setUnits(uMM);
    rw.StartDoc();
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            rw.NewPage();
        rw.SetFont(u"Arial"_s, 28);
        rw.GoToXY(2, 3);
        if (onlyPage == 0 || onlyPage == page)
            rw.Print(u"Seite %1"_s.arg(page));
    }
    rw.EndDoc();
}

QImage shown(ReportPreview &preview)
{
    return preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(ReportPreviewTest, ShowsPageTwoAfterTheRoutineRanAgain)
{
    TReportWorks rw;
    ReportPreview preview(rw);
    preview.setObjectName(u"RW"_s);
    printDocument(rw);
    EXPECT_EQ(rw.PageTotal(), 3);
    EXPECT_EQ(preview.size(), rw.pageSize());
    const QImage pageOne = shown(preview);

    rw.NextPage();
    printDocument(rw);
    const QImage pageTwo = shown(preview);
    EXPECT_EQ(pageTwo.size(), rw.pageSize());
    EXPECT_NE(pageTwo, pageOne);

    TReportWorks alone;
    printDocument(alone, 2);
    alone.setCurrentPage(2);
    printDocument(alone, 2);
    EXPECT_EQ(pageTwo, alone.pageBitmap().convertToFormat(QImage::Format_RGB32))
        << "page 2 shows as if printed alone";
}

TEST_F(ReportPreviewTest, FollowsTheZoomedPageSize)
{
    TReportWorks rw;
    ReportPreview preview(rw);
    printDocument(rw);
    const QSize full = preview.size();
    rw.setZoomPercent(50);
    printDocument(rw);
    EXPECT_EQ(preview.size(), QSize(mulDiv(full.width(), 50, 100), mulDiv(full.height(), 50, 100)));
    EXPECT_EQ(preview.sizeHint(), preview.size());
}

} // namespace
} // namespace zelto::report
