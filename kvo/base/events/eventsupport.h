// kvo/base/events/eventsupport.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/smartweakbody.h"
#include "kvo/base/threads/eventpostthread.h"
#include "kvo/base/threads/functorlistbase.h"

namespace kvo::base {

// The reference-counted listener list of one event type, holding the shared event-posting
// thread while it lives.
template <class T>
class EventSupport : public SmartWeakBodyTmpl<kvo::os::Mutex>, public FunctorListBase
{
public:
    EventSupport() : m_eventPostThread(EventPostThread::getInstance()) {}

    ~EventSupport() override
    {
        m_eventPostThread.reset();   // the last release stops the worker
        deleteFunctors();
    }

private:
    SmartItem<EventPostThread> m_eventPostThread;
};

} // namespace kvo::base
