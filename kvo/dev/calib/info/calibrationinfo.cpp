// kvo/dev/calib/info/calibrationinfo.cpp
#include "kvo/dev/calib/info/calibrationinfo.h"

#include "kvo/base/logs/storablelogitem.h"
#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/numbers/uintparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/psetparameter.h"
#include "kvo/base/parameters/separatorparameter.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfoctm.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementtype.h"
#include "kvo/dev/calib/stepgauge/stepgaugevaluelists.h"
#include "kvo/dev/calib/storedrecord.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/dev/movementparameters.h"
#include "kvo/dev/movementparametersctm.h"
#include "kvo/math/sharedsummaryformat.h"
#include "kvo/notranslate.h"

#include <limits>

namespace kvo::dev::calib {

namespace {

// Gives typed access to the sub-records of a stored calibration record and describes the whole
// record as a parameter set. The getters look up a sub-record under the read lock, and those for
// the environment and the movements hand out plain values. fillParameterSet_L first adds the rows
// that follow the caller's options, then walks fixedRows, where the kind of each row selects the
// parameter to build. Sub-records become nested sets through addPSetParameter, which needs a
// record already owned by a SmartItem.
constexpr short QuantityLength = 1;
constexpr short QuantityPositiveLength = 8;
constexpr short Millimetre = 13;
constexpr short Micrometre = 14;

// Serves as the element key and, with the dev prefix, as the displayed name, so rewording it for
// display would also change which element is looked up.
const wchar_t* const KeyStepGaugeMeasuringType = L"Step Gauge Measuring Type";
const wchar_t* const KeyBackLightIntensity = L"Back Light Intensity";
const wchar_t* const KeyVerificationZZOffsetSteps = L"Verification ZZ Offset Steps";

// The rows after the environment, which the caller's options do not reach.
enum class RowKind { Separator, Number, OffsetSteps, Movement };

// Which fields count depends on the kind: a separator uses only key and name, offset steps and
// movements add the description, and only numbers read the quantity, unit, decimals and bounds.
// The defaults let the other rows end early.
struct Row
{
    RowKind kind;
    // Identifies the parameter and, except for separators, names the element to read. It may
    // differ from the name, as "Maximal Distance Axial" does from "Maximum Distance Axial"; the
    // name can be reworded freely, the key cannot.
    const wchar_t* key;
    const wchar_t* name;
    const wchar_t* description = L"";
    short quantityId = 0;
    short unitId = 0;
    unsigned char decimals = 0;
    // The bounds stay in millimetres whatever unit the row displays: 0.001 in a Micrometre row is
    // 1 µm, and 25.0 is 25000 µm.
    double minimum = 0.0;   // millimetres
    double maximum = 0.0;
};

// These 23 rows follow the four that fillParameterSet_L adds itself, in the order given here.
// Every row that is not a separator reads the element of its key, so a new row also needs that
// element in the stored data; without it the whole description fails.
const Row fixedRows[] = {
    {RowKind::Separator, L"H1", L"Basic Calibration Troubleshooting: Measurement"},
    {RowKind::Number, L"Locked Axis Limit", L"Locked Axis Limit", L"The locked axis limit.", QuantityPositiveLength,
     Micrometre, 1, 0.0, 25.0},
    {RowKind::Number, L"Additional Deviation Axial", L"Additional Deviation Axial",
     L"The additional deviation along the axis of the fork movement.", QuantityPositiveLength, Micrometre, 2, 0.0,
     1.0},
    {RowKind::Number, L"Additional Deviation Perpendicular", L"Additional Deviation Perpendicular",
     L"The additional deviation perpendicular to the axis of the fork movement.", QuantityPositiveLength, Micrometre,
     2, 0.0, 1.0},
    {RowKind::Separator, L"H2", L"Basic Calibration Troubleshooting: Calculation"},
    {RowKind::Number, L"Maximal Distance Axial", L"Maximum Distance Axial",
     L"Maximum distance between the two measurements that are supposed to be measured at the same position.",
     QuantityPositiveLength, Micrometre, 1, 0.001, 10.0},
    {RowKind::Number, L"Maximal Deviation Axial (1mm)", L"Maximum Deviation Axial (1mm)",
     L"Maximum deviation from the target distance of 1 mm between two chronological subsequent measurements.",
     QuantityPositiveLength, Micrometre, 1, 0.001, 10.0},
    {RowKind::Number, L"Maximal Deviation Axial (0.1mm)", L"Maximum Deviation Axial (0.1mm)",
     L"Maximum deviation from the target distance of 0.1 mm between two corresponding measurements of "
     L"chronological subsequent round trips.",
     QuantityPositiveLength, Micrometre, 1, 0.001, 10.0},
    {RowKind::Number, L"Maximal Distance Perpendicular", L"Maximum Distance Perpendicular",
     L"Maximum distance between any two measurements.", QuantityPositiveLength, Micrometre, 1, 0.0, 100.0},
    {RowKind::Number, L"Probe Value Tolerance", L"Probe Value Tolerance",
     L"Maximum difference in the position corrected value of a probe between two measurements that are measured "
     L"at the same position.",
     QuantityPositiveLength, Micrometre, 1, 0.0, 10.0},
    {RowKind::Number, L"Minimum Probe Value", L"Minimum Probe Value", L"", QuantityLength, Millimetre, 2, -5.0, 5.0},
    {RowKind::Number, L"Maximum Probe Value", L"Maximum Probe Value", L"", QuantityLength, Millimetre, 2, -5.0, 5.0},
    {RowKind::Separator, L"H3", L"Calibration Troubleshooting: Measurement and Verification"},
    {RowKind::Number, L"Software Limit Margin", L"Software Limit Margin",
     L"Extra safety margin within the software limits.", QuantityPositiveLength, Millimetre, 1, 0.0, 30.0},
    {RowKind::Number, L"Video Table Limit Margin", L"Video Table Limit Margin",
     L"The distance for the video measuring device to stay away from the edge of the opening in the video table.",
     QuantityPositiveLength, Millimetre, 1, 0.0, 30.0},
    {RowKind::Separator, L"H4", L"Calibration Troubleshooting: Verification"},
    {RowKind::OffsetSteps, KeyVerificationZZOffsetSteps, L"Verification ZZ Offset Steps",
     L"The number of offset steps to use for verification ZZ measurement."},
    {RowKind::Separator, L"H5", L"Calibration Troubleshooting: Movement Parameters"},
    {RowKind::Movement, L"Link Movement", L"Link Move Parameters", L"The movement parameters used during link-moves."},
    {RowKind::Movement, L"Touch Movement", L"Touch Move Parameters",
     L"The movement parameters used during the touch-move."},
    {RowKind::Movement, L"Backoff Movement", L"Backoff Move Parameters",
     L"The movement parameters used during the the back-off after the touch."},
    {RowKind::Movement, L"Video Movement", L"Video Move Parameters",
     L"The movement parameters used during video measurements."},
    {RowKind::Number, L"Z Offset", L"Z Offset", L"The Z offset.", QuantityLength, Millimetre, 1, -1000.0, 1000.0},
};

// The placeholder is filled from the temperature, under the key of the environment record. The
// function takes no record, because its result is shared and must not depend on any single one.
base::SmartItem<base::SummaryFormat> buildFormat()
{
    base::SmartItem<base::SummaryFormat> format(new base::SummaryFormat(base::addDevPrefix(L"Temperature %1")));
    format->addParameter(CalibratingEnvironmentInfoCtm::keyTemperature(), 0);
    return format;
}

} // namespace

uint32_t CalibrationInfo::getUid() const
{
    return Uid::CalibrationInfo;
}

bool CalibrationInfo::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CalibrationInfo || Structured::isSubclassOf(uid);
}

