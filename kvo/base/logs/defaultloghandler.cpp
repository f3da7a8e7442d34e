// kvo/base/logs/defaultloghandler.cpp
#include "kvo/base/logs/defaultloghandler.h"

#include "kvo/base/array/array.h"
#include "kvo/base/exitfunctions.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/uid.h"

namespace kvo::base {

namespace {

// Spreads one logged item over three bounded lists, and saves and restores two of them. Items
// enter through handle, directly or by way of the wrapper, and each list then decides by its own
// rules whether to keep the item. The getters hand out the live lists, not copies. A separate
// process-wide holder is created empty on first request and deleted by an exit function.
constexpr uint32_t Capacity = 2000;
const std::wstring keyHistory = L"History";
const std::wstring keySummary = L"Summary";

// A plain pointer, so the release happens when the exit function runs and not during static
// destruction.
SmartItem<DefaultLogHandler>* holder = nullptr;

void releaseHolder()
{
    delete holder;
    holder = nullptr;
}

} // namespace

DefaultLogHandler::DefaultLogHandler()
    : m_history(new LogHistory(Capacity)), m_summary(new LogSummary(Capacity)), m_notices(new LogInteractive(Capacity))
{
    m_history->setName(L"History");
    m_summary->setName(L"Summary");
    m_notices->setName(L"Notices");
}

DefaultLogHandler::~DefaultLogHandler() = default;

uint32_t DefaultLogHandler::getUid() const
{
    return Uid::DefaultLogHandler;
}

bool DefaultLogHandler::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::DefaultLogHandler || Storable::isSubclassOf(uid);
}

std::wstring DefaultLogHandler::getClassName() const
{
    return L"DefaultLogHandler";
}

SmartItem<Storable> DefaultLogHandler::createClone() const
{
    return {};
}

void DefaultLogHandler::handle(const kvo::LogItemBase& item)
{
    // Held across all three adds, so items logged from several threads reach the lists in the same
    // order.
    kvo::os::MutexLock guard(m_handlerLock);
    m_history->addItem(item, kvo::Iid::null());
    m_summary->addItem(item, kvo::Iid::null());
    m_notices->addItem(item, kvo::Iid::null());
}

SmartItem<LogHistory> DefaultLogHandler::getHistory() const
{
    return m_history;
}

SmartItem<LogSummary> DefaultLogHandler::getSummary() const
{
    return m_summary;
}

SmartItem<LogInteractive> DefaultLogHandler::getNotices() const
{
    return m_notices;
}

void DefaultLogHandler::fillArray(Array& array)
{
    array.addArray(keyHistory, m_history->toArray(), kvo::Iid::none());
    array.addArray(keySummary, m_summary->toArray(), kvo::Iid::none());
}

void DefaultLogHandler::fromArray(const Array& stored, bool notify)
{
    Array& array = const_cast<Array&>(stored);
    m_history->fromArray(*array.getArray(keyHistory), notify);
    m_summary->fromArray(*array.getArray(keySummary), notify);
    // Notices have no stored form, so old ones are dropped rather than left beside the newly
    // loaded lists.
    m_notices->clear(notify ? kvo::Iid::null() : kvo::Iid::none());
}

void DefaultLogHandlerWrapper::handle(const kvo::LogItemBase& item)
{
    m_handler->handle(item);
}

SmartItem<DefaultLogHandler>& getDefaultLogHandlerHolder()
{
    // The initialiser of the static runs once, so repeated calls register the exit function a
    // single time.
    static const bool registered = [] {
        registerExitFunction(&releaseHolder, 0);
        return true;
    }();
    (void)registered;
    if (!holder)
        holder = new SmartItem<DefaultLogHandler>();
    return *holder;
}

} // namespace kvo::base
