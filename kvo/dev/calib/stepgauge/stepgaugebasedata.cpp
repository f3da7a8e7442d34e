// kvo/dev/calib/stepgauge/stepgaugebasedata.cpp
#include "kvo/dev/calib/stepgauge/stepgaugebasedata.h"

#include "kvo/base/array/array.h"
#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/base/storage/textreader.h"
#include "kvo/base/storage/tokenizer.h"
#include "kvo/base/storage/writer.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfoctm.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/stepgauge/stepgaugeinfoctm.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementtype.h"
#include "kvo/dev/calib/storedrecord.h"
#include "kvo/dev/calib/timefields.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/exception.h"
#include "kvo/math/direction3dctm.h"
#include "kvo/stringconverter.h"

namespace kvo::dev::calib {

namespace {

// Moves the context of a step-gauge run between memory, an Array and a tab-separated text header.
// fillArray and fromArray form one pair and share the Key constants; writeHeader and readHeader
// form the other and spell out their own line keys, so a key changed for one format does not
// change the other. The header is read strictly line by line, so both of its methods must keep the
// same line order and the same number of fields. The measurements are left to derived classes,
// whose list follows the header in the file.
const wchar_t* const KeySerialNumber = L"SerialNumber";
const wchar_t* const KeyStepGaugeInfo = L"StepGauge Info";
const wchar_t* const KeyCalibrationProbeHead = L"Calibration Probe Head";
const wchar_t* const KeyMeasurementType = L"MeasurementType";
const wchar_t* const KeyStaticCalibrationTableTime = L"StaticCalibrationTableTime";
const wchar_t* const KeyDynamicCalibrationTableTime = L"DynamicCalibrationTableTime";
const wchar_t* const KeyAlignmentXDirInKcs = L"AlignmentXDirInKcs";
const wchar_t* const KeyNrOfMeasurements = L"NrOfMeasurements";

// The location names fromArray, the only caller, so a missing or foreign time record is reported
// as a failure of that method and not of this helper.
AnsiTime storedTime(base::Array& array, const wchar_t* key)
{
    return getStoredRecord<base::AnsiTimeCustomizable>(array, key, KVO_HERE(FNC_fromArray, CLS_StepGaugeBaseData))
        ->getTime();
}

// The field holds the time as one whole number. readHeader asks for one field per time line, so
// whatever writeTimeFields puts after the first field is not read back.
AnsiTime timeField(const std::wstring& field)
{
    return AnsiTime(StringConverter::wstringToInt(field));
}

double doubleField(const std::wstring& field)
{
    return StringConverter::wstringToDouble(field, false, L'.');
}

// One header line: the key and the values, TAB-separated, ended by CR LF.
template <typename... Values>
void writeLine(base::TextWriter& writer, const wchar_t* key, const Values&... values)
{
    // The fold puts a tab before each value: a direction of 1, 0, 0 gives the key followed by
    // three fields, which is the count readHeader asks for on that line.
    writer << key;
    ((writer << L"\t" << values), ...);
    writer << L"\r\n";
}

// Times need writeTimeFields instead of the plain output of writeLine. The tab after the key is
// written here, so the time starts directly with its first field.
void writeTimeLine(base::TextWriter& writer, const wchar_t* key, const AnsiTime& time)
{
    writer << key << L"\t";
    writeTimeFields(writer, time);
    writer << L"\r\n";
}

} // namespace

StepGaugeBaseData::StepGaugeBaseData() = default;

StepGaugeBaseData::StepGaugeBaseData(const StepGaugeBaseData& source) = default;

// Defined here, like the constructors, because the header only forward-declares
// StepGaugeMeasurementType, while releasing the smart pointer to it may need the complete type.
StepGaugeBaseData::~StepGaugeBaseData() = default;

uint32_t StepGaugeBaseData::getUid() const
{
    return Uid::StepGaugeBaseData;
}

// Answers for its own uid and then asks the base class, so an object of a derived class that
// chains here also passes as a StepGaugeBaseData.
bool StepGaugeBaseData::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StepGaugeBaseData || Storable::isSubclassOf(uid);
}

std::wstring StepGaugeBaseData::getClassName() const
{
    return L"StepGaugeBaseData";
}

void StepGaugeBaseData::setMeasurementType(const base::SmartItem<StepGaugeMeasurementType>& type)
{
    m_measurementType = type;
}

