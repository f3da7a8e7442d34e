// kvo/base/arraydependencylist.h
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "kvo/base/referenceinfo.h"
#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"
#include "kvo/versionnumber.h"

namespace kvo::base {

class Array;

struct ArrayDependencyItemType
{
    enum Enum : int { Array = 1, Storable = 2, Customizable = 3, Reference = 4 };
};

// The data versions of a read tree and the address of its root.
struct ArrayVersions
{
    uint32_t rootAddress = 0;
    VersionNumber std;
    VersionNumber scd;
};

// What a reader found in a stored tree: one item per object definition, the elements that
// hold objects, the references, the root and the versions. The objects are put together
// from it once the whole document has been read.
class ArrayDependencyList : public SmartBody
{
public:
    struct Item
    {
        int kind = 0;
        SmartItem<Array> array;
        uint32_t uid = 0;
        uint32_t ownerAddress = 0;
    };
    struct Link
    {
        uint32_t ownerAddress;
        uint32_t elementIndex;
        uint32_t targetAddress;
    };

    ArrayDependencyList() = default;

    void setReadOption(uint8_t option) { m_readOption = option; }
    uint8_t getReadOption() const { return m_readOption; }

    // Stamps the uid into the Array as its storable uid; a later item of the same address
    // replaces the earlier one.
    void addItem(uint32_t address, int kind, const SmartItem<Array>& array, uint32_t uid, uint32_t ownerAddress);
    // Element elementIndex of the owner holds the target object.
    void addLink(uint32_t ownerAddress, uint32_t elementIndex, uint32_t targetAddress);
    std::vector<ReferenceInfo>& getReferences() { return m_references; }
    const std::vector<ReferenceInfo>& getReferences() const { return m_references; }

    void setRoot(const SmartItem<Array>& root) { m_root = root; }
    const SmartItem<Array>& getRoot() const { return m_root; }
    void setVersions(const ArrayVersions& versions) { m_versions = versions; }
    const ArrayVersions& getVersions() const { return m_versions; }

    const std::map<uint32_t, Item>& getItems() const { return m_items; }
    const std::vector<Link>& getLinks() const { return m_links; }

    // Puts every linked object into the element that holds it and answers the root. Stored
    // objects and customizables stay in their Array form, and references keep their
    // placeholders, until their classes can be built here.
    SmartItem<Array> assemble();

private:
    uint8_t m_readOption = 0;
    std::map<uint32_t, Item> m_items;
    std::vector<Link> m_links;
    std::vector<ReferenceInfo> m_references;
    SmartItem<Array> m_root;
    ArrayVersions m_versions;
};

// Builds the data of a read tree on request.
class ArrayProducer : public SmartBody
{
public:
    explicit ArrayProducer(const SmartItem<ArrayDependencyList>& list) : m_list(list) {}

    SmartItem<Array> produce();
    const SmartItem<ArrayDependencyList>& getList() const { return m_list; }

private:
    SmartItem<ArrayDependencyList> m_list;
};

} // namespace kvo::base
