// kvo/os/fileproperties.cpp
#include "kvo/os/fileproperties.h"

#include "kvo/ansitime.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/messages.h"
#include "kvo/os/oserror.h"
#include "kvo/os/platform/files.h"
#include "kvo/os/windowspath.h"

namespace kvo::os {

// Holds a snapshot of a file's attributes, times and size, and converts between the platform
// layer's raw numbers and the program's time types. The record starts with defaults and the
// present time or, through setFrom, with data read from a path or handed in. Setters change only
// the record; applyTo then writes attributes and the access and write times to a path. The time
// setters keep the creation time from being later than the time they set.
FileProperties::FileProperties()
    : m_record(new Record)
{
    const FileTime now = FileTime::fromUInt64(platform::getSystemTimeAsFileTime());
    m_record->creationTime = now;
    m_record->lastAccessTime = now;
    m_record->lastWriteTime = now;
}

FileProperties::FileProperties(const WindowsPath& path)
    : m_record(new Record)
{
    platform::FileAttributeData data;
    if (!platform::getFileAttributeData(path.toWString(), data))
        throw makeOsException(msg::CannotGetFileProperties, {toPathArgument(path)},
                              KVO_HERE(FNC_FileProperties, CLS_FileProperties), LogImportance::High);
    setFrom(data);
}

FileProperties::FileProperties(const platform::FileAttributeData& data)
    : m_record(new Record)
{
    setFrom(data);
}

void FileProperties::setFrom(const platform::FileAttributeData& data)
{
    m_record->attributes = data.attributes;
    m_record->creationTime = FileTime::fromUInt64(data.creationTime);
    m_record->lastAccessTime = FileTime::fromUInt64(data.lastAccessTime);
    m_record->lastWriteTime = FileTime::fromUInt64(data.lastWriteTime);
    // The 64-bit size is kept in two halves: 5 GiB, 0x140000000, gives sizeHigh 1 and sizeLow
    // 0x40000000.
    m_record->sizeHigh = static_cast<uint32_t>(data.size >> 32);
    m_record->sizeLow = static_cast<uint32_t>(data.size & 0xFFFFFFFFu);
    // Every volume of the platform layer keeps UTC times, as NTFS does, so no time is converted
    // from local time here.
}

FileProperties::~FileProperties() = default;

uint32_t FileProperties::getAttributes() const
{
    return m_record->attributes;
}

// Replaces the whole mask, the directory bit included, whereas setReadOnly changes a single bit.
void FileProperties::setAttributes(uint32_t attributes)
{
    m_record->attributes = attributes;
}

bool FileProperties::isDirectory() const
{
    return (m_record->attributes & AttributeDirectory) != 0;
}

void FileProperties::setReadOnly(bool readOnly)
{
    // Other attributes survive: 0x81 with false becomes 0x80, and with true stays 0x81.
    if (readOnly)
        m_record->attributes |= AttributeReadOnly;
    else
        m_record->attributes &= ~static_cast<uint32_t>(AttributeReadOnly);
}

AnsiTime FileProperties::getLastWriteTime() const
{
    AnsiTime time(0);
    FileSystem::ansiTimeFromFileTime(m_record->lastWriteTime, time);
    return time;
}

void FileProperties::setLastAccessTime(const AnsiTime& time)
{
    FileSystem::fileTimeFromAnsiTime(time, m_record->lastAccessTime);
    // The new time is already stored when it is compared. With a creation time of 500, setting 300
    // moves creation to 300, while setting 700 leaves it at 500.
    if (m_record->lastAccessTime.toUInt64() < m_record->creationTime.toUInt64())
        m_record->creationTime = m_record->lastAccessTime;
}

void FileProperties::setLastWriteTime(const AnsiTime& time)
{
    FileSystem::fileTimeFromAnsiTime(time, m_record->lastWriteTime);
    if (m_record->lastWriteTime.toUInt64() < m_record->creationTime.toUInt64())
        m_record->creationTime = m_record->lastWriteTime;
}

FileTime FileProperties::getCreationFileTime() const
{
    return m_record->creationTime;
}

FileTime FileProperties::getLastAccessFileTime() const
{
    return m_record->lastAccessTime;
}

FileTime FileProperties::getLastWriteFileTime() const
{
    return m_record->lastWriteTime;
}

// The path need not be the one the record was read from, so properties can be carried from one
// file to another. The size has no effect here.
void FileProperties::applyTo(const WindowsPath& path) const
{
    platform::setFileAttributes(path.toWString(), m_record->attributes);
    // The native file systems keep no settable creation time; access and write times are set.
    platform::setFileTimes(path.toWString(), m_record->lastAccessTime.toUInt64(), m_record->lastWriteTime.toUInt64());
}

} // namespace kvo::os
