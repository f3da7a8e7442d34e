/*
 * Checks how a router takes an event from a sender to a member function of a QObject. Sending only
 * queues the event; the handler runs once deliverQueued() empties the queue, so tests send first,
 * deliver next and then compare what Receiver recorded. Other tests cover handlers that throw,
 * routers deleted with events under way, and events on the stack, and two call the event filter
 * directly.
 */
#include "tests/base/logcapture.h"
#include "tests/ui/qt/events/permissionswitch.h"
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/base/events/event.h"
#include "kvo/base/events/eventsender.h"
#include "kvo/base/permissions/permissionevent.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/messages.h"
#include "kvo/permissions.h"
#include "kvo/ui/qt/events/eventrouter.h"
#include "kvo/ui/qt/routedevent.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

using kvo::ui::qt::EventRouter;
using kvo::ui::test::PermissionSwitch;

namespace {

class TestEvent : public kvo::base::Event
{
public:
    explicit TestEvent(int number) : Event(0), m_number(number) {}
    // The copy constructor carries the number over, so a handler that is given a clone still
    // records the number sent.
    TestEvent* createClone() const override { return new TestEvent(*this); }
    int getNumber() const { return m_number; }

private:
    int m_number;
};

using Sender = kvo::base::PublicEventSender<TestEvent>;

enum class Failure { None, Framework, Standard, Fatal };

// Records what its handlers hear; the next handler call fails as asked.
class Receiver : public QObject
{
public:
    // Records before it fails, so an event whose handler throws is counted in numbers too.
    void onTestEvent(TestEvent& event)
    {
        numbers.push_back(event.getNumber());
        flags.push_back(event.getFlags());
        fail();
    }

    void onPermissionEvent(kvo::base::PermissionEvent& event)
    {
        kinds.push_back(event.getKind());
        flags.push_back(event.getFlags());
        onGuiThread.push_back(QThread::currentThread() == QCoreApplication::instance()->thread());
        // True only if the worker had already come back from its send when the handler ran, which
        // shows that the sender did not wait for it.
        senderReturned.push_back(workerReturned.load());
    }

    std::vector<int> numbers;
    std::vector<int> kinds;
    std::vector<int> flags;
    std::vector<bool> onGuiThread;
    std::vector<bool> senderReturned;
    // Atomic because the worker writes it while the handler reads it on another thread.
    std::atomic<bool> workerReturned{false};
    Failure failNext = Failure::None;

private:
    void fail()
    {
        const Failure failure = failNext;
        // Cleared before the throw, so one request fails one call: with 1, 2 and 3 queued, only 1
        // throws.
        failNext = Failure::None;
        switch (failure) {
        case Failure::None:
            break;
        case Failure::Framework:
            throw kvo::makeException(kvo::msg::UnexpectedException, KVO_HERE(kvo::FNC_clone, kvo::CLS_Cloneable));
        case Failure::Standard:
            throw std::runtime_error("handler failed");
        case Failure::Fatal:
            throw kvo::makeFatalException(kvo::msg::UnexpectedException, KVO_HERE(kvo::FNC_clone, kvo::CLS_Cloneable));
        }
    }
};

using TestRouter = EventRouter<Receiver, TestEvent>;

// Delivers every routed event that is queued now.
void deliverQueued()
{
    QCoreApplication::sendPostedEvents();
}

// The SmartItem holds the event on the heap during the send, unlike the stack event in the copy
// test.
void send(Sender& sender, int number)
{
    kvo::base::SmartItem<TestEvent> event(new TestEvent(number));
    sender.send(*event);
}

} // namespace

// The worker is joined before the queue is emptied, so an empty record up to then means that
// neither thread has called the handler yet.
TEST(EventRouter, PermissionChangeOnAWorkerReachesTheHandlerOnTheGuiThreadLater)
{
    PermissionSwitch permission(true);
    Receiver receiver;
    new EventRouter<Receiver, kvo::base::PermissionEvent>(
        kvo::getPermissionEventSender(PermissionSwitch::permission()), &receiver, &Receiver::onPermissionEvent);

    std::thread worker([&]() {
        permission.grant(false);
        receiver.workerReturned = true;
    });
    worker.join();
    EXPECT_TRUE(receiver.kinds.empty()) << "nothing is called on the worker";

    deliverQueued();
    EXPECT_EQ(receiver.kinds, std::vector<int>{kvo::base::PermissionEvent::Revoked});
    EXPECT_EQ(receiver.onGuiThread, std::vector<bool>{true});
    EXPECT_EQ(receiver.senderReturned, std::vector<bool>{true});
    ASSERT_EQ(receiver.flags.size(), 1u);
    // Only bit 4 is tested, so other flags may be set as well.
    EXPECT_EQ(receiver.flags[0] & 4, 4) << "marked as handed on to another thread";
}

