// kvo/math/vector3dctm.cpp
#include "kvo/math/vector3dctm.h"

#include "kvo/base/settings/lockguard.h"
#include "kvo/math/uid.h"
#include "kvo/math/vector3dbase.h"

namespace kvo::math {

uint32_t Vector3DCtm::getUid() const
{
    return Uid::Vector3DCtm;
}

bool Vector3DCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Vector3DCtm || Structured::isSubclassOf(uid);
}

std::wstring Vector3DCtm::getClassName() const
{
    return L"Vector3DCtm";
}

// The record is marked initialised only after all three lengths have been added, so an exception
// on the way leaves it unmarked.
void Vector3DCtm::setVector(double x, double y, double z)
{
    addLength(L"x", x, Iid::none());
    addLength(L"y", y, Iid::none());
    addLength(L"z", z, Iid::none());
    setInitialized();
}

void Vector3DCtm::setVector(const Vector3DBase& vector)
{
    setVector(vector.x, vector.y, vector.z);
}

void Vector3DCtm::getVector(Vector3DBase& vector)
{
    base::ReadLockGuard guard(*this);
    // Read into locals first, so the caller's vector is not left half changed if one of the reads
    // throws.
    const double x = getDouble(L"x");
    const double y = getDouble(L"y");
    const double z = getDouble(L"z");
    vector.set(x, y, z);
}

Vector3DBase Vector3DCtm::getVector()
{
    Vector3DBase vector;
    // The overload takes the read lock, so none is needed here.
    getVector(vector);
    return vector;
}

} // namespace kvo::math
