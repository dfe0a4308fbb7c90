/*
 * Shows the component's preview in a scroll area and owns the page counter that goes with it. A
 * change made by the user leaves as `seiteGewaehlt`; the page count coming back through
 * `setSeitenzahl` moves the counter silently, so a layout run cannot set off the next one by
 * signal.
 */
#include "accounts/ui/print_preview_pane.h"

#include "report/ui/report_preview.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

namespace zelto::accounts {

PrintPreviewPane::PrintPreviewPane(report::TReportWorks &works, const QString &previewName,
                                   QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    flaeche_ = new QScrollArea(this);
    flaeche_->setObjectName(u"ScrollBox1"_s);
    flaeche_->setBackgroundRole(QPalette::Dark);
    auto *vorschau = new report::ReportPreview(works, flaeche_);
    vorschau->setObjectName(previewName);
    flaeche_->setWidget(vorschau);
    flaeche_->viewport()->installEventFilter(this);
    layout->addWidget(flaeche_);

    // A child of the pane but not in its layout; the window fetches it through `seitenzaehler()`
    // and places it.
    zaehler_ = new QSpinBox(this);
    zaehler_->setObjectName(u"SpinEdit1"_s);
    zaehler_->setMinimum(1);
    zaehler_->setMaximum(1);
    // The arrows choose the page; the number itself is not typed.
    if (auto *zahl = zaehler_->findChild<QLineEdit *>())
        zahl->setReadOnly(true);
    connect(zaehler_, &QSpinBox::valueChanged, this, &PrintPreviewPane::seiteGewaehlt);
}

int PrintPreviewPane::seite() const
{
    return zaehler_->value();
}

bool PrintPreviewPane::setSeitenzahl(int seiten)
{
    // With the counter on 5, three pages set it to 3 and give false; zero pages still leave a
    // maximum of 1.
    const int bisher = zaehler_->value();
    const QSignalBlocker still(zaehler_);
    zaehler_->setMaximum(std::max(1, seiten));
    return zaehler_->value() == bisher;
}

bool PrintPreviewPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == flaeche_->viewport() && event->type() == QEvent::Wheel) {
        const auto *rad = static_cast<QWheelEvent *>(event);
        // A notch is 120 units: a delta of -240 over a viewport 600 high moves the bar down by 60.
        const int rasten = rad->angleDelta().y() / 120;
        QScrollBar *balken = flaeche_->verticalScrollBar();
        balken->setValue(balken->value() - rasten * flaeche_->viewport()->height() / 20);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zelto::accounts
