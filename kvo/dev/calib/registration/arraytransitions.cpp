// kvo/dev/calib/registration/arraytransitions.cpp
#include "kvo/dev/calib/registration/arraytransitions.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/uid.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/base/versioning/basetransitions.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/dev/registration/stepsupport.h"
#include "kvo/dev/uid.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/logitem.h"
#include "kvo/math/uid.h"
#include "kvo/stringconverter.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace kvo::dev::calib {

namespace {

using steps::pathOf;

// Upgrades stored calibration records step by step, working on the raw Array behind a
// TransitionData instead of on the record classes. A step renames, retypes, adds, moves or removes
// elements, and values the old layout did not hold are filled with fixed defaults. Steps for the
// same class build on each other, for example when one adds an element that a later one reads,
// splits or removes, so they have to run in the order of their version numbers. Two failures are
// told apart: a number that nameOf cannot translate is logged and makes the conversion impossible
// while the step goes on, whereas a sub-record missing where subRecord asks for it throws at once.
constexpr short ThermodynamicTemperature = 5;
constexpr short Velocity = 10;
constexpr short Acceleration = 11;

const wchar_t* const CalibrationProbeHead = L"Calibration Probe Head";
const wchar_t* const KrembCalibrationHead = L"Kremb Calibration Head";
const wchar_t* const EnvironmentInfo = L"Calibrating Environment Info";
const wchar_t* const MeasurementTime = L"MeasurementTime";
const wchar_t* const StepGaugeInfo = L"StepGauge Info";

// The name of a stored number. A number outside the table is logged as an error of the
// conversion, which the controller then refuses; the step goes on with the fallback.
template <std::size_t N>
std::wstring nameOf(base::TransitionData& data, const wchar_t* const (&names)[N], uint32_t number,
                    const wchar_t* fallback, const LogName& function)
{
    // N comes from the table itself, so the accepted range follows its length: with the four
    // device names, 3 gives "None" and 4 takes the error path.
    if (number < N)
        return names[number];
    const LogItem item(LogText(msg::UnexpectedValueInCalibrationFile),
                       LogLocation(&function, &CLS_ArrayTransitions, KVO_SOURCE_FILE, __LINE__), LogType::Error,
                       nullptr, LogImportance::Normal, std::wstring());
    // The log is optional. The refusal below stands outside this check, so an unknown number
    // blocks the conversion even when there is nowhere to log it.
    if (base::LogSequence* log = data.getLogSequence())
        log->addItem(item, kvo::Iid::none());
    data.setConversionImpossible(true);
    return fallback;
}

// The sub-record under the identifier. An element whose Array is missing is damaged data:
// "Corrupt calibration file.", not the fatal exception of an empty pointer.
base::SmartItem<base::Array> subRecord(base::Array& array, const wchar_t* identifier, const LogName& function)
{
    base::SmartItem<base::Array> sub = array.getArray(identifier);
    if (sub.isNull())
        throw makeException(msg::CorruptCalibrationFile,
                            LogLocation(&function, &CLS_ArrayTransitions, KVO_SOURCE_FILE, __LINE__));
    return sub;
}

void renameIfPresent(base::Array& array, const std::wstring& identifier, const std::wstring& newIdentifier)
{
    // For elements an old record may lack: a record without the old name passes through unchanged.
    if (array.contains(identifier))
        steps::renameElement(array, identifier, newIdentifier);
}

// A new Position3DCtm at the origin.
base::SmartItem<base::Array> originPosition()
{
    base::SmartItem<base::Array> position = steps::newRecord(math::Uid::Position3DCtm);
    for (const wchar_t* coordinate : {L"x", L"y", L"z"})
        steps::addDoubleIn(*position, coordinate, 0.0, steps::Millimetre, steps::Length);
    return position;
}

// One plane of a squareness correction whose old layout held only a dynamic angle (or nothing).
void upgradeDynamicOnlyPlane(base::Array& array, const std::wstring& oldDynamic, const std::wstring& plane)
{
    // Remembered before the rename, because the old identifier is gone afterwards and the state
    // below still depends on it.
    const bool stored = array.contains(oldDynamic);
    if (stored)
        steps::renameElement(array, oldDynamic, L"Static" + plane);
    else
        array.addDouble(L"Static" + plane, 0.0, kvo::Iid::none());
    array.addDouble(L"DynamicOffset" + plane, 0.0, kvo::Iid::none());
    // 2 goes with an angle that was stored, 0 with one filled in here. A stored "XzDynamic" of 0.3
    // gives "StaticXZ" 0.3, "DynamicOffsetXZ" 0 and both states 2; without it both angles are 0
    // and both states 0.
    const int32_t state = stored ? 2 : 0;
    array.addInt(L"InitializationStatic" + plane, state, kvo::Iid::none());
    array.addInt(L"InitializationDynamic" + plane, state, kvo::Iid::none());
}

// A fork geometry: probe distance, edge-midpoint distance and the two shank displacements.
struct ForkGeometry
{
    double probeDistance;
    double edgeMidpointDistance;
    double shank1[3];
    double shank2[3];
    uint32_t product;
};

// Both fork steps search these rows: v1_3_0_143_1 finds the edge-midpoint distance from the other
// dimensions, v1_6_2_193_1 finds the product from all dimensions of the two non-zero rows.
// Changing a number here therefore changes which stored forks either step recognises.
const ForkGeometry ZeroFork = {0, 0, {0, 0, 0}, {0, 0, 0}, 0};
const ForkGeometry FirstFork = {105, 63, {10, 10, -50}, {-45, 0, -54}, 1};
const ForkGeometry SecondFork = {220, 118, {0, 0, -50}, {-78, 0, -54}, 2};

const wchar_t* const Coordinates[] = {L"x", L"y", L"z"};

// The stored coordinates equal the row's, compared in order up to the first difference.
bool shankMatches(base::Array& fork, const wchar_t* shank, const double (&expected)[3])
{
    const base::SmartItem<base::Array> displacement = subRecord(fork, shank, FNC_v1_3_0_143_1_Fork);
    for (std::size_t i = 0; i < 3; ++i)
        if (displacement->getDouble(Coordinates[i]) != expected[i])
            return false;
    return true;
}

bool forkMatches(base::Array& fork, const ForkGeometry& row)
{
    // The edge-midpoint distance is left out because the step that calls this is the one that adds
    // it. The shanks are read only once the probe distance agrees, so a missing shank record goes
    // unnoticed for a fork whose probe distance fits no row.
    return fork.getDouble(L"ProbeDistance") == row.probeDistance
        && shankMatches(fork, L"DisplacementShank1", row.shank1)
        && shankMatches(fork, L"DisplacementShank2", row.shank2);
}

void readShank(base::Array& fork, const wchar_t* shank, double (&values)[3])
{
    const base::SmartItem<base::Array> displacement = subRecord(fork, shank, FNC_v1_6_2_193_1_Fork);
    // Asked for in millimetres, so that sameGeometry compares the values with the table rows in
    // one unit. The array order follows Coordinates: x, y, z.
    for (std::size_t i = 0; i < 3; ++i)
        values[i] = steps::getDoubleIn(*displacement, Coordinates[i], steps::Millimetre, steps::Length);
}

bool sameGeometry(const ForkGeometry& stored, const ForkGeometry& row)
{
    // The comparison is exact, without a tolerance. The product is left out, since it is what the
    // caller wants to find from the match.
    for (std::size_t i = 0; i < 3; ++i)
        if (stored.shank1[i] != row.shank1[i] || stored.shank2[i] != row.shank2[i])
            return false;
    return stored.probeDistance == row.probeDistance && stored.edgeMidpointDistance == row.edgeMidpointDistance;
}

// Puts a MovementParametersCtm under the identifier: the velocity in the display unit of
// velocity, acceleration and deceleration in the display unit of acceleration.
void addMovementParameters(base::TransitionData& data, const std::wstring& identifier, double velocity,
                           double acceleration, double deceleration)
{
    // The numbers are not converted here: a velocity of 200 means 200 of whichever unit
    // UnitManager returns as the display unit, and that unit is stored with the number.
    const base::SmartItem<base::Unit> velocityUnit = base::UnitManager::getDisplayUnit(Velocity);
    const base::SmartItem<base::Unit> accelerationUnit = base::UnitManager::getDisplayUnit(Acceleration);
    base::SmartItem<base::Array> movement = steps::newRecord(dev::Uid::MovementParametersCtm);
    movement->addDouble(L"Velocity", velocity, *velocityUnit, kvo::Iid::none());
    movement->addDouble(L"Acceleration", acceleration, *accelerationUnit, kvo::Iid::none());
    movement->addDouble(L"Deceleration", deceleration, *accelerationUnit, kvo::Iid::none());
    data.setCustomizable(pathOf({identifier}), movement);
}

} // namespace

