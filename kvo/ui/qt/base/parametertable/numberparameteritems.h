// kvo/ui/qt/base/parametertable/numberparameteritems.h
#pragma once

#include "kvo/ui/qt/base/parametertable/parametervalueitem.h"

namespace kvo::ui::qt {
class CompositeEdit;
}

namespace kvo::ui::qt::base {

// A real number, edited in the parameter's unit and precision with the unit's symbol after it.
class DoubleParameterItem : public ParameterValueItem
{
public:
    using ParameterValueItem::ParameterValueItem;

    QWidget* createEditor() const override;
};

// A whole number, edited in decimal or as hexadecimal digits between the fixed "0x" or "H" of
// its number format and the unit's symbol.
class IntegerNumberParameterItem : public ParameterValueItem
{
public:
    using ParameterValueItem::ParameterValueItem;

    QWidget* createEditor() const override;
    // The stored value in decimal for format 0, else as hexadecimal digits.
    virtual void setEditorText(kvo::ui::qt::CompositeEdit& editor, int format) const;
};

} // namespace kvo::ui::qt::base
