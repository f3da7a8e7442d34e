// kvo/dev/movementparametersctm.cpp
#include "kvo/dev/movementparametersctm.h"

#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/settings/lockguard.h"
#include "kvo/base/units/unit.h"
#include "kvo/base/units/unitmanager.h"
#include "kvo/dev/movementparameters.h"
#include "kvo/dev/movementparametersctmchange.h"
#include "kvo/dev/uid.h"
#include "kvo/math/sharedsummaryformat.h"

namespace kvo::dev {

namespace {

// Stores velocity, acceleration and deceleration as three named elements of a settings record and
// announces their changes with an event of their own. The rows table ties each key to its
// quantity, default, limits and change kind; writing, parameter filling and notification all draw
// on it. setMovementParameters writes the elements under the write lock, the getters read them
// under the read lock, and afterSet turns a change of one of them into a
// MovementParametersCtmChange.
constexpr short QuantityVelocity = 10;
constexpr short QuantityAcceleration = 11;

struct ElementRow
{
    // A function rather than a string, so the table does not depend on the key's static string
    // having been built already.
    const std::wstring& (*key)();
    short quantityId;
    // The default and the two limits are used by fillParameterSet_L alone, which passes them on to
    // the parameter it creates.
    double defaultValue;
    double minimum;
    double maximum;
    int kind;
};

// The order velocity, acceleration, deceleration matters: setMovementParameters pairs row i with
// the i-th of its own values. Acceleration and deceleration share a quantity and therefore a
// display unit.
const ElementRow rows[] = {
    {&MovementParametersCtm::keyVelocity, QuantityVelocity, 2.0, 0.2, 400.0, MovementParametersCtmChange::Velocity},
    {&MovementParametersCtm::keyAcceleration, QuantityAcceleration, 200.0, 10.0, 500.0,
     MovementParametersCtmChange::Acceleration},
    {&MovementParametersCtm::keyDeceleration, QuantityAcceleration, 200.0, 10.0, 500.0,
     MovementParametersCtmChange::Deceleration},
};

// The change kind of an element, 0 for any element but the three.
int kindOf(const std::wstring& identifier)
{
    // The change kinds run from 3 to 5, which leaves 0 free to mean no match.
    for (const ElementRow& row : rows)
        if (identifier == row.key())
            return row.kind;
    return 0;
}

base::SmartItem<base::SummaryFormat> buildFormat()
{
    // %1 stands for the velocity, the one parameter added below; the leading marker keeps the text
    // from being translated.
    base::SmartItem<base::SummaryFormat> format(new base::SummaryFormat(L"\uE000%1"));
    format->addParameter(MovementParametersCtm::keyVelocity(), 0);
    return format;
}

} // namespace

uint32_t MovementParametersCtm::getUid() const
{
    return Uid::MovementParametersCtm;
}

bool MovementParametersCtm::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::MovementParametersCtm || Structured::isSubclassOf(uid);
}

std::wstring MovementParametersCtm::getClassName() const
{
    return L"MovementParametersCtm";
}

const std::wstring& MovementParametersCtm::keyVelocity()
{
    static const std::wstring key = L"Velocity";
    return key;
}

const std::wstring& MovementParametersCtm::keyAcceleration()
{
    static const std::wstring key = L"Acceleration";
    return key;
}

const std::wstring& MovementParametersCtm::keyDeceleration()
{
    static const std::wstring key = L"Deceleration";
    return key;
}

// Takes the read lock itself, so the single-value getters need no lock of their own.
double MovementParametersCtm::readDouble(const std::wstring& key) const
{
    base::ReadLockGuard guard(*this);
    // The cast lets the const getters call getDouble on this record.
    return const_cast<MovementParametersCtm*>(this)->getDouble(key);
}

MovementParameters MovementParametersCtm::getMovementParameters() const
{
    // Held across all three reads so that no writer can come in between and leave a mix of old and
    // new values. readDouble takes the read lock again inside this one.
    base::ReadLockGuard guard(*this);
    return MovementParameters(readDouble(keyVelocity()), readDouble(keyAcceleration()), readDouble(keyDeceleration()));
}

double MovementParametersCtm::getVelocity() const
{
    return readDouble(keyVelocity());
}

double MovementParametersCtm::getAcceleration() const
{
    return readDouble(keyAcceleration());
}

double MovementParametersCtm::getDeceleration() const
{
    return readDouble(keyDeceleration());
}

void MovementParametersCtm::setMovementParameters(const MovementParameters& parameters)
{
    // Same order as rows, since the loop below uses one index for both.
    const double values[] = {parameters.getVelocity(), parameters.getAcceleration(), parameters.getDeceleration()};
    base::WriteLockGuard guard(*this);
    for (int i = 0; i < 3; ++i) {
        const std::wstring& key = rows[i].key();
        const base::SmartItem<base::Unit> unit = base::UnitManager::getDisplayUnit(rows[i].quantityId);
        // Looking for the key first keeps a second call from appending a second element of the
        // same name. The originator is none in both branches, and with that afterSet posts no
        // change for these elements.
        if (contains(key))
            setDouble(getIndex(key), values[i], *unit, kvo::Iid::none());
        else
            addDouble(key, values[i], *unit, kvo::Iid::none());
    }
    // Done last and still under the write lock, when all three elements are in place.
    setInitialized();
    guard.end();
}

void MovementParametersCtm::afterSet(unsigned index, const kvo::Iid& originator)
{
    // getId is asked only for an index that has an identifier; an index without one counts as 0
    // and takes the ordinary path through Structured.
    const int kind = hasId(index) ? kindOf(getId(index)) : 0;
    if (kind == 0) {
        Structured::afterSet(index, originator);
        return;
    }
    // In place of the ordinary element change; held back until the outermost write has ended.
    if (!isActive() || originator == kvo::Iid::none())
        return;
    base::WriteLockGuard guard(*this);
    // The change names this record as sender and carries the kind of the element, so a new
    // acceleration is posted with 4.
    postChange(base::SmartItem<base::CustomizableChange>(new MovementParametersCtmChange(getIid(), originator, kind)),
               true);
    guard.end();
}

void MovementParametersCtm::fillParameterSet_L(const base::ParameterOptions& options, base::ParameterSet& set,
                                               const kvo::Iid& originator) const
{
    // Adds one parameter per row, in table order. Velocity, for example, gets the default 2 and
    // the range 0.2 to 400, with the display unit of its quantity.
    for (const ElementRow& row : rows) {
        base::SmartItem<base::Parameter> parameter(new base::DoubleParameter(
            row.key(), row.key(), options.isEditable(), options.isVisible(), std::wstring(), std::wstring(),
            std::wstring(), base::UnitManager::getDisplayUnit(row.quantityId), row.defaultValue, row.minimum,
            row.maximum, base::SmartItem<base::Array>(), L'.'));
        set.addParameter(parameter, originator);
    }
}

base::SmartItem<base::SummaryFormat> MovementParametersCtm::getSummaryFormat_L() const
{
    return math::SharedSummaryFormat<&buildFormat>::get();
}

base::SmartItem<base::Customizable> MovementParametersCtm::createCopy(base::CopyInfo* info)
{
    return base::SmartItem<base::Customizable>(new MovementParametersCtm(*this, info));
}

} // namespace kvo::dev
