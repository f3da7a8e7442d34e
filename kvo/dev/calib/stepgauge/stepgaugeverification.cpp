// kvo/dev/calib/stepgauge/stepgaugeverification.cpp
#include "kvo/dev/calib/stepgauge/stepgaugeverification.h"

#include "kvo/base/array/array.h"
#include "kvo/base/storage/textreader.h"
#include "kvo/base/storage/tokenizer.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/stringconverter.h"

namespace kvo::dev::calib {

namespace {

// Stores and loads one verified length between two planes, adding the nominal length at reference
// temperature to the base measurement. In the Array form the base class handles its own fields and
// this class adds the one value. In the text form this class reads and writes all five columns
// itself, so readColumns, writeColumns and the titles must stay in the same order.
constexpr short QuantityLength = 1;
const wchar_t* const KeyNominalLengthAtReferenceTemperature = L"NominalLengthAtReferenceTemperature";

} // namespace

// The base starts from zeros; real values arrive through fromArray, readColumns or the setters.
StepGaugeVerification::StepGaugeVerification() : StepGaugeBaseMeasurement(0, 0, 0.0, 0.0) {}

uint32_t StepGaugeVerification::getUid() const
{
    return Uid::StepGaugeVerification;
}

bool StepGaugeVerification::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StepGaugeVerification || StepGaugeBaseMeasurement::isSubclassOf(uid);
}

std::wstring StepGaugeVerification::getClassName() const
{
    return L"StepGaugeVerification";
}

base::SmartItem<base::Storable> StepGaugeVerification::createClone() const
{
    return base::SmartItem<base::Storable>(new StepGaugeVerification(*this));
}

void StepGaugeVerification::fillArray(base::Array& array)
{
    StepGaugeBaseMeasurement::fillArray(array);
    // The number is passed as it is, labelled with the default length unit. That unit is
    // dereferenced at once, so it must exist before a verification is stored.
    array.addDouble(KeyNominalLengthAtReferenceTemperature, m_nominalLengthAtReferenceTemperature,
                    *base::UnitManager::getDefaultUnit(QuantityLength), kvo::Iid::none());
}

void StepGaugeVerification::fromArray(const base::Array& source, bool notify)
{
    StepGaugeBaseMeasurement::fromArray(source, notify);
    m_nominalLengthAtReferenceTemperature =
        const_cast<base::Array&>(source).getDouble(KeyNominalLengthAtReferenceTemperature);
}

bool StepGaugeVerification::readColumns(base::TextReader& reader)
{
    std::wstring line;
    // Without a line the method returns before any assignment, so the earlier values stay in
    // place.
    if (!readListLine(reader, line))
        return false;
    // The fields are taken strictly from left to right. With tabs for the commas, "0, 5, 100.002,
    // 100.001, 0.001" gives start plane 0, end plane 5, reference length 100.002, nominal length
    // 100.001 and deviation 0.001.
    base::Tokenizer fields(line, L'\t', 0);
    setStartPlane(StringConverter::wstringToInt(fields.next()));
    setEndPlane(StringConverter::wstringToInt(fields.next()));
    m_nominalLengthAtReferenceTemperature = StringConverter::wstringToDouble(fields.next(), false, L'.');
    setNominalLength(StringConverter::wstringToDouble(fields.next(), false, L'.'));
    setDeviation(StringConverter::wstringToDouble(fields.next(), false, L'.'));
    return true;
}

void StepGaugeVerification::writeColumns(base::TextWriter& writer)
{
    // Both planes are written, so unlike a StepGaugeMeasurement line this one restores the start
    // plane too.
    writer << static_cast<int32_t>(getStartPlane()) << L"\t" << static_cast<int32_t>(getEndPlane()) << L"\t"
           << m_nominalLengthAtReferenceTemperature << L"\t" << getNominalLength() << L"\t" << getDeviation()
           << L"\r\n";
}

void StepGaugeVerification::writeColumnHeaders(base::TextWriter& writer)
{
    writer << L"StartPlane\tEndPlane\tNominalLengthAtReferenceTemperature\tNominalLength\tDeviation\r\n";
}

} // namespace kvo::dev::calib
