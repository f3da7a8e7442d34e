// kvo/math/displacement3dctm.cpp
#include "kvo/math/displacement3dctm.h"

#include "kvo/base/lockguard.h"
#include "kvo/base/unit.h"
#include "kvo/base/unitmanager.h"
#include "kvo/cast.h"
#include "kvo/math/direction3dctm.h"
#include "kvo/math/sharedsummaryformat.h"
#include "kvo/math/uid.h"
#include "kvo/math/vector3dbase.h"

namespace kvo::math {

namespace {

constexpr short PositiveLength = 8;

// "direction length".
base::SmartItem<base::SummaryFormat> buildFormat()
{
    base::SmartItem<base::SummaryFormat> format(new base::SummaryFormat(L"\uE000%1 %2"));
    format->addParameter(L"Direction", 0).addParameter(L"Length", 0);
    return format;
}

} // namespace

uint32_t Displacement3DCtm::getUid() const
{
    return Uid::Displacement3DCtm;
}

bool Displacement3DCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Displacement3DCtm || Structured::isSubclassOf(uid);
}

std::wstring Displacement3DCtm::getClassName() const
{
    return L"Displacement3DCtm";
}

void Displacement3DCtm::setDisplacement(const Vector3DBase& vector)
{
    const DirectedLength3D directed(vector);
    base::SmartItem<Direction3DCtm> direction = Direction3DCtm::create(directed.direction);
    addArray(L"Direction", base::SmartItem<base::Array>(direction.get()), Iid::none());
    addDouble(L"Length", directed.length, *base::UnitManager::getDefaultUnit(PositiveLength), Iid::none());
    setInitialized();
}

void Displacement3DCtm::getDisplacement(Vector3DBase& vector)
{
    base::ReadLockGuard guard(*this);
    base::SmartItem<Direction3DCtm> stored = Cast::dynamicPointerCast<Direction3DCtm>(getArray(L"Direction"));
    const Direction3D direction = stored->getDirection();
    const double length = getDouble(L"Length");
    vector.setWithLength(length, direction);
}

base::SmartItem<base::SummaryFormat> Displacement3DCtm::getSummaryFormat_L() const
{
    return SharedSummaryFormat<&buildFormat>::get();
}

base::SmartItem<base::Customizable> Displacement3DCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new Displacement3DCtm(*this, info));
}

} // namespace kvo::math
