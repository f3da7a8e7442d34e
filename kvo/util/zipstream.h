#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/spareblock.h"
#include "kvo/base/storage/streambase.h"

#include <memory>

namespace kvo::util {

// Raw deflate (RFC 1951) over an inner stream: compresses what is written (mode Compress)
// or decompresses what is read (mode Decompress). It cannot seek.
class ZipStream : public kvo::base::StreamBase
{
public:
    enum Mode { Decompress = 0, Compress = 1 };

    ZipStream(kvo::base::StreamBase* stream, int mode);
    ~ZipStream() override;
    ZipStream(const ZipStream&) = delete;
    ZipStream& operator=(const ZipStream&) = delete;

    using StreamBase::write;

    uint64_t getSize() override { return 0; }
    void setPosition(uint64_t position) override;
    uint64_t getPosition() override { return m_uncompressedCount; }
    uint32_t read(void* buffer, uint32_t count) override;
    void write(const void* data, uint32_t count) override;
    // Ends the zlib stream; a compressing stream writes its last output first.
    void close() override;
    void flush() override {}
    bool isOpen() override { return m_active; }
    // Inflated bytes still to come can be at most deflate's greatest ratio times the
    // compressed bytes left.
    uint64_t getReadBound() override;

    uint64_t getCompressedCount() const { return m_compressedCount; }
    uint64_t getUncompressedCount() const { return m_uncompressedCount; }

private:
    // Large blocks: extraction moves whole megabytes through here.
    static constexpr uint32_t BufferSize = kvo::base::SpareBlock::Size;

    struct State;

    kvo::base::StreamBase& stream();
    unsigned char* block() { return reinterpret_cast<unsigned char*>(m_buffer.data()); }
    void end();

    kvo::base::SmartItem<kvo::base::StreamBase> m_stream;
    std::unique_ptr<State> m_state;
    kvo::base::SpareBlock m_buffer;
    uint64_t m_compressedCount = 0;
    uint64_t m_uncompressedCount = 0;
    int m_mode;
    bool m_active = false;
};

} // namespace kvo::util
