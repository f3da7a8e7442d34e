#pragma once

#include <cstdint>
#include <string>

namespace kvo {

// An instance identity that no other object of the process has had. Never stored.
class Iid
{
public:
    // A new identity from the process-wide counter.
    Iid();

    // The null identity (0) names nobody; the none identity (1) asks that a change is not
    // reported. Neither is ever drawn from the counter.
    static constexpr Iid null() { return Iid(0, Fixed{}); }
    static constexpr Iid none() { return Iid(1, Fixed{}); }

    uint64_t getValue() const { return m_value; }
    std::wstring getNumberText() const;
    std::wstring toWString() const;  // "Iid(42)"

    bool operator==(const Iid& other) const { return m_value == other.m_value; }
    bool operator!=(const Iid& other) const { return m_value != other.m_value; }
    bool operator<(const Iid& other) const { return m_value < other.m_value; }

    // Sets the counter and returns its previous value; for tests of the overflow.
    static uint64_t exchangeCounter(uint64_t value);

private:
    struct Fixed
    {
    };
    constexpr Iid(uint64_t value, Fixed)
        : m_value(value)
    {
    }

    uint64_t m_value;
};

} // namespace kvo
