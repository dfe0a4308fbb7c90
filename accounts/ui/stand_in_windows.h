// Test helpers of the account windows: stand-ins of the main window and the account maintenance
// window, which register themselves while they live and record what reaches them, and typing.
#pragma once

#include "core/datamodule/journal_windows.h"
#include "platform/ui/window_messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <QWidget>

namespace zelto::accounts::testing {

// Records every message as "wParam/lParam".
class StandInMainWindow : public QWidget,
                          public datamodule::JournalMainWindow,
                          public ui::WindowMessageReceiver {
public:
    StandInMainWindow() { datamodule::setJournalMainWindow(this); }
    ~StandInMainWindow() override { datamodule::setJournalMainWindow(nullptr); }
    QObject *messageTarget() override { return this; }
    void setBelegSpaltenEditierbar(bool) override {}
    int markierterZaehler() override { return 0; }
    int angezeigteZeilen() override { return 0; }
    void windowMessage(const ui::WindowMessage &message) override
    {
        empfangen << QString::number(message.wParam) + u'/' + QString::number(message.lParam);
    }
    QStringList empfangen;
};

// Counts how often it was asked to show the account taken over.
class StandInAccountWindow : public QObject, public datamodule::AccountWindow {
public:
    StandInAccountWindow() { datamodule::setAccountWindow(this); }
    ~StandInAccountWindow() override { datamodule::setAccountWindow(nullptr); }
    QObject *messageTarget() override { return this; }
    bool automatik() const override { return false; }
    void kontoGewaehlt() override { ++gezeigt; }
    int gezeigt = 0;
};

// Typed key by key, letters with umlauts too.
inline void tasten(QWidget *ziel, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(ziel, &druck);
        QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(ziel, &los);
    }
}

} // namespace zelto::accounts::testing
