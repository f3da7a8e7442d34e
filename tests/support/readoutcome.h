#pragma once

#include "kvo/exception.h"

#include <functional>
#include <string>

namespace kvo::test {

// The text of a message without the never-translate marker, narrowed (the catalogue's developer
// texts are ASCII).
inline std::string plainText(const std::wstring& text)
{
    std::string plain;
    for (const wchar_t c : text)
        if (c != L'\xE000')
            plain += c < 0x80 ? static_cast<char>(c) : '?';
    return plain;
}

// "refused: " and the messages of the exception and its causes, outermost first.
inline std::string refusalOf(const kvo::Exception& failure)
{
    std::string text = "refused: " + plainText(failure.getMessage()->text);
    for (const kvo::LogItemBase* cause = failure.getCause(); cause; cause = cause->getCause())
        text += " / " + plainText(cause->getMessage()->text);
    return text;
}

// What a read did: the account the read gives of what it read, or how it was refused.
inline std::string outcomeOf(const std::function<std::string()>& read)
{
    try {
        return read();
    } catch (const kvo::Exception& failure) {
        return refusalOf(failure);
    } catch (const kvo::FatalException&) {
        return "fatal exception";
    }
}

} // namespace kvo::test
