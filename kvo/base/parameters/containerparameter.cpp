// kvo/base/parameters/containerparameter.cpp
#include "kvo/base/parameters/containerparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"

namespace kvo::base {

namespace {
// Handles a parameter whose value is a nested structure described by an optional parameter set.
// Creating and checking values passes the nested array on to that set, and the stored form holds
// the type list and the set under the two keys here. Reading is split into readContainerKeys,
// which changes the fields, and sendReadChange, which reports it, so that a subclass can read its
// own keys before the event goes out. The set may be null at any time, and the methods that use it
// test for that first.
const std::wstring KeyTypeInfoList = L"typeInfoList";
const std::wstring KeyParameterSet = L"parameterSet";

constexpr uint32_t ContainerParameterUid = 0x20048;
constexpr uint32_t ParameterSetUid = 0x20008;
} // namespace

ContainerParameter::ContainerParameter(const std::wstring& identifier, const std::wstring& name, bool editable,
                                       bool visible, const std::wstring& description, const std::wstring& help,
                                       const std::wstring& owner, const TypeInfoList& typeInfoList,
                                       const SmartItem<ParameterSet>& parameterSet)
    : Parameter(identifier, name, editable, visible, description, help, owner, new ArrayValue(), SmartItem<Array>())
    , m_typeInfoList(typeInfoList)
    , m_parameterSet(parameterSet)
    , m_placeholderText(L"Please specify...")
{
}

// Copies the type list and placeholder but clones the set, because the set carries values of its
// own: with a shared set, binding values through one parameter would show up in the other.
ContainerParameter::ContainerParameter(const ContainerParameter& other)
    : Parameter(other)
    , m_typeInfoList(other.m_typeInfoList)
    , m_placeholderText(other.m_placeholderText)
{
    if (other.m_parameterSet)
        m_parameterSet = other.m_parameterSet->clone();
}

ContainerParameter::~ContainerParameter() = default;

uint32_t ContainerParameter::getUid() const
{
    return ContainerParameterUid;
}

bool ContainerParameter::isSubclassOf(uint32_t uid) const
{
    return uid == ContainerParameterUid || Parameter::isSubclassOf(uid);
}

std::wstring ContainerParameter::getClassName() const
{
    return L"ContainerParameter";
}

// ---- Stored form

void ContainerParameter::fillArray(Array& array)
{
    Parameter::fillArray(array);
    const kvo::Iid none = kvo::Iid::none();
    array.addArray(KeyTypeInfoList, m_typeInfoList.toArray(), none);
    // The key is written in both cases; an explicit nil records that there is no set.
    if (m_parameterSet)
        array.addStorable(KeyParameterSet, SmartItem<Storable>(m_parameterSet), none);
    else
        array.addNil(KeyParameterSet, none);
}

// Replaces the container state completely: a key that is absent clears its field instead of
// leaving the old content. No event is sent from here.
void ContainerParameter::readContainerKeys(const Array& source)
{
    readParameterKeys(source);
    Array& array = const_cast<Array&>(source);
    if (array.contains(KeyTypeInfoList))
        m_typeInfoList.fromArray(*array.getArray(KeyTypeInfoList), false);
    else
        m_typeInfoList.clear();
    // Dropped before the checks below, so a missing key, a nil or a stored object of another class
    // leaves the parameter without a set.
    m_parameterSet = nullptr;
    if (array.contains(KeyParameterSet) && array.getType(KeyParameterSet) == ValueTypeCode::Storable) {
        SmartItem<Storable> stored = array.getStorable(KeyParameterSet);
        // The uid test comes before the cast, so an object of an unrelated class is ignored rather
        // than cast.
        if (stored && stored->isSubclassOf(ParameterSetUid))
            m_parameterSet = Cast::dynamicPointerCast<ParameterSet>(stored);
    }
}

void ContainerParameter::sendReadChange()
{
    sendParameterChange(std::wstring(), getIid());
}

// The event goes last, when the fields are already complete, so a listener sees the new state.
void ContainerParameter::fromArray(const Array& array, bool notify)
{
    readContainerKeys(array);
    if (notify)
        sendReadChange();
}

// ---- The parameter's operations

void ContainerParameter::setTransferableDataBehavior(int behavior, bool recursive, const kvo::Iid& originator)
{
    Parameter::setTransferableDataBehavior(behavior, recursive, originator);
    // Without the recursive flag only this parameter changes; with it the nested set passes the
    // behavior on to its own parameters.
    if (recursive && m_parameterSet)
        m_parameterSet->setTransferableDataBehavior(behavior, true, originator);
}

bool ContainerParameter::containsParameterSet() const
{
    return static_cast<bool>(m_parameterSet);
}

SmartItem<ParameterSet> ContainerParameter::getParameterSet()
{
    return m_parameterSet;
}

SmartItem<const ParameterSet> ContainerParameter::getParameterSet() const
{
    return SmartItem<const ParameterSet>(m_parameterSet.get());
}

bool ContainerParameter::hasVisibleParameters() const
{
    return m_parameterSet && m_parameterSet->getNumberOfVisibleParameters() != 0;
}

// A container takes its value from the nested structure, not from a list of choices, so each call
// throws, even with an empty list.
void ContainerParameter::setValueList(const SmartItem<Array>&, const kvo::Iid&)
{
    throw makeException(msg::FunctionNotImplemented, {}, KVO_HERE(FNC_setValueList, CLS_ContainerParameter));
}

// Adds the value only if the identifier is absent; an existing value is left as it is, whatever
// its type.
void ContainerParameter::createValues(Array& values, const kvo::Iid& originator)
{
    const std::wstring& identifier = getIdentifier();
    if (values.contains(identifier))
        return;
    if (!m_parameterSet) {
        values.addNil(identifier, originator);
        return;
    }
    // The nested values are created in a deep copy, so that they do not end up in the default
    // value itself.
    SmartItem<Array> copy = getDefaultValue()->toArray(false)->deepCopy(false, false);
    m_parameterSet->createValues(*copy, originator);
    values.addArray(identifier, copy, originator);
}

// Binds the nested set to the value found in the array, or puts the set's values in place of one
// that is neither an Array nor a stored object. Without a set it returns before the lookup, so a
// missing identifier raises an exception only when there is a set.
void ContainerParameter::checkValues(Array& values, const kvo::Iid& originator)
{
    if (!m_parameterSet)
        return;
    const int found = getValueIndex(values);
    if (found < 0)
        throw makeException(msg::IdentifierDoesNotExist, {kvo::toNoTranslateText(getIdentifier())},
                            KVO_HERE(FNC_checkValues, CLS_ContainerParameter));
    const unsigned index = static_cast<unsigned>(found);
    const int type = values.getType(index);
    if (type == ValueTypeCode::Array) {
        m_parameterSet->setValues(values.getArray(index), true, originator);
        return;
    }
    if (type == ValueTypeCode::Storable) {
        // The stored object is described through an Array of its own; the object stays as it is.
        m_parameterSet->setValues(values.getStorable(index)->toArray(), true, originator);
        return;
    }
    // Any other value is replaced by the set's own values, at the same place.
    const bool hadId = values.hasId(index);
    // Read before the removal, since afterwards this index belongs to the next element or to none.
    const std::wstring identifier = hadId ? values.getId(index) : std::wstring();
    values.remove(index, kvo::Iid::null());
    // The set checks its own values first, so that what goes into the parent array has already
    // been through its checks.
    m_parameterSet->checkValues(originator);
    SmartItem<Array> bound = m_parameterSet->getValues();
    // After the removal the old place may lie past the end. With three elements, removing index 1
    // leaves two, and 1 < 2 inserts there; removing index 2 also leaves two, and 2 < 2 fails, so
    // the value is appended.
    if (index < values.getSize()) {
        if (hadId)
            values.insertArray(index, identifier, bound, originator);
        else
            values.insertArray(index, bound, originator);
    } else if (hadId) {
        values.addArray(identifier, bound, originator);
    } else {
        values.addArray(bound, originator);
    }
}

TypeInfoList ContainerParameter::getTypeInfo() const
{
    return m_typeInfoList;
}

// ---- The edit-value protocol: a container cannot be typed

std::wstring ContainerParameter::editValueToWString(Array&, unsigned) const
{
    return std::wstring();
}

int ContainerParameter::validateEditValue(const std::wstring&) const
{
    return NotTypable;
}

void ContainerParameter::getEditValueValidationMessage(int, std::wstring&, MessageKind&) const
{
    throw makeException(msg::InvalidArgument, {},
                        KVO_HERE(FNC_getEditValueValidationMessage, CLS_ContainerParameter));
}

int ContainerParameter::wstringToEditValue(const std::wstring&, Array&, unsigned, bool, const kvo::Iid&) const
{
    return Valid;
}

// ---- The container's own operations

std::wstring ContainerParameter::getSummaryText(Array& values) const
{
    // The values only serve to choose the format; the rendering itself works on the nested set. No
    // set or no format leads to the marker below.
    if (m_parameterSet) {
        SmartItem<SummaryFormat> format = getSummaryFormat(values);
        if (format)
            return format->render(*m_parameterSet, nullptr);
    }
    return std::wstring(1, kvo::NoTranslateMarker);
}

void ContainerParameter::setParameterSet(const SmartItem<ParameterSet>& parameterSet, const kvo::Iid& originator)
{
    if (parameterSet != m_parameterSet)
        m_parameterSet = parameterSet;
    sendParameterChange(KeyParameterSet, originator);
}

// Unlike setParameterSet, this sends no event when nothing changes: without a set it returns at
// once.
void ContainerParameter::removeParameterSet(const kvo::Iid& originator)
{
    if (!m_parameterSet)
        return;
    m_parameterSet = nullptr;
    sendParameterChange(KeyParameterSet, originator);
}

} // namespace kvo::base
