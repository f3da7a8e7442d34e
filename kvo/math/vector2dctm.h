// kvo/math/vector2dctm.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::math {

// The base of the two-dimensional geometry records; never created by itself.
class Vector2DCtm : public base::Structured
{
public:
    Vector2DCtm() = default;
    Vector2DCtm(const Vector2DCtm& source, base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
};

// A stored point in a plane; its "x" and "y" come from stored data.
class Position2DCtm : public Vector2DCtm
{
public:
    Position2DCtm() = default;
    Position2DCtm(const Position2DCtm& source, base::CopyInfo* info) : Vector2DCtm(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    void fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                            const kvo::Iid& originator) const override;
};

} // namespace kvo::math
