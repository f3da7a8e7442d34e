// kvo/math/pose3dctm.cpp
#include "kvo/math/pose3dctm.h"

#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/storage/storedobject.h"
#include "kvo/cast.h"
#include "kvo/math/orientation3dctm.h"
#include "kvo/math/messages.h"
#include "kvo/math/position3dctm.h"
#include "kvo/math/uid.h"

namespace kvo::math {

uint32_t Pose3DCtm::getUid() const
{
    return Uid::Pose3DCtm;
}

// Ids not matched here are passed to the base class, so a pose also counts as each of its
// ancestors.
bool Pose3DCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Pose3DCtm || Structured::isSubclassOf(uid);
}

std::wstring Pose3DCtm::getClassName() const
{
    return L"Pose3DCtm";
}

void Pose3DCtm::fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                                   const kvo::Iid& originator) const
{
    // Each key serves both to find the nested record and to identify its parameter.
    static const std::wstring position = L"pos";
    static const std::wstring rotation = L"rot";
    // The lookups below go through a non-const reference, although filling the set is a const
    // operation.
    auto& self = const_cast<Pose3DCtm&>(*this);
    // The nested record is converted to its expected class before it is asked for a parameter.
    base::SmartItem<Position3DCtm> pos = base::storedAs<Position3DCtm>(
        self.getArray(position), position, KVO_HERE(FNC_fillParameterSet, CLS_Pose3DCtm));
    set.addParameter(pos->createParameter(position, L"Position", options, std::wstring(), std::wstring(),
                                          std::wstring(), 1),
                     originator);
    base::SmartItem<Orientation3DCtm> rot = base::storedAs<Orientation3DCtm>(
        self.getArray(rotation), rotation, KVO_HERE(FNC_fillParameterSet, CLS_Pose3DCtm));
    // The options are passed on as they came. Orientation3DCtm makes its axes read-only itself, so
    // in an editable pose the rotation stays editable while its axes do not.
    set.addParameter(rot->createParameter(rotation, L"Rotation", options, std::wstring(), std::wstring(),
                                          std::wstring(), 1),
                     originator);
}

// The new object is handed straight to the smart item, and info travels on to the Structured
// constructor.
base::SmartItem<base::Customizable> Pose3DCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new Pose3DCtm(*this, info));
}

} // namespace kvo::math
