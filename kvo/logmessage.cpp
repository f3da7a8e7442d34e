// kvo/logmessage.cpp
#include "kvo/logmessage.h"

#include <cstring>

namespace kvo {

// A null name gives an empty string and a null prefix counts as an empty one, so with pretty set
// the name then only has its underscores turned into spaces.
std::wstring LogName::toDisplayWString(const char* prefix, const char* name, bool pretty)
{
    if (!name)
        return std::wstring();
    std::wstring text;
    const char* start = name;
    if (pretty) {
        const size_t prefixLength = prefix ? std::strlen(prefix) : 0;
        // The underscore must follow the prefix directly: with "CLS", "CLS_My_Log" becomes "My
        // Log", while "CLSX_Log" keeps its start and becomes "CLSX Log".
        if (prefixLength && std::strncmp(name, prefix, prefixLength) == 0 && name[prefixLength] == '_')
            start = name + prefixLength + 1;
    }
    for (const char* c = start; *c; ++c) {
        // Going through unsigned char keeps bytes from 0x80 up positive; a signed char would widen
        // to a negative value.
        const wchar_t widened = static_cast<unsigned char>(*c);
        text += (pretty && widened == L'_') ? L' ' : widened;
    }
    return text;
}

std::wstring getNamespaceName(int id)
{
    struct Row { int id; const wchar_t* name; };
    static const Row rows[] = {
        {1, L"kvo"},
        {2, L"kvo::base"},
        {5, L"kvo::math"},
        {7, L"kvo::geom"},
        {8, L"kvo::mch::cmm"},
        {10, L"kvo::ui::qt"},
        {11, L"kvo::geom::trg"},
        {18, L"kvo::dev"},
        {29, L"kvo::dev::calib"},
        {35, L"kvo::ui::qt::base"},
        {36, L"kvo::util"},
        {37, L"kvo::xml"},
        {48, L"kvo::os"},
        {50, L"kvo::app"},
        {52, L"kvo::app::install"},
        {56, L"kvo::dev::qualif"},
        {88, L"kvo::dev::instr::dpr"},
        {95, L"kvo::app::installer"},
        {109, L"kvo::os::win32::com"},
        {136, L"kvo::com"},
        {160, L"kvo::ui::base"},
    };
    // Rows are matched by id, not by position, as the ids have gaps.
    for (const Row& row : rows)
        if (row.id == id)
            return row.name;
    return L"unknown";
}

} // namespace kvo
