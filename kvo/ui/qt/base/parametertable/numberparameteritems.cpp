/*
 * Prepares the in-place editors for real and whole numbers. Both createEditor methods take the
 * CompositeEdit of the base class, replace its text with the stored value in editable form, add
 * fixed text such as the unit around it and attach a validator. The fixed parts stay out of the
 * edited text, so the validators need to accept only the number.
 */
#include "kvo/ui/qt/base/parametertable/numberparameteritems.h"

#include <QDoubleValidator>

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/numbers/integernumberparameter.h"
#include "kvo/base/units/unit.h"
#include "kvo/cast.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/widgets/compositeedit.h"
#include "kvo/ui/qt/regexpvalidator.h"

namespace kvo::ui::qt::base {

namespace {

// The stored value at the parameter's index, looking through value containers; null when none.
const kvo::base::ValueType* storedValue(const kvo::base::Parameter& parameter, kvo::base::Array& values)
{
    // A negative index means the array has no value for this parameter, and it must not reach the
    // unsigned cast.
    const int index = parameter.getValueIndex(values);
    return index < 0 ? nullptr : values.getContainerElementValue(static_cast<unsigned>(index));
}

} // namespace

QWidget* DoubleParameterItem::createEditor() const
{
    auto* editor = dynamic_cast<kvo::ui::qt::CompositeEdit*>(ParameterValueItem::createEditor());
    if (!editor)
        return nullptr;
    const auto parameter = getParameter(true);
    const auto& number = kvo::Cast::dynamicReferenceCast<const kvo::base::DoubleParameter>(*parameter);
    // Without a stored value the editor keeps the text the base class gave it.
    if (const kvo::base::ValueType* value = storedValue(number, *getValues(true)))
        editor->setText(number.doubleToWString(*value, false));
    if (number.hasUnit())
        editor->setPostfix(kvo::translate(number.getUnit()->getSymbol(true)));
    // The editor is the validator's Qt parent and deletes it.
    editor->setValidator(new QDoubleValidator(editor));
    return editor;
}

QWidget* IntegerNumberParameterItem::createEditor() const
{
    auto* editor = dynamic_cast<kvo::ui::qt::CompositeEdit*>(ParameterValueItem::createEditor());
    if (!editor)
        return nullptr;
    const auto parameter = getParameter(true);
    const auto& number = kvo::Cast::dynamicReferenceCast<const kvo::base::IntegerNumberParameter>(*parameter);
    const int format = number.getFormat();
    setEditorText(*editor, format);
    if (format == kvo::base::IntegerNumberParameter::HexPrefixFormat)
        editor->setPrefix(std::wstring(L"0x"));
    // Suffix and unit share one postfix: with HexSuffixFormat and a unit shown as mm it reads "H
    // mm", in decimal just "mm", and without either no postfix is set.
    std::wstring postfix = format == kvo::base::IntegerNumberParameter::HexSuffixFormat ? L"H" : L"";
    if (number.hasUnit()) {
        if (!postfix.empty())
            postfix += L" ";
        postfix += kvo::translate(number.getUnit()->getSymbol(false));
    }
    if (!postfix.empty())
        editor->setPostfix(postfix);
    // Hexadecimal input takes up to 16 digits and no sign, decimal input an optional minus and up
    // to 10 digits, enough for 2147483647. Both patterns also match an empty text.
    const wchar_t* pattern = format != kvo::base::IntegerNumberParameter::DecimalFormat ? L"[0-9a-fA-F]{0,16}"
                                                                                       : L"\\-?[0-9]{0,10}";
    editor->setValidator(new kvo::ui::qt::RegExpValidator(pattern, editor));
    return editor;
}

void IntegerNumberParameterItem::setEditorText(kvo::ui::qt::CompositeEdit& editor, int format) const
{
    const auto parameter = getParameter(true);
    const auto& number = kvo::Cast::dynamicReferenceCast<const kvo::base::IntegerNumberParameter>(*parameter);
    if (const kvo::base::ValueType* value = storedValue(number, *getValues(true))) {
        // The prefix and suffix formats are reduced to plain HexFormat, because createEditor shows
        // "0x" or "H" as fixed text and the pattern accepts neither x nor H. With HexPrefixFormat
        // a value of 255 is thus edited as its two digits behind a fixed "0x".
        const int shown = format != kvo::base::IntegerNumberParameter::DecimalFormat
                              ? kvo::base::IntegerNumberParameter::HexFormat
                              : kvo::base::IntegerNumberParameter::DecimalFormat;
        editor.setText(number.valueToFormattedWString(*value, shown, false, false));
    }
}

} // namespace kvo::ui::qt::base
