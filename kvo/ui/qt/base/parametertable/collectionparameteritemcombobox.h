// kvo/ui/qt/base/parametertable/collectionparameteritemcombobox.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/ui/qt/base/parametertable/parameteritemcombobox.h"
#include "kvo/ui/qt/listboxes/listboxitems.h"

namespace kvo::base {
class CollectionParameter;
}

namespace kvo::ui::qt::base {

// An entry of a collection combo: what choosing it stores.
class CollectionParameterItemComboBoxItem : public kvo::ui::qt::ListBoxText
{
public:
    enum : int { Type = 2004 };
    // The kinds of entries.
    enum Kind : int { None = 0, Placeholder = 1, SpecialValue = 2, Element = 3 };

    // Appended at the end of the list box.
    CollectionParameterItemComboBoxItem(Q3ListBox* listBox, const std::wstring& text, int kind, int index);

    int getKind() const { return m_kind; }
    // -1 for the placeholder; else the index into the special values or into the collection.
    int getIndex() const { return m_index; }

private:
    int m_kind;
    int m_index;
};

// The combo of a collection parameter: the placeholder when the value may stay unset, the special
// values, then the collection's elements, each group after a separator.
class CollectionParameterItemComboBox : public ParameterItemComboBox
{
    Q_OBJECT

public:
    // kind and index name the entry of the value at the time the editor is made.
    CollectionParameterItemComboBox(kvo::base::CollectionParameter& parameter, int kind, int index,
                                    QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~CollectionParameterItemComboBox() override;

    // (kind, index) of the current entry; (0, -1) when it is no collection entry.
    void getSelection(int& kind, int& index) const;
    // Makes the entry of the value the editor was made for current again.
    void revert();

protected:
    void fillList(kvo::ui::qt::Qt3ComboBox& combo) override;
    void selectCurrent(kvo::ui::qt::Qt3ComboBox& combo) override;

private:
    kvo::base::SmartItem<kvo::base::CollectionParameter> m_parameter;
    int m_kind;
    int m_index;
};

} // namespace kvo::ui::qt::base