// ---- Shared by several families

void ArrayTransitions::v1_3_0_77_1_CalibrationTable2(base::TransitionData& data)
{
    base::BaseTransitions::impossibleStep(data);
}

void ArrayTransitions::v1_3_0_213_1_StepGaugeMeasurementData(base::TransitionData& data)
{
    // v1_6_1_9_3_StepGaugeMeasurementData later reads the name under "Operator", so it depends on
    // this rename.
    steps::renameElement(*data.getArray(), L"Inspector", L"Operator");
}

void ArrayTransitions::v1_6_1_9_3_StepGaugeMeasurementData(base::TransitionData& data)
{
    const base::SmartItem<base::Array> root = data.getArray();
    const base::SmartItem<base::Unit> kelvin = base::UnitManager::getDefaultUnit(ThermodynamicTemperature);
    // The three loose values are read first and removed at the very end, when the info record
    // already holds them. The temperature is read and written with the same unit object, so its
    // meaning does not change on the way.
    const double temperature = root->getDouble(L"Temperature", *kelvin);
    const std::wstring user = root->getWString(L"Operator");
    const std::wstring location = root->getWString(L"Location");

    base::SmartItem<base::Array> info = steps::newRecord(Uid::CalibratingEnvironmentInfoCtm);
    info->addDouble(L"Temperature", temperature, *kelvin, kvo::Iid::none());
    info->addWString(L"Operator", user, kvo::Iid::none());
    info->addWString(L"Location", location, kvo::Iid::none());
    data.setCustomizable(pathOf({EnvironmentInfo}), info);

    // This path leads through the info record, which is why that record is set before the time is
    // moved or created. A stored time is moved as a whole and not rebuilt.
    const base::WStringPath timePath = pathOf({EnvironmentInfo, MeasurementTime});
    if (root->contains(MeasurementTime)) {
        data.moveCustomizable(pathOf({MeasurementTime}), timePath);
    } else {
        // No time was measured: a zero time that counts as not set.
        base::SmartItem<base::Array> time = steps::newRecord(base::Uid::AnsiTimeCustomizable);
        time->addUInt(L"Time", 0, kvo::Iid::none());
        time->setUsed(L"Time", false, kvo::Iid::none());
        data.setCustomizable(timePath, time);
    }
    // "MeasurementTime" is not in this list: it has either been moved away above or was not there.
    for (const wchar_t* identifier : {L"Temperature", L"Operator", L"Location"})
        steps::removeElement(*root, identifier);
}

