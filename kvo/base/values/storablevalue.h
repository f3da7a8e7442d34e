// kvo/base/values/storablevalue.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/values/valuetype.h"

namespace kvo::base {

// Declares the value kind whose content is an object rather than text or a number. The object sits
// behind a SmartItem, and the copy functions differ in whether they share or clone it. Text input
// is ignored, so the content is replaced through setStorable or changed through fromArray.
class Storable;

// A value that holds a stored object, shared between holders; copies clone the object.
class StorableValue final : public ValueType
{
public:
    explicit StorableValue(const SmartItem<Storable>& storable, int flags = 4);
    StorableValue(const StorableValue& other);
    ~StorableValue() override;

    // Both text setters leave the value as it is and report no failure.
    void fromString(const char*, bool) override {}
    void fromWString(const wchar_t*, bool) override {}
    int getType() const override { return ValueTypeCode::Storable; }
    std::string toString() const override;
    std::wstring toWString() const override;
    SmartItem<Array> toArray(bool force) const override;
    void fromArray(const Array& array, bool force) override;
    SmartItem<Storable> getStorable() const override;
    void setStorable(const SmartItem<Storable>& storable) override;
    uint32_t getStorableUid() const override;
    bool needsArrayElementNode() const override;
    bool replaceBackwardPointer(PathNode* newHolder, PathNode* expectedHolder) override;
    bool setBackwardPointer(PathNode* holder) override;
    PathNode* getPathNode(const WStringPath& path, unsigned index) const override;
    ValueType* newValueType() const override;
    ValueType* cloneShallow() const override;
    ValueType* newDerivedValueType() const override;
    int compare(const ValueType& other) const override;

private:
    // The class whose objects carry a backward pointer and a path node.
    static constexpr uint32_t NodeClassUid = 0x20017;
    // Reads m_storable without a null test, so an object must be set. Subclasses of the node class
    // count as well.
    bool holdsNode() const;

    SmartItem<Storable> m_storable;
};

} // namespace kvo::base
