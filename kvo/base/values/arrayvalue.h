// kvo/base/values/arrayvalue.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/values/valuetype.h"

namespace kvo::base {

// A forward declaration is enough for the signatures here; code that works with the elements needs
// the full Array header.
class Array;

// An element value that holds a nested Array, shared or copied on assignment.
class ArrayValue final : public ValueType
{
public:
    // Holds a new empty Array.
    ArrayValue();
    // Refers to the given Array (no copy).
    explicit ArrayValue(const SmartItem<Array>& array, int flags = 4);
    // Releases nested Arrays from a queue instead of by recursion, so the depth of a tree does not
    // use up the stack.
    ~ArrayValue() override;

    void fromString(const char* text, bool force) override;
    void fromWString(const wchar_t* text, bool force) override;
    int getType() const override;
    // In this group force decides between a strict reading of a single matching element and a
    // lenient one that follows nested Arrays.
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
    // Each of these setters discards all present elements, also for other holders of the same
    // Array.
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
    // The text conversions take no force flag and yield an empty text for an empty Array.
    std::string toString() const override;
    std::wstring toWString() const override;
    SmartItem<Array> toArray(bool force) const override;
    // Switches this value to the given Array and leaves the content of the former one alone.
    void fromArray(const Array& array, bool force) override;
    uint32_t getStorableUid() const override;
    bool needsArrayElementNode() const override;
    bool replaceBackwardPointer(PathNode* newHolder, PathNode* expectedHolder) override;
    bool setBackwardPointer(PathNode* holder) override;
    PathNode* getPathNode(const WStringPath& path, unsigned index) const override;
    ValueType* newValueType() const override;
    // Shares the Array with the clone, whereas newValueType and cloneDeep copy it.
    ValueType* cloneShallow() const override;
    ValueType* cloneDeep(bool flag, CopyInfo* context) const override;
    ValueType* newDerivedValueType() const override;
    int compare(const ValueType& other) const override;

    // Gives the same shared Array as toArray, without a virtual call.
    SmartItem<Array> getArray() const { return m_array; }

private:
    // Empties the Array and lets it take one anonymous element.
    Array& cleared() const;

    // Must not be null during the value's life, as the methods use it unchecked; the destructor
    // alone empties it.
    SmartItem<Array> m_array;
};

} // namespace kvo::base
