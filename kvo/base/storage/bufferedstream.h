#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/streambase.h"

#include <memory>

namespace kvo::base {

// A read-ahead and write-behind buffer over another stream. It switches between reading and
// writing through the position, so that the logical position survives the switch.
class BufferedStream : public StreamBase
{
public:
    BufferedStream(StreamBase* stream, uint32_t bufferSize, bool readMode);
    ~BufferedStream() override;
    BufferedStream(const BufferedStream&) = delete;
    BufferedStream& operator=(const BufferedStream&) = delete;

    using StreamBase::write;

    uint64_t getSize() override;
    void setPosition(uint64_t position) override;
    uint64_t getPosition() override;
    uint32_t read(void* buffer, uint32_t count) override;
    void write(const void* data, uint32_t count) override;
    void close() override;
    void flush() override;
    bool isOpen() override;
    void truncate() override;
    uint64_t getReadBound() override;

protected:
    StreamBase& stream();
    SmartItem<StreamBase>& streamItem() { return m_stream; }

private:
    void writePending();
    void switchToRead();
    void switchToWrite();

    SmartItem<StreamBase> m_stream;
    std::unique_ptr<char[]> m_buffer;
    uint32_t m_fill = 0;
    uint32_t m_bufferSize;
    uint32_t m_offset = 0;
    bool m_readMode;
};

} // namespace kvo::base
