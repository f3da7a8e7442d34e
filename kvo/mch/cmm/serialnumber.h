// kvo/mch/cmm/serialnumber.h
#pragma once

#include <string>

namespace kvo::mch::cmm {

// The identity of one machine: its machine type and a suffix that numbers it within its model,
// "XXXX" when the machine has no known number.
class SerialNumber
{
public:
    // The placeholder suffix of a machine without a known number.
    static const wchar_t* const Xxxx;

    // NotSet and an empty suffix.
    SerialNumber() = default;
    // Upper-cases the suffix; one that is neither "XXXX" nor matches the type throws message 170.
    SerialNumber(int machineType, std::wstring suffix);

    int getMachineType() const { return m_machineType; }
    const std::wstring& getSuffix() const { return m_suffix; }

    bool isSuffixXxxx() const;
    // A letter and digits: 4 to 6 characters, the number at most 65535, the letter in the
    // type's range; never true for "XXXX" or a type outside the table. Never throws.
    static bool isSuffixMatchingType(int machineType, const std::wstring& suffix);
    bool isSuffixMatchingType() const;

    // The family prefix and the X, Y and Z travel ("RW220150100"); empty for a type without travel.
    static std::wstring getPrefix(int machineType);
    std::wstring getPrefix() const;
    // The prefix, "-" and the suffix.
    std::wstring toWString() const;

    // The exception of a suffix that is neither "XXXX" nor matches the type, with the type's
    // display name and the suffix attached.
    [[noreturn]] static void throwNoXxxxAndNotMatching(int machineType, const std::wstring& suffix);

private:
    int m_machineType = 0;
    std::wstring m_suffix;
};

} // namespace kvo::mch::cmm
