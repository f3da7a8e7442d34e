/*
 * Checks the display style records, which are Arrays: a line style holds a colour and a width, and
 * the nominal and focus styles hold line styles under fixed keys. A new style is empty until set
 * or initializeDefaults adds its entries, and both refuse a second call because the keys then
 * exist. Further tests cover the class uids, deep copies, the scale limits and the factory.
 */
#include "kvo/base/messages.h"
#include "kvo/base/settings/color.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"
#include "kvo/geom/trg/library.h"
#include "kvo/geom/trg/linestyle.h"
#include "kvo/geom/trg/videostyle.h"
#include "kvo/identifiable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace kvo::geom::trg;
using kvo::base::Array;
using kvo::base::SmartItem;

namespace {

// True only for the two-level error: UnableToAdd on the outside with ElementAlreadyExists as its
// cause. An action that succeeds, or fails with another kvo::Exception, gives false.
bool failsAsDuplicate(const std::function<void()>& action)
{
    try {
        action();
    } catch (const kvo::Exception& exception) {
        return exception.getMessage() == &kvo::base::msg::UnableToAdd && exception.getCause() != nullptr &&
               exception.getCause()->getMessage() == &kvo::base::msg::ElementAlreadyExists;
    }
    return false;
}

std::vector<std::wstring> identifiers(Array& array)
{
    std::vector<std::wstring> ids;
    for (unsigned i = 0; i < array.getSize(); ++i)
        ids.push_back(array.getId(i));
    return ids;
}

using Ids = std::vector<std::wstring>;

// The ASSERT leaves only this helper when the entry is no LineStyle; the calling test goes on with
// its next check.
void expectLine(Array& owner, const std::wstring& key, int32_t color, unsigned width)
{
    SmartItem<Array> line = owner.getArray(key);
    ASSERT_NE(dynamic_cast<LineStyle*>(line.get()), nullptr) << key;
    EXPECT_EQ(identifiers(*line), (Ids{L"Color", L"Width"})) << key;
    EXPECT_EQ(line->getType(0u), kvo::base::ValueTypeCode::Long) << key;
    EXPECT_EQ(line->getType(1u), kvo::base::ValueTypeCode::UChar) << key;
    EXPECT_EQ(line->getLong(L"Color", -1), color) << key;
    EXPECT_EQ(line->getUChar(L"Width"), width) << key;
}

} // namespace

TEST(LineStyle, PacksTheColourRedHighBlueLow)
{
    SmartItem<LineStyle> line(new LineStyle);
    // Three different bytes reveal a swapped channel: 0x12 goes to bits 16 to 23, 0x34 to bits 8
    // to 15 and 0x56 to the lowest eight, giving 0x123456.
    line->set(kvo::base::Color(0x12, 0x34, 0x56), 7);
    EXPECT_EQ(line->getLong(L"Color", -1), 0x123456);
    EXPECT_EQ(line->getUChar(L"Width"), 7u);
    EXPECT_TRUE(failsAsDuplicate([&] { line->set(kvo::base::Color(1, 2, 3), 1); }));
}

TEST(NominalStyle, DefaultsAreRedNominalThenDarkGreenSearchArea)
{
    SmartItem<NominalStyle> style(new NominalStyle);
    EXPECT_EQ(style->getSize(), 0u);
    style->initializeDefaults();
    EXPECT_EQ(identifiers(*style), (Ids{L"Nominal", L"Search area"}));
    // 16711680 is 0xFF0000, full red, and 32512 is 0x7F00, green at 127.
    expectLine(*style, L"Nominal", 16711680, 3);
    expectLine(*style, L"Search area", 32512, 2);
    EXPECT_TRUE(failsAsDuplicate([&] { style->initializeDefaults(); }));
}

TEST(FocusStyle, DefaultsHoldOnlyTheSearchArea)
{
    SmartItem<FocusStyle> style(new FocusStyle);
    style->initializeDefaults();
    EXPECT_EQ(identifiers(*style), (Ids{L"Search area"}));
    expectLine(*style, L"Search area", 32512, 2);
}

