#pragma once

#include "kvo/base/smartbody.h"

#include <cstdint>

namespace kvo::base {

// The framework's byte stream: reading, writing and positioning bytes. Sizes and
// positions are 64-bit; a single read or write moves at most 4 GiB - 1 bytes.
class StreamBase : public SmartBody
{
public:
    virtual uint64_t getSize() = 0;
    virtual void setPosition(uint64_t position) = 0;
    virtual uint64_t getPosition() = 0;
    virtual uint32_t read(void* buffer, uint32_t count) = 0;
    virtual uint64_t copyFrom(StreamBase& source, uint32_t blockSize);
    virtual void write(const char* data, uint32_t count);
    // Writes count wide characters as UTF-16LE, as Windows would (a character above
    // U+FFFF becomes a surrogate pair).
    virtual void write(const wchar_t* data, uint32_t count);
    virtual void write(const void* data, uint32_t count) = 0;
    virtual void close() = 0;
    virtual void flush() = 0;
    virtual bool isOpen() = 0;
    // Cuts the stream at the current position, where the stream can do so.
    virtual void truncate();
    // At most this many bytes can still be read: a stream whose size is only claimed (a ZIP
    // entry, inflated data) answers what its source can really deliver. Sizes read from the
    // data are checked against it before anything is allocated for them.
    virtual uint64_t getReadBound();
};

// Copies the rest of the source into the target in blocks; returns the bytes copied.
uint64_t copyStream(StreamBase& source, StreamBase& target, uint32_t blockSize);

} // namespace kvo::base