std::wstring CalibrationInfo::getClassName() const
{
    return L"CalibrationInfo";
}

base::SmartItem<base::Customizable> CalibrationInfo::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new CalibrationInfo(*this, info));
}

CalibratingEnvironmentInfo CalibrationInfo::getCalibratingEnvironmentInfo() const
{
    // The lock lasts until the nested getInfo has returned, so the sub-record cannot be exchanged
    // between lookup and reading. The sub-record's own lock is taken inside it: owner first, then
    // sub-record.
    base::ReadLockGuard guard(*this);
    // Only a failed lookup of the sub-record throws. Damage inside it is absorbed by its getInfo,
    // which then returns starting values for what it could not read.
    return getStoredRecord<CalibratingEnvironmentInfoCtm>(
               const_cast<CalibrationInfo&>(*this), CalibratingEnvironmentInfoCtm::keyCalibratingEnvironmentInfo(),
               KVO_HERE(FNC_getCalibratingEnvironmentInfo, CLS_CalibrationInfo))
        ->getInfo();
}

base::SmartItem<StepGaugeMeasurementType> CalibrationInfo::getStepGaugeMeasurementType() const
{
    base::ReadLockGuard guard(*this);
    // Uses findStoredRecord, not getStoredRecord as the other getters do, because an element
    // without a record is a regular state here and not an error.
    return findStoredRecord<StepGaugeMeasurementType>(const_cast<CalibrationInfo&>(*this), KeyStepGaugeMeasuringType,
                                                      KVO_HERE(FNC_getStepGaugeMeasurementType, CLS_CalibrationInfo));
}

