// kvo/mch/cmm/positionoffsetqualifier.cpp
#include "kvo/mch/cmm/positionoffsetqualifier.h"

#include "kvo/dev/qualif/fovqplacement.h"
#include "kvo/mch/cmm/poqmountingposition.h"
#include "kvo/mch/cmm/poqproduct.h"
#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

// Gives a position-offset qualifier its class identity, its starting elements and its test for
// being custom. Its choices are stored as internal names, not as numbers: initializeDefaults
// converts the three integers to text, and isCustom converts the product text back before
// comparing it.
uint32_t PositionOffsetQualifier::getUid() const
{
    return Uid::PositionOffsetQualifier;
}

bool PositionOffsetQualifier::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::PositionOffsetQualifier || QualificationTool::isSubclassOf(uid);
}

std::wstring PositionOffsetQualifier::getClassName() const
{
    return L"PositionOffsetQualifier";
}

const std::wstring& PositionOffsetQualifier::keyProduct()
{
    // The key begins with a small letter, unlike the sphere's "Product", so the two are not
    // interchangeable.
    static const std::wstring key = L"product";
    return key;
}

const std::wstring& PositionOffsetQualifier::keyCustomProduct()
{
    static const std::wstring key = L"customProduct";
    return key;
}

void PositionOffsetQualifier::initializeDefaults(int product, int mounting, int placement)
{
    const kvo::Iid none = kvo::Iid::none();
    // The arguments are enum values passed as int: product 9999 is stored as "MachineDefault",
    // product 1 as "900101", and mounting 0 as the internal name of LeftFront.
    addWString(keyProduct(), PoqProduct::toInternalWString(product), none);
    addWString(L"mounting", PoqMountingPosition::toInternalWString(mounting), none);
    addWString(L"fovqPlacement", dev::qualif::FovqPlacement::toInternalWString(placement), none);
    addLength(L"extraClearanceHeight", 0.0, none);
    setActive(true);
}

bool PositionOffsetQualifier::isCustom()
{
    return PoqProduct::fromInternalWString(getWString(keyProduct())) == PoqProduct::Custom;
}

base::SmartItem<base::Customizable> PositionOffsetQualifier::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new PositionOffsetQualifier(*this, info));
}

std::wstring PositionOffsetQualifier::getDefaultElementName_L() const
{
    return L"Position Offset Qualifier";
}

} // namespace kvo::mch::cmm
