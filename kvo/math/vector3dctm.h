// kvo/math/vector3dctm.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::math {

class Vector3DBase;

// The base of the three-dimensional geometry records; never created by itself.
class Vector3DCtm : public base::Structured
{
public:
    Vector3DCtm() = default;
    Vector3DCtm(const Vector3DCtm& source, base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // Adds "x", "y", "z" as lengths to a record that does not hold them yet.
    void setVector(double x, double y, double z);
    void setVector(const Vector3DBase& vector);
    // The three coordinates, read together under the read lock.
    void getVector(Vector3DBase& vector);
    Vector3DBase getVector();
};

} // namespace kvo::math