TEST(DisplayStyles, ClassNamesUidsAndSubclasses)
{
    // Both tables are matched by index, and the sibling checks after the loop rely on the nominal
    // style at 2 and the focus style at 3.
    SmartItem<kvo::base::Structured> styles[] = {new LineStyle, new VideoStyle, new NominalStyle, new FocusStyle};
    const struct { uint32_t uid; const wchar_t* name; bool isVideoStyle; } expected[] = {
        {0xB004D, L"LineStyle", false},
        {0xB0005, L"VideoStyle", true},
        {0xB0002, L"NominalStyle", true},
        {0xB0004, L"FocusStyle", true},
    };
    for (size_t i = 0; i < std::size(styles); ++i) {
        EXPECT_EQ(styles[i]->getUid(), expected[i].uid);
        EXPECT_EQ(styles[i]->getClassName(), expected[i].name);
        EXPECT_TRUE(styles[i]->isSubclassOf(expected[i].uid));
        EXPECT_EQ(styles[i]->isSubclassOf(0xB0005), expected[i].isVideoStyle) << expected[i].name;
        EXPECT_TRUE(styles[i]->isSubclassOf(0x20035)) << expected[i].name;
    }
    EXPECT_FALSE(styles[2]->isSubclassOf(0xB0004));
    EXPECT_FALSE(styles[3]->isSubclassOf(0xB0002));
}

TEST(DisplayStyles, DeepCopyKeepsClassesAndValues)
{
    SmartItem<NominalStyle> style(new NominalStyle);
    style->initializeDefaults();
    SmartItem<Array> copy = style->deepCopy(false, false);
    ASSERT_NE(dynamic_cast<NominalStyle*>(copy.get()), nullptr);
    // Different addresses show that the copy has line records of its own, so changing one style
    // leaves the other alone.
    EXPECT_NE(copy->getArray(L"Nominal").get(), style->getArray(L"Nominal").get());
    expectLine(*copy, L"Nominal", 16711680, 3);
    expectLine(*copy, L"Search area", 32512, 2);

    SmartItem<FocusStyle> focus(new FocusStyle);
    focus->initializeDefaults();
    SmartItem<Array> focusCopy = focus->deepCopy(false, false);
    EXPECT_NE(dynamic_cast<FocusStyle*>(focusCopy.get()), nullptr);
}

TEST(DisplayStyles, ClampScaleKeepsTheRange)
{
    // Both limits, 0.1 and 1000, belong to the range and count as unchanged. The function corrects
    // its argument in place and answers whether it did: 1000.5 becomes 1000 with true, and the
    // infinities go to the nearer limit.
    const struct { double in; double out; bool changed; } cases[] = {
        {0.05, 0.1, true}, {0.1, 0.1, false}, {1.0, 1.0, false}, {1000.0, 1000.0, false},
        {1000.5, 1000.0, true}, {-5.0, 0.1, true}, {INFINITY, 1000.0, true}, {-INFINITY, 0.1, true},
    };
    for (const auto& c : cases) {
        double value = c.in;
        EXPECT_EQ(clampScale(value), c.changed) << c.in;
        EXPECT_EQ(value, c.out) << c.in;
    }
    // NaN is neither below 0.1 nor above 1000, so it passes through and is reported as unchanged.
    double nan = NAN;
    EXPECT_FALSE(clampScale(nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(DisplayStyles, FactoryMakesLineNominalAndFocusStyles)
{
    for (uint32_t uid = 0xB0000; uid <= 0xB0050; ++uid) {
        std::unique_ptr<kvo::Identifiable> object(createObject(uid));
        // VideoStyle, 0xB0005, has a uid and can be constructed directly, but the factory gives
        // null for it.
        const bool creatable = uid == 0xB0002 || uid == 0xB0004 || uid == 0xB004D;
        ASSERT_EQ(object != nullptr, creatable) << std::hex << uid;
        if (object) {
            EXPECT_EQ(object->getUid(), uid);
        }
    }
}
