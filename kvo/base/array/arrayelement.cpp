// kvo/base/array/arrayelement.cpp
#include "kvo/base/array/arrayelement.h"

#include "kvo/autopointer.h"
#include "kvo/base/array/array.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/array/referencevalue.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/units/quantity.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/stringconverter.h"

namespace kvo::base {

// Holds one owned value with its optional identifier and cached index, and compares and prints
// them. Ownership enters through the constructor, setValue or moveFrom and leaves through
// releaseValue or moveFrom; otherwise the destructor deletes the value. The value may be null
// while it is being moved or replaced, but compare and dump need one. The identifier's presence is
// kept in a flag apart from its text.
ArrayElement::ArrayElement(ValueType* value, int index)
    : m_value(value)
    , m_elementIndex(index)
{
}

ArrayElement::~ArrayElement()
{
    delete m_value;
}

// The other element is emptied first, so the value never has two owners. It keeps its identifier
// and index.
void ArrayElement::moveFrom(ArrayElement& other)
{
    ValueType* value = other.m_value;
    other.m_value = nullptr;
    // If both elements held the same object, deleting it here would leave m_value dangling.
    if (value != m_value)
        delete m_value;
    m_value = value;
    if (other.m_hasId)
        setId(other.m_identifier);
    else
        removeId();
    m_elementIndex = other.m_elementIndex;
}

void ArrayElement::setValue(ValueType* value)
{
    // Setting the same object again must not delete it, as it would then be stored as a dangling
    // pointer.
    if (value == m_value)
        return;
    delete m_value;
    m_value = value;
}

ValueType* ArrayElement::releaseValue()
{
    ValueType* value = m_value;
    m_value = nullptr;
    return value;
}

const std::wstring& ArrayElement::getId() const
{
    if (!m_hasId)
        throw makeException(msg::ElementWithIndexHasNoIdentifier, {m_elementIndex},
                            KVO_HERE(FNC_getId, CLS_ArrayElement));
    return m_identifier;
}

// An empty string also counts as an identifier, because presence is decided by the flag and not by
// the text.
void ArrayElement::setId(const std::wstring& identifier)
{
    m_identifier = identifier;
    m_hasId = true;
}

std::wstring ArrayElement::getIndexText() const
{
    return StringConverter::indexToWString(static_cast<uint32_t>(m_elementIndex));
}

std::wstring ArrayElement::getPathComponent() const
{
    return m_hasId ? m_identifier : getIndexText();
}

// The result of the string comparison is reduced to fixed codes, so a against b gives -11 whatever
// negative number compare returned.
int ArrayElement::compareIds(const ArrayElement& other) const
{
    if (m_hasId && other.m_hasId) {
        const int result = m_identifier.compare(other.m_identifier);
        return result < 0 ? -11 : (result > 0 ? 11 : 0);
    }
    if (m_hasId)
        return 11;
    if (other.m_hasId)
        return -11;
    return 0;
}

// Identifiers decide first when withIds is set; the values are compared only if these are equal or
// both absent.
int ArrayElement::compare(const ArrayElement& other, bool withIds) const
{
    if (withIds) {
        const int result = compareIds(other);
        if (result != 0)
            return result;
    }
    if (!m_value || !other.m_value)
        AutoPointerBase::throwFatalExceptionForInvalidAutoPointer();
    return m_value->compareTo(*other.m_value);
}

std::wstring ArrayElement::toWString(bool verbose) const
{
    WStringWriter writer;
    dump(writer, verbose);
    return writer.getString();
}

// Without verbose, an element at index 0 with identifier a and the Long value 5 gives [0], a tab,
// "a", a tab and = 5L.
void ArrayElement::dump(Writer& writer, bool verbose) const
{
    writer << "[" << static_cast<unsigned>(m_elementIndex) << "]";
    if (m_hasId) {
        writer << "\t" << (verbose ? "L\"" : "\"") << m_identifier << "\"";
    }
    writer << "\t = ";
    if (verbose)
        writer << "(";
    if (!m_value)
        AutoPointerBase::throwFatalExceptionForInvalidAutoPointer();
    const ValueType* shown = m_value;
    if (m_value->getType() == ValueTypeCode::Reference) {
        const auto& value = Cast::dynamicReferenceCast<const ReferenceValue>(*m_value);
        const Reference& reference = value.getReference();
        if (verbose) {
            if (reference.supportsTypeInfo())
                writer << ValueEnum::getTypeName(reference.getTypeInfo().getType()) << " &";
            else
                writer << "Reference";
        }
        // From here on the referenced value is printed in place of the reference, with its own
        // type deciding the quotes and suffix.
        shown = value.dereference();
        if (!shown) {
            writer << ") Invalid Link: '" << reference.getPath().toWString() << "'" << "\r\n";
            return;
        }
    } else if (verbose) {
        writer << m_value->getTypeName();
    }
    const int type = shown->getType();
    if (verbose) {
        const int16_t quantityId = shown->getQuantityId();
        if (quantityId != 0)
            writer << ", " << Quantity::getName(quantityId);
        writer << ")\t ";
    }
    // Only the size is shown for an Array, and only in verbose mode; Array::dump prints its
    // elements on lines of their own.
    if (type == ValueTypeCode::Array) {
        if (verbose)
            writer << "Array[" << shown->toArray(false)->getSize() << "]";
        return;
    }
    const std::wstring text = shown->toWString();
    // Quotes and suffixes mark the type as in C++ literals, so the text 7 appears as 7L for a Long
    // and as "7" for a String.
    switch (type) {
    case ValueTypeCode::Char:
        writer << "'" << text << "'";
        break;
    case ValueTypeCode::WChar:
        writer << "L'" << text << "'";
        break;
    case ValueTypeCode::Long:
    case ValueTypeCode::ULong:
        writer << text << "L";
        break;
    case ValueTypeCode::String:
        writer << "\"" << text << "\"";
        break;
    case ValueTypeCode::WString:
    case ValueTypeCode::Reference:
        writer << "L\"" << text << "\"";
        break;
    default:
        writer << text;
        break;
    }
}

} // namespace kvo::base
