/*
 * Passes bytes between a caller and an inner stream through one set of cipher keys. The keys
 * advance with every byte and are not rewound here, so data has to run strictly forward.
 */
#include "kvo/util/zipdecryptionstream.h"

#include <algorithm>
#include <cstring>

namespace kvo::util {

ZipDecryptionStream::ZipDecryptionStream(kvo::base::StreamBase* stream,
                                         std::unique_ptr<ZipCipherKeys> keys)
    : m_stream(stream)
    , m_keys(std::move(keys))
{
}

kvo::base::StreamBase& ZipDecryptionStream::stream()
{
    return *m_stream;
}

uint64_t ZipDecryptionStream::getSize()
{
    return stream().getSize();
}

uint64_t ZipDecryptionStream::getReadBound()
{
    return stream().getReadBound();
}

uint32_t ZipDecryptionStream::read(void* buffer, uint32_t count)
{
    const uint32_t got = stream().read(buffer, count);
    // Only the bytes really delivered are decrypted; running over the whole count would put the
    // keys out of step after a short read.
    m_keys->decrypt(buffer, got);
    return got;
}

void ZipDecryptionStream::write(const void* data, uint32_t count)
{
    kvo::base::StreamBase& inner = stream();
    if (!m_buffer)
        m_buffer.reset(new char[BufferSize]);
    const char* in = static_cast<const char*>(data);
    while (count > 0) {
        // The buffer limits each round: 10000 bytes go out as 4096, 4096 and 1808.
        const uint32_t chunk = std::min(count, BufferSize);
        std::memcpy(m_buffer.get(), in, chunk);
        m_keys->encrypt(m_buffer.get(), chunk);
        inner.write(static_cast<const void*>(m_buffer.get()), chunk);
        in += chunk;
        count -= chunk;
    }
}

void ZipDecryptionStream::flush()
{
    stream().flush();
}

bool ZipDecryptionStream::isOpen()
{
    return stream().isOpen();
}

} // namespace kvo::util
