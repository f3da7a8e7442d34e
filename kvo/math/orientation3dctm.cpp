// kvo/math/orientation3dctm.cpp
#include "kvo/math/orientation3dctm.h"

#include "kvo/base/messages.h"
#include "kvo/base/parameters/customizableparameter.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/storage/storedobject.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/math/direction3dctm.h"
#include "kvo/math/messages.h"
#include "kvo/math/uid.h"

namespace kvo::math {

namespace {

// Turns an axis number into its storage key. The range is checked before the array is indexed, and
// the error carries the rejected number and the limits 0 and 2. It is reported as getAxis, the
// method that callers know.
const std::wstring& axisKey(int axis)
{
    static const std::wstring keys[3] = {L"xa", L"ya", L"za"};
    if (axis < 0 || axis > 2)
        throw makeException(base::msg::IndexOutOfRange,
                            {axis, 0, 2},
                            KVO_HERE(FNC_getAxis, CLS_Orientation3DCtm));
    return keys[axis];
}

} // namespace

uint32_t Orientation3DCtm::getUid() const
{
    return Uid::Orientation3DCtm;
}

// Accepts its own id first, then asks the base class, so the ids of its ancestors match as well.
bool Orientation3DCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Orientation3DCtm || Structured::isSubclassOf(uid);
}

std::wstring Orientation3DCtm::getClassName() const
{
    return L"Orientation3DCtm";
}

// A bad axis number throws in axisKey() before any stored record is looked up.
base::SmartItem<Direction3DCtm> Orientation3DCtm::getAxis(int axis)
{
    return base::storedAs<Direction3DCtm>(getArray(axisKey(axis)), axisKey(axis),
                                         KVO_HERE(FNC_getAxis, CLS_Orientation3DCtm));
}

// The axes are shown, never edited, whatever the caller's options say.
void Orientation3DCtm::fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                                          const kvo::Iid& originator) const
{
    static const std::wstring names[3] = {L"X Axis", L"Y Axis", L"Z Axis"};
    static const std::wstring descriptions[3] = {L"X axis of alignment", L"Y axis of alignment",
                                                 L"Z axis of alignment"};
    // Works on a copy, so the caller's options keep their editable flag for other parameters.
    base::ParameterOptions readOnly(options);
    readOnly.setEditable(false);
    // getAxis() is not const, while this method has to be. The cast is for that lookup.
    auto& self = const_cast<Orientation3DCtm&>(*this);
    for (int axis = 0; axis < 3; ++axis) {
        base::SmartItem<Direction3DCtm> record = self.getAxis(axis);
        // The storage key doubles as the parameter's identifier, so the two stay in step.
        set.addParameter(record->createParameter(axisKey(axis), names[axis], readOnly, descriptions[axis],
                                                 std::wstring(), std::wstring(), 1),
                         originator);
    }
}

base::SmartItem<base::Parameter> Orientation3DCtm::createParameter_L(
    const std::wstring& identifier, const std::wstring& name, const base::ParameterOptions& options,
    const std::wstring& description, const std::wstring& help, const std::wstring& owner,
    int transferableDataBehavior) const
{
    base::SmartItem<base::Parameter> parameter = Customizable::createParameter_L(
        identifier, name, options, description, help, owner, transferableDataBehavior);
    parameter->setDetailOption(1, Iid::null());
    // The setting below belongs to CustomizableParameter, so this relies on the base class call
    // above creating that kind.
    auto* nested = Cast::dynamicPointerCast<base::CustomizableParameter>(parameter.get());
    // The three axes are always read-only. If the flag followed them, the orientation could not be
    // editable even when the caller's options allow it.
    nested->setEditableFollowsChildren(false, getIid());
    return parameter;
}

base::SmartItem<base::Customizable> Orientation3DCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new Orientation3DCtm(*this, info));
}

} // namespace kvo::math
