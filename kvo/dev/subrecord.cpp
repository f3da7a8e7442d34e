// kvo/dev/subrecord.cpp
#include "kvo/dev/subrecord.h"

#include "kvo/exception.h"
#include "kvo/notranslate.h"

namespace kvo::dev {

// getSubRecord comes here when its cast gives null, which happens for a null array as well as for
// a record of another class.
void throwUnexpectedRecordClass(const LogMessage& message, const std::wstring& identifier, const base::Array* found,
                                const wchar_t* expectedClass, const LogLocation& location)
{
    // The null test must come first, since a class name can only be asked of an existing record.
    const std::wstring foundClass = found ? found->getClassName() : std::wstring(L"no record");
    throw makeException(message,
                        {toNoTranslateText(identifier), toNoTranslateText(foundClass), toNoTranslateText(expectedClass)},
                        location);
}

} // namespace kvo::dev
