// kvo/dev/calib/strtoken.cpp
#include "kvo/dev/calib/strtoken.h"

#include "kvo/dev/calib/messages.h"
#include "kvo/exception.h"
#include "kvo/stringconverter.h"

namespace kvo::dev::calib::detail {

// Backs the tokenizer template with its parts that need no template: the error for a missing
// field, and number conversions overloaded for narrow and wide text, so that the template's
// character type selects the matching converter.
void throwNoMoreTokens()
{
    throw makeException(msg::NoMoreTokens, KVO_HERE(FNC_getToken, CLS_TokenizerTmpl));
}

int32_t toInt(const std::string& text)
{
    return StringConverter::stringToInt(text, false);
}

int32_t toInt(const std::wstring& text)
{
    return StringConverter::wstringToInt(text, false);
}

double toDouble(const std::string& text)
{
    return StringConverter::stringToDouble(text, false, '.');
}

double toDouble(const std::wstring& text)
{
    return StringConverter::wstringToDouble(text, false, L'.');
}

} // namespace kvo::dev::calib::detail
