// kvo/app/install/hmacsha256.cpp
#include "kvo/app/install/hmacsha256.h"

#include <algorithm>
#include <cstring>

namespace kvo::app::install {

namespace {

// One constant per round, added in compress. Values and order are fixed by SHA-256; a change to
// either gives other digests.
constexpr std::array<uint32_t, 64> roundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr size_t BlockSize = 64;

// bits must lie in 1 to 31, as a count of 0 would shift left by the full 32 bits, which is
// undefined. The calls here use 2 to 25.
inline uint32_t rotateRight(uint32_t value, unsigned bits)
{
    return (value >> bits) | (value << (32 - bits));
}

} // namespace

Sha256::Sha256()
    : m_state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}
{
}

// The bytes waiting in m_block are counted by m_length modulo 64, so there is no second counter to
// keep in step. With 40 bytes waiting and 100 arriving, 24 complete the block, 64 are compressed
// straight from the caller's memory and 12 wait in m_block.
void Sha256::update(const void* data, size_t length)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    size_t used = static_cast<size_t>(m_length % BlockSize);
    m_length += length;
    if (used != 0) {
        const size_t taken = std::min(length, BlockSize - used);
        std::memcpy(m_block.data() + used, bytes, taken);
        bytes += taken;
        length -= taken;
        // The block is still short, and compress must see 64 real bytes.
        if (used + taken < BlockSize)
            return;
        compress(m_block.data());
    }
    for (; length >= BlockSize; bytes += BlockSize, length -= BlockSize)
        compress(bytes);
    // Nothing is waiting at this point, so the rest, under 64 bytes, goes to the start of m_block.
    if (length != 0)
        std::memcpy(m_block.data(), bytes, length);
}

Sha256::Digest Sha256::finish()
{
    // Taken before the padding, because update adds the padding bytes to m_length too.
    const uint64_t bits = m_length * 8;
    const uint8_t one = 0x80;
    update(&one, 1);
    static const std::array<uint8_t, BlockSize> zeros{};
    const size_t used = static_cast<size_t>(m_length % BlockSize);
    // Zeros up to 8 bytes before a block's end, leaving room for the length. A 3-byte message
    // stands at 4 after the marker and gets 52 zeros; a 60-byte one stands at 61, too far, and
    // gets 59 to reach 120 in a second block. The most needed is 63, which the zeros array covers.
    update(zeros.data(), (used <= BlockSize - 8 ? BlockSize - 8 : 2 * BlockSize - 8) - used);
    std::array<uint8_t, 8> length;
    for (size_t i = 0; i < 8; ++i)
        length[i] = static_cast<uint8_t>(bits >> (56 - 8 * i));
    // These 8 bytes complete the block, so update compresses it and m_state is final.
    update(length.data(), length.size());
    Digest digest;
    for (size_t i = 0; i < m_state.size(); ++i)
        for (size_t j = 0; j < 4; ++j)
            digest[4 * i + j] = static_cast<uint8_t>(m_state[i] >> (24 - 8 * j));
    return digest;
}

// Reads 64 bytes one at a time, high byte first, so neither the alignment of block nor the
// machine's byte order matters.
void Sha256::compress(const uint8_t* block)
{
    std::array<uint32_t, 64> w;
    for (size_t i = 0; i < 16; ++i)
        w[i] = static_cast<uint32_t>(block[4 * i]) << 24 | static_cast<uint32_t>(block[4 * i + 1]) << 16 |
               static_cast<uint32_t>(block[4 * i + 2]) << 8 | static_cast<uint32_t>(block[4 * i + 3]);
    for (size_t i = 16; i < 64; ++i) {
        const uint32_t s0 = rotateRight(w[i - 15], 7) ^ rotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = rotateRight(w[i - 2], 17) ^ rotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::array<uint32_t, 8> v = m_state;
    // Eight rounds per step, each naming the working variables where they now stand, so that
    // no round moves them.
    const auto round = [&w](size_t i, uint32_t a, uint32_t b, uint32_t c, uint32_t& d, uint32_t e, uint32_t f,
                            uint32_t g, uint32_t& h) {
        // The last bracket takes the bit of f where e has a 1 and the bit of g where it has a 0.
        // Sums wrap at 32 bits, as the algorithm requires.
        const uint32_t t1 = h + (rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25)) + (g ^ (e & (f ^ g))) +
                            roundConstants[i] + w[i];
        const uint32_t t2 = (rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22)) + ((a & b) | (c & (a | b)));
        d += t1;
        h = t1 + t2;
    };
    // The names shift by one place each round, so after eight they are back where they began and
    // the same calls serve again.
    for (size_t i = 0; i < 64; i += 8) {
        round(i, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
        round(i + 1, v[7], v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
        round(i + 2, v[6], v[7], v[0], v[1], v[2], v[3], v[4], v[5]);
        round(i + 3, v[5], v[6], v[7], v[0], v[1], v[2], v[3], v[4]);
        round(i + 4, v[4], v[5], v[6], v[7], v[0], v[1], v[2], v[3]);
        round(i + 5, v[3], v[4], v[5], v[6], v[7], v[0], v[1], v[2]);
        round(i + 6, v[2], v[3], v[4], v[5], v[6], v[7], v[0], v[1]);
        round(i + 7, v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[0]);
    }
    for (size_t i = 0; i < 8; ++i)
        m_state[i] += v[i];
}

// The key is brought to exactly one block: over 64 bytes it is replaced by its 32-byte digest,
// otherwise used as it is, with zeros filling the rest. Each pad is then a whole block, compressed
// here once, and sign starts after it.
HmacSha256::HmacSha256(const std::string& key)
{
    std::array<uint8_t, BlockSize> block{};
    if (key.size() > BlockSize) {
        Sha256 hash;
        hash.update(key.data(), key.size());
        const Sha256::Digest digest = hash.finish();
        std::memcpy(block.data(), digest.data(), digest.size());
    } else {
        std::memcpy(block.data(), key.data(), key.size());
    }
    std::array<uint8_t, BlockSize> pad;
    for (size_t i = 0; i < BlockSize; ++i)
        pad[i] = block[i] ^ 0x36;
    m_inner.update(pad.data(), pad.size());
    for (size_t i = 0; i < BlockSize; ++i)
        pad[i] = block[i] ^ 0x5c;
    m_outer.update(pad.data(), pad.size());
}

Sha256::Digest HmacSha256::sign(const void* message, size_t length) const
{
    // Works on copies, since finish spends a hash and m_inner and m_outer must stay ready for the
    // next message.
    Sha256 inner = m_inner;
    inner.update(message, length);
    const Sha256::Digest innerDigest = inner.finish();
    Sha256 outer = m_outer;
    outer.update(innerDigest.data(), innerDigest.size());
    return outer.finish();
}

} // namespace kvo::app::install