MovementParameters CalibrationInfo::getMovementParameters(const std::wstring& key) const
{
    base::ReadLockGuard guard(*this);
    // The key is not compared with the four known movements; any element holding a
    // MovementParametersCtm will do. The value is complete before the lock is released.
    return getStoredRecord<MovementParametersCtm>(const_cast<CalibrationInfo&>(*this), key,
                                                  KVO_HERE(FNC_getMovementParameters, CLS_CalibrationInfo))
        ->getMovementParameters();
}

void CalibrationInfo::addPSetParameter(const base::ParameterOptions& options, base::ParameterSet& target,
                                       const kvo::Iid& originator, const std::wstring& identifier,
                                       const std::wstring& name, const std::wstring& description,
                                       base::Customizable& record)
{
    // The record first adds its own parameters to the nested set, and only then is it attached as
    // the source of their values; the other way round the set would still be empty when the values
    // arrive.
    base::SmartItem<base::ParameterSet> nested(new base::ParameterSet);
    record.fillParameterSet(options, *nested, kvo::Iid::none());
    // This makes a new owner from a plain reference, which works because the count of owners is
    // kept in the object. The record must therefore live on the heap and already be held by a
    // SmartItem; one on the stack would be deleted when the last owner goes.
    nested->setValues(base::SmartItem<base::Array>(&record), true, originator);
    target.addParameter(base::SmartItem<base::Parameter>(new base::PSetParameter(
                            identifier, name, options.isEditable(), options.isVisible(), description, std::wstring(),
                            std::wstring(), nested, base::TypeInfoList(), base::SmartItem<base::SummaryFormat>())),
                        originator);
}

