// kvo/dev/movementparameters.cpp
#include "kvo/dev/movementparameters.h"

#include "kvo/base/storage/writer.h"

namespace kvo::dev {

// Holds a velocity, an acceleration and a deceleration as a plain value, taken as given without a
// range check, and writes them out as text.
MovementParameters::MovementParameters(double velocity, double acceleration, double deceleration)
    : m_velocity(velocity)
    , m_acceleration(acceleration)
    , m_deceleration(deceleration)
{
}

const MovementParameters& MovementParameters::getDefault()
{
    // Built on the first call and shared by reference between callers; a caller that needs other
    // values makes its own object.
    static const MovementParameters defaults(100.0, 150.0, 150.0);
    return defaults;
}

void MovementParameters::dump(base::TextWriter& writer) const
{
    writer << L"MovementParameters:" << L"\r\n";
    writer << L"  velocity: " << m_velocity << L"\r\n";
    writer << L"  acceleration: " << m_acceleration << L"\r\n";
    writer << L"  deceleration: " << m_deceleration << L"\r\n";
}

} // namespace kvo::dev
