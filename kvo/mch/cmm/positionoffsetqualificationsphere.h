// kvo/mch/cmm/positionoffsetqualificationsphere.h
#pragma once

#include "kvo/dev/qualif/positionoffsetqualificationspheredata.h"
#include "kvo/mch/cmm/customdatatool.h"

namespace kvo::mch::cmm {

// A qualification sphere: its "Product" (0 for a custom sphere), "SerialNumber",
// "MountingPosition", "SphereDiameter" (a positive length), "Vertical" and "XYAngle". A custom
// sphere carries its geometry as custom data, written as "CustomData" only inside a transaction.
class PositionOffsetQualificationSphere : public CustomDataTool<dev::qualif::PositionOffsetQualificationSphereData>
{
public:
    PositionOffsetQualificationSphere() = default;
    PositionOffsetQualificationSphere(const PositionOffsetQualificationSphere& source, base::CopyInfo* info)
        : CustomDataTool(source, info)
    {
    }

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Appends the six elements of a new sphere without notification and marks it initialised.
    void initializeDefaults();

    static const std::wstring& keyProduct();
    static const std::wstring& keyCustomData();

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    std::wstring getDefaultElementName_L() const override;
    bool isCustom() override;
    const std::wstring& getCustomDataKey() const override { return keyCustomData(); }
    const std::wstring& getProductKey() const override { return keyProduct(); }
};

} // namespace kvo::mch::cmm
