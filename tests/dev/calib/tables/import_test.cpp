/*
 * Checks how first-generation translation tables are imported into TranslationTable2 and
 * MixedTranslationTable2, either from one source or from a touch and a video source. The plain
 * table takes the video data and logs an error for each part that differs from touch. The mixed
 * table keeps the touch static part, puts the difference to video into the dynamic offset and
 * takes the hysteresis from video. The tests compare values or parts with the source and collect
 * log messages through a LogCapture created before the import.
 */
#include "kvo/dev/calib/compat/basetable.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/tables/mixedtranslationtable2.h"
#include "kvo/dev/calib/tables/translationtable2.h"
#include "kvo/logitem.h"

#include "tests/base/logcapture.h"
#include "tests/dev/calib/tables/tabletestsupport.h"

#include <gtest/gtest.h>

using kvo::calibtest::expectSameLineTable;
using kvo::calibtest::firstGenerationTable;
using kvo::calibtest::lineTable;
using kvo::calibtest::List;
using kvo::dev::calib::LineTable2;
using kvo::dev::calib::MixedTranslationTable2;
using kvo::dev::calib::TranslationTable;
using kvo::dev::calib::TranslationTable2;
using kvo::math::LinearFunction;
using kvo::test::LogCapture;
namespace msg = kvo::dev::calib::msg;

namespace {

// Used by the sampled sources here, so they differ in samples and lines but not in positions.
const List Positions = {0, 10, 20, 30};

TranslationTable touchData()
{
    return firstGenerationTable(Positions, {0, 0.002, -0.001, 0.003}, {0.0005, 0.001, 0.0005, 0},
                                LinearFunction(1e-5, 0.01), LinearFunction(0, 0.0002));
}

// The hysteresis samples and line repeat those of touchData(), so that only the static part can
// differ from it. A change in one place needs the same change in the other; likewise in
// withHysteresis().
TranslationTable withStatic(const List& samples, const LinearFunction& line)
{
    return firstGenerationTable(Positions, samples, {0.0005, 0.001, 0.0005, 0}, line, LinearFunction(0, 0.0002));
}

TranslationTable withHysteresis(const List& samples, const LinearFunction& line)
{
    return firstGenerationTable(Positions, {0, 0.002, -0.001, 0.003}, samples, LinearFunction(1e-5, 0.01), line);
}

// Only the lines, no samples.
TranslationTable linesOnly(const LinearFunction& staticLine, const LinearFunction& hysteresisLine)
{
    TranslationTable table;
    table.setLines(staticLine.getSlope(), staticLine.getIntercept(), hysteresisLine.getSlope(),
                   hysteresisLine.getIntercept());
    return table;
}

// Keeps the order of logging. Messages are told apart by address, so the pointers are enough.
std::vector<const kvo::LogMessage*> messagesOf(LogCapture& capture, int type)
{
    std::vector<const kvo::LogMessage*> messages;
    for (const auto& entry : capture.entries()) {
        if (entry.type == type)
            messages.push_back(entry.message);
    }
    return messages;
}

} // namespace

TEST(TranslationImport, OneTableTakesBothPartsAndLines)
{
    const TranslationTable source = touchData();
    TranslationTable2 table;
    EXPECT_TRUE(table.import(source));
    // The positions include sample points, points between them and, with -5 and 40, points outside
    // 0 to 30, where both generations must agree too.
    for (double x : {-5.0, 0.0, 5.0, 15.0, 30.0, 40.0}) {
        for (double direction : {-1.0, 0.0, 1.0})
            EXPECT_NEAR(table.getValue(x, direction), source.getValue(x, direction), 1e-15) << x << " " << direction;
    }
    // Without samples the target keeps only the lines.
    EXPECT_TRUE(table.import(linesOnly(LinearFunction(1, 2), LinearFunction(0, 0.5))));
    // The second import goes into the filled table, so the old samples have to be dropped.
    EXPECT_FALSE(table.getStaticTable().hasSamples());
    EXPECT_EQ(table.getStaticTable().getBaseLine().getIntercept(), 2.0);
    EXPECT_EQ(table.getHysteresisTable().getBaseLine().getIntercept(), 0.5);
}

