#include "kvo/math/axis.h"

namespace kvo::math {

const std::wstring AxisLettersUpper[3] = {L"X", L"Y", L"Z"};
const std::wstring AxisLettersLower[3] = {L"x", L"y", L"z"};

namespace {

struct AxisNames
{
    std::wstring names[3];
    std::wstring unknown;
};

// Function-local statics: built once on first use, also when two threads ask together.
const AxisNames& axisNames()
{
    static const AxisNames names{{L"\uE000X", L"\uE000Y", L"\uE000Z"}, L"--unknown--"};
    return names;
}

const AxisNames& axisNames2D()
{
    static const AxisNames names{{L"\uE000X", L"\uE000Y", L""}, L"--unknown--"};
    return names;
}

} // namespace

const std::wstring& getAxisName(int axis)
{
    const AxisNames& table = axisNames();
    return axis >= 0 && axis < 3 ? table.names[axis] : table.unknown;
}

const std::wstring& getAxisName2D(int axis)
{
    const AxisNames& table = axisNames2D();
    return axis >= 0 && axis < 2 ? table.names[axis] : table.unknown;
}

int toAxisIndex(const std::wstring& text)
{
    // Literals rather than the letter tables, so it also works before static initialisation.
    static const wchar_t* const letters[3][2] = {{L"X", L"x"}, {L"Y", L"y"}, {L"Z", L"z"}};
    for (int axis = 0; axis < 3; ++axis) {
        if (text == letters[axis][0] || text == letters[axis][1])
            return axis;
    }
    return 3;
}

} // namespace kvo::math
