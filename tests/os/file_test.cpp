#include "kvo/os/file.h"
#include "kvo/os/fileproperties.h"
#include "kvo/os/messages.h"
#include "kvo/os/windowspath.h"

#include "tests/os/oscheck.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

using kvo::os::File;
using kvo::os::WindowsPath;
using namespace kvo::test;

TEST(FileModes, WritingThreeBytesLeavesTheSizeTheModeAsksFor)
{
    const struct { int32_t mode; const char* after; } cases[] = {
        {File::Write, "abc3456789"},
        {File::WriteTruncate, "abc"},
        {File::Append, "0123456789abc"},
        {File::ReadWrite, "abc3456789"},
    };
    for (const auto& c : cases) {
        // A fresh folder per mode keeps one mode's result from becoming the next one's starting
        // content.
        TempDir temp;
        writeNativeFile(temp.systemRoot() + "/ten.bin", "0123456789");
        File file;
        file.open(WindowsPath(L"C:\\ten.bin"), c.mode);
        file.write("abc", 3);
        file.close();
        // From ten bytes, overwriting at the start gives abc plus the seven old bytes 3456789,
        // truncating leaves three bytes, and appending makes thirteen.
        EXPECT_EQ(readNativeFile(temp.systemRoot() + "/ten.bin"), c.after) << "mode " << c.mode;
    }
}

TEST(FileModes, WritingModesCreateAMissingFile)
{
    // These are the numbers of the writing modes; their neighbours 0 and 6 are refused in a later
    // test.
    for (int32_t mode : {2, 3, 4, 5}) {
        TempDir temp;
        File file;
        file.open(WindowsPath(L"C:\\new.bin"), mode);
        EXPECT_TRUE(file.isOpen());
        EXPECT_EQ(file.getSize(), 0);
    }
}

// A new file written without a name takes its name at the close; when its folder went meanwhile,
// it cannot, and the failure names the file.
TEST(FileClose, ANewFileThatCannotTakeItsNameIsNamedInTheFailure)
{
    TempDir temp;
    const std::string folder = temp.systemRoot() + "/gone";
    std::filesystem::create_directories(folder);
    File file;
    file.open(WindowsPath(L"C:\\gone\\new.bin"), File::WriteTruncate);
    file.write("abc", 3);
    std::error_code removed;
    // remove deletes a folder only when it is empty, so success proves that the open file has no
    // name in it yet. The error_code form turns a failure into a return value, which leads to the
    // skip instead of an exception.
    if (!std::filesystem::remove(folder, removed))
        GTEST_SKIP() << "the file system keeps no nameless files: the new file has a name in the folder";
    const auto error = KVO_EXPECT_OS_EXCEPTION(file.close(), 113);
    // The literal is split because a hex escape takes in all hex digits that follow it, and the C
    // of the drive letter is one.
    EXPECT_EQ(argument(error, 0), L"\xE000" L"C:\\gone\\new.bin");
    EXPECT_EQ(messageText(error), L"Could not put the new file 'C:\\gone\\new.bin' in place.");
    EXPECT_EQ(dataText(error), L"\xE000" L"No such file or directory");
    // Even a close that fails gives the file up; the object must not stay open with no way to
    // finish.
    EXPECT_FALSE(file.isOpen());
}

TEST(FileOpen, MissingFileForReadingNamesTheFileUntranslatedAtHighImportance)
{
    TempDir temp;
    File file;
    const auto error = KVO_EXPECT_OS_EXCEPTION(file.open(WindowsPath(L"C:\\missing.txt"), File::Read), 57);
    EXPECT_EQ(error.getImportance(), 75);
    EXPECT_EQ(argument(error, 0), L"\xE000" L"C:\\missing.txt");
    EXPECT_EQ(messageText(error), L"Unable to open file 'C:\\missing.txt'.");
    EXPECT_EQ(dataText(error), L"\xE000" L"No such file or directory");
    EXPECT_FALSE(file.isOpen());
}

TEST(FileOpen, UnknownModeAndSecondOpenAreRefused)
{
    TempDir temp;
    File file;
    // Both numbers lie just outside the accepted range. The refusal must leave the object closed,
    // since the next open uses it again.
    for (int32_t mode : {0, 6})
        KVO_EXPECT_OS_EXCEPTION(file.open(WindowsPath(L"C:\\a.bin"), mode), 38);
    file.open(WindowsPath(L"C:\\a.bin"), File::Write);
    const auto error = KVO_EXPECT_OS_EXCEPTION(file.open(WindowsPath(L"C:\\b.bin"), File::Write), 18);
    // The error names the file that was asked for second, not the one already open.
    EXPECT_EQ(argument(error, 0), L"\xE000" L"C:\\b.bin");
    EXPECT_TRUE(file.isOpen());
}

