/*
 * Builds the entries of the combo that edits a collection parameter and reports which one is
 * current. fillList gives each entry a (kind, index) pair; selectCurrent searches for the pair
 * handed to the constructor, and getSelection returns that of the current entry. Separators stand
 * between the groups, so a position in the list is not an index into the special values or the
 * collection, and code outside should go by the pair.
 */
#include "kvo/ui/qt/base/parametertable/collectionparameteritemcombobox.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/displaypath.h"
#include "kvo/base/collections/collectioninterface.h"
#include "kvo/base/collections/element.h"
#include "kvo/base/parameters/collectionparameter.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/listboxes/qt3combobox.h"

namespace kvo::ui::qt::base {

namespace {

// The behaviour under which the value is an optional reference: unset, or a reference.
constexpr int OptionalReferenceBehavior = 5;

} // namespace

CollectionParameterItemComboBoxItem::CollectionParameterItemComboBoxItem(Q3ListBox* listBox, const std::wstring& text,
                                                                         int kind, int index)
    : ListBoxText(listBox, text, nullptr, Type), m_kind(kind), m_index(index)
{
}

CollectionParameterItemComboBox::CollectionParameterItemComboBox(kvo::base::CollectionParameter& parameter, int kind,
                                                                 int index, QWidget* parent, Qt::WindowFlags flags)
    : ParameterItemComboBox(parent, flags), m_parameter(&parameter), m_kind(kind), m_index(index)
{
}

CollectionParameterItemComboBox::~CollectionParameterItemComboBox() = default;

void CollectionParameterItemComboBox::fillList(kvo::ui::qt::Qt3ComboBox& combo)
{
    using Item = CollectionParameterItemComboBoxItem;
    // Q3ListBox owns the items constructed with it, so the results of new below are not kept.
    Q3ListBox* list = combo.listBox();
    kvo::base::CollectionParameter& parameter = *m_parameter;
    if (parameter.getTransferableDataBehavior() == OptionalReferenceBehavior) {
        new Item(list, kvo::translate(parameter.getPlaceholderText()), Item::Placeholder, -1);
        new kvo::ui::qt::ListBoxSeparatorItem(list, nullptr, kvo::ui::qt::ListBoxSeparatorItem::Band, 1);
    }
    // With a placeholder and two special values the list holds the placeholder at 0, a separator
    // at 1, the special values at 2 and 3, a separator at 4 and the first element at 5, whose
    // stored index is still 0.
    if (parameter.hasSpecialValues()) {
        kvo::base::Array& specials = *parameter.getSpecialValueList();
        const unsigned size = specials.getSize();
        for (unsigned i = 0; i < size; ++i)
            new Item(list, kvo::translate(specials.getId(i)), Item::SpecialValue, static_cast<int>(i));
        new kvo::ui::qt::ListBoxSeparatorItem(list, nullptr, kvo::ui::qt::ListBoxSeparatorItem::Band, 1);
    }
    const kvo::base::CollectionItem collection = parameter.getCollectionHolder();
    // Without a collection the list ends with the entries added so far.
    if (!collection)
        return;
    const int count = collection->getNumberOfElements();
    for (int i = 0; i < count; ++i) {
        kvo::base::DisplayPath path;
        collection->getElement(i)->determineDisplayPath(path, nullptr);
        // The index is used again when the choice is stored, so it holds only while the collection
        // keeps its order.
        new Item(list, kvo::translate(kvo::base::DisplayPathFormat::getDotted().format(path)), Item::Element, i);
    }
}

void CollectionParameterItemComboBox::selectCurrent(kvo::ui::qt::Qt3ComboBox& combo)
{
    Q3ListBox* list = combo.listBox();
    const int count = list->count();
    for (int i = 0; i < count; ++i) {
        // The cast gives null for separators, which are thereby skipped.
        const auto* item = dynamic_cast<const CollectionParameterItemComboBoxItem*>(list->item(i));
        if (item && item->getKind() == m_kind && item->getIndex() == m_index) {
            // The list box and the combo each keep a current entry, and both are set so that they
            // agree.
            list->setCurrentItem(i);
            combo.setCurrentItem(i);
            return;
        }
    }
    // No match leaves no entry current, for instance for an unset value when the list has no
    // placeholder.
    combo.setCurrentItem(-1);
}

void CollectionParameterItemComboBox::getSelection(int& kind, int& index) const
{
    kind = CollectionParameterItemComboBoxItem::None;
    index = -1;
    const kvo::ui::qt::Qt3ComboBox* combo = getComboBox();
    // Both a missing item and a separator give null here, leaving the preset (None, -1).
    const auto* item = dynamic_cast<const CollectionParameterItemComboBoxItem*>(combo->listBox()->item(combo->currentItem()));
    if (item) {
        kind = item->getKind();
        index = item->getIndex();
    }
}

// Can be repeated, since the pair from the constructor is not changed by later selections.
void CollectionParameterItemComboBox::revert()
{
    selectCurrent(*getComboBox());
}

} // namespace kvo::ui::qt::base
