// kvo/base/parameters/typeinfolist.cpp
#include "kvo/base/parameters/typeinfolist.h"

#include "kvo/base/array/array.h"

namespace kvo::base {

// Holds the records of a list in a counted body that copies of the list share. Copying or
// assigning a list only shares the body, and the reading methods use it directly. Each method that
// changes records calls makeOwn first, which replaces a shared body with a private copy. Without
// that call, the change would show up in the other lists as well.
class TypeInfoList::Body : public SmartBody
{
public:
    Body() = default;
    // The base is built afresh instead of copied, so the new body doesn't take over the reference
    // count of the old one.
    Body(const Body& other) : SmartBody(), m_records(other.m_records) {}

    std::vector<TypeInfo> m_records;
};

TypeInfoList::TypeInfoList() : m_body(new Body) {}

TypeInfoList::TypeInfoList(const TypeInfoList& other) : ArraySupport(other), m_body(other.m_body) {}

TypeInfoList::TypeInfoList(const TypeInfo& typeInfo) : m_body(new Body)
{
    m_body->m_records.push_back(typeInfo);
}

TypeInfoList& TypeInfoList::operator=(const TypeInfoList& other)
{
    m_body = other.m_body;
    return *this;
}

TypeInfoList::~TypeInfoList() = default;

void TypeInfoList::makeOwn()
{
    // A count of one means that no other list shares the body, so it can be changed in place.
    if (m_body->getCount() == 1)
        return;
    Body* current = m_body.get();
    current->lock();
    try {
        SmartItem<Body> copy(new Body(*current));
        // Unlocked before the assignment below, which gives up this list's reference to the old
        // body.
        current->unlock();
        m_body = copy;
    } catch (...) {
        // A failed copy must not leave the shared body locked; the list then still holds its old
        // records.
        current->unlock();
        throw;
    }
}

SmartItem<Array> TypeInfoList::toArray()
{
    SmartItem<Array> array(new Array);
    fillArray(*array);
    return array;
}

void TypeInfoList::fillArray(Array& array)
{
    for (const TypeInfo& record : m_body->m_records) {
        SmartItem<Array> stored(new Array);
        record.writeToArray(*stored);
        // Records are added without a key, so their order is what reading by index restores.
        array.addArray(stored, kvo::Iid::none());
    }
}

void TypeInfoList::fromArray(const Array& array, bool)
{
    makeOwn();
    m_body->m_records.clear();
    Array& source = const_cast<Array&>(array);
    for (unsigned i = 0; i < source.getSize(); ++i) {
        TypeInfo record;
        record.readFromArray(*source.getArray(i));
        m_body->m_records.push_back(record);
    }
}

bool TypeInfoList::contains(const TypeInfo& typeInfo) const
{
    for (const TypeInfo& record : m_body->m_records)
        if (record == typeInfo)
            return true;
    return false;
}

std::unique_ptr<TypeInfo> TypeInfoList::getFirstCommonTypeInfo(const TypeInfoList& other) const
{
    // The order of this list decides: for A, B here and B, A there the answer is A. The result is
    // a copy that the caller owns.
    for (const TypeInfo& record : m_body->m_records)
        if (other.contains(record))
            return std::make_unique<TypeInfo>(record);
    return nullptr;
}

void TypeInfoList::add(const TypeInfo& typeInfo)
{
    makeOwn();
    m_body->m_records.push_back(typeInfo);
}

void TypeInfoList::clear()
{
    makeOwn();
    m_body->m_records.clear();
}

unsigned TypeInfoList::getSize() const
{
    return static_cast<unsigned>(m_body->m_records.size());
}

TypeInfo TypeInfoList::get(unsigned index) const
{
    // An index past the end throws std::out_of_range.
    return m_body->m_records.at(index);
}

} // namespace kvo::base
