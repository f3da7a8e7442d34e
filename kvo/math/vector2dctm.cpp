// kvo/math/vector2dctm.cpp
#include "kvo/math/vector2dctm.h"

#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/math/axis.h"
#include "kvo/math/uid.h"

namespace kvo::math {

uint32_t Vector2DCtm::getUid() const
{
    return Uid::Vector2DCtm;
}

// Checks its own uid first and passes the rest up to Structured, so a derived class has to call
// this version to be recognised as a Vector2DCtm.
bool Vector2DCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Vector2DCtm || Structured::isSubclassOf(uid);
}

std::wstring Vector2DCtm::getClassName() const
{
    return L"Vector2DCtm";
}

uint32_t Position2DCtm::getUid() const
{
    return Uid::Position2DCtm;
}

// Answers true for 0x50001 itself and, through Vector2DCtm, for 0x50000; other uids travel on to
// Structured.
bool Position2DCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Position2DCtm || Vector2DCtm::isSubclassOf(uid);
}

std::wstring Position2DCtm::getClassName() const
{
    return L"Position2DCtm";
}

// The display unit of Length; the options' unit provider is not asked.
void Position2DCtm::fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                                       const kvo::Iid& originator) const
{
    static const wchar_t* const identifiers[2] = {L"x", L"y"};
    static const wchar_t* const descriptions[2] = {L"X position", L"Y position"};
    // Fetched once before the loop, so that both coordinates are given the same unit object.
    const base::SmartItem<base::Unit> unit = base::UnitManager::getDisplayUnit(1);
    for (int axis = 0; axis < 2; ++axis) {
        // The new parameter goes straight into a SmartItem, which owns it even if addParameter
        // throws. No minimum or maximum is set, so negative coordinates are within range.
        base::SmartItem<base::Parameter> parameter(new base::DoubleParameter(
            identifiers[axis], getAxisName2D(axis), options.isEditable(), options.isVisible(), descriptions[axis],
            std::wstring(), std::wstring(), unit, 0.0, base::DoubleParameter::NoMinimum,
            base::DoubleParameter::NoMaximum));
        set.addParameter(parameter, originator);
    }
}

// Overridden here so that a copy is again a Position2DCtm; the stored content is handled by the
// base constructor, since this class adds no fields.
base::SmartItem<base::Customizable> Position2DCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new Position2DCtm(*this, info));
}

} // namespace kvo::math
