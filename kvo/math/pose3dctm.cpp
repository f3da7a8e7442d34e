// kvo/math/pose3dctm.cpp
#include "kvo/math/pose3dctm.h"

#include "kvo/math/uid.h"

namespace kvo::math {

uint32_t Pose3DCtm::getUid() const
{
    return Uid::Pose3DCtm;
}

bool Pose3DCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Pose3DCtm || Structured::isSubclassOf(uid);
}

std::wstring Pose3DCtm::getClassName() const
{
    return L"Pose3DCtm";
}

base::SmartItem<base::Customizable> Pose3DCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new Pose3DCtm(*this, info));
}

} // namespace kvo::math
