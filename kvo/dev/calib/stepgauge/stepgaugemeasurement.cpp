// kvo/dev/calib/stepgauge/stepgaugemeasurement.cpp
#include "kvo/dev/calib/stepgauge/stepgaugemeasurement.h"

#include "kvo/base/array/array.h"
#include "kvo/base/storage/textreader.h"
#include "kvo/base/storage/tokenizer.h"
#include "kvo/base/storage/writer.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/storedrecord.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/math/position3dctm.h"
#include "kvo/stringconverter.h"

namespace kvo::dev::calib {

namespace {

// Stores and loads one measured face in two forms: as elements of an Array and as a tab-separated
// text line. For the Array, the base class handles its own fields first and the position follows
// as a nested record. For the text line, this class handles every column itself, so readColumns,
// writeColumns and writeColumnHeaders must keep the same column order. The key below names the
// nested record and also begins the three position titles.
const wchar_t* const KeyPosInScs = L"PosInScs";

} // namespace

StepGaugeMeasurement::StepGaugeMeasurement() : StepGaugeBaseMeasurement(0, 0, 0.0, 0.0) {}

uint32_t StepGaugeMeasurement::getUid() const
{
    return Uid::StepGaugeMeasurement;
}

bool StepGaugeMeasurement::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StepGaugeMeasurement || StepGaugeBaseMeasurement::isSubclassOf(uid);
}

std::wstring StepGaugeMeasurement::getClassName() const
{
    return L"StepGaugeMeasurement";
}

base::SmartItem<base::Storable> StepGaugeMeasurement::createClone() const
{
    // The copy constructor is private, so outside code duplicates a measurement through this
    // method.
    return base::SmartItem<base::Storable>(new StepGaugeMeasurement(*this));
}

void StepGaugeMeasurement::fillArray(base::Array& array)
{
    StepGaugeBaseMeasurement::fillArray(array);
    // A new record is made on each call, so two filled arrays never share one position object.
    base::SmartItem<math::Position3DCtm> position(new math::Position3DCtm);
    position->setVector(m_posInScs);
    array.addArray(KeyPosInScs, base::SmartItem<base::Array>(position.get()), kvo::Iid::none());
}

void StepGaugeMeasurement::fromArray(const base::Array& source, bool notify)
{
    StepGaugeBaseMeasurement::fromArray(source, notify);
    auto& array = const_cast<base::Array&>(source);
    // The base fields have already been loaded here, so a failure on the position comes after part
    // of the object has changed.
    getStoredRecord<math::Position3DCtm>(array, KeyPosInScs, KVO_HERE(FNC_fromArray, CLS_StepGaugeMeasurement))
        ->getVector(m_posInScs);
}

bool StepGaugeMeasurement::readColumns(base::TextReader& reader)
{
    std::wstring line;
    // None of the setters has run yet, so a false result leaves the planes, position and lengths
    // as they were.
    if (!readListLine(reader, line))
        return false;
    // Each next() takes the following field, so the order of the statements is the column order.
    // The line "3, 10.5, 0, 0, 10.5, 0.002", with tabs for the commas, gives end plane 3, position
    // (10.5, 0, 0), nominal length 10.5 and deviation 0.002.
    base::Tokenizer fields(line, L'\t', 0);
    setEndPlane(StringConverter::wstringToInt(fields.next()));
    m_posInScs.x = StringConverter::wstringToDouble(fields.next(), false, L'.');
    m_posInScs.y = StringConverter::wstringToDouble(fields.next(), false, L'.');
    m_posInScs.z = StringConverter::wstringToDouble(fields.next(), false, L'.');
    setNominalLength(StringConverter::wstringToDouble(fields.next(), false, L'.'));
    setDeviation(StringConverter::wstringToDouble(fields.next(), false, L'.'));
    return true;
}

void StepGaugeMeasurement::writeColumns(base::TextWriter& writer)
{
    writer << static_cast<int32_t>(getEndPlane()) << L"\t" << m_posInScs.x << L"\t" << m_posInScs.y << L"\t"
           << m_posInScs.z << L"\t" << getNominalLength() << L"\t" << getDeviation() << L"\r\n";
}

void StepGaugeMeasurement::writeColumnHeaders(base::TextWriter& writer)
{
    // A wstring is needed because + cannot join two plain character pointers; the titles become
    // "PosInScs.X", "PosInScs.Y" and "PosInScs.Z".
    const std::wstring position = KeyPosInScs;
    writer << L"EndPlane\t" << position + L".X\t" << position + L".Y\t" << position + L".Z\t"
           << L"NominalLength\tDeviation\r\n";
}

} // namespace kvo::dev::calib
