// kvo/xml/qt/exceptionhandler.h
#pragma once

#include "kvo/identifiable.h"

#include <exception>

namespace kvo {
class Exception;
}

namespace kvo::xml {

// Keeps the exception that a handler threw inside a callback of Qt's parser, so that it never
// travels through Qt (whose code does not expect one); the reader throws it again once Qt has
// returned. Framework exceptions are kept as copies, anything else as it was thrown.
class ExceptionHandler : public NonCopyable, public NonAssignable
{
public:
    ExceptionHandler() = default;
    virtual ~ExceptionHandler();

    // Keeps a copy; one held already becomes the new copy's nested cause.
    void keepException(const Exception& exception);
    const Exception* getKeptException() const { return m_exception; }
    // Any other exception, kept as it was thrown; the first one wins.
    void keepOtherException(std::exception_ptr exception);
    std::exception_ptr getKeptOtherException() const { return m_other; }
    void clearKeptException();

private:
    Exception* m_exception = nullptr;
    std::exception_ptr m_other;
};

} // namespace kvo::xml