// ---- Calibration tables

void ArrayTransitions::v1_3_0_47_2_CalibrationTable2(base::TransitionData& data)
{
    // The false flag tells the origin filled in below from a centre that was really set.
    data.getArray()->addBool(L"CenterSet", false, kvo::Iid::none());
    data.setCustomizable(pathOf({L"Center"}), originPosition());
}

void ArrayTransitions::v1_3_0_85_1_CalibrationTable2(base::TransitionData& data)
{
    data.getArray()->addInt(L"Origin", 1, kvo::Iid::none());
}

void ArrayTransitions::v1_3_0_89_2_CalibrationTable2(base::TransitionData& data)
{
    const base::SmartItem<base::Array> root = data.getArray();
    // The flag and the position it belongs to change their names together. Mounting position
    // measurements get the same new position name in v1_3_0_89_1_MountingPositionMeasurement.
    steps::renameElement(*root, L"PrimaryMeasuringDevicePositionSet", L"MeasuringDeviceMountingPositionSet");
    steps::renameElement(*root, L"PrimaryMeasuringDevicePosition", L"MeasuringDeviceMountingPosition");
}

void ArrayTransitions::v1_3_0_105_1_CalibrationTable2(base::TransitionData& data)
{
    // Has to come before the share, which looks up its source under the new name.
    steps::renameElement(*data.getArray(), L"Time", L"StaticTime");
    // Both parts start from the one stored time.
    data.shareCustomizable(pathOf({L"StaticTime"}), pathOf({L"DynamicTime"}));
}

void ArrayTransitions::v1_3_0_111_1_SquarenessCorrection2(base::TransitionData& data)
{
    base::Array& root = *data.getArray();
    // XY is the plane that could hold two angles, so four cases arise. With both, they become a
    // static angle and an offset; with one, whichever it is becomes the static angle. With
    // neither, "XyDynamic" is passed on, the helper does not find it and fills in zeros with state
    // 0.
    const bool hasStatic = root.contains(L"XyStatic");
    const bool hasDynamic = root.contains(L"XyDynamic");
    if (hasStatic && hasDynamic) {
        steps::renameElement(root, L"XyStatic", L"StaticXY");
        // Until the subtraction below is stored, this element still holds the absolute dynamic
        // angle under its new name. A static angle of 0.25 and a dynamic one of 0.75 end as
        // "StaticXY" 0.25 and "DynamicOffsetXY" 0.5.
        steps::renameElement(root, L"XyDynamic", L"DynamicOffsetXY");
        // The dynamic angle becomes an offset from the static one.
        const double offset = root.getDouble(L"DynamicOffsetXY") - root.getDouble(L"StaticXY");
        steps::setDoubleKeepingQuantity(root, L"DynamicOffsetXY", offset);
        // Both angles were stored, so both states get 2, the value upgradeDynamicOnlyPlane also
        // writes for a stored angle.
        root.addInt(L"InitializationStaticXY", 2, kvo::Iid::none());
        root.addInt(L"InitializationDynamicXY", 2, kvo::Iid::none());
    } else {
        // A lone dynamic angle becomes the static one, as the single angles of XZ and YZ do.
        upgradeDynamicOnlyPlane(root, hasStatic ? L"XyStatic" : L"XyDynamic", L"XY");
    }
    upgradeDynamicOnlyPlane(root, L"XzDynamic", L"XZ");
    upgradeDynamicOnlyPlane(root, L"YzDynamic", L"YZ");
}

