// kvo/base/array/referencevalue.h
#pragma once

#include "kvo/base/values/valuetype.h"
#include "kvo/logmessage.h"

#include <memory>

namespace kvo::base {

class Reference;

// A value that holds a reference; through an element reference it stands for the referenced
// element's value, otherwise its text is the reference's path.
class ReferenceValue final : public ValueType
{
public:
    // A reference without base, usage 1.
    ReferenceValue();
    // Holds a linked copy of the reference.
    explicit ReferenceValue(const Reference& reference);
    ReferenceValue(const ReferenceValue& other, bool linked);
    ReferenceValue(const ReferenceValue& other, int usage);
    ~ReferenceValue() override;

    void fromString(const char* text, bool force) override;
    void fromWString(const wchar_t* text, bool force) override;
    int getType() const override { return ValueTypeCode::Reference; }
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
    std::string toString() const override;
    std::wstring toWString() const override;
    SmartItem<Array> toArray(bool force) const override;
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
    void fromArray(const Array& array, bool force) override;
    Reference& getReference() const override;
    int16_t getQuantityId() const override;
    bool isQuantifiable() const override;
    bool needsArrayElementNode() const override { return true; }
    bool replaceBackwardPointer(PathNode* newHolder, PathNode* expectedHolder) override;
    bool setBackwardPointer(PathNode* holder) override;
    ValueType* newValueType() const override;
    ValueType* newDerivedValueType() const override { return new ReferenceValue; }
    int compare(const ValueType& other) const override;

    // The referenced element's value, or null when the reference cannot be linked.
    ValueType* dereference() const;

private:
    // The referenced element's value; refuses a reference that is no element reference.
    ValueType& element(const LogName& function) const;

    std::unique_ptr<Reference> m_reference;
};

} // namespace kvo::base
