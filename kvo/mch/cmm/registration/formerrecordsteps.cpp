// kvo/mch/cmm/registration/formerrecordsteps.cpp
#include "kvo/mch/cmm/registration/formerrecordsteps.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/dev/registration/stepsupport.h"
#include "kvo/dev/uid.h"
#include "kvo/iid.h"
#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

namespace {

using dev::MovedToCalibrationUid;
using namespace dev::steps;

// Converts stored data of classes that have left the CMM library, up to the step that gives each
// its new class uid. The steps work in place on the data handed in and build on what the previous
// step of the same class left, so they must run in version order: an element added by one may be
// renamed, retyped or removed by a later one. New elements get fixed defaults, as the old data
// holds nothing to derive them from. Only the step-gauge alignment is restructured below its root;
// the class-changing steps leave the elements as they are.
const wchar_t* const NotSet = L"Not set";
const wchar_t* const KeyLocation = L"Location";
const wchar_t* const KeyInspector = L"Inspector";

void addPositiveLength(base::Array& array, const std::wstring& identifier, double value, short unitId,
                       unsigned char precision = 255)
{
    addDoubleIn(array, identifier, value, unitId, PositiveLength, precision);
}

// The placeholder text of the first version means "nothing entered".
void clearNotSet(base::Array& info, const wchar_t* identifier)
{
    if (info.getWString(identifier) == NotSet)
        info.setWString(identifier, std::wstring(), kvo::Iid::none());
}

// The Arrays held by the array's elements, with the path components that lead to them.
template <typename Visit>
void forEachArrayElement(base::Array& array, Visit visit)
{
    // The size is read anew on each pass and elements are addressed by index, so a visitor must
    // not add or remove elements of the array being walked. Changes deeper down do no harm.
    // Elements of other types are skipped.
    for (unsigned index = 0; index < array.getSize(); ++index)
        if (array.getType(index) == base::ValueTypeCode::Array)
            visit(pathComponentOf(array, index), array.getArray(index));
}

} // namespace

void v1_3_0_52_1_MovementParameters(base::TransitionData& data)
{
    base::Array& root = *data.getArray();
    // The misspelt names are those in the stored data and must stay as they are, or the elements
    // would not be found.
    renameElement(root, L"Accelleration", L"Acceleration");
    renameElement(root, L"Decelleration", L"Deceleration");
}

void v1_3_6_5_3_MovementParameters(base::TransitionData& data)
{
    data.changeRootClassUid(dev::Uid::MovementParametersCtm);
}

void v1_3_0_48_1_CalibrationInfo(base::TransitionData& data)
{
    base::Array& info = *data.getArray();
    info.addWString(KeyLocation, NotSet, kvo::Iid::none());
    info.addWString(KeyInspector, NotSet, kvo::Iid::none());
}

void v1_3_0_50_1_CalibrationInfo(base::TransitionData& data)
{
    base::Array& info = *data.getArray();
    clearNotSet(info, KeyLocation);
    clearNotSet(info, KeyInspector);
}

void v1_3_0_67_1_CalibrationInfo(base::TransitionData& data)
{
    base::Array& info = *data.getArray();
    addPositiveLength(info, L"Fork Accepted Position Deviation", 0.6, Micrometre);
    addPositiveLength(info, L"Software Limit Margin", 0.0, Millimetre);
    addPositiveLength(info, L"Video Table Limit Margin", 1.0, Millimetre);
    info.addUInt(L"Verification ZZ Offset Steps", 3, kvo::Iid::none());
    info.addBool(L"Use Machine Default Z Offset", true, kvo::Iid::none());
    addPositiveLength(info, L"Z Offset", 0.0, Millimetre);
}

void v1_3_0_74_1_CalibrationInfo(base::TransitionData& data)
{
    // The offset may be negative from now on; its value stays.
    data.getArray()->setQuantityId(L"Z Offset", Length, kvo::Iid::none());
}

void v1_3_0_83_1_CalibrationInfo(base::TransitionData& data)
{
    base::Array& info = *data.getArray();
    removeElement(info, L"Fork Accepted Position Deviation");
    addPositiveLength(info, L"Fork Accepted Axial Position Deviation", 1.0, Micrometre);
    addPositiveLength(info, L"Fork Accepted Perpendicular Position Deviation", 0.2, Micrometre);
}

