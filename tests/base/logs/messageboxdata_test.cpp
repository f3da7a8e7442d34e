/*
 * Checks how a log type is turned into a message box icon and an icon into its name, and how an
 * optional log item becomes the one entry of the history that the box data carries. The timeout
 * tests use limits of zero seconds, or limits far below or above the time already counted, so they
 * give their result without waiting.
 */
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/logs/messageboxdata.h"
#include "kvo/base/logs/timeout.h"
#include "kvo/base/messages.h"
#include "kvo/exception.h"
#include "kvo/logitem.h"
#include "kvo/logtext.h"

#include <gtest/gtest.h>

#include <string>

using namespace kvo::base;

TEST(MessageBoxData, IconOfEachLogType)
{
    const int expected[] = {1, 1, 0, 0, 2, 4, 4, 5, 5, 0, 0, 0, 1, 4};   // types 0 to 13
    for (int type = 0; type < 14; ++type)
        EXPECT_EQ(MessageBoxData::getIconForLogType(type), expected[type]) << type;
    // A type outside the table gets icon 4, the one named Critical.
    EXPECT_EQ(MessageBoxData::getIconForLogType(-1), 4);
}

TEST(MessageBoxData, IconNames)
{
    const struct { int icon; const wchar_t* name; } cases[] = {
        {1, L"Info"}, {2, L"Exclamation"}, {3, L"Question"}, {4, L"Critical"}, {5, L"Fatal"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(MessageBoxData::getIconName(c.icon)), c.name);
    // Icon 0 is a normal result for several log types, yet it has no name. A caller must test for
    // null before building a string from the result.
    EXPECT_EQ(MessageBoxData::getIconName(0), nullptr);
    EXPECT_EQ(MessageBoxData::getIconName(6), nullptr);
}

TEST(MessageBoxData, HoldsTheLogItemInItsHistory)
{
    const kvo::LogItem item(kvo::LogText(msg::CanNotConvert), kvo::LogLocation(), kvo::LogType::Error, nullptr, 50,
                            L"shown");
    SmartItem<MessageBoxData> box(new MessageBoxData(L"text", L"caption", &item, 4, 1, 2, 0, 3));
    ASSERT_TRUE(box->hasLogHistory());
    SmartItem<LogHistory> history = box->getLogHistory();
    EXPECT_EQ(history->getCapacity(), 2000u);
    ASSERT_EQ(history->getCount(), 1u);
    history->lock();
    LogSequenceLockGuard guard(*history);
    EXPECT_EQ(history->makeIterator(true)->getCurrent().getComment(), L"shown");
    EXPECT_EQ(box->getText(), L"text");
    EXPECT_EQ(box->getCaption(), L"caption");
    // The numbers 4, 1, 2, 0 and 3 passed to the constructor all differ, so a 3 read here can only
    // be the last of them.
    EXPECT_EQ(box->getSetting(4), 3);
}

TEST(MessageBoxData, WithoutALogItemTheHistoryIsEmpty)
{
    SmartItem<MessageBoxData> box(new MessageBoxData(L"text", L"caption", nullptr, 1, 0, 0, 0, 0));
    EXPECT_EQ(box->getLogHistory()->getCount(), 0u);
}

TEST(Timeout, ZeroSecondsHaveExpiredAtOnceAndAnHourHasNot)
{
    EXPECT_TRUE(Timeout(0.0, false).isExpired());
    Timeout hour(3600.0, false);
    EXPECT_FALSE(hour.isExpired());
    // Restarting replaces the old limit, so the unused hour no longer counts.
    hour.restart(0.0, false);
    EXPECT_TRUE(hour.isExpired());
}

TEST(Timeout, NotStartedMeasuresFromCounterZero)
{
    // The counter has passed a millisecond since it began; it has not passed a century.
    EXPECT_TRUE(Timeout(0.001, true).isExpired());
    // 3.2e9 seconds are a little over 101 years.
    EXPECT_FALSE(Timeout(3.2e9, true).isExpired());
}
