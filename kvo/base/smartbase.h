// kvo/base/smartbase.h
#pragma once

namespace kvo::base {

// The non-template part of the smart pointers: raises the fatal error of an empty one.
class SmartBaseNonTemplate
{
public:
    [[noreturn]] static void throwFatalExceptionForInvalidSmartBase();
};

} // namespace kvo::base