void CalibrationInfo::fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                                         const kvo::Iid& originator) const
{
    auto& self = const_cast<CalibrationInfo&>(*this);

    // No record means no row, but a record of another class still throws. The stored record itself
    // is passed on, whereas the environment and the movements are copied first.
    if (const base::SmartItem<StepGaugeMeasurementType> type = getStepGaugeMeasurementType())
        addPSetParameter(options, set, originator, KeyStepGaugeMeasuringType,
                         base::addDevPrefix(KeyStepGaugeMeasuringType), base::addDevPrefix(L"Step Gauge Measuring Type."),
                         *type);
    // No unit and no practical limit. The lower bound has to be lowest(), since min() of a double
    // is the smallest positive normal value and would exclude zero and negative numbers.
    set.addParameter(base::SmartItem<base::Parameter>(new base::DoubleParameter(
                         KeyBackLightIntensity, base::addDevPrefix(KeyBackLightIntensity), options.isEditable(),
                         options.isVisible(), base::addDevPrefix(L"The light intensity during calibration."),
                         std::wstring(), std::wstring(), base::SmartItem<base::Unit>(), 0.0,
                         std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(),
                         base::SmartItem<base::Array>(), L'.')),
                     originator);
    set.addParameter(base::SmartItem<base::Parameter>(new base::SeparatorParameter(L"Separator2", L"", true)),
                     originator);
    // setInfo needs an empty record, hence a new one for each call. It writes all four elements,
    // so the copy is complete even if the stored record lacks some: a missing temperature appears
    // as 0.0 K, and the rows for operator and location are present.
    base::SmartItem<CalibratingEnvironmentInfoCtm> environment(new CalibratingEnvironmentInfoCtm);
    environment->setInfo(getCalibratingEnvironmentInfo());
    addPSetParameter(options, set, originator, CalibratingEnvironmentInfoCtm::keyCalibratingEnvironmentInfo(),
                     L"Calibrating Environment Info",
                     L"Information about the environment parameters during calibration", *environment);

    for (const Row& row : fixedRows) {
        const base::ParameterOptions fixed(true, true);
        // Only the displayed texts are converted; row.key stays as it is, because it has to match
        // the stored element.
        const std::wstring name = toNoTranslateText(row.name);
        const std::wstring description = toNoTranslateText(row.description);
        // Each case must either set this or leave by continue, since the line after the switch
        // adds it unconditionally.
        base::SmartItem<base::Parameter> parameter;
        switch (row.kind) {
        case RowKind::Separator:
            parameter = base::SmartItem<base::Parameter>(new base::SeparatorParameter(row.key, name, true));
            break;
        case RowKind::Number:
            // The stored number goes in unconverted, in millimetres like the bounds. An element of
            // 0.002 in a Micrometre row thus stands for 2 µm.
            parameter = base::SmartItem<base::Parameter>(new base::DoubleParameter(
                row.key, name, fixed.isEditable(), fixed.isVisible(), description, std::wstring(), std::wstring(),
                base::UnitDefinition::getCached(row.unitId, row.quantityId, row.decimals, base::Unit::None),
                self.getDouble(row.key), row.minimum, row.maximum, base::SmartItem<base::Array>(), L'.'));
            break;
        // The braces are required: without them the jump to the Movement case would cross the
        // initialisation of steps, which does not compile.
        case RowKind::OffsetSteps: {
            // Starts at 0 with the full uint32_t range; the choices offered come from
            // getOffsetStepsValueList, and the stored number is set afterwards.
            base::SmartItem<base::UIntParameter> steps(new base::UIntParameter(
                row.key, name, fixed.isEditable(), fixed.isVisible(), description, std::wstring(), std::wstring(),
                base::SmartItem<base::Unit>(), base::IntegerNumberParameter::DecimalFormat, 0, 0,
                std::numeric_limits<uint32_t>::max(), getOffsetStepsValueList()));
            steps->setDefaultValue(self.getUInt(row.key), kvo::Iid::none());
            // Both items own the same object for a moment; when steps goes out of scope, parameter
            // keeps it alive.
            parameter = base::SmartItem<base::Parameter>(steps.get());
            break;
        }
        case RowKind::Movement: {
            base::SmartItem<MovementParametersCtm> movement(new MovementParametersCtm);
            // A movement that is missing or of another class throws here and ends the loop, with
            // the earlier rows already in the set.
            movement->setMovementParameters(getMovementParameters(row.key));
            addPSetParameter(fixed, set, originator, row.key, name, description, *movement);
            // addPSetParameter has already added the row. A break would go on to addParameter with
            // an empty parameter.
            continue;
        }
        }
        set.addParameter(parameter, originator);
    }
}

base::SmartItem<base::SummaryFormat> CalibrationInfo::getSummaryFormat_L() const
{
    // The template argument is the address of buildFormat, so the shared format belongs to this
    // builder alone, and a class with another builder gets its own.
    return math::SharedSummaryFormat<&buildFormat>::get();
}

} // namespace kvo::dev::calib
