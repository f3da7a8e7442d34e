// kvo/xml/arraywriter.h
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/identifiable.h"
#include "kvo/versionnumber.h"

namespace kvo::base {
class Array;
class Reference;
class ValueType;
}

namespace kvo::xml {

class XmlWriter;

// Writes an Array tree as an Array XML document: every distinct object once, as a numbered
// definition below the root element, values referring to objects by number.
class ArrayWriter : public NonCopyable, public NonAssignable
{
public:
    // One object of the graph: its kind (1 Array, 2 Storable, 3 Customizable), its address and
    // its Array, kept alive while the document is written.
    class ArrayInfo
    {
    public:
        ArrayInfo() = default;
        ArrayInfo(int kind, uint32_t address, const base::SmartItem<base::Array>& array);
        virtual ~ArrayInfo() = default;

        int kind = 1;
        uint32_t address = 0;
        base::SmartItem<base::Array> array;
    };

    explicit ArrayWriter(const base::SmartItem<base::Array>& root);
    virtual ~ArrayWriter();

    // Writes the whole document; once per writer.
    void write(const base::SmartItem<base::StreamBase>& stream, int16_t moduleId);
    // The data version written as "ver".
    const VersionNumber& getStd() const { return m_std; }
    // The address of an object of the graph; "Object address not found." otherwise.
    uint32_t getAddress(const void* identity) const;

private:
    void collect();
    void writeDefinition(XmlWriter& writer, const ArrayInfo& info);
    void writeValue(XmlWriter& writer, const base::ValueType& value);
    void writeReference(XmlWriter& writer, const base::Reference& reference);

    ArrayInfo m_root;
    std::map<const void*, ArrayInfo> m_objects;
    uint32_t m_nextAddress = 1;
    VersionNumber m_std;
    VersionNumber m_defaultStd;
    VersionNumber m_scd;
    // In address order, for writing.
    std::vector<const ArrayInfo*> m_byAddress;
    std::vector<uint32_t> m_uids;
    VersionNumber m_maximumVrm;
    VersionNumber m_maximumSub;
    std::vector<base::SmartItem<base::Array>> m_transactions;
    // The Array forms made of stored objects, keyed by the Array; their inner Arrays name no
    // owner in the document.
    std::map<const base::Array*, uint32_t> m_storedForms;
};

// a when it is the newer version of the same version and release as b, else b.
VersionNumber chooseDataVersion(const VersionNumber& a, const VersionNumber& b);

} // namespace kvo::xml
