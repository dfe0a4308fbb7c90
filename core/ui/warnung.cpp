/*
 * Shows a short notice that needs no click. zeigen() fills in the text, starts the timer and
 * places the window; the timer's timeout then leads to Timer1Timer(), which hides it again. The
 * object survives this and can be shown any number of times.
 */
#include "core/ui/warnung.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace zelto::coreui {

Twarnung::Twarnung(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Label1(new QLabel(this)), Timer1(new QTimer(this))
{
    setObjectName(u"warnung"_s);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::red);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    setFixedSize(307, 123);

    Label1->setObjectName(u"Label1"_s);
    Label1->setWordWrap(true);
    QFont font(u"Arial"_s);
    font.setBold(true);
    font.setPointSize(10);
    Label1->setFont(font);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(Label1);

    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(6000);
    connect(Timer1, &QTimer::timeout, this, &Twarnung::Timer1Timer);
}

void Twarnung::zeigen(const QWidget &main, const QString &text)
{
    Label1->setText(text);
    // Starting a running timer restarts it, so a second notice gets its full time.
    Timer1->start();
    move(main.x() + main.width() / 2 - 150, main.y() + main.height() / 2 - 72);
    show();
}

void Twarnung::Timer1Timer()
{
    // The timer is not single-shot and would go on firing at the hidden window.
    Timer1->stop();
    close();
}

} // namespace zelto::coreui
