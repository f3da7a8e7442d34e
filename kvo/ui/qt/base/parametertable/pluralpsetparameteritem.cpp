/*
 * Shows the current subset's name in a cell and lets the user pick another one from a combo. The
 * choice is held twice: as an index in the parameter and as the current element of the subsets'
 * Array. applyEditor carries a pick from the combo into both and then rebuilds the rows below.
 * setValues works the other way: it hands new values to the subsets and lets the Array's current
 * element override the parameter's index.
 */
#include "kvo/ui/qt/base/parametertable/pluralpsetparameteritem.h"

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/pluralpsetparameter.h"
#include "kvo/cast.h"
#include "kvo/ui/qt/base/parametertable/parametersettable.h"
#include "kvo/ui/qt/base/parametertable/valuelistparameteritemcombobox.h"
#include "kvo/ui/qt/listboxes/qt3combobox.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt::base {

namespace {

// Dereferences the parameter, so it must not be empty; updateText checks for that before it calls
// this.
kvo::base::PluralPSetParameter& pluralOf(const kvo::base::SmartItem<kvo::base::Parameter>& parameter)
{
    return kvo::Cast::dynamicReferenceCast<kvo::base::PluralPSetParameter>(*parameter);
}

// Changes the item makes on its own account reach every listener.
kvo::Iid ownChange()
{
    return kvo::Iid::null();
}

} // namespace

PluralPSetParameterItem::PluralPSetParameterItem(Q3Table* table,
                                                 const kvo::base::SmartItem<kvo::base::Parameter>& parameter,
                                                 ParameterValueItem* parentValueItem,
                                                 const kvo::base::SmartItem<kvo::base::Array>& values)
    : ParameterValueItem(table, parameter, parentValueItem, values)
{
    // The base constructor cannot reach this class's override, so the name is filled in here.
    updateText();
}

kvo::base::SmartItem<kvo::base::Array> PluralPSetParameterItem::getSubSetsArray() const
{
    const auto parameter = getParameter(true);
    kvo::base::Array& values = *getValues(true);
    const int index = parameter->getValueIndex(values);
    // A negative index means that the values have no entry for this parameter. The result is then
    // empty, and both callers test for that.
    if (index < 0)
        return kvo::base::SmartItem<kvo::base::Array>();
    return values.getArray(static_cast<unsigned>(index));
}

void PluralPSetParameterItem::replaceRowsBelow()
{
    if (ParameterSetTable* owner = getParameterSetTable())
        owner->replaceItems(row());
}

void PluralPSetParameterItem::updateText()
{
    const auto parameter = getParameter(true);
    if (!parameter)
        return;
    kvo::base::PluralPSetParameter& plural = pluralOf(parameter);
    const int current = plural.getCurrentSubSetIndex();
    std::wstring text;
    // With three subsets, the indexes 0 to 2 give a name, while -1 or 3 leave the cell blank.
    if (current >= 0 && static_cast<unsigned>(current) < plural.getNumberOfSubSets())
        text = plural.getSubSet(static_cast<unsigned>(current))->getName();
    setText(text);
    updateDecoration();
}

QWidget* PluralPSetParameterItem::createEditor() const
{
    const auto parameter = getParameter(true);
    if (!parameter->isEditable())
        return nullptr;
    ParameterSetTable* owner = getParameterSetTable();
    auto* editor = new ValueListParameterItemComboBox(pluralOf(parameter).getSubSetList(true),
                                                      toWString(text()), owner ? owner->viewport() : nullptr);
    // Picking an entry ends the edit at once, with no further key or click. Without an owning
    // table the combo has neither this connection nor a parent.
    if (owner)
        QObject::connect(editor, &ParameterItemComboBox::selectionChanged, owner,
                         qOverload<bool>(&ParameterSetTable::endEdit));
    return editor;
}

// Does nothing, because applyEditor reads the combo and writes the choice itself.
void PluralPSetParameterItem::setContentFromEditor(QWidget*) {}

