// kvo/mch/cmm/registration/qualifiersteps.cpp
#include "kvo/mch/cmm/registration/qualifiersteps.h"

#include "kvo/base/array/array.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/dev/qualif/fovqplacement.h"
#include "kvo/dev/registration/stepsupport.h"
#include "kvo/iid.h"
#include "kvo/mch/cmm/poqmountingposition.h"
#include "kvo/mch/cmm/poqproductcatalogue.h"

#include <cmath>

namespace kvo::mch::cmm {

namespace {

using namespace dev::steps;

const wchar_t* const KeyCustomProduct = L"customProduct";
const wchar_t* const KeyProduct = L"product";
const wchar_t* const KeyMounting = L"mounting";

// The fixed lengths of the stem of a custom sphere, in millimetres.
constexpr double StemFrustumLength = 35.0;
constexpr double StemFrustumTopDiameter = 8.0;

// The custom product's sub-record, or null when the qualifier has none.
base::SmartItem<base::Array> customProductOf(base::Array& qualifier)
{
    // The steps change the sub-record through the returned item, and the null item makes their if
    // conditions false.
    return qualifier.contains(KeyCustomProduct) ? qualifier.getArray(KeyCustomProduct) : base::SmartItem<base::Array>();
}

// The mounting text of a code before 1.6.2.65.
const std::wstring& mountingTextOf(int32_t code)
{
    switch (code) {
    case 1: return PoqMountingPosition::toInternalWString(PoqMountingPosition::LeftBack);
    case 2: return PoqMountingPosition::toInternalWString(PoqMountingPosition::RightFront);
    case 3: return PoqMountingPosition::toInternalWString(PoqMountingPosition::RightBack);
    default: return PoqMountingPosition::toInternalWString(PoqMountingPosition::LeftFront);
    }
}

} // namespace

void v1_3_6_17_1_PositionOffsetQualificationSphere(base::TransitionData& data)
{
    base::Array& sphere = *data.getArray();
    // Read before the element is removed, then added again under the same name with the same
    // number, now as millimetres.
    const double diameter = sphere.getDouble(L"SphereDiameter");
    removeElement(sphere, L"SphereDiameter");
    addMillimetres(sphere, L"SphereDiameter", diameter);
    if (!sphere.contains(L"CustomData"))
        return;
    base::Array& custom = *sphere.getArray(L"CustomData");
    // The sign is dropped, so a stored -4.0 becomes a cylinder diameter of 4.0. The old stem had
    // this one measure only; the frustum takes the fixed lengths.
    const double stem = std::fabs(custom.getDouble(L"StemDiameter"));
    removeElement(custom, L"StemDiameter");
    addMillimetres(custom, L"StemCylinderDiameter", stem);
    addMillimetres(custom, L"StemFrustumLength", StemFrustumLength);
    addMillimetres(custom, L"StemFrustumTopDiameter", StemFrustumTopDiameter);
    renameElement(custom, L"RelativeOffset", L"Offset");
}

void v1_6_2_39_1_PositionOffsetQualifier(base::TransitionData& data)
{
    if (const base::SmartItem<base::Array> custom = customProductOf(*data.getArray()))
        addDoubleOf(*custom, L"fovOffsetZ", 0.0, Length);
}

void v1_6_2_65_1_PositionOffsetQualifier(base::TransitionData& data)
{
    base::Array& qualifier = *data.getArray();
    // The code has to be fetched first, because the text replaces it under the same name. The same
    // goes for the mounting below.
    const int32_t product = qualifier.getInt(KeyProduct);
    qualifier.setWString(KeyProduct, PoqProductCatalogue::getTextOfLegacyCode(product), kvo::Iid::none());
    const int32_t mounting = qualifier.getInt(KeyMounting);
    qualifier.setWString(KeyMounting, mountingTextOf(mounting), kvo::Iid::none());
}

void v1_6_2_73_1_PositionOffsetQualifier(base::TransitionData& data)
{
    base::Array& qualifier = *data.getArray();
    const bool extra = PoqProductCatalogue::needsExtraClearance(qualifier.getWString(KeyProduct));
    // The element is added in either case, with 0.0 for products that need no extra clearance, so
    // later readers need not test for it.
    addDoubleOf(qualifier, L"extraClearanceHeight", extra ? PoqProductCatalogue::ExtraClearanceHeight : 0.0, Length);
}

void v1_6_2_81_1_PositionOffsetQualifier(base::TransitionData& data)
{
    if (const base::SmartItem<base::Array> custom = customProductOf(*data.getArray())) {
        custom->addBool(L"fovqmIsSeparate", false, kvo::Iid::none());
        custom->addWString(L"fovqmSlideSidePolicy", L"UpRightUpRight", kvo::Iid::none());
    }
}

void v1_6_2_83_1_PositionOffsetQualifier(base::TransitionData& data)
{
    using dev::qualif::FovqPlacement;
    base::Array& qualifier = *data.getArray();
    // Any other text, also one no mounting position has, puts the qualifier up.
    const std::wstring text = qualifier.getWString(KeyMounting);
    const bool right = text == PoqMountingPosition::toInternalWString(PoqMountingPosition::RightFront)
                    || text == PoqMountingPosition::toInternalWString(PoqMountingPosition::LeftBack);
    qualifier.addWString(L"fovqPlacement", FovqPlacement::toInternalWString(right ? FovqPlacement::Right : FovqPlacement::Up),
                         kvo::Iid::none());
    if (const base::SmartItem<base::Array> custom = customProductOf(qualifier))
        for (const wchar_t* identifier :
             {L"qcAvailable", L"trpAvailable", L"vrcAvailable", L"fovqmAvailable", L"fovqmSlideSidePolicy"})
            removeElement(*custom, identifier);
}

void v1_6_2_231_1_PositionOffsetQualifier(base::TransitionData& data)
{
    base::Array& qualifier = *data.getArray();
    const std::wstring product = qualifier.getWString(KeyProduct);
    const std::wstring corrected = PoqProductCatalogue::correctPairText(product);
    // Writes only when the catalogue returns a different text, so a product that needs no
    // correction is left untouched.
    if (corrected != product)
        qualifier.setWString(KeyProduct, corrected, kvo::Iid::none());
}

} // namespace kvo::mch::cmm
