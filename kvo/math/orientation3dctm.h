// kvo/math/orientation3dctm.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::math {

class Direction3DCtm;

// A stored orientation: the directions of its x, y and z axis under "xa", "ya", "za".
class Orientation3DCtm : public base::Structured
{
public:
    Orientation3DCtm() = default;
    Orientation3DCtm(const Orientation3DCtm& source, base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // The nested direction of axis 0, 1 or 2; another class there is a fatal error.
    base::SmartItem<Direction3DCtm> getAxis(int axis);

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    // Shown with detail and editable by its own flag alone, not by its (read-only) components.
    base::SmartItem<base::Parameter> createParameter_L(const std::wstring& identifier, const std::wstring& name,
                                                       const base::ParameterOptions& options,
                                                       const std::wstring& description, const std::wstring& help,
                                                       const std::wstring& owner,
                                                       int transferableDataBehavior) const override;
    void fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                            const kvo::Iid& originator) const override;
};

} // namespace kvo::math
