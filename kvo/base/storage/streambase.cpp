#include "kvo/base/storage/streambase.h"

#include "kvo/base/utf16.h"

#include <memory>
#include <string>

namespace kvo::base {

uint64_t StreamBase::copyFrom(StreamBase& source, uint32_t blockSize)
{
    return copyStream(source, *this, blockSize);
}

void StreamBase::write(const char* data, uint32_t count)
{
    write(static_cast<const void*>(data), count);
}

void StreamBase::write(const wchar_t* data, uint32_t count)
{
    std::string bytes;
    appendUtf16Le(bytes, data, count);
    write(static_cast<const void*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
}

void StreamBase::truncate()
{
}

uint64_t copyStream(StreamBase& source, StreamBase& target, uint32_t blockSize)
{
    if (blockSize == 0)
        blockSize = 4096;
    std::unique_ptr<char[]> block(new char[blockSize]);
    uint64_t total = 0;
    for (uint32_t count = source.read(block.get(), blockSize); count != 0;
         count = source.read(block.get(), blockSize)) {
        target.write(static_cast<const void*>(block.get()), count);
        total += count;
    }
    return total;
}

} // namespace kvo::base
