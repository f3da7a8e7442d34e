/*
 * Turns a password into three 32-bit keys and XORs data with the byte stream they give. Every
 * plain byte is fed back into the keys, so bytes must pass in order and without gaps. An entry
 * begins with checkHeader or makeHeader, which rewind the keys to their state after the password;
 * the entry's data then continues from where the header left them.
 */
#include "kvo/util/zipcipherkeys.h"

#include <zlib.h>

namespace kvo::util {

namespace {

// One step of the CRC-32 table, taken from zlib so that the table exists once.
const z_crc_t* crcTable()
{
    static const z_crc_t* table = ::get_crc_table();
    return table;
}

inline uint32_t crcByte(uint32_t key, uint8_t byte)
{
    return static_cast<uint32_t>(crcTable()[(key ^ byte) & 0xFF]) ^ (key >> 8);
}

} // namespace

ZipCipherKeys::ZipCipherKeys(const std::vector<char>& password)
    : m_password(password)
{
    m_key0 = 0x12345678u;
    m_key1 = 0x23456789u;
    m_key2 = 0x34567890u;
    for (char c : m_password)
        updateKeys(static_cast<uint8_t>(c));
    // Saved so that a rewind need not run through the password again.
    m_startKey0 = m_key0;
    m_startKey1 = m_key1;
    m_startKey2 = m_key2;
}

void ZipCipherKeys::reset()
{
    m_key0 = m_startKey0;
    m_key1 = m_startKey1;
    m_key2 = m_startKey2;
}

void ZipCipherKeys::updateKeys(uint8_t plain)
{
    // The order counts: key 1 takes the new low byte of key 0, and key 2 the new top byte of key
    // 1.
    m_key0 = crcByte(m_key0, plain);
    m_key1 = (m_key1 + (m_key0 & 0xFF)) * 134775813u + 1;
    m_key2 = crcByte(m_key2, static_cast<uint8_t>(m_key1 >> 24));
}

uint8_t ZipCipherKeys::keystreamByte() const
{
    const uint32_t t = (m_key2 | 2) & 0xFFFF;
    return static_cast<uint8_t>((t * (t ^ 1)) >> 8);
}

// The byte loops keep the keys and the table in locals: they run over whole payloads.
void ZipCipherKeys::encrypt(void* bytes, size_t count)
{
    const z_crc_t* table = crcTable();
    uint32_t key0 = m_key0, key1 = m_key1, key2 = m_key2;
    auto* p = static_cast<uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t plain = p[i];
        // With an empty password the first key2 is 0x34567890, so t is 0x7892 and the key byte is
        // 0xAB.
        const uint32_t t = (key2 | 2) & 0xFFFF;
        p[i] = plain ^ static_cast<uint8_t>((t * (t ^ 1)) >> 8);
        key0 = static_cast<uint32_t>(table[(key0 ^ plain) & 0xFF]) ^ (key0 >> 8);
        key1 = (key1 + (key0 & 0xFF)) * 134775813u + 1;
        key2 = static_cast<uint32_t>(table[(key2 ^ (key1 >> 24)) & 0xFF]) ^ (key2 >> 8);
    }
    m_key0 = key0;
    m_key1 = key1;
    m_key2 = key2;
}

void ZipCipherKeys::decrypt(void* bytes, size_t count)
{
    const z_crc_t* table = crcTable();
    uint32_t key0 = m_key0, key1 = m_key1, key2 = m_key2;
    auto* p = static_cast<uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t t = (key2 | 2) & 0xFFFF;
        // The plain byte must be recovered first, because the keys advance on it and not on the
        // cipher byte.
        const uint8_t plain = p[i] ^ static_cast<uint8_t>((t * (t ^ 1)) >> 8);
        key0 = static_cast<uint32_t>(table[(key0 ^ plain) & 0xFF]) ^ (key0 >> 8);
        key1 = (key1 + (key0 & 0xFF)) * 134775813u + 1;
        key2 = static_cast<uint32_t>(table[(key2 ^ (key1 >> 24)) & 0xFF]) ^ (key2 >> 8);
        p[i] = plain;
    }
    m_key0 = key0;
    m_key1 = key1;
    m_key2 = key2;
}

bool ZipCipherKeys::checkHeader(uint8_t* header, uint8_t checkByte)
{
    reset();
    decrypt(header, HeaderSize);
    // One byte is compared, so about one wrong password in 256 passes.
    return header[HeaderSize - 1] == checkByte;
}

void ZipCipherKeys::makeHeader(uint8_t* header, uint8_t checkByte)
{
    reset();
    header[HeaderSize - 1] = checkByte;
    encrypt(header, HeaderSize);
}

} // namespace kvo::util
