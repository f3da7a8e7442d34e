/*
 * Tests file streams on real files in a temporary directory: open modes, positions, errors,
 * truncation and the buffered variant. The streams take Windows paths, so native names are first
 * rewritten for drive Z:. Files are often prepared or checked with standard C++ streams, which
 * keeps the code under test from confirming its own mistakes. A stream is closed or destroyed
 * before its file is checked or opened again.
 */
#include "kvo/base/storage/filestream.h"
#include "kvo/exception.h"
#include "kvo/os/windowspath.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using kvo::base::BufferedFileStream;
using kvo::base::FileStream;
using kvo::base::SmartItem;

namespace {

std::string readNative(const std::string& path)
{
    // Binary mode, so that the bytes come back exactly as they are on disk.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeNative(const std::string& path, const std::string& data)
{
    // Opening this way empties an existing file, and leaving the function closes it, so the data
    // is on disk before the stream under test opens it.
    std::ofstream out(path, std::ios::binary);
    out << data;
}

// A native path in its Windows form on drive Z:.
kvo::os::WindowsPath windowsPathOf(const std::string& native)
{
    // "/tmp/a" becomes "Z:\tmp\a". Each byte becomes one wide character, which suits ASCII names;
    // the unsigned step keeps bytes above 127 from turning into huge values.
    std::wstring text = L"Z:";
    for (char c : native)
        text += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return text;
}

} // namespace

TEST(FileStream, ModesTruncateOverwriteInPlaceOrAppend)
{
    kvo::test::TempDir dir;
    // Two bytes written to a ten-byte file tell the modes apart: 2 bytes remain after truncation,
    // 10 after overwriting from the start, and 12 after appending.
    const struct { int mode; const char* expected; } cases[] = {
        {FileStream::WriteTruncate, "ab"},
        {FileStream::Write, "ab23456789"},
        {FileStream::ReadWrite, "ab23456789"},
        {FileStream::Append, "0123456789ab"},
    };
    for (const auto& c : cases) {
        const std::string native = dir.file("digits.txt");
        // Written anew for each mode, as the previous round changed the file.
        writeNative(native, "0123456789");
        SmartItem<FileStream> stream(new FileStream);
        stream->open(windowsPathOf(native), c.mode);
        stream->write("ab", 2);
        stream->close();
        EXPECT_EQ(readNative(native), c.expected) << "mode " << c.mode;
    }
}

TEST(FileStream, ReadsPositionsAndCreatesMissingFilesForWriting)
{
    kvo::test::TempDir dir;
    const kvo::os::WindowsPath path = windowsPathOf(dir.file("new.bin"));
    SmartItem<FileStream> writer(new FileStream);
    writer->open(path, FileStream::WriteTruncate);
    // The count is in characters here, and each takes two bytes in the file, hence the size of 6.
    writer->write(L"xyz", 3);
    EXPECT_EQ(writer->getSize(), 6u);
    writer->close();
    EXPECT_FALSE(writer->isOpen());

    SmartItem<FileStream> reader(new FileStream);
    reader->open(path, FileStream::Read);
    // Offset 2 is the start of the second character, so four of the eight bytes asked for are
    // left.
    reader->setPosition(2);
    char buffer[8] = {};
    EXPECT_EQ(reader->read(buffer, 8), 4u);
    EXPECT_EQ(std::string(buffer, 4), std::string("y\0z\0", 4));
    EXPECT_EQ(reader->getPosition(), 6u);
    // Reading at the end returns 0 and does not throw.
    EXPECT_EQ(reader->read(buffer, 8), 0u);
}

TEST(FileStream, RefusesAnUnknownModeAMissingFileAndAClosedStream)
{
    kvo::test::TempDir dir;
    SmartItem<FileStream> stream(new FileStream);
    try {
        stream->open(windowsPathOf(dir.file("x")), 6);
        FAIL() << "mode 6 was accepted";
    } catch (const kvo::Exception& e) {
        EXPECT_EQ(std::wstring(e.getMessage()->text), L"Internal error.");
    }
    try {
        stream->open(windowsPathOf(dir.file("missing.txt")), FileStream::Read);
        FAIL() << "a missing file was opened";
    } catch (const kvo::Exception& e) {
        // The message text is compared as the template, with its placeholder still in it.
        EXPECT_EQ(std::wstring(e.getMessage()->text), L"Unable to open file '[%1|Filename]'.");
        EXPECT_EQ(e.getImportance(), 75);
        EXPECT_NE(e.getData(), nullptr);   // the system's text
    }
    // Neither failed open may leave the stream half open; the calls below rely on it being closed.
    EXPECT_FALSE(stream->isOpen());
    char c;
    try {
        stream->read(&c, 1);
        FAIL() << "a closed stream was read";
    } catch (const kvo::Exception& e) {
        EXPECT_EQ(std::wstring(e.getMessage()->text), L"File is not open.");
    }
    try {
        stream->write("a", 1);
        FAIL() << "a closed stream was written";
    } catch (const kvo::Exception& e) {
        // Writing reports a general error with the underlying one as its cause, whereas reading
        // reports the closed file directly.
        EXPECT_EQ(std::wstring(e.getMessage()->text), L"Error writing stream.");
        ASSERT_NE(e.getCause(), nullptr);
    }
}

TEST(FileStream, TruncateCutsTheFileAtThePosition)
{
    kvo::test::TempDir dir;
    const std::string native = dir.file("cut.txt");
    writeNative(native, "0123456789");
    SmartItem<FileStream> stream(new FileStream);
    stream->open(windowsPathOf(native), FileStream::ReadWrite);
    stream->setPosition(4);
    // The size becomes the current position: at 4 the first four bytes stay.
    stream->truncate();
    stream->close();
    EXPECT_EQ(readNative(native), "0123");
}

TEST(BufferedFileStream, ReadsAndWritesThroughItsOwnFileStream)
{
    kvo::test::TempDir dir;
    const kvo::os::WindowsPath path = windowsPathOf(dir.file("buffered.txt"));
    {
        SmartItem<BufferedFileStream> stream(new BufferedFileStream);
        stream->open(path, FileStream::WriteTruncate);
        stream->write("hello ", 6);
        stream->write("world", 5);
    }
    SmartItem<BufferedFileStream> stream(new BufferedFileStream);
    stream->open(path, FileStream::Read);
    char buffer[32] = {};
    EXPECT_EQ(stream->read(buffer, 5), 5u);
    EXPECT_EQ(stream->getPosition(), 5u);
    EXPECT_EQ(stream->getSize(), 11u);
    // 20 bytes are asked for, but 11 - 5 = 6 are left.
    EXPECT_EQ(stream->read(buffer + 5, 20), 6u);
    // The buffer was filled with zeros, which supply the terminator this comparison needs.
    EXPECT_EQ(std::string(buffer), "hello world");
}
