#pragma once
// What the fuzz targets share: the input as the stream the readers take.
#include "kvo/base/storage/memorystream.h"

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The bytes in a stream of their own, positioned at the start.
inline kvo::base::SmartItem<kvo::base::MemoryStream> streamOf(const uint8_t* data, size_t size)
{
    kvo::base::SmartItem<kvo::base::MemoryStream> stream(new kvo::base::MemoryStream(4096));
    if (size > 0)
        stream->write(static_cast<const void*>(data), static_cast<uint32_t>(size));
    stream->setPosition(0);
    return stream;
}

} // namespace fuzz
