// kvo/base/settings/deferrednotificationlist.cpp
#include "kvo/base/settings/deferrednotificationlist.h"

#include <utility>

namespace kvo::base {

DeferredNotificationList::~DeferredNotificationList()
{
    clear();
}

void DeferredNotificationList::append(FunctorWrapperBase* call)
{
    if (!call)
        return;
    kvo::AutoPointer<FunctorWrapperBase> owned(call);
    m_calls.push_back(owned.get());
    owned.release();
}

void DeferredNotificationList::deliver()
{
    // Taken out first: a call may append to a new list of the same object, never to this batch.
    std::vector<FunctorWrapperBase*> calls;
    calls.swap(m_calls);
    size_t next = 0;
    try {
        for (; next < calls.size(); ++next) {
            kvo::AutoPointer<FunctorWrapperBase> call(calls[next]);
            calls[next] = nullptr;
            call->call();
        }
    } catch (...) {
        for (FunctorWrapperBase* call : calls)
            delete call;
        throw;
    }
}

void DeferredNotificationList::clear()
{
    std::vector<FunctorWrapperBase*> calls;
    calls.swap(m_calls);
    for (FunctorWrapperBase* call : calls)
        delete call;
}

} // namespace kvo::base
