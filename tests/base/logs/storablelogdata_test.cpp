/*
 * Checks log data that wraps an array: its text dump, its clone, and the way to its stored form
 * and back. The stored form is an outer array stamped with the class uid that holds the wrapped
 * array under one key. Which path reading takes depends on that key: with it the wrapped array is
 * shared, without it the elements are copied in.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/arrayvalue.h"
#include "kvo/iid.h"

#include <gtest/gtest.h>

#include <memory>

using kvo::Iid;
using kvo::base::Array;
using kvo::base::ArrayValue;
using kvo::base::LogDataArray;
using kvo::base::SmartItem;

namespace {

SmartItem<Array> tableOfVersions()
{
    SmartItem<Array> array(new Array());
    array->addWString(L"1", L"1.5.0.80", Iid::none());
    array->addLong(L"count", 7, Iid::none());
    return array;
}

TEST(LogDataArray, TextIsTheNeverTranslatedDumpOfItsStoredForm)
{
    const LogDataArray data(tableOfVersions());
    const std::wstring text = data.getText();
    ASSERT_FALSE(text.empty());
    // The text opens with the marker character that keeps it from being translated.
    EXPECT_EQ(text[0], L'\xE000');
    EXPECT_NE(text.find(L"\"Array\""), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\"1\""), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"1.5.0.80"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\"count\""), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"identity = 0x00020053"), std::wstring::npos) << text;   // the stored form's class
}

TEST(LogDataArray, CloneSharesTheArray)
{
    const LogDataArray data(tableOfVersions());
    std::unique_ptr<LogDataArray> clone(data.createClone());
    // Comparing pointers shows that a clone refers to the same array, so a change made through one
    // is seen by the other.
    EXPECT_EQ(clone->getArray().get(), data.getArray().get());
    EXPECT_EQ(clone->getUid(), kvo::base::Uid::LogDataArray);
    EXPECT_TRUE(clone->isSubclassOf(kvo::base::Uid::StorableLogData));
    EXPECT_TRUE(clone->isSubclassOf(0x10006));   // the core's log data
    EXPECT_EQ(clone->getClassName(), L"LogDataArray");
}

TEST(LogDataArray, StoredFormHoldsTheArrayUnderItsKeyAndTheClassUid)
{
    LogDataArray data(tableOfVersions());
    SmartItem<Array> stored = data.toArray();
    EXPECT_EQ(stored->getStorableUid(), 0x20053u);
    ASSERT_EQ(stored->getSize(), 1u);
    // Storing does not copy either: the outer array refers to the live one, and reading it back
    // below yields that same object.
    EXPECT_EQ(stored->getArray(L"Array").get(), data.getArray().get());

    LogDataArray readBack;
    readBack.fromArray(*stored, false);
    EXPECT_EQ(readBack.getArray().get(), data.getArray().get());
}

TEST(LogDataArray, ReadingOtherElementsAppendsCopiesOfThem)
{
    SmartItem<Array> stored = tableOfVersions();
    LogDataArray data;
    data.getArray()->addWString(L"kept", L"x", Iid::none());
    data.fromArray(*stored, true);
    SmartItem<Array> array = data.getArray();
    // One element was there before and two are appended, so reading does not clear the array
    // first.
    ASSERT_EQ(array->getSize(), 3u);
    EXPECT_EQ(array->getWString(L"kept"), L"x");
    EXPECT_EQ(array->getWString(L"1"), L"1.5.0.80");
    EXPECT_EQ(array->getValue(L"count")->toWString(), L"7");
    // Different pointers for equal values show that the elements were copied, not shared with the
    // source.
    EXPECT_NE(array->getValue(L"1"), stored->getValue(L"1"));
}

} // namespace
