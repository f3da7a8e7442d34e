// kvo/base/threads/weakpurefunctor.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/threads/functorbase.h"
#include "kvo/base/weakpurebody.h"

namespace kvo::base {

// A one-argument functor whose callee (a WeakPureBody) may die at any time: each call reads the
// callee through its weak link under the link's body section, so it cannot go during the call.
template <class T, class R, class A1>
class WeakPureFunctor1 : public CalleeFunctor1<T, R, A1>
{
public:
    WeakPureFunctor1(T* callee, R (T::*function)(A1))
        : CalleeFunctor1<T, R, A1>(callee, function)
        , m_link(callee ? callee->getLink() : nullptr)
    {
    }

    void lock() override
    {
        if (!m_link) {
            this->m_callee = nullptr;
            return;
        }
        m_link->lockBody();
        this->m_callee = dynamic_cast<T*>(m_link->getBody());
    }

    void unlock() override
    {
        if (m_link)
            m_link->unlockBody();
    }

private:
    SmartItem<WeakPureLink> m_link;
};

} // namespace kvo::base
