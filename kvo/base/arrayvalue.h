// kvo/base/arrayvalue.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/valuetype.h"

namespace kvo::base {

class Array;

// An element value that holds a nested Array, shared or copied on assignment.
class ArrayValue final : public ValueType
{
public:
    // Holds a new empty Array.
    ArrayValue();
    // Refers to the given Array (no copy).
    explicit ArrayValue(const SmartItem<Array>& array, int flags = 4);
    ~ArrayValue() override;

    void fromString(const char* text, bool force) override;
    void fromWString(const wchar_t* text, bool force) override;
    int getType() const override;
    std::string toString() const override;
    std::wstring toWString() const override;
    SmartItem<Array> toArray(bool force) const override;
    void fromArray(const Array& array, bool force) override;
    uint32_t getStorableUid() const override;
    bool needsArrayElementNode() const override;
    bool replaceBackwardPointer(PathNode* newHolder, PathNode* expectedHolder) override;
    bool setBackwardPointer(PathNode* holder) override;
    PathNode* getPathNode(const WStringPath& path, unsigned index) const override;
    ValueType* newValueType() const override;
    ValueType* cloneShallow() const override;
    ValueType* cloneDeep(bool flag, CopyInfo* context) const override;
    ValueType* newDerivedValueType() const override;
    int compare(const ValueType& other) const override;

    SmartItem<Array> getArray() const { return m_array; }

private:
    SmartItem<Array> m_array;
};

} // namespace kvo::base
