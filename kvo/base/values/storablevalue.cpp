// kvo/base/values/storablevalue.cpp
#include "kvo/base/values/storablevalue.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/pathnode.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/uid.h"
#include "kvo/cast.h"
#include "kvo/stringconverter.h"

namespace kvo::base {

// Forwards the work of a value to the one Storable it holds: array conversion, comparison, uid and
// node lookups. Copying the value shares that object, while newValueType normally asks it for a
// clone. The node functions first pass holdsNode and then use their cast results directly, so that
// test has to stay in front. Functions that call into the object need one to be set; only the text
// functions test for an empty value.
StorableValue::StorableValue(const SmartItem<Storable>& storable, int flags)
    : ValueType(flags)
    , m_storable(storable)
{
}

// Both values point at the same object afterwards, so a change made through one shows in the
// other.
StorableValue::StorableValue(const StorableValue& other)
    : ValueType(other.getFlags())
    , m_storable(&*other.m_storable)
{
}

StorableValue::~StorableValue() = default;

std::string StorableValue::toString() const
{
    if (!m_storable)
        return "Storable";
    // The uid is printed as signed: 0x20017 gives "Storable131095", and one above 2147483647 gets
    // a minus sign.
    return "Storable" + StringConverter::intToString(static_cast<int32_t>(m_storable->getUid()));
}

std::wstring StorableValue::toWString() const
{
    if (!m_storable)
        return L"Storable";
    return L"Storable" + StringConverter::intToWString(static_cast<int32_t>(m_storable->getUid()));
}

SmartItem<Array> StorableValue::toArray(bool) const
{
    return m_storable->toArray();
}

void StorableValue::fromArray(const Array& array, bool)
{
    // The caller's force is not passed on; the object always gets true.
    m_storable->fromArray(array, true);
}

SmartItem<Storable> StorableValue::getStorable() const
{
    return SmartItem<Storable>(&*m_storable);
}

void StorableValue::setStorable(const SmartItem<Storable>& storable)
{
    m_storable = storable;
}

uint32_t StorableValue::getStorableUid() const
{
    return m_storable->getUid();
}

bool StorableValue::holdsNode() const
{
    return m_storable->isSubclassOf(NodeClassUid);
}

bool StorableValue::needsArrayElementNode() const
{
    return holdsNode();
}

bool StorableValue::setBackwardPointer(PathNode* holder)
{
    if (!holdsNode())
        return false;
    auto* pointer = Cast::dynamicPointerCast<BackwardPointer>(m_storable.get(), Cast::Side);
    if (pointer->get() == holder)
        return false;
    pointer->set(holder);
    return true;
}

bool StorableValue::replaceBackwardPointer(PathNode* newHolder, PathNode* expectedHolder)
{
    // Works as compare and set: the pointer moves to newHolder only while it still names
    // expectedHolder, so an object that has since passed to another holder is left alone.
    if (newHolder == expectedHolder || !holdsNode())
        return false;
    auto* pointer = Cast::dynamicPointerCast<BackwardPointer>(m_storable.get(), Cast::Side);
    if (pointer->get() != expectedHolder)
        return false;
    pointer->set(newHolder);
    return true;
}

PathNode* StorableValue::getPathNode(const WStringPath& path, unsigned index) const
{
    if (!holdsNode())
        return nullptr;
    return Cast::dynamicPointerCast<PathNode>(m_storable.get(), Cast::Side)->resolvePathFrom(path, index);
}

ValueType* StorableValue::newValueType() const
{
    SmartItem<Storable> copy = m_storable->clone();
    // A clone that reports the uid of plain Storable is dropped, and the new value shares the
    // original object instead.
    if (copy->getUid() == Uid::Storable)
        return new StorableValue(*this);
    return new StorableValue(copy, getFlags());
}

ValueType* StorableValue::cloneShallow() const
{
    return new StorableValue(*this);
}

ValueType* StorableValue::newDerivedValueType() const
{
    // Starts with no object and the default flags, not those of this value.
    return new StorableValue(SmartItem<Storable>());
}

int StorableValue::compare(const ValueType& other) const
{
    const auto& otherValue = Cast::dynamicReferenceCast<const StorableValue>(other);
    return m_storable->compare(*otherValue.m_storable);
}

} // namespace kvo::base
