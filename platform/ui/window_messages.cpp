// One queue for all posted window messages, drained by queued calls on the event loop.
//
// Every post appends to the queue and schedules one queued "deliver next" call; each such call
// delivers at most one message. A call that finds only messages whose targets are busy handling
// a message counts itself as missed, and when a handler returns the missed calls are scheduled
// again, so no message is lost and order is kept.

#include "platform/ui/window_messages.h"

#include <QCoreApplication>
#include <QDebug>
#include <QList>
#include <QPointer>

#include <algorithm>
#include <deque>

namespace zelto::ui {

namespace {

struct PendingMessage {
    QPointer<QObject> target;
    WindowMessageReceiver *receiver = nullptr;
    WindowMessage message;
};

class MessageQueue : public QObject {
public:
    explicit MessageQueue(QObject *parent) : QObject(parent) {}

    void post(QObject *target, WindowMessageReceiver *receiver, const WindowMessage &message)
    {
        pending_.push_back(PendingMessage{target, receiver, message});
        scheduleDelivery();
    }

private:
    void scheduleDelivery()
    {
        QMetaObject::invokeMethod(
            this, [this] { deliverNext(); }, Qt::QueuedConnection);
    }

    void deliverNext()
    {
        std::erase_if(pending_, [](const PendingMessage &p) { return p.target.isNull(); });
        const auto next =
            std::find_if(pending_.begin(), pending_.end(), [this](const PendingMessage &p) {
                return !busy_.contains(p.target.data());
            });
        if (next == pending_.end()) {
            if (!pending_.empty())
                ++missedDeliveries_;
            return;
        }
        const PendingMessage message = *next;
        pending_.erase(next);

        // The handler may destroy its own target; the raw pointer only serves as the busy mark.
        QObject *const target = message.target.data();
        busy_.append(target);
        message.receiver->windowMessage(message.message);
        busy_.removeOne(target);

        for (; missedDeliveries_ > 0; --missedDeliveries_)
            scheduleDelivery();
    }

    std::deque<PendingMessage> pending_;
    QList<QObject *> busy_;
    int missedDeliveries_ = 0;
};

MessageQueue &messageQueue()
{
    // Parented to the application so it lives on the GUI thread and dies with the event loop.
    static QPointer<MessageQueue> queue;
    if (!queue)
        queue = new MessageQueue(QCoreApplication::instance());
    return *queue;
}

} // namespace

void postWindowMessage(QObject *target, int id, qintptr wParam, qintptr lParam)
{
    auto *receiver = dynamic_cast<WindowMessageReceiver *>(target);
    if (!receiver) {
        // A programming error: logged, and the message is dropped.
        qWarning() << "postWindowMessage: target does not receive window messages:" << target
                   << "message" << id;
        return;
    }
    messageQueue().post(target, receiver, WindowMessage{id, wParam, lParam});
}

} // namespace zelto::ui
