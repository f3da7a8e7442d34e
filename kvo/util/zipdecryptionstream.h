#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/util/zipcipherkeys.h"

#include <memory>

namespace kvo::util {

// Decrypts what is read from the inner stream and encrypts what is written to it, with the
// traditional PKWARE cipher. It serves one direction during its life.
class ZipDecryptionStream : public kvo::base::StreamBase
{
public:
    ZipDecryptionStream(kvo::base::StreamBase* stream, std::unique_ptr<ZipCipherKeys> keys);

    using StreamBase::write;

    uint64_t getSize() override;
    void setPosition(uint64_t) override {}
    uint64_t getPosition() override { return 0; }
    uint32_t read(void* buffer, uint32_t count) override;
    // Encrypts in a private buffer: the caller's bytes stay untouched.
    void write(const void* data, uint32_t count) override;
    void close() override {}
    void flush() override;
    bool isOpen() override;
    uint64_t getReadBound() override;

private:
    static constexpr uint32_t BufferSize = 4096;

    kvo::base::StreamBase& stream();

    kvo::base::SmartItem<kvo::base::StreamBase> m_stream;
    std::unique_ptr<ZipCipherKeys> m_keys;
    std::unique_ptr<char[]> m_buffer;
};

} // namespace kvo::util
