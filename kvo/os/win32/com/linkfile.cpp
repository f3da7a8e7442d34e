// kvo/os/win32/com/linkfile.cpp
#include "kvo/os/win32/com/linkfile.h"

#include "kvo/base/storage/filestream.h"
#include "kvo/base/utf16.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/os/messages.h"
#include "kvo/os/windowspath.h"

namespace kvo::os::win32::com {

namespace {

// Header flags.
constexpr uint32_t HasLinkInfo = 0x02;
// The bits from here to HasIconLocation each announce one counted text after the header. A reader
// finds the texts by these bits alone, so a bit must be set exactly when its text is written.
constexpr uint32_t HasName = 0x04;
constexpr uint32_t HasRelativePath = 0x08;
constexpr uint32_t HasWorkingDir = 0x10;
constexpr uint32_t HasArguments = 0x20;
constexpr uint32_t HasIconLocation = 0x40;
constexpr uint32_t IsUnicode = 0x80;

// The fixed header is 76 bytes: 4 for its size, 16 for the class id, 4 for flags, 4 for
// attributes, 24 for times, three more fields of 4, 2 for the hot key and 10 reserved.
constexpr uint32_t HeaderSize = 0x4C;
// {00021401-0000-0000-C000-000000000046} in its stored byte order.
constexpr unsigned char ShellLinkClassId[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
constexpr uint32_t ShowNormal = 1;
constexpr uint32_t VolumeIdAndLocalBasePath = 0x01;
constexpr uint32_t DriveFixed = 3;
// With the Unicode offsets, so that a path outside the ANSI code page survives.
constexpr uint32_t LinkInfoHeaderSize = 0x24;

// Appends the low 16 bits, lowest byte first, whatever the machine's own byte order; higher bits
// are dropped.
void putU16(std::string& bytes, uint32_t value)
{
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void putU32(std::string& bytes, uint32_t value)
{
    // The low half goes first, so 0x12345678 is stored as 78 56 34 12.
    putU16(bytes, value & 0xFFFF);
    putU16(bytes, value >> 16);
}

// Overwrites four bytes that must already be there; it does not lengthen the text. It serves sizes
// that are known only once the block is built.
void setU32(std::string& bytes, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Adds neither a count nor a terminator; the callers supply the one their part of the format
// needs.
std::string utf16(const std::wstring& text)
{
    std::string bytes;
    kvo::base::appendUtf16Le(bytes, text.data(), text.size());
    return bytes;
}

// The path in the ANSI code page (Windows-1252, taken as Latin-1); other characters become
// '?', as Windows does. The Unicode form beside it keeps them.
std::string ansi(const std::wstring& text)
{
    std::string bytes;
    for (wchar_t c : text)
        bytes.push_back(static_cast<uint32_t>(c) <= 0xFF ? static_cast<char>(c) : '?');
    return bytes;
}

// Reports the text as a failed write of the link file.
[[noreturn]] void failTooLong(const os::WindowsPath& linkPath)
{
    throw kvo::makeException(os::msg::ErrorWritingData, {kvo::toNoTranslateText(linkPath.toWString())},
                             KVO_HERE(os::FNC_write, os::CLS_File));
}

// A counted UTF-16 text of the string data.
void putCountedText(std::string& bytes, const std::wstring& text, const os::WindowsPath& linkPath)
{
    const std::string units = utf16(text);
    // The count field has 16 bits and counts UTF-16 units, not characters: a character outside the
    // basic plane takes two. The limit is therefore checked after the conversion.
    if (units.size() / 2 > 0xFFFF)
        failTooLong(linkPath);
    putU16(bytes, static_cast<uint32_t>(units.size() / 2));
    bytes += units;
}

// Local path information of a target on a drive (C:\...).
std::string linkInfo(const std::wstring& target)
{
    std::string volumeId;
    putU32(volumeId, 0);            // size, set below
    putU32(volumeId, DriveFixed);
    putU32(volumeId, 0);            // drive serial number
    putU32(volumeId, 0x10);         // the label follows the four fields
    volumeId.push_back('\0');       // empty label
    // Four fields of 4 bytes and the label's terminator make 17.
    setU32(volumeId, 0, static_cast<uint32_t>(volumeId.size()));

    // The paths carry no length, so each needs its terminator: one zero byte here, two in the
    // UTF-16 form. The suffixes are empty because the base path already holds the whole target.
    const std::string basePath = ansi(target) + '\0';
    const std::string suffix(1, '\0');
    const std::string basePathUnicode = utf16(target) + std::string(2, '\0');
    const std::string suffixUnicode(2, '\0');

    // Each offset counts from the start of this block and is the previous offset plus the previous
    // part's size. For C:\a.exe (8 characters) they are 36, 53, 62, 63 and 81, and the size is 83.
    // The order must match the one in which the parts are appended below.
    const uint32_t volumeIdOffset = LinkInfoHeaderSize;
    const uint32_t basePathOffset = volumeIdOffset + static_cast<uint32_t>(volumeId.size());
    const uint32_t suffixOffset = basePathOffset + static_cast<uint32_t>(basePath.size());
    const uint32_t basePathUnicodeOffset = suffixOffset + static_cast<uint32_t>(suffix.size());
    const uint32_t suffixUnicodeOffset = basePathUnicodeOffset + static_cast<uint32_t>(basePathUnicode.size());
    const uint32_t size = suffixUnicodeOffset + static_cast<uint32_t>(suffixUnicode.size());

    std::string bytes;
    // Nine fields of 4 bytes give the 36 bytes of LinkInfoHeaderSize; another field here has to
    // change that constant too, or all offsets shift.
    putU32(bytes, size);
    putU32(bytes, LinkInfoHeaderSize);
    putU32(bytes, VolumeIdAndLocalBasePath);
    putU32(bytes, volumeIdOffset);
    putU32(bytes, basePathOffset);
    putU32(bytes, 0);               // no network share
    putU32(bytes, suffixOffset);
    putU32(bytes, basePathUnicodeOffset);
    putU32(bytes, suffixUnicodeOffset);
    bytes += volumeId + basePath + suffix + basePathUnicode + suffixUnicode;
    return bytes;
}

// Asks for a colon and a backslash after the first character, so "C:app.exe" and a network path
// such as \\server\share do not count.
bool isOnDrive(const std::wstring& path)
{
    return path.size() >= 3 && path[1] == L':' && path[2] == L'\\';
}

// The target relative to the link's folder, as the shell stores it (".\app.exe",
// "..\Program Files\app.exe"); empty when there is none.
std::wstring relativePath(const std::wstring& target, const os::WindowsPath& linkPath)
{
    if (!isOnDrive(target) || !isOnDrive(linkPath.toWString()))
        return {};
    os::WindowsPath folder;
    folder.setToDirectoryOf(linkPath);
    os::WindowsPath relative(target);
    // A result that is still absolute cannot be stored as a relative path and counts as none.
    if (!relative.makeRelative(folder, true) || relative.isAbsolute())
        return {};
    const std::wstring text = relative.toWString();
    // A path that climbs with ".." already says where it starts; one below the link's folder gets
    // ".\" in front.
    return text.compare(0, 2, L"..") == 0 ? text : L".\\" + text;
}

} // namespace

std::string encodeLinkFile(const LinkFileData& data, const os::WindowsPath& linkPath)
{
    // Worked out before the flags, because the header precedes the texts and has to tell whether
    // this one follows.
    const std::wstring relative = relativePath(data.path, linkPath);
    const bool withLinkInfo = isOnDrive(data.path);

    // Set in every link, as putCountedText writes nothing but UTF-16.
    uint32_t flags = IsUnicode;
    if (withLinkInfo)
        flags |= HasLinkInfo;
    if (!data.description.empty())
        flags |= HasName;
    if (!relative.empty())
        flags |= HasRelativePath;
    if (!data.workingDirectory.empty())
        flags |= HasWorkingDir;
    if (!data.arguments.empty())
        flags |= HasArguments;
    if (!data.iconLocation.empty())
        flags |= HasIconLocation;

    std::string bytes;
    putU32(bytes, HeaderSize);
    bytes.append(reinterpret_cast<const char*>(ShellLinkClassId), sizeof(ShellLinkClassId));
    putU32(bytes, flags);
    putU32(bytes, 0);                                   // file attributes
    bytes.append(24, '\0');                             // creation, access and write times
    putU32(bytes, 0);                                   // file size
    // A negative index keeps its bit pattern: -5 is stored as 0xFFFFFFFB.
    putU32(bytes, static_cast<uint32_t>(data.iconIndex));
    putU32(bytes, ShowNormal);
    putU16(bytes, 0);                                   // no hot key
    bytes.append(10, '\0');                             // reserved

    // The link information has to come between the header and the string data.
    if (withLinkInfo)
        bytes += linkInfo(data.path);
    // The string data, in the format's order.
    if (flags & HasName)
        putCountedText(bytes, data.description, linkPath);
    if (flags & HasRelativePath)
        putCountedText(bytes, relative, linkPath);
    if (flags & HasWorkingDir)
        putCountedText(bytes, data.workingDirectory, linkPath);
    if (flags & HasArguments)
        putCountedText(bytes, data.arguments, linkPath);
    if (flags & HasIconLocation)
        putCountedText(bytes, data.iconLocation, linkPath);
    putU32(bytes, 0);                                   // no extra data blocks
    return bytes;
}

void writeLinkFile(const LinkFileData& data, const os::WindowsPath& linkPath)
{
    // Encoding comes before the file is opened for truncation, so a text that is too long throws
    // while an existing link file is still untouched.
    const std::string bytes = encodeLinkFile(data, linkPath);
    kvo::base::SmartItem<kvo::base::FileStream> stream(new kvo::base::FileStream());
    stream->open(linkPath, kvo::base::FileStream::WriteTruncate);
    stream->write(static_cast<const void*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    stream->close();
}

} // namespace kvo::os::win32::com
