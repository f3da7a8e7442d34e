// kvo/xml/qt/exceptionhandler.cpp
#include "kvo/xml/qt/exceptionhandler.h"

#include "kvo/exception.h"

namespace kvo::xml {

// Owns at most one framework exception through a raw pointer, beside one shared pointer to any
// other, until clearKeptException or destruction.
ExceptionHandler::~ExceptionHandler()
{
    delete m_exception;
}

void ExceptionHandler::keepException(const Exception& exception)
{
    // Build the new copy before the delete below, since its constructor reads the held one.
    Exception* kept = m_exception ? new Exception(exception, *m_exception) : new Exception(exception);
    delete m_exception;
    m_exception = kept;
}

void ExceptionHandler::keepOtherException(std::exception_ptr exception)
{
    if (!m_other)
        m_other = std::move(exception);
}

void ExceptionHandler::clearKeptException()
{
    delete m_exception;
    m_exception = nullptr;
    m_other = nullptr;
}

} // namespace kvo::xml
