/*
 * Checks the summary formats with which geometry records describe themselves as text. A format
 * consists of a pattern with numbered places and a list of arguments: parameters, a list separator
 * and a unit. The first tests compare pattern and arguments, with describe turning the arguments
 * into comparable strings; another checks that threads share one format per class. The last two go
 * the whole way, from the record through a filled parameter set to the rendered text.
 */
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/summaries/summaryformatargument.h"
#include "kvo/math/direction3dctm.h"
#include "kvo/math/displacement3dctm.h"
#include "kvo/math/orientation3dctm.h"
#include "kvo/math/position3dctm.h"
#include "kvo/math/vector3dbase.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace kvo::math;
using kvo::base::SmartItem;
using kvo::base::SummaryFormat;

namespace {

// Each argument as "p:<identifier>:<group>", "s:<text>" or "u:<group>:<mode>".
std::vector<std::wstring> describe(const SummaryFormat& format)
{
    std::vector<std::wstring> texts;
    for (unsigned i = 0; i < format.getNumberOfArguments(); ++i) {
        const kvo::base::SummaryFormatArgument& argument = format.getArgument(i);
        // The concrete argument class decides the prefix. A kind that matches none of the three
        // becomes "?", so it fails the comparison instead of being dropped and shifting the
        // others.
        if (auto* parameter = dynamic_cast<const kvo::base::SummaryFormatParameter*>(&argument))
            texts.push_back(L"p:" + parameter->getIdentifier() + L":" + std::to_wstring(parameter->getGroupId()));
        else if (auto* separator = dynamic_cast<const kvo::base::SummaryFormatListSeparator*>(&argument))
            texts.push_back(L"s:" + separator->getText());
        else if (auto* unit = dynamic_cast<const kvo::base::SummaryFormatUnit*>(&argument))
            texts.push_back(L"u:" + std::to_wstring(unit->getGroupId()) + L":" + std::to_wstring(unit->getUnitMode()));
        else
            texts.push_back(L"?");
    }
    return texts;
}

using Texts = std::vector<std::wstring>;

} // namespace

TEST(GeometrySummaryFormats, PositionShowsCoordinatesAndTheirCommonUnit)
{
    SmartItem<Position3DCtm> record(new Position3DCtm);
    SmartItem<SummaryFormat> format = record->getSummaryFormat();
    ASSERT_TRUE(format);
    // The places follow the argument order: %1 to %3 are the coordinates, %4 is the separator,
    // used twice, and %5 is the unit. The unit has the same group number 1 as the coordinates.
    EXPECT_EQ(format->getFormatText(), L"\uE000(%1%4%2%4%3)%5");
    EXPECT_EQ(describe(*format), (Texts{L"p:x:1", L"p:y:1", L"p:z:1", L"s:", L"u:1:0"}));
}

TEST(GeometrySummaryFormats, DirectionShowsCoordinatesWithoutUnit)
{
    SmartItem<Direction3DCtm> record = Direction3DCtm::create(Vector3DBase(0.0, 0.0, 1.0));
    SmartItem<SummaryFormat> format = record->getSummaryFormat();
    ASSERT_TRUE(format);
    EXPECT_EQ(format->getFormatText(), L"\uE000(%1%4%2%4%3)");
    // The parameters are in group 0 and there is no unit argument, so the pattern ends after the
    // bracket.
    EXPECT_EQ(describe(*format), (Texts{L"p:x:0", L"p:y:0", L"p:z:0", L"s:"}));
}

TEST(GeometrySummaryFormats, DisplacementShowsDirectionThenLength)
{
    SmartItem<Displacement3DCtm> record(new Displacement3DCtm);
    SmartItem<SummaryFormat> format = record->getSummaryFormat();
    ASSERT_TRUE(format);
    EXPECT_EQ(format->getFormatText(), L"\uE000%1 %2");
    EXPECT_EQ(describe(*format), (Texts{L"p:Direction:0", L"p:Length:0"}));
}

TEST(GeometrySummaryFormats, RecordsWithoutTheirOwnFormatHaveNone)
{
    SmartItem<Orientation3DCtm> record(new Orientation3DCtm);
    // The call gives an empty handle here, so callers have to test it before use.
    EXPECT_FALSE(record->getSummaryFormat());
}

TEST(GeometrySummaryFormats, OneFormatPerClassBuiltOnceAcrossThreads)
{
    // Each thread writes only its own slot, so the array needs no lock, and it is read only after
    // all threads are joined. The records are gone by then; the pointers are just compared, not
    // followed.
    SummaryFormat* seen[8] = {};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&seen, i] {
            SmartItem<Position3DCtm> record(new Position3DCtm);
            seen[i] = record->getSummaryFormat().get();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (SummaryFormat* format : seen)
        EXPECT_EQ(format, seen[0]);
    // Without this check eight null pointers would pass the loop above.
    ASSERT_NE(seen[0], nullptr);
    SmartItem<Direction3DCtm> direction(new Direction3DCtm);
    EXPECT_NE(direction->getSummaryFormat().get(), seen[0]);
}

TEST(GeometrySummaryFormats, DirectionRendersItsComponentsWithThreeDecimals)
{
    // The vector does not have length 1, and the expected text shows its components unchanged, so
    // create does not normalise it.
    SmartItem<Direction3DCtm> record = Direction3DCtm::create(Vector3DBase(0.0, -0.5, 2.0));
    kvo::base::ParameterSet set;
    // The set must be filled from the record before rendering, since render takes the set as its
    // input.
    record->fillParameterSet(kvo::base::ParameterOptions(true, true), set, kvo::Iid::none());
    const std::wstring text = record->getSummaryFormat()->render(set, record.get());
    EXPECT_EQ(text, L"(0.000,-0.500,2.000)");
}

TEST(GeometrySummaryFormats, PositionRendersCoordinatesAndOneUnit)
{
    SmartItem<Position3DCtm> record(new Position3DCtm);
    record->setVector(1.0, -2.5, 30.0);
    kvo::base::ParameterSet set;
    record->fillParameterSet(kvo::base::ParameterOptions(true, true), set, kvo::Iid::none());
    const std::wstring text = record->getSummaryFormat()->render(set, record.get());
    EXPECT_EQ(text, L"(1.0000,-2.5000,30.0000)mm");  // the display unit of Length, once
}
