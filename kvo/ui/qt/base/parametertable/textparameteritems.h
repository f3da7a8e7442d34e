// kvo/ui/qt/base/parametertable/textparameteritems.h
#pragma once

#include "kvo/ui/qt/base/parametertable/parametervalueitem.h"

namespace kvo::ui::qt::base {

// A single character.
class CharParameterBaseItem : public ParameterValueItem
{
public:
    using ParameterValueItem::ParameterValueItem;

    QWidget* createEditor() const override;
};

// A text, up to the parameter's limit; a password shows one bullet per character and is edited
// masked.
class StringParameterBaseItem : public ParameterValueItem
{
public:
    using ParameterValueItem::ParameterValueItem;

    QWidget* createEditor() const override;
    void setText(const std::wstring& text) override;
    using ParameterValueItem::setText;
};

} // namespace kvo::ui::qt::base
