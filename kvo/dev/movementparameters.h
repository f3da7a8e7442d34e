// kvo/dev/movementparameters.h
#pragma once

namespace kvo::base {
class TextWriter;
}

namespace kvo::dev {

// The velocity, acceleration and deceleration of a machine movement; a plain value.
class MovementParameters
{
public:
    MovementParameters(double velocity, double acceleration, double deceleration);
    virtual ~MovementParameters() = default;
    MovementParameters(const MovementParameters&) = default;
    MovementParameters& operator=(const MovementParameters&) = default;

    // The library's defaults: 100, 150, 150.
    static const MovementParameters& getDefault();

    double getVelocity() const { return m_velocity; }
    double getAcceleration() const { return m_acceleration; }
    double getDeceleration() const { return m_deceleration; }

    // "MovementParameters:" and one line per value.
    virtual void dump(base::TextWriter& writer) const;

private:
    double m_velocity;
    double m_acceleration;
    double m_deceleration;
};

} // namespace kvo::dev
