#include "kvo/base/storage/binarydecoder.h"

#include "kvo/base/messages.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/base/utf16.h"
#include "kvo/exception.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace kvo::base {

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "BIN-NATIVE is read on a little-endian host");

// A claimed string length is never allocated up front: bytes are fetched in blocks of this
// size, so a length read from damaged data costs no more memory than the data holds.
constexpr uint32_t BlockSize = 4096;

} // namespace

uint32_t NativeBinaryDecoder::readUpTo(void* buffer, uint32_t count, StreamBase& stream)
{
    // A stream may deliver less than asked before its end; keep asking until it says 0.
    auto* target = static_cast<char*>(buffer);
    uint32_t total = 0;
    while (total < count) {
        const uint32_t n = stream.read(target + total, count - total);
        if (n == 0)
            break;
        total += n;
    }
    return total;
}

uint32_t NativeBinaryDecoder::read(std::wstring& value, StreamBase& stream)
{
    // One read counts its bytes in 32 bits.
    const uint64_t wanted = std::min<uint64_t>(2 * static_cast<uint64_t>(value.size()), UINT32_MAX);
    std::string bytes;
    char block[BlockSize];
    while (bytes.size() < wanted) {
        const auto ask = static_cast<uint32_t>(std::min<uint64_t>(BlockSize, wanted - bytes.size()));
        const uint32_t n = readUpTo(block, ask, stream);
        bytes.append(block, n);
        if (n < ask)
            break;
    }
    const std::wstring text = fromUtf16Le(bytes.data(), bytes.size());
    value.replace(0, bytes.size() / 2, text);
    return static_cast<uint32_t>(bytes.size());
}

uint32_t NativeBinaryDecoder::read(std::string& value, StreamBase& stream)
{
    // The caller gave the string its length, so the bytes go straight into it.
    const auto wanted = static_cast<uint32_t>(std::min<uint64_t>(value.size(), UINT32_MAX));
    uint32_t total = 0;
    while (total < wanted) {
        const uint32_t ask = std::min(BlockSize, wanted - total);
        const uint32_t n = readUpTo(value.data() + total, ask, stream);
        total += n;
        if (n < ask)
            break;
    }
    return total;
}

template <typename Stored, typename T>
uint32_t NativeBinaryDecoder::readValue(T& value, StreamBase& stream)
{
    // As a Windows build reads straight into the value's memory, the bytes that arrive before
    // the end are kept in the value even when the read fails.
    unsigned char bytes[sizeof(Stored)];
    const uint32_t n = readUpTo(bytes, sizeof(Stored), stream);
    if (n == 0)
        throw kvo::makeException(msg::UnexpectedEndOfStream, KVO_HERE(FNC_read, CLS_NativeBinaryDecoder));
    Stored stored;
    if (n == sizeof(Stored)) {
        std::memcpy(&stored, bytes, sizeof(Stored));
    } else {
        // A cut-short value: its first bytes replace those of the caller's value.
        stored = static_cast<Stored>(value);
        std::memcpy(&stored, bytes, std::min<size_t>(n, sizeof(Stored) - 1));
    }
    if constexpr (std::is_same_v<T, bool>)
        value = stored != 0;
    else
        value = static_cast<T>(stored);
    if (n != sizeof(Stored))
        throw kvo::makeException(msg::UnexpectedEndOfStream, KVO_HERE(FNC_read, CLS_NativeBinaryDecoder));
    return n;
}

uint32_t NativeBinaryDecoder::read(double& value, StreamBase& stream) { return readValue<double>(value, stream); }
uint32_t NativeBinaryDecoder::read(float& value, StreamBase& stream) { return readValue<float>(value, stream); }
uint32_t NativeBinaryDecoder::read(unsigned long& value, StreamBase& stream) { return readValue<uint32_t>(value, stream); }
uint32_t NativeBinaryDecoder::read(unsigned int& value, StreamBase& stream) { return readValue<uint32_t>(value, stream); }
uint32_t NativeBinaryDecoder::read(long& value, StreamBase& stream) { return readValue<int32_t>(value, stream); }
uint32_t NativeBinaryDecoder::read(int& value, StreamBase& stream) { return readValue<int32_t>(value, stream); }
uint32_t NativeBinaryDecoder::read(unsigned short& value, StreamBase& stream) { return readValue<uint16_t>(value, stream); }
uint32_t NativeBinaryDecoder::read(short& value, StreamBase& stream) { return readValue<int16_t>(value, stream); }
uint32_t NativeBinaryDecoder::read(unsigned char& value, StreamBase& stream) { return readValue<uint8_t>(value, stream); }
uint32_t NativeBinaryDecoder::read(char& value, StreamBase& stream) { return readValue<char>(value, stream); }
uint32_t NativeBinaryDecoder::read(bool& value, StreamBase& stream) { return readValue<uint8_t>(value, stream); }

} // namespace kvo::base
