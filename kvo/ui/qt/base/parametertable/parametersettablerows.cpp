// The rows of the parameter-set table, its context menu and the unit change of a row.
#include "kvo/ui/qt/base/parametertable/parametersettable.h"

#include <QAction>
#include <QScrollBar>

#include "kvo/base/array/array.h"
#include "kvo/base/multilevelset.h"
#include "kvo/base/parameters/numbers/numberparameter.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/separatorparameter.h"
#include "kvo/base/uid.h"
#include "kvo/base/units/unitdefinition.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/base/parametertable/parameterlabelitem.h"
#include "kvo/ui/qt/base/parametertable/parametervalueitem.h"
#include "kvo/ui/qt/base/parametertable/separatoritem.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/actions/qt3contextmenuowner.h"
#include "kvo/ui/qt/actions/qt3popupmenu.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt::base {

using kvo::base::Array;
using kvo::base::Parameter;
using kvo::base::ParameterSet;
using kvo::base::SmartItem;

namespace {

// The Array that holds the nested values of a container row: a stored object's Array, else the
// Array held as the value.
SmartItem<Array> nestedValues(const Parameter& parameter, Array& values)
{
    const int index = parameter.getValueIndex(values);
    if (index < 0)
        return SmartItem<Array>();
    kvo::base::ValueType* value = values.getValue(unsigned(index));
    if (!value)
        return SmartItem<Array>();
    if (value->getType() == kvo::base::ValueTypeCode::Storable) {
        const SmartItem<kvo::base::Storable> storable = value->getStorable();
        return SmartItem<Array>(dynamic_cast<Array*>(storable.get()));
    }
    return value->toArray(false);
}

} // namespace

void ParameterSetTable::insertParameterRows(ParameterSet& set, int& row, ParameterLabelItem* parentLabel,
                                            ParameterValueItem* parentValueItem, const ExpansionState* state,
                                            int level, bool parentReference, bool expand)
{
    const SmartItem<Array> values = set.getValues();
    const unsigned size = set.getNumberOfParameters();
    for (unsigned index = 0; index < size; ++index) {
        const SmartItem<Parameter> parameter = set.getParameter(index);
        if (parameter->isVisible())
            insertParameterRow(*parameter, *values, row, parentLabel, parentValueItem, state, level, parentReference,
                               expand);
    }
    adjustValueColumn();
    // The scroll ranges must know the new rows before the remembered position is set.
    updateGeometries();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    verticalScrollBar()->setValue(state ? state->getContentsY() : 0);
}

void ParameterSetTable::insertParameterRow(Parameter& parameter, Array& values, int& row,
                                           ParameterLabelItem* parentLabel, ParameterValueItem* parentValueItem,
                                           const ExpansionState* state, int level, bool parentReference, bool expand)
{
    const SmartItem<Parameter> holder(&parameter);
    if (parameter.isSeparator()) {
        auto& separator = kvo::Cast::dynamicReferenceCast<kvo::base::SeparatorParameter>(parameter);
        auto* item = new SeparatorItem(this, SmartItem<kvo::base::SeparatorParameter>(&separator),
                                       separator.hasCaption() ? 0 : 7, parentLabel, 0, false);
        item->setLevel(level);
        // A span shows the item of its first column, whatever the layout direction.
        setItem(row, 0, item);
        setSpan(row, 0, 1, 2);
        setRowHeight(row, item->sizeHint().height());
        ++row;
        return;
    }
    auto* label = new ParameterLabelItem(this, holder, parentLabel, 0, false);
    label->setLevel(level);
    setItem(row, m_labelColumn, label);
    if (parameter.containsParameterSet()) {
        insertContainerRows(parameter, values, row, *label, state, level, parentReference, expand);
        return;
    }
    if (ParameterValueItem* valueItem = createValueItem(parameter, values, parentValueItem, level, parentReference))
        setItem(row, m_valueColumn, valueItem);
    resizeRowToContents(row);
    ++row;
}

