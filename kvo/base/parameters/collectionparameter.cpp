// kvo/base/parameters/collectionparameter.cpp
#include "kvo/base/parameters/collectionparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/collections/element.h"
#include "kvo/base/messages.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/exception.h"

namespace kvo::base {

// Keeps a value that is either one of some special values or a reference to a collection element,
// and translates between that value and a choice index. The value itself lives in the Array passed
// to each call; this object holds only the collection, the special values and the placeholder
// text. getValueState classifies the value by its type, resolveValue turns it into an index, and
// the select methods and clearValue write a new one. The base gets a null default value and no
// value list.
CollectionParameter::CollectionParameter(const std::wstring& identifier, const std::wstring& name, bool editable,
                                         bool visible, const std::wstring& description, const std::wstring& help,
                                         const std::wstring& owner, CollectionInterface* collection,
                                         const SmartItem<Array>& specialValues, const std::wstring& placeholderText)
    : Parameter(identifier, name, editable, visible, description, help, owner, nullptr, SmartItem<Array>())
    , m_collection(collection)
    , m_specialValues(specialValues)
    , m_placeholderText(placeholderText)
{
}

CollectionParameter::CollectionParameter(const CollectionParameter& other) = default;

CollectionParameter::~CollectionParameter() = default;

// The copy shares the collection and the special value list with this object. A subclass must
// override this, or its clone would be a plain CollectionParameter.
SmartItem<Parameter> CollectionParameter::clone() const
{
    return SmartItem<Parameter>(new CollectionParameter(*this));
}

bool CollectionParameter::hasSpecialValues() const
{
    return m_specialValues && m_specialValues->getSize() > 0;
}

// Tells whether nil is itself one of the choices, which decides how getValueState reads a nil
// value.
bool CollectionParameter::hasNilSpecialValue() const
{
    if (!m_specialValues)
        return false;
    const unsigned size = m_specialValues->getSize();
    for (unsigned i = 0; i < size; ++i) {
        if (m_specialValues->getType(i) == ValueTypeCode::Nil)
            return true;
    }
    return false;
}

// Maps -1 to the place of this parameter's own identifier in the array; another index is used as
// given.
unsigned CollectionParameter::valuePosition(Array& values, int valueIndex) const
{
    return static_cast<unsigned>(valueIndex == -1 ? getValueIndex(values) : valueIndex);
}

// Only the type is examined, not the content. Nil counts as a special value when the list has a
// nil entry, otherwise as nothing chosen. A non-reference value counts as SpecialValue as soon as
// the list has entries, even if it equals none of them; resolveValue then reports -1.
int CollectionParameter::getValueState(Array& values, int valueIndex) const
{
    const int type = values.getType(valuePosition(values, valueIndex));
    if (type == ValueTypeCode::Nil)
        return hasNilSpecialValue() ? SpecialValue : NothingChosen;
    if (type == ValueTypeCode::Reference)
        return ElementReference;
    return hasSpecialValues() ? SpecialValue : SetWithoutSpecialValues;
}

void CollectionParameter::resolveValue(Array& values, int& state, int& index, int valueIndex) const
{
    const unsigned position = valuePosition(values, valueIndex);
    state = getValueState(values, static_cast<int>(position));
    index = -1;
    // This state implies that the special value list exists, since both checks that lead to it
    // need a list, so it is used here without a test.
    if (state == SpecialValue) {
        const ValueType* value = values.getContainerElementValue(position);
        const unsigned size = m_specialValues->getSize();
        for (unsigned i = 0; i < size; ++i) {
            // The first equal entry wins. With the special values 10, 20, 20 and a value of 20,
            // the index is 1.
            if (m_specialValues->getValue(i)->compareTo(*value) == 0) {
                index = static_cast<int>(i);
                return;
            }
        }
    } else if (state == ElementReference) {
        Reference& reference = values.getReference(position, FNC_resolveValue);
        const auto& elementReference = Cast::dynamicReferenceCast<ArrayElementReference>(reference);
        index = static_cast<int>(m_collection->getElement(elementReference)->getOwnIndex());
    }
}

void CollectionParameter::selectSpecialValue(unsigned specialIndex, Array& values, const kvo::Iid& originator,
                                             int valueIndex) const
{
    // A clone is stored, so that the array does not receive the object that belongs to the shared
    // list.
    ValueType* copy = m_specialValues->getValue(specialIndex)->clone(true, false, nullptr);
    values.setValue(valuePosition(values, valueIndex), copy, nullptr, originator);
}

void CollectionParameter::selectElement(int elementIndex, Array& values, const kvo::Iid& originator,
                                        int valueIndex) const
{
    const SmartItem<Element> element = m_collection->getElement(elementIndex);
    // The reference object is owned here and destroyed on return; setReference gets it by
    // reference, without ownership.
    const std::unique_ptr<ArrayElementReference> reference = element->getReferenceToThis(ReferenceOptions());
    values.setReference(valuePosition(values, valueIndex), *reference, originator);
}

void CollectionParameter::clearValue(Array& values, const kvo::Iid& originator, int valueIndex) const
{
    values.setNil(valuePosition(values, valueIndex), originator);
}

std::wstring CollectionParameter::editValueToWString(Array&, unsigned) const
{
    return std::wstring();
}

// Gives the same code for every text, equal to ContainerParameter's NotTypable.
int CollectionParameter::validateEditValue(const std::wstring&) const
{
    return 4;
}

void CollectionParameter::getEditValueValidationMessage(int, std::wstring&, MessageKind&) const
{
    throw makeException(msg::InvalidArgument, {},
                        KVO_HERE(FNC_getEditValueValidationMessage, CLS_CollectionParameter));
}

int CollectionParameter::wstringToEditValue(const std::wstring&, Array&, unsigned, bool, const kvo::Iid&) const
{
    return Valid;
}

} // namespace kvo::base
