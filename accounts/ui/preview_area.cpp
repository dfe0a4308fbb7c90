/*
 * Shows a report preview at its own size in a scroll area, centred at the top, and replaces the
 * default wheel scrolling.
 */
#include "accounts/ui/preview_area.h"

#include "report/ui/report_preview.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace zelto::accounts {

PreviewArea::PreviewArea(report::TReportWorks &works, const QString &objectName, QWidget *parent)
    : QScrollArea(parent)
{
    auto *preview = new report::ReportPreview(works, this);
    preview->setObjectName(objectName);
    setWidget(preview);
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void PreviewArea::wheelEvent(QWheelEvent *event)
{
    // A preview 1000 pixels high moves 50 per wheel event; the scroll bar clamps the value at both
    // ends.
    const int schritt = widget()->height() / 20;
    const int richtung = event->angleDelta().y() > 0 ? -1 : 1;
    verticalScrollBar()->setValue(verticalScrollBar()->value() + richtung * schritt);
    event->accept();
}

} // namespace zelto::accounts
