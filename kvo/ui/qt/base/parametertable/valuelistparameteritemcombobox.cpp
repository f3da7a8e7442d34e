/*
 * Fills the combo with the translated identifiers of a value list and selects the entry that
 * equals the text the cell showed. Both the list and that text are kept from construction, because
 * filling and selecting happen in later calls, and selecting searches the entries that filling
 * made.
 */
#include "kvo/ui/qt/base/parametertable/valuelistparameteritemcombobox.h"

#include "kvo/base/array/array.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/listboxes/qt3combobox.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt::base {

ValueListParameterItemComboBox::ValueListParameterItemComboBox(const kvo::base::SmartItem<kvo::base::Array>& list,
                                                               const std::wstring& currentText, QWidget* parent,
                                                               Qt::WindowFlags flags)
    : ParameterItemComboBox(parent, flags), m_list(list), m_currentText(currentText)
{
}

ValueListParameterItemComboBox::~ValueListParameterItemComboBox() = default;

void ValueListParameterItemComboBox::fillList(kvo::ui::qt::Qt3ComboBox& combo)
{
    kvo::base::Array& list = *m_list;
    const unsigned size = list.getSize();
    // ValueListParameterItem::currentIdentifier counts with this same hasId test and order, so a
    // change here must be made there too.
    for (unsigned i = 0; i < size; ++i)
        if (list.hasId(i))
            combo.insertItem(kvo::translate(list.getId(i)), -1);
}

void ValueListParameterItemComboBox::selectCurrent(kvo::ui::qt::Qt3ComboBox& combo)
{
    // A text that names no entry selects none rather than renaming the first.
    combo.setCurrentItem(combo.findText(toQString(m_currentText), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

} // namespace kvo::ui::qt::base
