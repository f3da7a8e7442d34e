// kvo/math/position3dctm.cpp
#include "kvo/math/position3dctm.h"

#include "kvo/math/uid.h"

namespace kvo::math {

uint32_t Position3DCtm::getUid() const
{
    return Uid::Position3DCtm;
}

bool Position3DCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Position3DCtm || Vector3DCtm::isSubclassOf(uid);
}

std::wstring Position3DCtm::getClassName() const
{
    return L"Position3DCtm";
}

base::SmartItem<base::Customizable> Position3DCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new Position3DCtm(*this, info));
}

} // namespace kvo::math
