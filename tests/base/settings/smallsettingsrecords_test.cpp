/*
 * Checks small settings records: regional options that keep a region number and its formats in
 * step, a record holding one time value, and the class identity of five record types. A caller's
 * set on RegionalOptions is stored first; the record then adjusts its other elements under its own
 * iid. That iid separates the record's writes from a caller's, both in the adjustment and in what
 * listeners hear. Expected values are written as eight numbers in the order of
 * RegionalOptions::key().
 */
#include "kvo/ansitime.h"
#include "kvo/base/messages.h"
#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/base/settings/colorctm.h"
#include "kvo/base/settings/customizablechange.h"
#include "kvo/base/settings/licenseagreementsettings.h"
#include "kvo/base/settings/regionaloptions.h"
#include "kvo/base/uid.h"
#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using namespace kvo::base;

namespace {

// Keeps just the originator of a change, which is enough to tell a caller's write from an
// adjustment and to count announcements.
struct ChangeLog
{
    void onChange(CustomizableChange& change) { originators.push_back(change.getOriginator()); }
    std::vector<kvo::Iid> originators;
};

// A record filled as a stored one would be: all eight elements, then switched active.
SmartItem<RegionalOptions> makeRegionalOptions(int row)
{
    // The row picks the preset and the column the element, so the new record matches that preset
    // exactly. The elements are added before setInitialized(), which starts the normal life of the
    // record.
    SmartItem<RegionalOptions> record(new RegionalOptions);
    for (int column = 0; column < RegionalOptions::KeyCount; ++column)
        record->addInt(RegionalOptions::key(column), RegionalOptions::preset(row, column), kvo::Iid::none());
    record->setInitialized();
    return record;
}

// The order is that of key(): the region number comes first, the date format second and the
// decimal separator seventh.
std::vector<int> valuesOf(RegionalOptions& record)
{
    std::vector<int> values;
    for (int column = 0; column < RegionalOptions::KeyCount; ++column)
        values.push_back(record.getInt(RegionalOptions::key(column)));
    return values;
}

} // namespace

TEST(RegionalOptions, SettingTheRegionNumberAppliesItsPreset)
{
    SmartItem<RegionalOptions> record = makeRegionalOptions(1);
    // The record starts in preset 1. Region 49 belongs to preset 2, so the formats take the values
    // of that row.
    record->setInt(L"RegionNumber", 49, kvo::Iid());
    EXPECT_EQ(valuesOf(*record), (std::vector<int>{49, 2, 2, 2, 0, 1, 1, 1}));
    EXPECT_EQ(record->findRegion(), 2);
}

TEST(RegionalOptions, ARegionNumberWithoutPresetChangesNothingElse)
{
    SmartItem<RegionalOptions> record = makeRegionalOptions(2);
    // No preset has region 0, so there is nothing to apply and the seven formats keep the values
    // of preset 2.
    record->setInt(L"RegionNumber", 0, kvo::Iid());
    EXPECT_EQ(valuesOf(*record), (std::vector<int>{0, 2, 2, 2, 0, 1, 1, 1}));
}

TEST(RegionalOptions, AFormatThatLeavesEveryPresetClearsTheRegionNumber)
{
    SmartItem<RegionalOptions> record = makeRegionalOptions(2);
    // The seventh value goes from 1 to 0. The formats then fit no preset, so the region number
    // falls from 49 to 0 while the other six stay.
    record->setInt(L"DecimalSeparator", 0, kvo::Iid());
    EXPECT_EQ(valuesOf(*record), (std::vector<int>{0, 2, 2, 2, 0, 1, 0, 1}));
}

TEST(RegionalOptions, AFormatThatMatchesAPresetSetsItsRegion)
{
    SmartItem<RegionalOptions> record = makeRegionalOptions(2);
    record->setInt(L"DecimalSeparator", 0, kvo::Iid());   // region 0 now
    record->setInt(L"DecimalSeparator", 1, kvo::Iid());   // back to the preset of 49
    EXPECT_EQ(valuesOf(*record), (std::vector<int>{49, 2, 2, 2, 0, 1, 1, 1}));
}

TEST(RegionalOptions, DateFormatZeroSetsTheSeparatorsAndTimeFormat)
{
    SmartItem<RegionalOptions> record = makeRegionalOptions(4);
    // A single write by the caller leaves every element but the fourth at 0, the region number
    // included.
    record->setInt(L"DateFormat", 0, kvo::Iid());
    EXPECT_EQ(valuesOf(*record), (std::vector<int>{0, 0, 0, 2, 0, 0, 0, 0}));
}

