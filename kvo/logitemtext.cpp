// kvo/logitemtext.cpp
// The texts that a log item renders: field texts, name tables and the multi-line dump.
#include "kvo/logitem.h"

#include "kvo/notranslate.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"

namespace kvo {

namespace {

// Renders a log item as text: single field texts, fixed names for company, importance and type,
// and a multi-line dump that toText assembles from them. Message, names and file come through
// virtual getters, so the derived class supplies them. Two kinds of text must be kept apart:
// finished ones, shown as they are, and those still to pass through translate, which carry the
// no-translate marker if the lookup must not touch them. N/A follows the same rule, marked for the
// lookup and plain otherwise.
const std::wstring NotAvailable = L"N/A";

const std::wstring& markedNotAvailable()
{
    static const std::wstring text = toNoTranslateText(NotAvailable);
    return text;
}

std::wstring widen(const char* text)
{
    std::wstring wide;
    for (const char* c = text; *c; ++c)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    return wide;
}

// Four digits with leading zeros, or "?" when there is nothing to show.
std::wstring fourDigits(const int* value)
{
    if (!value)
        return L"?";
    std::wstring digits = StringConverter::intToWString(*value);
    // 48 becomes "0048"; 12345 is already long enough and stays whole.
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), L'0');
    return digits;
}

std::wstring nameText(const LogName* name, const char* prefix, bool pretty)
{
    if (!name || !name->name)
        return NotAvailable;
    return LogName::toDisplayWString(prefix, name->name, pretty);
}

} // namespace

std::wstring LogItemBase::getText() const
{
    const LogMessage* message = getMessage();
    if (!message)
        return markedNotAvailable();
    // Without arguments the raw message text goes out unmarked, so a later lookup can still
    // translate it.
    if (!m_arguments)
        return message->text;
    // Translate first, while the placeholders are still in the text, then substitute. The result
    // is marked because it is finished and must not be looked up a second time.
    return toNoTranslateText(m_arguments->substitute(translate(message->text)));
}

std::wstring LogItemBase::getReasonText() const
{
    const LogMessage* message = getMessage();
    if (!message)
        return NotAvailable;
    // Unlike getText, this translates with or without arguments and adds no mark, so toText prints
    // the result directly.
    const std::wstring text = translate(message->text);
    return m_arguments ? m_arguments->substitute(text) : text;
}

std::wstring LogItemBase::getNumberText() const
{
    const LogMessage* message = getMessage();
    const LogNamespace* ns = getNamespace();
    // Namespace id 48 and message 7 give "0048.0007"; without a namespace the text is "?.0007".
    return toNoTranslateText(fourDigits(ns ? &ns->id : nullptr) + L"." +
                             fourDigits(message ? &message->number : nullptr));
}

std::wstring LogItemBase::getFunctionText(bool pretty) const { return nameText(getFunction(), "FNC", pretty); }

std::wstring LogItemBase::getClassText(bool pretty) const { return nameText(getClass(), "CLS", pretty); }

std::wstring LogItemBase::getNamespaceText(bool pretty) const
{
    const LogNamespace* ns = getNamespace();
    if (!ns || !ns->name)
        return NotAvailable;
    return LogName::toDisplayWString("NS", ns->name, pretty);
}

std::wstring LogItemBase::getFileText() const
{
    const char* file = getFile();
    return file ? widen(file) : NotAvailable;
}

std::wstring LogItemBase::getLineText() const
{
    return m_line == 0 ? NotAvailable : StringConverter::intToWString(m_line);
}

std::wstring LogItemBase::getCountText() const
{
    return StringConverter::uintToWString(static_cast<uint32_t>(m_count));
}

std::wstring LogItemBase::getDataText() const
{
    return m_data ? m_data->getText() : markedNotAvailable();
}

const std::wstring& LogItemBase::companyToWString(int company)
{
    static const std::wstring names[] = {L"None", L"Kremb", L"PDFlib", L"Unknown"};
    // The names sit at their LogCompany values, with the fallback in slot 3: company 5 or -1 gives
    // "Unknown".
    return names[company >= 0 && company <= 2 ? company : 3];
}

const std::wstring& LogItemBase::importanceToWString(int importance)
{
    static const std::wstring normal = L"Normal";
    static const std::wstring high = L"High";
    static const std::wstring unknown = L"Unknown";
    return importance == LogImportance::Normal ? normal : importance == LogImportance::High ? high : unknown;
}

const std::wstring& LogItemBase::typeToInternalWString(int type)
{
    static const std::wstring names[] = {L"Undefined", L"Info", L"Trace", L"Development", L"Warning",
                                         L"Failure", L"Error", L"Fatal Error", L"Internal Error", L"Jump",
                                         L"Profile", L"DebugOnly", L"Diagnostic", L"Unknown"};
    // Slots 0 to 12 follow the LogType values and 13 is the fallback. A new type needs a name and
    // a higher bound both here and in typeToDisplayWString.
    return names[type >= 0 && type <= 12 ? type : 13];
}

const std::wstring& LogItemBase::typeToDisplayWString(int type)
{
    // Marked names stay as written when a caller translates the result; the others are open to
    // translation.
    static const std::wstring names[] = {L"Undefined",
                                         L"Info",
                                         toNoTranslateText(L"Trace"),
                                         toNoTranslateText(L"Developer only"),
                                         L"Warning",
                                         L"Failure",
                                         L"Error",
                                         L"Fatal Error",
                                         L"Internal Error",
                                         toNoTranslateText(L"Jump"),
                                         toNoTranslateText(L"Profile"),
                                         toNoTranslateText(L"Debug only"),
                                         L"Diagnostic",
                                         L"Unknown"};
    return names[type >= 0 && type <= 12 ? type : 13];
}

std::wstring LogItemBase::toText(int depth) const
{
    // depth must not be negative: the cast to size_t would turn it into a huge length.
    const std::wstring indent(static_cast<size_t>(2 * depth), L' ');
    std::wstring text;
    const auto line = [&](const wchar_t* label, const std::wstring& value) {
        text += indent;
        text += label;
        text += value;
        text += L"\r\n";
    };
    text += indent + getClassName() + L"\r\n";
    // The number carries the no-translate mark and so goes through translate, unlike the reason
    // below, which is translated already.
    line(L"  Number..... ", translate(getNumberText()));
    line(L"  Reason..... ", getReasonText());
    line(L"  Function... ", getFunctionText(false));
    line(L"  Class...... ", getClassText(false));
    line(L"  Namespace.. ", getNamespaceText(false));
    line(L"  File....... ", getFileText());
    line(L"  Line....... ", getLineText());
    line(L"  Company.... ", companyToWString(m_company));
    line(L"  Type....... ", typeToInternalWString(m_type));
    line(L"  Time....... ", translate(m_time->toDisplayText()));
    line(L"  Count...... ", getCountText());
    line(L"  Importance. ", importanceToWString(m_importance));
    if (!m_comment.empty())
        line(L"  Comment.... ", m_comment);
    line(L"  Data....... ", translate(getDataText()));
    // The dump follows the chain until an item has no cause. At depth 1 the indent is two spaces,
    // so a cause's field labels, which start with two more, begin in the fifth column.
    if (m_cause)
        text += m_cause->toText(depth + 1);
    return text;
}

} // namespace kvo
