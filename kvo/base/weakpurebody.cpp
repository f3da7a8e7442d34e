// kvo/base/weakpurebody.cpp
#include "kvo/base/weakpurebody.h"

namespace kvo::base {

WeakPureBody::WeakPureBody() : m_link(new WeakPureLink(this))
{
    m_link->addRef();
}

WeakPureBody::WeakPureBody(const WeakPureBody&) : m_link(new WeakPureLink(this))
{
    m_link->addRef();
}

// A derived class that forgot to cut the link must not leave observers with a dangling body.
WeakPureBody::~WeakPureBody()
{
    cutLink();
}

void WeakPureBody::cutLink()
{
    WeakPureLink* link = m_link;
    if (!link)
        return;
    bool last = false;
    {
        os::MutexLock guard(static_cast<os::Mutex&>(*link));
        link->m_body = nullptr;
        last = link->release();
    }
    if (last)
        delete link;
    m_link = nullptr;
}

} // namespace kvo::base
