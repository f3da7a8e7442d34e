// kvo/base/parameters/unitprovider.h
#pragma once

#include "kvo/base/smartitem.h"

#include <cstdint>

namespace kvo::base {

class Unit;

// Answers the units in which a settings object wants numbers of a quantity shown: nominal
// values and deviations. An empty answer means the provider has no setting for the quantity.
class UnitProvider
{
public:
    virtual ~UnitProvider();

    virtual SmartItem<Unit> getNominalUnit(int16_t quantityId) const = 0;
    virtual SmartItem<Unit> getDeviationUnit(int16_t quantityId) const = 0;
};

} // namespace kvo::base
