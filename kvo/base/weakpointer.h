// kvo/base/weakpointer.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/smartweakbody.h"

namespace kvo::base {

// A weak pointer to a weak body (a SmartWeakBody descendant): it keeps the body's link alive,
// not the body, and yields a smart pointer only while the body lives.
template <typename T>
class WeakPointer
{
public:
    WeakPointer() = default;
    WeakPointer(T* body) { assign(body); }
    WeakPointer(const SmartItem<T>& body) { assign(body.get()); }

    WeakPointer& operator=(T* body)
    {
        assign(body);
        return *this;
    }
    WeakPointer& operator=(const SmartItem<T>& body)
    {
        assign(body.get());
        return *this;
    }

    // A smart pointer to the body, empty when there is none or it has gone.
    SmartItem<T> lock() const
    {
        SmartItem<T> result;
        if (m_link.isNull())
            return result;
        os::MutexLock guard(m_link->getMutex());
        if (m_link->isValid())
            result = m_body;
        return result;
    }

    bool isNull() const { return m_link.isNull(); }
    void reset()
    {
        m_link.reset();
        m_body = nullptr;
    }

private:
    void assign(T* body)
    {
        if (!body || body->isDead()) {
            reset();
            return;
        }
        m_link = body->getWeakLink();
        m_body = body;
    }

    SmartItem<WeakLink<os::Mutex>> m_link;
    T* m_body = nullptr;
};

} // namespace kvo::base
