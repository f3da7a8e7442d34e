#pragma once

#include "kvo/base/storage/bufferedstream.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/os/file.h"

#include <cstdint>

namespace kvo::os {
class WindowsPath;
}

namespace kvo::base {

// A stream over one operating-system file, with the file's open modes: 1 read (others may
// read and write), 2 write keeping the contents, 3 read and write, 4 write truncating,
// 5 append.
class FileStream : public StreamBase
{
public:
    enum Mode : int { Read = 1, Write = 2, ReadWrite = 3, WriteTruncate = 4, Append = 5 };

    FileStream();
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    void open(const kvo::os::WindowsPath& path, int mode);
    // A working copy of an existing file, read and written as with mode 3; it takes the
    // file's place at close (kvo::os::File::openCopy).
    void openCopy(const kvo::os::WindowsPath& path);
    // Closes without keeping what a new version of the file holds (kvo::os::File::discard).
    void discard();

    using StreamBase::write;

    uint64_t getSize() override;
    void setPosition(uint64_t position) override;
    uint64_t getPosition() override;
    uint32_t read(void* buffer, uint32_t count) override;
    void write(const void* data, uint32_t count) override;
    void close() override;
    void flush() override;
    bool isOpen() override { return m_file.isOpen(); }
    void truncate() override;

private:
    kvo::os::File m_file;
};

// A buffered stream (4096 bytes, starting in read mode) over its own file stream.
class BufferedFileStream : public BufferedStream
{
public:
    BufferedFileStream();

    void open(const kvo::os::WindowsPath& path, int mode);
};

} // namespace kvo::base
