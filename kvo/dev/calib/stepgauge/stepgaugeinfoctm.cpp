// kvo/dev/calib/stepgauge/stepgaugeinfoctm.cpp
#include "kvo/dev/calib/stepgauge/stepgaugeinfoctm.h"

#include "kvo/base/settings/lockguard.h"
#include "kvo/dev/calib/stepgauge/stepgaugeinfo.h"
#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

// Keeps a step gauge's identity as four named elements of a settings record and converts between
// that record and a plain StepGaugeInfo. setInfo writes the elements under the names the key
// functions return and getInfo reads them back by the same names, so a field added to one needs
// its counterpart in the other. The brand is stored as text and becomes an enum value again on
// reading.
uint32_t StepGaugeInfoCtm::getUid() const
{
    return Uid::StepGaugeInfoCtm;
}

bool StepGaugeInfoCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StepGaugeInfoCtm || Customizable::isSubclassOf(uid);
}

std::wstring StepGaugeInfoCtm::getClassName() const
{
    return L"StepGaugeInfoCtm";
}

const std::wstring& StepGaugeInfoCtm::keyBrand()
{
    // Initialised once on the first call, so the returned reference stays valid for later callers.
    // The text names the stored element: after a change, getInfo would no longer find values
    // stored under the old name.
    static const std::wstring key = L"Brand";
    return key;
}

const std::wstring& StepGaugeInfoCtm::keySerialNumber()
{
    static const std::wstring key = L"Serial Number";
    return key;
}

const std::wstring& StepGaugeInfoCtm::keyCertificateNumber()
{
    static const std::wstring key = L"Certificate Number";
    return key;
}

const std::wstring& StepGaugeInfoCtm::keyVideoOrientationUp()
{
    static const std::wstring key = L"Video Orientation Up";
    return key;
}

base::SmartItem<base::Customizable> StepGaugeInfoCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new StepGaugeInfoCtm(*this, info));
}

void StepGaugeInfoCtm::setInfo(const StepGaugeInfo& info)
{
    const kvo::Iid none = kvo::Iid::none();
    addWString(keyBrand(), StepGaugeBrand::toInternalWString(info.brand), none);
    addWString(keySerialNumber(), info.serialNumber, none);
    addWString(keyCertificateNumber(), info.certificateNumber, none);
    addBool(keyVideoOrientationUp(), info.videoOrientationUp, none);
    // Comes after the four adds, so the record is not activated while elements are still being
    // appended.
    setActive(true);
}

std::unique_ptr<StepGaugeInfo> StepGaugeInfoCtm::getInfo() const
{
    // Held until the method returns, so all four elements are read under one lock and not one by
    // one.
    base::ReadLockGuard guard(*this);
    auto& self = const_cast<StepGaugeInfoCtm&>(*this);
    auto info = std::make_unique<StepGaugeInfo>();
    info->brand = StepGaugeBrand::fromInternalWString(self.getWString(keyBrand()));
    info->serialNumber = self.getWString(keySerialNumber());
    info->certificateNumber = self.getWString(keyCertificateNumber());
    info->videoOrientationUp = self.getBool(keyVideoOrientationUp());
    return info;
}

} // namespace kvo::dev::calib
