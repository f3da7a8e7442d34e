// kvo/base/storage/characterdecoder.h
#pragma once

#include "kvo/base/smartbody.h"

#include <cstdint>

namespace kvo::base {

class StreamBase;

// Turns the bytes of a stream into wide characters.
class CharacterDecoderBase : public SmartBody
{
public:
    // Decodes up to count characters into out; returns how many it stored, 0 at the end.
    virtual uint32_t decode(wchar_t* out, uint32_t count, StreamBase& stream) = 0;
};

// UTF-16LE, as Windows writes it. A surrogate pair becomes one character, also when a decode
// call ends between its halves; an unpaired surrogate is kept as it is and an odd last byte
// is consumed but not returned.
class Utf16Decoder : public CharacterDecoderBase
{
public:
    Utf16Decoder() = default;

    uint32_t decode(wchar_t* out, uint32_t count, StreamBase& stream) override;

private:
    // A code unit read ahead to look for a low surrogate, handed out by the next call.
    uint32_t m_pending = 0;
    bool m_hasPending = false;
};

// 7-bit ASCII: a byte at or above 0x80 becomes the replacement character, or fails without
// one ("Illegal character.").
class Ascii7BitDecoder : public CharacterDecoderBase
{
public:
    explicit Ascii7BitDecoder(char replacement);

    uint32_t decode(wchar_t* out, uint32_t count, StreamBase& stream) override;

private:
    char m_replacement;
};

} // namespace kvo::base
