// kvo/xml/arrayhandler.h
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "kvo/base/array/referenceinfo.h"
#include "kvo/base/smartitem.h"
#include "kvo/versionnumber.h"
#include "kvo/xml/defaulthandler.h"
#include "kvo/xml/xmlreader.h"

namespace kvo {
struct LogName;
}

namespace kvo::base {
class Array;
class ArrayDependencyList;
class ArrayProducer;
class ConversionHandler;
class LogSequence;
class SmartBodyBase;
class ValueType;
}

namespace kvo::xml {

class ArrayHandlerMultiDoubleInfo;

// Reads an Array XML document event by event: every object definition becomes an Array,
// and the dependency list records the definitions, the elements that hold objects, the
// references, the root and the data versions, from which the objects are put together later.
class ArrayHandler : public DefaultHandler
{
public:
    ArrayHandler();
    ~ArrayHandler() override;

    void endDocument() override;
    void startElement(const std::wstring& uri, const std::wstring& localName, const std::wstring& qName,
                      const AttributesBase& attributes) override;
    void endElement(const std::wstring& uri, const std::wstring& localName, const std::wstring& qName) override;
    void characters(const std::wstring& text) override;

    const base::SmartItem<base::ArrayDependencyList>& getDependencyList() const { return m_list; }

    // Kept for the producer's caller; the handler itself does not use them.
    void setConversionHandler(base::ConversionHandler* handler);
    void setLogSequence(base::LogSequence* log);
    void setExtra(const base::SmartItem<base::SmartBodyBase>& extra);
    const base::SmartItem<base::ConversionHandler>& getConversionHandler() const { return m_conversionHandler; }
    const base::SmartItem<base::LogSequence>& getLogSequence() const { return m_logSequence; }
    const base::SmartItem<base::SmartBodyBase>& getExtra() const { return m_extra; }

private:
    enum class Tag {
        Data, Arr, Sto, Cus, Elem, Id, ArrayValue, StorableValue, CustValue,
        Reference, Base, Item, Type, MultiDouble, Bounds, Dim, DoubleVector, DoubleValue,
    };

    // The element being read.
    struct ElementRecord
    {
        uint32_t index = 0;
        std::wstring identifier;
        std::wstring text;
        int type = 0;
        uint8_t flags = 4;
        int16_t quantityId = 0;
    };

    void startData(const AttributesBase& attributes);
    void startObject(const AttributesBase& attributes, int kind);
    void startElementRecord(const AttributesBase& attributes);
    void startValue(const AttributesBase& attributes, const std::wstring& qName);
    void startObjectValue(const AttributesBase& attributes);
    void startReference(const AttributesBase& attributes);
    void readFlags(const AttributesBase& attributes);
    int getType(const std::wstring& tagName) const;
    // The Array of the object definition being read; a value outside any is damaged data.
    base::Array& currentArray(const LogName& function);
    void addValue(base::ValueType* value);
    void endValue();
    void endObjectValue(int kind);
    void endReference();
    void endMultiDouble();

    std::unordered_map<std::wstring, Tag> m_tags;
    uint32_t m_rootAddress = 0;
    VersionNumber m_std;
    VersionNumber m_scd;
    ElementRecord m_record;
    base::ReferenceInfo m_reference;
    std::unique_ptr<ArrayHandlerMultiDoubleInfo> m_multiDouble;
    base::SmartItem<base::Array> m_currentArray;
    uint32_t m_currentAddress = 0;
    std::wstring m_text;
    base::SmartItem<base::Array> m_rootArray;
    base::SmartItem<base::ArrayDependencyList> m_list;
    base::SmartItem<base::ConversionHandler> m_conversionHandler;
    base::SmartItem<base::LogSequence> m_logSequence;
    base::SmartItem<base::SmartBodyBase> m_extra;
};

// A reader that owns one ArrayHandler.
class ArrayReader : public DefaultReaderTmpl<ArrayHandler>
{
public:
    void setReadOption(uint8_t option);
    void setConversionHandler(base::ConversionHandler* handler) { getHandler().setConversionHandler(handler); }
    void setLogSequence(base::LogSequence* log) { getHandler().setLogSequence(log); }
    void setExtra(const base::SmartItem<base::SmartBodyBase>& extra) { getHandler().setExtra(extra); }
    base::SmartItem<base::ArrayProducer> createProducer();
};

} // namespace kvo::xml
