// kvo/xml/arrayhandler.cpp
#include "kvo/xml/arrayhandler.h"

#include <algorithm>

#include "kvo/base/array/array.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/messages.h"
#include "kvo/base/smartbase.h"
#include "kvo/base/values/multidoublevalue.h"
#include "kvo/base/values/temporaryvalue.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/values/valuetypefactory.h"
#include "kvo/base/versioning/arraydependencylist.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/notranslate.h"
#include "kvo/stringconverter.h"
#include "kvo/xml/arrayhandlermultidoubleinfo.h"
#include "kvo/xml/messages.h"
#include "kvo/xml/qt/attributes.h"

namespace kvo::xml {

namespace {

using Kind = base::ArrayDependencyItemType;

// A document announcing 1000 elements gets room for 16 at first, one announcing 3 gets room for 3.
constexpr uint32_t ElementsReservedAhead = 16;

// Runs the step; a framework exception becomes the cause of the tag's own message.
template <typename Step>
void guarded(const LogMessage& message, const LogName& function, Step&& step)
{
    // Only framework exceptions are wrapped; others, such as std::bad_alloc, pass through
    // unchanged. The step runs before this returns, so its lambda may capture locals by reference.
    try {
        step();
    } catch (const Exception& cause) {
        throw makeException(cause, message, {}, KVO_HERE(function, CLS_ArrayHandler));
    }
}

bool has(const AttributesBase& attributes, const wchar_t* name)
{
    return attributes.getIndex(name) >= 0;
}

uint32_t toUInt(const std::wstring& text) { return StringConverter::wstringToUInt(text); }

const LogMessage& objectMessage(int kind)
{
    return kind == Kind::Storable ? msg::InvalidStorableTag
         : kind == Kind::Customizable ? msg::InvalidCustomizableTag : msg::InvalidArrayTag;
}

} // namespace

ArrayHandler::ArrayHandler()
    : m_multiDouble(std::make_unique<ArrayHandlerMultiDoubleInfo>())
    , m_list(new base::ArrayDependencyList())
{
    // A name missing here is taken for a value type name by both startElement and endElement.
    // "multidouble" is listed although it is a value, because its content comes from child tags
    // and not from its own text.
    m_tags = {
        {L"data", Tag::Data}, {L"arr", Tag::Arr}, {L"sto", Tag::Sto}, {L"cus", Tag::Cus},
        {L"elem", Tag::Elem}, {L"id", Tag::Id}, {L"array", Tag::ArrayValue},
        {L"storable", Tag::StorableValue}, {L"cust", Tag::CustValue}, {L"reference", Tag::Reference},
        {L"base", Tag::Base}, {L"item", Tag::Item}, {L"type", Tag::Type},
        {L"multidouble", Tag::MultiDouble}, {L"bnds", Tag::Bounds}, {L"dim", Tag::Dim},
        {L"dvec", Tag::DoubleVector}, {L"dval", Tag::DoubleValue},
    };
}

// Defined here because the unique_ptr member needs the complete ArrayHandlerMultiDoubleInfo to
// delete it.
ArrayHandler::~ArrayHandler() = default;

void ArrayHandler::setConversionHandler(base::ConversionHandler* handler)
{
    m_conversionHandler = handler;
}

void ArrayHandler::setLogSequence(base::LogSequence* log)
{
    m_logSequence = log;
}

void ArrayHandler::setExtra(const base::SmartItem<base::SmartBodyBase>& extra)
{
    m_extra = extra;
}

void ArrayHandler::characters(const std::wstring& text)
{
    // Appends, because a parser may deliver the text of one element in several pieces.
    m_text += text;
}

void ArrayHandler::startElement(const std::wstring&, const std::wstring&, const std::wstring& qName,
                                const AttributesBase& attributes)
{
    // The text is cleared at start tags and not at end tags, so an end tag sees what has come
    // since the latest start tag. For a tag without children that is exactly its own text.
    m_text.clear();
    const auto tag = m_tags.find(qName);
    if (tag == m_tags.end()) {
        startValue(attributes, qName);
        return;
    }
    switch (tag->second) {
    case Tag::Data: startData(attributes); break;
    case Tag::Arr: startObject(attributes, Kind::Array); break;
    case Tag::Sto: startObject(attributes, Kind::Storable); break;
    case Tag::Cus: startObject(attributes, Kind::Customizable); break;
    case Tag::Elem: startElementRecord(attributes); break;
    case Tag::ArrayValue:
    case Tag::StorableValue:
    case Tag::CustValue: startObjectValue(attributes); break;
    // The base, item and type tags inside a reference fill in the record that startReference
    // resets.
    case Tag::Reference: startReference(attributes); break;
    case Tag::Item: m_reference.separator = attributes.getValue(L"sep"); break;
    case Tag::Type:
        if (has(attributes, L"qty"))
            m_reference.quantityId = StringConverter::wstringToShort(attributes.getValue(L"qty"));
        if (has(attributes, L"uid"))
            m_reference.uid = StringConverter::wstringToInt(attributes.getValue(L"uid"));
        break;
    // The start tag supplies only the type, quantity and flags, as for other values; the numbers
    // follow in the bounds and vector tags.
    case Tag::MultiDouble: startValue(attributes, qName); break;
    case Tag::Bounds:
        guarded(msg::InvalidStartBoundsTag, FNC_startElement,
                [&] { m_multiDouble->startBounds(toUInt(attributes.getValue(L"size"))); });
        break;
    case Tag::DoubleVector:
        guarded(msg::InvalidDoubleVectorTag, FNC_startElement, [&] {
            toUInt(attributes.getValue(L"size"));   // announced, but only the values count
            m_multiDouble->startDoubleVector();
        });
        break;
    // These carry their content as text, which is complete only at the end tag.
    case Tag::Id:
    case Tag::Base:
    case Tag::Dim:
    case Tag::DoubleValue: break;
    }
}

void ArrayHandler::endElement(const std::wstring&, const std::wstring&, const std::wstring& qName)
{
    const auto tag = m_tags.find(qName);
    if (tag == m_tags.end()) {
        // endValue reads the text from the record, so it has to be copied there first.
        m_record.text = m_text;
        endValue();
        return;
    }
    switch (tag->second) {
    case Tag::Id: m_record.identifier = m_text; break;
    case Tag::ArrayValue: endObjectValue(Kind::Array); break;
    case Tag::StorableValue: endObjectValue(Kind::Storable); break;
    case Tag::CustValue: endObjectValue(Kind::Customizable); break;
    case Tag::Reference: endReference(); break;
    case Tag::Base: m_reference.base = toUInt(m_text); break;
    case Tag::Item: m_reference.item = m_text; break;
    case Tag::Type: m_reference.type = StringConverter::wstringToInt(m_text, true); break;
    case Tag::MultiDouble: endMultiDouble(); break;
    case Tag::Bounds: m_multiDouble->endBounds(); break;
    case Tag::Dim: m_multiDouble->addBoundsDimension(toUInt(m_text)); break;
    case Tag::DoubleVector: m_multiDouble->endDoubleVector(); break;
    case Tag::DoubleValue: m_multiDouble->addValue(StringConverter::wstringToDouble(m_text, false, L'.')); break;
    // The end of an object definition does not clear the current array: it stays current until the
    // next definition replaces it or endDocument drops it.
    case Tag::Data:
    case Tag::Arr:
    case Tag::Sto:
    case Tag::Cus:
    case Tag::Elem: break;
    }
}

void ArrayHandler::endDocument()
{
    // From here on currentArray refuses values until another object definition starts.
    m_currentArray = nullptr;
    if (m_rootArray.isNull())   // a document without its root object is damaged data
        throw makeException(makeException(base::msg::ItemNotFound, {toNoTranslateText(std::to_wstring(m_rootAddress))},
                                          KVO_HERE(FNC_endDocument, CLS_ArrayHandler)),
                            base::msg::UnableToConstructData, {}, KVO_HERE(FNC_endDocument, CLS_ArrayHandler));
    // Reached only with a root, so a document without one leaves the list's root and versions
    // unset by this handler.
    m_list->setRoot(m_rootArray);
    base::ArrayVersions versions;
    versions.rootAddress = m_rootAddress;
    versions.std = m_std;
    versions.scd = m_scd;
    m_list->setVersions(versions);
}

void ArrayHandler::startData(const AttributesBase& attributes)
{
    guarded(msg::InvalidDataTag, FNC_startElement, [&] {
        // Has to be read before the object definitions, since startObject recognizes the root by
        // comparing its address with this one.
        m_rootAddress = toUInt(attributes.getValue(L"root"));
        const std::wstring stdText = attributes.getValue(L"ver");
        // Without "scd" the second version equals the first: ver="2.1.3" alone sets both to 2.1.3.
        const std::wstring scdText = has(attributes, L"scd") ? attributes.getValue(L"scd") : stdText;
        VersionNumber version;
        // fromWString reports bad text by returning false, so the exception is raised here;
        // guarded then makes it the cause of InvalidDataTag.
        if (!version.fromWString(stdText))
            throw makeException(msg::InvalidStdVersion, KVO_HERE(FNC_startElement, CLS_ArrayHandler));
        m_std = version;
        if (!version.fromWString(scdText))
            throw makeException(msg::InvalidScdVersion, KVO_HERE(FNC_startElement, CLS_ArrayHandler));
        m_scd = version;
    });
}

void ArrayHandler::startObject(const AttributesBase& attributes, int kind)
{
    guarded(objectMessage(kind), FNC_startElement, [&] {
        const uint32_t address = toUInt(attributes.getValue(L"addr"));
        const uint32_t size = toUInt(attributes.getValue(L"size"));
        // An owner of 0 stands for an object without the "bwp" attribute.
        const uint32_t owner = has(attributes, L"bwp") ? toUInt(attributes.getValue(L"bwp")) : 0;
        int32_t uid = 0;
        // For a plain array the uid is optional and stays 0. For the other two kinds the attribute
        // is converted even when absent, so what the conversion makes of a missing value decides.
        if (kind != Kind::Array || has(attributes, L"uid"))
            uid = StringConverter::wstringToInt(attributes.getValue(L"uid"));
        const bool duplicateIds =
            has(attributes, L"duplicateIDs") && StringConverter::wstringToBool(attributes.getValue(L"duplicateIDs"));

        base::SmartItem<base::Array> array(new base::Array());
        // The size is the document's word only: a few elements are reserved ahead and the Array
        // grows as the rest arrive, so that sizes announced in vain, however many, cost nothing
        // the document does not hold.
        array->reserve(std::min(size, ElementsReservedAhead));
        // Has to happen before the elements arrive, because addValue hands their identifiers to
        // this Array one by one.
        if (duplicateIds)
            array->disableIdentifierCheck();
        m_currentArray = array;
        // The root is an ordinary definition that is also remembered here; if several carry the
        // root address, the latest one takes the place.
        if (address == m_rootAddress)
            m_rootArray = array;
        // Kept because endObjectValue and endReference record it as the holder of their elements.
        m_currentAddress = address;
        // The cast keeps the bits of a negative uid: -1 is passed as 4294967295.
        m_list->addItem(address, kind, array, static_cast<uint32_t>(uid), owner);
    });
}

void ArrayHandler::startElementRecord(const AttributesBase& attributes)
{
    // A fresh record keeps the identifier, quantity and flags of the previous element from
    // reaching this one.
    m_record = ElementRecord();
    guarded(msg::InvalidArrayElementTag, FNC_startElement,
            [&] { m_record.index = toUInt(attributes.getValue(L"idx")); });
}

void ArrayHandler::readFlags(const AttributesBase& attributes)
{
    // Bit 2 survives from an earlier read within the same element; the other bits are replaced.
    // From the initial 4, flags="1" gives (4 & 2) | 1 = 1; after an earlier 2 it gives (2 & 2) | 1
    // = 3. Without the attribute the record keeps its flags.
    if (has(attributes, L"flags"))
        m_record.flags = static_cast<uint8_t>((m_record.flags & 2) |
                                              StringConverter::wstringToUChar(attributes.getValue(L"flags")));
}

void ArrayHandler::startValue(const AttributesBase& attributes, const std::wstring& qName)
{
    // Outside guarded, so an unknown tag name is reported as InvalidTagName itself and not as the
    // cause of InvalidValueTag.
    m_record.type = getType(qName);
    guarded(msg::InvalidValueTag, FNC_startElement, [&] {
        if (has(attributes, L"qty"))
            m_record.quantityId = StringConverter::wstringToShort(attributes.getValue(L"qty"));
        readFlags(attributes);
    });
}

void ArrayHandler::startObjectValue(const AttributesBase& attributes)
{
    guarded(msg::InvalidValueTag, FNC_startElement, [&] { readFlags(attributes); });
}

void ArrayHandler::startReference(const AttributesBase& attributes)
{
    guarded(msg::InvalidValueTag, FNC_startElement, [&] {
        // Comes first so that base, item and type values of the previous reference do not carry
        // over when this one omits those tags.
        m_reference.reset();
        m_reference.linked = StringConverter::wstringToBool(attributes.getValue(L"lnk"));
        m_reference.usage = StringConverter::wstringToInt(attributes.getValue(L"usg"));
        readFlags(attributes);
    });
}

int ArrayHandler::getType(const std::wstring& tagName) const
{
    int code = -1;
    // Only names already in lower case are looked up: "Abc" differs from "abc", so the code stays
    // -1 and the name is refused below.
    if (tagName == StringConverter::toLower(tagName)) {
        try {
            code = base::ValueEnum::getType(tagName.c_str(), false);
        } catch (const Exception&) {
            code = -1;
        }
    }
    // A lookup that throws and one that returns a negative code end in the same message; the
    // lookup's own exception is dropped.
    if (code < 0)
        throw makeException(msg::InvalidTagName, KVO_HERE(FNC_getType, CLS_ArrayHandler));
    return code;
}

base::Array& ArrayHandler::currentArray(const LogName& function)
{
    // The function parameter makes the exception name the calling step instead of this helper.
    if (m_currentArray.isNull())
        throw makeException(makeException(msg::InvalidValueTag, KVO_HERE(function, CLS_ArrayHandler)),
                            base::msg::UnableToConstructData, {}, KVO_HERE(function, CLS_ArrayHandler));
    return *m_currentArray;
}

void ArrayHandler::addValue(base::ValueType* value)
{
    // Takes ownership at once, so the value is deleted if a later call throws before the Array
    // receives it.
    std::unique_ptr<base::ValueType> owned(value);
    base::Array& array = currentArray(FNC_endElement);
    // 4 is the record's initial value and means that no flags are to be set: the value then keeps
    // its own. Likewise a quantity of 0 leaves the value's quantity alone.
    if (m_record.flags != 4 && value->getFlags() != m_record.flags)
        value->setFlags(m_record.flags);
    if (m_record.quantityId != 0)
        value->setQuantityId(m_record.quantityId);
    // An element without an id tag is added without an identifier; an empty id tag has the same
    // effect.
    if (m_record.identifier.empty())
        array.addValue(owned.release(), Iid::none());
    else
        array.addValue(m_record.identifier, owned.release(), Iid::none());
}

void ArrayHandler::endValue()
{
    std::unique_ptr<base::ValueType> value(base::ValueTypeFactory::make(m_record.type));
    // A nil value has no content to parse, so text inside its tag is ignored.
    if (m_record.type != base::ValueTypeCode::Nil)
        value->fromWString(m_record.text.c_str(), false);
    addValue(value.release());
}

// The element gets a placeholder; where it ends up in the Array is what the link names, so
// a document whose "idx" values disagree with the order of its elements cannot make the
// list put an object into another element.
void ArrayHandler::endObjectValue(int kind)
{
    base::Array& array = currentArray(FNC_endElement);
    guarded(objectMessage(kind), FNC_endElement, [&] {
        const uint32_t target = toUInt(m_text);
        // Read before the placeholder is appended, so it is the index the placeholder will get:
        // with 3 elements present, the link names element 3, counted from 0.
        const uint32_t position = array.getSize();
        addValue(new base::TemporaryValue(target, kind));
        m_list->addLink(m_currentAddress, position, target);
    });
}

void ArrayHandler::endReference()
{
    m_reference.holderId = m_currentAddress;
    // As in endObjectValue, the size before the append is the index of the new element.
    m_reference.elementIndex = currentArray(FNC_endElement).getSize();
    // The placeholder's target is 0 because a reference is described by m_reference and not by an
    // object address.
    addValue(new base::TemporaryValue(0, Kind::Reference));
    // Recorded only after the element has been added, so a failing addValue leaves no reference to
    // an element that is not there.
    m_list->getReferences().push_back(m_reference);
}

void ArrayHandler::endMultiDouble()
{
    // addValue applies the quantity and flags read at the multidouble start tag; takeValue throws
    // when no complete vector was read.
    addValue(m_multiDouble->takeValue().release());
}

void ArrayReader::setReadOption(uint8_t option)
{
    // The option is stored in the dependency list and not in the reader, so it reaches the
    // producer along with the list.
    getHandler().getDependencyList()->setReadOption(option);
}

base::SmartItem<base::ArrayProducer> ArrayReader::createProducer()
{
    // Call this after the document has been read: the list gets its root and versions only in
    // endDocument.
    return base::SmartItem<base::ArrayProducer>(new base::ArrayProducer(getHandler().getDependencyList()));
}

} // namespace kvo::xml
