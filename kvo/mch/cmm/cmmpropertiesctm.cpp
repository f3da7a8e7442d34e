// kvo/mch/cmm/cmmpropertiesctm.cpp
#include "kvo/mch/cmm/cmmpropertiesctm.h"

#include "kvo/base/settings/lockguard.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/dev/machinetypeid.h"
#include "kvo/dev/subrecord.h"
#include "kvo/exception.h"
#include "kvo/mch/cmm/capabilityctm.h"
#include "kvo/mch/cmm/cmmproperties.h"
#include "kvo/mch/cmm/messages.h"
#include "kvo/mch/cmm/servicectm.h"
#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

namespace {

// The serial suffix exists twice: as KeySerialSuffix inside the KeySerialNumber sub-record, and as
// KeySerialNumberSuffix directly in this record. copyTo reads the direct one, and keepInStep
// refreshes it from the nested one.
const wchar_t* const KeyCapability = L"Capability";
const wchar_t* const KeyService = L"Service";
const wchar_t* const KeySerialNumber = L"SerialNumber";
const wchar_t* const KeySerialSuffix = L"Serial Suffix";
const wchar_t* const KeySerialNumberSuffix = L"SerialNumberSuffix";

// The sub-record as its class; a record of another class is damaged data (message 171).
template <typename Record>
base::SmartItem<Record> getSubRecord(base::Array& owner, const wchar_t* identifier, const wchar_t* className)
{
    return dev::getSubRecord<Record>(owner, identifier, className, msg::UnexpectedRecordClass,
                                     KVO_HERE(FNC_copyTo, CLS_CmmPropertiesCtm));
}

} // namespace

uint32_t CmmPropertiesCtm::getUid() const
{
    return Uid::CmmPropertiesCtm;
}

bool CmmPropertiesCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CmmPropertiesCtm || Structured::isSubclassOf(uid);
}

std::wstring CmmPropertiesCtm::getClassName() const
{
    return L"CmmPropertiesCtm";
}

// The order matters. The serial number goes first, because the target refuses to switch a
// capability off while its number does not match. Capabilities come before the availability flags,
// because switching one off clears its flag, which the stored value must then be able to set. The
// steps are not one atomic change: other threads can read the target in between.
void CmmPropertiesCtm::copyTo(CmmProperties& target)
{
    const double accuracy = getDouble(L"Accuracy");
    {
        // The accuracy was read from the record beforehand, so the target's lock covers just the
        // assignment and no record access.
        kvo::os::MutexLock guard(target.m_propertiesLock);
        target.m_accuracy = accuracy;
    }
    const int machineType = dev::MachineTypeId::fromInternalWString(getWString(L"Type"));
    target.setSerialNumber(SerialNumber(machineType, getWString(KeySerialNumberSuffix)));
    getSubRecord<CapabilityCtm>(*this, KeyCapability, L"CapabilityCtm")->copyTo(target);
    getSubRecord<ServiceCtm>(*this, KeyService, L"ServiceCtm")->copyTo(target);
    target.setTouchProbeAvailable(getBool(L"TouchProbeAvailable"));
    target.setVideoAvailable(getBool(L"VideoAvailable"));
    // The fallback passed here, as for the motorized head and IgnoreControl, equals the member's
    // initial value in CmmProperties.
    target.setZoomLensAvailable(getBool(L"ZoomLensAvailable", false));
    const bool motorized = getBool(L"MotorizedProbeHeadAvailable", false);
    {
        kvo::os::MutexLock guard(target.m_propertiesLock);
        target.m_motorizedProbeHeadAvailable = motorized;
    }
    target.setIgnoreControl(getBool(L"IgnoreControl", true));
    // Announces the values whose setters send no event, once everything has been copied.
    target.notifyChange(kvo::Iid::null());
}

void CmmPropertiesCtm::onNotifyBack(base::Event* event)
{
    // Keeps the event alive until the base has received it at the end; events that the filter
    // below skips are passed on too.
    base::SmartItem<base::Event> held(event);
    // While the record is written (loaded, upgraded, edited in a transaction) its content is the
    // writer's business.
    if (isActive() && getLock()->getWriteDepth() == 0 && event->isSubclassOf(base::Uid::ArrayChange)) {
        const base::WStringPath* path = Cast::dynamicPointerCast<base::ArrayChange>(event)->getPath();
        // Two components mean a change inside a sub-record, such as "Capability" then "Touch";
        // shorter paths need no follow-up here.
        if (path && path->getSize() >= 2) {
            const std::wstring& record = path->getComponent(0);
            const std::wstring& element = path->getComponent(1);
            keepInStep(record, element);
        }
    }
    Structured::onNotifyBack(held.get());
}

void CmmPropertiesCtm::keepInStep(const std::wstring& record, const std::wstring& element)
{
    // A notification never fails for an incomplete record: copyTo reports what is missing.
    base::WriteLockGuard guard(*this);
    // A change of "Capability"/"Video" sets VideoAvailable to false, whichever value Video now
    // has; "Touch" does the same for TouchProbeAvailable.
    if (record == KeyCapability && (element == L"Touch" || element == L"Video")) {
        const std::wstring available = element == L"Touch" ? L"TouchProbeAvailable" : L"VideoAvailable";
        if (contains(available))
            setBoolAndNotify(available, false, kvo::Iid::none());
    } else if (record == KeySerialNumber && element == KeySerialSuffix && contains(KeySerialNumberSuffix)) {
        const base::SmartItem<base::Array> serialNumber = getArray(KeySerialNumber);
        // Presence and type are checked before reading, so a missing or non-string suffix leaves
        // the direct copy as it was.
        if (serialNumber->contains(KeySerialSuffix)
            && serialNumber->getType(KeySerialSuffix) == base::ValueTypeCode::WString)
            setWString(KeySerialNumberSuffix, serialNumber->getWString(KeySerialSuffix), kvo::Iid::none());
    }
    // Ends the write section explicitly, before onNotifyBack hands the event to the base.
    guard.end();
}

base::SmartItem<base::Customizable> CmmPropertiesCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new CmmPropertiesCtm(*this, info));
}

} // namespace kvo::mch::cmm
