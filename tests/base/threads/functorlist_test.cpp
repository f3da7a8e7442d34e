/*
 * Tests the list of functors behind an event sender, then the functors themselves and the wrappers
 * that carry them. A sender calls its listeners in the order of registration. Removing one only
 * makes its entry inactive; the next outermost delivery unlinks it, so the list can change while
 * it is being walked. An ordinary exception of a listener is logged and delivery goes on, while a
 * fatal one leaves send(). A missing callee is fatal in a functor's call(), but tryCall(),
 * wrappers and runnables report it as false.
 */
#include "kvo/base/events/eventsender.h"
#include "kvo/base/threads/functorbase.h"
#include "kvo/base/threads/runnable.h"
#include "kvo/base/threads/weakpurefunctor.h"
#include "kvo/base/messages.h"
#include "kvo/exception.h"
#include "tests/base/logcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kvo::base;

namespace {

struct Ping
{
    int value = 0;
};

class PingSender : public PublicEventSender<Ping>
{
};

// Records the order in which listeners are called.
class Recorder
{
public:
    // The log belongs to the test and is shared by its recorders, so the order across listeners
    // can be seen. It must outlive them.
    Recorder(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}

    void onPing(Ping&) { m_log.push_back(m_name); }
    void onPingOther(Ping&) { m_log.push_back(m_name + "'"); }
    void onPingThrow(Ping&)
    {
        m_log.push_back(m_name);
        // An ordinary exception with the same message as the fatal one below, so the list has to
        // tell the two apart by class.
        throw kvo::makeException(msg::CalleeNotValid, {}, KVO_HERE(FNC_throwFatalExceptionForInvalidCallee, CLS_FunctorBase));
    }
    void onPingFatal(Ping&)
    {
        m_log.push_back(m_name);
        FunctorBase::throwFatalExceptionForInvalidCallee();
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

std::size_t entryCount(PingSender& sender)
{
    // A sender may have no support yet; that counts as no entries.
    return sender.getSupport() ? sender.getSupport()->getEntryCount() : 0;
}

} // namespace

TEST(FunctorList, DeliversInRegistrationOrder)
{
    std::vector<std::string> log;
    Recorder a(log, "a"), b(log, "b"), c(log, "c");
    PingSender sender;
    sender.addListener(&a, &Recorder::onPing);
    sender.addListener(&b, &Recorder::onPing);
    sender.addListener(&c, &Recorder::onPing);
    Ping ping;
    sender.send(ping);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));

    log.clear();
    sender.removeListener(&a, &Recorder::onPing);
    sender.send(ping);   // purges a's entry
    // Coming back does not revive the old place: a is appended behind b and c.
    sender.addListener(&a, &Recorder::onPing);
    sender.send(ping);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "b", "c", "a"}));
}

TEST(FunctorList, ListenerExceptionDoesNotStopDelivery)
{
    std::vector<std::string> log;
    Recorder a(log, "a"), b(log, "b"), c(log, "c");
    PingSender sender;
    sender.addListener(&a, &Recorder::onPing);
    sender.addListener(&b, &Recorder::onPingThrow);
    sender.addListener(&c, &Recorder::onPing);
    Ping ping;
    kvo::test::LogCapture capture;
    EXPECT_NO_THROW(sender.send(ping));
    EXPECT_NO_THROW(sender.send(ping));   // the throwing listener stays registered
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "a", "b", "c"}));
    const auto written = capture.entries();   // swallowed, but not silently
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0].message, &msg::CalleeNotValid);
}

TEST(FunctorList, FatalExceptionStopsDeliveryAtThatListener)
{
    std::vector<std::string> log;
    Recorder a(log, "a"), b(log, "b"), c(log, "c");
    PingSender sender;
    sender.addListener(&a, &Recorder::onPing);
    sender.addListener(&b, &Recorder::onPingFatal);
    sender.addListener(&c, &Recorder::onPing);
    Ping ping;
    EXPECT_THROW(sender.send(ping), kvo::FatalException);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    // The list is usable afterwards and an outermost delivery still purges.
    log.clear();
    sender.removeListener(&b, &Recorder::onPingFatal);
    // Removal alone keeps all three entries linked. The fatal exception left its delivery halfway,
    // and if that delivery still counted as running, the next send() would be a nested one and
    // would not bring the count down to 2.
    EXPECT_EQ(entryCount(sender), 3u);
    sender.send(ping);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(entryCount(sender), 2u);
}

TEST(FunctorList, RemovedListenerCountsAsGoneAtOnceAndIsUnlinkedByNextDelivery)
{
    std::vector<std::string> log;
    Recorder a(log, "a");
    PingSender sender;
    EXPECT_FALSE(sender.hasListeners());
    sender.addListener(&a, &Recorder::onPing);
    EXPECT_TRUE(sender.hasListeners());
    sender.removeListener(&a, &Recorder::onPing);
    EXPECT_FALSE(sender.hasListeners());
    // isEmpty() goes by active entries, so it is true while one inactive entry is still linked.
    // sendEvent() then unlinks that entry without calling it.
    EXPECT_TRUE(sender.getSupport()->isEmpty());
    EXPECT_EQ(entryCount(sender), 1u);
    Ping ping;
    sender.sendEvent(ping);
    EXPECT_EQ(entryCount(sender), 0u);
    EXPECT_TRUE(log.empty());
}

