// kvo/mch/cmm/cmmproperties.cpp
#include "kvo/mch/cmm/cmmproperties.h"

#include "kvo/dev/machinetypeid.h"

namespace kvo::mch::cmm {

namespace {

// The models whose placeholder serial number grants the video capability.
bool hasVideoByDefault(int machineType)
{
    // Both ends are included, and the test relies on the machine type constants being numbered
    // consecutively between them.
    return machineType >= dev::MachineTypeId::Rw220_A && machineType <= dev::MachineTypeId::Rw705_G__;
}

} // namespace

CmmProperties::CmmProperties() = default;

SerialNumber CmmProperties::getSerialNumber() const
{
    kvo::os::MutexLock guard(m_propertiesLock);
    // The copy is made while the lock is held, so the caller gets a value that later changes do
    // not touch.
    return m_serialNumber;
}

void CmmProperties::setSerialNumber(const SerialNumber& serialNumber)
{
    kvo::os::MutexLock guard(m_propertiesLock);
    if (serialNumber.isSuffixXxxx() && (!m_videoCapability || !m_touchCapability)) {
        m_videoCapability = hasVideoByDefault(serialNumber.getMachineType());
        m_touchCapability = true;
        notifyChange(kvo::Iid::null());
    }
    // Stored after the event, so a listener that reads the serial number during it still gets the
    // previous one.
    m_serialNumber = serialNumber;
}

// Both references must name members guarded by m_propertiesLock, as the lock is taken here and not
// by the callers. With a matching serial number and an available device, false clears both flags
// and sends one event; a second false sends none. True stores the capability alone and leaves
// availability as it is, without an event.
void CmmProperties::setCapability(bool& capability, bool& available, bool value)
{
    kvo::os::MutexLock guard(m_propertiesLock);
    // A machine without a valid serial number keeps its capabilities.
    if (!value && !m_serialNumber.isSuffixMatchingType())
        return;
    capability = value;
    if (!value && available) {
        available = false;
        notifyChange(kvo::Iid::null());
    }
}

void CmmProperties::setTouchCapability(bool capability)
{
    setCapability(m_touchCapability, m_touchProbeAvailable, capability);
}

void CmmProperties::setVideoCapability(bool capability)
{
    setCapability(m_videoCapability, m_videoAvailable, capability);
}

namespace {

// The member is passed by reference, so nothing is read or written before the guard is in place. T
// is deduced from both member and value, so the two must have the same type.
template <typename T>
void store(kvo::os::Mutex& lock, T& member, T value)
{
    kvo::os::MutexLock guard(lock);
    member = value;
}

// Returns by value: the copy is complete before the guard releases the lock, whereas a returned
// reference would be read unguarded.
template <typename T>
T load(kvo::os::Mutex& lock, const T& member)
{
    kvo::os::MutexLock guard(lock);
    return member;
}

} // namespace

// Writes the flag without looking at the capability, so callers that set both should set the
// capability first; switching it off later clears this flag again.
void CmmProperties::setTouchProbeAvailable(bool available)
{
    store(m_propertiesLock, m_touchProbeAvailable, available);
}

void CmmProperties::setVideoAvailable(bool available)
{
    store(m_propertiesLock, m_videoAvailable, available);
}

void CmmProperties::setTouchService(bool service)
{
    store(m_propertiesLock, m_touchService, service);
}

void CmmProperties::setVideoService(bool service)
{
    store(m_propertiesLock, m_videoService, service);
}

void CmmProperties::setZoomLensAvailable(bool available)
{
    store(m_propertiesLock, m_zoomLensAvailable, available);
}

void CmmProperties::setIgnoreControl(bool ignore)
{
    store(m_propertiesLock, m_ignoreControl, ignore);
}

bool CmmProperties::getTouchCapability() const
{
    return load(m_propertiesLock, m_touchCapability);
}

bool CmmProperties::isTouchProbeAvailable() const
{
    return load(m_propertiesLock, m_touchProbeAvailable);
}

bool CmmProperties::getTouchService() const
{
    return load(m_propertiesLock, m_touchService);
}

bool CmmProperties::getVideoCapability() const
{
    return load(m_propertiesLock, m_videoCapability);
}

bool CmmProperties::isVideoAvailable() const
{
    return load(m_propertiesLock, m_videoAvailable);
}

bool CmmProperties::getVideoService() const
{
    return load(m_propertiesLock, m_videoService);
}

// This flag has no setter here; CmmPropertiesCtm::copyTo writes it directly under the same lock.
bool CmmProperties::isMotorizedProbeHeadAvailable() const
{
    return load(m_propertiesLock, m_motorizedProbeHeadAvailable);
}

bool CmmProperties::isZoomLensAvailable() const
{
    return load(m_propertiesLock, m_zoomLensAvailable);
}

bool CmmProperties::getIgnoreControl() const
{
    return load(m_propertiesLock, m_ignoreControl);
}

double CmmProperties::getAccuracy() const
{
    return load(m_propertiesLock, m_accuracy);
}

// Takes no lock itself: the setters call it with m_propertiesLock held, CmmPropertiesCtm::copyTo
// without it. Reading m_iid unguarded is fine because it is const.
void CmmProperties::notifyChange(const kvo::Iid& originator)
{
    sendChangeEvent(m_iid, originator, -1, std::wstring());
}

} // namespace kvo::mch::cmm
