/*
 * Writes values to a stream as bare bytes and returns how many bytes each one takes. Numbers are
 * first brought to an unsigned type of fixed width and then go through writeLittleEndian; strings
 * go to the stream directly, without length or terminator, so a reader must learn their length
 * some other way. The order of the calls alone sets the layout. Text whose byte count exceeds 32
 * bits, and long values that do not fit in 32 bits, throw before any byte is written.
 */
#include "kvo/base/storage/binaryencoder.h"

#include "kvo/base/messages.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/exception.h"

#include <cstring>
#include <cwchar>
#include <limits>
#include <type_traits>

namespace kvo::base {

namespace {

// Little-endian bytes of an unsigned value of the given width.
template <typename T>
uint32_t writeLittleEndian(T value, StreamBase& stream)
{
    // Callers convert signed values first, so the shifts below work on a plain bit pattern with no
    // sign to extend.
    static_assert(std::is_unsigned_v<T>);
    unsigned char bytes[sizeof(T)];
    // Shifting takes the lowest byte first whatever the host's byte order: the 16-bit value 0x1234
    // becomes 34 12.
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    stream.write(static_cast<const void*>(bytes), static_cast<uint32_t>(sizeof(T)));
    return static_cast<uint32_t>(sizeof(T));
}

} // namespace

uint32_t NativeBinaryEncoder::writeByteOrderMark(StreamBase& stream)
{
    // The stream receives 04 03 02 01.
    return write(0x01020304u, stream);
}

uint32_t NativeBinaryEncoder::write(const void* pointer, StreamBase& stream)
{
    // A Windows build writes its 4-byte pointer; the value means nothing once read back, so
    // the low 32 bits keep the layout.
    return writeLittleEndian(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer)), stream);
}

uint32_t NativeBinaryEncoder::write(const char* text, StreamBase& stream)
{
    // The text must be null-terminated and ends at its first null; the std::string overload also
    // writes embedded nulls.
    const size_t length = std::strlen(text);
    if (length == 0)
        return 0;
    // The stream takes a 32-bit count; without this check a length of 4294967297 would be cut to
    // 1.
    if (length > std::numeric_limits<uint32_t>::max())
        throw kvo::makeException(msg::ErrorWritingStream, KVO_HERE(FNC_write, CLS_NativeBinaryEncoder));
    stream.write(text, static_cast<uint32_t>(length));
    return static_cast<uint32_t>(length);
}

uint32_t NativeBinaryEncoder::write(const wchar_t* text, StreamBase& stream)
{
    // The copy gives the text a length and passes it through the size check of the wstring
    // overload.
    return write(std::wstring(text), stream);
}

uint32_t NativeBinaryEncoder::write(const std::string& text, StreamBase& stream)
{
    if (text.empty())
        return 0;
    if (text.size() > std::numeric_limits<uint32_t>::max())
        throw kvo::makeException(msg::ErrorWritingStream, KVO_HERE(FNC_write, CLS_NativeBinaryEncoder));
    stream.write(text.data(), static_cast<uint32_t>(text.size()));
    return static_cast<uint32_t>(text.size());
}

uint32_t NativeBinaryEncoder::write(const std::wstring& text, StreamBase& stream)
{
    // UTF-16LE code units, as Windows holds them: a character above U+FFFF takes four bytes.
    if (text.empty())
        return 0;
    // Summed in 64 bits so that the total cannot wrap before it is compared with the 32-bit limit.
    uint64_t bytes = 0;
    // Where wchar_t is 32 bits wide, "a" followed by U+1F600 counts 2 + 4 = 6 bytes. Where it is
    // 16 bits wide, the two surrogates count 2 each, which gives the same total.
    for (wchar_t c : text)
        bytes += (static_cast<uint32_t>(c) >= 0x10000 && static_cast<uint32_t>(c) <= 0x10FFFF) ? 4 : 2;
    if (bytes > std::numeric_limits<uint32_t>::max())
        throw kvo::makeException(msg::ErrorWritingStream, KVO_HERE(FNC_write, CLS_NativeBinaryEncoder));
    // The stream is given the length in characters, while the caller gets the count in bytes: 2
    // and 6 in the example above.
    stream.write(text.data(), static_cast<uint32_t>(text.size()));
    return static_cast<uint32_t>(bytes);
}

