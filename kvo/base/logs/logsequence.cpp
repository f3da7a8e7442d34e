// kvo/base/logs/logsequence.cpp
#include "kvo/base/logs/logsequence.h"

#include "kvo/base/array/array.h"
#include "kvo/base/logs/storablelogitem.h"
#include "kvo/base/permissions/basepermissions.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exceptionassert.h"
#include "kvo/logitem.h"
#include "kvo/logitemfilter.h"
#include "kvo/permissions.h"

#include <algorithm>

namespace kvo::base {

namespace {

// Holds log items in memory as bounded lists that can be filtered, walked, copied and stored. An
// item passes addItem, which takes the lock, asks accepts, lets the virtual add store or merge it,
// and then announces the change. The subclasses differ in just those two hooks: the summary merges
// repeats in add, and the interactive list is stricter in accepts. Items are owned by raw pointer
// with the newest at the front, and iterators, storing and eviction all rely on that order.
const std::wstring keyName = L"Name";
const std::wstring keyLogItems = L"LogItems";

// The one flag set of the sequences' change events: bit 1.
constexpr int SequenceEventFlags = 2;

// Unlocks on every way out of a scope that locked the sequence.
class SequenceLock
{
public:
    // Guards nest: moveTo holds one while copyTo and clear take their own on the same sequence, so
    // the lock must allow re-entry by the thread that holds it.
    explicit SequenceLock(LogSequence& sequence) : m_sequence(sequence) { m_sequence.lock(); }
    ~SequenceLock() { m_sequence.unlock(); }
    SequenceLock(const SequenceLock&) = delete;
    SequenceLock& operator=(const SequenceLock&) = delete;

private:
    LogSequence& m_sequence;
};

} // namespace

// ---- Iterators

LogSequenceIterator::LogSequenceIterator(bool newestFirst, std::unique_ptr<kvo::LogItemFilter> filter)
    : m_newestFirst(newestFirst), m_filter(std::move(filter))
{
}

LogSequenceIterator::~LogSequenceIterator() = default;

LogSequenceIterator& LogSequenceIterator::operator++()
{
    if (!isAtEnd())
        advance();
    skipRejected();
    return *this;
}

void LogSequenceIterator::skipRejected()
{
    // A missing filter and a filter without patterns both let every item through. The end test
    // comes first because getCurrent needs a valid position.
    while (!isAtEnd() && m_filter && m_filter->hasPatterns() && !m_filter->matches(getCurrent()))
        advance();
}

// Walks a history by counting steps from the chosen end instead of holding a container iterator.
// It takes no lock itself, so a walk that needs a stable list must run under the sequence's lock,
// as fillArray does.
class LogHistoryIterator : public LogSequenceIterator
{
public:
    LogHistoryIterator(LogHistory* history, bool newestFirst, std::unique_ptr<kvo::LogItemFilter> filter)
        : LogSequenceIterator(newestFirst, std::move(filter)), m_history(history)
    {
        // Moves to the first accepted item. The base constructor could not do this, since the
        // virtual calls need this class and its m_history to be in place.
        skipRejected();
    }

    bool isAtEnd() const override { return m_position >= m_history->m_items.size(); }
    void advance() override { ++m_position; }
    const kvo::LogItemBase& getCurrent() const override
    {
        const auto& items = m_history->m_items;
        // With three items, step 0 gives index 0 when newest comes first, and index 3 - 1 - 0 = 2,
        // the oldest, otherwise.
        return isNewestFirst() ? *items[m_position] : *items[items.size() - 1 - m_position];
    }

private:
    LogHistory* m_history;             // the caller keeps it alive while iterating; it may live on the stack
    size_t m_position = 0;             // steps taken from the first item of the direction
};

// ---- LogSequence

LogSequence::LogSequence() = default;

LogSequence::~LogSequence() = default;

uint32_t LogSequence::getUid() const
{
    return Uid::LogSequence;
}

bool LogSequence::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LogSequence || Storable::isSubclassOf(uid);
}

std::wstring LogSequence::getClassName() const
{
    return L"LogSequence";
}

SmartItem<Storable> LogSequence::createClone() const
{
    return {};
}

void LogSequence::moveTo(LogSequence& target, const kvo::Iid& originator)
{
    // Held over both steps, so an item added by another thread cannot arrive after the copy and be
    // cleared without having been copied.
    SequenceLock guard(*this);
    copyTo(target, originator);
    clear(originator);
}

bool LogSequence::accepts(const kvo::LogItemBase& item) const
{
    // Without a filter everything is accepted; LogInteractive reverses this default.
    return !m_filter || m_filter->matches(item);
}

