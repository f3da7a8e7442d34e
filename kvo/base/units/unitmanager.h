#pragma once

#include "kvo/base/smartitem.h"

namespace kvo::base {

class Unit;

// Converts numbers between units of one quantity and names, per quantity, the "default"
// unit in which numbers are stored and the "display" unit in which they are shown.
class UnitManager
{
public:
    UnitManager() = delete;

    static double convert(double x, const Unit& from, const Unit& to);
    static double convertToDefaultUnit(double x, const Unit& unit);

    static SmartItem<Unit> getUnit(const wchar_t* setName, short quantityId);
    static SmartItem<Unit> getDefaultUnit(short quantityId);
    static SmartItem<Unit> getDisplayUnit(short quantityId);
};

} // namespace kvo::base
