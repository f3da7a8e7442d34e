// kvo/math/vector2dctm.cpp
#include "kvo/math/vector2dctm.h"

#include "kvo/math/uid.h"

namespace kvo::math {

uint32_t Vector2DCtm::getUid() const
{
    return Uid::Vector2DCtm;
}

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

bool Position2DCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Position2DCtm || Vector2DCtm::isSubclassOf(uid);
}

std::wstring Position2DCtm::getClassName() const
{
    return L"Position2DCtm";
}

base::SmartItem<base::Customizable> Position2DCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new Position2DCtm(*this, info));
}

} // namespace kvo::math