TEST(FileOpen, ConflictingOpensFailAsSharingModesSay)
{
    TempDir temp;
    writeNativeFile(temp.systemRoot() + "/s.bin", "data");
    const WindowsPath path(L"C:\\s.bin");
    {
        // Readers share with each other but shut a writer out. The inner block matters: both
        // readers must release the file when they are destroyed, or the open for writing further
        // down would fail.
        File reader;
        reader.open(path, File::Read);
        File secondReader;
        secondReader.open(path, File::Read);
        File writer;
        const auto error = KVO_EXPECT_OS_EXCEPTION(writer.open(path, File::WriteTruncate), 97);
        EXPECT_EQ(messageText(error), L"Unable to open file 'C:\\s.bin' for writing.");
        EXPECT_EQ(error.getImportance(), 75);
    }
    // The refused open asked for truncation, so intact content shows that the conflict is noticed
    // before anything is cut off.
    EXPECT_EQ(readNativeFile(temp.systemRoot() + "/s.bin"), "data");
    File writer;
    // The other way round, one writer shuts out a reader, and the number is now the one for
    // reading.
    writer.open(path, File::Write);
    File reader;
    KVO_EXPECT_OS_EXCEPTION(reader.open(path, File::Read), 57);
}

TEST(FileOpen, ReadOnlyFileCannotBeOpenedForWritingEvenByRoot)
{
    TempDir temp;
    writeNativeFile(temp.systemRoot() + "/ro.bin", "data");
    kvo::os::FileProperties properties(WindowsPath(L"C:\\ro.bin"));
    properties.setReadOnly(true);
    properties.applyTo(WindowsPath(L"C:\\ro.bin"));
    // Permission bits do not stop root on Linux, so the refusal has to come from a check of the
    // read-only state itself. Truncating modes are among those tried, which is why the content is
    // compared afterwards.
    for (int32_t mode : {2, 3, 4, 5}) {
        File file;
        KVO_EXPECT_OS_EXCEPTION(file.open(WindowsPath(L"C:\\ro.bin"), mode), 97);
    }
    EXPECT_EQ(readNativeFile(temp.systemRoot() + "/ro.bin"), "data");
    File reader;
    reader.open(WindowsPath(L"C:\\ro.bin"), File::Read);
    EXPECT_EQ(reader.getSize(), 4);
}

TEST(FileOperations, ClosedFileRefusesEveryOperationWithItsOwnName)
{
    File file;
    char buffer[4];
    const auto error = KVO_EXPECT_OS_EXCEPTION(file.read(buffer, 4), 31);
    // Stops the test here on null, because the next line reads through the pointer.
    ASSERT_NE(error.getFunction(), nullptr);
    EXPECT_STREQ(error.getFunction()->name, "FNC_read");
    // No system call has failed at this point, so there is no system text to attach.
    EXPECT_EQ(error.getData(), nullptr);
    KVO_EXPECT_OS_EXCEPTION(file.write(buffer, 4), 31);
    KVO_EXPECT_OS_EXCEPTION(file.getSize(), 31);
    KVO_EXPECT_OS_EXCEPTION(file.close(), 31);
}

TEST(FileOperations, ReadsPositionsAndClosesOnce)
{
    TempDir temp;
    writeNativeFile(temp.systemRoot() + "/r.bin", "0123456789");
    File file;
    file.open(WindowsPath(L"C:\\R.BIN"), File::Read);  // found without regard to case
    char buffer[8] = {};
    file.setPosition(6, File::Begin);
    // Four bytes are left from position 6 of 10, so a request for 8 returns 4. At the end a read
    // returns 0 and is not an error.
    EXPECT_EQ(file.read(buffer, 8), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(file.read(buffer, 8), 0u);
    EXPECT_EQ(file.getPosition(), 10);
    file.setPosition(-3, File::End);
    EXPECT_EQ(file.getPosition(), 7);
    // The second argument must be one of the known origins; 3 gets the same error number as an
    // unknown open mode.
    KVO_EXPECT_OS_EXCEPTION(file.setPosition(0, 3), 38);
    file.close();
    KVO_EXPECT_OS_EXCEPTION(file.close(), 31);
}

TEST(FileOpen, BareNameIsReportedWithTheCurrentFolder)
{
    TempDir temp;
    writeNativeFile(temp.systemRoot() + "/a.txt", "data");
    kvo::os::FileProperties properties(WindowsPath(L"C:\\a.txt"));
    // Read-only makes the open for writing fail, which is what produces an error whose path can be
    // examined.
    properties.setReadOnly(true);
    properties.applyTo(WindowsPath(L"C:\\a.txt"));
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(temp.systemRoot());
    File file;
    const auto error = KVO_EXPECT_OS_EXCEPTION(file.open(WindowsPath(L"a.txt"), File::Write), 97);
    // The current folder belongs to the whole process, so it is put back before the check and
    // before the temporary folder goes away.
    std::filesystem::current_path(previous);
    EXPECT_EQ(argument(error, 0), L"\xE000" L"C:\\a.txt");
}

TEST(FileOperations, SizesAndPositionsBeyondFourGibibytes)
{
    TempDir temp;
    writeNativeFile(temp.systemRoot() + "/big.bin", "");
    // The braces make the shift 64 bits wide; as a plain int it would overflow. The size is
    // 5368709123 bytes, so a value cut to 32 bits would come out as 1073741827.
    const int64_t size = (int64_t{5} << 30) + 3;
    std::filesystem::resize_file(temp.systemRoot() + "/big.bin", static_cast<uintmax_t>(size));  // sparse
    File file;
    file.open(WindowsPath(L"C:\\big.bin"), File::Read);
    EXPECT_EQ(file.getSize(), size);
    file.setPosition(-1, File::End);
    EXPECT_EQ(file.getPosition(), size - 1);
}