// Three events are queued before any is delivered, and the first one's handler throws. All three
// must still arrive. A framework exception leaves the log empty, while a standard one is logged
// once as an error.
TEST(EventRouter, FailingHandlerDoesNotStopLaterEvents)
{
    const struct
    {
        Failure failure;
        bool logged;
    } cases[] = {{Failure::Framework, false}, {Failure::Standard, true}};
    for (const auto& c : cases) {
        // Created anew for each case, so the entries counted below belong to that case alone.
        kvo::test::LogCapture log;
        Sender sender;
        Receiver receiver;
        new TestRouter(sender, &receiver, &Receiver::onTestEvent);
        receiver.failNext = c.failure;
        for (int number : {1, 2, 3})
            send(sender, number);
        deliverQueued();
        EXPECT_EQ(receiver.numbers, (std::vector<int>{1, 2, 3}));
        const auto entries = log.entries();
        ASSERT_EQ(entries.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            EXPECT_EQ(entries[0].message, &kvo::msg::UnexpectedException);
            EXPECT_EQ(entries[0].type, kvo::LogType::Error);
        }
    }
}

TEST(EventRouter, FatalExceptionOfTheHandlerPasses)
{
    Receiver receiver;
    // Built without a sender; the event is handed to it by hand below.
    TestRouter router(&Receiver::onTestEvent, &receiver);
    receiver.failNext = Failure::Fatal;
    kvo::base::SmartItem<TestEvent> event(new TestEvent(7));
    kvo::ui::qt::RoutedEvent routed(event.get());
    // Calling the filter directly lets the exception reach the check without passing through Qt's
    // event dispatch, which does not support exceptions thrown from handlers.
    EXPECT_THROW(router.eventFilter(&router, &routed), kvo::FatalException);
}

TEST(EventRouter, RouterDeletedWhileItsEventIsQueuedCallsNothing)
{
    Sender sender;
    Receiver receiver;
    auto* router = new TestRouter(sender, &receiver, &Receiver::onTestEvent);
    // Left in the queue on purpose: the router has to die between sending and delivery.
    send(sender, 1);
    delete router;
    deliverQueued();
    send(sender, 2);   // the sender no longer reaches it
    deliverQueued();
    EXPECT_TRUE(receiver.numbers.empty());
    EXPECT_FALSE(sender.hasListeners()) << "the dead router's entry is dropped";
}

// The deletion on this thread overlaps with sends on the worker. Events queued earlier must be
// dropped and later ones must not reach the dead router, so nothing is recorded although at least
// ten were sent before the deletion.
TEST(EventRouter, RouterDeletedWhileAWorkerSendsIsNotReachedAfterwards)
{
    Sender sender;
    Receiver receiver;
    auto* router = new TestRouter(sender, &receiver, &Receiver::onTestEvent);
    std::atomic<int> sent{0};
    std::thread worker([&]() {
        for (int number = 0; number < 2000; ++number) {
            send(sender, number);
            sent = number + 1;
        }
    });
    // Without this wait the router could be gone before the first send, and the two would not
    // overlap.
    while (sent.load() < 10) // the worker is under way
        std::this_thread::yield();
    delete router;
    worker.join();
    deliverQueued();
    EXPECT_TRUE(receiver.numbers.empty());
}

// Event 1 is queued before the listener is removed and still arrives, as unsubscribing does not
// recall it. Event 2 goes to a sender without this router and is lost; 3 comes through the second
// sender.
TEST(EventRouter, UnsubscribedRouterMovesBetweenSenders)
{
    Sender first;
    Sender second;
    Receiver receiver;
    TestRouter router(&Receiver::onTestEvent, &receiver);
    EXPECT_EQ(router.parent(), nullptr);
    first.addWeakListener(&router, &TestRouter::routeEvent);
    send(first, 1);
    first.removeListener(&router, &TestRouter::routeEvent);
    second.addWeakListener(&router, &TestRouter::routeEvent);
    send(first, 2);
    send(second, 3);
    deliverQueued();
    EXPECT_EQ(receiver.numbers, (std::vector<int>{1, 3}));
}

TEST(EventRouter, EventThatNobodyCountsTravelsAsACopy)
{
    Receiver receiver;
    TestRouter router(&Receiver::onTestEvent, &receiver);
    {
        // Its scope ends before delivery, so a queued reference would dangle. The 5 recorded later
        // must come from a clone.
        TestEvent onStack(5);
        router.routeEvent(onStack);
    }
    deliverQueued();
    EXPECT_EQ(receiver.numbers, std::vector<int>{5});
    ASSERT_EQ(receiver.flags.size(), 1u);
    EXPECT_EQ(receiver.flags[0] & 4, 4);
}

// Returning false from an event filter lets Qt go on with the event. The accepted flag is tried
// both ways, since a filter that set it to a fixed value would pass with one of them.
TEST(EventRouter, QtEventsBelowTheRoutedTypePassUnchanged)
{
    Receiver receiver;
    TestRouter router(&Receiver::onTestEvent, &receiver);
    for (int type : {0, 1, 12, 68, 999, 1002}) {
        for (bool accepted : {true, false}) {
            QEvent event{QEvent::Type(type)};
            event.setAccepted(accepted);
            EXPECT_FALSE(router.eventFilter(&router, &event)) << type;
            EXPECT_EQ(event.isAccepted(), accepted) << type;
        }
    }
    EXPECT_TRUE(receiver.numbers.empty());
}
