#pragma once

#include <cstddef>
#include <cstdint>

namespace kvo::util {

// The running CRC-32 (ISO 3309, as zlib computes it) of the bytes of one ZIP entry.
class Crc32
{
public:
    Crc32() = default;

    uint32_t update(const void* bytes, size_t count);
    uint32_t getValue() const { return m_value; }
    void reset() { m_value = 0; }

private:
    uint32_t m_value = 0;
};

} // namespace kvo::util
