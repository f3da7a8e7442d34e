// kvo/math/pose3dctm.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::math {

// A stored pose: the position "pos" and the orientation "rot", both nested records.
class Pose3DCtm : public base::Structured
{
public:
    Pose3DCtm() = default;
    Pose3DCtm(const Pose3DCtm& source, base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    void fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                            const kvo::Iid& originator) const override;
};

} // namespace kvo::math