void ParameterSetTable::insertContainerRows(Parameter& parameter, Array& values, int& row, ParameterLabelItem& label,
                                            const ExpansionState* state, int level, bool parentReference,
                                            bool expand)
{
    // The parent's row is complete by now, so its value item is the parent value item.
    ParameterLabelItem* parentLabel = label.getParentLabel();
    ParameterValueItem* parentValueItem = parentLabel ? valueItemAt(parentLabel->row()) : nullptr;
    ParameterValueItem* valueItem = createValueItem(parameter, values, parentValueItem, level, parentReference);
    if (valueItem)
        setItem(row, m_valueColumn, valueItem);
    resizeRowToContents(row);
    const bool expanded = state ? state->contains(std::size_t(std::max(level, 0)), parameter.getIdentifier()) && level > 0
                                : level < m_expansionLevel;
    if (!expand || !expanded) {
        ++row;
        return;
    }
    const SmartItem<ParameterSet> set = parameter.getParameterSet();
    const SmartItem<Array> nested = set ? nestedValues(parameter, values) : SmartItem<Array>();
    if (!set || !nested) {
        ++row;
        return;
    }
    set->setValues(nested, false, kvo::Iid::null());
    const int count = set->getNumberOfVisibleParameters();
    if (count >= 1) {
        label.addExpandedRows(count);
        if (valueItem)
            valueItem->setCollapsed(false);
        insertRows(row + 1, count);
    }
    const bool childrenBelowReference =
        parentReference || (valueItem && valueItem->isReference() && valueItem->getLinkUsage() == 1);
    ++row;
    insertParameterRows(*set, row, &label, valueItem, state, level + 1, childrenBelowReference, true);
}

void ParameterSetTable::populateContextMenu(Qt3ContextMenuOwner& owner, int row, int, const QPoint&)
{
    ParameterValueItem* valueItem = valueItemAt(row);
    ParameterLabelItem* label = labelItemAt(row);
    if (!valueItem || !label)
        return;
    const SmartItem<Parameter> parameter = valueItem->getParameter(false);
    const SmartItem<Array> values = valueItem->getValues(false);
    addClipboardActions(*valueItem, owner);
    addReferencePropertiesAction(*parameter, *values, owner);
    addExpansionAction(*label, owner);
}

void ParameterSetTable::addReferencePropertiesAction(Parameter& parameter, Array& values, Qt3ContextMenuOwner& owner)
{
    const int index = parameter.getValueIndex(values);
    if (index < 0)
        return;
    kvo::base::ValueType* value = values.getValue(unsigned(index));
    if (!value || value->getType() == kvo::base::ValueTypeCode::Reference)
        return;
    if (values.getLinkCount(unsigned(index)) < 1)
        return;
    Qt3PopupMenu& menu = owner.getPopupMenu();
    auto* action = new QAction(toQString(kvo::translate(L"&Reference Properties...")), &menu);
    action->setObjectName(QStringLiteral("usagePropertiesAction"));
    action->setStatusTip(toQString(kvo::translate(L"Show properties of reference")));
    connect(action, &QAction::triggered, this, &ParameterSetTable::showLinkProperties);
    menu.addAction(action);
}

void ParameterSetTable::addExpansionAction(ParameterLabelItem& label, Qt3ContextMenuOwner& owner)
{
    if (!label.isExpandable())
        return;
    Qt3PopupMenu& menu = owner.getPopupMenu();
    if (!menu.actions().isEmpty())
        menu.addSeparator();
    const bool collapsed = label.getExpandedRowCount() < 1;
    auto* action = new QAction(toQString(kvo::translate(collapsed ? L"Exp&and" : L"Coll&apse")), &menu);
    action->setObjectName(collapsed ? QStringLiteral("expandAction") : QStringLiteral("collapseAction"));
    action->setStatusTip(toQString(kvo::translate(collapsed ? L"Expand this item" : L"Collapse this item")));
    connect(action, &QAction::triggered, this, &ParameterSetTable::toggleItemExpansion);
    menu.addAction(action);
}

void ParameterSetTable::changeUnit(int id)
{
    try {
        if (m_contextMenuRow < 0)
            return;
        ParameterValueItem* valueItem = valueItemAt(m_contextMenuRow);
        const SmartItem<Parameter> parameter = parameterAt(m_contextMenuRow);
        if (!parameter || !parameter->isSubclassOf(kvo::base::Uid::NumberParameter))
            return;
        auto& number = kvo::Cast::dynamicReferenceCast<kvo::base::NumberParameter>(*parameter);
        if (!number.hasUnit())
            return;
        const SmartItem<kvo::base::Unit> current = number.getUnit();
        const SmartItem<kvo::base::UnitDefinition> unit = kvo::base::UnitDefinition::getCached(
            short(id), current->getQuantityId(), current->getPrecision(), current->getRounding());
        number.setUnit(unit, kvo::Iid::null());
        if (valueItem)
            valueItem->updateText();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_changeUnit, CLS_ParameterSetTable));
    }
}

} // namespace kvo::ui::qt::base
