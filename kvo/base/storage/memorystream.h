#pragma once

#include "kvo/base/storage/streambase.h"

#include <string>

namespace kvo::base {

// A growable byte buffer that can be written and read back.
class MemoryStream : public StreamBase
{
public:
    explicit MemoryStream(uint32_t growthStep);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    using StreamBase::write;

    uint64_t getSize() override { return m_size; }
    void setPosition(uint64_t position) override;
    uint64_t getPosition() override { return m_position; }
    uint32_t read(void* buffer, uint32_t count) override;
    void write(const void* data, uint32_t count) override;
    void close() override {}
    void flush() override {}
    bool isOpen() override { return true; }
    void truncate() override { m_size = m_position; }

    const char* getData() const { return m_data; }
    uint64_t getDataSize() const { return m_size; }
    uint64_t getCapacity() const { return m_capacity; }

private:
    char* m_data = nullptr;
    uint64_t m_size = 0;
    uint64_t m_capacity = 0;
    uint64_t m_position = 0;
    uint32_t m_growthStep;
};

// A memory stream whose contents can be taken out as a string.
class StringStream : public MemoryStream
{
public:
    explicit StringStream(uint32_t growthStep);

    // The contents read as UTF-16LE text (an odd last byte is left out).
    std::wstring toWString() const;
    std::string toString() const;
};

// A read-only stream over bytes that belong to the caller, who keeps them alive.
class ConstMemoryStream : public StreamBase
{
public:
    ConstMemoryStream(const void* data, uint64_t size);

    using StreamBase::write;

    uint64_t getSize() override { return m_size; }
    // A position past the end is kept; reading there delivers nothing.
    void setPosition(uint64_t position) override { m_position = position; }
    uint64_t getPosition() override { return m_position; }
    uint32_t read(void* buffer, uint32_t count) override;
    void write(const void* data, uint32_t count) override;
    void close() override { m_open = false; }
    void flush() override {}
    bool isOpen() override { return m_open; }

private:
    const char* m_data;
    uint64_t m_size;
    uint64_t m_position = 0;
    bool m_open = true;
};

} // namespace kvo::base
