/*
 * Tests the CRC-32 and the traditional ZIP encryption in layers: first the checksum, then the
 * three cipher keys, then the stream that applies them to another stream. The keys change with the
 * bytes they process, so reading back needs keys made afresh, or reset, from the same password.
 */
#include "kvo/base/storage/memorystream.h"
#include "kvo/util/crc32.h"
#include "kvo/util/zipcipherkeys.h"
#include "kvo/util/zipdecryptionstream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::util::Crc32;
using kvo::util::ZipCipherKeys;
using kvo::util::ZipDecryptionStream;

namespace {

// Takes the letters without the closing zero, which would otherwise count as part of the password
// and change the keys.
std::vector<char> password(const char* text)
{
    return std::vector<char>(text, text + std::strlen(text));
}

// Notes the size of each write that reaches it, then stores the bytes as usual, so a test can see
// both how the data was split and what it became.
class RecordingStream : public MemoryStream
{
public:
    RecordingStream() : MemoryStream(4096) {}
    using MemoryStream::write;
    void write(const void* data, uint32_t count) override
    {
        writes.push_back(count);
        MemoryStream::write(data, count);
    }
    std::vector<uint32_t> writes;
};

} // namespace

TEST(Crc32, IsTheStandardCheckValue)
{
    Crc32 empty;
    EXPECT_EQ(empty.getValue(), 0u);
    Crc32 crc;
    EXPECT_EQ(crc.update("123456789", 9), 0xCBF43926u);
    Crc32 pieces;
    // The checksum carries over from call to call: "1234" and then "56789" must give the value of
    // "123456789" in one go.
    pieces.update("1234", 4);
    EXPECT_EQ(pieces.update("56789", 5), 0xCBF43926u);
}

TEST(ZipCipherKeys, AnEmptyPasswordLeavesTheInitialKeys)
{
    ZipCipherKeys keys({});
    EXPECT_EQ(keys.getKey0(), 0x12345678u);
    EXPECT_EQ(keys.getKey1(), 0x23456789u);
    EXPECT_EQ(keys.getKey2(), 0x34567890u);
}

TEST(ZipCipherKeys, HeaderMadeWithAPasswordChecksOnlyWithItsCheckByte)
{
    ZipCipherKeys writer(password("secret"));
    uint8_t header[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0};
    // Encrypts the header in place, with 0x5A as its check byte.
    writer.makeHeader(header, 0x5A);
    uint8_t copy[12];
    std::memcpy(copy, header, 12);

    ZipCipherKeys reader(password("secret"));
    EXPECT_TRUE(reader.checkHeader(header, 0x5A));
    // Works on its own copy of the encrypted header, so nothing the first check did to its buffer
    // can influence this one.
    EXPECT_FALSE(reader.checkHeader(copy, 0x5B));
}

TEST(ZipCipherKeys, DecryptingWithKeysResetFromTheSamePasswordGivesThePlainBytes)
{
    std::string plain = "The quick brown fox jumps over the lazy dog";
    std::string data = plain;
    ZipCipherKeys keys(password("pw"));
    keys.encrypt(data.data(), data.size());
    EXPECT_NE(data, plain);
    // Encrypting has moved the keys on by 43 bytes; without the reset, decrypting would start from
    // the wrong state.
    keys.reset();
    keys.decrypt(data.data(), data.size());
    EXPECT_EQ(data, plain);
}

// The keys after "secret", worked out by hand from APPNOTE's key schedule.
TEST(ZipCipherKeys, FollowsTheTraditionalKeySchedule)
{
    ZipCipherKeys keys(password("secret"));
    EXPECT_EQ(keys.getKey0(), 0xDDA9E469u);
    EXPECT_EQ(keys.getKey1(), 0x96212999u);
    EXPECT_EQ(keys.getKey2(), 0xF9FC9651u);
}

TEST(ZipDecryptionStream, EncryptsWritesInChunksAndDecryptsThemBack)
{
    SmartItem<RecordingStream> inner(new RecordingStream);
    std::string plain(10000, '\0');
    // As 7 is odd, the values run through all 256 bytes before they repeat.
    for (size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>(i * 7);
    const std::string original = plain;
    {
        SmartItem<ZipDecryptionStream> stream(
            new ZipDecryptionStream(inner.get(), std::make_unique<ZipCipherKeys>(password("pw"))));
        stream->write(plain.data(), static_cast<uint32_t>(plain.size()));
    }
    EXPECT_EQ(plain, original);   // the caller's bytes are untouched
    // The 10000 bytes arrive in blocks of at most 4096: 4096 + 4096 + 1808.
    EXPECT_EQ(inner->writes, (std::vector<uint32_t>{4096, 4096, 1808}));
    EXPECT_NE(std::string(inner->getData(), 10000), plain);

    inner->setPosition(0);
    SmartItem<ZipDecryptionStream> reader(
        new ZipDecryptionStream(inner.get(), std::make_unique<ZipCipherKeys>(password("pw"))));
    std::string back(10000, '\0');
    EXPECT_EQ(reader->read(back.data(), 0), 0u);   // reads nothing and changes no key
    EXPECT_EQ(reader->read(back.data(), 10000), 10000u);
    EXPECT_EQ(back, plain);
}
