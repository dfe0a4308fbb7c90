/*
 * Paints the page bitmap held by the report component and keeps no copy, while two signals from
 * that component drive its size and its repaints.
 */
#include "report/ui/report_preview.h"

#include "report/report_error.h"
#include "report/report_works.h"

#include <QPainter>

namespace zelto::report {

ReportPreview::ReportPreview(TReportWorks &works, QWidget *parent) : QWidget(parent), works_(works)
{
    // Takes over a bitmap that exists before the connections below are made.
    resize(works_.pageBitmap().size());
    connect(&works_, &TReportWorks::pageResized, this, [this](QSize size) { resize(size); });
    connect(&works_, &TReportWorks::pageFinished, this, qOverload<>(&QWidget::update));
}

QSize ReportPreview::sizeHint() const
{
    return works_.pageBitmap().size();
}

void ReportPreview::paintEvent(QPaintEvent *)
{
    guarded([&] {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), works_.pageBitmap());
    });
}

} // namespace zelto::report
