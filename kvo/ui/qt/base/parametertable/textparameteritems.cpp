/*
 * Adapts the base class's edit widget to single characters and strings, and keeps the two faces of
 * a password apart. The cell receives bullets through setText, while the editor receives the
 * stored text through getEditorText, hidden by its echo mode. Both get at the stored value through
 * storedText. Strings that are not passwords show the parameter's own text and otherwise follow
 * the base class.
 */
#include "kvo/ui/qt/base/parametertable/textparameteritems.h"

#include <climits>

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/text/stringparameterbase.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/cast.h"
#include "kvo/ui/qt/widgets/compositeedit.h"

namespace kvo::ui::qt::base {

namespace {

const kvo::base::StringParameterBase& stringParameter(const kvo::base::SmartItem<kvo::base::Parameter>& parameter)
{
    return kvo::Cast::dynamicReferenceCast<const kvo::base::StringParameterBase>(*parameter);
}

// The stored text of a string value; null when the value holds no text.
const kvo::base::ValueType* storedText(const kvo::base::Parameter& parameter, kvo::base::Array& values)
{
    // A negative index, a missing value and a value of another type all end in null, so callers
    // need just one test.
    const int index = parameter.getValueIndex(values);
    const kvo::base::ValueType* value =
        index < 0 ? nullptr : values.getContainerElementValue(static_cast<unsigned>(index));
    if (value && (value->getType() == kvo::base::ValueTypeCode::WString
                  || value->getType() == kvo::base::ValueTypeCode::String))
        return value;
    return nullptr;
}

} // namespace

QWidget* CharParameterBaseItem::createEditor() const
{
    auto* editor = dynamic_cast<kvo::ui::qt::CompositeEdit*>(ParameterValueItem::createEditor());
    // No editor from the base class, or one of another kind, means no editor here either.
    if (!editor)
        return nullptr;
    editor->setMaximumLength(1);
    editor->setText(getParameter(true)->valueToWString(*getValues(true), -1));
    return editor;
}

// The limit is passed on only below INT_MAX, which also keeps the cast to int in range: a limit of
// 20 is set as 20, while INT_MAX or more sets none.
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
    editor->setText(getEditorText());
    editor->selectAll();
    return editor;
}

void StringParameterBaseItem::revertEditor(QWidget* editor)
{
    const auto parameter = getParameter(true);
    // An ordinary string, or an item without a parameter, reverts as the base class does. A
    // password gets its stored text back, the same text that createEditor put in.
    if (!parameter || !stringParameter(parameter).getPasswordMode()) {
        ParameterValueItem::revertEditor(editor);
        return;
    }
    if (auto* edit = dynamic_cast<kvo::ui::qt::CompositeEdit*>(editor))
        edit->setText(getEditorText());
    updateText();
}

std::wstring StringParameterBaseItem::getEditorText() const
{
    const auto parameter = getParameter(true);
    kvo::base::Array& values = *getValues(true);
    if (!stringParameter(parameter).getPasswordMode())
        return parameter->valueToWString(values, -1);
    // Typing replaces the selected text, End and Backspace amend it; an untouched editor writes
    // nothing.
    const kvo::base::ValueType* value = storedText(*parameter, values);
    // A password with no stored text opens an empty editor.
    return value ? value->toWString() : std::wstring();
}

void StringParameterBaseItem::setText(const std::wstring& text)
{
    const auto parameter = getParameter(true);
    if (!parameter || !stringParameter(parameter).getPasswordMode()) {
        ParameterValueItem::setText(text);
        return;
    }
    // The parameter's text of a password is a mask of its own; the cell counts the characters
    // of the stored value instead, and shows none of them.
    size_t length = text.size();
    // A stored value of six characters gives six bullets, however long the text passed in is. That
    // text's length counts only when there are no values or no stored text.
    if (const auto values = getValues(true))
        if (const kvo::base::ValueType* value = storedText(*parameter, *values))
            length = value->toWString().size();
    ParameterValueItem::setText(std::wstring(length, L'\x2022'));
}

} // namespace kvo::ui::qt::base
