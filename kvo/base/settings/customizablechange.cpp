// kvo/base/settings/customizablechange.cpp
#include "kvo/base/settings/customizablechange.h"

#include "kvo/base/messages.h"
#include "kvo/base/uid.h"
#include "kvo/exception.h"

namespace kvo::base {

// The identifier becomes the first step of the path; the other constructor adds none, for a change
// that names no element.
CustomizableChange::CustomizableChange(const kvo::Iid& sender, const kvo::Iid& originator,
                                       const std::wstring& identifier, int modification)
    : CompositeNotification(sender, originator), m_modification(modification)
{
    prependToPath(identifier);
}

CustomizableChange::CustomizableChange(const kvo::Iid& sender, const kvo::Iid& originator, int modification)
    : CompositeNotification(sender, originator), m_modification(modification)
{
}

uint32_t CustomizableChange::getUid() const
{
    return Uid::CustomizableChange;
}

// Customizable asks this to tell settings changes from other events coming up from below.
bool CustomizableChange::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CustomizableChange || CompositeNotification::isSubclassOf(uid);
}

std::wstring CustomizableChange::getClassName() const
{
    return L"CustomizableChange";
}

// A derived class must override this, or its clones lose the derived part and its
// translateModification.
CustomizableChange* CustomizableChange::createClone() const
{
    return new CustomizableChange(*this);
}

// Reached for numbers that a derived class has not mapped; it throws for every value.
int CustomizableChange::translateModification(unsigned) const
{
    throw kvo::makeException(msg::CanNotTranslateModification, {},
                             KVO_HERE(FNC_translateModification, CLS_CustomizableChange));
}

} // namespace kvo::base
