// kvo/base/array/linkusage.h
#pragma once

#include <cstdint>

namespace kvo::base {

// What a link is used for (usage number 0..127) and whether it is the base link of a reference.
class LinkUsage
{
public:
    LinkUsage(int usage, bool baseFlag)
        : m_usage(static_cast<uint8_t>((usage & 0x7F) | (baseFlag ? 0x80 : 0)))
    {
    }

    int getUsage() const { return m_usage & 0x7F; }
    void setUsage(int usage) { m_usage = static_cast<uint8_t>((m_usage & 0x80) | (usage & 0x7F)); }
    bool getBaseFlag() const { return (m_usage & 0x80) != 0; }
    void setBaseFlag(bool baseFlag) { m_usage = static_cast<uint8_t>((m_usage & 0x7F) | (baseFlag ? 0x80 : 0)); }

private:
    uint8_t m_usage;
};

} // namespace kvo::base
