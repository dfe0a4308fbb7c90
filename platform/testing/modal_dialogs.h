// Scripting the modal dialogs a window test opens. The code under test shows a dialog with exec()
// and waits in the dialog's own event loop, so the test arms a step first and the step runs from
// that loop once the dialog is up. Watches are polled every 5 ms; one that is still armed when
// the test ends is dropped then, so it never acts in a later test.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class QObject;

namespace zelto::testing {

// The watch behind the helpers: `schritt` is offered the active modal widget that carries the
// object name `name` (any name when empty) on every tick and answers whether it took it. With
// `einmal` the watch ends after the first step taken. It ends also with `besitzer`, when given.
// A non-empty `fehlt` fails the test with that text when the watch is still armed at its end.
QPointer<QTimer> modaleWache(std::function<bool(QWidget &)> schritt, const QString &name,
                             bool einmal, QObject *besitzer, const QString &fehlt = {});

template <typename T> std::function<bool(QWidget &)> alsSchritt(std::function<void(T &)> schritt)
{
    return [schritt = std::move(schritt)](QWidget &w) {
        auto *dialog = qobject_cast<T *>(&w);
        if (!dialog)
            return false;
        schritt(*dialog);
        return true;
    };
}

// Runs `schritt` once on the next modal dialog that is a T (and named `name`, when given).
// Dialogs of other types or names shown meanwhile are left alone. Call it before the code that
// shows the dialog; the returned watch (null once it has acted) may be stopped or deleted early.
template <typename T = QWidget>
QPointer<QTimer> imNaechstenModalen(std::function<void(T &)> schritt, const QString &name = {},
                                    QObject *besitzer = nullptr)
{
    return modaleWache(alsSchritt<T>(std::move(schritt)), name, true, besitzer);
}

// As imNaechstenModalen, for a dialog the test relies on: when none has come by the end of the
// test, the test fails naming the dialog it waited for.
template <typename T = QWidget>
void erwarteModalen(std::function<void(T &)> schritt, const QString &name = {})
{
    const QString gesucht =
        name.isEmpty() ? QString::fromLatin1(T::staticMetaObject.className()) : name;
    modaleWache(alsSchritt<T>(std::move(schritt)), name, true, nullptr,
                QStringLiteral("no modal dialog %1 was shown").arg(gesucht));
}

// Runs `schritt` on every modal dialog that is a T (and named `name`, when given) while the watch
// runs: on each tick that finds one, so the step closes the dialog it is given.
template <typename T = QWidget>
QPointer<QTimer> beiJedemModalen(std::function<void(T &)> schritt, const QString &name = {})
{
    return modaleWache(alsSchritt<T>(std::move(schritt)), name, false, nullptr);
}

// Ends the watches still armed; the test main calls it after every test.
void modaleWachenBeenden();

} // namespace zelto::testing
