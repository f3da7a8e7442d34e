// kvo/base/array/wstringtemplate.cpp
#include "kvo/base/array/wstringtemplate.h"

#include "kvo/base/array/array.h"
#include "kvo/stringconverter.h"

#include <vector>

namespace kvo::base {

WStringTemplate::WStringTemplate()
    : m_variables(new Array)
{
}

WStringTemplate::~WStringTemplate() = default;

void WStringTemplate::setVariables(Array* array)
{
    m_variables = array;
}

std::wstring WStringTemplate::substitute(const std::wstring& text, unsigned maxPasses) const
{
    Array& variables = *m_variables;
    std::wstring result = text;
    const std::wstring plainMarker = L"@#$%";
    const std::wstring marker =
        text.find(plainMarker) == std::wstring::npos ? plainMarker : std::wstring{L'%', L'$', L'\xE002', L'&', L'^'};

    const unsigned count = variables.getSize();
    std::vector<std::wstring> tokens;
    tokens.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        tokens.push_back(marker + StringConverter::uintToWString(i) + marker);

    // Without a limit the passes stop once one leaves the text as it was; a chain of n
    // variables settles within n passes, so a text still changing after that is a cycle
    // (a value holding its own identifier) that would grow for ever.
    const unsigned limit = maxPasses != 0 ? maxPasses : count + 1;
    unsigned passes = 0;
    bool changed = true;
    while (changed && passes < limit) {
        ++passes;
        changed = false;
        const std::wstring before = result;
        for (unsigned i = 0; i < count; ++i) {
            const std::wstring identifier = variables.getId(i);
            if (result.find(identifier) != std::wstring::npos) {
                StringConverter::replaceAll(result, identifier, tokens[i]);
                changed = true;
            }
        }
        if (!changed)
            break;
        for (unsigned i = 0; i < count; ++i)
            StringConverter::replaceAll(result, tokens[i], variables.getWString(i));
        if (maxPasses == 0 && result == before)
            break;
    }
    return result;
}

} // namespace kvo::base
