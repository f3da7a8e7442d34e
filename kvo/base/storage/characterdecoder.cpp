/*
 * Decodes stream bytes into wide characters, either as little-endian 16-bit units or as single
 * 7-bit bytes. Each decode call reads what it needs and stores at most count characters. The
 * UTF-16 decoder carries one unit from call to call, so one decoder object has to stay with one
 * stream until its end.
 */
#include "kvo/base/storage/characterdecoder.h"

#include "kvo/base/messages.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/exception.h"

#include <vector>

namespace kvo::base {

namespace {

bool isHighSurrogate(uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Reads as many of count bytes as the stream delivers, also when it hands them out in pieces.
uint32_t readUpTo(unsigned char* buffer, uint32_t count, StreamBase& stream)
{
    uint32_t total = 0;
    while (total < count) {
        const uint32_t n = stream.read(buffer + total, count - total);
        if (n == 0)
            break;
        total += n;
    }
    return total;
}

} // namespace

// The result can be below count before the end of the stream, because a pair takes two units and
// gives one character. It is 0 only when count is 0 or no complete unit is left.
uint32_t Utf16Decoder::decode(wchar_t* out, uint32_t count, StreamBase& stream)
{
    if (count == 0)
        return 0;

    std::vector<uint32_t> units;
    units.reserve(count + 1);
    if (m_hasPending) {
        units.push_back(m_pending);
        m_hasPending = false;
    }
    // A pending unit takes one of the count places; with count 1 nothing is read here.
    const uint32_t wanted = count - static_cast<uint32_t>(units.size());
    if (wanted > 0) {
        std::vector<unsigned char> bytes(2 * static_cast<size_t>(wanted));
        const uint32_t n = readUpTo(bytes.data(), static_cast<uint32_t>(bytes.size()), stream);
        for (uint32_t i = 0; i + 1 < n; i += 2)
            units.push_back(bytes[i] | (bytes[i + 1] << 8u));
    }
    // A high surrogate at the end looks one unit ahead for its partner.
    if (!units.empty() && isHighSurrogate(units.back())) {
        unsigned char next[2];
        if (readUpTo(next, 2, stream) == 2)
            units.push_back(next[0] | (next[1] << 8u));
    }

    uint32_t stored = 0;
    size_t i = 0;
    while (i < units.size() && stored < count) {
        const uint32_t u = units[i];
        if (isHighSurrogate(u) && i + 1 < units.size() && isLowSurrogate(units[i + 1])) {
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
            out[stored++] = static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            i += 2;
        } else {
            out[stored++] = static_cast<wchar_t>(u);
            ++i;
        }
    }
    if (i < units.size()) {   // only the unit read ahead can be left over
        m_pending = units[i];
        m_hasPending = true;
    }
    return stored;
}

Ascii7BitDecoder::Ascii7BitDecoder(char replacement)
    : m_replacement(replacement)
{
}

uint32_t Ascii7BitDecoder::decode(wchar_t* out, uint32_t count, StreamBase& stream)
{
    if (count == 0)
        return 0;
    std::vector<unsigned char> bytes(count);
    // One read only, so a short delivery gives a short result.
    const uint32_t n = stream.read(bytes.data(), count);
    for (uint32_t i = 0; i < n; ++i) {
        if (bytes[i] < 0x80)
            out[i] = static_cast<wchar_t>(bytes[i]);
        else if (m_replacement != 0)
            out[i] = static_cast<wchar_t>(static_cast<unsigned char>(m_replacement));
        else
            throw kvo::makeException(msg::IllegalCharacter, KVO_HERE(FNC_decode, CLS_Ascii7BitDecoder));
    }
    return n;
}

} // namespace kvo::base