TEST(TranslationImport, TouchAndVideoAreComparedPartByPart)
{
    const struct
    {
        const char* what;
        TranslationTable video;
        bool consistent;
        // One error per differing part: a changed sample or a changed line in one part gives 1,
        // and two changed parts give 2.
        size_t errors;
    } cases[] = {
        {"equal", touchData(), true, 0},
        {"static samples differ", withStatic({0, 0.002, -0.002, 0.003}, LinearFunction(1e-5, 0.01)), false, 1},
        {"static line differs", withStatic({0, 0.002, -0.001, 0.003}, LinearFunction(1e-5, 0.02)), false, 1},
        {"hysteresis differs", withHysteresis({0.0005, 0.001, 0.0007, 0}, LinearFunction(0, 0.0002)), false, 1},
        {"both differ", linesOnly(LinearFunction(0, 0.5), LinearFunction(0, 0.1)), false, 2},
    };
    for (const auto& c : cases) {
        // Created anew for each case and before the import, so that it holds just the entries of
        // this case.
        LogCapture capture;
        TranslationTable2 table;
        EXPECT_EQ(table.import(touchData(), c.video), c.consistent) << c.what;
        const std::vector<const kvo::LogMessage*> errors = messagesOf(capture, kvo::LogType::Error);
        EXPECT_EQ(errors.size(), c.errors) << c.what;
        EXPECT_EQ(capture.entries().size(), c.errors) << c.what;
        for (const kvo::LogMessage* message : errors)
            EXPECT_EQ(message, &msg::ImportedTouchAndVideoDataInconsistent) << c.what;
        // The video data are taken in every case.
        TranslationTable2 video;
        video.import(c.video);
        expectSameLineTable(table.getStaticTable(), video.getStaticTable(), c.what);
        expectSameLineTable(table.getHysteresisTable(), video.getHysteresisTable(), c.what);
    }
}

TEST(MixedImport, OneTableClearsTheDynamicOffset)
{
    MixedTranslationTable2 table;
    // An offset left from before would falsify the imported values, since getValue() adds it.
    table.getDynamicOffsetTable() = lineTable(0, 1, {0, 1, 0});
    EXPECT_TRUE(table.import(touchData()));
    EXPECT_TRUE(table.getDynamicOffsetTable().isEmpty());
    TranslationTable2 plain;
    plain.import(touchData());
    expectSameLineTable(table.getStaticTable(), plain.getStaticTable(), "static");
}

TEST(MixedImport, StaticFromTouchOffsetToVideo)
{
    {
        LogCapture capture;
        MixedTranslationTable2 table;
        // Equal sources leave the offset empty, not filled with zeros.
        EXPECT_TRUE(table.import(touchData(), touchData()));
        EXPECT_TRUE(table.getDynamicOffsetTable().isEmpty());
        EXPECT_TRUE(capture.entries().empty());
    }

    // Static from touch; static plus dynamic offset gives video.
    const TranslationTable touch = touchData();
    const TranslationTable video = withStatic({0.001, 0.0, 0.004, 0.001}, LinearFunction(2e-5, 0.015));
    LogCapture capture;
    MixedTranslationTable2 table;
    EXPECT_TRUE(table.import(touch, video));   // the touch import's result
    EXPECT_TRUE(capture.entries().empty());   // the hysteresis parts agree
    // 5 and 12.5 lie between samples, so the offset has to fit there too, not only at 0, 10, 20
    // and 30.
    for (double x : {0.0, 5.0, 12.5, 30.0}) {
        EXPECT_NEAR(table.getStaticTable().getValue(x), touch.getValue(x, 0), 1e-15) << x;
        EXPECT_NEAR(table.getStaticTable().getValue(x) + table.getDynamicOffsetTable().getValue(x), video.getValue(x, 0),
                    1e-15)
            << x;
        // Holds with hysteresis as well because withStatic() uses the same hysteresis as
        // touchData().
        EXPECT_NEAR(table.getValue(x, 1), video.getValue(x, 1), 1e-15) << x;
    }

    // getTables: device type 1 gives static + dynamic offset, 0 the static part alone.
    LineTable2 staticTable;
    LineTable2 hysteresisTable;
    table.getTables(1, staticTable, hysteresisTable);
    for (double x : {0.0, 12.5, 30.0})
        EXPECT_NEAR(staticTable.getValue(x), video.getValue(x, 0), 1e-15) << x;
    expectSameLineTable(hysteresisTable, table.getHysteresisTable(), "dynamic hysteresis");
    // The output tables are reused from the call above: the static one is overwritten and the
    // hysteresis one emptied.
    table.getTables(0, staticTable, hysteresisTable);
    expectSameLineTable(staticTable, table.getStaticTable(), "static alone");
    EXPECT_TRUE(hysteresisTable.isEmpty());
}

