// kvo/dev/calib/stepgauge/stepgaugemeasurementdata.cpp
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementdata.h"

#include "kvo/base/array/array.h"
#include "kvo/base/storage/writer.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/stringconverter.h"

namespace kvo::dev::calib {

namespace {

// Adds a round-trip flag and a trip count to the data of a calibration run, both in its Array form
// and in its text header. Each of the four load and store methods calls the base class first and
// then handles the two values in the same order. The header is read line after line, so readHeader
// and writeHeader have to agree on that order. Both forms use the same two names.
const wchar_t* const KeyRoundtrip = L"Roundtrip";
const wchar_t* const KeyNumberOfTrips = L"NumberOfTrips";

} // namespace

uint32_t StepGaugeMeasurementData::getUid() const
{
    return Uid::StepGaugeMeasurementData;
}

bool StepGaugeMeasurementData::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StepGaugeMeasurementData || StepGaugeBaseDataTmpl::isSubclassOf(uid);
}

std::wstring StepGaugeMeasurementData::getClassName() const
{
    return L"StepGaugeMeasurementData";
}

base::SmartItem<base::Storable> StepGaugeMeasurementData::createClone() const
{
    return base::SmartItem<base::Storable>(new StepGaugeMeasurementData(*this));
}

void StepGaugeMeasurementData::fillArray(base::Array& array)
{
    StepGaugeBaseDataTmpl::fillArray(array);
    array.addBool(KeyRoundtrip, m_roundtrip, kvo::Iid::none());
    array.addInt(KeyNumberOfTrips, m_numberOfTrips, kvo::Iid::none());
}

void StepGaugeMeasurementData::fromArray(const base::Array& source, bool notify)
{
    StepGaugeBaseDataTmpl::fromArray(source, notify);
    auto& array = const_cast<base::Array&>(source);
    m_roundtrip = array.getBool(KeyRoundtrip);
    m_numberOfTrips = array.getInt(KeyNumberOfTrips);
}

void StepGaugeMeasurementData::readHeader(base::TextReader& reader)
{
    StepGaugeBaseDataTmpl::readHeader(reader);
    // Index 0 is the value behind the name, not the name itself: the line "Roundtrip", tab, "1"
    // yields "1" and so true.
    m_roundtrip = readHeaderLine(reader, KeyRoundtrip, 1, CLS_StepGaugeMeasurementData)[0] == L"1";
    m_numberOfTrips =
        StringConverter::wstringToInt(readHeaderLine(reader, KeyNumberOfTrips, 1, CLS_StepGaugeMeasurementData)[0]);
}

void StepGaugeMeasurementData::writeHeader(base::TextWriter& writer)
{
    StepGaugeBaseDataTmpl::writeHeader(writer);
    // The flag is written as the text that readHeader compares with. A round trip with three trips
    // gives "Roundtrip", tab, "1" and then "NumberOfTrips", tab, "3".
    writer << KeyRoundtrip << L"\t" << (m_roundtrip ? L"1" : L"0") << L"\r\n";
    writer << KeyNumberOfTrips << L"\t" << static_cast<int32_t>(m_numberOfTrips) << L"\r\n";
}

} // namespace kvo::dev::calib