TEST(FunctorList, RemoveListenerMatchesCalleeAndFunction)
{
    std::vector<std::string> log;
    Recorder a(log, "a"), b(log, "b");
    PingSender sender;
    sender.addListener(&a, &Recorder::onPing);
    sender.addListener(&a, &Recorder::onPingOther);
    sender.addListener(&b, &Recorder::onPing);
    // Each remaining entry shares one half with the removed pair: a's other entry has the same
    // callee, b's entry the same function.
    sender.removeListener(&a, &Recorder::onPing);
    Ping ping;
    sender.send(ping);
    EXPECT_EQ(log, (std::vector<std::string>{"a'", "b"}));
}

namespace {

// A listener that changes the list from inside a delivery.
class Reentrant
{
public:
    PingSender* sender = nullptr;
    Recorder* removed = nullptr;
    Recorder* added = nullptr;
    // The entry count after the nested delivery has returned and before the outer one ends, a
    // moment the test cannot observe from outside.
    std::size_t entriesSeenInNested = 0;
    int calls = 0;

    void onPing(Ping& ping)
    {
        // The nested send() reaches this listener again; without the guard it would recurse
        // without end.
        if (++calls > 1)
            return;
        // The changes come before the nested send(), so that delivery already meets the changed
        // list.
        if (removed)
            sender->removeListener(removed, &Recorder::onPing);
        if (added)
            sender->addListener(added, &Recorder::onPing);
        sender->send(ping);   // nested delivery on the same list
        entriesSeenInNested = sender->getSupport()->getEntryCount();
    }
};

} // namespace

TEST(FunctorList, NestedDeliveryLeavesInactiveEntriesForTheOutermostOne)
{
    std::vector<std::string> log;
    Recorder victim(log, "victim");
    Reentrant reentrant;
    PingSender sender;
    reentrant.sender = &sender;
    reentrant.removed = &victim;
    sender.addListener(&reentrant, &Reentrant::onPing);
    sender.addListener(&victim, &Recorder::onPing);
    Ping ping;
    // Two entries go in. The nested delivery skips the inactive one but leaves it linked, since
    // the outer walk is still under way; the outer one unlinks it, leaving one. Neither calls the
    // removed listener.
    sender.send(ping);
    EXPECT_EQ(reentrant.entriesSeenInNested, 2u);   // the nested delivery did not unlink it
    EXPECT_EQ(sender.getSupport()->getEntryCount(), 1u);
    EXPECT_TRUE(log.empty());
}

TEST(FunctorList, ListenerAddedDuringDeliveryIsReachedBySameDelivery)
{
    std::vector<std::string> log;
    Recorder late(log, "late");
    Reentrant reentrant;
    PingSender sender;
    reentrant.sender = &sender;
    reentrant.added = &late;
    sender.addListener(&reentrant, &Reentrant::onPing);
    Ping ping;
    sender.send(ping);
    // Once by the nested delivery, once by the outer one that reaches the appended entry.
    EXPECT_EQ(log, (std::vector<std::string>{"late", "late"}));
}