uint32_t NativeBinaryEncoder::write(double value, StreamBase& stream)
{
    uint64_t bits;
    // Copies the bit pattern, as a cast would convert the number instead. 1.0 is
    // 0x3FF0000000000000 and ends in the bytes F0 3F.
    std::memcpy(&bits, &value, sizeof(bits));
    return writeLittleEndian(bits, stream);
}

uint32_t NativeBinaryEncoder::write(float value, StreamBase& stream)
{
    uint32_t bits;
    // As for double, but in four bytes: 1.0f is 0x3F800000, written as 00 00 80 3F.
    std::memcpy(&bits, &value, sizeof(bits));
    return writeLittleEndian(bits, stream);
}

uint32_t NativeBinaryEncoder::write(unsigned long long value, StreamBase& stream)
{
    // Takes eight bytes, a width for which BinaryDecoder declares no integer read.
    return writeLittleEndian(static_cast<uint64_t>(value), stream);
}

uint32_t NativeBinaryEncoder::write(unsigned long value, StreamBase& stream)
{
    // The framework's unsigned long is 32 bits wide; a wider value would be written wrongly.
    if (value > std::numeric_limits<uint32_t>::max())
        throw kvo::makeException(msg::CanNotConvert, KVO_HERE(FNC_write, CLS_NativeBinaryEncoder));
    return writeLittleEndian(static_cast<uint32_t>(value), stream);
}

uint32_t NativeBinaryEncoder::write(unsigned int value, StreamBase& stream)
{
    return writeLittleEndian(static_cast<uint32_t>(value), stream);
}

uint32_t NativeBinaryEncoder::write(long long value, StreamBase& stream)
{
    // The conversion to unsigned keeps the two's complement bits, so -1 is written as eight FF
    // bytes.
    return writeLittleEndian(static_cast<uint64_t>(value), stream);
}

uint32_t NativeBinaryEncoder::write(long value, StreamBase& stream)
{
    // The framework's long is 32 bits wide; a wider value would be written wrongly.
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw kvo::makeException(msg::CanNotConvert, KVO_HERE(FNC_write, CLS_NativeBinaryEncoder));
    // The range is checked above, so narrowing keeps the value: -2 becomes FE FF FF FF.
    return writeLittleEndian(static_cast<uint32_t>(static_cast<int32_t>(value)), stream);
}

uint32_t NativeBinaryEncoder::write(int value, StreamBase& stream)
{
    return writeLittleEndian(static_cast<uint32_t>(value), stream);
}

uint32_t NativeBinaryEncoder::write(unsigned short value, StreamBase& stream)
{
    return writeLittleEndian(static_cast<uint16_t>(value), stream);
}

uint32_t NativeBinaryEncoder::write(short value, StreamBase& stream)
{
    return writeLittleEndian(static_cast<uint16_t>(value), stream);
}

uint32_t NativeBinaryEncoder::write(unsigned char value, StreamBase& stream)
{
    return writeLittleEndian(static_cast<uint8_t>(value), stream);
}

uint32_t NativeBinaryEncoder::write(char value, StreamBase& stream)
{
    // char may be signed; the cast keeps its byte, so -1 is written as FF.
    return writeLittleEndian(static_cast<uint8_t>(value), stream);
}

uint32_t NativeBinaryEncoder::write(bool value, StreamBase& stream)
{
    // Writes exactly 0 or 1, although the decoder takes any value but 0 as true.
    return writeLittleEndian(static_cast<uint8_t>(value ? 1 : 0), stream);
}

} // namespace kvo::base
