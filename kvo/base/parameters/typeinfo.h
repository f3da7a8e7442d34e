// kvo/base/parameters/typeinfo.h
#pragma once

#include <cstdint>

namespace kvo::base {

class Array;

// The type of a value: type code, quantity id and, for stored objects, the class uid.
class TypeInfo
{
public:
    TypeInfo() = default;
    TypeInfo(int type, int16_t quantityId) : m_type(type), m_quantityId(quantityId) {}
    TypeInfo(uint32_t uid, int type) : m_type(type), m_uid(static_cast<int>(uid)) {}

    int getType() const { return m_type; }
    int16_t getQuantityId() const { return m_quantityId; }
    int getUid() const { return m_uid; }

    // A Storable type without class uid equals nothing, not even itself.
    bool operator==(const TypeInfo& other) const;
    bool operator!=(const TypeInfo& other) const { return !(*this == other); }

    // "type", "quantityId" and "uid", added without notification.
    void writeToArray(Array& array) const;
    void readFromArray(Array& array);

private:
    int m_type = 0;
    int16_t m_quantityId = 0;
    int m_uid = 0;
};

} // namespace kvo::base
