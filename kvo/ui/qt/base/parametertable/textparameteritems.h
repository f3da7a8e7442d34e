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

    // A password's editor holds the stored text behind its echo mode, never the mask that the
    // parameter gives as its text.
    QWidget* createEditor() const override;
    void revertEditor(QWidget* editor) override;
    void setText(const std::wstring& text) override;
    using ParameterValueItem::setText;

private:
    // The text an editor opens with.
    std::wstring getEditorText() const;
};

} // namespace kvo::ui::qt::base
