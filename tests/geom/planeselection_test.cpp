/*
 * Checks that the plane selections 0 to 2 give their internal and display names and that 3 is
 * refused.
 */
#include "kvo/exception.h"
#include "kvo/geom/planeselection.h"
#include "kvo/messages.h"
#include "kvo/translate.h"

#include <gtest/gtest.h>

using kvo::geom::PlaneSelection;

TEST(PlaneSelection, InternalAndDisplayNames)
{
    const wchar_t* const names[] = {L"XY", L"XZ", L"YZ"};
    for (int value = PlaneSelection::XY; value <= PlaneSelection::YZ; ++value) {
        EXPECT_EQ(PlaneSelection::toInternalWString(value), names[value]);
        // Display names carry the prefix U+E000, which translate resolves: value 1 gives the
        // prefix plus XZ, then plain XZ.
        EXPECT_EQ(PlaneSelection::toDisplayWString(value), std::wstring(L"\uE000") + names[value]);
        EXPECT_EQ(kvo::translate(PlaneSelection::toDisplayWString(value)), names[value]);
    }
    try {
        PlaneSelection::toInternalWString(3);
        FAIL() << "no exception";
    } catch (const kvo::Exception& e) {
        EXPECT_EQ(e.getMessage(), &kvo::msg::EnumValueHasNoInternalString);
    }
}