TEST(RegionalOptions, ChangesMadeByTheRecordItselfAreNotAdjusted)
{
    SmartItem<RegionalOptions> record = makeRegionalOptions(2);
    // Writes carrying the record's own iid are taken as they are. Region 33 brings no formats, and
    // the two format writes leave the region at 33. Without this rule the record's adjustments
    // would set off further adjustments.
    const kvo::Iid self = record->getIid();
    record->setInt(L"RegionNumber", 33, self);
    record->setInt(L"DecimalSeparator", 0, self);
    record->setInt(L"DateFormat", 0, self);
    EXPECT_EQ(valuesOf(*record), (std::vector<int>{33, 0, 2, 2, 0, 1, 0, 1}));
}

TEST(RegionalOptions, AdjustmentsAreAnnouncedAfterTheSetWithTheRecordAsOriginator)
{
    // Declared before the record so that it is destroyed after it: the listener pointer stays
    // valid even if a failed ASSERT leaves the test early.
    ChangeLog log;
    SmartItem<RegionalOptions> record = makeRegionalOptions(2);
    record->getChangeSender().addListener(&log, &ChangeLog::onChange);
    const kvo::Iid caller;
    record->setInt(L"DecimalSeparator", 0, caller);
    record->getChangeSender().removeListener(&log, &ChangeLog::onChange);
    // The caller's change, then the record's own change of the region number.
    ASSERT_EQ(log.originators.size(), 2u);
    EXPECT_EQ(log.originators[0], caller);
    EXPECT_EQ(log.originators[1], record->getIid());
}

TEST(RegionalOptions, AMissingElementIsTheArraysError)
{
    SmartItem<RegionalOptions> record(new RegionalOptions);
    // The date format is the one element present. Adjusting after the set needs the others too,
    // and their absence surfaces as an exception from setInt.
    record->addInt(L"DateFormat", 2, kvo::Iid::none());
    record->setInitialized();
    EXPECT_THROW(record->setInt(L"DateFormat", 3, kvo::Iid()), kvo::Exception);
}

TEST(SmallSettingsRecords, EachAnswersItsClassAndTheStructuredClasses)
{
    // The records are held as Structured, so the uid, the class name and the copy must come from
    // the virtual functions of the actual class. TranslationTable serves as a related class that
    // must be refused.
    const struct { SmartItem<Structured> record; uint32_t uid; const wchar_t* name; } cases[] = {
        {SmartItem<Structured>(new RegionalOptions), 0x2006C, L"RegionalOptions"},
        {SmartItem<Structured>(new LicenseAgreementSettings), 0x20079, L"LicenseAgreementSettings"},
        {SmartItem<Structured>(new ColorFCtm), 0x2008F, L"ColorFCtm"},
        {SmartItem<Structured>(new ColorCtm), 0x2003A, L"ColorCtm"},
        {SmartItem<Structured>(new AnsiTimeCustomizable), 0x2005C, L"AnsiTimeCustomizable"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.record->getUid(), c.uid) << c.name;
        EXPECT_EQ(c.record->getClassName(), c.name);
        EXPECT_TRUE(c.record->isSubclassOf(c.uid)) << c.name;
        EXPECT_TRUE(c.record->isSubclassOf(Uid::Structured)) << c.name;
        EXPECT_TRUE(c.record->isSubclassOf(Uid::Customizable)) << c.name;
        EXPECT_FALSE(c.record->isSubclassOf(Uid::TranslationTable)) << c.name;
        // A copy is an object of the record's own class.
        c.record->addInt(L"x", 1, kvo::Iid::none());
        SmartItem<Array> copy = c.record->deepCopy(false, false);
        EXPECT_EQ(copy->getUid(), c.uid) << c.name;
        EXPECT_EQ(copy->getInt(L"x"), 1) << c.name;
    }
}

TEST(AnsiTimeCustomizable, KeepsAValidTimeWithItsUsedFlag)
{
    SmartItem<AnsiTimeCustomizable> record(new AnsiTimeCustomizable);
    const kvo::AnsiTime time(1386086473);   // 2013-12-03 16:01:13 UTC
    // setTime also makes the record active; no setInitialized() call is needed.
    record->setTime(time);
    EXPECT_TRUE(record->isActive());
    EXPECT_TRUE(record->isUsed(L"Time"));
    EXPECT_EQ(record->getUInt(L"Time"), 1386086473u);
    EXPECT_EQ(record->getTime().getTime(), 1386086473);
}

