// Posted window messages: how one window or data module tells another that something happened.
//
// A message is addressed by (target object, message id) and carries two integers, as the
// messages of the original platform did. It is always posted, never sent: it reaches its target
// through Qt's event queue, after the handler that posted it has returned. Subsystems number their
// messages from `WM_USER` (e.g. `WM_USER + 300`) and define the constants themselves; ids only
// need to be unique per receiving window.
//
// Delivery rules:
// - Messages are delivered in the order they were posted.
// - A target destroyed before delivery gets nothing; its pending messages are dropped.
// - A target never gets a message while it is still handling one, even when its handler pumps
//   events or opens a modal dialog: the message waits until the handler has returned. (Other
//   targets do get theirs during such a nested event loop, as on the original platform.)
#pragma once

#include <QObject>
#include <QtGlobal>

namespace zelto::ui {

// The platform's first user message number; message ids are WM_USER + n.
inline constexpr int WM_USER = 0x0400;

struct WindowMessage {
    int id = 0;
    qintptr wParam = 0;
    qintptr lParam = 0;
};

// Implemented by every window (or data module) that receives window messages, next to QObject.
class WindowMessageReceiver {
public:
    virtual ~WindowMessageReceiver() = default;
    // Called with each message posted to this object; ids it does not know are to be ignored.
    virtual void windowMessage(const WindowMessage &message) = 0;
};

// Posts a message to `target`, which must be a QObject that also implements
// WindowMessageReceiver (a programming error otherwise: logged, and the message is dropped).
// Call on the GUI thread.
void postWindowMessage(QObject *target, int id, qintptr wParam = 0, qintptr lParam = 0);

} // namespace zelto::ui
