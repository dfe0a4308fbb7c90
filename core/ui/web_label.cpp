/*
 * Shows a web address and reacts to the left mouse button. A release emits clicked() in either
 * mode; only the opening of the page depends on opensPage_.
 */
#include "core/ui/web_label.h"

#include "core/datamodule/program_info.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

namespace zelto::coreui {

WebLabel::WebLabel(QWidget *parent) : QLabel(parent)
{
    setText(datamodule::herstellerWebadresse());
    setCursor(Qt::PointingHandCursor);
}

void WebLabel::setOpensPage(bool opens)
{
    opensPage_ = opens;
    setCursor(opens ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void WebLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    Q_EMIT clicked();
    // Opens the maker's address and not the label's text, which may have been replaced.
    if (opensPage_)
        QDesktopServices::openUrl(QUrl(datamodule::herstellerWebadresse()));
}

} // namespace zelto::coreui
