// kvo/base/settings/customizablechange.h
#pragma once

#include "kvo/base/events/compositenotification.h"

namespace kvo::base {

// The change notification of settings objects, with a modification number.
class CustomizableChange : public CompositeNotification
{
public:
    // The identifier is put in front of the path.
    CustomizableChange(const kvo::Iid& sender, const kvo::Iid& originator, const std::wstring& identifier,
                       int modification);
    CustomizableChange(const kvo::Iid& sender, const kvo::Iid& originator, int modification);
    CustomizableChange(const CustomizableChange& other) = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    CustomizableChange* createClone() const override;

    int getModification() const { return m_modification; }

    // Maps a modification number of the sender's class to the common numbering; derived
    // classes map their own numbers and leave the others to this one, which knows none.
    virtual int translateModification(unsigned modification) const;

private:
    int m_modification;
};

} // namespace kvo::base
