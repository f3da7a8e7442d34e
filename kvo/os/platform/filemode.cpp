/*
 * Takes the source's mode by path, then checks and changes the target through one descriptor, so
 * both steps act on the same file.
 */
#include "kvo/os/platform/filemode.h"

#include "kvo/os/platform/lasterror.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kvo::os::platform {

bool copyExecutePermissions(const std::string& source, const std::string& target)
{
    struct stat from;
    if (::stat(source.c_str(), &from) != 0) {
        setLastError(errno);
        return false;
    }
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here.
    const int fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        setLastError(errno);
        return false;
    }
    struct stat to;
    // Source 0755 and target 0640 give 0640 | 0111 = 0751.
    bool done = ::fstat(fd, &to) == 0 && S_ISREG(to.st_mode)
                && ::fchmod(fd, (to.st_mode & 07666) | (from.st_mode & 0111)) == 0;
    if (!done)
        setLastError(errno ? errno : EINVAL);
    ::close(fd);
    return done;
}

} // namespace kvo::os::platform
