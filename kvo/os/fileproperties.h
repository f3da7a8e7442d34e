// kvo/os/fileproperties.h
#pragma once

#include "kvo/autopointer.h"
#include "kvo/identifiable.h"
#include "kvo/os/filetime.h"

#include <cstdint>

namespace kvo {
class AnsiTime;
}

namespace kvo::os {

class WindowsPath;
namespace platform {
struct FileAttributeData;
}

// A detached copy of a file's attributes, times and size: changing it does nothing to the file
// until applyTo.
class FileProperties : public NonCopyable, public NonAssignable
{
public:
    enum : uint32_t { AttributeReadOnly = 0x1, AttributeDirectory = 0x10, AttributeNormal = 0x80 };

    // Normal attributes, all three times now, size 0.
    FileProperties();
    // Reads the file's data; throws when it cannot.
    explicit FileProperties(const WindowsPath& path);
    // What the platform layer read of a file it holds open.
    explicit FileProperties(const platform::FileAttributeData& data);
    virtual ~FileProperties();

    uint32_t getAttributes() const;
    void setAttributes(uint32_t attributes);
    bool isDirectory() const;
    void setReadOnly(bool readOnly);

    AnsiTime getLastWriteTime() const;
    // A time before the creation time moves the creation time with it.
    void setLastAccessTime(const AnsiTime& time);
    void setLastWriteTime(const AnsiTime& time);

    FileTime getCreationFileTime() const;
    FileTime getLastAccessFileTime() const;
    FileTime getLastWriteFileTime() const;

    // Writes attributes and times to the file; reports nothing.
    void applyTo(const WindowsPath& path) const;

private:
    void setFrom(const platform::FileAttributeData& data);

    // Laid out as the Windows file attribute data.
    struct Record
    {
        uint32_t attributes = AttributeNormal;
        FileTime creationTime;
        FileTime lastAccessTime;
        FileTime lastWriteTime;
        uint32_t sizeHigh = 0;
        uint32_t sizeLow = 0;
    };

    AutoPointer<Record> m_record;
};

} // namespace kvo::os
