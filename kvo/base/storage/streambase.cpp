/*
 * Supplies the stream defaults that rest on a concrete stream's untyped write, getSize and
 * getPosition, and the block copy between two streams. The typed writes end in the untyped one,
 * and copyFrom hands over to copyStream, which gathers several reads in one buffer before it
 * writes.
 */
#include "kvo/base/storage/streambase.h"

#include "kvo/base/storage/spareblock.h"

#include "kvo/base/utf16.h"

#include <algorithm>
#include <memory>
#include <string>

namespace kvo::base {

uint64_t StreamBase::copyFrom(StreamBase& source, uint32_t blockSize)
{
    return copyStream(source, *this, blockSize);
}

void StreamBase::write(const char* data, uint32_t count)
{
    // The cast picks the untyped overload; without it this method would call itself.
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

uint64_t StreamBase::getReadBound()
{
    const uint64_t size = getSize();
    const uint64_t position = getPosition();
    // A position past the end yields 0 instead of wrapping round to a huge bound.
    return position < size ? size - position : 0;
}

uint64_t copyStream(StreamBase& source, StreamBase& target, uint32_t blockSize)
{
    if (blockSize == 0)
        blockSize = 4096;
    // Blocks are read at the size asked for and written in runs of several: a file target
    // takes a few large writes instead of many small ones.
    constexpr uint32_t RunSize = 64 * 1024;
    // A whole number of blocks: 4096 gives 65536, 3000 gives 21 blocks or 63000, and 100000 gives
    // a run of one block.
    const uint32_t run = blockSize * std::max<uint32_t>(1, RunSize / blockSize);
    SpareBlock spare;
    std::unique_ptr<char[]> own;
    if (run > SpareBlock::Size)
        own.reset(new char[run]);
    char* const block = own ? own.get() : spare.data();
    uint64_t total = 0;
    uint32_t held = 0;
    for (uint32_t count = source.read(block, blockSize); count != 0;
         count = source.read(block + held, blockSize)) {
        held += count;
        total += count;
        // Written out as soon as a full block no longer fits, so the next read cannot run past the
        // buffer, even after short reads.
        if (run - held < blockSize) {
            target.write(static_cast<const void*>(block), held);
            held = 0;
        }
    }
    if (held > 0)
        target.write(static_cast<const void*>(block), held);
    return total;
}

} // namespace kvo::base
