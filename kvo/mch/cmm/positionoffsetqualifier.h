// kvo/mch/cmm/positionoffsetqualifier.h
#pragma once

#include "kvo/dev/qualif/positionoffsetqualifierdata.h"
#include "kvo/mch/cmm/customdatatool.h"

namespace kvo::mch::cmm {

// The device that relates the touch probe and the video device to each other: its "product"
// (a PoqProduct internal name), "mounting" (a PoqMountingPosition internal name), "fovqPlacement"
// (a FovqPlacement internal name) and "extraClearanceHeight" (a length). A custom qualifier
// ("product" "Custom") carries its geometry as custom data, written as "customProduct" only
// inside a transaction.
class PositionOffsetQualifier : public CustomDataTool<dev::qualif::PositionOffsetQualifierData>
{
public:
    PositionOffsetQualifier() = default;
    PositionOffsetQualifier(const PositionOffsetQualifier& source, base::CopyInfo* info)
        : CustomDataTool(source, info)
    {
    }

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Appends the four elements of a new qualifier without notification and marks it initialised.
    void initializeDefaults(int product, int mounting, int placement);

    static const std::wstring& keyProduct();
    static const std::wstring& keyCustomProduct();

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    std::wstring getDefaultElementName_L() const override;
    bool isCustom() override;
    const std::wstring& getCustomDataKey() const override { return keyCustomProduct(); }
    const std::wstring& getProductKey() const override { return keyProduct(); }
};

} // namespace kvo::mch::cmm
