// kvo/dev/movementparametersctm.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::dev {

class MovementParameters;

// The stored movement parameters: the Doubles "Velocity" (quantity Velocity), "Acceleration"
// and "Deceleration" (quantity Acceleration). The record has no elements until it is filled by
// setMovementParameters or read; a change of one of the three is announced as a
// MovementParametersCtmChange instead of an ordinary element change.
class MovementParametersCtm : public base::Structured
{
public:
    MovementParametersCtm() = default;
    MovementParametersCtm(const MovementParametersCtm& source, base::CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    static const std::wstring& keyVelocity();
    static const std::wstring& keyAcceleration();
    static const std::wstring& keyDeceleration();

    // Under the read lock, as stored.
    MovementParameters getMovementParameters() const;
    double getVelocity() const;
    double getAcceleration() const;
    double getDeceleration() const;

    // Takes the values in the display units and stores them in the default units without
    // notification (an element already held is overwritten), then marks the record initialised.
    void setMovementParameters(const MovementParameters& parameters);

    void afterSet(unsigned index, const kvo::Iid& originator) override;

protected:
    base::SmartItem<base::Customizable> createCopy(base::CopyInfo* info) override;
    void fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                            const kvo::Iid& originator) const override;
    // The velocity alone; shared by all records of the class.
    base::SmartItem<base::SummaryFormat> getSummaryFormat_L() const override;

private:
    double readDouble(const std::wstring& key) const;
};

} // namespace kvo::dev
