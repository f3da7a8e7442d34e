// kvo/base/events/event.cpp
#include "kvo/base/events/event.h"

#include "kvo/base/storage/writer.h"
#include "kvo/base/uid.h"

namespace kvo::base {

Event::Event(int flags)
    : m_flags(flags)
{
}

// A clone made for relaying must not ask to be cloned again, so that one bit is masked out and the
// others stay: flags 5 become 5 & ~4 = 1.
Event::Event(const Event& other)
    : SmartBodyTmpl<kvo::os::Mutex>(other)
    , kvo::Cloneable(other)
    , m_flags(other.m_flags & ~CloneBeforeRelay)
{
}

uint32_t Event::getUid() const
{
    return Uid::Event;
}

// The last step of the uid chain for events; what is not matched here is left to Cloneable.
bool Event::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Event || kvo::Cloneable::isSubclassOf(uid);
}

std::wstring Event::getClassName() const
{
    return L"Event";
}

void Event::dump(Writer& writer) const
{
    writer << "Event";
}

} // namespace kvo::base
