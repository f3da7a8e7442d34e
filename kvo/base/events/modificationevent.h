// kvo/base/events/modificationevent.h
#pragma once

#include "kvo/base/events/notification.h"

namespace kvo::base {

// A notification with a modification number of its sender's class.
class ModificationEvent : public Notification
{
public:
    ModificationEvent(const kvo::Iid& sender, const kvo::Iid& originator, int modification, int modificationUid);
    ModificationEvent(const kvo::Iid& sender, int senderClassUid, const kvo::Iid& originator, int modification,
                      int modificationUid);
    ModificationEvent(int flags, const kvo::Iid& sender, const kvo::Iid& originator, int modification,
                      int modificationUid);
    ModificationEvent(const ModificationEvent& other) = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    ModificationEvent* createClone() const override;

    int getModification() const { return m_modification; }
    // The class uid whose modification numbering the number follows; 0 when not given.
    int getModificationUid() const { return m_modificationUid; }

protected:
    int m_modification;
    int m_modificationUid;
};

} // namespace kvo::base
