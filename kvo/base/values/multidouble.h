// kvo/base/values/multidouble.h
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvo::base {

class Writer;

// An n-dimensional table of doubles: the sizes of its dimensions and the values in one
// row-major list (the last dimension varies fastest). Initialised once.
class MultiDouble
{
public:
    MultiDouble() = default;
    explicit MultiDouble(double value);

    // Sizes may come from stored files: a size of 0, a product beyond 32 bits or an
    // allocation that cannot be made is refused with an exception.
    void initMultiDouble(const std::vector<uint32_t>& dimensions, double initialValue);
    void checkRank(uint32_t rank) const;
    uint32_t getLinearIndex(const std::vector<uint32_t>& index) const;
    double getValue(const std::vector<uint32_t>& index) const;
    uint32_t setValue(const std::vector<uint32_t>& index, double value);
    void scale(double factor);

    const std::vector<uint32_t>& getDimensions() const { return m_dimensions; }
    const std::vector<double>& getValues() const { return m_values; }

    bool operator==(const MultiDouble& other) const;
    bool operator!=(const MultiDouble& other) const { return !(*this == other); }
    bool operator<(const MultiDouble& other) const;

    // The text form: nested braces, rows of fixed-point values, lines ended by CR LF.
    std::wstring toDumpWString() const;
    void dump(Writer& writer) const;

private:
    std::vector<uint32_t> m_dimensions;
    std::vector<double> m_values;
};

} // namespace kvo::base
