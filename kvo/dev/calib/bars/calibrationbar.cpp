// kvo/dev/calib/bars/calibrationbar.cpp
#include "kvo/dev/calib/bars/calibrationbar.h"

#include "kvo/base/settings/lockguard.h"
#include "kvo/base/storage/writer.h"
#include "kvo/dev/calib/bars/barline.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfoctm.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/storedrecord.h"
#include "kvo/dev/calib/timefields.h"
#include "kvo/dev/calib/uid.h"

#include <array>

namespace kvo::dev::calib {

namespace {

// Keeps a measured bar as keyed elements: a serial number, an environment record and three lines
// of deviations. One key list drives both the set-up and the text output, so the two agree on the
// lines and their order. Public access to the environment takes the read lock and then calls the
// variant ending in _L, which takes none itself and is also used by the output.
constexpr size_t NumberOfLines = 3;

// In the order the bar keeps and writes its lines.
std::array<const std::wstring*, NumberOfLines> lineKeys()
{
    // The pointers refer to function-local statics, so they stay valid after the array is gone. A
    // further line needs its key here and a higher NumberOfLines.
    return {&CalibrationBar::keyTopLeft(), &CalibrationBar::keyTopRight(), &CalibrationBar::keySideRight()};
}

} // namespace

uint32_t CalibrationBar::getUid() const
{
    return Uid::CalibrationBar;
}

// Tests its own uid first, then passes the question up to Element.
bool CalibrationBar::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CalibrationBar || Element::isSubclassOf(uid);
}

std::wstring CalibrationBar::getClassName() const
{
    return L"CalibrationBar";
}

const std::wstring& CalibrationBar::keyGraniteBarSerialNumber()
{
    static const std::wstring key = L"GraniteBarSerialNumber";
    return key;
}

const std::wstring& CalibrationBar::keyTopLeft()
{
    static const std::wstring key = L"TopLeft";
    return key;
}

const std::wstring& CalibrationBar::keyTopRight()
{
    static const std::wstring key = L"TopRight";
    return key;
}

const std::wstring& CalibrationBar::keySideRight()
{
    static const std::wstring key = L"SideRight";
    return key;
}

base::SmartItem<base::Customizable> CalibrationBar::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new CalibrationBar(*this, info));
}

std::wstring CalibrationBar::getDefaultElementName_L() const
{
    return L"Calibration Bar";
}

// Meant for a bar without elements. It fills the bar under one write guard, so a reader that takes
// the lock doesn't meet a bar with only some of its elements.
void CalibrationBar::setDefaults()
{
    const kvo::Iid none = kvo::Iid::none();
    base::WriteLockGuard guard(*this);
    addWString(keyGraniteBarSerialNumber(), std::wstring(), none);
    base::SmartItem<CalibratingEnvironmentInfoCtm> environment(new CalibratingEnvironmentInfoCtm);
    environment->setInfo(CalibratingEnvironmentInfo());   // now, 0 °C
    // The record is stored as an Array, so a second SmartItem of that type is made from the raw
    // pointer. Readers get the concrete class back through getStoredRecord.
    addArray(CalibratingEnvironmentInfoCtm::keyCalibratingEnvironmentInfo(),
             base::SmartItem<base::Array>(environment.get()), none);
    for (const std::wstring* key : lineKeys()) {
        base::SmartItem<BarLine> line(new BarLine);
        // Each line receives its own elements before it is attached, so the bar is never given an
        // empty line.
        line->setDefaults();
        addArray(*key, base::SmartItem<base::Array>(line.get()), none);
    }
    // Activated last, when the serial number, the environment and the lines are all in place.
    setActive(true);
    guard.end();
}

CalibratingEnvironmentInfo CalibrationBar::getCalibratingEnvironmentInfo() const
{
    base::ReadLockGuard guard(*this);
    return getCalibratingEnvironmentInfo_L();
}

// Takes no lock. getCalibratingEnvironmentInfo() calls it under its read guard, and a new caller
// has to see to the locking itself.
CalibratingEnvironmentInfo CalibrationBar::getCalibratingEnvironmentInfo_L() const
{
    // The cast only removes const for the lookup helper; the record is read and its info returned
    // by value.
    return getStoredRecord<CalibratingEnvironmentInfoCtm>(
               const_cast<CalibrationBar&>(*this), CalibratingEnvironmentInfoCtm::keyCalibratingEnvironmentInfo(),
               KVO_HERE(FNC_getCalibratingEnvironmentInfo, CLS_CalibrationBar))
        ->getInfo();
}

void CalibrationBar::fill_L(base::Writer& writer)
{
    const CalibratingEnvironmentInfo environment = getCalibratingEnvironmentInfo_L();
    const std::wstring serialNumber = getWString(keyGraniteBarSerialNumber());
    // The result is dropped on purpose: the call is made for its range check, so a time that
    // doesn't fit fails here and not halfway through the output.
    toFileSeconds(environment.getMeasurementTime());
    const auto keys = lineKeys();
    base::SmartItem<BarLine> lines[NumberOfLines];
    // Fetches the lines in a loop of their own, so a missing or wrong third line is found before
    // the serial number is written.
    for (size_t i = 0; i < NumberOfLines; ++i)
        lines[i] = getStoredRecord<BarLine>(*this, *keys[i], KVO_HERE(FNC_dump, CLS_CalibrationBar));

    writer << L"GraniteBarSerialNumber\t" << serialNumber << L"\r\n";
    writer << L"Temperature\t" << environment.getTemperature() << L"\r\n";
    writer << L"Location\t" << environment.getLocation() << L"\r\n";
    writer << L"Operator\t" << environment.getOperatorName() << L"\r\n";
    writer << L"MeasurementTime\t";
    writeTimeFields(writer, environment.getMeasurementTime());
    writer << L"\r\n";
    // Each key stands alone on its line as a heading, followed by the text that the BarLine writes
    // for itself: TopLeft, TopRight, then SideRight.
    for (size_t i = 0; i < NumberOfLines; ++i) {
        writer << *keys[i] << L"\r\n";
        lines[i]->fill(writer);
    }
}

} // namespace kvo::dev::calib
