// kvo/dev/machinetypeid.h
#pragma once

#include <string>

namespace kvo {
template <typename E>
class EnumTypeInfo;
}

namespace kvo::dev {

// The machine models, named after their serial-number letter ranges ("__": up to Z).
struct MachineTypeId
{
    // Stored and compared as plain ints: values outside the table occur in old files.
    enum Enum : int {
        NotSet = 0,
        Rw220_A = 1,
        Rw220_B__ = 2,
        Rw400_A_B = 3,
        Rw400_B_C = 4,
        Rw400_D_F = 5,
        Rw400_G_H = 6,
        Rw400_I__ = 7,
        Rw404_A_D = 8,
        Rw404_E_F = 9,
        Rw404_G__ = 10,
        Rw443_A_B = 11,
        Rw443_C_D = 12,
        Rw443_E__ = 13,
        Rw705_A_E = 14,
        Rw705_F = 15,
        Rw705_G__ = 16,
        RwA7_A = 17,
        RwA7_B__ = 18,
    };
    static constexpr int Last = RwA7_B__;

    // Built once on first use, destroyed at exit.
    static const EnumTypeInfo<Enum>& getTypeInfo();
    static const std::wstring& toInternalWString(int value);
    // Every display name is marked never to be translated.
    static const std::wstring& toDisplayWString(int value);
    static Enum fromInternalWString(const std::wstring& name);
    // False for NotSet and for values outside the table.
    static bool isValid(int value);
};

// The X, Y and Z travel of a machine model; false, with the results untouched, for NotSet and
// values outside the table.
bool getAxisLengths(int machineType, int& x, int& y, int& z);

// "RW", "RWA", or "Unknown" for NotSet and values outside the table.
std::wstring getMachineFamilyPrefix(int machineType);

} // namespace kvo::dev
