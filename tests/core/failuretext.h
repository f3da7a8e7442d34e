#pragma once

#include <functional>
#include <string>

#include "kvo/exception.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"

namespace kvo::test {

// The shown catalogue text of the kvo::Exception that the call throws, or "" when it throws
// nothing.
inline std::string failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const kvo::Exception& failure) {
        return failure.getMessage() ? StringConverter::toString(translate(failure.getMessage()->text))
                                    : std::string("no message");
    }
    return {};
}

} // namespace kvo::test
