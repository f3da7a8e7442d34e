// kvo/mch/cmm/cmmproperties.h
#pragma once

#include "kvo/base/events/changeeventsender.h"
#include "kvo/base/smartweakbody.h"
#include "kvo/iid.h"
#include "kvo/mch/cmm/serialnumber.h"
#include "kvo/os/mutex.h"

namespace kvo::mch::cmm {

class CmmPropertiesCtm;

// The live properties of one machine: its serial number, accuracy and which measuring devices it
// can carry, has and may use. Filled from the stored record by CmmPropertiesCtm::copyTo.
//
// Every member is read and written under a recursive lock of its own, and the change events of
// setSerialNumber and the capability setters are sent while it is held: a listener on the sending
// thread may read the object, but a listener that takes another lock can deadlock against a
// thread that holds that lock and reads these properties.
// Neither copyable nor assignable (the event sender base says so).
class CmmProperties : public base::SmartWeakBodyTmpl<kvo::os::Mutex>, public base::ChangeEventSender
{
public:
    CmmProperties();

    // The sender of this object's change events.
    const kvo::Iid& getIid() const { return m_iid; }

    SerialNumber getSerialNumber() const;
    // The placeholder "XXXX" grants the touch capability, and the video capability for the
    // models 1 to 16, with one change event when that changes something.
    void setSerialNumber(const SerialNumber& serialNumber);

    // Switching a capability off is refused while the serial number does not match its type, and
    // makes the device unavailable (one change event when it was available).
    void setTouchCapability(bool capability);
    void setVideoCapability(bool capability);
    // Without a change event.
    void setTouchProbeAvailable(bool available);
    void setVideoAvailable(bool available);
    void setTouchService(bool service);
    void setVideoService(bool service);
    void setZoomLensAvailable(bool available);
    void setIgnoreControl(bool ignore);

    bool getTouchCapability() const;
    bool isTouchProbeAvailable() const;
    bool getTouchService() const;
    bool getVideoCapability() const;
    bool isVideoAvailable() const;
    bool getVideoService() const;
    bool isMotorizedProbeHeadAvailable() const;
    bool isZoomLensAvailable() const;
    bool getIgnoreControl() const;
    double getAccuracy() const;

    // A change event (kind -1, sender getIid()) to the listeners; none for the none originator.
    void notifyChange(const kvo::Iid& originator);

private:
    // Stores the accuracy and the motorized-head flag, which have no setters of their own.
    friend class CmmPropertiesCtm;

    // Shared by the two capability setters.
    void setCapability(bool& capability, bool& available, bool value);

    const kvo::Iid m_iid;
    mutable kvo::os::Mutex m_propertiesLock;
    bool m_touchCapability = false;
    bool m_touchProbeAvailable = false;
    bool m_touchService = false;
    bool m_videoCapability = false;
    bool m_videoAvailable = false;
    bool m_videoService = false;
    bool m_motorizedProbeHeadAvailable = false;
    bool m_zoomLensAvailable = false;
    bool m_ignoreControl = true;
    SerialNumber m_serialNumber;
    double m_accuracy = 0.0;
};

} // namespace kvo::mch::cmm
