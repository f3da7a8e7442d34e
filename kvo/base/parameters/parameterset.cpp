// kvo/base/parameters/parameterset.cpp
#include "kvo/base/parameters/parameterset.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/arrayiterator.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/storedobject.h"
#include "kvo/cast.h"
#include "kvo/notranslate.h"

namespace kvo::base {

namespace {
// Keeps an ordered Array of parameters, stores and loads it, and runs value creation and checks
// over it. Parameters are stored under their identifiers, and the values they work on live in a
// separate Array that is either bound with setValues or passed in by the caller. Loops go by index
// through parameterAt, which casts the stored entry back to a Parameter. The setters change the
// state first and send the change event afterwards, so a listener that reads the set sees the new
// state.
constexpr uint32_t ParameterSetUid = 0x20008;
const std::wstring KeyIdentifier = L"identifier";
const std::wstring KeyName = L"name";
const std::wstring KeyParameters = L"parameters";
} // namespace

ParameterSet::ParameterSet()
    : m_name(1, kvo::NoTranslateMarker)
    , m_values(new Array)
    , m_parameters(new Array)
{
}

// The copy starts with a new empty values Array, so checking or binding values on it leaves those
// of the source alone. The event sender base is built afresh instead of copied, and m_iid is not
// taken from the source either.
ParameterSet::ParameterSet(const ParameterSet& other)
    : Storable(other)
    , ChangeEventSender()
    , m_identifier(other.m_identifier)
    , m_name(other.m_name)
    , m_values(new Array)
    , m_parameters(other.m_parameters->deepCopy(false, false))
{
}

ParameterSet::~ParameterSet() = default;

uint32_t ParameterSet::getUid() const
{
    return ParameterSetUid;
}

bool ParameterSet::isSubclassOf(uint32_t uid) const
{
    return uid == ParameterSetUid || Storable::isSubclassOf(uid);
}

std::wstring ParameterSet::getClassName() const
{
    return L"ParameterSet";
}

SmartItem<Storable> ParameterSet::createClone() const
{
    return clone();
}

// Virtual, so createClone, which forwards here, gives the derived type once a subclass overrides
// this method.
SmartItem<ParameterSet> ParameterSet::clone() const
{
    return SmartItem<ParameterSet>(new ParameterSet(*this));
}

// The bound values are left out: the stored form holds the identifier, the name and the
// parameters, under the same keys that fromArray reads.
void ParameterSet::fillArray(Array& array)
{
    const kvo::Iid none = kvo::Iid::none();
    array.addWString(KeyIdentifier, m_identifier, none);
    array.addWString(KeyName, m_name, none);
    array.addArray(KeyParameters, m_parameters, none);
}

// Replaces the identifier, name and parameters but keeps the values binding, which is not part of
// the stored form.
void ParameterSet::fromArray(const Array& source, bool notify)
{
    Array& array = const_cast<Array&>(source);
    m_identifier = array.getWString(KeyIdentifier, std::wstring());
    // Needs the identifier read just before, because it is the default: data with identifier "a"
    // and no name gives the name "a".
    m_name = array.getWString(KeyName, m_identifier);
    if (array.contains(KeyParameters)) {
        SmartItem<Array> parameters = array.getArray(KeyParameters);
        // Stored data: every entry must be a parameter before the set hands them out.
        const unsigned count = parameters->getSize();
        for (unsigned index = 0; index < count; ++index)
            storedAs<Parameter>(parameters->getStorable(index), parameters->getId(index),
                                KVO_HERE(FNC_fromArray, CLS_ParameterSet));
        // The loaded Array is taken over only after the loop has gone through its entries, since
        // parameterAt later relies on each being a Parameter.
        m_parameters = parameters;
    } else
        m_parameters = new Array;
    if (notify)
        sendChangeEvent(m_iid, kvo::Iid::null(), ReadKind, m_identifier);
}

void ParameterSet::setIdentifier(const std::wstring& identifier, bool alsoName, const kvo::Iid& originator)
{
    if (identifier != m_identifier) {
        // The old text is saved before the overwrite because the event carries both the new and
        // the old identifier.
        const std::wstring old = m_identifier;
        m_identifier = identifier;
        sendChangeEvent(m_iid, originator, IdentifierKind, m_identifier, KeyIdentifier, old);
    }
    // Stands outside the comparison, so a name that differs is brought into line even when the
    // identifier stays the same. If both change, two events go out, the identifier's first.
    if (alsoName)
        setName(identifier, originator);
}

// An equal name returns early and sends no event.
void ParameterSet::setName(const std::wstring& name, const kvo::Iid& originator)
{
    if (name == m_name)
        return;
    m_name = name;
    sendChangeEvent(m_iid, originator, NameKind, m_identifier, KeyName);
}

void ParameterSet::addParameter(const SmartItem<Parameter>& parameter, const kvo::Iid& originator)
{
    const std::wstring& identifier = parameter->getIdentifier();
    // An empty text cannot serve as a key, so such a parameter is added without one and is reached
    // by its index.
    if (identifier.empty())
        m_parameters->addStorable(SmartItem<Storable>(parameter), kvo::Iid::none());
    else
        m_parameters->addStorable(identifier, SmartItem<Storable>(parameter), kvo::Iid::none());
    sendChangeEvent(m_iid, originator, ParameterAddedKind, m_identifier, L"parameter", identifier);
}

unsigned ParameterSet::getNumberOfParameters() const
{
    return m_parameters->getSize();
}

// Asks each parameter anew on every call, so a changed visibility counts at once. With three
// parameters of which one is hidden the result is 2.
int ParameterSet::getNumberOfVisibleParameters() const
{
    int count = 0;
    const unsigned size = m_parameters->getSize();
    for (unsigned i = 0; i < size; ++i) {
        if (parameterAt(i)->isVisible())
            ++count;
    }
    return count;
}

SmartItem<Parameter> ParameterSet::parameterAt(unsigned index) const
{
    return Cast::dynamicPointerCast<Parameter>(m_parameters->getStorable(index));
}

SmartItem<Parameter> ParameterSet::getParameter(unsigned index)
{
    return parameterAt(index);
}

SmartItem<Parameter> ParameterSet::getParameter(unsigned index) const
{
    return parameterAt(index);
}

// Searches by the key in the Array, which for an added parameter is the identifier it had when
// addParameter ran.
SmartItem<Parameter> ParameterSet::getParameter(const std::wstring& identifier)
{
    return Cast::dynamicPointerCast<Parameter>(m_parameters->getStorable(identifier));
}

SmartItem<const Parameter> ParameterSet::getParameter(const std::wstring& identifier) const
{
    return Cast::dynamicPointerCast<Parameter>(m_parameters->getStorable(identifier));
}

// The iterator is made on the Array held at this moment; a later fromArray puts another Array in
// its place.
std::unique_ptr<ArrayIterator> ParameterSet::getIterator() const
{
    return std::make_unique<ArrayIterator>(*m_parameters);
}

// The Array is shared with the caller, so checks may act on the caller's own values. The event
// goes out even if the same Array is bound again, and after the check, so listeners meet the
// values as the check left them.
void ParameterSet::setValues(const SmartItem<Array>& values, bool check, const kvo::Iid& originator)
{
    if (values != m_values)
        m_values = values;
    if (check)
        checkValues(*m_values, originator);
    sendChangeEvent(m_iid, originator, ValuesKind, m_identifier, L"values");
}

bool ParameterSet::holdsReference(Array& values, const Parameter& parameter)
{
    const std::wstring& identifier = parameter.getIdentifier();
    // The type is asked only for an identifier that is present; a missing value counts as no
    // Reference, so createValues still reaches its parameter.
    return values.contains(identifier) && values.getType(identifier) == ValueTypeCode::Reference;
}

void ParameterSet::createValues(Array& values, const kvo::Iid& originator)
{
    const unsigned size = m_parameters->getSize();
    for (unsigned i = 0; i < size; ++i) {
        SmartItem<Parameter> parameter = parameterAt(i);
        if (!holdsReference(values, *parameter))
            parameter->createValues(values, originator);
    }
}

void ParameterSet::checkValues(Array& values, const kvo::Iid& originator)
{
    const unsigned size = m_parameters->getSize();
    for (unsigned i = 0; i < size; ++i) {
        SmartItem<Parameter> parameter = parameterAt(i);
        if (!holdsReference(values, *parameter))
            parameter->checkValues(values, originator);
    }
}

void ParameterSet::checkValues(const kvo::Iid& originator)
{
    checkValues(*m_values, originator);
}

// Reaches every parameter of the set, hidden ones included, and passes recursive on for the
// parameter to apply.
void ParameterSet::setTransferableDataBehavior(int behavior, bool recursive, const kvo::Iid& originator)
{
    const unsigned size = m_parameters->getSize();
    for (unsigned i = 0; i < size; ++i)
        parameterAt(i)->setTransferableDataBehavior(behavior, recursive, originator);
}

} // namespace kvo::base