void StepGaugeBaseData::fillArray(base::Array& array)
{
    const kvo::Iid none = kvo::Iid::none();
    // Eight entries are added for every device; the probe head is a ninth for Touch.
    array.reserve(8);
    array.addWString(KeySerialNumber, m_serialNumber, none);
    base::SmartItem<StepGaugeInfoCtm> info(new StepGaugeInfoCtm);
    info->setInfo(m_stepGaugeInfo);
    array.addArray(KeyStepGaugeInfo, base::SmartItem<base::Array>(info.get()), none);
    StepGaugeMeasurementType& type = *m_measurementType;
    // The probe head is stored for touch measurements only, so fromArray has to treat this key as
    // optional. The text header differs: it has the line for every device.
    if (type.getDevice() == MeasurementDeviceType::Touch)
        array.addWString(KeyCalibrationProbeHead, m_calibrationProbeHead, none);
    // The array gets a deep copy, which keeps the stored record apart from the one this object may
    // share with its copies.
    array.addArray(KeyMeasurementType, type.deepCopy(false, false), none);
    base::SmartItem<CalibratingEnvironmentInfoCtm> environment(new CalibratingEnvironmentInfoCtm);
    environment->setInfo(m_environmentInfo);
    array.addArray(CalibratingEnvironmentInfoCtm::keyCalibratingEnvironmentInfo(),
                   base::SmartItem<base::Array>(environment.get()), none);
    array.addArray(KeyStaticCalibrationTableTime, makeTimeRecord(m_staticCalibrationTableTime), none);
    array.addArray(KeyDynamicCalibrationTableTime, makeTimeRecord(m_dynamicCalibrationTableTime), none);
    array.addArray(KeyAlignmentXDirInKcs,
                   base::SmartItem<base::Array>(math::Direction3DCtm::create(m_alignmentXDirInKcs).get()), none);
    // The count is a field of its own, stored as it was set; it is not derived from a derived
    // class's list of measurements.
    array.addInt(KeyNrOfMeasurements, m_nrOfMeasurements, none);
}

void StepGaugeBaseData::fromArray(const base::Array& source, bool)
{
    // The cast is needed to pass the array to accessors that take it as non-const; nothing is
    // added to it here.
    auto& array = const_cast<base::Array&>(source);
    const LogLocation here = KVO_HERE(FNC_fromArray, CLS_StepGaugeBaseData);
    m_serialNumber = array.getWString(KeySerialNumber);
    m_stepGaugeInfo = *getStoredRecord<StepGaugeInfoCtm>(array, KeyStepGaugeInfo, here)->getInfo();
    // The empty default covers runs stored for a device other than Touch, which have no such key.
    // It also replaces a probe head left in this object from earlier.
    m_calibrationProbeHead = array.getWString(KeyCalibrationProbeHead, std::wstring());
    m_measurementType = getStoredRecord<StepGaugeMeasurementType>(array, KeyMeasurementType, here);
    m_environmentInfo = getStoredRecord<CalibratingEnvironmentInfoCtm>(
                            array, CalibratingEnvironmentInfoCtm::keyCalibratingEnvironmentInfo(), here)
                            ->getInfo();
    m_staticCalibrationTableTime = storedTime(array, KeyStaticCalibrationTableTime);
    m_dynamicCalibrationTableTime = storedTime(array, KeyDynamicCalibrationTableTime);
    getStoredRecord<math::Direction3DCtm>(array, KeyAlignmentXDirInKcs, here)->getDirection(m_alignmentXDirInKcs);
    m_nrOfMeasurements = array.getInt(KeyNrOfMeasurements);
}

// Consumes exactly one line, even when its key is wrong. The class name is a parameter so that a
// derived class reading header lines of its own can have the error raised under its name.
std::vector<std::wstring> StepGaugeBaseData::readHeaderLine(base::TextReader& reader, const wchar_t* key,
                                                            unsigned count, const LogName& className)
{
    base::Tokenizer tokens(reader.readLine(), L'\t', 0);
    if (tokens.next() != key)
        throw makeException(msg::CorruptMeasurementFile, LogLocation(&FNC_readHeader, &className, KVO_SOURCE_FILE,
                                                                     __LINE__));
    // On return the vector has exactly count entries, so callers may index up to count - 1 without
    // a check. Fields beyond count are ignored: with a count of 1, a line with a key and three
    // values yields the first value.
    std::vector<std::wstring> fields;
    fields.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        fields.push_back(tokens.next());
    return fields;
}