void ArrayTransitions::v1_3_0_133_1_CalibrationTable2(base::TransitionData& data)
{
    // The mark added here is the one v1_3_0_149_1_CalibrationTable2 later splits into a static and
    // a dynamic one.
    data.getArray()->addBool(L"InvalidMark", false, kvo::Iid::none());
}

void ArrayTransitions::v1_3_0_149_1_CalibrationTable2(base::TransitionData& data)
{
    const base::SmartItem<base::Array> root = data.getArray();
    steps::renameElement(*root, L"InvalidMark", L"StaticInvalidMark");
    // The single mark stood for the whole table, so a table marked invalid stays invalid in both
    // parts. The value is read under the new name and therefore after the rename.
    root->addBool(L"DynamicInvalidMark", root->getBool(L"StaticInvalidMark"), kvo::Iid::none());
}

void ArrayTransitions::v1_3_0_222_1_RotationTable2(base::TransitionData& data)
{
    // Builds an empty hysteresis: no samples, and a base line with slope 0 and intercept 0, which
    // is zero at every position. The arrays are attached from the outside in, because the path of
    // an inner one leads through its parent.
    base::SmartItem<base::Array> hysteresis(new base::Array());
    data.setArray(pathOf({L"Hysteresis"}), hysteresis);
    hysteresis->addDouble(L"FirstPosition", 0.0, kvo::Iid::none());
    hysteresis->addDouble(L"PositionIncrement", 1.0, kvo::Iid::none());

    data.setArray(pathOf({L"Hysteresis", L"Samples"}), base::SmartItem<base::Array>(new base::Array()));
    base::SmartItem<base::Array> values(new base::Array());
    data.setArray(pathOf({L"Hysteresis", L"Samples", L"Values"}), values);
    // Samples are held by index, without identifiers.
    values->disableIdentifierCheck();

    base::SmartItem<base::Array> baseLine(new base::Array());
    data.setArray(pathOf({L"Hysteresis", L"BaseLine"}), baseLine);
    baseLine->addDouble(L"Slope", 0.0, kvo::Iid::none());
    baseLine->addDouble(L"Intercept", 0.0, kvo::Iid::none());
}

void ArrayTransitions::v1_6_1_49_1_CalibrationTable2(base::TransitionData& data)
{
    // Older tables name no machine: they get a placeholder serial number.
    data.getArray()->addWString(L"SerialNumber", L"RW400400200-XXXX", kvo::Iid::none());
}

// ---- Step gauges

void ArrayTransitions::v1_3_0_55_1_StepGaugeMeasurementType(base::TransitionData& data)
{
    renameIfPresent(*data.getArray(), L"Offset", L"Offset steps");
}

void ArrayTransitions::v1_3_0_119_1_StepGaugeMeasurementData(base::TransitionData& data)
{
    steps::renameElement(*data.getArray(), L"CalibrationTableTime", L"StaticCalibrationTableTime");
    // As for the calibration tables, both parts start from the one stored time, and the source is
    // named by its new identifier, so the rename has to come first.
    data.shareCustomizable(pathOf({L"StaticCalibrationTableTime"}), pathOf({L"DynamicCalibrationTableTime"}));
}

void ArrayTransitions::v1_3_4_3_1_StepGaugeVerification(base::TransitionData& data)
{
    // Older verifications hold no nominal length; the 0 mm written here is a filler and not a
    // measured length.
    steps::addDoubleIn(*data.getArray(), L"NominalLengthAtReferenceTemperature", 0.0, steps::Millimetre,
                       steps::Length);
}

void ArrayTransitions::v1_6_0_233_1_StepGaugeAlignmentCtm(base::TransitionData& data)
{
    const base::SmartItem<base::Array> root = data.getArray();
    // The identifier stays while its type changes from number to text, so the number is read and
    // removed before the text is added. 1 gives "OppositeToAxis"; any other number, such as 0 or
    // 7, gives "AlongAxis" without a log entry.
    const uint32_t orientation = root->getUInt(L"Offset Orientation");
    steps::removeElement(*root, L"Offset Orientation");
    root->addWString(L"Offset Orientation", orientation == 1 ? L"OppositeToAxis" : L"AlongAxis", kvo::Iid::none());
}

