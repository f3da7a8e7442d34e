// kvo/base/storage/binaryreader.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/binarydecoder.h"
#include "kvo/base/storage/streambase.h"

#include <cstdint>

namespace kvo::base {

// Pairs a stream with a binary decoder ("BIN-NATIVE" unless told otherwise).
class BinaryReader : public SmartBody
{
public:
    explicit BinaryReader(StreamBase* stream);
    BinaryReader(StreamBase* stream, BinaryDecoder* decoder);

    SmartItem<BinaryDecoder> getDecoder() const { return m_decoder; }

    uint32_t read(double& value);
    uint32_t read(unsigned int& value);
    // One byte; any value but 0 is true.
    uint32_t read(bool& value);
    uint32_t readULong(unsigned long& value);
    uint32_t readUShort(unsigned short& value);

    // Bytes the stream can still deliver at most (not what a header claims).
    uint64_t getRemaining();
    // A count read from the data is checked before anything is allocated for it: fails with
    // "Unexpected end of stream." when count items of itemSize bytes cannot follow.
    void checkRemaining(uint64_t count, uint32_t itemSize);

private:
    SmartItem<StreamBase> m_stream;
    SmartItem<BinaryDecoder> m_decoder;
};

} // namespace kvo::base