TEST(NormalFunctor, EqualityNeedsSameCalleeAndSameFunction)
{
    std::vector<std::string> log;
    Recorder a(log, "a"), b(log, "b");
    using F = NormalFunctor1<Recorder, void, Ping&>;
    // none and none2 agree in their function and in having no callee, yet they must not compare
    // equal.
    F aPing(&a, &Recorder::onPing), aPing2(&a, &Recorder::onPing), bPing(&b, &Recorder::onPing),
        aOther(&a, &Recorder::onPingOther), none(nullptr, &Recorder::onPing), none2(nullptr, &Recorder::onPing);
    const struct { F* left; F* right; bool equal; const char* what; } cases[] = {
        {&aPing, &aPing2, true, "same callee and function"},
        {&aPing, &bPing, false, "different callees"},
        {&aPing, &aOther, false, "different functions"},
        {&none, &none2, false, "no callee"},
        {&aPing, &none, false, "one without callee"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(*c.left == *c.right, c.equal) << c.what;
}

TEST(NormalFunctor, CallWithoutCalleeIsFatalAndTryCallReportsIt)
{
    NormalFunctor1<Recorder, void, Ping&> functor(nullptr, &Recorder::onPing);
    Ping ping;
    // tryCall() answers false where call() throws, so call() is for callers that know the callee
    // is there.
    EXPECT_FALSE(functor.tryCall(ping));
    try {
        functor.call(ping);
        FAIL() << "no exception";
    } catch (const kvo::FatalException& exception) {
        EXPECT_EQ(exception.getMessage(), &msg::CalleeNotValid);
    }
}

TEST(NormalFunctor, ComparingWithAnotherFunctorClassIsFatal)
{
    std::vector<std::string> log;
    Recorder a(log, "a");
    NormalFunctor1<Recorder, void, Ping&> listener(&a, &Recorder::onPing);
    // Both functors have the same callee, but their classes differ, and that is an error rather
    // than plain inequality. Functors that get compared must be of one class.
    NormalFunctor0<Recorder, bool> other(&a, nullptr);
    EXPECT_THROW((void)(listener == other), kvo::FatalException);
}

TEST(FunctorList, DuplicateIsRefusedWhenChecked)
{
    std::vector<std::string> log;
    Recorder a(log, "a");
    FunctorListBase list;
    // The check goes by callee and function, not by object: the two functors added below are
    // separate allocations and still count as duplicates.
    list.setCheckDuplicates(true);
    list.addFunctor(kvo::AutoPointer<FunctorBase>(new NormalFunctor1<Recorder, void, Ping&>(&a, &Recorder::onPing)));
    try {
        list.addFunctor(
            kvo::AutoPointer<FunctorBase>(new NormalFunctor1<Recorder, void, Ping&>(&a, &Recorder::onPing)));
        FAIL() << "no exception";
    } catch (const kvo::Exception& exception) {
        EXPECT_EQ(exception.getMessage(), &msg::FunctorAlreadyInList);
    }
    EXPECT_EQ(list.getEntryCount(), 1u);

    // With the check off, the same pair is accepted a second time.
    list.setCheckDuplicates(false);
    list.addFunctor(kvo::AutoPointer<FunctorBase>(new NormalFunctor1<Recorder, void, Ping&>(&a, &Recorder::onPing)));
    EXPECT_EQ(list.getEntryCount(), 2u);
}

namespace {

// A listener that can be observed weakly and die while registered.
class WeakListener : public WeakPureBody
{
public:
    // The counter lives outside the listener because the test reads it after the listener is
    // deleted.
    explicit WeakListener(int& calls) : m_calls(calls) {}
    // A destructor's body runs before the members and the base are destroyed, so the link is cut
    // while the object is still whole.
    ~WeakListener() override { cutLink(); }
    void onPing(Ping&) { ++m_calls; }

private:
    int& m_calls;
};

} // namespace

TEST(WeakPureFunctor, DeadListenerIsSkippedAndPurged)
{
    int calls = 0;
    PingSender sender;
    auto* listener = new WeakListener(calls);
    sender.addListener(&*listener, &WeakListener::onPing);   // registers through a normal functor first
    sender.removeListener(listener, &WeakListener::onPing);
    // The removed normal functor is inactive but still linked at this point. The first send()
    // unlinks it and calls only the weak one, hence a single call.
    sender.getSupport()->addFunctor(
        kvo::AutoPointer<FunctorBase>(new WeakPureFunctor1<WeakListener, void, Ping&>(listener, &WeakListener::onPing)));
    Ping ping;
    sender.send(ping);
    EXPECT_EQ(calls, 1);
    delete listener;
    EXPECT_FALSE(sender.getSupport()->isEmpty());   // nobody noticed the death yet
    // This delivery finds the listener gone, makes no call and unlinks the entry, which brings the
    // count from 1 to 0.
    sender.sendEvent(ping);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender.getSupport()->getEntryCount(), 0u);
    EXPECT_FALSE(sender.hasListeners());
}

namespace {

class Target
{
public:
    void take(const std::wstring& text) { m_seen = text; }
    void touch() { ++m_touched; }
    std::wstring m_seen;
    int m_touched = 0;
};

} // namespace

TEST(FunctorWrapper, CallsWithItsOwnCopyOfTheArgument)
{
    Target target;
    std::wstring text = L"first";
    // The argument type is a reference, yet the wrapper keeps its own text. Otherwise a later call
    // would depend on what the caller's string holds by then.
    FunctorWrapper1<Target, void, const std::wstring&> wrapper(
        kvo::AutoPointer<Functor1<void, const std::wstring&>>(makeNormalFunctor(&target, &Target::take).release()),
        text);
    text = L"changed";
    EXPECT_TRUE(wrapper.call());
    EXPECT_EQ(target.m_seen, L"first");

    FunctorWrapper1<Target, void, const std::wstring&> orphan(
        kvo::AutoPointer<Functor1<void, const std::wstring&>>(
            new NormalFunctor1<Target, void, const std::wstring&>(nullptr, &Target::take)),
        std::wstring(L"x"));
    EXPECT_FALSE(orphan.call());   // no callee: not called, no error
}

TEST(Runnable, RunReportsWhetherTheCalleeWasThere)
{
    Target target;
    // The functor is handed over to the runnable. run() tells whether the call took place; touch()
    // itself returns nothing.
    SmartItem<Runnable> present = makeRunnable(makeNormalFunctor(&target, &Target::touch));
    EXPECT_TRUE(present->run());
    EXPECT_EQ(target.m_touched, 1);
    // The same function without a callee: run() gives false instead of the fatal exception that a
    // direct call() raises.
    SmartItem<Runnable> absent = makeRunnable(kvo::AutoPointer<NormalFunctor0<Target, void>>(
        new NormalFunctor0<Target, void>(nullptr, &Target::touch)));
    EXPECT_FALSE(absent->run());
}