void ArrayTransitions::v1_6_0_243_1_StepGaugeAlignment(base::TransitionData& data)
{
    // The place in the table is the stored number: "3" becomes "Rw404_G__" and "12" becomes
    // "RwA7_B__". Inserting or reordering names would give stored alignments another machine type.
    static const wchar_t* const machineTypes[] = {
        L"NotSet",    L"Rw220",     L"Rw400_B_F", L"Rw404_G__", L"Rw400_G_H", L"Rw400_I__", L"Rw404_A_F",
        L"Rw443_A_D", L"Rw705",     L"Rw443_E__", L"Rw400_A_B", L"RwA7_A",    L"RwA7_B__",
    };
    const base::SmartItem<base::Array> root = data.getArray();
    for (unsigned index = 0; index < root->getSize(); ++index) {
        // The number is the identifier of the entry, held as text, and not its value; the entries
        // are renamed in place, so the loop can go on by index.
        const int32_t number = StringConverter::wstringToInt(root->getId(index));
        // A negative number is as unknown as one past the table.
        const uint32_t key = number < 0 ? UINT32_MAX : static_cast<uint32_t>(number);
        const std::wstring name = nameOf(data, machineTypes, key, L"Rw220", FNC_v1_6_0_243_1_StepGaugeAlignment);
        root->setId(index, name, kvo::Iid::none());
        // Finds the entry by its new name, so it has to follow setId.
        data.changeClassUid(dev::Uid::MachineTypeIdCtm, pathOf({name}));
    }
}

void ArrayTransitions::v1_6_0_249_3_StepGaugeMeasurementDirectionCtm(base::TransitionData& data)
{
    const base::SmartItem<base::Array> root = data.getArray();
    // Decides the fate of both casing points: with an alignment record they move into it under
    // their video names, without one they are dropped. The loop itself does not create the record.
    const bool hasAlignment = root->contains(L"Alignment");
    unsigned index = 0;
    // The size is asked again on each pass because moving or removing an element shortens the
    // array. If the two casing points come first, both are handled at index 0, and the index
    // advances only over elements that stay.
    while (index < root->getSize()) {
        // An element without an identifier yields an empty text, which matches neither casing
        // point, so it is stepped over.
        const std::wstring identifier = root->hasId(index) ? root->getId(index) : std::wstring();
        const wchar_t* target = identifier == L"Casing Point0"   ? L"Video Casing Point 0"
                              : identifier == L"Casing Point1" ? L"Video Casing Point 1"
                                                               : nullptr;
        if (target == nullptr) {
            ++index;
            continue;
        }
        // The next element takes this index.
        if (hasAlignment)
            data.moveCustomizable(pathOf({identifier}), pathOf({L"Alignment", target}));
        else
            data.removeCustomizable(pathOf({identifier}));
    }
}

void ArrayTransitions::v1_6_0_253_1_StepGaugeMeasurementType(base::TransitionData& data)
{
    // In these three tables the place of a name is the stored number, so their order must not
    // change. The text "Touch" is also compared in v1_6_2_209_2_StepGaugeMeasurementData.
    static const wchar_t* const devices[] = {L"Video", L"Touch", L"Fork", L"None"};
    static const wchar_t* const directions[] = {L"XX",  L"YY",  L"ZZ",   L"XY1",  L"XY2",  L"XZ1",  L"XZ2",
                                                L"YZ1", L"YZ2", L"XYZ1", L"XYZ2", L"XYZ3", L"XYZ4"};
    static const wchar_t* const categories[] = {L"BaseLine", L"Normal", L"Verification", L"Alignment",
                                                L"Diagnostic"};
    const base::SmartItem<base::Array> root = data.getArray();
    // The numbers are read and removed before any text is added, because "Device" and "Direction"
    // return under the same identifiers as texts. "Type" returns as "Category".
    const uint32_t device = root->getUInt(L"Device");
    const uint32_t direction = root->getUInt(L"Direction");
    const uint32_t type = root->getUInt(L"Type");
    for (const wchar_t* identifier : {L"Device", L"Direction", L"Type"})
        steps::removeElement(*root, identifier);

    const LogName& here = FNC_v1_6_0_253_1_StepGaugeMeasurementType;
    // Device 1, direction 3 and type 0 give "Touch", "XY1" and "BaseLine". A failed lookup does
    // not end the step, so one record can log up to three errors.
    const std::wstring deviceName = nameOf(data, devices, device, L"Touch", here);
    const std::wstring directionName = nameOf(data, directions, direction, L"XX", here);
    const std::wstring category = nameOf(data, categories, type, L"Normal", here);
    root->addWString(L"Device", deviceName, kvo::Iid::none());
    root->addWString(L"Direction", directionName, kvo::Iid::none());
    root->addWString(L"Category", category, kvo::Iid::none());
}

