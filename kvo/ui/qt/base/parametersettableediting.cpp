// In-cell editing and keyboard navigation of the parameter-set table, and the value item of each
// parameter kind. These are the plain forms; the editing of the parameter kinds completes them.
#include "kvo/ui/qt/base/parametersettable.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/base/uid.h"
#include "kvo/ui/qt/base/parameterlabelitem.h"
#include "kvo/ui/qt/base/parametervalueitem.h"

namespace kvo::ui::qt::base {

using kvo::base::Array;
using kvo::base::Parameter;
using kvo::base::SmartItem;

namespace {

// The value-item kinds, in the order in which a parameter is tested for them.
enum class ValueItemKind {
    None,
    ValueList,
    PluralPSet,
    Container,
    Double,
    IntegerNumber,
    CharBase,
    WindowsDirectory,
    WindowsFile,
    StringBase,
    Collection,
};

// The kind of value item for the parameter; the first matching test wins.
ValueItemKind valueItemKindOf(const Parameter& parameter)
{
    using kvo::base::Uid;
    if (parameter.hasValueList())
        return ValueItemKind::ValueList;
    const struct {
        uint32_t uid;
        ValueItemKind kind;
    } tests[] = {
        {Uid::PluralPSetParameter, ValueItemKind::PluralPSet},
        {Uid::ContainerParameter, ValueItemKind::Container},
        {Uid::DoubleParameter, ValueItemKind::Double},
        {Uid::IntegerNumberParameter, ValueItemKind::IntegerNumber},
        {Uid::CharParameterBase, ValueItemKind::CharBase},
        {Uid::WindowsDirectoryParameter, ValueItemKind::WindowsDirectory},
        {Uid::WindowsFileParameter, ValueItemKind::WindowsFile},
        {Uid::StringParameterBase, ValueItemKind::StringBase},
        {0x20060, ValueItemKind::Collection},
    };
    for (const auto& test : tests)
        if (parameter.isSubclassOf(test.uid))
            return test.kind;
    return ValueItemKind::None;
}

// SEAM (parameter kinds): makes the value item of the kind. Every kind gets the plain item until
// the items of the parameter kinds exist.
ParameterValueItem* makeValueItem(ValueItemKind kind, ParameterSetTable* table, Parameter& parameter, Array& values,
                                  ParameterValueItem* parentValueItem)
{
    if (kind == ValueItemKind::None)
        return nullptr;
    return new ParameterValueItem(table, SmartItem<Parameter>(&parameter), parentValueItem, SmartItem<Array>(&values));
}

} // namespace

ParameterValueItem* ParameterSetTable::createValueItem(Parameter& parameter, Array& values,
                                                       ParameterValueItem* parentValueItem, int level,
                                                       bool parentReference)
{
    ParameterValueItem* item = makeValueItem(valueItemKindOf(parameter), this, parameter, values, parentValueItem);
    if (!item)
        return nullptr;
    item->setParentReference(parentReference);
    item->setLevel(level);
    item->updateText();
    return item;
}

// SEAM (editing): ends an open edit; the validation questions come with the editing.
bool ParameterSetTable::finishEdit(bool)
{
    if (!m_editing)
        return true;
    endEdit(m_currentRow, m_valueColumn, true, false);
    return !m_editing;
}

// SEAM (editing).
void ParameterSetTable::cancelEdit()
{
    if (m_editing)
        endEdit(m_currentRow, m_valueColumn, false, false);
}

void ParameterSetTable::endEdit(bool accept)
{
    endEdit(m_currentRow, m_valueColumn, accept, false);
}

// SEAM (editing): opens no editor until the editing exists.
QWidget* ParameterSetTable::beginEdit(int, int, bool)
{
    return nullptr;
}

// SEAM (editing).
void ParameterSetTable::endEdit(int row, int column, bool accept, bool replace)
{
    Table::endEdit(row, column, accept, replace);
    m_editing = false;
}

// SEAM (editing).
void ParameterSetTable::setReadOnly(bool state)
{
    m_readOnly = state;
    viewport()->update();
}

// SEAM (navigation).
void ParameterSetTable::keyPressEvent(QKeyEvent* event)
{
    Table::keyPressEvent(event);
}

// SEAM (navigation): the expander box opens and closes its row.
void ParameterSetTable::contentsMousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->pos();
    const int row = rowAt(at.y(), true);
    ParameterLabelItem* label = labelItemAt(row);
    if (event->button() == Qt::LeftButton && label && label->isOnExpander(at, true)) {
        changeExpansion(row, Toggle, false, label);
        event->accept();
        return;
    }
    Table::contentsMousePressEvent(event);
}

// SEAM (navigation).
void ParameterSetTable::contentsMouseDoubleClickEvent(QMouseEvent* event)
{
    Table::contentsMouseDoubleClickEvent(event);
}

// SEAM (navigation).
void ParameterSetTable::activateNextCell()
{
    Table::activateNextCell();
}

// SEAM (link-parent dialog): opens nothing until the dialog exists.
void ParameterSetTable::showLinkProperties() {}

} // namespace kvo::ui::qt::base
