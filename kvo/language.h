#pragma once

#include <string>

namespace kvo {

// The languages of the user interface; the internal name is the language code.
struct Language
{
    enum Enum {
        Czech = 0,
        Dutch = 1,
        English = 2,
        French = 3,
        German = 4,
        Hungarian = 5,
        Italian = 6,
        Japanese = 7,
        Korean = 8,
        Polish = 9,
        Portuguese = 10,
        Russian = 11,
        ChineseSimplified = 12,
        Spanish = 13,
        ChineseTraditional = 14,
    };

    static std::wstring toInternalWString(Enum value);
};

} // namespace kvo
