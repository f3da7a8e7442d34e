/*
 * Runs zlib's raw deflate or inflate between a caller and an inner stream, in one direction fixed
 * at construction. Reading pulls compressed blocks from the inner stream and inflates them into
 * the caller's buffer; writing deflates the caller's bytes into the internal block and passes the
 * output on. Both depend on m_active, which is set once zlib is initialised and cleared by end;
 * afterwards read returns 0 and write does nothing. A compressing stream has to be closed,
 * directly or by its destructor, because zlib holds back output until then.
 */
#include "kvo/util/zipstream.h"

#include "kvo/exception.h"
#include "kvo/util/messages.h"

#include <cstdint>

#include <zlib.h>

namespace kvo::util {

struct ZipStream::State
{
    // Zeroed because zlib's init functions read the allocator fields, where null selects the
    // default allocator.
    z_stream z {};
};

ZipStream::ZipStream(kvo::base::StreamBase* stream, int mode)
    : m_stream(stream)
    , m_state(new State)
    , m_mode(mode)
{
    z_stream& z = m_state->z;
    // Negative window bits select raw deflate with a 32 KB window and no zlib header or checksum,
    // as ZIP entries store it.
    const int result = (mode == Compress)
        ? ::deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY)
        : ::inflateInit2(&z, -15);
    if (result != Z_OK)
        throw kvo::makeException(msg::CorruptZipFile, KVO_HERE(FNC_ZipStream, CLS_ZipStream));
    m_active = true;
}

ZipStream::~ZipStream()
{
    try {
        close();
    } catch (const kvo::Exception&) {
        // the inner stream failed while the last output went out; nothing more can be done
    }
    // Does nothing if close got as far as ending zlib itself.
    end();
}

kvo::base::StreamBase& ZipStream::stream()
{
    return *m_stream;
}

void ZipStream::end()
{
    if (!m_active)
        return;
    // Cleared first so that the zlib state is released only once, however often close and the
    // destructor come here.
    m_active = false;
    if (m_mode == Compress)
        ::deflateEnd(&m_state->z);
    else
        ::inflateEnd(&m_state->z);
}

uint64_t ZipStream::getReadBound()
{
    // 1032:1 is the most deflate can expand (a 258-byte match in 2 bits); one match may still
    // be pending from the bytes already taken in.
    constexpr uint64_t MaximumRatio = 1032;
    constexpr uint64_t PendingMatch = 258;
    if (m_mode == Compress || !m_active)
        return 0;
    const uint64_t compressed = m_state->z.avail_in + stream().getReadBound();
    // Tested by division because the product itself could overflow. For 10 compressed bytes the
    // result below is 10 * 1032 + 258 = 10578.
    if (compressed > (UINT64_MAX - PendingMatch) / MaximumRatio)
        return UINT64_MAX;
    return compressed * MaximumRatio + PendingMatch;
}

void ZipStream::setPosition(uint64_t)
{
    throw kvo::makeException(msg::CanNotChangePosition, KVO_HERE(FNC_setPosition, CLS_ZipStream));
}

uint32_t ZipStream::read(void* buffer, uint32_t count)
{
    if (m_mode == Compress || !m_active || count == 0)
        return 0;
    kvo::base::StreamBase& inner = stream();
    z_stream& z = m_state->z;
    z.next_out = static_cast<Bytef*>(buffer);
    z.avail_out = count;
    while (z.avail_out > 0) {
        // Input left over from the previous call still lies in the block and is used up before a
        // refill. The compressed count therefore covers all bytes taken from the inner stream,
        // including any behind the end of the deflate data.
        if (z.avail_in == 0) {
            const uint32_t got = inner.read(block(), BufferSize);
            m_compressedCount += got;
            z.next_in = block();
            z.avail_in = got;
        }
        const int result = ::inflate(&z, Z_SYNC_FLUSH);
        if (result == Z_OK)
            continue;
        if (result == Z_STREAM_END || (result == Z_BUF_ERROR && z.avail_in == 0)) {
            // The end of the data; a stream cut short simply ends here and its reader's
            // size and CRC checks find out.
            end();
            break;
        }
        end();
        throw kvo::makeException(msg::CorruptZipFile, KVO_HERE(FNC_read, CLS_ZipStream));
    }
    // Less than count once the data ends: if 100 bytes were asked for and 40 stay unfilled, 60 are
    // delivered, and the next call returns 0.
    const uint32_t delivered = count - z.avail_out;
    m_uncompressedCount += delivered;
    return delivered;
}

void ZipStream::write(const void* data, uint32_t count)
{
    if (m_mode != Compress || !m_active)
        return;
    kvo::base::StreamBase& inner = stream();
    z_stream& z = m_state->z;
    z.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    z.avail_in = count;
    // Ends when zlib has taken all input, not when all output is out; a round may produce nothing,
    // and the rest follows with later writes or in close.
    while (z.avail_in > 0) {
        z.next_out = block();
        z.avail_out = BufferSize;
        ::deflate(&z, Z_NO_FLUSH);
        const uint32_t produced = BufferSize - z.avail_out;
        if (produced > 0) {
            inner.write(static_cast<const void*>(block()), produced);
            m_compressedCount += produced;
        }
    }
    m_uncompressedCount += count;
}

void ZipStream::close()
{
    if (!m_active)
        return;
    if (m_mode == Compress) {
        kvo::base::StreamBase& inner = stream();
        z_stream& z = m_state->z;
        z.next_in = nullptr;
        z.avail_in = 0;
        int result;
        // With Z_FINISH, deflate returns Z_OK while output is still waiting for room and
        // Z_STREAM_END after the last byte, so each round empties one block.
        do {
            z.next_out = block();
            z.avail_out = BufferSize;
            result = ::deflate(&z, Z_FINISH);
            const uint32_t produced = BufferSize - z.avail_out;
            if (produced > 0) {
                try {
                    inner.write(static_cast<const void*>(block()), produced);
                } catch (...) {
                    // Ending zlib here keeps the destructor's close from writing to the failed
                    // inner stream again.
                    end();
                    throw;
                }
                m_compressedCount += produced;
            }
        } while (result == Z_OK);
    }
    end();
}

} // namespace kvo::util
