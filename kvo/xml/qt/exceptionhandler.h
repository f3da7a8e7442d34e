// kvo/xml/qt/exceptionhandler.h
#pragma once

#include "kvo/identifiable.h"

namespace kvo {
class Exception;
}

namespace kvo::xml {

// Keeps the framework exception that a handler threw inside a callback of Qt's parser, so
// that it never travels through Qt; the reader throws it again once Qt has returned.
class ExceptionHandler : public NonCopyable, public NonAssignable
{
public:
    ExceptionHandler() = default;
    virtual ~ExceptionHandler();

    // Keeps a copy; one held already becomes the new copy's nested cause.
    void keepException(const Exception& exception);
    const Exception* getKeptException() const { return m_exception; }
    void clearKeptException();

private:
    Exception* m_exception = nullptr;
};

} // namespace kvo::xml
