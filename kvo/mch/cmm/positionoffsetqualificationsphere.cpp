// kvo/mch/cmm/positionoffsetqualificationsphere.cpp
#include "kvo/mch/cmm/positionoffsetqualificationsphere.h"

#include "kvo/mch/cmm/uid.h"

namespace kvo::mch::cmm {

// Gives a qualification sphere its class identity, its starting elements and its test for being
// custom. The product is kept as an unsigned number under the key from keyProduct;
// initializeDefaults writes it and isCustom reads it back, so both depend on the same key and
// value type.
uint32_t PositionOffsetQualificationSphere::getUid() const
{
    return Uid::PositionOffsetQualificationSphere;
}

bool PositionOffsetQualificationSphere::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::PositionOffsetQualificationSphere || QualificationTool::isSubclassOf(uid);
}

std::wstring PositionOffsetQualificationSphere::getClassName() const
{
    return L"PositionOffsetQualificationSphere";
}

const std::wstring& PositionOffsetQualificationSphere::keyProduct()
{
    // A static local is created on first use and stays alive, so callers may keep the returned
    // reference.
    static const std::wstring key = L"Product";
    return key;
}

const std::wstring& PositionOffsetQualificationSphere::keyCustomData()
{
    static const std::wstring key = L"CustomData";
    return key;
}

void PositionOffsetQualificationSphere::initializeDefaults()
{
    const kvo::Iid none = kvo::Iid::none();
    // Product 1 is not 0, so isCustom returns false for a new sphere until its product is changed.
    addUInt(keyProduct(), 1, none);
    addWString(L"SerialNumber", std::wstring(), none);
    addUInt(L"MountingPosition", 0, none);
    addPositiveLength(L"SphereDiameter", 25.0, none);
    addBool(L"Vertical", true, none);
    addDouble(L"XYAngle", 0.0, none);
    setActive(true);
}

bool PositionOffsetQualificationSphere::isCustom()
{
    return getUInt(keyProduct()) == 0;
}

base::SmartItem<base::Customizable> PositionOffsetQualificationSphere::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new PositionOffsetQualificationSphere(*this, info));
}

std::wstring PositionOffsetQualificationSphere::getDefaultElementName_L() const
{
    return L"Position Offset Qualification Sphere";
}

} // namespace kvo::mch::cmm