int PluralPSetParameterItem::validateEditor(QWidget*)
{
    return 0;
}

int PluralPSetParameterItem::applyEditor(QWidget* editor, bool)
{
    auto* combo = dynamic_cast<ValueListParameterItemComboBox*>(editor);
    if (!combo)
        return 0;
    kvo::base::PluralPSetParameter& plural = pluralOf(getParameter(true));
    const int chosen = combo->getComboBox()->currentItem();
    // Nothing selected, or the same subset picked again: the rows below stay as they are instead
    // of being rebuilt for nothing.
    if (chosen < 0 || chosen == plural.getCurrentSubSetIndex())
        return 0;
    // Parameter and Array are both changed before the rows are rebuilt, so that the new rows are
    // made from the new choice. Going from subset 0 to 2 stores index 2 in the parameter, but the
    // identifier of subset 2 in the Array. If there is no Array, only the parameter changes.
    plural.setCurrentSubSetIndex(chosen, ownChange());
    if (const auto subSets = getSubSetsArray())
        subSets->setCurrent(plural.getSubSet(static_cast<unsigned>(chosen))->getIdentifier(), ownChange());
    replaceRowsBelow();
    updateText();
    return 0;
}

// The parameter still holds the last applied index, so the combo goes back to that entry.
void PluralPSetParameterItem::revertEditor(QWidget* editor)
{
    if (auto* combo = dynamic_cast<ValueListParameterItemComboBox*>(editor))
        combo->getComboBox()->setCurrentItem(pluralOf(getParameter(true)).getCurrentSubSetIndex());
}

void PluralPSetParameterItem::setValues(const kvo::base::SmartItem<kvo::base::Array>& values)
{
    // Has to come first, because getSubSetsArray looks in the Array that getValues returns.
    ParameterValueItem::setValues(values);
    const auto subSets = getSubSetsArray();
    if (!subSets)
        return;
    kvo::base::PluralPSetParameter& plural = pluralOf(getParameter(true));
    const unsigned count = plural.getNumberOfSubSets();
    // Each subset gets its values, not just the current one, so one that is chosen later already
    // has them. They are looked up by identifier, not by the position i.
    for (unsigned i = 0; i < count; ++i) {
        const kvo::base::SmartItem<kvo::base::ParameterSet> subSet = plural.getSubSet(i);
        subSet->setValues(subSets->getArray(subSet->getIdentifier()), false, ownChange());
    }
    // If the Array's current element is 1 and the parameter is at 0, the parameter moves to 1, and
    // text and rows follow. If they agree, or the Array has no current element, nothing is
    // rebuilt.
    if (subSets->hasCurrent() && static_cast<int>(subSets->getIndex()) != plural.getCurrentSubSetIndex()) {
        plural.setCurrentSubSetIndex(static_cast<int>(subSets->getIndex()), ownChange());
        updateText();
        replaceRowsBelow();
    }
}

void PluralPSetParameterItem::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
}

void PluralPSetParameterItem::paint(QPainter* painter, const QPalette& colorGroup, const QRect& cell, bool selected)
{
    // The base class paints first so that the arrow ends up on top. The arrow's rectangle starts
    // at 0, 0 because the painter works in the cell's own coordinates.
    ParameterValueItem::paint(painter, colorGroup, cell, selected);
    if (getParameter(true)->isEditable())
        paintArrow(*painter, QRect(0, 0, cell.width(), cell.height()));
}

bool PluralPSetParameterItem::isOnComboArrow(const QPoint& point) const
{
    return isOnArrow(point);
}

int PluralPSetParameterItem::getRightMargin() const
{
    // Reserves the arrow's width under the same condition as paint draws it; change the two
    // together.
    return (getParameter(true)->isEditable() ? getArrowWidth() : 0) + ParameterValueItem::getRightMargin();
}

} // namespace kvo::ui::qt::base
