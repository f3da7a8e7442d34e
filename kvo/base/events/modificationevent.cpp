// kvo/base/events/modificationevent.cpp
#include "kvo/base/events/modificationevent.h"

#include "kvo/base/uid.h"

namespace kvo::base {

// The sender's class uid is not given here and stays 0 in Notification, whose dump then leaves it
// out.
ModificationEvent::ModificationEvent(const kvo::Iid& sender, const kvo::Iid& originator, int modification,
                                     int modificationUid)
    : Notification(sender, originator), m_modification(modification), m_modificationUid(modificationUid)
{
}

// The only form that records the sender's class uid. It may differ from the modification uid,
// which names the class whose numbering is used, so the two are stored separately.
ModificationEvent::ModificationEvent(const kvo::Iid& sender, int senderClassUid, const kvo::Iid& originator,
                                     int modification, int modificationUid)
    : Notification(sender, senderClassUid, originator)
    , m_modification(modification)
    , m_modificationUid(modificationUid)
{
}

// The flags reach Event unchanged; as in the first form, the sender's class uid stays 0.
ModificationEvent::ModificationEvent(int flags, const kvo::Iid& sender, const kvo::Iid& originator,
                                     int modification, int modificationUid)
    : Notification(flags, sender, originator), m_modification(modification), m_modificationUid(modificationUid)
{
}

uint32_t ModificationEvent::getUid() const
{
    return Uid::ModificationEvent;
}

bool ModificationEvent::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ModificationEvent || Notification::isSubclassOf(uid);
}

std::wstring ModificationEvent::getClassName() const
{
    return L"ModificationEvent";
}

// Must be overridden at each level: an inherited version would build an object of the base class
// and drop the fields added below it.
ModificationEvent* ModificationEvent::createClone() const
{
    return new ModificationEvent(*this);
}

} // namespace kvo::base
