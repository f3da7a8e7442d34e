// kvo/math/direction3dctm.cpp
#include "kvo/math/direction3dctm.h"

#include "kvo/base/settings/lockguard.h"
#include "kvo/base/parameters/customizableparameter.h"
#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/units/unit.h"
#include "kvo/cast.h"
#include "kvo/math/axis.h"
#include "kvo/math/sharedsummaryformat.h"
#include "kvo/math/uid.h"
#include "kvo/math/vector3dbase.h"

namespace kvo::math {

namespace {

// "(x, y, z)" without a unit.
base::SmartItem<base::SummaryFormat> buildFormat()
{
    // The numbers follow the order in which the next line adds the entries: %1 to %3 are the
    // components and %4, used twice, is the list separator. Adding an entry before the separator
    // would shift its number.
    base::SmartItem<base::SummaryFormat> format(new base::SummaryFormat(L"\uE000(%1%4%2%4%3)"));
    format->addParameter(L"x", 0).addParameter(L"y", 0).addParameter(L"z", 0).addListSeparator(std::wstring());
    return format;
}

} // namespace

base::SmartItem<Direction3DCtm> Direction3DCtm::create(const Vector3DBase& vector)
{
    base::SmartItem<Direction3DCtm> record(new Direction3DCtm);
    record->setDirection(vector);
    return record;
}

uint32_t Direction3DCtm::getUid() const
{
    return Uid::Direction3DCtm;
}

bool Direction3DCtm::isSubclassOf(uint32_t uid) const
{
    // Answers for its own uid first and then hands the question up the base classes, so the uid of
    // an ancestor is accepted as well.
    return uid == Uid::Direction3DCtm || Vector3DCtm::isSubclassOf(uid);
}

std::wstring Direction3DCtm::getClassName() const
{
    return L"Direction3DCtm";
}

// Stores the components without scaling, so (0, 0, 2) is held as 0, 0, 2 and reads back through
// getDirection as (0, 0, 1). The keys are the ones that getDirection, the parameter set and the
// summary format use; a renamed key has to change in all of them.
void Direction3DCtm::setDirection(const Vector3DBase& vector)
{
    addDouble(L"x", vector.x, Iid::none());
    addDouble(L"y", vector.y, Iid::none());
    addDouble(L"z", vector.z, Iid::none());
    // Comes last, so that the record is marked as initialised only once all three components are
    // there.
    setInitialized();
}

void Direction3DCtm::getDirection(Direction3D& direction)
{
    // One lock spans the three reads. Without it a writer could change the record between them,
    // and the result would mix components of two different vectors.
    base::ReadLockGuard guard(*this);
    // All components are read before the target is touched, so a getter that throws leaves the
    // caller's direction as it was.
    const double x = getDouble(L"x");
    const double y = getDouble(L"y");
    const double z = getDouble(L"z");
    direction.set(x, y, z);
}

Direction3D Direction3DCtm::getDirection()
{
    // Held for the same reason as in the overload above; the result is built while the lock is
    // still in place.
    base::ReadLockGuard guard(*this);
    const double x = getDouble(L"x");
    const double y = getDouble(L"y");
    const double z = getDouble(L"z");
    return Direction3D(x, y, z);
}

// The components of a direction are shown, never edited, with three decimals.
void Direction3DCtm::fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                                        const kvo::Iid& originator) const
{
    static const wchar_t* const identifiers[3] = {L"x", L"y", L"z"};
    static const wchar_t* const descriptions[3] = {L"X direction", L"Y direction", L"Z direction"};
    for (int axis = 0; axis < 3; ++axis) {
        // The fixed false makes the component read-only whatever the options say; only visibility
        // is taken from them. The last three numbers are the value 0 and the limits -1 and 1.
        base::SmartItem<base::DoubleParameter> parameter(new base::DoubleParameter(
            identifiers[axis], getAxisName(axis), false, options.isVisible(), descriptions[axis], std::wstring(),
            std::wstring(), base::SmartItem<base::Unit>(), 0.0, -1.0, 1.0));
        parameter->setPrecision(3, Iid::none());
        set.addParameter(base::SmartItem<base::Parameter>(parameter.get()), originator);
    }
}

base::SmartItem<base::SummaryFormat> Direction3DCtm::getSummaryFormat_L() const
{
    // The builder's address is the template argument. Displacement3DCtm has a builder of the same
    // name, but in its own unnamed namespace, so the two classes do not share a format.
    return SharedSummaryFormat<&buildFormat>::get();
}

base::SmartItem<base::Parameter> Direction3DCtm::createParameter_L(
    const std::wstring& identifier, const std::wstring& name, const base::ParameterOptions& options,
    const std::wstring& description, const std::wstring& help, const std::wstring& owner,
    int transferableDataBehavior) const
{
    base::SmartItem<base::Parameter> parameter = Customizable::createParameter_L(
        identifier, name, options, description, help, owner, transferableDataBehavior);
    parameter->setDetailOption(1, Iid::null());
    // Relies on the base method returning a CustomizableParameter; an override in between that
    // returns another kind of parameter would break the next line.
    auto* nested = Cast::dynamicPointerCast<base::CustomizableParameter>(parameter.get());
    // fillParameterSet_L adds each component as not editable, so a parameter that followed its
    // children could not be edited either.
    nested->setEditableFollowsChildren(false, Iid::none());
    return parameter;
}

base::SmartItem<base::Customizable> Direction3DCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new Direction3DCtm(*this, info));
}

} // namespace kvo::math
