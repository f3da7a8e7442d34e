// kvo/math/displacement3dctm.cpp
#include "kvo/math/displacement3dctm.h"

#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/storage/storedobject.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/cast.h"
#include "kvo/math/direction3dctm.h"
#include "kvo/math/messages.h"
#include "kvo/math/sharedsummaryformat.h"
#include "kvo/math/uid.h"
#include "kvo/math/vector3dbase.h"

namespace kvo::math {

namespace {

// Used for both the unit the length is stored in and the unit it is displayed in, so that the two
// belong to the same quantity.
constexpr short PositiveLength = 8;

// "direction length".
base::SmartItem<base::SummaryFormat> buildFormat()
{
    // The entries are named by the same keys under which setDisplacement stores them, in the order
    // of the placeholders.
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

// Splits the vector into two entries: (3, 0, 4) is stored as direction (0.6, 0, 0.8) and length 5.
void Displacement3DCtm::setDisplacement(const Vector3DBase& vector)
{
    const DirectedLength3D directed(vector);
    base::SmartItem<Direction3DCtm> direction = Direction3DCtm::create(directed.direction);
    // The nested record is handed over as its base type Array; getDisplacement and
    // fillParameterSet_L have to turn it back into a Direction3DCtm.
    addArray(L"Direction", base::SmartItem<base::Array>(direction.get()), Iid::none());
    // The length is stored together with a unit, unlike the direction's components, which have
    // none.
    addDouble(L"Length", directed.length, *base::UnitManager::getDefaultUnit(PositiveLength), Iid::none());
    setInitialized();
}

void Displacement3DCtm::getDisplacement(Vector3DBase& vector)
{
    // Keeps direction and length from one state of the record; otherwise a new direction could be
    // combined with an old length.
    base::ReadLockGuard guard(*this);
    base::SmartItem<Direction3DCtm> stored = base::storedAs<Direction3DCtm>(
        getArray(L"Direction"), L"Direction", KVO_HERE(FNC_getDisplacement, CLS_Displacement3DCtm));
    // The nested record normalises again on reading, so the result's length comes from "Length"
    // alone. If that fails, the exception leaves before the vector is changed.
    const Direction3D direction = stored->getDirection();
    const double length = getDouble(L"Length");
    // A stored zero vector comes back as zero, since (1, 0, 0) is scaled by 0.
    vector.setWithLength(length, direction);
}

void Displacement3DCtm::fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                                           const kvo::Iid& originator) const
{
    static const std::wstring direction = L"Direction";
    static const std::wstring length = L"Length";
    // The Array's getters take its own lock and are not const.
    auto& self = const_cast<Displacement3DCtm&>(*this);
    base::SmartItem<Direction3DCtm> stored = base::storedAs<Direction3DCtm>(
        self.getArray(direction), direction, KVO_HERE(FNC_fillParameterSet, CLS_Displacement3DCtm));
    // The nested record builds its own parameter, with its read-only components below it, and both
    // identifier and name are the storage key.
    set.addParameter(stored->createParameter(direction, direction, options, std::wstring(), std::wstring(),
                                             std::wstring(), 1),
                     originator);
    // Unlike the direction's components, the length follows the editable option. Its value here is
    // 1 and its lower limit 0 keeps the length from becoming negative.
    base::SmartItem<base::Parameter> parameter(new base::DoubleParameter(
        length, length, options.isEditable(), options.isVisible(), length, std::wstring(), std::wstring(),
        base::UnitManager::getDisplayUnit(PositiveLength), 1.0, 0.0, 1000000.0));
    set.addParameter(parameter, originator);
}

base::SmartItem<base::SummaryFormat> Displacement3DCtm::getSummaryFormat_L() const
{
    return SharedSummaryFormat<&buildFormat>::get();
}

base::SmartItem<base::Customizable> Displacement3DCtm::createCopy(base::CopyInfo* info)
{
    // Overridden so that a copy made through the base class is again a Displacement3DCtm.
    return base::SmartItem<base::Customizable>(new Displacement3DCtm(*this, info));
}

} // namespace kvo::math