bool LogSequence::addItem(const kvo::LogItemBase& item, const kvo::Iid& originator)
{
    SequenceLock guard(*this);
    if (!accepts(item))
        return false;
    // A summary that only counted a repeat answers false, but the change is still announced.
    const bool stored = add(item);
    sendSequenceChange(originator);
    return stored;
}

std::unique_ptr<LogSequenceIterator> LogSequence::createIterator(bool newestFirst)
{
    // Callers see only the log types the current user may view. Storing passes no filter and so
    // keeps every item.
    return makeIterator(newestFirst, createLogItemTypeFilter());
}

const kvo::LogItemFilter* LogSequence::getFilter()
{
    SequenceLock guard(*this);
    // The sequence keeps ownership, and the lock ends with this call. The pointer is valid only
    // until setFilter replaces the filter.
    return m_filter.get();
}

void LogSequence::setFilter(std::unique_ptr<kvo::LogItemFilter> filter)
{
    SequenceLock guard(*this);
    m_filter = std::move(filter);
}

void LogSequence::sendSequenceChange(const kvo::Iid& originator)
{
    sendChangeEvent(SequenceEventFlags, m_iid, originator, -1, std::wstring());
}

void LogSequence::fillArray(Array& array)
{
    SequenceLock guard(*this);
    array.disableIdentifierCheck();
    array.addWString(keyName, m_name, kvo::Iid::none());
    SmartItem<Array> items(new Array());
    items->disableIdentifierCheck();
    items->reserve(getCount());
    // Oldest first, because loading pushes each item to the front. A list C, B, A is stored as A,
    // B, C, and pushing those in turn gives C, B, A again.
    for (auto it = makeIterator(false, nullptr); !it->isAtEnd(); ++*it) {
        SmartItem<Array> stored(new Array());
        StorableLogItem::storeItem(it->getCurrent(), *stored);
        items->addArray(stored, kvo::Iid::none());
    }
    array.addArray(keyLogItems, items, kvo::Iid::none());
}

void LogSequence::fromArray(const Array& stored, bool notify)
{
    Array& array = const_cast<Array&>(stored);
    SequenceLock guard(*this);
    clear(kvo::Iid::none());
    m_name = array.getWString(keyName);
    KVO_ASSERT(array.getType(keyLogItems) == ValueTypeCode::Array);
    SmartItem<Array> items = array.getArray(keyLogItems);
    const unsigned count = items->getSize();
    for (unsigned index = 0; index < count; ++index) {
        SmartItem<Array> element = items->getArray(index);
        KVO_ASSERT(element.isValid());
        StorableLogItem item;
        item.fromArray(*element, false);
        // Calls add and not addItem, so stored items are not tested against the filter and do not
        // each send a change event. In a summary, matching items are still merged.
        add(item);
    }
    // One event for the whole load, with the sequence itself as originator.
    if (notify)
        sendSequenceChange(m_iid);
}

// ---- LogHistory

LogHistory::LogHistory(uint32_t capacity) : m_capacity(capacity)
{
}

LogHistory::~LogHistory()
{
    // The list owns its items, so each pointer in it must be deleted exactly once: here, in clear
    // or on eviction.
    for (kvo::LogItemBase* item : m_items)
        delete item;
}

uint32_t LogHistory::getUid() const
{
    return Uid::LogHistory;
}

bool LogHistory::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LogHistory || LogSequence::isSubclassOf(uid);
}

std::wstring LogHistory::getClassName() const
{
    return L"LogHistory";
}

std::unique_ptr<LogSequenceIterator> LogHistory::makeIterator(bool newestFirst,
                                                              std::unique_ptr<kvo::LogItemFilter> filter)
{
    return std::make_unique<LogHistoryIterator>(this, newestFirst, std::move(filter));
}

void LogHistory::clear(const kvo::Iid& originator)
{
    SequenceLock guard(*this);
    for (kvo::LogItemBase* item : m_items)
        delete item;
    m_items.clear();
    sendSequenceChange(originator);
}

void LogHistory::copyTo(LogSequence& target, const kvo::Iid& originator)
{
    if (&target == this)
        return;   // adding to the queue being walked would invalidate the walk
    SequenceLock guard(*this);
    // Goes through the target's addItem, so the target's own filter decides, the target stores its
    // own clone, and each accepted item sends an event from the target.
    for (kvo::LogItemBase* item : m_items)
        target.addItem(*item, originator);
}

uint32_t LogHistory::getCount() const
{
    // Locks the mutex directly because SequenceLock needs a non-const sequence.
    kvo::os::MutexLock guard(m_sequenceLock);
    return static_cast<uint32_t>(m_items.size());
}

bool LogHistory::add(const kvo::LogItemBase& item)
{
    pushNewest(item);
    return true;
}

