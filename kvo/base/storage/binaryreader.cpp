/*
 * Forwards each typed read to the decoder together with the stream, so the decoder decides the
 * width and the stream supplies the bytes. Both are held by counted references as long as the
 * reader lives.
 */
#include "kvo/base/storage/binaryreader.h"

#include "kvo/base/messages.h"
#include "kvo/exception.h"

namespace kvo::base {

BinaryReader::BinaryReader(StreamBase* stream)
    : m_stream(stream)
    , m_decoder(new NativeBinaryDecoder())
{
}

BinaryReader::BinaryReader(StreamBase* stream, BinaryDecoder* decoder)
    : m_stream(stream)
    , m_decoder(decoder)
{
}

uint32_t BinaryReader::read(double& value)
{
    return m_decoder->read(value, *m_stream);
}

uint32_t BinaryReader::read(unsigned int& value)
{
    return m_decoder->read(value, *m_stream);
}

uint32_t BinaryReader::read(bool& value)
{
    return m_decoder->read(value, *m_stream);
}

uint32_t BinaryReader::readULong(unsigned long& value)
{
    // The default decoder consumes four bytes here, even where unsigned long is eight bytes wide.
    return m_decoder->read(value, *m_stream);
}

uint32_t BinaryReader::readUShort(unsigned short& value)
{
    return m_decoder->read(value, *m_stream);
}

uint64_t BinaryReader::getRemaining()
{
    return m_stream->getReadBound();
}

void BinaryReader::checkRemaining(uint64_t count, uint32_t itemSize)
{
    const uint64_t remaining = getRemaining();
    // Dividing avoids the overflow that count * itemSize could cause: with 10 bytes left and items
    // of 4, 10 / 4 = 2, so a count of 3 throws. An itemSize of 0 skips the division and accepts
    // any count.
    if (itemSize != 0 && count > remaining / itemSize)
        throw kvo::makeException(msg::UnexpectedEndOfStream, KVO_HERE(FNC_checkRemaining, CLS_BinaryReader));
}

} // namespace kvo::base
