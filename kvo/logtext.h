// kvo/logtext.h
#pragma once

#include "kvo/identifiable.h"
#include "kvo/logarguments.h"
#include "kvo/logmessage.h"

namespace kvo {

// A catalogue message with the arguments that fill its placeholders. A log item built
// from it takes the arguments over; the text then holds none.
class LogTextBase : public NonCopyable, public NonAssignable
{
public:
    explicit LogTextBase(const LogMessage* message) : m_message(message) {}
    // Takes ownership of the arguments.
    LogTextBase(const LogMessage* message, LogArgumentsBase* arguments)
        : m_message(message), m_arguments(arguments) {}
    virtual ~LogTextBase();

    const LogMessage* getMessage() const { return m_message; }
    const LogArgumentsBase* getArguments() const { return m_arguments; }
    // Hands the arguments to the caller; the text keeps none.
    LogArgumentsBase* takeArguments();

private:
    const LogMessage* m_message = nullptr;
    LogArgumentsBase* m_arguments = nullptr;
};

// A log text whose arguments are built from values: LogText(msg::X, 7, L"name").
// Without values it has no arguments at all.
class LogText : public LogTextBase
{
public:
    explicit LogText(const LogMessage& message) : LogTextBase(&message) {}
    explicit LogText(const LogMessage* message) : LogTextBase(message) {}
    LogText(const LogMessage& message, LogArgumentList arguments);
    LogText(const LogMessage* message, LogArgumentList arguments);
    template <typename... Values>
    LogText(const LogMessage& message, const LogArgument& first, const Values&... more)
        : LogText(message, LogArgumentList{first, LogArgument(more)...})
    {
    }
};

} // namespace kvo
