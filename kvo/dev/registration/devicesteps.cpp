// kvo/dev/registration/devicesteps.cpp
#include "kvo/dev/registration/devicesteps.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/dev/registration/stepsupport.h"
#include "kvo/dev/uid.h"
#include "kvo/iid.h"
#include "kvo/stringconverter.h"

#include <iterator>

namespace kvo::dev {

namespace {

// Names the brand record when it is created, when the loop skips it and when it is the target of
// the moves, so the three must agree.
const wchar_t* const BrandKoba = L"Koba";

// Every element's identifier is a number; the element is renamed by the number (the fallback
// for numbers outside the table) and gets the class.
template <std::size_t N>
void renameNumberedRecords(base::TransitionData& data, const wchar_t* const (&names)[N], const wchar_t* fallback,
                           uint32_t classUid)
{
    const base::SmartItem<base::Array> root = data.getArray();
    for (unsigned index = 0; index < root->getSize(); ++index) {
        // The number is read from the identifier, not from the position, so the order of the
        // stored elements does not matter.
        const int32_t number = StringConverter::wstringToInt(root->getId(index));
        // N comes from the table passed in, so the bound follows its length. With the four machine
        // type names, "2" becomes "Fork", while "7" is outside the table and becomes the fallback
        // "Touch".
        const std::wstring name = number >= 0 && static_cast<std::size_t>(number) < N ? names[number] : fallback;
        root->setId(index, name, kvo::Iid::none());
        // Must follow the rename, because the path looks the element up by its new name.
        data.changeClassUid(classUid, steps::pathOf({name}));
    }
}

} // namespace

void v1_6_0_245_1_MachineTypeId(base::TransitionData& data)
{
    // The position in the table is the old stored number, so reordering or inserting names would
    // change what existing data turns into.
    static const wchar_t* const names[] = {L"Video", L"Touch", L"Fork", L"None"};
    renameNumberedRecords(data, names, L"Touch", Uid::MeasurementDeviceTypeCtm);
}

void v1_6_0_247_1_MeasurementDeviceType(base::TransitionData& data)
{
    static const wchar_t* const names[] = {L"XX",  L"YY",  L"ZZ",   L"XY1",  L"XY2",  L"XZ1",  L"XZ2",
                                           L"YZ1", L"YZ2", L"XYZ1", L"XYZ2", L"XYZ3", L"XYZ4"};
    renameNumberedRecords(data, names, L"XX", MovedToCalibrationUid::StepGaugeMeasurementDirectionCtm);
}

void v1_6_0_251_3_StepGaugeBrand(base::TransitionData& data)
{
    const base::SmartItem<base::Array> root = data.getArray();
    // An empty root stays empty and gets no brand record.
    if (root->getSize() == 0)
        return;
    // The brand record has to exist before the loop, since every move goes into it.
    data.setCustomizable(steps::pathOf({BrandKoba}), steps::newRecord(MovedToCalibrationUid::StepGaugeBrandCtm));
    // A moved element leaves the root, so the index only advances past the brand record.
    unsigned index = 0;
    // The size is read again on each pass because moves shrink the root. With XX, YY and Koba in
    // that order, index stays 0 for two moves, then steps past Koba to 1 and meets the size 1.
    while (index < root->getSize()) {
        // Without this test the brand record would be moved into itself. hasId comes first so that
        // getId is only asked for an element that has an identifier.
        if (root->hasId(index) && root->getId(index) == BrandKoba) {
            ++index;
            continue;
        }
        const std::wstring identifier = steps::pathComponentOf(*root, index);
        data.moveCustomizable(steps::pathOf({identifier}), steps::pathOf({BrandKoba, identifier}));
    }
}

} // namespace kvo::dev
