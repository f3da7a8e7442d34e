#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kvo::util {

// The state of the traditional PKWARE cipher, derived from one password.
class ZipCipherKeys
{
public:
    static constexpr size_t HeaderSize = 12;

    explicit ZipCipherKeys(const std::vector<char>& password);

    void reset();
    void encrypt(void* bytes, size_t count);
    void decrypt(void* bytes, size_t count);

    // Decrypts the 12-byte header in place (after a reset) and compares its last byte.
    bool checkHeader(uint8_t* header, uint8_t checkByte);
    // The caller fills the first eleven bytes with random values; the header is encrypted in place.
    void makeHeader(uint8_t* header, uint8_t checkByte);

    uint32_t getKey0() const { return m_key0; }
    uint32_t getKey1() const { return m_key1; }
    uint32_t getKey2() const { return m_key2; }

private:
    void updateKeys(uint8_t plain);
    uint8_t keystreamByte() const;

    uint32_t m_key0 = 0;
    uint32_t m_key1 = 0;
    uint32_t m_key2 = 0;
    std::vector<char> m_password;
    // The keys right after the password, which reset returns to: an entry resets them twice.
    uint32_t m_startKey0 = 0;
    uint32_t m_startKey1 = 0;
    uint32_t m_startKey2 = 0;
};

} // namespace kvo::util
