// kvo/iid.h
#pragma once

#include <cstdint>

namespace kvo {

// A process-unique instance identity; the null (0) and none (1) identities are never drawn.
class Iid
{
public:
    Iid();

    uint64_t getValue() const { return m_value; }
    bool operator==(const Iid& other) const { return m_value == other.m_value; }
    bool operator!=(const Iid& other) const { return m_value != other.m_value; }

private:
    uint64_t m_value;
};

} // namespace kvo
