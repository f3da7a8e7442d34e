#include "kvo/ui/qt/compat/q3combobox.h"

#include "kvo/ui/qt/compat/q3listbox.h"

namespace kvo::ui::qt {

Q3ComboBox::Q3ComboBox(QWidget* parent, const char* name)
    : QComboBox(parent), m_listBox(new Q3ListBox(nullptr, "in-combo"))
{
    setObjectName(QString::fromLatin1(name ? name : ""));
    // The combo box shares the list box's model; the view then belongs to the combo box.
    setModel(m_listBox->model());
    setView(m_listBox);
}

Q3ComboBox::~Q3ComboBox() = default;

void Q3ComboBox::insertItem(const QString& text, int index)
{
    if (index < 0 || index > count())
        index = count();
    m_listBox->insertStringList({text}, index);
}

void Q3ComboBox::setListBox(Q3ListBox* listBox)
{
    if (!listBox || listBox == m_listBox)
        return;
    m_listBox = listBox;
    // The model first, so that the view keeps it; the old view goes with its own model.
    setModel(listBox->model());
    setView(listBox);
}

void Q3ComboBox::setCurrentText(const QString& text)
{
    const int found = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0)
        setCurrentIndex(found);
    else if (isEditable())
        setEditText(text);
    else if (currentIndex() >= 0)
        setItemText(currentIndex(), text);
}

} // namespace kvo::ui::qt
