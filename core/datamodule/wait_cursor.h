// The hourglass for the length of a scope, where a window system is there to show it (the
// rebuilds and the integrity check also run in tests without one).
#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace zelto::datamodule {

class WaitCursor {
public:
    WaitCursor() : m_shown(qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
    {
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool m_shown;
};

} // namespace zelto::datamodule
