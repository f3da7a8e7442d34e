// kvo/base/parameters/customizableparameter.cpp
#include "kvo/base/parameters/customizableparameter.h"

#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/typeinfo.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/smartbase.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/exception.h"

#include <string>

namespace kvo::base {

namespace {
// Builds a container parameter around a prototype Customizable, which supplies the type list, the
// nested parameters and their first values. The constructor lets the prototype fill a new set,
// binds the prototype to it as its values and then installs the set. Later the summary format
// comes from the Customizable found in the value array, while the text is rendered from the set.
// An extra flag can make the parameter's editability depend on its children.
const std::wstring KeyEditableFollowsChildren = L"editable follows children";
const std::wstring KeyTypeInfoList = L"typeInfoList";

constexpr uint32_t CustomizableParameterUid = 0x2003C;
constexpr uint32_t CustomizableUid = 0x2002F;

// Runs while the base class is being constructed, before the constructor body can test for null,
// so it handles a null prototype itself and gives an empty list.
TypeInfoList prototypeTypes(const Customizable* prototype)
{
    return prototype ? TypeInfoList(prototype->getTypeInfo()) : TypeInfoList();
}
} // namespace

CustomizableParameter::CustomizableParameter(const std::wstring& identifier, const std::wstring& name,
                                             const ParameterOptions& options, const std::wstring& description,
                                             const std::wstring& help, const std::wstring& owner,
                                             const Customizable* prototype)
    : ContainerParameter(identifier, name, options.isEditable(), options.isVisible(), description, help, owner,
                         prototypeTypes(prototype), SmartItem<ParameterSet>())
{
    // Without a prototype the parameter has no nested set and keeps the empty Array default from
    // the base.
    if (!prototype)
        return;
    const kvo::Iid none = kvo::Iid::none();
    SmartItem<ParameterSet> set(new ParameterSet);
    // The uid is written in decimal: 0x2002F, for example, would give the identifier "131119".
    set->setIdentifier(std::to_wstring(prototype->getUid()), false, none);
    set->setName(prototype->getClassName(), none);
    // Only kvo::Exception is absorbed; any other exception leaves the constructor, and no
    // parameter is created.
    try {
        prototype->fillParameterSet(options, *set, none);
    } catch (const kvo::Exception&) {
        // The set keeps the parameters the prototype managed to add.
    }
    // Removes the empty Array that the base constructor installed as default.
    setDefaultValue(nullptr, none);
    set->setValues(SmartItem<Array>(const_cast<Customizable*>(prototype)), false, none);
    setParameterSet(set, none);
}

CustomizableParameter::CustomizableParameter()
    : CustomizableParameter(std::wstring(), std::wstring(), ParameterOptions(true, true), std::wstring(),
                            std::wstring(), std::wstring(), nullptr)
{
}

// The base copy constructor clones the nested set, so a copy does not share it.
CustomizableParameter::CustomizableParameter(const CustomizableParameter& other) = default;

CustomizableParameter::~CustomizableParameter() = default;

uint32_t CustomizableParameter::getUid() const
{
    return CustomizableParameterUid;
}

bool CustomizableParameter::isSubclassOf(uint32_t uid) const
{
    return uid == CustomizableParameterUid || ContainerParameter::isSubclassOf(uid);
}

std::wstring CustomizableParameter::getClassName() const
{
    return L"CustomizableParameter";
}

SmartItem<Parameter> CustomizableParameter::clone() const
{
    return SmartItem<Parameter>(new CustomizableParameter(*this));
}

void CustomizableParameter::fillArray(Array& array)
{
    ContainerParameter::fillArray(array);
    array.addBool(KeyEditableFollowsChildren, m_editableFollowsChildren, kvo::Iid::none());
}

void CustomizableParameter::fromArray(const Array& source, bool notify)
{
    readContainerKeys(source);
    Array& array = const_cast<Array&>(source);
    // Older stored forms have neither key; then the flag keeps its value.
    if (array.contains(KeyTypeInfoList))
        m_editableFollowsChildren = array.getBool(KeyEditableFollowsChildren);
    if (notify)
        sendReadChange();
}

// The parameter's own setting comes first: if it is off, the children cannot turn it on. With the
// flag set, one editable child is enough, because the mixed state 2 also differs from 0.
bool CustomizableParameter::isEditable() const
{
    if (!ContainerParameter::isEditable())
        return false;
    return !m_editableFollowsChildren || getChildrenEditableState() != 0;
}

// Asks for the format first, so a value of the wrong type throws before the set is looked at. A
// null format gives an empty text, but a format without a set raises a fatal exception, where
// getSummaryText would return its marker.
std::wstring CustomizableParameter::editValueToWString(Array& values, unsigned) const
{
    SmartItem<SummaryFormat> format = getSummaryFormat(values);
    if (!format)
        return std::wstring();
    SmartItem<const ParameterSet> set = getParameterSet();
    if (!set)
        SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
    return format->render(*set, nullptr);
}

SmartItem<SummaryFormat> CustomizableParameter::getSummaryFormat(Array& values) const
{
    try {
        const std::wstring& identifier = getIdentifier();
        const int type = values.getType(identifier);
        // Nil and references hold no Customizable to ask, so they get the empty format instead of
        // an error.
        if (type == ValueTypeCode::Nil || type == ValueTypeCode::Reference)
            return SummaryFormat::getEmpty();
        SmartItem<Array> value = values.getArray(identifier);
        if (value && value->isSubclassOf(CustomizableUid))
            return Cast::dynamicPointerCast<Customizable>(value)->getSummaryFormat();
        // Thrown inside the try block, so the handler below catches it and wraps it as the cause;
        // callers see ErrorGettingSummaryFormat on the outside.
        throw makeException(msg::TheCorrespondingValueIsNotACustomizable, {},
                            KVO_HERE(FNC_getSummaryFormat, CLS_CustomizableParameter));
    } catch (const kvo::Exception& cause) {
        throw makeException(cause, msg::ErrorGettingSummaryFormat, {},
                            KVO_HERE(FNC_getSummaryFormat, CLS_CustomizableParameter));
    } catch (...) {
        throw makeException(msg::ErrorGettingSummaryFormat, {},
                            KVO_HERE(FNC_getSummaryFormat, CLS_CustomizableParameter));
    }
}

// Sends the event even when the flag already has this value.
void CustomizableParameter::setEditableFollowsChildren(bool follows, const kvo::Iid& originator)
{
    m_editableFollowsChildren = follows;
    sendParameterChange(KeyEditableFollowsChildren, originator);
}

// Returns 0 when no child is editable, 1 when all are and 2 when only some are. Of three children,
// three editable give 1, none gives 0 and two give 2. No set counts as 1.
int CustomizableParameter::getChildrenEditableState() const
{
    SmartItem<const ParameterSet> set = getParameterSet();
    if (!set)
        return 1;
    const unsigned count = set->getNumberOfParameters();
    unsigned editable = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (set->getParameter(i)->isEditable())
            ++editable;
    }
    // Tested before the zero case, so an empty set, where both counts are 0, gives 1 and does not
    // block editing.
    if (editable == count)
        return 1;
    return editable == 0 ? 0 : 2;
}

} // namespace kvo::base
