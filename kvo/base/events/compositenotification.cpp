// kvo/base/events/compositenotification.cpp
#include "kvo/base/events/compositenotification.h"

#include "kvo/base/storage/writer.h"
#include "kvo/base/uid.h"

namespace kvo::base {

// The path starts out null and the relayed mark false; both are filled in later, while the
// notification travels.
CompositeNotification::CompositeNotification(const kvo::Iid& sender, const kvo::Iid& originator)
    : Notification(sender, originator)
{
}

// The path is owned through a pointer, so it is copied in depth. A clone can then be given further
// identifiers without changing the path of the notification it came from.
CompositeNotification::CompositeNotification(const CompositeNotification& other)
    : Notification(other)
    , m_path(other.m_path ? new WStringPath(*other.m_path) : nullptr)
    , m_relayed(other.m_relayed)
{
}

uint32_t CompositeNotification::getUid() const
{
    return Uid::CompositeNotification;
}

bool CompositeNotification::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CompositeNotification || Notification::isSubclassOf(uid);
}

std::wstring CompositeNotification::getClassName() const
{
    return L"CompositeNotification";
}

CompositeNotification* CompositeNotification::createClone() const
{
    return new CompositeNotification(*this);
}

// Relaying runs from the change outwards, so each node puts its identifier in front: calls with c,
// then b, then a leave the path a, b, c.
void CompositeNotification::prependToPath(const std::wstring& identifier)
{
    if (!m_path)
        m_path.reset(new WStringPath);
    m_path->prepend(identifier);
}

void CompositeNotification::dump(Writer& writer) const
{
    writer << "CompositeNotification";
    dumpComposite(writer);
}

// Kept apart from dump so that a derived class can write its own name first and then the same
// details.
void CompositeNotification::dumpComposite(Writer& writer) const
{
    dumpIdentity(writer, ", Sender = ", m_sender);
    dumpIdentity(writer, ", Originator = ", m_originator);
    if (m_path)
        writer << ", Path = L\"" << m_path->toWString() << "\"";
}

} // namespace kvo::base
