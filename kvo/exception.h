// kvo/exception.h
//
// The exceptions that framework code throws by value. A throw site is one line:
//   throw kvo::makeException(msg::InvalidFactoryId, {id}, KVO_HERE(FNC_make, CLS_GlobalObjectFactory));
// See kvo/logitem.h for the catalogue conventions.
#pragma once

#include <string>

#include "kvo/logitem.h"

namespace kvo {

// The log item of an error (type 6 unless given) that framework code throws.
class Exception : public LogItem
{
public:
    Exception(LogTextBase&& text, const LogLocation& location, int type, LogDataBase* data, int importance,
              const std::wstring& comment);
    Exception(const LogItemBase& cause, LogTextBase&& text, const LogLocation& location, int type,
              LogDataBase* data, int importance, const std::wstring& comment);
    // Type Error.
    Exception(LogTextBase&& text, const LogLocation& location, LogDataBase* data, int importance,
              const std::wstring& comment);
    Exception(const LogItemBase& cause, LogTextBase&& text, const LogLocation& location, LogDataBase* data,
              int importance, const std::wstring& comment);
    Exception(const Exception& other);
    // A deep copy of any log item, as an Exception.
    explicit Exception(const LogItem& other);
    // A copy whose cause is a clone of `cause`.
    Exception(const LogItem& other, const LogItemBase& cause);
    Exception& operator=(const Exception& other) = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    Exception* createClone() const override;
};

// The log item thrown for broken invariants: type Fatal Error, importance High, with the
// diagnostic text attached as data.
class FatalException : public LogItem
{
public:
    FatalException(LogTextBase&& text, const LogLocation& location, const std::wstring& comment);
    FatalException(const FatalException& other);
    explicit FatalException(const LogItem& other);
    FatalException& operator=(const FatalException& other) = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    FatalException* createClone() const override;
};

// Builds the exception of a catalogue message with its arguments, no data.
Exception makeException(const LogMessage& message, LogArgumentList arguments, const LogLocation& location,
                        int type = LogType::Error, int importance = LogImportance::Normal,
                        const std::wstring& comment = std::wstring());
Exception makeException(const LogMessage& message, const LogLocation& location, int type = LogType::Error,
                        int importance = LogImportance::Normal, const std::wstring& comment = std::wstring());
// The same with a nested cause (cloned).
Exception makeException(const LogItemBase& cause, const LogMessage& message, LogArgumentList arguments,
                        const LogLocation& location, int type = LogType::Error,
                        int importance = LogImportance::Normal, const std::wstring& comment = std::wstring());
// Builds the fatal exception of a catalogue message.
FatalException makeFatalException(const LogMessage& message, const LogLocation& location,
                                  const std::wstring& comment = std::wstring());
FatalException makeFatalException(const LogMessage& message, LogArgumentList arguments,
                                  const LogLocation& location, const std::wstring& comment = std::wstring());

// The process-wide provider of diagnostic texts (a stack trace) for fatal exceptions and
// logged internal errors; none is installed unless someone sets one.
using DiagnosticTextProvider = std::wstring (*)();
void setDiagnosticTextProvider(DiagnosticTextProvider provider);
std::wstring getDiagnosticText();

} // namespace kvo
