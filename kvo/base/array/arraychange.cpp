// kvo/base/array/arraychange.cpp
#include "kvo/base/array/arraychange.h"

#include "kvo/base/storage/writer.h"
#include "kvo/base/uid.h"

namespace kvo::base {

namespace {

// Carries one array change as a kind, up to two indexes, up to two identifiers and an optional
// multi-value. Constructors duplicate the pointed-to arguments through the copyOf helpers, so a
// change owns its data and null stays null. Each constructor fills just the fields its form of
// change needs; the others keep the class defaults, -1 for an index and null for a pointer.
// Printing relies on those defaults to tell which fields were given.
std::unique_ptr<std::wstring> copyOf(const std::wstring* text)
{
    return text ? std::make_unique<std::wstring>(*text) : nullptr;
}

std::unique_ptr<MultiDouble> copyOf(const MultiDouble* value)
{
    return value ? std::make_unique<MultiDouble>(*value) : nullptr;
}

} // namespace

ArrayChange::ArrayChange(int kind, const kvo::Iid& sender, const kvo::Iid& originator, bool needsAdjustment,
                         const MultiDouble* multiValue)
    : CompositeNotification(sender, originator)
    , m_kind(kind)
    , m_needsAdjustment(needsAdjustment)
    , m_multiValue(copyOf(multiValue))
{
}

ArrayChange::ArrayChange(int kind, const kvo::Iid& sender, int index1, int index2, const kvo::Iid& originator)
    : CompositeNotification(sender, originator)
    , m_kind(kind)
    , m_index1(index1)
    , m_index2(index2)
{
}

ArrayChange::ArrayChange(int kind, const kvo::Iid& sender, int index1, const std::wstring* id1,
                         const kvo::Iid& originator, const MultiDouble* multiValue)
    : CompositeNotification(sender, originator)
    , m_kind(kind)
    , m_index1(index1)
    , m_id1(copyOf(id1))
    , m_multiValue(copyOf(multiValue))
{
}

ArrayChange::ArrayChange(int kind, const kvo::Iid& sender, int index1, const std::wstring* id1,
                         const std::wstring* id2, const kvo::Iid& originator)
    : CompositeNotification(sender, originator)
    , m_kind(kind)
    , m_index1(index1)
    , m_id1(copyOf(id1))
    , m_id2(copyOf(id2))
{
}

ArrayChange::ArrayChange(const ArrayChange& other)
    : CompositeNotification(other)
    , m_kind(other.m_kind)
    , m_index1(other.m_index1)
    , m_index2(other.m_index2)
    , m_id1(copyOf(other.m_id1.get()))
    , m_id2(copyOf(other.m_id2.get()))
    , m_needsAdjustment(other.m_needsAdjustment)
{
}

uint32_t ArrayChange::getUid() const
{
    return Uid::ArrayChange;
}

// Also matches the uids that the base class accepts. Array::onNotifyBack makes this test before it
// casts an event to ArrayChange.
bool ArrayChange::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ArrayChange || CompositeNotification::isSubclassOf(uid);
}

std::wstring ArrayChange::getClassName() const
{
    return L"ArrayChange";
}

// Goes through the copy constructor, so getMultiValue() on a clone returns null even if the source
// had a value.
ArrayChange* ArrayChange::createClone() const
{
    return new ArrayChange(*this);
}

const char* ArrayChange::getKindName(int kind)
{
    // Indexed directly by kind, so the order must follow the Kind enum: 0 gives "General" and 18
    // gives "Request". A new kind needs its name at the matching position.
    static const char* const names[] = {
        "General", "Add",  "Insert", "Value",  "Quantity", "Remove", "Type",    "SwapArrayElements",
        "Id",      "TypeConversionMode", "Size", "Clear", "Update", "Link", "Unlink", "Current",
        "Flags",   "MultiValue", "Request",
    };
    // Both -1 and 19 end here, and dump then prints the bare number.
    if (kind < 0 || kind >= static_cast<int>(sizeof names / sizeof names[0]))
        return nullptr;
    return names[kind];
}

void ArrayChange::dump(Writer& writer) const
{
    writer << "ArrayChange" << ", Subject = ";
    if (const char* name = getKindName(m_kind))
        writer << name;
    else
        writer << m_kind;
    // -1 means no index was given; index 0 is a real position and is printed.
    if (m_index1 != -1)
        writer << ", Index1 = " << static_cast<unsigned>(m_index1);
    if (m_index2 != -1)
        writer << ", Index2 = " << static_cast<unsigned>(m_index2);
    if (m_id1)
        writer << ", Id1 = L\"" << *m_id1 << "\"";
    if (m_id2)
        writer << ", Id2 = L\"" << *m_id2 << "\"";
    if (m_needsAdjustment)
        writer << ", *** NEEDS ADJUSTMENT ***";
    writer << ", ";
    CompositeNotification::dump(writer);
}

} // namespace kvo::base
