/*
 * Polls for the active modal widget with timers and hands it to a test's step. modaleWache enters
 * each watch in a shared list, which modaleWachenBeenden checks for unmet expectations and then
 * empties.
 */
#include "platform/testing/modal_dialogs.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelto::testing {

namespace {
struct Wache {
    QPointer<QTimer> timer;
    QString fehlt;
};
std::vector<Wache> &wachen()
{
    static std::vector<Wache> alle;
    return alle;
}
} // namespace

QPointer<QTimer> modaleWache(std::function<bool(QWidget &)> schritt, const QString &name,
                             bool einmal, QObject *besitzer, const QString &fehlt)
{
    auto *timer = new QTimer(besitzer);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, schritt, name, einmal] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || (!name.isEmpty() && modal->objectName() != name))
            return;
        // Stopped before the step: the step may open a dialog of its own and wait in its loop.
        if (einmal)
            timer->stop();
        if (!schritt(*modal)) {
            // A step that declined the widget has not used up the watch, so polling resumes.
            if (einmal)
                timer->start();
            return;
        }
        if (einmal)
            timer->deleteLater();
    });
    timer->start();
    wachen().push_back({timer, fehlt});
    return timer;
}

void modaleWachenBeenden()
{
    for (const Wache &w : wachen()) {
        // A watch that has acted is stopped or already null, so it is not reported.
        if (w.timer && w.timer->isActive() && !w.fehlt.isEmpty())
            ADD_FAILURE() << w.fehlt.toStdString();
        delete w.timer.data();
    }
    wachen().clear();
}

} // namespace zelto::testing
