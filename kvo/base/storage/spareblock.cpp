// kvo/base/storage/spareblock.cpp
#include "kvo/base/storage/spareblock.h"

#include <mutex>
#include <utility>
#include <vector>

namespace kvo::base {

namespace {

constexpr std::size_t KeptBlocks = 4;

struct Spares
{
    Spares() { blocks.reserve(KeptBlocks); }

    std::mutex lock;
    std::vector<std::unique_ptr<char[]>> blocks;
};

Spares& spares()
{
    // Never released: blocks may come back while the process ends.
    static Spares* const kept = new Spares;
    return *kept;
}

} // namespace

SpareBlock::SpareBlock()
{
    {
        Spares& kept = spares();
        const std::lock_guard<std::mutex> guard(kept.lock);
        if (!kept.blocks.empty()) {
            m_data = std::move(kept.blocks.back());
            kept.blocks.pop_back();
        }
    }
    if (!m_data)
        m_data.reset(new char[Size]);
}

SpareBlock::~SpareBlock()
{
    try {
        Spares& kept = spares();
        const std::lock_guard<std::mutex> guard(kept.lock);
        if (kept.blocks.size() < KeptBlocks)
            kept.blocks.push_back(std::move(m_data));   // within the reserved room: no allocation
    } catch (...) {
        // The block is simply freed.
    }
}

} // namespace kvo::base
