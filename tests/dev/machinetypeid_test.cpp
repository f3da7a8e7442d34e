/*
 * Checks the conversions between the numbers of the device enumerations and their internal and
 * display names, plus the facts looked up by machine type: validity, axis lengths and family
 * prefix. Internal names must survive a round trip, and unknown names or values must throw the
 * enumeration messages. Display names may begin with the character U+E000, which kvo::translate
 * removes, leaving the rest as it stands.
 */
#include "kvo/dev/devicetype.h"
#include "kvo/dev/machinetypeid.h"
#include "kvo/dev/measurementdevicetype.h"
#include "kvo/enumtypeinfo.h"
#include "kvo/messages.h"
#include "kvo/translate.h"

#include "tests/base/arraytestsupport.h"

#include <gtest/gtest.h>

using kvo::dev::MachineTypeId;
using kvo::test::thrownBy;

TEST(MachineTypeId, InternalNamesLeadToTheirValues)
{
    // Fixed pairs come first, because the round trip below would also pass if names and values
    // were shifted together.
    EXPECT_EQ(MachineTypeId::fromInternalWString(L"Rw404_G__"), 10);
    EXPECT_EQ(MachineTypeId::fromInternalWString(L"NotSet"), 0);
    EXPECT_EQ(MachineTypeId::fromInternalWString(L"RwA7_B__"), 18);
    for (int value = 0; value <= 18; ++value)
        EXPECT_EQ(MachineTypeId::fromInternalWString(MachineTypeId::toInternalWString(value)), value);
}

TEST(MachineTypeId, UnknownNamesAndValuesFailWithTheEnumerationMessages)
{
    // Near misses: one underscore short, a lower-case first letter, no text, and the display text
    // of 0, whose internal name is NotSet. Matching is exact.
    for (const wchar_t* name : {L"Rw404_G_", L"rw404_G__", L"", L"Unknown"}) {
        const kvo::Exception error = thrownBy([&] { MachineTypeId::fromInternalWString(name); });
        EXPECT_EQ(error.getMessage(), &kvo::msg::InternalStringHasNoEnumValue) << name;
        EXPECT_EQ(kvo::translate(error.getMessage()->text),
                  L"The specified internal string has no corresponding enum value.");
    }
    // 19 is one past the last value and -1 one below the first.
    EXPECT_EQ(thrownBy([] { MachineTypeId::toDisplayWString(19); }).getMessage(),
              &kvo::msg::EnumValueHasNoDisplayString);
    EXPECT_EQ(thrownBy([] { MachineTypeId::toInternalWString(-1); }).getMessage(),
              &kvo::msg::EnumValueHasNoInternalString);
}

TEST(MachineTypeId, ValidityAxisLengthsAndFamilyPrefix)
{
    // Several neighbouring rows sit where an answer changes: from 7 to 8 y grows from 250 to 400,
    // and from 16 to 17 the prefix becomes RWA. Type 0 has a name but is not valid.
    const struct
    {
        int type;
        bool valid;
        int x, y, z;  // 0 for none
        const wchar_t* prefix;
    } cases[] = {
        {-1, false, 0, 0, 0, L"Unknown"},         {0, false, 0, 0, 0, L"Unknown"},
        {1, true, 220, 150, 100, L"RW"},          {2, true, 220, 150, 100, L"RW"},
        {7, true, 400, 250, 200, L"RW"},          {8, true, 400, 400, 200, L"RW"},
        {13, true, 400, 400, 300, L"RW"},         {14, true, 700, 500, 300, L"RW"},
        {16, true, 700, 500, 300, L"RW"},         {17, true, 500, 700, 400, L"RWA"},
        {18, true, 500, 700, 400, L"RWA"},        {19, false, 0, 0, 0, L"Unknown"},
        {25, false, 0, 0, 0, L"Unknown"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MachineTypeId::isValid(c.type), c.valid) << c.type;
        EXPECT_EQ(kvo::dev::getMachineFamilyPrefix(c.type), c.prefix) << c.type;
        // Distinct starting values show whether a failed call left each output alone.
        int x = -7, y = -8, z = -9;
        EXPECT_EQ(kvo::dev::getAxisLengths(c.type, x, y, z), c.valid) << c.type;
        if (c.valid) {
            EXPECT_EQ(x, c.x) << c.type;
            EXPECT_EQ(y, c.y) << c.type;
            EXPECT_EQ(z, c.z) << c.type;
        } else {  // untouched
            EXPECT_EQ(x, -7) << c.type;
            EXPECT_EQ(y, -8) << c.type;
            EXPECT_EQ(z, -9) << c.type;
        }
    }
}

TEST(MachineTypeId, DisplayNamesAreNeverTranslated)
{
    EXPECT_EQ(MachineTypeId::toDisplayWString(0), L"\uE000Unknown");
    EXPECT_EQ(kvo::translate(MachineTypeId::toDisplayWString(0)), L"Unknown");
    EXPECT_EQ(MachineTypeId::toDisplayWString(2), L"\uE000Talvor-220 (B - ..)");
    EXPECT_EQ(MachineTypeId::toDisplayWString(17), L"\uE000Talvor-A7 (A)");
    // rfind with start position 0 can match only at the beginning, so this is a prefix test. It
    // starts at 1 because 0 reads Unknown.
    for (int value = 1; value <= 18; ++value)
        EXPECT_EQ(MachineTypeId::toDisplayWString(value).rfind(L"\uE000Talvor-", 0), 0u) << value;
}

TEST(DeviceEnumerations, NamesOfMeasurementDeviceAndDeviceTypes)
{
    using kvo::dev::DeviceType;
    using kvo::dev::MeasurementDeviceType;
    // The index of each name is its enumeration value, so the order matters.
    const wchar_t* const devices[] = {L"Video", L"Touch", L"Fork", L"None"};
    for (int value = 0; value < 4; ++value) {
        EXPECT_EQ(MeasurementDeviceType::toInternalWString(value), devices[value]);
        EXPECT_EQ(MeasurementDeviceType::toDisplayWString(value), devices[value]);  // translatable
        EXPECT_EQ(MeasurementDeviceType::fromInternalWString(devices[value]), value);
    }
    EXPECT_EQ(MeasurementDeviceType::Fork, 2);
    EXPECT_EQ(thrownBy([] { MeasurementDeviceType::fromInternalWString(L"fork"); }).getMessage(),
              &kvo::msg::InternalStringHasNoEnumValue);
    EXPECT_EQ(DeviceType::toInternalWString(DeviceType::Static), L"Static");
    EXPECT_EQ(DeviceType::toInternalWString(DeviceType::Dynamic), L"Dynamic");
    EXPECT_EQ(DeviceType::toDisplayWString(DeviceType::Dynamic), L"\uE000Dynamic");
}
