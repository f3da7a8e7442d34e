// kvo/base/versioning/arraydependencyitem.h
#pragma once

#include "kvo/base/smartitem.h"

#include <cstdint>
#include <map>
#include <memory>

namespace kvo::base {

class Array;
class ArrayDependencyList;
class ArrayElementNode;
class DynamicDependencyLinkChild;
class LogSequence;

// The kinds of items of a read tree; 0 while an item is only known from a link.
struct ArrayDependencyItemType
{
    enum Enum : int { Array = 1, Storable = 2, Customizable = 3, Reference = 4 };
};

// One array, storable or customizable of a read tree before its object exists.
class ArrayDependencyItem
{
public:
    explicit ArrayDependencyItem(unsigned id);
    ArrayDependencyItem(const ArrayDependencyItem& other);
    ArrayDependencyItem& operator=(const ArrayDependencyItem&) = delete;
    virtual ~ArrayDependencyItem();

    unsigned getId() const { return m_id; }
    int getOpenCount() const { return m_openCount; }
    void changeOpenCount(int delta) { m_openCount += delta; }
    uint32_t getClassUid() const { return m_classUid; }
    void setClassUid(uint32_t uid) { m_classUid = uid; }
    int getType() const { return m_type; }
    void setType(int type) { m_type = type; }
    unsigned getContainerId() const { return m_containerId; }
    void setContainerId(unsigned id) { m_containerId = id; }
    void setArray(const SmartItem<Array>& array);
    SmartItem<Array> getArray() const;
    virtual bool hasOwner() const = 0;

protected:
    void resetOpenCount() { m_openCount = 0; }

private:
    unsigned m_id;
    int m_openCount = 0;
    uint32_t m_classUid = 0;
    int m_type = 0;
    unsigned m_containerId = 0;
    SmartItem<Array> m_array;
};

// An item as the reader registered it, with the owner elements that hold it.
class StaticDependencyItem : public ArrayDependencyItem
{
public:
    using ArrayDependencyItem::ArrayDependencyItem;

    bool hasOwner() const override { return !m_owners.empty(); }
    void addOwner(unsigned ownerId, unsigned elementIndex) { m_owners.emplace(ownerId, elementIndex); }
    const std::multimap<unsigned, unsigned>& getOwners() const { return m_owners; }

    // Puts the item's Array into every owner element and makes its dynamic twin.
    void addToContainers(ArrayDependencyList& list, LogSequence* log);

private:
    std::multimap<unsigned, unsigned> m_owners;
};

// An item of the assembled tree, attached to the element nodes that hold its Array.
class DynamicDependencyItem : public ArrayDependencyItem
{
public:
    DynamicDependencyItem(unsigned id, int type, const SmartItem<Array>& array, uint32_t classUid,
                          unsigned containerId);
    // Copies the fields; open count 0 and no owners.
    explicit DynamicDependencyItem(const ArrayDependencyItem& source);
    DynamicDependencyItem(const DynamicDependencyItem& other);
    ~DynamicDependencyItem() override;

    bool hasOwner() const override { return !m_owners.empty(); }
    void addOwner(unsigned ownerId, ArrayElementNode* node);
    void removeOwner(unsigned ownerId);
    bool setBackwardPointerToOwner(unsigned ownerId);
    const std::multimap<unsigned, std::unique_ptr<DynamicDependencyLinkChild>>& getOwners() const
    {
        return m_owners;
    }

    // Makes the item's object appear in its owners.
    void build(ArrayDependencyList& list, LogSequence* log);

private:
    std::multimap<unsigned, std::unique_ptr<DynamicDependencyLinkChild>> m_owners;
};

} // namespace kvo::base
