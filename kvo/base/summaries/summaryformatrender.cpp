// kvo/base/summaries/summaryformatrender.cpp: rendering a summary from a parameter set and its values.
#include "kvo/base/summaries/summaryformat.h"

#include "kvo/ansitime.h"
#include "kvo/base/array/array.h"
#include "kvo/base/parameters/containerparameter.h"
#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/numbers/integernumberparameter.h"
#include "kvo/base/parameters/numbers/numberparameter.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/uid.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/translate.h"

#include <algorithm>

namespace kvo::base {

namespace {

// These ids decide the static casts in collectGroupUnit and valueText, so each must match the
// class that is cast to; with a wrong id the cast would be undefined behaviour.
constexpr uint32_t NumberParameterUid = 0x20024;
constexpr uint32_t IntegerNumberParameterUid = 0x20026;
constexpr uint32_t DoubleParameterUid = 0x20005;
constexpr unsigned char DefaultPrecision = 255;
constexpr unsigned char DefaultRounding = 255;

using GroupDataMap = std::map<int, SummaryFormatGroupData>;

// The parameter under the identifier; empty when the set lacks it, so that using it is the
// fatal error of an empty smart item.
SmartItem<const Parameter> findParameter(const ParameterSet& parameterSet, const std::wstring& identifier)
{
    // Membership is tested first, so getParameter is reached only for an identifier that the set
    // contains.
    if (!parameterSet.getParameters()->contains(identifier))
        return SmartItem<const Parameter>();
    return parameterSet.getParameter(identifier);
}

// The first pass: the unit that a group can show once for all its numbers.
void collectGroupUnit(const Parameter& parameter, SummaryFormatGroupData& data)
{
    if (!parameter.isSubclassOf(NumberParameterUid))
        return;
    const SmartItem<Unit> unit = static_cast<const NumberParameter&>(parameter).getUnit();
    const int16_t unitId = unit->getId();
    const int16_t quantityId = unit->getQuantityId();
    // Unit 0 with quantity 0 means that nothing is recorded yet, so the first number sets the
    // group's unit. With unit 5 of quantity 2 recorded, a number in unit 6 of quantity 2 switches
    // the group to a unit per value; the recorded unit stays 5.
    if (data.getUnitId() == 0 && data.getQuantityId() == 0)
        data.setUnit(unitId, quantityId);
    else if (quantityId == data.getQuantityId() && unitId != data.getUnitId())
        data.setUnitPerValue(true);
}

std::wstring valueText(const Parameter& parameter, Array& values, const SummaryFormatGroupData& data)
{
    // The order of the tests sets the priority: a parameter with a value list shows its translated
    // entry even if it is also a number, and the general conversion at the end serves whatever no
    // earlier test took.
    if (parameter.hasValueList())
        return kvo::translate(parameter.valueToWString(values, -1));
    if (parameter.isSubclassOf(Uid::ContainerParameter))
        return static_cast<const ContainerParameter&>(parameter).getSummaryText(values);
    if (parameter.isSubclassOf(DoubleParameterUid)) {
        const ValueType& value = *values.getValue(parameter.getIdentifier());
        // The flag carries the result of the first pass into the number's text.
        return static_cast<const DoubleParameter&>(parameter).doubleToWString(value, data.isUnitPerValue());
    }
    if (parameter.isSubclassOf(IntegerNumberParameterUid)) {
        const auto& integer = static_cast<const IntegerNumberParameter&>(parameter);
        const ValueType& value = *values.getValue(parameter.getIdentifier());
        return integer.valueToFormattedWString(value, integer.getFormat(), data.isUnitPerValue(), true);
    }
    return parameter.valueToWString(values, -1);
}

std::wstring sharedUnitName(const SummaryFormatGroupData& data)
{
    const SmartItem<UnitDefinition> unit =
        UnitDefinition::getCached(data.getUnitId(), data.getQuantityId(), DefaultPrecision, DefaultRounding);
    return kvo::translate(unit->getSymbol(false));
}

std::wstring unitText(const SummaryFormatUnit& argument, const SummaryFormatGroupData& data)
{
    switch (argument.getUnitMode()) {
    case 0:
        // This is the argument's own mode, not the group's. For a group of mode 2 the name appears
        // while its numbers agree, and the text turns empty once collectGroupUnit has switched the
        // group to a unit per value.
        return data.canShowCommonUnit() ? sharedUnitName(data) : std::wstring();
    case 1:
        return sharedUnitName(data);
    default:
        return std::wstring();
    }
}

} // namespace

std::wstring SummaryFormat::render(const ParameterSet& parameterSet, Array* values) const
{
    // Held for the whole rendering, so the reference taken from it in the loop below stays valid.
    // When the caller passes values, the set is not asked for its own.
    const SmartItem<Array> boundValues = values ? SmartItem<Array>() : parameterSet.getValues();

    GroupDataMap groupData;
    // The state keeps a pointer to the group inside m_groups. The map is not changed during
    // rendering and outlives this local state.
    for (const auto& [id, group] : m_groups)
        groupData.emplace(id, SummaryFormatGroupData(&group));

    // A separate pass before any text is made, because a later number can change how an earlier
    // one is shown. If the first number has unit 5 and the third unit 6 of the same quantity, the
    // first text must already carry its own unit.
    for (const auto& argument : m_arguments) {
        if (!argument->isParameter())
            continue;
        // For a group id that was never registered, operator[] inserts a default state: a unit per
        // value and no group. Such a parameter is skipped by the next test.
        SummaryFormatGroupData& data = groupData[argument->getGroupId()];
        if (!data.canShowCommonUnit())
            continue;
        const auto& identifier = static_cast<const SummaryFormatParameter&>(*argument).getIdentifier();
        collectGroupUnit(*findParameter(parameterSet, identifier), data);
    }

    std::vector<std::wstring> texts;
    // compose pads the list to nine texts, and the capacity reserved here moves along with the
    // vector, so the padding need not allocate again.
    texts.reserve(std::max<std::size_t>(m_arguments.size(), 9));
    for (const auto& argument : m_arguments) {
        if (argument->isParameter()) {
            const auto& identifier = static_cast<const SummaryFormatParameter&>(*argument).getIdentifier();
            const SmartItem<const Parameter> parameter = findParameter(parameterSet, identifier);
            Array& target = values ? *values : *boundValues;
            texts.push_back(valueText(*parameter, target, groupData[argument->getGroupId()]));
        } else if (argument->isSubclassOf(Uid::SummaryFormatUnit)) {
            const auto& unit = static_cast<const SummaryFormatUnit&>(*argument);
            texts.push_back(unitText(unit, groupData[argument->getGroupId()]));
        } else if (argument->isSubclassOf(Uid::SummaryFormatListSeparator)) {
            const std::wstring& text = static_cast<const SummaryFormatListSeparator&>(*argument).getText();
            texts.push_back(text.empty() ? std::wstring(L",") : text);
        } else if (argument->isSubclassOf(Uid::SummaryFormatTimeStamp)) {
            const auto& stamp = static_cast<const SummaryFormatTimeStamp&>(*argument);
            texts.push_back(kvo::AnsiTime().toText(stamp.getFormat()));
        } else {
            // An argument of any other kind still adds a text. Leaving it out would shift all
            // later texts to the wrong placeholders.
            texts.push_back(std::wstring());
        }
    }
    return compose(std::move(texts));
}

bool SummaryFormat::getSingleEditableParameter(const ParameterSet& parameterSet, std::wstring& identifier) const
{
    bool found = false;
    std::wstring candidate;
    for (const auto& argument : m_arguments) {
        if (!argument->isParameter())
            continue;
        const auto& name = static_cast<const SummaryFormatParameter&>(*argument).getIdentifier();
        if (!findParameter(parameterSet, name)->isEditable())
            continue;
        // A second editable parameter settles the answer. The name is kept in candidate until the
        // loop is over, so the caller's identifier changes only when the result is true.
        if (found)
            return false;
        found = true;
        candidate = name;
    }
    if (found)
        identifier = candidate;
    return found;
}

} // namespace kvo::base