TEST(AnsiTimeCustomizable, AnInvalidTimeIsStoredAsUnusedZero)
{
    SmartItem<AnsiTimeCustomizable> record(new AnsiTimeCustomizable);
    record->setInvalidTime();
    // The stored zero could also be a real time, so the used flag is what marks it as invalid.
    EXPECT_FALSE(record->isUsed(L"Time"));
    EXPECT_EQ(record->getUInt(L"Time"), 0u);
    EXPECT_FALSE(record->getTime().isValid());
}

TEST(AnsiTimeCustomizable, TimesBeyondThirtyTwoBitsCanNotBeConverted)
{
    SmartItem<AnsiTimeCustomizable> record(new AnsiTimeCustomizable);
    try {
        // This is 2 to the power of 32, one more than the unsigned 32-bit element can hold. The
        // largest value that fits, 4294967295, is accepted below.
        record->setTime(kvo::AnsiTime(int64_t(4294967296)));
        // FAIL returns from the test and throws no kvo::Exception, so the handler below does not
        // swallow it.
        FAIL() << "no exception";
    } catch (const kvo::Exception& exception) {
        EXPECT_EQ(exception.getMessage(), &msg::CanNotConvert);
    }
    // The refused time leaves no element behind, not even an unused one.
    EXPECT_FALSE(record->contains(L"Time"));
    SmartItem<AnsiTimeCustomizable> last(new AnsiTimeCustomizable);
    last->setTime(kvo::AnsiTime(int64_t(4294967295)));
    EXPECT_EQ(last->getUInt(L"Time"), 4294967295u);
}

TEST(AnsiTimeCustomizable, ASecondSetTimeIsADuplicateElement)
{
    SmartItem<AnsiTimeCustomizable> record(new AnsiTimeCustomizable);
    record->setTime(kvo::AnsiTime(int64_t(5)));
    // setTime adds the element instead of overwriting it, so a record takes a time once.
    EXPECT_THROW(record->setTime(kvo::AnsiTime(int64_t(6))), kvo::Exception);
}

TEST(AnsiTimeCustomizable, ClearTimeAnnouncesOnlyWhenATimeWasSet)
{
    ChangeLog log;
    SmartItem<AnsiTimeCustomizable> record(new AnsiTimeCustomizable);
    record->getChangeSender().addListener(&log, &ChangeLog::onChange);
    // The element exists but is unused, so clearing it changes nothing and the log must stay
    // empty.
    record->setInvalidTime();
    const kvo::Iid caller;
    record->clearTime(caller);
    EXPECT_TRUE(log.originators.empty());

    SmartItem<AnsiTimeCustomizable> timed(new AnsiTimeCustomizable);
    timed->getChangeSender().addListener(&log, &ChangeLog::onChange);
    timed->setTime(kvo::AnsiTime(int64_t(100)));
    EXPECT_TRUE(log.originators.empty());   // setTime raises nothing
    timed->clearTime(caller);
    EXPECT_FALSE(timed->getTime().isValid());
    ASSERT_EQ(log.originators.size(), 1u);
    EXPECT_EQ(log.originators[0], caller);
    record->getChangeSender().removeListener(&log, &ChangeLog::onChange);
    timed->getChangeSender().removeListener(&log, &ChangeLog::onChange);
}

TEST(AnsiTimeCustomizable, MakeCopyGivesAnIndependentRecordOfItsClass)
{
    SmartItem<AnsiTimeCustomizable> record(new AnsiTimeCustomizable);
    record->setTime(kvo::AnsiTime(int64_t(42)));
    SmartItem<Array> copy = record->makeCopy();
    // makeCopy returns the base type Array, so the cast is what proves the class of the copy.
    auto* time = dynamic_cast<AnsiTimeCustomizable*>(copy.get());
    ASSERT_NE(time, nullptr);
    EXPECT_NE(time, record.get());
    EXPECT_EQ(time->getTime().getTime(), 42);
}

TEST(RegionalOptions, ARegionIsAnnouncedAsOneChangeOfTheRecord)
{
    ChangeLog log;
    SmartItem<RegionalOptions> record = makeRegionalOptions(1);
    record->getChangeSender().addListener(&log, &ChangeLog::onChange);
    const kvo::Iid caller;
    // Moving from preset 1 to region 31 rewrites several formats, yet listeners hear two changes:
    // the caller's set and one for the whole adjustment.
    record->setInt(L"RegionNumber", 31, caller);
    record->getChangeSender().removeListener(&log, &ChangeLog::onChange);
    ASSERT_EQ(log.originators.size(), 2u);
    EXPECT_EQ(log.originators[0], caller);
    EXPECT_EQ(log.originators[1], record->getIid());
    EXPECT_EQ(valuesOf(*record), (std::vector<int>{31, 2, 0, 3, 0, 1, 1, 1}));
}