void ArrayTransitions::v1_6_1_3_2_StepGaugeMeasurementData(base::TransitionData& data)
{
    const base::SmartItem<base::Array> root = data.getArray();
    base::SmartItem<base::Array> info = steps::newRecord(Uid::StepGaugeInfoCtm);
    // The brand is not read from the old record: each one converted here is entered as a Koba
    // gauge. The step gauges themselves do store a brand number, which v1_6_1_5_2_StepGauge
    // translates.
    info->addWString(L"Brand", L"Koba", kvo::Iid::none());
    info->addWString(L"Serial Number", root->getWString(L"StepGaugeSerialNumber"), kvo::Iid::none());
    info->addWString(L"Certificate Number", root->getWString(L"StepGaugeCertificateNumber"), kvo::Iid::none());
    data.setCustomizable(pathOf({StepGaugeInfo}), info);
    steps::removeElement(*root, L"StepGaugeSerialNumber");
    steps::removeElement(*root, L"StepGaugeCertificateNumber");
}

void ArrayTransitions::v1_6_1_5_2_StepGauge(base::TransitionData& data)
{
    static const wchar_t* const brands[] = {L"Custom", L"Koba", L"Select"};
    const base::SmartItem<base::Array> root = data.getArray();
    const uint32_t brand = root->getUInt(L"Brand");
    // An unknown brand number is taken for a Koba gauge, without an error.
    const std::wstring brandName = brand < std::size(brands) ? brands[brand] : L"Koba";
    // Gives the gauge the same info record as the measurement data, with the same element names,
    // so the old "Calibration certificate number" becomes "Certificate Number" here.
    base::SmartItem<base::Array> info = steps::newRecord(Uid::StepGaugeInfoCtm);
    info->addWString(L"Brand", brandName, kvo::Iid::none());
    info->addWString(L"Serial Number", root->getWString(L"Serial Number"), kvo::Iid::none());
    info->addWString(L"Certificate Number", root->getWString(L"Calibration certificate number"), kvo::Iid::none());
    data.setCustomizable(pathOf({StepGaugeInfo}), info);
    // Removed last, after their values have gone into the info record.
    for (const wchar_t* identifier : {L"Serial Number", L"Calibration certificate number", L"Brand"})
        steps::removeElement(*root, identifier);
}

void ArrayTransitions::v1_6_2_201_1_StepGaugeAlignment(base::TransitionData& data)
{
    // The entries are named by machine type at this stage; v1_6_0_243_1_StepGaugeAlignment gave
    // this name to number 1. An alignment without the entry is left as it is.
    if (data.getArray()->contains(L"Rw220"))
        data.removeCustomizable(pathOf({L"Rw220"}));
}

void ArrayTransitions::v1_6_2_209_2_StepGaugeMeasurementData(base::TransitionData& data)
{
    const base::SmartItem<base::Array> root = data.getArray();
    const base::SmartItem<base::Array> type =
        subRecord(*root, L"MeasurementType", FNC_v1_6_2_209_2_StepGaugeMeasurementData);
    // The device is a text since v1_6_0_253_1_StepGaugeMeasurementType. For "Video", "Fork" or
    // "None" the step adds nothing, so code that reads the record cannot count on the probe head
    // being there.
    if (type->getWString(L"Device") == L"Touch")
        root->addWString(CalibrationProbeHead, KrembCalibrationHead, kvo::Iid::none());
}

void ArrayTransitions::v1_6_2_237_1_StepGaugeInfoCtm(base::TransitionData& data)
{
    data.getArray()->addBool(L"Video Orientation Up", false, kvo::Iid::none());
}

// ---- Granite bars, calibration bars and mounting positions

void ArrayTransitions::v1_3_0_85_2_GraniteBarMeasurementData(base::TransitionData& data)
{
    data.getArray()->addBool(L"IsImported", false, kvo::Iid::none());
}

void ArrayTransitions::v1_3_0_89_1_MountingPositionMeasurement(base::TransitionData& data)
{
    steps::renameElement(*data.getArray(), L"PrimaryMeasuringDevicePosition", L"MeasuringDeviceMountingPosition");
}

void ArrayTransitions::v1_3_0_103_1_GraniteBarMeasurementData(base::TransitionData& data)
{
    const base::SmartItem<base::Array> root = data.getArray();
    // Both flags start as false, so older measurements are treated as raw, with neither correction
    // applied.
    root->addBool(L"IsPositionCorrected", false, kvo::Iid::none());
    root->addBool(L"IsCalibrationCorrected", false, kvo::Iid::none());
}

