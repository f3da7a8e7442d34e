/*
 * Sets up new rotations as the identity and defines one shared constant instance.
 */
#include "kvo/math/rotationmatrix.h"

namespace kvo::math {

RotationMatrix::RotationMatrix()
{
    m_rows[0].set(1.0, 0.0, 0.0);
    m_rows[1].set(0.0, 1.0, 0.0);
    m_rows[2].set(0.0, 0.0, 1.0);
}

const RotationMatrix IdentityRotation;

} // namespace kvo::math
