// kvo/util/logfile.cpp
#include "kvo/util/logfile.h"

#include "kvo/ansitime.h"
#include "kvo/base/array/array.h"
#include "kvo/base/parameters/text/filefilter.h"
#include "kvo/base/storage/arraysupport.h"
#include "kvo/buildsecrets.h"
#include "kvo/exception.h"
#include "kvo/log.h"
#include "kvo/logitem.h"
#include "kvo/notranslate.h"
#include "kvo/util/archive.h"
#include "kvo/util/datafolders.h"
#include "kvo/util/messages.h"
#include "kvo/util/sevenbitbytes.h"

#include <vector>

namespace kvo::util {

namespace {

// Built once, kept for the process.
const std::vector<char>& logArchivePassword()
{
    // Converted at the first call and shared by all later ones, so every log archive of the
    // process gets the same password.
    static const std::vector<char> password = toSevenBitBytes(kvo::buildsecrets::logArchivePassword);
    return password;
}

} // namespace

kvo::os::WindowsPath LogFile::getDefaultFileName()
{
    kvo::os::WindowsPath path = getDocumentsFolder();
    // The name is only as fine as one second: two calls within the same second give the same path,
    // and writeToZipArchive would replace the first file with the second. Names of this form sort
    // by time.
    path.append(kvo::AnsiTime().format(L"%Y%m%d%H%M%S.log"));
    return path;
}

const kvo::base::FileFilter& LogFile::getFileFilter()
{
    static const kvo::base::FileFilter filter(L"Log Files", L"*.log");
    return filter;
}

void LogFile::writeToZipArchive(kvo::base::ArraySupport& logData, uint16_t moduleId, const kvo::os::WindowsPath& path,
                                bool reportFailures)
{
    try {
        // The archive is created anew with the password given at construction, so it is known
        // before log.xml is written.
        kvo::base::SmartItem<ZipArchive> archive(new ZipArchive(path, Archive::Create, logArchivePassword(), false));
        archive->setModuleId(moduleId);
        archive->loadManifest();
        archive->setSavePath(path);
        const kvo::base::SmartItem<kvo::base::Array> tree = logData.toArray();
        archive->writeArray(L"log.xml", tree);
        // The entry is committed before the archive is closed; a failure in either step reaches
        // the handler below.
        archive->commit();
        // Closed here rather than by the last release, so that a manifest that cannot be saved
        // is reported instead of swallowed.
        archive->close();
    } catch (const kvo::Exception& error) {
        // The bare throw passes on the same exception object with its full type. Exceptions not
        // derived from kvo::Exception are not caught here and reach the caller even with
        // reportFailures.
        if (!reportFailures)
            throw;
        const kvo::LogLocation location = KVO_HERE(FNC_writeToZipArchive, CLS_LogFile);
        const std::wstring file = kvo::toNoTranslateText(path.toWString());
        if (kvo::Log::getLogHandler() == nullptr)   // nobody would see the item: the caller must
            throw kvo::makeException(error, msg::CouldNotSaveTheLogTo, {file}, location);
        // The caught error is passed in with the new message, so the log item carries the cause as
        // well as the file name.
        const kvo::LogItem item(error, kvo::LogText(msg::CouldNotSaveTheLogTo, {file}), location, kvo::LogType::Error,
                                nullptr, kvo::LogImportance::Normal, std::wstring());
        // After this the function returns normally, so with reportFailures the caller cannot tell
        // a logged failure from a saved file.
        kvo::Log::write(item);
    }
}

} // namespace kvo::util
