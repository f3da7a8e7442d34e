/*
 * Checks the proposed name, the file filter and the saving of a log, above all how a failed save
 * is reported. SampleLog supplies one recognisable value, and the saved file is read back by
 * Python and by ZipArchive. The failure tests save below a folder that was never made and differ
 * in two conditions: the last argument of writeToZipArchive(), and whether a LogCapture exists.
 * The capture takes effect by being alive, so it must be declared before the save.
 */
#include "tests/base/logcapture.h"
#include "tests/support/tempdir.h"
#include "tests/util/archivetesthelpers.h"

#include "kvo/ansitime.h"
#include "kvo/base/array/array.h"
#include "kvo/base/parameters/text/filefilter.h"
#include "kvo/base/storage/arraysupport.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/buildsecrets.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/os/filesystem.h"
#include "kvo/util/archive.h"
#include "kvo/util/archivemanifest.h"
#include "kvo/util/logfile.h"
#include "kvo/util/messages.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using kvo::os::WindowsPath;
using kvo::util::LogFile;

namespace {

// Log data as the log views hand it over: anything that fills an Array.
class SampleLog : public kvo::base::ArraySupport
{
public:
    // Adds a single value. Its id is the text the test later looks for in the decrypted entry.
    void fillArray(kvo::base::Array& array) override
    {
        const std::wstring id = L"entries";
        array.addElement(new kvo::base::Int(3), &id, kvo::Iid::none());
    }
    // Empty because the tests only save the sample and never load it back.
    void fromArray(const kvo::base::Array&, bool) override {}
};

// Gives the password as hex digits for bytes.fromhex() in the Python script. Each character is cut
// to 7 bits, so its value is at most 7f and fits two digits and the terminating zero.
std::string passwordHex()
{
    std::string hex;
    for (const char* c = kvo::buildsecrets::logArchivePassword; *c; ++c) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", static_cast<unsigned>(*c & 0x7F));
        hex += two;
    }
    return hex;
}

} // namespace

TEST(LogFile, DefaultNameIsTheLocalTimeInTheDocumentsFolder)
{
    kvo::test::TempDir temp;
    // The times before and after enclose the call, as the clock may move on while the name is
    // made.
    const kvo::AnsiTime before;
    const std::wstring name = LogFile::getDefaultFileName().toWString();
    const kvo::AnsiTime after;
    std::wstring expected = kvo::os::FileSystem::getDocumentsDirectory().toWString() + L"\\";
    // Both calls within one second propose the same name; a second boundary in between moves it by one.
    EXPECT_TRUE(name == expected + before.format(L"%Y%m%d%H%M%S") + L".log"
                || name == expected + after.format(L"%Y%m%d%H%M%S") + L".log")
        << std::string(name.begin(), name.end());
    // The timestamp has 14 digits, four for the year and two for each of the other five parts, and
    // .log adds 4. The backslash is already counted in expected.
    EXPECT_EQ(name.size(), expected.size() + 18);
}

TEST(LogFile, FileFilterOffersLogFilesOnly)
{
    const kvo::base::FileFilter& filter = LogFile::getFileFilter();
    EXPECT_EQ(&filter, &LogFile::getFileFilter());   // one process-wide filter
    // Asserted, because the lookup of the extension below needs a filter at index 0.
    ASSERT_EQ(filter.getNumberOfFilters(), 1u);
    EXPECT_EQ(filter.getFilters(), L"Log Files (*.log)");
    EXPECT_EQ(filter.getDefaultExtension(0), L".log");
}

