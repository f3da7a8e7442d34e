// kvo/os/oserror.cpp
#include "kvo/os/oserror.h"

#include "kvo/notranslate.h"
#include "kvo/os/messages.h"
#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/pathbase.h"
#include "kvo/os/threadutil.h"

namespace kvo::os {

std::wstring toPathArgument(const PathBase& path)
{
    return toNoTranslateText(path.toWString());
}

Exception makeOsException(const LogMessage& message, LogArgumentList arguments, const LogLocation& location,
                          int importance)
{
    // Taken first, before anything else can change the last error.
    auto* data = new LogDataWString(toNoTranslateText(getLastErrorText()));
    // The message text is built only now, when the system's error text is already held in data.
    return Exception(LogText(message, arguments), location, data, importance, std::wstring());
}

Exception makeOsException(const LogMessage& message, const LogLocation& location, int importance)
{
    // The same order as in the overload above: the error text is fetched before LogText is built.
    auto* data = new LogDataWString(toNoTranslateText(getLastErrorText()));
    return Exception(LogText(message), location, data, importance, std::wstring());
}

std::wstring refusedOr(const std::wstring& path)
{
    // An empty refusedPath() means that no refusal is recorded, and the caller's own path is then
    // the best name to report.
    return platform::refusedPath().empty() ? path : platform::refusedPath();
}

bool isRefusedWalk()
{
    return platform::isWalkRefusal(platform::getLastError());
}

// The last error is read here and again in makeOsException(), so nothing may change it between the
// failed walk and this call.
Exception makeRefusedWalkException(const std::wstring& refused, const LogLocation& location)
{
    const int error = platform::getLastError();
    // Other errors end up as LinkNotFollowed too, so call this only after isRefusedWalk() has
    // returned true.
    const LogMessage& message = error == platform::ErrorFolderOfAnotherUser ? msg::FolderOfAnotherUser
                                : error == platform::ErrorFolderOthersWrite ? msg::FolderOthersMayWrite
                                                                            : msg::LinkNotFollowed;
    return makeOsException(message, {toNoTranslateText(refused)}, location);
}

} // namespace kvo::os
