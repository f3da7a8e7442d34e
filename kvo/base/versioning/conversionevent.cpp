// kvo/base/versioning/conversionevent.cpp
#include "kvo/base/versioning/conversionevent.h"

#include "kvo/base/uid.h"

namespace kvo::base {

// Leaves the reply false and hasState 0, so a request that no listener answers reads as a refusal.
ConversionEvent::ConversionEvent(const kvo::VersionNumber& fromVersion, const kvo::VersionNumber& toVersion,
                                 const kvo::os::WindowsPath& file)
    : Event(0), m_fromVersion(fromVersion), m_toVersion(toVersion), m_file(file)
{
}

// Setting m_hasState marks a report even when state and detail are both 0.
ConversionEvent::ConversionEvent(const kvo::VersionNumber& fromVersion, const kvo::VersionNumber& toVersion,
                                 int state, int detail, const kvo::os::WindowsPath& file)
    : Event(0)
    , m_fromVersion(fromVersion)
    , m_toVersion(toVersion)
    , m_state(state)
    , m_detail(detail)
    , m_hasState(1)
    , m_file(file)
{
}

uint32_t ConversionEvent::getUid() const
{
    return Uid::ConversionEvent;
}

// Accepts its own uid, then asks the base class, so ancestors match too.
bool ConversionEvent::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ConversionEvent || Event::isSubclassOf(uid);
}

std::wstring ConversionEvent::getClassName() const
{
    return L"ConversionEvent";
}

// The copy carries the current reply and state; the caller receives a raw pointer to it.
ConversionEvent* ConversionEvent::createClone() const
{
    return new ConversionEvent(*this);
}

} // namespace kvo::base