TEST(LogFile, SavedLogHoldsAnEncryptedLogEntryAndAPlainManifest)
{
    kvo::test::TempDir temp;
    // A fixed name, so that it can be searched for in the manifest as part of the path saved
    // there.
    const std::string native = temp.file("20240517132128.log");
    const WindowsPath path = ziptest::windowsPathOf(native);
    SampleLog log;
    LogFile::writeToZipArchive(log, 11, path, true);

    EXPECT_EQ(archivetest::pythonEntries(native),
              (std::map<std::string, std::string>{{"log.xml", "E"}, {"__manifest__.xml", "P"}}));
    std::string output;
    // The entry is UTF-16 text. Undecoded, a zero byte would stand between the letters, and the
    // search for the id would find nothing.
    const std::string script = "import sys, zipfile\n"
                               "z = zipfile.ZipFile(sys.argv[1])\n"
                               "sys.stdout.write(z.read('log.xml', pwd=bytes.fromhex(sys.argv[2])).decode('utf-16'))\n";
    ASSERT_EQ(ziptest::run("python3 -c \"" + script + "\" '" + native + "' " + passwordHex(), &output), 0) << output;
    EXPECT_NE(output.find("entries"), std::string::npos) << output;

    // The manifest is readable without the password and names where the log was saved.
    const std::string manifestScript = "import sys, zipfile\n"
                                       "z = zipfile.ZipFile(sys.argv[1])\n"
                                       "sys.stdout.write(z.read('__manifest__.xml').decode('utf-16'))\n";
    // No password is passed: Python refuses to read an encrypted entry without one, so a status of
    // 0 shows that the manifest is plain.
    ASSERT_EQ(ziptest::run("python3 -c \"" + manifestScript + "\" '" + native + "'", &output), 0) << output;
    EXPECT_NE(output.find("savePath"), std::string::npos) << output;
    EXPECT_NE(output.find("20240517132128.log"), std::string::npos) << output;
    // Turns the native folder into the form the manifest holds: /tmp/x becomes \tmp\x, and with
    // the drive in front Z:\tmp\x.
    std::string nativeFolder = temp.path();
    for (char& c : nativeFolder)
        if (c == '/')
            c = '\\';
    EXPECT_NE(output.find("Z:" + nativeFolder), std::string::npos) << output;

    // Opened without a password, which is enough for the manifest.
    kvo::base::SmartItem<kvo::util::ZipArchive> archive(
        new kvo::util::ZipArchive(path, kvo::util::Archive::ReadOnly, false));
    ASSERT_TRUE(archive->hasManifest());
    EXPECT_EQ(archive->getManifest()->getSavePath().toWString(), path.toWString());
}

TEST(LogFile, ReportedFailureIsLoggedWithItsCause)
{
    kvo::test::TempDir temp;
    kvo::test::LogCapture capture;
    SampleLog log;
    // With a capture in place the call must return normally: the failure becomes a log entry and
    // no exception reaches the test.
    LogFile::writeToZipArchive(log, 11, ziptest::windowsPathOf(temp.file("missing/x.log")), true);
    const auto entries = capture.entries();
    // Exactly one, so the failure is not logged twice; asserted because the next lines use the
    // first entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, &kvo::util::msg::CouldNotSaveTheLogTo);
    EXPECT_NE(entries[0].causeMessage, nullptr);
    EXPECT_EQ(entries[0].type, kvo::LogType::Error);
}

TEST(LogFile, ReportedFailureWithoutLogHandlerReachesTheCaller)
{
    kvo::test::TempDir temp;
    SampleLog log;
    const WindowsPath path = ziptest::windowsPathOf(temp.file("missing/x.log"));
    try {
        // The same call as in the test above, but nobody receives log entries here, so the failure
        // has to come out as an exception.
        LogFile::writeToZipArchive(log, 11, path, true);
        FAIL() << "no exception";
    } catch (const kvo::Exception& error) {
        EXPECT_EQ(error.getMessage(), &kvo::util::msg::CouldNotSaveTheLogTo);
        // The argument is the path as passed in, behind the one character U+E000.
        EXPECT_EQ(error.getArguments()->getArgument(0), L"\uE000" + path.toWString());
        // The file system's own error is kept as the cause, so the general message does not hide
        // the reason.
        EXPECT_NE(error.getCause(), nullptr);
    }
}

TEST(LogFile, UnreportedFailureIsTheFileSystemsOwn)
{
    kvo::test::TempDir temp;
    SampleLog log;
    try {
        LogFile::writeToZipArchive(log, 11, ziptest::windowsPathOf(temp.file("missing/x.log")), false);
        FAIL() << "no exception";
    } catch (const kvo::Exception& error) {
        // Only the wrapping message is ruled out; which error the file system raises is left open.
        EXPECT_NE(error.getMessage(), &kvo::util::msg::CouldNotSaveTheLogTo);
    }
}
