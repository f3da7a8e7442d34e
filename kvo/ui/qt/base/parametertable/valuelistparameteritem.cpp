/*
 * Edits a parameter whose value is one of a list, through a combo inside the table cell.
 * createEditor builds the combo from the parameter's value list. The cell and the combo show
 * translated texts, while applyEditor writes the untranslated identifier, which currentIdentifier
 * finds again from the position of the chosen entry. The editor methods take a plain widget and do
 * nothing, or use an empty identifier, when it is not this item's combo.
 */
#include "kvo/ui/qt/base/parametertable/valuelistparameteritem.h"

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/exception.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/parametertable/parametersettable.h"
#include "kvo/ui/qt/base/parametertable/valuelistparameteritemcombobox.h"
#include "kvo/ui/qt/listboxes/qt3combobox.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt::base {

namespace {

// The code of a write that raised a framework exception.
constexpr int WriteFailed = 5;

} // namespace

QWidget* ValueListParameterItem::createEditor() const
{
    const auto parameter = getParameter(true);
    // A parameter that is not editable, or a value that is or inherits a reference, gets no editor
    // at all.
    if (!parameter->isEditable() || isReference() || hasParentReference())
        return nullptr;
    ParameterSetTable* owner = getParameterSetTable();
    auto* editor = new ValueListParameterItemComboBox(parameter->getValueList(), toWString(text()),
                                                      owner ? owner->viewport() : nullptr);
    // Choosing an entry ends the edit at once through the table. Without a table the combo has
    // neither a parent nor this connection.
    if (owner)
        QObject::connect(editor, &ParameterItemComboBox::selectionChanged, owner,
                         qOverload<bool>(&ParameterSetTable::endEdit));
    return editor;
}

void ValueListParameterItem::setContentFromEditor(QWidget* editor)
{
    if (auto* combo = dynamic_cast<ValueListParameterItemComboBox*>(editor))
        ParameterValueItem::setText(combo->getComboBox()->getCurrentText());
}

std::wstring ValueListParameterItem::currentIdentifier(QWidget* editor) const
{
    auto* combo = dynamic_cast<ValueListParameterItemComboBox*>(editor);
    if (!combo)
        return std::wstring();
    // The combo lists the identified elements only, in list order.
    int wanted = combo->getComboBox()->currentItem();
    // Without a current entry the count below would start negative and never reach zero at a
    // match.
    if (wanted < 0)
        return std::wstring();
    kvo::base::Array& list = *getParameter(true)->getValueList();
    const unsigned size = list.getSize();
    // Counts down over the elements that have an identifier. With identifiers at 0, 2 and 3, entry
    // 1 skips element 0 (wanted falls to 0), passes over element 1 and returns the identifier of
    // element 2.
    for (unsigned i = 0; i < size; ++i)
        if (list.hasId(i) && wanted-- == 0)
            return list.getId(i);
    return std::wstring();
}

int ValueListParameterItem::validateEditor(QWidget* editor)
{
    return getParameter(true)->validateWString(kvo::translate(currentIdentifier(editor)));
}

int ValueListParameterItem::applyEditor(QWidget* editor, bool validate)
{
    auto* combo = dynamic_cast<ValueListParameterItemComboBox*>(editor);
    // An untouched combo writes nothing and reports 0, so opening and closing the editor leaves
    // the value as it is, even when its text matches no entry.
    if (!combo || !combo->isSelectionChanged())
        return 0;
    try {
        ParameterSetTable* owner = getParameterSetTable();
        return getParameter(true)->setWStringValue(currentIdentifier(editor), *getValues(true), validate,
                                                   owner ? owner->getIid() : kvo::Iid::null(), -1);
    } catch (const kvo::Exception&) {
        return WriteFailed;
    }
}

void ValueListParameterItem::revertEditor(QWidget* editor)
{
    if (auto* combo = dynamic_cast<ValueListParameterItemComboBox*>(editor)) {
        kvo::ui::qt::Qt3ComboBox& box = *combo->getComboBox();
        // The cell's text still holds the old value. If no entry matches it, findText gives -1 and
        // the combo ends up with no selection.
        box.setCurrentItem(box.findText(text(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

void ValueListParameterItem::setText(const std::wstring& text)
{
    ParameterValueItem::setText(kvo::translate(text));
}

void ValueListParameterItem::paint(QPainter* painter, const QPalette& colorGroup, const QRect& cell, bool selected)
{
    ParameterValueItem::paint(painter, colorGroup, cell, selected);
    if (getParameter(true)->isEditable())
        paintArrow(*painter, QRect(0, 0, cell.width(), cell.height()));
}

bool ValueListParameterItem::isOnComboArrow(const QPoint& point) const
{
    return isOnArrow(point);
}

int ValueListParameterItem::getRightMargin() const
{
    // Keeps the cell's text clear of the arrow, under the same condition by which paint draws it.
    return (getParameter(true)->isEditable() ? getArrowWidth() : 0) + ParameterValueItem::getRightMargin();
}

} // namespace kvo::ui::qt::base
