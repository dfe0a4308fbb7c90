/*
 * Shows the state of a run that holds the thread: the four interface calls all end in one switch,
 * which sets the labels or the visibility and then paints at once, without waiting for the event
 * loop.
 */
#include "exchange/ui/changeover_progress_window.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace zelto::exchange {

using namespace Qt::Literals::StringLiterals;

TWU::TWU(QWidget *owner) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(u"TWU"_s);
    setFixedSize(268, 168);
    setFont(QFont(u"Arial"_s, 8));
    // The money green of the old palette.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
    setPalette(p);
    auto *zeile = new QHBoxLayout(this);
    Label1 = new QLabel(u"Buchung"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Label2 = new QLabel(this);
    Label2->setObjectName(u"Label2"_s);
    zeile->addWidget(Label1);
    zeile->addWidget(Label2);
    zeile->addStretch();
    // The size is fixed above, so the centre is already right before the window is first shown;
    // without a screen it is not moved.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TWU::fortschritt(int aktion, int zahl)
{
    switch (aktion) {
    case 0:
        show();
        break;
    case 1:
        Label1->setText(u"Buchung"_s);
        Label2->setText(QString::number(zahl));
        break;
    case 2:
        Label1->setText(u"Journal wird intern neu gebucht..."_s);
        Label2->clear();
        break;
    case 3:
        hide();
        break;
    default:
        return;
    }
    // A counter that arrives while the window is hidden changes the text without painting.
    if (isVisible())
        repaint();
}

} // namespace zelto::exchange
