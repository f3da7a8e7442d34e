// kvo/math/position3dctm.cpp
#include "kvo/math/position3dctm.h"

#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/units/unit.h"
#include "kvo/math/axis.h"
#include "kvo/math/sharedsummaryformat.h"
#include "kvo/math/uid.h"

namespace kvo::math {

namespace {

// "(x, y, z) unit": the coordinates of group 1, separated by the list separator, then the
// group's common unit.
base::SmartItem<base::SummaryFormat> buildFormat()
{
    // Placeholders follow the order of the add calls below: 1 to 3 are the coordinates, 4 the
    // separator and 5 the unit. Placeholder 4 occurs twice, so one separator entry fills both
    // gaps. Reordering the calls would change what is printed where.
    base::SmartItem<base::SummaryFormat> format(new base::SummaryFormat(L"\uE000(%1%4%2%4%3)%5"));
    format->addParameter(L"x", 1)
        .addParameter(L"y", 1)
        .addParameter(L"z", 1)
        .addListSeparator(std::wstring())
        .addUnit(1, 0)
        .addGroup(1, 1);
    return format;
}

} // namespace

uint32_t Position3DCtm::getUid() const
{
    return Uid::Position3DCtm;
}

// The base here is Vector3DCtm, so a position is also accepted wherever that class's ids are asked
// for.
bool Position3DCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Position3DCtm || Vector3DCtm::isSubclassOf(uid);
}

std::wstring Position3DCtm::getClassName() const
{
    return L"Position3DCtm";
}

void Position3DCtm::fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                                       const kvo::Iid& originator) const
{
    static const wchar_t* const identifiers[3] = {L"x", L"y", L"z"};
    static const wchar_t* const descriptions[3] = {L"X position", L"Y position", L"Z position"};
    // Fetched once before the loop, so the three coordinates share one unit.
    const base::SmartItem<base::Unit> unit = options.getUnit(1, true);  // Length, nominal
    for (int axis = 0; axis < 3; ++axis) {
        // The identifier is fixed here while the displayed name comes from getAxisName(). Editable
        // and visible follow the caller's options, and no bounds are set, so negative coordinates
        // are allowed.
        base::SmartItem<base::Parameter> parameter(new base::DoubleParameter(
            identifiers[axis], getAxisName(axis), options.isEditable(), options.isVisible(), descriptions[axis],
            std::wstring(), std::wstring(), unit, 0.0, base::DoubleParameter::NoMinimum,
            base::DoubleParameter::NoMaximum));
        set.addParameter(parameter, originator);
    }
}

base::SmartItem<base::SummaryFormat> Position3DCtm::getSummaryFormat_L() const
{
    // The builder function is the template argument, so a class with another builder gets a
    // separate shared format.
    return SharedSummaryFormat<&buildFormat>::get();
}

base::SmartItem<base::Customizable> Position3DCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new Position3DCtm(*this, info));
}

} // namespace kvo::math