void ArrayTransitions::v1_3_0_145_1_GraniteBarMeasurementData(base::TransitionData& data)
{
    base::Array& root = *data.getArray();
    // The first two distances are filled with 1 mm and the third with 0 mm. They are defaults and
    // not taken from the measurement, so a result computed from them is only as good as these
    // assumptions.
    steps::addDoubleIn(root, L"DistanceForkEdgeToProbeMidpoint", 1.0, steps::Millimetre, steps::Length);
    steps::addDoubleIn(root, L"AxialOffsetForkEdgeToBarBegin", 1.0, steps::Millimetre, steps::Length);
    steps::addDoubleIn(root, L"AxialOffsetPosition", 0.0, steps::Millimetre, steps::Length);
}

void ArrayTransitions::v1_3_0_147_1_BarLine(base::TransitionData& data)
{
    const base::SmartItem<base::Array> root = data.getArray();
    // Only the quantity of the two elements is set anew; the step writes no values.
    root->setQuantityId(L"StartPosition", steps::PositiveLength, kvo::Iid::none());
    root->setQuantityId(L"PositionIncrement", steps::PositiveLength, kvo::Iid::none());
}

void ArrayTransitions::v1_3_0_163_1_GraniteBarMeasurementData(base::TransitionData& data)
{
    data.getArray()->addBool(L"IsCalibrationBarCorrected", false, kvo::Iid::none());
}

void ArrayTransitions::v1_3_2_21_1_GraniteBarMeasurementData(base::TransitionData& data)
{
    data.getArray()->addBool(L"IsFiltered", false, kvo::Iid::none());
}

void ArrayTransitions::v1_3_5_7_1_MountingPositionMeasurement(base::TransitionData& data)
{
    data.getArray()->addWString(L"SerialNumber", std::wstring(), kvo::Iid::none());
}

void ArrayTransitions::v1_6_1_47_2_GraniteBarMeasurementData(base::TransitionData& data)
{
    // The count and the number of keys have to agree, because ProbeSet reads as many
    // "DigitalProbe" keys as the count says. The texts are "Unknown" here, while
    // ProbeSet::setDefaults leaves them empty. "Use high resolution" is not written;
    // v1_6_2_187_1_ProbeSet is the step that adds it to probe sets.
    base::SmartItem<base::Array> probeSet = steps::newRecord(Uid::ProbeSet);
    probeSet->addUInt(L"Network", 0, kvo::Iid::none());
    probeSet->addUInt(L"Number of Probes", 6, kvo::Iid::none());
    for (int n = 1; n <= 6; ++n)
        probeSet->addWString(StringConverter::format(L"DigitalProbe %1", StringConverter::intToWString(n)), L"Unknown",
                             kvo::Iid::none());
    data.setCustomizable(pathOf({L"UsedProbeSet"}), probeSet);
}

void ArrayTransitions::v1_6_2_183_1_GraniteBarMeasurementData(base::TransitionData& data)
{
    data.getArray()->addBool(L"GraniteBarTouchingMovingAxis", true, kvo::Iid::none());
}

void ArrayTransitions::v1_6_2_185_1_GraniteBarMeasurementData(base::TransitionData& data)
{
    const base::SmartItem<base::Array> root = data.getArray();
    // The flag added by v1_6_2_183_1 is dropped without being read. The array that replaces it
    // holds one flag per perpendicular axis, and the first is true in any case.
    steps::removeElement(*root, L"GraniteBarTouchingMovingAxis");
    // Only a bar along axis 2 whose serial number names a family other than RWA and RW2 is out
    // of reach of the second perpendicular axis; a short serial number names no family.
    bool second = true;
    const std::wstring serialNumber = root->getWString(L"SerialNumber");
    // A serial number starting with "RW400" on axis 2 gives false; the same number on another
    // axis, or one starting with "RWA7" on axis 2, keeps true. "RW4" alone has just three
    // characters and keeps true as well. The axis is read last, only when the serial number has
    // passed the other tests.
    if (serialNumber.size() > 3 && serialNumber.compare(0, 3, L"RWA") != 0 && serialNumber.compare(0, 3, L"RW2") != 0
        && root->getUInt(L"Axis") == 2)
        second = false;
    base::SmartItem<base::Array> affected(new base::Array());
    affected->addBool(L"FirstPerpendicularAxis", true, kvo::Iid::none());
    affected->addBool(L"SecondPerpendicularAxis", second, kvo::Iid::none());
    root->addArray(L"MachineMovementAffectsProbe", affected, kvo::Iid::none());
}

