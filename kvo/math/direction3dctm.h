// kvo/math/direction3dctm.h
#pragma once

#include "kvo/math/vector3dctm.h"

namespace kvo::math {

class Direction3D;

// A stored direction: "x", "y", "z" without quantity, kept as given and normalised when read.
class Direction3DCtm : public Vector3DCtm
{
public:
    Direction3DCtm() = default;
    Direction3DCtm(const Direction3DCtm& source, base::CopyInfo* info) : Vector3DCtm(source, info) {}

    // A new record holding the vector unchanged.
    static base::SmartItem<Direction3DCtm> create(const Vector3DBase& vector);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Adds "x", "y", "z" to a record that does not hold them yet; a zero vector is accepted.
    void setDirection(const Vector3DBase& vector);
    // The stored vector normalised; "Can not be normalized." leaves the target unchanged.
    void getDirection(Direction3D& direction);
    Direction3D getDirection();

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
    // Shared by all records of the class.
    base::SmartItem<base::SummaryFormat> getSummaryFormat_L() const override;
};

} // namespace kvo::math
