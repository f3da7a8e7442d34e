// kvo/ui/qt/compat/q3combobox.h
#pragma once

#include <QComboBox>

namespace kvo::ui::qt {

class Q3ListBox;

// The Qt 3 combo box over a combo box whose pop-up is an own list box.
class Q3ComboBox : public QComboBox
{
    Q_OBJECT

public:
    Q3ComboBox(QWidget* parent, const char* name);
    ~Q3ComboBox() override;

    // At index, at the end for a negative one.
    void insertItem(const QString& text, int index = -1);
    QString text(int index) const { return itemText(index); }
    void setCurrentItem(int index) { setCurrentIndex(index); }
    int currentItem() const { return currentIndex(); }
    // Makes the item with this text current; failing that the editable box shows it, a fixed one
    // gives it to the current item.
    void setCurrentText(const QString& text);
    Q3ListBox* listBox() const { return m_listBox; }
    // Takes the list box over as the pop-up list; the previous one is deleted with its entries.
    void setListBox(Q3ListBox* listBox);

private:
    Q3ListBox* m_listBox;
};

} // namespace kvo::ui::qt
