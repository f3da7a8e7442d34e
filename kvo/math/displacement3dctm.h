// kvo/math/displacement3dctm.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::math {

class Vector3DBase;

// A stored displacement: a unit direction "Direction" (a nested record) and a non-negative
// positive length "Length".
class Displacement3DCtm : public base::Structured
{
public:
    Displacement3DCtm() = default;
    Displacement3DCtm(const Displacement3DCtm& source, base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Adds the direction and length of the vector to a record that does not hold them yet; a
    // zero vector is stored as direction (1, 0, 0) and length 0.
    void setDisplacement(const Vector3DBase& vector);
    // The stored direction scaled to the stored length.
    void getDisplacement(Vector3DBase& vector);

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    void fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                            const kvo::Iid& originator) const override;
    // Shared by all records of the class.
    base::SmartItem<base::SummaryFormat> getSummaryFormat_L() const override;
};

} // namespace kvo::math
