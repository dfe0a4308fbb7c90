// For the window tests of accounts/ui: a step run on a modal window once it is up, and the event
// loop pumped after a click.
#pragma once

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace zelto::accounts::fenstertest {

inline void pumpen()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Runs `schritt` once on the modal window named `name` as soon as it is shown (the caller then
// runs what shows it); the watch ends with `besitzer`.
inline void imModalen(QObject *besitzer, const QString &name,
                      std::function<void(QWidget &)> schritt)
{
    auto *timer = new QTimer(besitzer);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, schritt] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != name)
            return;
        timer->stop();
        timer->deleteLater();
        schritt(*modal);
    });
    timer->start(10);
}

} // namespace zelto::accounts::fenstertest
