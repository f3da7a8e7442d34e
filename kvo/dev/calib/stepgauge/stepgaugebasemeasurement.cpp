// kvo/dev/calib/stepgauge/stepgaugebasemeasurement.cpp
#include "kvo/dev/calib/stepgauge/stepgaugebasemeasurement.h"

#include "kvo/base/array/array.h"
#include "kvo/base/storage/textreader.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/dev/calib/uid.h"

namespace kvo::dev::calib {

namespace {

// Keeps one measured distance and moves it to and from an Array, with the planes as plain integers
// and both lengths tagged with the default length unit. The text columns are left to derived
// classes, which can use readListLine to find the end of the list.
constexpr short QuantityLength = 1;

} // namespace

// The four members have no initialisers of their own, so a derived class has to supply every value
// here.
StepGaugeBaseMeasurement::StepGaugeBaseMeasurement(int startPlane, int endPlane, double nominalLength,
                                                   double deviation)
    : m_startPlane(startPlane)
    , m_endPlane(endPlane)
    , m_nominalLength(nominalLength)
    , m_deviation(deviation)
{
}

uint32_t StepGaugeBaseMeasurement::getUid() const
{
    return Uid::StepGaugeBaseMeasurement;
}

bool StepGaugeBaseMeasurement::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StepGaugeBaseMeasurement || Storable::isSubclassOf(uid);
}

std::wstring StepGaugeBaseMeasurement::getClassName() const
{
    return L"StepGaugeBaseMeasurement";
}

void StepGaugeBaseMeasurement::fillArray(base::Array& array)
{
    const kvo::Iid none = kvo::Iid::none();
    const base::SmartItem<base::Unit> millimetre = base::UnitManager::getDefaultUnit(QuantityLength);
    array.addInt(L"StartPlane", m_startPlane, none);
    array.addInt(L"EndPlane", m_endPlane, none);
    array.addDouble(L"NominalLength", m_nominalLength, *millimetre, none);
    array.addDouble(L"Deviation", m_deviation, *millimetre, none);
}

// The names must match those in fillArray. The lengths are read as bare numbers without asking for
// their unit.
void StepGaugeBaseMeasurement::fromArray(const base::Array& source, bool)
{
    auto& array = const_cast<base::Array&>(source);
    m_startPlane = array.getInt(L"StartPlane");
    m_endPlane = array.getInt(L"EndPlane");
    m_nominalLength = array.getDouble(L"NominalLength");
    m_deviation = array.getDouble(L"Deviation");
}

// The end of input is tested before reading, so a file that stops right after its last measurement
// ends the list without an error. An empty line is consumed and ends it too: two filled lines and
// an empty one give true, true, false.
bool StepGaugeBaseMeasurement::readListLine(base::TextReader& reader, std::wstring& line)
{
    if (reader.isEndOfFile())
        return false;
    line = reader.readLine();
    return !line.empty();
}

} // namespace kvo::dev::calib
