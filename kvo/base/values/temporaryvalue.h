// kvo/base/values/temporaryvalue.h
#pragma once

#include <cstdint>

#include "kvo/base/values/valuetype.h"

namespace kvo::base {

// The placeholder a reader puts into an element whose real value is an object that does not
// exist yet: the address of the object it stands for and the kind of that object (1 Array,
// 2 Storable, 3 Customizable, 4 reference). The tree's dependency list replaces it.
class TemporaryValue final : public ValueType
{
public:
    static constexpr int TypeCode = 1000;

    TemporaryValue(uint32_t value, int subtype) : ValueType(4), m_value(value), m_subtype(subtype) {}

    void fromString(const char* text, bool force) override;
    void fromWString(const wchar_t* text, bool force) override;
    int getType() const override { return TypeCode; }
    const wchar_t* getTypeName() const override { return L"*** Temporary ***"; }
    std::string toString() const override;
    std::wstring toWString() const override;
    ValueType* newValueType() const override;
    ValueType* cloneShallow() const override;
    ValueType* newDerivedValueType() const override;
    int compare(const ValueType& other) const override;

    uint32_t getValue() const { return m_value; }
    int getSubtype() const { return m_subtype; }

private:
    uint32_t m_value;
    int m_subtype;
};

} // namespace kvo::base
