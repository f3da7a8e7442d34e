#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/streambase.h"

namespace kvo::base {

// A window of fixed length over another stream, beginning where that stream stands when
// the window is made. Nothing outside the window is ever read or written.
class SliceStream : public StreamBase
{
public:
    SliceStream(StreamBase* stream, uint64_t size);

    using StreamBase::write;

    uint64_t getSize() override { return m_size; }
    void setPosition(uint64_t position) override;
    uint64_t getPosition() override { return m_position; }
    uint32_t read(void* buffer, uint32_t count) override;
    void write(const void* data, uint32_t count) override;
    void close() override;
    void flush() override;
    bool isOpen() override;
    uint64_t getReadBound() override;

private:
    StreamBase& stream();
    void placeInner(StreamBase& inner);

    SmartItem<StreamBase> m_stream;
    uint64_t m_start = 0;
    uint64_t m_size;
    uint64_t m_position = 0;
};

} // namespace kvo::base
