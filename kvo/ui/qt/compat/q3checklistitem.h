// kvo/ui/qt/compat/q3checklistitem.h
#pragma once

#include "kvo/ui/qt/compat/q3listview.h"

namespace kvo::ui::qt {

// The Qt 3 check-list item: a check box or radio button in front of the first column's text,
// toggled by a click on it or by activate(). Radio buttons under one parent exclude each other.
class Q3CheckListItem : public Q3ListViewItem
{
public:
    enum Type { RadioButton, CheckBox, RadioButtonController, CheckBoxController };
    enum ToggleState { Off, NoChange, On };

    Q3CheckListItem(Q3ListViewItem* parent, const QString& text, Type type, int rtti = 1);
    ~Q3CheckListItem() override;

    Type type() const { return m_type; }
    ToggleState state() const { return m_state; }
    bool isOn() const { return m_state == On; }
    bool isTristate() const { return m_tristate; }
    void setTristate(bool tristate) { m_tristate = tristate; }
    virtual void setOn(bool on);
    // Toggles the item, unless a click that activated it lay beside its indicator.
    void activate() override;

    void paintCell(QPainter* painter, const QPalette& palette, int column, int width, int alignment) override;

protected:
    // Called after every change of the state.
    virtual void stateChange(bool on);
    // The indicator for column 0 as the style draws it; answers where the text starts.
    int paintIndicator(QPainter* painter, const QPalette& palette, int alignment);

private:
    Type m_type;
    ToggleState m_state = Off;
    bool m_tristate = false;
};

} // namespace kvo::ui::qt
