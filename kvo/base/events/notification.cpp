// kvo/base/events/notification.cpp
#include "kvo/base/events/notification.h"

#include "kvo/base/storage/writer.h"
#include "kvo/base/uid.h"

namespace kvo::base {

// Flags and sender class uid both start at 0, which stands for no flags and no class given.
Notification::Notification(const kvo::Iid& sender, const kvo::Iid& originator)
    : Event(0), m_sender(sender), m_senderClassUid(0), m_originator(originator)
{
}

Notification::Notification(const kvo::Iid& sender, int senderClassUid, const kvo::Iid& originator)
    : Event(0), m_sender(sender), m_senderClassUid(senderClassUid), m_originator(originator)
{
}

// Takes the flags as its first argument, so the int in front tells it apart from the form with a
// sender class uid in second place.
Notification::Notification(int flags, const kvo::Iid& sender, const kvo::Iid& originator)
    : Event(flags), m_sender(sender), m_senderClassUid(0), m_originator(originator)
{
}

uint32_t Notification::getUid() const
{
    return Uid::Notification;
}

bool Notification::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Notification || Event::isSubclassOf(uid);
}

std::wstring Notification::getClassName() const
{
    return L"Notification";
}

// Copies through the defaulted constructor, which still clears CloneBeforeRelay because Event's
// copy constructor does.
Notification* Notification::createClone() const
{
    return new Notification(*this);
}

void Notification::dumpIdentity(Writer& writer, const char* label, const kvo::Iid& identity)
{
    // A null identity is skipped together with its label, so the line never shows a label without
    // a value.
    if (identity == kvo::Iid::null())
        return;
    writer << label << identity.toWString();
}

// Derived dumps call this to finish their own line, so it writes no line end and starts with the
// class name even when text precedes it.
void Notification::dump(Writer& writer) const
{
    writer << "Notification";
    dumpIdentity(writer, ", Sender = ", m_sender);
    if (m_senderClassUid != 0)
        writer << ", SenderClassUid = " << m_senderClassUid;
    dumpIdentity(writer, ", Originator = ", m_originator);
}

} // namespace kvo::base
