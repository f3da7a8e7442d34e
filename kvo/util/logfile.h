// kvo/util/logfile.h
#pragma once

#include <cstdint>

#include "kvo/os/windowspath.h"

namespace kvo::base {
class ArraySupport;
class FileFilter;
}

namespace kvo::util {

// Saving a log as a ".log" file: a ZIP archive holding the log's stored tree as the encrypted
// Array XML entry "log.xml" and the plain manifest.
class LogFile
{
public:
    // The documents folder joined with the current local time as "YYYYMMDDhhmmss.log".
    static kvo::os::WindowsPath getDefaultFileName();

    // The file-dialog filter of log files: "Log Files" with "*.log".
    static const kvo::base::FileFilter& getFileFilter();

    // Replaces any file at the path. With reportFailures a failure is logged as "Could not save
    // the log to ..." (raised as that exception when no log handler would see it); without, the
    // failure itself reaches the caller.
    static void writeToZipArchive(kvo::base::ArraySupport& logData, uint16_t moduleId,
                                  const kvo::os::WindowsPath& path, bool reportFailures);
};

} // namespace kvo::util
