// kvo/base/threads/functorlistbase.cpp
#include "kvo/base/threads/functorlistbase.h"

#include "kvo/base/messages.h"
#include "kvo/log.h"

#include <stdexcept>

namespace kvo::base {

FunctorListBase::~FunctorListBase()
{
    deleteFunctors();
}

void FunctorListBase::addFunctor(kvo::AutoPointer<FunctorBase> functor)
{
    kvo::os::MutexLock guard(m_lock);
    if (m_checkDuplicates) {
        for (auto& entry : m_entries) {
            // Inactive entries don't count as duplicates, so a functor that was deactivated during
            // a delivery can be added again before its old entry is purged.
            if (entry.active && *entry.functor == *functor)
                throwExceptionForDuplicateFunctor();   // the new functor goes with `functor`
        }
    }
    // The size includes inactive entries that still wait for a purge, not just the active
    // listeners.
    if (m_entries.size() >= MaximumSize)
        throw std::length_error("list<T> too long");
    m_entries.push_back(Entry{std::move(functor), true});
}

void FunctorListBase::deactivateFunctor(FunctorBase& functor)
{
    kvo::os::MutexLock guard(m_lock);
    for (auto& entry : m_entries) {
        // Clears the flag instead of erasing, because a listener may call this from within
        // deliver, whose loop still holds an iterator into the list; an outermost delivery erases
        // the entry later.
        if (entry.active && *entry.functor == functor)
            entry.active = false;
    }
}

// Can return true while getEntryCount is above zero: with two entries, both deactivated but not
// yet purged, this gives true and the count gives 2.
bool FunctorListBase::isEmpty()
{
    kvo::os::MutexLock guard(m_lock);
    for (const auto& entry : m_entries) {
        if (entry.active)
            return false;
    }
    return true;
}

std::size_t FunctorListBase::getEntryCount()
{
    kvo::os::MutexLock guard(m_lock);
    return m_entries.size();
}

void FunctorListBase::deleteFunctors()
{
    kvo::os::MutexLock guard(m_lock);
    m_entries.clear();
}

void FunctorListBase::setCheckDuplicates(bool checkDuplicates)
{
    kvo::os::MutexLock guard(m_lock);
    m_checkDuplicates = checkDuplicates;
}

void FunctorListBase::throwExceptionForDuplicateFunctor()
{
    throw kvo::makeException(msg::FunctorAlreadyInList,
                             KVO_HERE(FNC_throwExceptionForDuplicateFunctor, CLS_FunctorListBase));
}

void FunctorListBase::logListenerException(const kvo::Exception& exception)
{
    // Delivery goes on, but the failure must not vanish.
    kvo::Log::write(exception);
}

} // namespace kvo::base