// ---- Forks, probe sets and calibration information

void ArrayTransitions::v1_3_0_143_1_Fork(base::TransitionData& data)
{
    base::Array& root = *data.getArray();
    root.setQuantityId(L"ProbeDistance", steps::PositiveLength, kvo::Iid::none());
    // Stays 0 when no row matches, which is also the distance of ZeroFork, so an unknown fork and
    // an all-zero one look alike afterwards. A probe distance of 220 with shanks (0, 0, -50) and
    // (-78, 0, -54) gives 118.
    double edgeMidpointDistance = 0.0;
    for (const ForkGeometry* row : {&ZeroFork, &FirstFork, &SecondFork}) {
        if (forkMatches(root, *row)) {
            edgeMidpointDistance = row->edgeMidpointDistance;
            break;
        }
    }
    steps::addMillimetres(root, L"EdgeMidpointDistance", edgeMidpointDistance);
}

void ArrayTransitions::v1_4_1_49_1_ProbeSet(base::TransitionData& data)
{
    // Six is also the count ProbeSet::setDefaults gives a new set. The step adds the count alone
    // and no "DigitalProbe" keys.
    data.getArray()->addUInt(L"Number of Probes", 6, kvo::Iid::none());
}

void ArrayTransitions::v1_6_1_43_2_CalibrationInfo(base::TransitionData& data)
{
    // The arguments are velocity, acceleration and deceleration: slow for touching, faster for
    // backing off and fastest for the link movement.
    addMovementParameters(data, L"Touch Movement", 5, 100, 100);
    addMovementParameters(data, L"Backoff Movement", 35, 100, 100);
    addMovementParameters(data, L"Link Movement", 200, 150, 150);
}

void ArrayTransitions::v1_6_1_45_2_CalibrationInfo(base::TransitionData& data)
{
    addMovementParameters(data, L"Video Movement", 20, 50, 50);
}

void ArrayTransitions::v1_6_2_187_1_ProbeSet(base::TransitionData& data)
{
    data.getArray()->addBool(L"Use high resolution", false, kvo::Iid::none());
}

void ArrayTransitions::v1_6_2_193_1_Fork(base::TransitionData& data)
{
    base::Array& root = *data.getArray();
    ForkGeometry stored = {};
    // Both distances are read in millimetres to fit the table rows. In a fork that came through
    // v1_3_0_143_1_Fork, the edge-midpoint distance is the one filled in there, so a known
    // geometry is recognised here again.
    stored.probeDistance = steps::getDoubleIn(root, L"ProbeDistance", steps::Millimetre, steps::PositiveLength);
    stored.edgeMidpointDistance =
        steps::getDoubleIn(root, L"EdgeMidpointDistance", steps::Millimetre, steps::PositiveLength);
    readShank(root, L"DisplacementShank1", stored.shank1);
    readShank(root, L"DisplacementShank2", stored.shank2);
    // 0 means that neither geometry fits. 105 and 63 with the shanks of the first row give 1, but
    // 105 and 62.9 give 0. ZeroFork needs no test of its own, because its product is 0 too.
    const uint32_t product = sameGeometry(stored, FirstFork)    ? FirstFork.product
                           : sameGeometry(stored, SecondFork) ? SecondFork.product
                                                              : 0;
    root.addUInt(L"product", product, kvo::Iid::none());
}

void ArrayTransitions::v1_6_2_205_1_CalibrationInfo(base::TransitionData& data)
{
    // This element is short-lived: v1_6_2_211_1_CalibrationInfo removes it again. The step still
    // matters, since the removal does not ask whether the element is there.
    data.getArray()->addWString(CalibrationProbeHead, KrembCalibrationHead, kvo::Iid::none());
}

void ArrayTransitions::v1_6_2_211_1_CalibrationInfo(base::TransitionData& data)
{
    // Concerns the calibration info alone; the element of the same name that v1_6_2_209_2 adds to
    // step gauge measurements is not touched.
    steps::removeElement(*data.getArray(), CalibrationProbeHead);
}

void ArrayTransitions::v1_6_2_217_1_Fork(base::TransitionData& data)
{
    // A fork without "ZeroFork"-style defaults is possible here: if "ProbeSetX" is absent, no
    // empty "ProbeSet" is created in its place.
    renameIfPresent(*data.getArray(), L"ProbeSetX", L"ProbeSet");
}

void ArrayTransitions::v1_6_2_233_1_CalibrationInfo(base::TransitionData& data)
{
    // Starts as false, so a record brought up from an older layout does not continue automatically
    // until someone sets it.
    data.getArray()->addBool(L"Auto Continue", false, kvo::Iid::none());
}

} // namespace kvo::dev::calib
