// kvo/base/parameters/typeinfo.cpp
#include "kvo/base/parameters/typeinfo.h"

#include "kvo/base/array/array.h"

#include <string>

namespace kvo::base {

// Compares type records and stores them as three keyed numbers. Writing and reading share the
// keys, so a record read back has the same three fields.
bool TypeInfo::operator==(const TypeInfo& other) const
{
    constexpr int storableType = 161;
    // Testing this side is enough: if only the other record lacks a uid, the uids differ and the
    // comparison below fails anyway.
    if (m_type == storableType && m_uid == 0)
        return false;
    return m_type == other.m_type && m_quantityId == other.m_quantityId && m_uid == other.m_uid;
}

namespace {

const std::wstring typeKey = L"type";
const std::wstring quantityIdKey = L"quantityId";
const std::wstring uidKey = L"uid";

} // namespace

void TypeInfo::writeToArray(Array& array) const
{
    array.addInt(typeKey, m_type, kvo::Iid::none());
    array.addShort(quantityIdKey, m_quantityId, kvo::Iid::none());
    array.addInt(uidKey, m_uid, kvo::Iid::none());
}

void TypeInfo::readFromArray(Array& array)
{
    m_type = array.getInt(typeKey);
    m_quantityId = array.getShort(quantityIdKey);
    m_uid = array.getInt(uidKey);
}

} // namespace kvo::base
