// kvo/base/array/wstringtemplate.h
#pragma once

#include "kvo/base/smartitem.h"

#include <string>

namespace kvo::base {

class Array;

// Replaces variables in a text: each element of the variables Array is one variable, its
// identifier the text to find and its value, read as a wide string, the replacement.
class WStringTemplate
{
public:
    WStringTemplate();
    virtual ~WStringTemplate();
    WStringTemplate(const WStringTemplate&) = delete;
    WStringTemplate& operator=(const WStringTemplate&) = delete;

    // Shares the Array; a null or dying Array leaves the template without variables.
    void setVariables(Array* array);
    SmartItem<Array> getVariables() const { return m_variables; }

    // maxPasses 0: until a pass changes nothing.
    std::wstring substitute(const std::wstring& text, unsigned maxPasses) const;

private:
    SmartItem<Array> m_variables;
};

} // namespace kvo::base
