// kvo/ui/qt/base/parametertable/parameteritemcombobox.h
#pragma once

#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/qt/listboxes/listbox.h"

namespace kvo::ui::qt {
class Qt3ComboBox;
}

namespace kvo::ui::qt::base {

class ParameterItemComboBoxListBox;

// The in-cell editor of the value items that choose from a list: a combo box whose frame lies
// outside the cell and whose list drops down as soon as the editor shows. Closing the list ends
// the choice: selectionChanged(false) after Escape, else selectionChanged(true).
class ParameterItemComboBox : public kvo::ui::qt::Frame
{
    Q_OBJECT

public:
    explicit ParameterItemComboBox(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ParameterItemComboBox() override;

    // Whether the current entry differs from the one the list opened with.
    bool isSelectionChanged() const;
    kvo::ui::qt::Qt3ComboBox* getComboBox() const { return m_combo; }
    ParameterItemComboBoxListBox* getListBox() const { return m_listBox; }
    // The list box clears it when the list is closed with Escape.
    void setAccept(bool accept) { m_accept = accept; }

signals:
    void selectionChanged(bool accept);

protected:
    // Appends the entries.
    virtual void fillList(kvo::ui::qt::Qt3ComboBox& combo) = 0;
    // Makes the entry of the edited value current.
    virtual void selectCurrent(kvo::ui::qt::Qt3ComboBox& combo) = 0;

    void showEvent(QShowEvent* event) override;
    void customEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onListBoxHidden();

private:
    void placeCombo();

    kvo::ui::qt::Qt3ComboBox* m_combo;
    ParameterItemComboBoxListBox* m_listBox;
    bool m_accept = true;
    int m_indexAtOpen = -1;
};

// The drop-down list of a ParameterItemComboBox.
class ParameterItemComboBoxListBox : public kvo::ui::qt::ListBox
{
    Q_OBJECT

public:
    explicit ParameterItemComboBoxListBox(ParameterItemComboBox* comboFrame);
    ~ParameterItemComboBoxListBox() override;

    // Installed on itself once the combo took the list over, so that it sees the keys before the
    // combo's pop-up does.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void hidden();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    ParameterItemComboBox* m_comboFrame;
};

} // namespace kvo::ui::qt::base
