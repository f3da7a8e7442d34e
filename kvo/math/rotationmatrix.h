#pragma once

#include "kvo/math/vector3dbase.h"

namespace kvo::math {

// A rotation held as three unit rows; a new one is the identity.
class RotationMatrix
{
public:
    RotationMatrix();

    const Direction3D& getRow(int index) const { return m_rows[index]; }

private:
    Direction3D m_rows[3];
};

extern const RotationMatrix IdentityRotation;

} // namespace kvo::math
