// kvo/base/parameters/parameter.cpp
#include "kvo/base/parameters/parameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/translate.h"

namespace kvo::base {

namespace {
// These names serve as keys of the stored form, and some also as the key in change events.
// fillArray() and readParameterKeys() must use the same ones, or stored parameters lose the field
// on reading.
const std::wstring KeyIdentifier = L"identifier";
const std::wstring KeyName = L"name";
const std::wstring KeyEditable = L"editable";
const std::wstring KeyVisible = L"visible";
const std::wstring KeyDescription = L"description";
const std::wstring KeyHelp = L"help";
const std::wstring KeyOwner = L"owner";
const std::wstring KeyTransferableDataBehavior = L"transferableDataBehavior";
const std::wstring KeyDetailOption = L"detailOption";
const std::wstring KeyDefault = L"default";
const std::wstring KeyValueList = L"valuelist";

constexpr uint32_t ParameterUid = 0x20021;
constexpr int ChangeKind = -1;

// A copy that the caller owns; quantity and stored object come along.
ValueType* copyValue(const ValueType& value)
{
    return value.clone(true, false, nullptr);
}
} // namespace

Parameter::Parameter(const std::wstring& identifier, const std::wstring& name, bool editable, bool visible,
                     const std::wstring& description, const std::wstring& help, const std::wstring& owner,
                     ValueType* defaultValue, const SmartItem<Array>& valueList)
    : m_identifier(identifier)
    , m_name(name)
    , m_editable(editable)
    , m_visible(visible)
    , m_description(description)
    , m_help(help)
    , m_owner(owner)
    , m_defaultValue(defaultValue)
    , m_valueList(valueList)
{
}

// The event sender base is built fresh instead of copied, and m_iid is left out of the list so
// that it gets its own default construction rather than the source's identity.
Parameter::Parameter(const Parameter& other)
    : Storable(other)
    , ChangeEventSender()
    , m_identifier(other.m_identifier)
    , m_name(other.m_name)
    , m_editable(other.m_editable)
    , m_visible(other.m_visible)
    , m_description(other.m_description)
    , m_help(other.m_help)
    , m_owner(other.m_owner)
    , m_transferableDataBehavior(other.m_transferableDataBehavior)
    , m_detailOption(other.m_detailOption)
{
    // The default is held by a unique_ptr, so each parameter needs its own object; sharing the
    // pointer would delete it twice.
    if (other.m_defaultValue)
        m_defaultValue.reset(copyValue(*other.m_defaultValue));
    if (other.m_valueList)
        m_valueList = other.m_valueList->deepCopy(false, false);
}

Parameter::~Parameter() = default;

uint32_t Parameter::getUid() const
{
    return ParameterUid;
}

bool Parameter::isSubclassOf(uint32_t uid) const
{
    return uid == ParameterUid || Storable::isSubclassOf(uid);
}

std::wstring Parameter::getClassName() const
{
    return L"Parameter";
}

// Bridges the Storable interface to the parameter's own clone(), so a concrete kind implements
// copying only once.
SmartItem<Storable> Parameter::createClone() const
{
    return clone();
}

// ---- Stored form

void Parameter::fillArray(Array& array)
{
    const kvo::Iid none = kvo::Iid::none();
    array.addWString(KeyIdentifier, m_identifier, none);
    array.addWString(KeyName, m_name, none);
    array.addBool(KeyEditable, m_editable, none);
    array.addBool(KeyVisible, m_visible, none);
    array.addWString(KeyDescription, m_description, none);
    array.addWString(KeyHelp, m_help, none);
    array.addWString(KeyOwner, m_owner, none);
    array.addInt(KeyTransferableDataBehavior, m_transferableDataBehavior, none);
    array.addInt(KeyDetailOption, m_detailOption, none);
    // A copy goes into the array, so m_defaultValue stays the owner of its own object. Without a
    // default the key is left out, which the reader takes as null.
    if (m_defaultValue)
        array.addValue(KeyDefault, copyValue(*m_defaultValue), none);
    if (m_valueList) {
        array.addArray(KeyValueList, m_valueList, none);
        // The list stays a free Array that belongs to no tree.
        m_valueList->set(nullptr);
    }
}

void Parameter::readParameterKeys(const Array& source)
{
    Array& array = const_cast<Array&>(source);
    m_identifier = array.getWString(KeyIdentifier, std::wstring());
    // The name falls back to the identifier, so the identifier must be read first. An array
    // holding only the identifier "Width" gives the name "Width", editable and visible true,
    // behavior 1 and detail option 0.
    m_name = array.getWString(KeyName, m_identifier);
    m_editable = array.getBool(KeyEditable, true);
    m_visible = array.getBool(KeyVisible, true);
    m_description = array.getWString(KeyDescription, std::wstring());
    m_help = array.getWString(KeyHelp, std::wstring());
    m_owner = array.getWString(KeyOwner, std::wstring());
    m_transferableDataBehavior = array.getInt(KeyTransferableDataBehavior, 1);
    m_detailOption = array.getInt(KeyDetailOption, 0);
    // The value is cloned out of the source array, so the parameter does not depend on that
    // array's lifetime. A missing key clears any default held before, so rereading leaves nothing
    // stale.
    if (const ValueType* value = array.getValueById(KeyDefault, nullptr))
        m_defaultValue.reset(copyValue(*value));
    else
        m_defaultValue.reset();
    if (array.contains(KeyValueList))
        m_valueList = array.getArray(KeyValueList);
    else
        m_valueList = nullptr;
}

void Parameter::fromArray(const Array& array, bool notify)
{
    readParameterKeys(array);
    // One event with an empty key stands for the whole read, whereas the setters name the one key
    // they changed.
    if (notify)
        sendParameterChange(std::wstring(), kvo::Iid::null());
}

// ---- Events

void Parameter::sendParameterChange(const std::wstring& key, const kvo::Iid& originator)
{
    sendChangeEvent(m_iid, originator, ChangeKind, m_identifier, key);
}

// ---- Virtual operations

bool Parameter::isEditable() const
{
    return m_editable;
}

// The unnamed flag is the recursive one of the declaration. It has no effect here because this
// base holds no nested parameter set; an unchanged behavior sends no event.
void Parameter::setTransferableDataBehavior(int behavior, bool, const kvo::Iid& originator)
{
    if (behavior == m_transferableDataBehavior)
        return;
    m_transferableDataBehavior = behavior;
    sendParameterChange(KeyTransferableDataBehavior, originator);
}

void Parameter::setDetailOption(int option, const kvo::Iid& originator)
{
    if (option == m_detailOption)
        return;
    m_detailOption = option;
    sendParameterChange(KeyDetailOption, originator);
}

// The base answers for a parameter without nested parameters. A kind that holds a set has to
// override this together with both getParameterSet() forms and hasVisibleParameters(), so that the
// answers agree.
bool Parameter::containsParameterSet() const
{
    return false;
}

SmartItem<ParameterSet> Parameter::getParameterSet()
{
    return SmartItem<ParameterSet>();
}

SmartItem<const ParameterSet> Parameter::getParameterSet() const
{
    return SmartItem<const ParameterSet>();
}

bool Parameter::hasVisibleParameters() const
{
    return false;
}

ValueType* Parameter::getDefaultValue() const
{
    // The pointer stays owned by the parameter or its list, so callers must not delete it. It
    // becomes invalid when setDefaultValue() or fromArray() replaces the default.
    if (m_defaultValue)
        return m_defaultValue.get();
    if (hasValueList() && m_valueList->getSize() > 0)
        return m_valueList->getValue(0u);
    throw makeException(msg::FunctionNotImplemented, {}, KVO_HERE(FNC_getDefaultValue, CLS_Parameter));
}

// An empty list is accepted and switches the parameter from choosing among entries to the
// edit-value methods, since hasValueList() then returns false.
void Parameter::setValueList(const SmartItem<Array>& valueList, const kvo::Iid& originator)
{
    if (valueList == m_valueList)
        return;
    m_valueList = valueList;
    if (m_valueList)
        m_valueList->set(nullptr);
    sendParameterChange(KeyValueList, originator);
}

SmartItem<Array> Parameter::getValueList() const
{
    return m_valueList;
}

bool Parameter::hasValueList() const
{
    return static_cast<bool>(m_valueList);
}

void Parameter::setDefaultValue(ValueType* value, const kvo::Iid& originator)
{
    // This check is more than a shortcut: resetting a unique_ptr to the pointer it already holds
    // would delete the object and keep a dangling pointer. It also means that null over null sends
    // no event.
    if (value == m_defaultValue.get())
        return;
    m_defaultValue.reset(value);
    sendParameterChange(KeyDefault, originator);
}

TypeInfoList Parameter::getTypeInfo() const
{
    // Follows the same order as getDefaultValue(): the held default first, then the first choice
    // of a non-empty list.
    if (m_defaultValue)
        return TypeInfoList(m_defaultValue->getTypeInfo());
    if (hasValueList() && m_valueList->getSize() > 0)
        return TypeInfoList(m_valueList->getValue(0u)->getTypeInfo());
    throw makeException(msg::TypeInformationUnavailable, {}, KVO_HERE(FNC_getTypeInfo, CLS_Parameter));
}

bool Parameter::isSeparator() const
{
    return false;
}

void Parameter::createValues(Array& values, const kvo::Iid& originator)
{
    // A held default is required here; unlike getDefaultValue(), the first choice of the value
    // list is not used in its place.
    if (!m_defaultValue)
        throw makeException(msg::NoDefaultValueAvailable, {kvo::toNoTranslateText(m_identifier)},
                            KVO_HERE(FNC_createValues, CLS_Parameter));
    // An existing element is kept, whatever its value, and only goes through checkValues(). The
    // added copy is checked as well.
    if (!values.contains(m_identifier))
        values.addValue(m_identifier, copyValue(*m_defaultValue), originator);
    checkValues(values, originator);
}

void Parameter::checkValues(Array& values, const kvo::Iid& originator)
{
    if (!m_defaultValue)
        throw makeException(msg::NoDefaultValueAvailable, {kvo::toNoTranslateText(m_identifier)},
                            KVO_HERE(FNC_createValues, CLS_Parameter));
    const TypeInfo expected = m_defaultValue->getTypeInfo();
    const int found = getValueIndex(values);
    if (found < 0)
        throw makeException(msg::IdentifierDoesNotExist, {kvo::toNoTranslateText(m_identifier)},
                            KVO_HERE(FNC_checkValues, CLS_Parameter));
    const unsigned index = static_cast<unsigned>(found);

    const int type = values.getType(index);
    if (type != expected.getType()) {
        // A reference is left as it is, and the return also skips the stored-object and quantity
        // checks below.
        if (type == ValueTypeCode::Reference)
            return;
        try {
            // Conversion in place is tried first because it can keep the user's value; only a
            // kvo::Exception leads to replacement by the default.
            values.setType(index, expected.getType(), originator);
        } catch (const kvo::Exception&) {
            // The value cannot become the default's type: it is replaced by the default.
            const bool hadId = values.hasId(index);
            // The identifier has to be read before the removal, since afterwards the index no
            // longer refers to this element.
            const std::wstring identifier = hadId ? values.getId(index) : std::wstring();
            values.remove(index, kvo::Iid::null());
            // The unique_ptr frees the copy if setting the quantity throws; release() hands it
            // over only at the insertion. Inserting at the same index and with the old identifier
            // keeps the element's place and name.
            std::unique_ptr<ValueType> copy(copyValue(*m_defaultValue));
            if (copy->isQuantifiable())
                copy->setQuantityId(expected.getQuantityId());
            values.insertValue(index, copy.release(), hadId ? &identifier : nullptr, originator);
        }
    }
    // Two values can both have the type Storable and yet hold objects of different classes, so the
    // uids are compared too. A mismatch throws and does not fall back to the default.
    if (type == ValueTypeCode::Storable
        && values.getValue(index)->getStorableUid() != m_defaultValue->getStorableUid())
        throw makeException(msg::TypesDoNotMatch, {}, KVO_HERE(FNC_checkValues, CLS_Parameter));
    // Compared first so that a value already in the right quantity is not written again.
    if (values.getQuantityId(index) != expected.getQuantityId())
        values.setQuantityId(index, expected.getQuantityId(), originator);
}

// ---- What the parameter table calls

int Parameter::getValueIndex(Array& values) const
{
    // The lookup is guarded by contains(), so absence is reported as -1 and not left to
    // getIndex(). The signed result exists for that marker; test it before casting to unsigned.
    if (!values.contains(m_identifier))
        return -1;
    return static_cast<int>(values.getIndex(m_identifier));
}

bool Parameter::hasValue(Array& values) const
{
    return values.contains(m_identifier);
}

std::wstring Parameter::valueToWString(Array& values, int index) const
{
    if (index == -1)
        index = getValueIndex(values);
    const unsigned position = static_cast<unsigned>(index);
    if (!hasValueList())
        return editValueToWString(values, position);
    const ValueType* value = values.getContainerElementValue(position);
    const unsigned size = m_valueList->getSize();
    for (unsigned i = 0; i < size; ++i) {
        // Matches by value and returns the identifier, so of two entries with equal values the
        // first one wins. The result is not translated; setWStringValue() accepts it back as it
        // stands.
        if (m_valueList->getValue(i)->compareTo(*value) == 0)
            return m_valueList->getId(i);
    }
    throw makeException(msg::ValueIsNotInList, {}, KVO_HERE(FNC_valueToWString, CLS_Parameter));
}

int Parameter::validateListValue(const std::wstring& text) const
{
    if (!m_valueList)
        return NotInValueList;
    const unsigned size = m_valueList->getSize();
    for (unsigned i = 0; i < size; ++i) {
        // Entries without an identifier cannot be chosen by text, so they are skipped.
        if (!m_valueList->hasId(i))
            continue;
        const std::wstring identifier = m_valueList->getId(i);
        if (identifier == text || kvo::translate(identifier) == text)
            return Valid;
    }
    return NotInValueList;
}

int Parameter::validateWString(const std::wstring& text) const
{
    return hasValueList() ? validateListValue(text) : validateEditValue(text);
}

int Parameter::setWStringValue(const std::wstring& text, Array& values, bool check, const kvo::Iid& originator,
                               int index) const
{
    // Without a list the text is parsed by the concrete kind, which also receives the check flag
    // and returns its own code.
    if (!hasValueList()) {
        if (index == -1)
            index = getValueIndex(values);
        return wstringToEditValue(text, values, static_cast<unsigned>(index), check, originator);
    }
    if (check) {
        const int code = validateWString(text);
        if (code != Valid)
            return code;
    }
    const std::wstring* key = nullptr;
    std::wstring translatedKey;
    // An exact identifier takes precedence over a translation. With entries "Left" and "Right"
    // translated as "Links" and "Rechts", the text "Rechts" is no identifier, so the loop finds it
    // at i = 1 and the key becomes "Right".
    if (m_valueList->contains(text)) {
        key = &text;
    } else {
        const unsigned size = m_valueList->getSize();
        for (unsigned i = 0; i < size && !key; ++i) {
            if (m_valueList->hasId(i) && kvo::translate(m_valueList->getId(i)) == text) {
                // The string lives outside the loop because key points to it until the value has
                // been set.
                translatedKey = m_valueList->getId(i);
                key = &translatedKey;
            }
        }
    }
    // Also reached with check off, so unknown text never changes the values even when validation
    // was skipped.
    if (!key || !m_valueList->contains(*key))
        return NotInValueList;
    if (index == -1)
        index = getValueIndex(values);
    // The entry's value is copied, so a later change to the element does not alter the choice in
    // the list.
    values.setValue(static_cast<unsigned>(index), copyValue(*m_valueList->getValue(*key)), nullptr, originator);
    return Valid;
}

void Parameter::getValueValidationMessage(int code, std::wstring& message, MessageKind& kind) const
{
    // Only code 5 on a parameter with a list is answered here; the concrete kind explains the
    // rest, such as range codes.
    if (!hasValueList() || code != NotInValueList) {
        getEditValueValidationMessage(code, message, kind);
        return;
    }
    std::wstring text = kvo::translate(L"The specified value must be equal to a value in the list:");
    text += L"\r\n";
    const unsigned size = m_valueList->getSize();
    // Lists the translated identifiers, which validateListValue() accepts as input. For "Left" and
    // "Right" the heading is followed by two lines, each ended by a line break.
    for (unsigned i = 0; i < size; ++i) {
        text += kvo::translate(m_valueList->hasId(i) ? m_valueList->getId(i) : std::wstring());
        text += L"\r\n";
    }
    kind.set(2, 6, 0);
    message = kvo::toNoTranslateText(text);
}

} // namespace kvo::base
