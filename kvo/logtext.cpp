// kvo/logtext.cpp
#include "kvo/logtext.h"

namespace kvo {

LogTextBase::~LogTextBase()
{
    delete m_arguments;
}

LogArgumentsBase* LogTextBase::takeArguments()
{
    LogArgumentsBase* arguments = m_arguments;
    m_arguments = nullptr;
    return arguments;
}

// An empty list means no arguments, so the message is shown as it stands.
LogText::LogText(const LogMessage& message, LogArgumentList arguments)
    : LogTextBase(&message, arguments.size() ? new LogArguments(arguments) : nullptr)
{
}

LogText::LogText(const LogMessage* message, LogArgumentList arguments)
    : LogTextBase(message, arguments.size() ? new LogArguments(arguments) : nullptr)
{
}

} // namespace kvo