void LogHistory::pushNewest(const kvo::LogItemBase& item)
{
    // The list keeps its own clone, so the caller's item may end after the call. The unique_ptr
    // frees the clone on the early return and if push_front throws.
    std::unique_ptr<kvo::LogItemBase> copy(kvo::LogItemBase::cloneLogItem(item));
    // Must come before the size test: with capacity 0 an empty list would pass 0 >= 0, and back()
    // would be called on an empty container.
    if (m_capacity == 0)
        return;   // keeps nothing
    // Evicts the oldest item before inserting. With capacity 2 and C, B in the list, adding D
    // deletes B and leaves D, C.
    if (m_items.size() >= m_capacity) {
        delete m_items.back();
        m_items.pop_back();
    }
    m_items.push_front(copy.get());
    copy.release();
}

// ---- LogSummary

LogSummary::LogSummary(uint32_t capacity) : LogHistory(capacity)
{
}

uint32_t LogSummary::getUid() const
{
    return Uid::LogSummary;
}

bool LogSummary::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LogSummary || LogHistory::isSubclassOf(uid);
}

std::wstring LogSummary::getClassName() const
{
    return L"LogSummary";
}

bool LogSummary::add(const kvo::LogItemBase& item)
{
    // A linear search from the newest item; the first stored item that matches takes the repeat.
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&item](const kvo::LogItemBase* stored) { return stored->matchesAllOf(item); });
    if (found == m_items.end())
        return LogHistory::add(item);
    // The pointer is saved first because erase invalidates the iterator. Erasing removes the list
    // entry but not the item, which returns at the front with a higher count. A repeat of B in C,
    // B, A gives B, C, A, so the size is unchanged and no eviction is needed.
    kvo::LogItemBase* repeated = *found;
    m_items.erase(found);
    repeated->incrementCount();
    m_items.push_front(repeated);
    return false;
}

// ---- LogInteractive

LogInteractive::LogInteractive(uint32_t capacity) : LogHistory(capacity)
{
}

uint32_t LogInteractive::getUid() const
{
    return Uid::LogInteractive;
}

bool LogInteractive::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LogInteractive || LogHistory::isSubclassOf(uid);
}

std::wstring LogInteractive::getClassName() const
{
    return L"LogInteractive";
}

bool LogInteractive::accepts(const kvo::LogItemBase& item) const
{
    const kvo::LogItemFilter* filter = getFilterUnlocked();   // addItem holds the lock
    // Without a filter nothing is accepted, so the list stays empty until setFilter is called with
    // one.
    return filter && filter->matches(item);
}

// ---- The user's log-type filter

std::unique_ptr<kvo::LogItemFilter> createLogItemTypeFilter()
{
    struct Row
    {
        BasePermission permission;
        int type;
    };
    // Pairs each viewing permission with the log type it opens. FatalError has no row because it
    // is added without a permission check.
    static const Row rows[] = {
        {BasePermission::LogDebugOnlyView, kvo::LogType::DebugOnly},
        {BasePermission::LogDevelopmentView, kvo::LogType::Development},
        {BasePermission::LogDiagnosticView, kvo::LogType::Diagnostic},
        {BasePermission::LogErrorView, kvo::LogType::Error},
        {BasePermission::LogFailureView, kvo::LogType::Failure},
        {BasePermission::LogInfoView, kvo::LogType::Info},
        {BasePermission::LogInternalErrorView, kvo::LogType::InternalError},
        {BasePermission::LogProfileView, kvo::LogType::Profile},
        {BasePermission::LogTraceView, kvo::LogType::Trace},
        {BasePermission::LogWarningView, kvo::LogType::Warning},
    };
    // Settled once and shared by all patterns: 0 for users who may view any company, otherwise
    // Maker.
    const int company = kvo::isPermitted(getBasePermission(BasePermission::LogAnyCompanyView)) ? 0 : kvo::LogCompany::Maker;
    // Any lets an item through when one pattern matches; the patterns name different types, so no
    // item could match them all.
    std::unique_ptr<kvo::LogItemFilter> filter(new kvo::LogItemFilter(kvo::LogItemFilter::Any));
    auto addPattern = [&filter, company](int type) {
        StorableLogItem pattern;
        pattern.set(nullptr, nullptr, 0, company, type, nullptr, kvo::LogImportance::Normal, std::wstring(),
                    pattern.getTime(), 1);
        filter->addPattern(pattern);
    };
    for (const Row& row : rows) {
        if (kvo::isPermitted(getBasePermission(row.permission)))
            addPattern(row.type);
    }
    // Added for every user, which also keeps the filter from being empty. An iterator treats a
    // filter without patterns as no filter, so a user with no viewing permission would otherwise
    // see everything.
    addPattern(kvo::LogType::FatalError);
    return filter;
}

} // namespace kvo::base