void StepGaugeBaseData::readHeader(base::TextReader& reader)
{
    // Each call takes the next line from the reader, so the order of the calls below is the line
    // order of the file and must match writeHeader.
    const auto line = [&reader](const wchar_t* key, unsigned count) {
        return readHeaderLine(reader, key, count, CLS_StepGaugeBaseData);
    };
    m_serialNumber = line(L"SerialNumber", 1)[0];
    const std::wstring gaugeSerialNumber = line(L"StepGaugeSerialNumber", 1)[0];
    const std::wstring certificateNumber = line(L"StepGaugeCertificateNumber", 1)[0];
    const bool videoOrientationUp = StringConverter::wstringToBool(line(L"Video Orientation Up", 1)[0]);
    // The file does not name the brand.
    m_stepGaugeInfo = StepGaugeInfo(StepGaugeBrand::Koba, gaugeSerialNumber, certificateNumber, videoOrientationUp);
    m_calibrationProbeHead = line(L"Calibration Probe Head", 1)[0];

    const std::vector<std::wstring> type = line(L"MeasurementType", 4);
    // A new record is filled instead of the current one, because copies of this object may share
    // that one and would change with it.
    base::SmartItem<StepGaugeMeasurementType> measurementType(new StepGaugeMeasurementType);
    // The fields follow the order of writeHeader: device, category, direction, offset steps. The
    // number is converted before the call, so a bad one fails before the three names are looked
    // up.
    const unsigned offsetSteps = StringConverter::wstringToUInt(type[3]);
    measurementType->setValues(MeasurementDeviceType::fromInternalWString(type[0]),
                               StepGaugeMeasurementCategory::fromInternalWString(type[1]),
                               StepGaugeMeasurementDirection::fromInternalWString(type[2]), offsetSteps);
    m_measurementType = measurementType;

    m_environmentInfo.setTemperature(doubleField(line(L"Temperature", 1)[0]));
    m_environmentInfo.setLocation(line(L"Location", 1)[0]);
    m_environmentInfo.setOperatorName(line(L"Operator", 1)[0]);
    m_environmentInfo.setMeasurementTime(timeField(line(L"MeasurementTime", 1)[0]));
    m_staticCalibrationTableTime = timeField(line(L"StaticCalibrationTableTime", 1)[0]);
    m_dynamicCalibrationTableTime = timeField(line(L"DynamicCalibrationTableTime", 1)[0]);
    const std::vector<std::wstring> direction = line(L"AlignmentXDirInKcs", 3);
    // Converted one by one because C++ leaves the evaluation order of function arguments open;
    // this way the first bad component is the one reported.
    const double x = doubleField(direction[0]);
    const double y = doubleField(direction[1]);
    const double z = doubleField(direction[2]);
    m_alignmentXDirInKcs.set(x, y, z);
    m_nrOfMeasurements = StringConverter::wstringToInt(line(L"NrOfMeasurements", 1)[0]);
}

void StepGaugeBaseData::writeHeader(base::TextWriter& writer)
{
    // Everything that can fail is taken before the first line is written.
    const StepGaugeMeasurementType& type = *m_measurementType;
    const std::wstring device = MeasurementDeviceType::toInternalWString(type.getDevice());
    const std::wstring category = StepGaugeMeasurementCategory::toInternalWString(type.getCategory());
    const std::wstring direction = StepGaugeMeasurementDirection::toInternalWString(type.getDirection());
    const uint32_t offsetSteps = type.getOffsetSteps();
    // The results are dropped. The calls are made for their failure alone, so that a time that
    // cannot be written leaves no half-written header behind.
    toFileSeconds(m_environmentInfo.getMeasurementTime());
    toFileSeconds(m_staticCalibrationTableTime);
    toFileSeconds(m_dynamicCalibrationTableTime);

    writeLine(writer, L"SerialNumber", m_serialNumber);
    writeLine(writer, L"StepGaugeSerialNumber", m_stepGaugeInfo.serialNumber);
    writeLine(writer, L"StepGaugeCertificateNumber", m_stepGaugeInfo.certificateNumber);
    writeLine(writer, L"Video Orientation Up", m_stepGaugeInfo.videoOrientationUp);
    // Written even when the probe head is empty, since readHeader expects this line for every
    // device.
    writeLine(writer, L"Calibration Probe Head", m_calibrationProbeHead);
    writeLine(writer, L"MeasurementType", device, category, direction, offsetSteps);
    writeLine(writer, L"Temperature", m_environmentInfo.getTemperature());
    writeLine(writer, L"Location", m_environmentInfo.getLocation());
    writeLine(writer, L"Operator", m_environmentInfo.getOperatorName());
    writeTimeLine(writer, L"MeasurementTime", m_environmentInfo.getMeasurementTime());
    writeTimeLine(writer, L"StaticCalibrationTableTime", m_staticCalibrationTableTime);
    writeTimeLine(writer, L"DynamicCalibrationTableTime", m_dynamicCalibrationTableTime);
    writeLine(writer, L"AlignmentXDirInKcs", m_alignmentXDirInKcs.x, m_alignmentXDirInKcs.y, m_alignmentXDirInKcs.z);
    writeLine(writer, L"NrOfMeasurements", static_cast<int32_t>(m_nrOfMeasurements));
}

} // namespace kvo::dev::calib
