// kvo/base/events/notification.h
#pragma once

#include "kvo/base/events/event.h"
#include "kvo/iid.h"

namespace kvo::base {

// An event that names its sender and the originator on whose behalf the change was made.
class Notification : public Event
{
public:
    Notification(const kvo::Iid& sender, const kvo::Iid& originator);
    Notification(const kvo::Iid& sender, int senderClassUid, const kvo::Iid& originator);
    Notification(int flags, const kvo::Iid& sender, const kvo::Iid& originator);
    Notification(const Notification& other) = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    Notification* createClone() const override;
    void dump(Writer& writer) const override;

    const kvo::Iid& getSender() const { return m_sender; }
    int getSenderClassUid() const { return m_senderClassUid; }
    const kvo::Iid& getOriginator() const { return m_originator; }

protected:
    // ", Sender = ..." and ", Originator = ..." for identities that are not null.
    static void dumpIdentity(Writer& writer, const char* label, const kvo::Iid& identity);

    kvo::Iid m_sender;
    int m_senderClassUid;
    kvo::Iid m_originator;
};

} // namespace kvo::base
