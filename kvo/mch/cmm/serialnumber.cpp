// kvo/mch/cmm/serialnumber.cpp
#include "kvo/mch/cmm/serialnumber.h"

#include "kvo/base/array/array.h"
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/dev/machinetypeid.h"
#include "kvo/exception.h"
#include "kvo/logtext.h"
#include "kvo/mch/cmm/messages.h"
#include "kvo/stringconverter.h"

#include <utility>

namespace kvo::mch::cmm {

namespace {

using dev::MachineTypeId;

// The source line that the catalogue gives for message 170.
constexpr int LineOfSuffixCheck = 47;
// Needed as a check of its own, because five digits can reach 99999.
constexpr int MaximumNumber = 0xFFFF;

// Both ends belong to the range. Only upper-case letters fit the ranges used below, so callers
// upper-case the suffix first.
bool inRange(wchar_t letter, wchar_t first, wchar_t last)
{
    return letter >= first && letter <= last;
}

// The letter rule of a machine type; the number decides between two models of the 400.
bool isLetterOfType(int machineType, wchar_t letter, int number)
{
    switch (machineType) {
    // Without a set type there is no range to hold the letter against.
    case MachineTypeId::NotSet:
        return true;
    case MachineTypeId::Rw220_A:
        return letter == L'A';
    case MachineTypeId::Rw220_B__:
        return inRange(letter, L'B', L'Z');
    // The letter B is split between this type and the next by the number: B0012 belongs here,
    // B0013 to Rw400_B_C. The two conditions must change together, or a B number would fit both
    // types or neither.
    case MachineTypeId::Rw400_A_B:
        return letter == L'A' || (letter == L'B' && number <= 12);
    case MachineTypeId::Rw400_B_C:
        return letter == L'C' || (letter == L'B' && number > 12);
    case MachineTypeId::Rw400_D_F:
        return inRange(letter, L'D', L'F');
    case MachineTypeId::Rw400_G_H:
        return letter == L'G' || letter == L'H';
    case MachineTypeId::Rw400_I__:
        return inRange(letter, L'I', L'Z');
    case MachineTypeId::Rw404_A_D:
        return inRange(letter, L'A', L'D');
    case MachineTypeId::Rw404_E_F:
        return letter == L'E' || letter == L'F';
    case MachineTypeId::Rw404_G__:
        return inRange(letter, L'G', L'Z');
    case MachineTypeId::Rw443_A_B:
        return letter == L'A' || letter == L'B';
    case MachineTypeId::Rw443_C_D:
        return letter == L'C' || letter == L'D';
    case MachineTypeId::Rw443_E__:
        return inRange(letter, L'E', L'Z');
    case MachineTypeId::Rw705_A_E:
        return inRange(letter, L'A', L'E');
    case MachineTypeId::Rw705_F:
        return letter == L'F';
    case MachineTypeId::Rw705_G__:
        return inRange(letter, L'G', L'Z');
    case MachineTypeId::RwA7_A:
        return letter == L'A';
    case MachineTypeId::RwA7_B__:
        return inRange(letter, L'B', L'Z');
    // A type outside the table matches no letter, so the constructor accepts it only with "XXXX".
    default:
        return false;
    }
}

} // namespace

const wchar_t* const SerialNumber::Xxxx = L"XXXX";

SerialNumber::SerialNumber(int machineType, std::wstring suffix)
{
    // Upper-casing comes before the comparison, so "xxxx" is accepted as the placeholder. The
    // members are set only after the check has passed.
    suffix = StringConverter::toUpper(suffix);
    if (suffix != Xxxx && !isSuffixMatchingType(machineType, suffix))
        throwNoXxxxAndNotMatching(machineType, suffix);
    m_machineType = machineType;
    m_suffix = std::move(suffix);
}

bool SerialNumber::isSuffixXxxx() const
{
    return m_suffix == Xxxx;
}

bool SerialNumber::isSuffixMatchingType(int machineType, const std::wstring& suffix)
{
    // Checked first, so that taking the first character and the rest below is always valid. The
    // limits leave three to five digits after the letter.
    if (suffix.size() < 4 || suffix.size() > 6)
        return false;
    const std::wstring upper = StringConverter::toUpper(suffix);
    const std::wstring digits = upper.substr(1);
    // This loop also turns away "XXXX", whose second character is no digit.
    for (wchar_t c : digits)
        if (c < L'0' || c > L'9')
            return false;
    int number = 0;
    // At most five digits arrive here, so the value fits an int. A failed conversion counts as no
    // match, because callers expect an answer and not an exception.
    try {
        number = StringConverter::wstringToInt(digits);
    } catch (const kvo::Exception&) {
        return false;
    }
    // B65535 passes this limit, B65536 does not.
    if (number > MaximumNumber)
        return false;
    return isLetterOfType(machineType, upper[0], number);
}

// False for an object that holds "XXXX", although the constructor accepts it, and for a
// default-constructed one, whose empty suffix is too short.
bool SerialNumber::isSuffixMatchingType() const
{
    return isSuffixMatchingType(m_machineType, m_suffix);
}

std::wstring SerialNumber::getPrefix(int machineType)
{
    int x = 0;
    int y = 0;
    int z = 0;
    if (!dev::getAxisLengths(machineType, x, y, z))
        return std::wstring();
    // The lengths are joined without separators or padding: 220, 150 and 100 become "220150100"
    // after the family prefix.
    return dev::getMachineFamilyPrefix(machineType) + StringConverter::uintToWString(static_cast<uint32_t>(x))
           + StringConverter::uintToWString(static_cast<uint32_t>(y))
           + StringConverter::uintToWString(static_cast<uint32_t>(z));
}

std::wstring SerialNumber::getPrefix() const
{
    return getPrefix(m_machineType);
}

// The dash is written even when the prefix is empty, so a type without travel and the placeholder
// suffix give "-XXXX".
std::wstring SerialNumber::toWString() const
{
    return getPrefix() + L"-" + m_suffix;
}

void SerialNumber::throwNoXxxxAndNotMatching(int machineType, const std::wstring& suffix)
{
    // An invalid type is reported under the name of NotSet, so that the display name is only asked
    // for a valid value.
    const int shown = MachineTypeId::isValid(machineType) ? machineType : int(MachineTypeId::NotSet);
    base::SmartItem<base::Array> data(new base::Array());
    data->addWString(L"MachineTypeId", MachineTypeId::toDisplayWString(shown), kvo::Iid::none());
    data->addWString(L"Suffix", suffix, kvo::Iid::none());
    throw Exception(LogText(msg::SuffixNeitherXxxxNorMatchingType),
                    LogLocation(&FNC_throwNoXxxxAndNotMatching, &CLS_SerialNumber, KVO_SOURCE_FILE, LineOfSuffixCheck),
                    new base::LogDataArray(data), LogImportance::Normal, std::wstring());
}

} // namespace kvo::mch::cmm
