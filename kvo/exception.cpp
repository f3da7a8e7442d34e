// kvo/exception.cpp
#include "kvo/exception.h"

#include "kvo/notranslate.h"
#include "kvo/uid.h"

namespace kvo {

namespace {
// Read and written without a lock, so a provider has to be in place before other threads can ask
// for diagnostic text.
DiagnosticTextProvider diagnosticTextProvider = nullptr;
}

void setDiagnosticTextProvider(DiagnosticTextProvider provider)
{
    diagnosticTextProvider = provider;
}

std::wstring getDiagnosticText()
{
    // The provider runs anew on each call, in the calling thread, so a stack trace describes the
    // moment of this call; without a provider the text is empty.
    return diagnosticTextProvider ? diagnosticTextProvider() : std::wstring();
}

Exception::Exception(LogTextBase&& text, const LogLocation& location, int type, LogDataBase* data,
                     int importance, const std::wstring& comment)
    : LogItem(std::move(text), location, type, data, importance, comment)
{
}

Exception::Exception(const LogItemBase& cause, LogTextBase&& text, const LogLocation& location, int type,
                     LogDataBase* data, int importance, const std::wstring& comment)
    : LogItem(cause, std::move(text), location, type, data, importance, comment)
{
}

// With the type fixed to Error, this form takes five arguments. The cause form below takes six,
// like the first constructor, and those two are told apart by whether a text or a cause comes
// first.
Exception::Exception(LogTextBase&& text, const LogLocation& location, LogDataBase* data, int importance,
                     const std::wstring& comment)
    : LogItem(std::move(text), location, LogType::Error, data, importance, comment)
{
}

Exception::Exception(const LogItemBase& cause, LogTextBase&& text, const LogLocation& location,
                     LogDataBase* data, int importance, const std::wstring& comment)
    : LogItem(cause, std::move(text), location, LogType::Error, data, importance, comment)
{
}

// Because this copy constructor is declared, the class gets no implicit move constructor: moving
// an Exception copies it.
Exception::Exception(const Exception& other) : LogItem(other) {}

// Also accepts a FatalException; the result then answers with the uid and class name of Exception.
Exception::Exception(const LogItem& other) : LogItem(other) {}

Exception::Exception(const LogItem& other, const LogItemBase& cause) : LogItem(other, cause) {}

uint32_t Exception::getUid() const { return Uid::Exception; }

bool Exception::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Exception || LogItem::isSubclassOf(uid);
}

std::wstring Exception::getClassName() const { return L"Exception"; }

// A class derived from Exception needs its own override, or its clone is cut down to a plain
// Exception.
Exception* Exception::createClone() const { return new Exception(*this); }

// The diagnostic text is fetched while the base arguments are evaluated, so it describes where the
// exception is built, not where it is caught. The class derives from LogItem directly: a catch
// clause for Exception does not catch it.
FatalException::FatalException(LogTextBase&& text, const LogLocation& location, const std::wstring& comment)
    : LogItem(std::move(text), location, LogCompany::Maker, LogType::FatalError,
              new LogDataWString(toNoTranslateText(getDiagnosticText())), LogImportance::High, comment)
{
}

FatalException::FatalException(const FatalException& other) : LogItem(other) {}

// Imposes neither the fatal type nor High importance and asks for no diagnostic text; the item
// goes to LogItem as it is.
FatalException::FatalException(const LogItem& other) : LogItem(other) {}

uint32_t FatalException::getUid() const { return Uid::FatalException; }

bool FatalException::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::FatalException || LogItem::isSubclassOf(uid);
}

std::wstring FatalException::getClassName() const { return L"FatalException"; }

FatalException* FatalException::createClone() const { return new FatalException(*this); }

Exception makeException(const LogMessage& message, LogArgumentList arguments, const LogLocation& location,
                        int type, int importance, const std::wstring& comment)
{
    // Returned as a prvalue, so a throw of this call constructs the thrown object directly. The
    // overflow path in the constructor of Iid depends on no copy being made.
    return Exception(LogText(message, arguments), location, type, nullptr, importance, comment);
}

Exception makeException(const LogMessage& message, const LogLocation& location, int type, int importance,
                        const std::wstring& comment)
{
    return Exception(LogText(message), location, type, nullptr, importance, comment);
}

Exception makeException(const LogItemBase& cause, const LogMessage& message, LogArgumentList arguments,
                        const LogLocation& location, int type, int importance, const std::wstring& comment)
{
    return Exception(cause, LogText(message, arguments), location, type, nullptr, importance, comment);
}

FatalException makeFatalException(const LogMessage& message, const LogLocation& location,
                                  const std::wstring& comment)
{
    return FatalException(LogText(message), location, comment);
}

FatalException makeFatalException(const LogMessage& message, LogArgumentList arguments,
                                  const LogLocation& location, const std::wstring& comment)
{
    return FatalException(LogText(message, arguments), location, comment);
}

} // namespace kvo
