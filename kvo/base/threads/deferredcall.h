// kvo/base/threads/deferredcall.h
#pragma once

#include "kvo/base/settings/deferrednotificationlist.h"
#include "kvo/base/threads/functorwrapper.h"

#include <utility>

namespace kvo::base {

// A call held back in a pending list; what the callable captures (smart items above all) stays
// alive until the call has run or the list is dropped.
template <class F>
class DeferredCall final : public FunctorWrapperBase
{
public:
    explicit DeferredCall(F function) : m_function(std::move(function)) {}

    bool call() override
    {
        m_function();
        return true;
    }

private:
    F m_function;
};

// Appends the call to the list, or runs it at once when there is no list (nothing holds it back).
template <class F>
void appendOrCall(DeferredNotificationList* list, F function)
{
    if (!list) {
        function();
        return;
    }
    list->append(new DeferredCall<F>(std::move(function)));
}

} // namespace kvo::base
