// kvo/math/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::math {

// Messages and names below point to this object. Being inline, it has one address in the whole
// program, so those pointers agree between translation units.
inline constexpr LogNamespace NS_kvo_math{5, "NS_kvo_math"};

namespace msg {

// The number is the key byNumber() searches for, so it must stay unique in this catalogue. A new
// message also has to be entered in the array in that function.
inline constexpr LogMessage CanNotBeNormalized{1, L"Can not be normalized.", &NS_kvo_math};
inline constexpr LogMessage LengthTooSmall{9, L"Length too small.", &NS_kvo_math};
inline constexpr LogMessage InvalidFormat{10, L"Input file has invalid format.", &NS_kvo_math};
inline constexpr LogMessage CanNotSetLength{11, L"Can not set length.", &NS_kvo_math};
// Checks of our own on resampling and list input; developer texts.
inline constexpr LogMessage TooFewPoints{12, L"\uE000Too few points.", &NS_kvo_math};
inline constexpr LogMessage InvalidValue{13, L"\uE000Value is not finite.", &NS_kvo_math};
inline constexpr LogMessage InvalidIncrement{14, L"\uE000Invalid position increment.", &NS_kvo_math};
inline constexpr LogMessage ListsDiffer{15, L"\uE000Lists differ in length.", &NS_kvo_math};
// The only text here with a placeholder, so whoever raises it has to supply the limit as an
// argument.
inline constexpr LogMessage GridTooLarge{
    16, L"\uE000A table grid holds at most [%1|Limit] points.", &NS_kvo_math};

// The message of the catalogue with that number, or null.
const LogMessage* byNumber(int number);

} // namespace msg

// Function names for error locations, given to KVO_HERE together with a class name from the list
// below.
inline constexpr LogName FNC_add{"FNC_add", &NS_kvo_math};
inline constexpr LogName FNC_getAxis{"FNC_getAxis", &NS_kvo_math};
inline constexpr LogName FNC_getDisplacement{"FNC_getDisplacement", &NS_kvo_math};
inline constexpr LogName FNC_fillParameterSet{"FNC_fillParameterSet", &NS_kvo_math};
inline constexpr LogName FNC_extendGrid{"FNC_extendGrid", &NS_kvo_math};
inline constexpr LogName FNC_normalize{"FNC_normalize", &NS_kvo_math};
inline constexpr LogName FNC_read{"FNC_read", &NS_kvo_math};
inline constexpr LogName FNC_restore{"FNC_restore", &NS_kvo_math};
inline constexpr LogName FNC_resample{"FNC_resample", &NS_kvo_math};
inline constexpr LogName FNC_resampleInto{"FNC_resampleInto", &NS_kvo_math};
inline constexpr LogName FNC_setLength{"FNC_setLength", &NS_kvo_math};
inline constexpr LogName FNC_subtract{"FNC_subtract", &NS_kvo_math};

// A free function borrows the class it works with: resampleInto() reports itself under
// CLS_PiecewisePolynomial.
inline constexpr LogName CLS_InterpolationTable{"CLS_InterpolationTable", &NS_kvo_math};
inline constexpr LogName CLS_LinearFunction{"CLS_LinearFunction", &NS_kvo_math};
inline constexpr LogName CLS_Orientation3DCtm{"CLS_Orientation3DCtm", &NS_kvo_math};
inline constexpr LogName CLS_Displacement3DCtm{"CLS_Displacement3DCtm", &NS_kvo_math};
inline constexpr LogName CLS_Pose3DCtm{"CLS_Pose3DCtm", &NS_kvo_math};
inline constexpr LogName CLS_PiecewisePolynomial{"CLS_PiecewisePolynomial", &NS_kvo_math};
inline constexpr LogName CLS_Vector3DBase{"CLS_Vector3DBase", &NS_kvo_math};

} // namespace kvo::math
