// kvo/logarguments.cpp
#include "kvo/logarguments.h"

#include "kvo/notranslate.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"
#include "kvo/uid.h"

namespace kvo {

namespace {

// Turns the values of a log message into argument texts and puts them into the message's
// placeholders. Each LogArgument constructor reduces its value to one wide string, so LogArguments
// only stores strings and converts nothing itself. LogArgumentsBase::substitute scans the message
// and draws on getCount and getArgument, which the derived class supplies. Numbers and narrow
// texts are marked on construction, which lets substitute hand every argument to translate without
// sorting them by kind.
std::wstring widen(const std::string& text)
{
    std::wstring wide;
    wide.reserve(text.size());
    // Going through unsigned char keeps bytes above 0x7F positive: 0xE9 becomes U+00E9 even where
    // char is signed.
    for (char c : text)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return wide;
}


} // namespace

LogArgument::LogArgument(const std::string& text) : m_text(toNoTranslateText(widen(text))) {}

LogArgument::LogArgument(const char* text) : m_text(toNoTranslateText(widen(text ? text : ""))) {}

LogArgument::LogArgument(double number) : m_text(toNoTranslateText(StringConverter::doubleToWString(number))) {}

std::wstring LogArgument::fromSigned(int64_t number)
{
    return toNoTranslateText(StringConverter::int64ToWString(number));
}

std::wstring LogArgument::fromUnsigned(uint64_t number)
{
    return toNoTranslateText(StringConverter::uint64ToWString(number));
}

uint32_t LogArgumentsBase::getUid() const { return Uid::LogArgumentsBase; }

bool LogArgumentsBase::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LogArgumentsBase || Cloneable::isSubclassOf(uid);
}

std::wstring LogArgumentsBase::getClassName() const { return L"LogArgumentsBase"; }

std::wstring LogArgumentsBase::substitute(const std::wstring& text) const
{
    const int count = getCount();
    std::wstring result;
    result.reserve(text.size() + 10 * static_cast<size_t>(count > 0 ? count : 0));
    // State 0 copies literal text, 1 has seen "[", 2 reads the number after "[%", and 3 skips the
    // description up to "]". With one argument A, "x[%1|name]" copies x, reads 1, skips name and
    // appends A after its lookup.
    int state = 0;
    int number = 0;
    size_t pending = 0; // where the open candidate began
    size_t i = 0;
    while (i < text.size()) {
        const wchar_t c = text[i];
        bool endCandidate = false;
        switch (state) {
        case 0:
            if (c == L'[') {
                pending = i;
                state = 1;
            } else {
                result += c;
            }
            break;
        case 1:
            if (c == L'%') {
                state = 2;
                number = 0;
            } else {
                endCandidate = true;
            }
            break;
        case 2:
            if (c >= L'1' && c <= L'9' && number <= count) {
                // number was at most count before this step, so it cannot pass 10 * count + 9,
                // however many digits follow. With count 3, "[%12|" gives 12 and is refused at the
                // bar.
                number = number * 10 + (c - L'0');
            } else if (c == L'|' && number > 0 && number <= count) {
                state = 3;
            } else {
                endCandidate = true;
            }
            break;
        default:
            if (c == L']') {
                result += translate(getArgument(number - 1));
                state = 0;
            } else if (c == L'[' || c == L'|') {
                endCandidate = true;
            }
            break;
        }
        if (endCandidate) {
            // The pending text stays literal; the current character is looked at again.
            result.append(text, pending, i - pending);
            state = 0;
            // i stays put so that a "[" that broke one candidate can open the next: in "[[%1|x]"
            // the first bracket is literal and the second starts the placeholder.
            continue;
        }
        ++i;
    }
    if (state != 0)
        result.append(text, pending, std::wstring::npos);
    return result;
}

LogArguments::LogArguments(const std::wstring& text) : m_texts{text} {}

LogArguments::LogArguments(const std::wstring& text1, const std::wstring& text2) : m_texts{text1, text2} {}

LogArguments::LogArguments(std::vector<std::wstring> texts) : m_texts(std::move(texts)) {}

LogArguments::LogArguments(LogArgumentList arguments)
{
    m_texts.reserve(arguments.size());
    for (const LogArgument& argument : arguments)
        m_texts.push_back(argument.getText());
}

uint32_t LogArguments::getUid() const { return Uid::LogArguments; }

bool LogArguments::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LogArguments || LogArgumentsBase::isSubclassOf(uid);
}

std::wstring LogArguments::getClassName() const { return L"LogArguments"; }

LogArguments* LogArguments::createClone() const { return new LogArguments(*this); }

int LogArguments::getCount() const { return static_cast<int>(m_texts.size()); }

// There is no bounds check: index must lie in 0 to getCount() - 1, which substitute ensures by
// accepting only numbers from 1 to count.
std::wstring LogArguments::getArgument(int index) const { return m_texts[static_cast<size_t>(index)]; }

} // namespace kvo
