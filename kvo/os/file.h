// kvo/os/file.h
#pragma once

#include "kvo/autopointer.h"
#include "kvo/identifiable.h"

#include <cstdint>

namespace kvo {
struct LogName;
}

namespace kvo::os {

class WindowsPath;

// The system's raw file: byte-wise reading and writing with 64-bit positions and sizes.
// Open modes: 1 read (others may read too), 2 write, 3 read and write, 4 write truncating,
// 5 append; modes 2 to 5 create a missing file and share nothing, and never write through a
// link at the path. Mode 4 writes a new file beside the old one, which takes the old one's
// place when the file is closed: by close, or by the destructor unless that runs while an
// exception unwinds. After a failed write it never does: close then drops the new file and
// raises the write's error. A discarded file, a failed write or a process that dies leaves the
// old file as it was.
class File : public NonCopyable, public NonAssignable
{
public:
    enum Mode : int32_t { Read = 1, Write = 2, ReadWrite = 3, WriteTruncate = 4, Append = 5 };
    enum Origin : int { Begin = 0, Current = 1, End = 2 };

    File();
    virtual ~File();

    void open(const WindowsPath& path, int32_t mode);
    // Opens a working copy of an existing file for reading and writing (mode 3); like mode 4,
    // it takes the file's place only when close succeeds.
    void openCopy(const WindowsPath& path);
    bool isOpen() const;
    // The number of bytes read: fewer at the end of the file, 0 there.
    uint32_t read(void* buffer, uint32_t count);
    // Fails unless every byte was written.
    void write(const void* buffer, uint32_t count);
    void flush();
    void close();
    // Closes without keeping what was written in mode 4: the old file stays as it was. Other
    // modes simply close.
    void discard();
    int64_t getPosition();
    void setPosition(int64_t offset, int origin);
    int64_t getSize();
    // Cuts the file at the current position (SetEndOfFile).
    void setEndOfFile();

private:
    struct Body;

    void checkOpen(const LogName& function) const;
    void openReplacement(const WindowsPath& path, int32_t mode);

    AutoPointer<Body> m_body;
};

} // namespace kvo::os
