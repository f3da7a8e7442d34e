/*
 * Tests the log sequences and the classes that hold them. A history keeps the newest items up to
 * its capacity, a summary merges repeats into a count, and notices take only what their filter
 * lets through. DefaultLogHandler feeds an item to all three, and LogFileData stores sequences
 * together with a handler. Items are labelled by their comment and read back through an iterator
 * under the sequence's lock, or from the stored array.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/events/changeevent.h"
#include "kvo/base/logs/defaultloghandler.h"
#include "kvo/base/logs/imagemetadata.h"
#include "kvo/base/logs/logfiledata.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/logs/storablelogitem.h"
#include "kvo/base/messages.h"
#include "kvo/base/permissions/basepermissions.h"
#include "kvo/base/permissions/permissionset.h"
#include "kvo/base/storage/storablefactory.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/log.h"
#include "kvo/logitem.h"
#include "kvo/logitemfilter.h"
#include "kvo/logtext.h"
#include "kvo/permissions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kvo::base;
using kvo::Iid;

namespace {

// Items told apart by their comment.
StorableLogItem makeItem(const std::wstring& comment, int type = kvo::LogType::Error,
                         int company = kvo::LogCompany::Maker, const kvo::LogMessage* message = &msg::CanNotConvert)
{
    // Message and type are the same by default, so a summary takes such items for repeats even
    // when their comments differ.
    const kvo::LogItem item(kvo::LogText(message), kvo::LogLocation(), company, type, nullptr,
                            kvo::LogImportance::Normal, comment);
    StorableLogItem stored;
    stored = item;
    return stored;
}

std::vector<std::wstring> commentsOf(LogSequence& sequence, bool newestFirst)
{
    std::vector<std::wstring> comments;
    // The iterator walks the live sequence, so the lock is taken first and held by the guard until
    // the comments are copied.
    sequence.lock();
    LogSequenceLockGuard guard(sequence);
    for (auto it = sequence.makeIterator(newestFirst); !it->isAtEnd(); ++*it)
        comments.push_back(it->getCurrent().getComment());
    return comments;
}

// Gives the comments in stored order, which for a history is oldest first.
std::vector<std::wstring> storedComments(Array& stored)
{
    std::vector<std::wstring> comments;
    SmartItem<Array> items = stored.getArray(L"LogItems");
    for (unsigned index = 0; index < items->getSize(); ++index)
        comments.push_back(items->getArray(index)->getWString(L"comment"));
    return comments;
}

struct EventLog
{
    // The event's modification is kept under the name index.
    void onChange(ChangeEvent& event) { events.push_back({event.getOriginator(), event.getModification(), event.getFlags()}); }
    struct Entry
    {
        Iid originator;
        int index;
        int flags;
    };
    std::vector<Entry> events;
};

class LogSequences : public ::testing::Test
{
protected:
    // The factory is registered process-wide, so once for the suite is enough.
    static void SetUpTestSuite() { kvo::GlobalObjectFactory::registerPredefinedFactory(&StorableFactory::create, 2); }
    // Permission set and log handler are process-wide; left in place, they would act on the next
    // test.
    void TearDown() override
    {
        kvo::setPermissionSet(nullptr);
        kvo::Log::setLogHandler(nullptr);
    }

    static void permitOnly(std::initializer_list<BasePermission> permissions)
    {
        // setPermissionSet gets a plain pointer, so the static item keeps the set alive after this
        // function returns.
        static SmartItem<MutablePermissionSet> set;
        set = new MutablePermissionSet(L"test", true);
        for (BasePermission id : permissions)
            set->addPermission(getBasePermission(id));
        kvo::setPermissionSet(set.get());
    }
};

} // namespace

TEST_F(LogSequences, HistoryKeepsTheNewestUpToItsCapacity)
{
    SmartItem<LogHistory> history(new LogHistory(2));
    // With a capacity of 2, adding C pushes out A. addItem still returns true, as the new item was
    // stored.
    for (const wchar_t* comment : {L"A", L"B", L"C"})
        EXPECT_TRUE(history->addItem(makeItem(comment), Iid()));
    EXPECT_EQ(history->getCount(), 2u);
    EXPECT_EQ(commentsOf(*history, true), (std::vector<std::wstring>{L"C", L"B"}));
    EXPECT_EQ(commentsOf(*history, false), (std::vector<std::wstring>{L"B", L"C"}));
    SmartItem<Array> stored = history->toArray();
    EXPECT_EQ(stored->getStorableUid(), Uid::LogHistory);
    EXPECT_EQ(storedComments(*stored), (std::vector<std::wstring>{L"B", L"C"}));
}

TEST_F(LogSequences, SummaryCountsRepeatsAndMovesThemToTheFront)
{
    SmartItem<LogSummary> summary(new LogSummary(2000));
    EventLog events;
    summary->addListener(&events, &EventLog::onChange);
    const Iid caller;
    EXPECT_TRUE(summary->addItem(makeItem(L"first"), caller));
    EXPECT_TRUE(summary->addItem(makeItem(L"other", kvo::LogType::Warning), caller));
    // Same message and type as "first", so the item is counted there and not stored, and addItem
    // returns false. The entry keeps the comment "first" and moves ahead of "other".
    EXPECT_FALSE(summary->addItem(makeItem(L"again"), caller));
    EXPECT_FALSE(summary->addItem(makeItem(L"again"), caller));
    summary->removeListener(&events, &EventLog::onChange);
    ASSERT_EQ(summary->getCount(), 2u);
    EXPECT_EQ(commentsOf(*summary, true), (std::vector<std::wstring>{L"first", L"other"}));
    summary->lock();
    LogSequenceLockGuard guard(*summary);
    // One for the stored item and two for the repeats.
    EXPECT_EQ(summary->makeIterator(true)->getCurrent().getCount(), 3);
    ASSERT_EQ(events.events.size(), 4u);   // every addItem, counted or stored
    // Stored or merely counted, an added item is announced in the same way, with the caller as
    // originator and -1 as modification.
    for (const auto& event : events.events) {
        EXPECT_EQ(event.originator, caller);
        EXPECT_EQ(event.index, -1);
        EXPECT_EQ(event.flags & 2, 2);
    }
}

TEST_F(LogSequences, NoticesWithoutFilterTakeNothing)
{
    SmartItem<LogInteractive> notices(new LogInteractive(2000));
    EventLog events;
    notices->addListener(&events, &EventLog::onChange);
    // Without a filter an item is refused, and a refused item sends no event.
    EXPECT_FALSE(notices->addItem(makeItem(L"x"), Iid()));
    EXPECT_EQ(notices->getCount(), 0u);
    EXPECT_TRUE(events.events.empty());

    std::unique_ptr<kvo::LogItemFilter> filter(new kvo::LogItemFilter(kvo::LogItemFilter::Any));
    // The pattern and the items share their message and differ in comment, so it is the type that
    // decides: Warning passes, Error does not.
    filter->addPattern(makeItem(L"pattern", kvo::LogType::Warning));
    notices->setFilter(std::move(filter));
    EXPECT_FALSE(notices->addItem(makeItem(L"error"), Iid()));
    EXPECT_TRUE(notices->addItem(makeItem(L"warning", kvo::LogType::Warning), Iid()));
    EXPECT_EQ(commentsOf(*notices, true), (std::vector<std::wstring>{L"warning"}));
    notices->removeListener(&events, &EventLog::onChange);
}

TEST_F(LogSequences, ClearAnnouncesUnlessTheOriginatorIsNone)
{
    SmartItem<LogHistory> history(new LogHistory(10));
    EventLog events;
    history->addListener(&events, &EventLog::onChange);
    history->addItem(makeItem(L"a"), Iid::none());
    // With none() the history is emptied all the same, only silently. The null Iid further down
    // does announce the clearing, and the event carries it as originator.
    history->clear(Iid::none());
    EXPECT_EQ(history->getCount(), 0u);
    EXPECT_TRUE(events.events.empty());
    history->addItem(makeItem(L"a"), Iid::none());
    history->clear(Iid::null());
    EXPECT_EQ(history->getCount(), 0u);
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].originator, Iid::null());
    history->removeListener(&events, &EventLog::onChange);
}

TEST_F(LogSequences, CopyToAnotherHistoryReversesTheOrderAndMoveEmptiesTheSource)
{
    SmartItem<LogHistory> source(new LogHistory(10));
    for (const wchar_t* comment : {L"A", L"B", L"C"})
        source->addItem(makeItem(comment), Iid::none());
    SmartItem<LogHistory> copy(new LogHistory(10));
    // The copy is filled from the newest item to the oldest: C goes in first and A last, which
    // makes A the newest there.
    source->copyTo(*copy, Iid::none());
    EXPECT_EQ(commentsOf(*copy, true), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    // Copying a history to itself must leave it alone; appending while walking it would change the
    // count of 3.
    source->copyTo(*source, Iid::none());
    EXPECT_EQ(source->getCount(), 3u);
    SmartItem<LogHistory> moved(new LogHistory(10));
    source->moveTo(*moved, Iid::none());
    EXPECT_EQ(source->getCount(), 0u);
    EXPECT_EQ(moved->getCount(), 3u);
}

TEST_F(LogSequences, TheUsersIteratorShowsOnlyPermittedTypesOfTheMaker)
{
    // The permission for errors covers fatal errors as well. The foreign error is hidden by its
    // company, the other items by their type.
    permitOnly({BasePermission::LogErrorView});
    SmartItem<LogHistory> history(new LogHistory(100));
    history->addItem(makeItem(L"error", kvo::LogType::Error), Iid::none());
    history->addItem(makeItem(L"warning", kvo::LogType::Warning), Iid::none());
    history->addItem(makeItem(L"fatal", kvo::LogType::FatalError), Iid::none());
    history->addItem(makeItem(L"foreign error", kvo::LogType::Error, kvo::LogCompany::PDFlib), Iid::none());
    history->addItem(makeItem(L"info", kvo::LogType::Info), Iid::none());
    history->addItem(makeItem(L"undefined", kvo::LogType::Undefined), Iid::none());

    std::vector<std::wstring> seen;
    {
        // The block ends the lock before toArray and the second round, which locks again.
        history->lock();
        LogSequenceLockGuard guard(*history);
        for (auto it = history->createIterator(false); !it->isAtEnd(); ++*it)
            seen.push_back(it->getCurrent().getComment());
    }
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"error", L"fatal"}));
    // Permissions restrict the user's iterator only; the stored form holds all six items.
    EXPECT_EQ(storedComments(*history->toArray()).size(), 6u);

    // Items of other companies and infos are now visible too. Warning and undefined stay hidden,
    // and the order is newest first.
    permitOnly({BasePermission::LogErrorView, BasePermission::LogAnyCompanyView, BasePermission::LogInfoView});
    seen.clear();
    history->lock();
    LogSequenceLockGuard guard(*history);
    for (auto it = history->createIterator(true); !it->isAtEnd(); ++*it)
        seen.push_back(it->getCurrent().getComment());
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"info", L"foreign error", L"fatal", L"error"}));
}

TEST_F(LogSequences, ReadingKeepsTheLastStoredItemsUpToTheCapacity)
{
    // A capacity of 3000 holds all 2500 items, so the stored form has more than the reading
    // history can take.
    SmartItem<LogHistory> big(new LogHistory(3000));
    for (int index = 0; index < 2500; ++index)
        big->addItem(makeItem(std::to_wstring(index)), Iid::none());
    big->setName(L"big");
    SmartItem<Array> stored = big->toArray();

    SmartItem<LogHistory> history(new LogHistory(2000));
    EventLog events;
    history->addListener(&events, &EventLog::onChange);
    history->fromArray(*stored, true);
    history->removeListener(&events, &EventLog::onChange);
    EXPECT_EQ(history->getName(), L"big");
    ASSERT_EQ(history->getCount(), 2000u);
    const std::vector<std::wstring> comments = commentsOf(*history, true);
    // Of the items 0 to 2499 the last 2000 are kept, so the oldest one left is 2500 - 2000 = 500.
    EXPECT_EQ(comments.front(), L"2499");
    EXPECT_EQ(comments.back(), L"500");
    // The whole read is announced by a single event and not one for each item; its originator is
    // the history itself.
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].originator, history->getIid());
}

TEST_F(LogSequences, ASummaryMergesRepeatsWhileReading)
{
    SmartItem<LogHistory> history(new LogHistory(10));
    for (const wchar_t* comment : {L"a", L"b", L"c"})
        history->addItem(makeItem(comment), Iid::none());
    // a, b and c have message and type in common and become one entry; the warning makes the
    // second.
    history->addItem(makeItem(L"w", kvo::LogType::Warning), Iid::none());
    SmartItem<LogSummary> summary(new LogSummary(10));
    summary->fromArray(*history->toArray(), false);
    EXPECT_EQ(summary->getCount(), 2u);
}

TEST_F(LogSequences, StoredSequenceWithoutItemsFails)
{
    SmartItem<Array> stored(new Array());
    // A name alone is not enough: without the "LogItems" array reading throws.
    stored->addWString(L"Name", L"x", Iid::none());
    SmartItem<LogHistory> history(new LogHistory(10));
    EXPECT_THROW(history->fromArray(*stored, false), kvo::Exception);
}

TEST_F(LogSequences, DefaultHandlerFeedsItsThreeSequences)
{
    SmartItem<DefaultLogHandler> handler(new DefaultLogHandler());
    std::unique_ptr<kvo::LogItemFilter> filter(new kvo::LogItemFilter(kvo::LogItemFilter::Any));
    // The notices need a filter to take anything. This one lets errors pass, so a and b get in and
    // w does not.
    filter->addPattern(makeItem(L"pattern", kvo::LogType::Error));
    handler->getNotices()->setFilter(std::move(filter));
    handler->handle(makeItem(L"a"));
    handler->handle(makeItem(L"b"));
    handler->handle(makeItem(L"w", kvo::LogType::Warning));
    EXPECT_EQ(handler->getHistory()->getCount(), 3u);
    // a and b are merged as repeats, w stands alone.
    EXPECT_EQ(handler->getSummary()->getCount(), 2u);
    EXPECT_EQ(handler->getNotices()->getCount(), 2u);
    EXPECT_EQ(handler->getHistory()->getName(), L"History");
    EXPECT_EQ(handler->getSummary()->getName(), L"Summary");
    EXPECT_EQ(handler->getNotices()->getName(), L"Notices");

    SmartItem<Array> stored = handler->toArray();
    EXPECT_EQ(stored->getStorableUid(), Uid::DefaultLogHandler);
    // Notices are not stored, so a handler that is read has none.
    EXPECT_FALSE(stored->contains(L"Notices"));
    SmartItem<DefaultLogHandler> read(new DefaultLogHandler());
    read->getNotices()->setFilter(nullptr);
    read->fromArray(*stored, false);
    EXPECT_EQ(read->getHistory()->getCount(), 3u);
    EXPECT_EQ(read->getSummary()->getCount(), 2u);
    EXPECT_EQ(read->getNotices()->getCount(), 0u);

    // Reading replaces: the notices of a handler that had some are emptied.
    handler->fromArray(*stored, true);
    EXPECT_EQ(handler->getNotices()->getCount(), 0u);
    EXPECT_EQ(handler->getHistory()->getCount(), 3u);
}

TEST_F(LogSequences, LogFileDataStoresItsSequencesAndHandler)
{
    SmartItem<LogHistory> history(new LogHistory(10));
    history->setName(L"Conversion");
    history->addItem(makeItem(L"note"), Iid::none());
    SmartItem<LogFileData> data(new LogFileData());
    // The sequence is stored under its name, so "Conversion" becomes its id in "Sequences".
    data->addSequence(history);
    SmartItem<Array> stored = data->toArray();
    EXPECT_EQ(stored->getStorableUid(), Uid::LogFileData);
    EXPECT_FALSE(stored->contains(L"LogHandler"));   // none held and none process-wide
    EXPECT_EQ(stored->getArray(L"Sequences")->getId(0), L"Conversion");

    SmartItem<LogFileData> read(new LogFileData());
    // Set beforehand to show that reading replaces it: the stored form has no handler, so none is
    // left afterwards.
    read->setLogHandler(SmartItem<DefaultLogHandler>(new DefaultLogHandler()));
    read->fromArray(*stored, false);
    ASSERT_EQ(read->getSequenceCount(), 1u);
    EXPECT_EQ(read->getSequence(0)->getName(), L"Conversion");
    EXPECT_FALSE(read->getLogHandler().isValid());

    read->setLogHandler(SmartItem<DefaultLogHandler>(new DefaultLogHandler()));
    SmartItem<Array> withHandler = read->toArray();
    ASSERT_TRUE(withHandler->contains(L"LogHandler"));
    SmartItem<LogFileData> again(new LogFileData());
    // Now the stored form has a handler, and reading brings it back.
    again->fromArray(*withHandler, false);
    EXPECT_TRUE(again->getLogHandler().isValid());
}

TEST_F(LogSequences, LogFileDataWritesTheProcessHandlerUnlessItHoldsJustItsTwoSequences)
{
    SmartItem<DefaultLogHandler> handler(new DefaultLogHandler());
    // Makes the handler the process-wide one through a wrapper; TearDown takes it out again.
    kvo::Log::setLogHandler(new DefaultLogHandlerWrapper(handler));

    // Holding both the summary and the history of the process handler, this data leaves the
    // handler out of its stored form.
    SmartItem<LogFileData> own(new LogFileData());
    own->addSequence(handler->getSummary());
    own->addSequence(handler->getHistory());
    EXPECT_FALSE(own->toArray()->contains(L"LogHandler"));

    SmartItem<LogFileData> other(new LogFileData());
    // With the history alone the handler is written. The stored entry is the very same object and
    // not a copy, as the pointers show.
    other->addSequence(handler->getHistory());
    SmartItem<Array> stored = other->toArray();
    ASSERT_TRUE(stored->contains(L"LogHandler"));
    EXPECT_EQ(stored->getStorable(L"LogHandler").get(), handler.get());
}

TEST_F(LogSequences, FactoryMakesTheSequenceClasses)
{
    for (uint32_t uid : {0x20040u, 0x20042u, 0x20073u, 0x2003Du, 0x2006Fu, 0x20090u}) {
        const struct { uint32_t uid; } c{uid};
        std::unique_ptr<kvo::Identifiable> object(StorableFactory::create(c.uid));
        ASSERT_NE(object, nullptr) << std::hex << c.uid;
        EXPECT_EQ(object->getUid(), c.uid);
        // For the objects that are histories, the factory must have set the capacity to 2000, as
        // it gets nothing but a uid.
        if (auto* history = dynamic_cast<LogHistory*>(object.get())) {
            EXPECT_EQ(history->getCapacity(), 2000u);
        }
    }
}

TEST(ImageMetaData, KeepsItsCreationTimeInTheStoredForm)
{
    SmartItem<ImageMetaData> image(new ImageMetaData(kvo::AnsiTime(int64_t(1386086473))));
    SmartItem<Array> stored = image->toArray();
    // The time is stored as a nested array with a class uid of its own, not as a bare number.
    EXPECT_EQ(stored->getArray(L"Creation Time")->getUid(), Uid::AnsiTimeCustomizable);
    SmartItem<ImageMetaData> read(new ImageMetaData());
    read->fromArray(*stored, false);
    EXPECT_EQ(read->getCreationTime().getTime(), 1386086473);
    SmartItem<Storable> clone = image->createClone();
    EXPECT_EQ(dynamic_cast<ImageMetaData*>(clone.get())->getCreationTime().getTime(), 1386086473);

    // read still has the valid time from before, so a Nil in the stored form must actively reset
    // it to an invalid time.
    stored->setValue(L"Creation Time", new Nil(), Iid::none());
    read->fromArray(*stored, false);
    EXPECT_FALSE(read->getCreationTime().isValid());
}
