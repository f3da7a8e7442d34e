// kvo/app/install/hmacsha256.h
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kvo::app::install {

// SHA-256 fed in pieces; a copy carries on from where the original stood.
class Sha256
{
public:
    using Digest = std::array<uint8_t, 32>;

    Sha256();

    void update(const void* data, size_t length);
    // The digest of everything fed so far; the object is then spent.
    Digest finish();

private:
    void compress(const uint8_t* block);

    std::array<uint32_t, 8> m_state;
    uint64_t m_length = 0;
    std::array<uint8_t, 64> m_block{};
};

// HMAC-SHA-256 with its key taken once: each message costs two hashes of its own length,
// however many messages are signed.
class HmacSha256
{
public:
    explicit HmacSha256(const std::string& key);

    Sha256::Digest sign(const void* message, size_t length) const;

private:
    // The hashes after the key block XORed with the inner and the outer pad.
    Sha256 m_inner;
    Sha256 m_outer;
};

} // namespace kvo::app::install
