// kvo/base/threads/functorlistbase.h
#pragma once

#include "kvo/autopointer.h"
#include "kvo/base/threads/functorbase.h"
#include "kvo/exception.h"
#include "kvo/os/mutex.h"

#include <list>

namespace kvo::base {

// The listener list of one event type: owned functors in registration order, each with an
// active flag, delivered to under the list's own re-entrant lock.
class FunctorListBase : public NonCopyable, public NonAssignable
{
public:
    struct Entry
    {
        kvo::AutoPointer<FunctorBase> functor;
        bool active = true;
    };

    static constexpr std::size_t MaximumSize = 0x3FFFFFFE;

    FunctorListBase() = default;
    ~FunctorListBase();

    kvo::os::Mutex& getLock() { return m_lock; }

    // Appends an active entry and takes the functor over.
    void addFunctor(kvo::AutoPointer<FunctorBase> functor);
    // Clears the active flag of every active entry whose functor equals the given one.
    void deactivateFunctor(FunctorBase& functor);
    // True when no entry is active.
    bool isEmpty();
    void deleteFunctors();

    void setCheckDuplicates(bool checkDuplicates);
    bool getCheckDuplicates() const { return m_checkDuplicates; }

    [[noreturn]] static void throwExceptionForDuplicateFunctor();

    // Calls callFunctor (returns false when the callee is gone) for every active entry in order;
    // a listener's kvo::Exception is logged and delivery goes on; an outermost delivery purges
    // inactive entries.
    template <class CallFunctor>
    void deliver(CallFunctor callFunctor);

    // Number of entries, inactive ones included.
    std::size_t getEntryCount();

private:
    class DepthGuard
    {
    public:
        explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
        ~DepthGuard() { --m_depth; }
        DepthGuard(const DepthGuard&) = delete;
        DepthGuard& operator=(const DepthGuard&) = delete;

    private:
        int& m_depth;
    };

    static void logListenerException(const kvo::Exception& exception);

    kvo::os::Mutex m_lock;
    std::list<Entry> m_entries;
    bool m_checkDuplicates = false;
    int m_deliveryDepth = 0;
};

template <class CallFunctor>
void FunctorListBase::deliver(CallFunctor callFunctor)
{
    kvo::os::MutexLock guard(m_lock);
    DepthGuard depth(m_deliveryDepth);
    for (auto entry = m_entries.begin(); entry != m_entries.end();) {
        if (entry->active) {
            try {
                if (!callFunctor(*entry->functor))
                    entry->active = false;
            } catch (const kvo::FatalException&) {
                throw;
            } catch (const kvo::Exception& exception) {
                logListenerException(exception);
            }
        }
        // The successor is read only now: entries appended by the listener are reached too.
        if (!entry->active && m_deliveryDepth == 1)
            entry = m_entries.erase(entry);
        else
            ++entry;
    }
}

} // namespace kvo::base
