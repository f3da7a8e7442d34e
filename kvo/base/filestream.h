#pragma once

#include "kvo/base/bufferedstream.h"
#include "kvo/base/streambase.h"

#include "kvo/logmessage.h"
#include "kvo/os/windowspath.h"

#include <cstdint>
#include <string>

namespace kvo::base {

// A stream over one operating-system file, with the Windows open modes of the framework:
// 1 read (others may read and write), 2 write keeping the contents, 3 read and write,
// 4 write truncating, 5 append. It speaks to the platform layer directly, so that the core
// library does not depend on the operating-system library.
class FileStream : public StreamBase
{
public:
    enum Mode : int { Read = 1, Write = 2, ReadWrite = 3, WriteTruncate = 4, Append = 5 };

    FileStream();
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    void open(const kvo::os::WindowsPath& path, int mode) { open(path.toWString(), mode); }
    // The path's Windows text: the core library takes paths as text.
    void open(const std::wstring& path, int mode);

    using StreamBase::write;

    uint64_t getSize() override;
    void setPosition(uint64_t position) override;
    uint64_t getPosition() override;
    uint32_t read(void* buffer, uint32_t count) override;
    void write(const void* data, uint32_t count) override;
    void close() override;
    void flush() override;
    bool isOpen() override { return m_handle >= 0; }
    void truncate() override;

private:
    void checkOpen(const LogName& function) const;

    int m_handle = -1;
};

// A buffered stream (4096 bytes, starting in read mode) over its own file stream.
class BufferedFileStream : public BufferedStream
{
public:
    BufferedFileStream();

    void open(const kvo::os::WindowsPath& path, int mode) { open(path.toWString(), mode); }
    void open(const std::wstring& path, int mode);
};

} // namespace kvo::base