TEST(MixedImport, HysteresisOfVideoThatDiffersFromTouch)
{
    // Zero samples with a zero line count as empty in these cases, whereas zero samples with an
    // intercept of 0.001 do not.
    const TranslationTable emptyHysteresis = withHysteresis({0, 0, 0, 0}, LinearFunction(0, 0));
    const struct
    {
        const char* what;
        TranslationTable touch;
        TranslationTable video;
        // Logged only if touch has a hysteresis that video does not repeat. An empty touch part
        // replaced by video data is not reported.
        bool logged;
    } cases[] = {
        {"touch not empty, video empty", touchData(), emptyHysteresis, true},
        {"touch line only, video empty", withHysteresis({0, 0, 0, 0}, LinearFunction(0, 0.001)), emptyHysteresis, true},
        {"touch empty, video not", emptyHysteresis, touchData(), false},
        {"both equal", touchData(), touchData(), false},
        {"both differ", touchData(), withHysteresis({0.0005, 0.001, 0.0007, 0}, LinearFunction(0, 0.0002)), true},
    };
    for (const auto& c : cases) {
        LogCapture capture;
        MixedTranslationTable2 table;
        EXPECT_TRUE(table.import(c.touch, c.video)) << c.what;
        const auto entries = capture.entries();
        ASSERT_EQ(entries.size(), c.logged ? 1u : 0u) << c.what;
        if (c.logged) {
            EXPECT_EQ(entries[0].message, &msg::VideoHysteresisDiffersFromTouch) << c.what;
            EXPECT_EQ(entries[0].type, kvo::LogType::Info) << c.what;
        }
        // The hysteresis part is the video one.
        TranslationTable2 video;
        video.import(c.video);
        expectSameLineTable(table.getHysteresisTable(), video.getHysteresisTable(), c.what);
    }
}

TEST(MixedImport, DefinitionStates)
{
    const struct
    {
        const char* what;
        LineTable2 staticTable;
        LineTable2 hysteresisTable;
        LineTable2 dynamicOffset;
        // For device type 0 the state is 2 if the static part is not empty, else 0. For type 1 it
        // counts the non-empty ones among static plus offset and hysteresis. Where the offset
        // cancels the static part, 1 + -1 leaves an empty sum, only the hysteresis counts and the
        // state is 1.
        int staticState;
        int dynamicState;
    } cases[] = {
        {"empty", LineTable2(), LineTable2(), LineTable2(), 0, 0},
        {"static line only", lineTable(0, 1, {}, LinearFunction(0, 1)), LineTable2(), LineTable2(), 2, 1},
        {"all", lineTable(0, 1, {0, 1, 0}), lineTable(0, 1, {}, LinearFunction(0, 1)), LineTable2(), 2, 2},
        {"offset cancels static", lineTable(0, 1, {}, LinearFunction(0, 1)), lineTable(0, 1, {0, 1, 0}),
         lineTable(0, 1, {}, LinearFunction(0, -1)), 2, 1},
        {"offset only", LineTable2(), LineTable2(), lineTable(0, 1, {0, 1, 0}), 0, 1},
    };
    for (const auto& c : cases) {
        MixedTranslationTable2 table;
        table.getStaticTable() = c.staticTable;
        table.getHysteresisTable() = c.hysteresisTable;
        table.getDynamicOffsetTable() = c.dynamicOffset;
        EXPECT_EQ(table.getDefinitionState(0), c.staticState) << c.what;
        EXPECT_EQ(table.getDefinitionState(1), c.dynamicState) << c.what;
        // Device type 2 gives 0 whatever is filled, unlike the plain table, which answers from its
        // static part without regard to the type.
        EXPECT_EQ(table.getDefinitionState(2), 0) << c.what;
    }
}
