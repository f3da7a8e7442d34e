// kvo/ui/qt/base/parametertable/valuelistparameteritem.h
#pragma once

#include "kvo/ui/qt/base/parametertable/parameteritemcomboboxsupport.h"
#include "kvo/ui/qt/base/parametertable/parametervalueitem.h"

namespace kvo::ui::qt::base {

// A value chosen from the parameter's value list by its translated identifier, in an in-cell combo.
class ValueListParameterItem : public ParameterValueItem, public ParameterItemComboBoxSupport
{
public:
    using ParameterValueItem::ParameterValueItem;

    QWidget* createEditor() const override;
    void setContentFromEditor(QWidget* editor) override;
    int validateEditor(QWidget* editor) override;
    // 5 when writing raises a framework exception.
    int applyEditor(QWidget* editor, bool validate) override;
    void revertEditor(QWidget* editor) override;
    // Translated.
    void setText(const std::wstring& text) override;
    using ParameterValueItem::setText;
    void paint(QPainter* painter, const QPalette& colorGroup, const QRect& cell, bool selected) override;
    bool isOnComboArrow(const QPoint& point) const override;
    int getRightMargin() const override;

private:
    // The identifier of the value-list element behind the combo's current entry; empty for none.
    std::wstring currentIdentifier(QWidget* editor) const;
};

} // namespace kvo::ui::qt::base