void v1_3_0_101_1_CalibrationInfo(base::TransitionData& data)
{
    base::Array& info = *data.getArray();
    removeElement(info, L"Fork Accepted Axial Position Deviation");
    removeElement(info, L"Fork Accepted Perpendicular Position Deviation");
    addPositiveLength(info, L"Additional Deviation Axial", 0.25, Micrometre);
    addPositiveLength(info, L"Additional Deviation Perpendicular", 0.1, Micrometre);
}

void v1_3_0_107_1_CalibrationInfo(base::TransitionData& data)
{
    base::Array& info = *data.getArray();
    // The length in brackets is part of the element's name, not its value or unit.
    addPositiveLength(info, L"Maximal Deviation Axial (0.1mm)", 50.0, Micrometre, 1);
    addPositiveLength(info, L"Maximal Deviation Axial (1mm)", 50.0, Micrometre, 1);
    addPositiveLength(info, L"Maximal Distance Axial", 50.0, Micrometre, 1);
    addPositiveLength(info, L"Maximal Distance Perpendicular", 500.0, Micrometre, 1);
    // Both defaults are negative, which is why they are entered as Length and not as
    // PositiveLength.
    addDoubleIn(info, L"Maximum Probe Value", -0.1, Millimetre, Length, 2);
    addDoubleIn(info, L"Minimum Probe Value", -0.4, Millimetre, Length, 2);
    addPositiveLength(info, L"Probe Value Tolerance", 5.0, Micrometre, 1);
}

void v1_3_0_127_1_CalibrationInfo(base::TransitionData& data)
{
    addPositiveLength(*data.getArray(), L"Locked Axis Limit", 1.0, Micrometre);
}

void v1_3_0_213_6_CalibrationInfo(base::TransitionData& data)
{
    // From here on the element is called "Operator"; a later step must not look for KeyInspector
    // any more.
    renameElement(*data.getArray(), KeyInspector, L"Operator");
}

void v1_6_1_21_1_CalibrationInfo(base::TransitionData& data)
{
    data.changeRootClassUid(MovedToCalibrationUid::CalibrationInfo);
}

void v1_4_1_47_1_StepGauge(base::TransitionData& data)
{
    data.getArray()->addUInt(L"Brand", 1, kvo::Iid::none());
}

void v1_6_0_211_1_StepGauge(base::TransitionData& data)
{
    data.changeRootClassUid(MovedToCalibrationUid::StepGauge);
}

void v1_6_0_205_1_StepGaugeCollection(base::TransitionData& data)
{
    data.changeRootClassUid(MovedToCalibrationUid::StepGaugeCollection);
}

void v1_6_0_217_1_StepGaugeData(base::TransitionData& data)
{
    data.changeRootClassUid(MovedToCalibrationUid::StepGaugeData);
}

void v1_3_2_29_2_StepGaugeAlignment(base::TransitionData& data)
{
    // Every alignment three levels down is wrapped into an alignment record that holds it as
    // "Alignment Pose" beside an "Offset Orientation" of 0.
    forEachArrayElement(*data.getArray(), [&](const std::wstring& a, const base::SmartItem<base::Array>& first) {
        forEachArrayElement(*first, [&](const std::wstring& b, const base::SmartItem<base::Array>& second) {
            forEachArrayElement(*second, [&](const std::wstring& c, const base::SmartItem<base::Array>&) {
                // A new record for each alignment, since each is placed at a different path.
                base::SmartItem<base::Array> record = newRecord(Uid::FormerStepGaugeAlignmentCtm);
                record->addUInt(L"Offset Orientation", 0, kvo::Iid::none());
                // The detour over "Dummy" is needed because the name "Alignment" is taken until
                // the old alignment has moved out, and the new record must be in place before
                // anything can move into it. The result for a, b, c is a/b/c/Alignment with the
                // old content below it as "Alignment Pose". Each array on the third level is taken
                // to hold an "Alignment".
                data.setCustomizable(pathOf({a, b, c, L"Dummy"}), record);
                data.moveCustomizable(pathOf({a, b, c, L"Alignment"}), pathOf({a, b, c, L"Dummy", L"Alignment Pose"}));
                data.moveCustomizable(pathOf({a, b, c, L"Dummy"}), pathOf({a, b, c, L"Alignment"}));
            });
        });
    });
}

void v1_6_0_223_1_StepGaugeAlignment(base::TransitionData& data)
{
    data.changeRootClassUid(MovedToCalibrationUid::StepGaugeAlignment);
}

void v1_6_0_229_1_StepGaugeAlignmentCtm(base::TransitionData& data)
{
    data.changeRootClassUid(MovedToCalibrationUid::StepGaugeAlignmentCtm);
}

} // namespace kvo::mch::cmm
