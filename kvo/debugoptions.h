// kvo/debugoptions.h
#pragma once

#include <vector>

namespace kvo {

// A developer switch of diagnostic behaviour: a process-wide flag, false at start.
struct DebugOption
{
    bool* flag;
    const wchar_t* category;
    const wchar_t* description;
};

// Every option in list order, by category.
const std::vector<DebugOption>& getDebugOptions();

// The flags that change behaviour where they are read.
namespace debug {
extern bool assertsLogWithStackTrace;    // "Asserts that fail and log should have a stack trace"
extern bool storageLogSharing;           // "Storage: Log sharing information"
extern bool storageLogTransition;        // "Storage: Log transition (conversion) information"
extern bool systemRequirementChecksFail; // "Let all system requirement checks fail in System Information"
} // namespace debug

} // namespace kvo
