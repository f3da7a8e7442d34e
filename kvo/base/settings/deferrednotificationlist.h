// kvo/base/settings/deferrednotificationlist.h
#pragma once

#include <vector>

#include "kvo/autopointer.h"
#include "kvo/base/threads/functorwrapper.h"
#include "kvo/identifiable.h"

namespace kvo::base {

// The calls raised while an object is written, held back until its outermost write has ended.
class DeferredNotificationList : public NonCopyable, public NonAssignable
{
public:
    DeferredNotificationList() = default;
    ~DeferredNotificationList();

    // Takes the call over and puts it at the end; a null call is ignored.
    void append(FunctorWrapperBase* call);
    template <class T>
    void append(kvo::AutoPointer<T> call)
    {
        append(static_cast<FunctorWrapperBase*>(call.release()));
    }

    // Calls every entry from first to last, then empties the list. A call that throws stops the
    // delivery: the remaining entries are destroyed unsent and the exception goes on.
    void deliver();
    // Destroys every entry.
    void clear();

    bool isEmpty() const { return m_calls.empty(); }
    size_t getSize() const { return m_calls.size(); }

private:
    std::vector<FunctorWrapperBase*> m_calls;
};

} // namespace kvo::base
