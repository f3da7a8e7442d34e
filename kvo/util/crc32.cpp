#include "kvo/util/crc32.h"

#include <zlib.h>

#include <algorithm>

namespace kvo::util {

uint32_t Crc32::update(const void* bytes, size_t count)
{
    // zlib counts in uInt; feed larger buffers in pieces.
    const auto* data = static_cast<const Bytef*>(bytes);
    while (count > 0) {
        const size_t piece = std::min<size_t>(count, 1u << 30);
        m_value = static_cast<uint32_t>(::crc32(m_value, data, static_cast<uInt>(piece)));
        data += piece;
        count -= piece;
    }
    return m_value;
}

} // namespace kvo::util
