// kvo/base/values/multidoublevalue.h
#pragma once

#include "kvo/base/values/multidouble.h"
#include "kvo/base/values/quantifiedvalue.h"

namespace kvo {
struct LogName;
}

namespace kvo::base {

class Unit;

// The quantified value that holds one MultiDouble. It converts to a scalar only when it
// holds a single number.
class MultiDoubleValue final : public QuantifiedValue
{
public:
    static constexpr int typeCode = 181;

    MultiDoubleValue(const std::vector<uint32_t>& dimensions, int16_t quantityId, int flags = 4);
    // Numbers given in the unit are held in the default unit of its quantity.
    MultiDoubleValue(const MultiDouble& table, const Unit& unit, int flags = 4);

    // The one-value table of 0.0 that fresh and reset values hold.
    static const MultiDouble& getDefaultTable();

    int getType() const override { return typeCode; }
    void fromString(const char* text, bool force) override;
    void fromWString(const wchar_t* text, bool force) override;
    std::string toString() const override;
    std::wstring toWString() const override;

    bool toBool(bool force) const override;
    char toChar(bool force) const override;
    unsigned char toUChar(bool force) const override;
    wchar_t toWChar(bool force) const override;
    short toShort(bool force) const override;
    uint32_t toULong(bool force) const override;
    int32_t toInt(bool force) const override;
    uint32_t toUInt(bool force) const override;
    int32_t toLong(bool force) const override;
    double toDouble(bool force) const override;
    float toFloat(bool force) const override;

    void fromBool(bool value, bool force) override;
    void fromChar(char value, bool force) override;
    void fromShort(short value, bool force) override;
    void fromULong(uint32_t value, bool force) override;
    void fromInt(int32_t value, bool force) override;
    void fromLong(int32_t value, bool force) override;
    void fromDouble(double value, bool force) override;
    void fromFloat(float value, bool force) override;
    void fromUChar(unsigned char value, bool force) override;
    void fromUInt(uint32_t value, bool force) override;
    void fromWChar(wchar_t value, bool force) override;
    // Forced: back to the default table and no quantity; the Array is not read.
    void fromArray(const Array& array, bool force) override;

    MultiDouble& getMultiDouble() override { return m_table; }
    const MultiDouble& getMultiDouble() const override { return m_table; }

    ValueType* newValueType() const override;
    ValueType* newDerivedValueType() const override;
    int compare(const ValueType& other) const override;

private:
    MultiDoubleValue(const MultiDouble& table, int16_t quantityId, int flags);

    // The first value, after the single-number check that force skips.
    double singleValue(bool force, const LogName& operation) const;

    MultiDouble m_table;
};

} // namespace kvo::base
