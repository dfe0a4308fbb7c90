// For the window tests of accounts/ui and the rooms above it: a step run on a modal window once it
// is up (over the shared watch of platform/testing/modal_dialogs.h), and the event loop pumped
// after a click.
#pragma once

#include "platform/testing/modal_dialogs.h"

#include <QApplication>
#include <QString>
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
    zelto::testing::imNaechstenModalen<QWidget>(std::move(schritt), name, besitzer);
}

} // namespace zelto::accounts::fenstertest
