// kvo/base/weakpurebody.h
#pragma once

#include "kvo/base/smartbody.h"
#include "kvo/os/mutex.h"

namespace kvo::base {

class WeakPureBody;

// The counted link of a WeakPureBody. Its counter has a section of its own; the os::Mutex base
// is a second section that guards the pointer back to the body (null once the body has gone).
class WeakPureLink : public SmartBodyTmpl<os::Mutex>, public os::Mutex
{
public:
    explicit WeakPureLink(WeakPureBody* body) : m_body(body) {}

    // Read under the body section (lockBody / unlockBody) while using the result.
    WeakPureBody* getBody() const { return m_body; }
    void lockBody() { os::Mutex::lock(); }
    void unlockBody() { os::Mutex::unlock(); }

    using SmartBodyTmpl<os::Mutex>::lock;
    using SmartBodyTmpl<os::Mutex>::tryLock;
    using SmartBodyTmpl<os::Mutex>::unlock;

private:
    friend class WeakPureBody;
    WeakPureBody* m_body;
};

// A body that is not reference-counted but can be observed weakly through its link.
// The derived class cuts the link before it goes.
class WeakPureBody
{
public:
    WeakPureBody();
    WeakPureBody(const WeakPureBody&);
    WeakPureBody& operator=(const WeakPureBody&) { return *this; }
    virtual ~WeakPureBody();

    WeakPureLink* getLink() const { return m_link; }

protected:
    // Under the link's body section the link forgets the body and drops the body's reference.
    void cutLink();

private:
    WeakPureLink* m_link = nullptr;
};

} // namespace kvo::base
