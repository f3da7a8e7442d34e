/*
 * Supplies the in-cell editors for character and string parameters. Both take the line edit that
 * ParameterValueItem creates, restrict it to what the parameter accepts and load the current
 * value. For a password parameter the editor hides its input and the cell shows bullets.
 */
#include "kvo/ui/qt/base/textparameteritems.h"

#include <climits>

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/text/stringparameterbase.h"
#include "kvo/cast.h"
#include "kvo/ui/qt/compositeedit.h"

namespace kvo::ui::qt::base {

namespace {

const kvo::base::StringParameterBase& stringParameter(const kvo::base::SmartItem<kvo::base::Parameter>& parameter)
{
    return kvo::Cast::dynamicReferenceCast<const kvo::base::StringParameterBase>(*parameter);
}

} // namespace

QWidget* CharParameterBaseItem::createEditor() const
{
    auto* editor = dynamic_cast<kvo::ui::qt::CompositeEdit*>(ParameterValueItem::createEditor());
    if (!editor)
        return nullptr;
    editor->setMaximumLength(1);
    editor->setText(getParameter(true)->valueToWString(*getValues(true), -1));
    return editor;
}

QWidget* StringParameterBaseItem::createEditor() const
{
    auto* editor = dynamic_cast<kvo::ui::qt::CompositeEdit*>(ParameterValueItem::createEditor());
    if (!editor)
        return nullptr;
    const auto parameter = getParameter(true);
    const kvo::base::StringParameterBase& text = stringParameter(parameter);
    if (text.getPasswordMode())
        editor->setEchoMode(QLineEdit::Password);
    // The largest limit means none.
    if (text.getLimit() < static_cast<unsigned>(INT_MAX))
        editor->setMaximumLength(static_cast<int>(text.getLimit()));
    // The text comes from the parameter's value and not from the cell, since a password cell holds
    // only bullets.
    editor->setText(parameter->valueToWString(*getValues(true), -1));
    editor->selectAll();
    return editor;
}

void StringParameterBaseItem::setText(const std::wstring& text)
{
    // One bullet replaces each character, so a text of five characters shows five bullets. Without
    // a parameter the text is shown as it is.
    const auto parameter = getParameter(true);
    if (parameter && stringParameter(parameter).getPasswordMode())
        ParameterValueItem::setText(std::wstring(text.size(), L'\x2022'));
    else
        ParameterValueItem::setText(text);
}

} // namespace kvo::ui::qt::base
