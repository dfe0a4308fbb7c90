/*
 * Checks when and in what order posted window messages reach their targets. Each case posts to two
 * recorders that write to one shared log, so the log shows the order across targets and whether
 * one handler ran inside another. Nothing may be logged until the event loop is pumped, after
 * which the log must equal the expected lines. Delivery uses queued calls, so a QCoreApplication
 * has to exist.
 */
#include "platform/ui/window_messages.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace zelto::ui {
using namespace Qt::Literals::StringLiterals;

namespace {

// Logs "<name><id wParam lParam" when a handler begins and "<name>>id" when it ends.
class Recorder : public QObject, public WindowMessageReceiver {
public:
    Recorder(QString name, QStringList &log) : name_(std::move(name)), log_(log) {}

    // The begin line is written before the hook and the end line after it, so anything delivered
    // while the hook pumps events shows up between the two.
    void windowMessage(const WindowMessage &message) override
    {
        const int n = message.id - WM_USER;
        log_.append(name_ + u'<' + QString::number(n) + u' ' + QString::number(message.wParam) +
                    u' ' + QString::number(message.lParam));
        if (inHandler)
            inHandler(n);
        // Uses members after the hook has returned, so a hook must not destroy its own recorder;
        // the cases only destroy the other one.
        log_.append(name_ + u'>' + QString::number(n));
    }

    std::function<void(int n)> inHandler;

private:
    QString name_;
    QStringList &log_;
};

// The log comes first so that it outlives the recorders, which hold a reference to it. The
// recorders are held by pointer so that a case can destroy one early.
struct World {
    QStringList log;
    std::unique_ptr<Recorder> a = std::make_unique<Recorder>(u"A"_s, log);
    std::unique_ptr<Recorder> b = std::make_unique<Recorder>(u"B"_s, log);
};

void runEventLoop()
{
    // Several passes leave room for deliveries that are scheduled while an earlier pass runs.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

TEST(WindowMessages, AreDeliveredAfterTheCurrentHandlerInOrder)
{
    struct Case {
        const char *name;
        std::function<void(World &)> post;
        QStringList expected;
    } cases[] = {
        {"several messages keep their order",
         [](World &w) {
             postWindowMessage(w.a.get(), WM_USER + 1, 10, 20);
             postWindowMessage(w.a.get(), WM_USER + 2);
             postWindowMessage(w.b.get(), WM_USER + 3, -1, 7);
             postWindowMessage(w.a.get(), WM_USER + 4);
         },
         {u"A<1 10 20"_s, u"A>1"_s, u"A<2 0 0"_s, u"A>2"_s, u"B<3 -1 7"_s, u"B>3"_s, u"A<4 0 0"_s,
          u"A>4"_s}},
        {"posted from inside a handler",
         [](World &w) {
             w.a->inHandler = [&w](int n) {
                 // The hook also runs for message 2; without this test it would post 2 again each
                 // time and never come to an end.
                 if (n == 1) {
                     postWindowMessage(w.a.get(), WM_USER + 2);
                     postWindowMessage(w.b.get(), WM_USER + 3);
                 }
             };
             postWindowMessage(w.a.get(), WM_USER + 1);
         },
         {u"A<1 0 0"_s, u"A>1"_s, u"A<2 0 0"_s, u"A>2"_s, u"B<3 0 0"_s, u"B>3"_s}},
        {"posted from a handler that pumps events",
         [](World &w) {
             w.a->inHandler = [&w](int n) {
                 if (n == 1) {
                     postWindowMessage(w.a.get(), WM_USER + 2);
                     postWindowMessage(w.b.get(), WM_USER + 3);
                     // While A is busy, the first queued call skips A's message 2 and gives 3 to
                     // B. The second finds only 2, counts as missed and is scheduled again once
                     // A's handler returns.
                     runEventLoop();
                 }
             };
             postWindowMessage(w.a.get(), WM_USER + 1);
         },
         // B is free and is served during A's pumping; A's own message waits for its handler.
         {u"A<1 0 0"_s, u"B<3 0 0"_s, u"B>3"_s, u"A>1"_s, u"A<2 0 0"_s, u"A>2"_s}},
        {"posted to a target destroyed before delivery",
         [](World &w) {
             postWindowMessage(w.a.get(), WM_USER + 1);
             postWindowMessage(w.b.get(), WM_USER + 2);
             w.a.reset();
         },
         {u"B<2 0 0"_s, u"B>2"_s}},
        {"target destroyed by another target's handler",
         [](World &w) {
             // Runs for messages 1 and 3; the second reset finds an empty pointer and does
             // nothing.
             w.a->inHandler = [&w](int) { w.b.reset(); };
             postWindowMessage(w.a.get(), WM_USER + 1);
             postWindowMessage(w.b.get(), WM_USER + 2);
             postWindowMessage(w.a.get(), WM_USER + 3);
         },
         {u"A<1 0 0"_s, u"A>1"_s, u"A<3 0 0"_s, u"A>3"_s}},
        {"posted to an object that receives no messages",
         [](World &w) {
             // A bare QObject fails the cast to WindowMessageReceiver, so its message never enters
             // the queue and the next one is unaffected.
             QObject plain;
             postWindowMessage(&plain, WM_USER + 1);
             postWindowMessage(w.a.get(), WM_USER + 2);
         },
         {u"A<2 0 0"_s, u"A>2"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorders and log are new for each case, but the queue behind postWindowMessage is
        // shared by them all.
        World world;
        c.post(world);
        EXPECT_TRUE(world.log.isEmpty()) << "delivered while the poster was still running";
        runEventLoop();
        EXPECT_EQ(world.log, c.expected);
    }
}

} // namespace
} // namespace zelto::ui
