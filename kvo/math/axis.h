#pragma once

#include <string>

namespace kvo::math {

// Axis letters, upper and lower case, indexed by axis number 0 .. 2.
extern const std::wstring AxisLettersUpper[3];
extern const std::wstring AxisLettersLower[3];

// The display name of axis 0, 1 or 2 ("X", "Y", "Z", never translated); "--unknown--" otherwise.
const std::wstring& getAxisName(int axis);
// The display name of axis 0 or 1 of a two-dimensional record; "--unknown--" otherwise.
const std::wstring& getAxisName2D(int axis);
// The axis index of "X"/"x", "Y"/"y", "Z"/"z" (exact match); 3 for any other text.
int toAxisIndex(const std::wstring& text);

} // namespace kvo::math
