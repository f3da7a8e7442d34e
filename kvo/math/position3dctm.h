// kvo/math/position3dctm.h
#pragma once

#include "kvo/math/vector3dctm.h"

namespace kvo::math {

// A stored point: the lengths "x", "y", "z".
class Position3DCtm : public Vector3DCtm
{
public:
    Position3DCtm() = default;
    Position3DCtm(const Position3DCtm& source, base::CopyInfo* info) : Vector3DCtm(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    void fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                            const kvo::Iid& originator) const override;
    // Shared by all records of the class.
    base::SmartItem<base::SummaryFormat> getSummaryFormat_L() const override;
};

} // namespace kvo::math
