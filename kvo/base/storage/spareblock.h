// kvo/base/storage/spareblock.h
#pragma once

#include <cstddef>
#include <memory>

namespace kvo::base {

// A block for copying and (de)compressing streams, lent from a few the process keeps and given
// back when it goes. Extraction opens hundreds of entries in a row: blocks freed after each one
// make the allocator return the heap's top to the system and fetch it again for the next.
class SpareBlock
{
public:
    static constexpr std::size_t Size = 64 * 1024;

    SpareBlock();
    ~SpareBlock();
    SpareBlock(const SpareBlock&) = delete;
    SpareBlock& operator=(const SpareBlock&) = delete;

    char* data() const { return m_data.get(); }

private:
    std::unique_ptr<char[]> m_data;
};

} // namespace kvo::base
