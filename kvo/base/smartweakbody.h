// kvo/base/smartweakbody.h
#pragma once

#include "kvo/base/smartbody.h"
#include "kvo/base/threads/mutexwrapper.h"
#include "kvo/os/mutex.h"

namespace kvo::base {

// The counted link between a weak body and its weak pointers. The body holds one reference and
// every weak pointer one more, so the link outlives the body and tells whether it still lives.
template <typename M>
class WeakLink : public SmartBodyTmpl<M>
{
public:
    WeakLink() = default;
    WeakLink(const WeakLink&) = delete;
    WeakLink& operator=(const WeakLink&) = delete;

    bool isValid() const
    {
        typename SmartBodyTmpl<M>::Guard guard(this->m_lock);
        return m_valid;
    }
    void setValid(bool valid)
    {
        typename SmartBodyTmpl<M>::Guard guard(this->m_lock);
        m_valid = valid;
    }
    M* getMutex() const { return &this->m_lock; }

private:
    bool m_valid = false;
};

// A reference-counted body that can be observed weakly; it shares its link's critical section.
template <typename M>
class SmartWeakBodyTmpl : public SmartBodyTmpl<MutexWrapper<M>>
{
public:
    SmartWeakBodyTmpl() { attachNewLink(); }
    SmartWeakBodyTmpl(const SmartWeakBodyTmpl&) : SmartBodyTmpl<MutexWrapper<M>>() { attachNewLink(); }
    SmartWeakBodyTmpl& operator=(const SmartWeakBodyTmpl&) { return *this; }
    ~SmartWeakBodyTmpl() override
    {
        m_link->setValid(false);
        if (m_link->release())
            delete m_link;
    }

    bool release() override
    {
        const bool last = SmartBodyTmpl<MutexWrapper<M>>::release();
        if (last)
            m_link->setValid(false);
        return last;
    }

    WeakLink<M>* getWeakLink() const { return m_link; }

private:
    void attachNewLink()
    {
        m_link = new WeakLink<M>();
        m_link->addRef();
        m_link->setValid(true);
        this->m_lock.setMutex(m_link->getMutex());
    }

    WeakLink<M>* m_link = nullptr;
};

using SmartWeakBody = SmartWeakBodyTmpl<os::Mutex>;

} // namespace kvo::base
