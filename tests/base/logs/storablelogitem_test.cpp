/*
 * Checks how log items are written to arrays and read back. An item of any log item class is
 * stored through one static method, which writes just the keys the item has something for; reading
 * rebuilds the message, namespace, function and class descriptors, which the read item then owns.
 * Causes are nested arrays under "previous" and are followed down to a fixed depth. Older packed
 * times, text data and data of unknown classes each take a path of their own, and a failed read
 * must leave the item as it was.
 */
#include "kvo/ansitime.h"
#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/base/logs/storablelogitem.h"
#include "kvo/base/storage/storablefactory.h"
#include "kvo/base/values/scalarvalues.h"
#include "kvo/base/uid.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/logdata.h"
#include "kvo/logitem.h"
#include "kvo/logtext.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace kvo::base;
using kvo::Iid;

namespace {

class StorableLogItemTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite. It registers the factory function through
    // which objects are created while stored items are read. Tests written with TEST instead of
    // TEST_F do not go through this step.
    static void SetUpTestSuite() { kvo::GlobalObjectFactory::registerPredefinedFactory(&StorableFactory::create, 2); }
};

// Returns the keys in index order, so a comparison with a list checks their order as well as their
// presence.
std::vector<std::wstring> keysOf(Array& array)
{
    std::vector<std::wstring> keys;
    for (unsigned index = 0; index < array.getSize(); ++index)
        keys.push_back(array.getId(index));
    return keys;
}

// Company, importance and comment are fixed here, so that a test names just the message, place,
// type and data it is about.
kvo::LogItem makeItem(const kvo::LogMessage& message, const kvo::LogLocation& location, int type,
                      kvo::LogDataBase* data = nullptr)
{
    return kvo::LogItem(kvo::LogText(message), location, kvo::LogCompany::Maker, type, data,
                        kvo::LogImportance::Normal, L"note");
}

// Storing is static and takes the base class, so an ordinary LogItem can be written without first
// being turned into a StorableLogItem.
SmartItem<Array> stored(const kvo::LogItemBase& item)
{
    SmartItem<Array> array(new Array());
    StorableLogItem::storeItem(item, *array);
    return array;
}

} // namespace

TEST_F(StorableLogItemTest, StoredFormHoldsOnlyTheKeysTheItemHas)
{
    const kvo::LogItem item = makeItem(msg::ErrorSettingPosition, kvo::LogLocation(), kvo::LogType::Warning);
    SmartItem<Array> array = stored(item);
    // With an empty location the keys functionText and classText are left out, and so are data,
    // arguments and previous, because this item has none of them. The keys file and line are
    // written even for an empty location.
    EXPECT_EQ(keysOf(*array), (std::vector<std::wstring>{L"reasonId", L"reasonText", L"namespaceId", L"namespaceText",
                                                         L"company", L"type", L"time", L"count", L"importance",
                                                         L"comment", L"file", L"line"}));
    EXPECT_EQ(array->getUInt(L"reasonId"), 19u);
    EXPECT_EQ(array->getWString(L"reasonText"), L"Error setting position.");
    EXPECT_EQ(array->getUInt(L"namespaceId"), 2u);
    EXPECT_EQ(array->getString(L"namespaceText"), "NS_kvo_base");
    // The type codes are checked as well as the values: the id is unsigned and the namespace name
    // is a narrow string, unlike the wide reasonText.
    EXPECT_EQ(array->getType(L"reasonId"), ValueTypeCode::UInt);
    EXPECT_EQ(array->getType(L"namespaceText"), ValueTypeCode::String);
    EXPECT_EQ(array->getInt(L"type"), kvo::LogType::Warning);
    EXPECT_EQ(array->getString(L"file"), "");
    // The time is written as an object with its own class, not as a number. The older form, a
    // packed number, is covered by two tests further down.
    EXPECT_EQ(array->getArray(L"time")->getUid(), Uid::AnsiTimeCustomizable);
}

TEST_F(StorableLogItemTest, AFullItemWritesEveryKeyInOrder)
{
    const kvo::LogItem cause = makeItem(msg::CanNotConvert, KVO_HERE(FNC_setTime, CLS_AnsiTimeCustomizable),
                                        kvo::LogType::Error);
    // The cause, the three message arguments, the location and the data each bring in keys that
    // the plain item above lacks, so that the complete order can be compared.
    kvo::LogItem item(cause, kvo::LogText(msg::IndexOutOfRange, 7, 0, 3), KVO_HERE(FNC_setTime, CLS_AnsiTimeCustomizable),
                      kvo::LogType::Error, new LogDataArray(), kvo::LogImportance::High, L"c");
    SmartItem<Array> array = stored(item);
    EXPECT_EQ(keysOf(*array),
              (std::vector<std::wstring>{L"reasonId", L"reasonText", L"functionText", L"classText", L"namespaceId",
                                         L"namespaceText", L"company", L"type", L"time", L"count", L"importance",
                                         L"comment", L"data", L"arguments", L"file", L"line", L"previous"}));
    EXPECT_EQ(array->getString(L"functionText"), "FNC_setTime");
    EXPECT_EQ(array->getString(L"classText"), "CLS_AnsiTimeCustomizable");
    EXPECT_EQ(array->getString(L"file"), "tests/base/storablelogitem_test");
    SmartItem<Array> arguments = array->getArray(L"arguments");
    EXPECT_EQ(arguments->getStorableUid(), Uid::StorableLogArguments);
    ASSERT_EQ(arguments->getSize(), 3u);
    // Arguments are stored by position, so their elements carry no id.
    EXPECT_FALSE(arguments->hasId(0));
}

TEST_F(StorableLogItemTest, ReadBackGivesTheSameFieldsAndDescriptors)
{
    kvo::LogItem item(kvo::LogText(msg::IndexOutOfRange, 7, 0, 3), KVO_HERE(FNC_setTime, CLS_AnsiTimeCustomizable),
                      kvo::LogCompany::Maker, kvo::LogType::Failure, nullptr, kvo::LogImportance::High, L"comment");
    // A new item counts as one occurrence, so a single increment gives the 2 expected below. This
    // also shows that the count is read from the array and not left at its starting value.
    item.incrementCount();
    StorableLogItem read;
    read.fromArray(*stored(item), false);
    ASSERT_NE(read.getMessage(), nullptr);
    EXPECT_EQ(read.getMessage()->number, 31);
    EXPECT_EQ(read.getReasonText(), item.getReasonText());   // the placeholders filled from the stored arguments
    EXPECT_EQ(read.getFunctionText(false), L"FNC_setTime");
    EXPECT_EQ(read.getClassText(true), item.getClassText(true));
    ASSERT_NE(read.getNamespace(), nullptr);
    EXPECT_EQ(read.getNamespace()->id, 2);
    // The rebuilt message refers to the same namespace object that the item returns, not to a
    // second one with the same id.
    EXPECT_EQ(read.getMessage()->ns, read.getNamespace());
    EXPECT_STREQ(read.getFile(), "tests/base/storablelogitem_test");
    EXPECT_EQ(read.getLine(), item.getLine());
    EXPECT_EQ(read.getCompany(), kvo::LogCompany::Maker);
    EXPECT_EQ(read.getType(), kvo::LogType::Failure);
    EXPECT_EQ(read.getImportance(), kvo::LogImportance::High);
    EXPECT_EQ(read.getComment(), L"comment");
    EXPECT_EQ(read.getCount(), 2);
    EXPECT_EQ(read.getTime().getTime(), item.getTime().getTime());
    const std::wstring readText = read.toText();
    const std::wstring itemText = item.toText();
    EXPECT_EQ(readText.substr(readText.find(L'\n')), itemText.substr(itemText.find(L'\n')));   // all but the class
}

TEST_F(StorableLogItemTest, ACopyOwnsItsDescriptors)
{
    auto read = std::make_unique<StorableLogItem>();
    read->fromArray(*stored(makeItem(msg::IndexOutOfRange, KVO_HERE(FNC_setTime, CLS_AnsiTimeCustomizable), 6)),
                    false);
    // Two ways of copying are checked, because each has to give the copy its own descriptors:
    // cloning through the base class, and assigning to an item that already exists.
    std::unique_ptr<kvo::LogItemBase> copy(kvo::LogItemBase::cloneLogItem(*read));
    StorableLogItem assigned;
    assigned = *read;
    read.reset();   // the copies must not point into the original
    EXPECT_EQ(copy->getFunctionText(false), L"FNC_setTime");
    EXPECT_EQ(copy->getMessage()->number, 31);
    EXPECT_EQ(assigned.getClassText(false), L"CLS_AnsiTimeCustomizable");
    EXPECT_EQ(assigned.getNamespace()->id, 2);
}

TEST_F(StorableLogItemTest, AChainOfThreeIsReadBackLinkedTheSameWay)
{
    const kvo::LogItem first = makeItem(msg::CanNotConvert, kvo::LogLocation(), kvo::LogType::Error);
    // Each item receives the earlier one as its cause, so the chain runs from the newest back to
    // the oldest: third, second, first.
    const kvo::LogItem second(first, kvo::LogText(msg::ErrorSettingPosition), kvo::LogLocation(), kvo::LogType::Failure,
                              nullptr, 50, L"");
    const kvo::LogItem third(second, kvo::LogText(msg::ErrorWritingStream), kvo::LogLocation(), kvo::LogType::Warning,
                             nullptr, 50, L"");
    StorableLogItem read;
    read.fromArray(*stored(third), false);
    // The message numbers from the newest item to the oldest: ErrorWritingStream,
    // ErrorSettingPosition, CanNotConvert.
    const int numbers[] = {20, 19, 6};
    const kvo::LogItemBase* level = &read;
    for (int number : numbers) {
        ASSERT_NE(level, nullptr);
        // The causes were plain LogItem objects when stored, but each level comes back as a
        // StorableLogItem.
        EXPECT_EQ(level->getUid(), Uid::StorableLogItem);
        EXPECT_EQ(level->getMessage()->number, number);
        level = level->getCause();
    }
    EXPECT_EQ(level, nullptr);
}

TEST_F(StorableLogItemTest, ALongStoredChainIsCutAtTheMaximumDepth)
{
    // A damaged file may hold any depth; reading it must not exhaust the stack.
    SmartItem<Array> top = stored(makeItem(msg::CanNotConvert, kvo::LogLocation(), kvo::LogType::Error));
    // A raw pointer is enough to walk down: once an array has been added under "previous", the
    // array above it keeps it alive after next goes out of scope.
    Array* level = top.get();
    for (unsigned depth = 0; depth < 2 * StorableLogItem::MaximumCauseDepth; ++depth) {
        SmartItem<Array> next = stored(makeItem(msg::CanNotConvert, kvo::LogLocation(), kvo::LogType::Error));
        level->addArray(L"previous", next, Iid::none());
        level = next.get();
    }
    StorableLogItem read;
    read.fromArray(*top, false);
    unsigned depth = 0;
    for (const kvo::LogItemBase* item = read.getCause(); item; item = item->getCause())
        ++depth;
    // The top item is not counted. Of the 2 * MaximumCauseDepth causes stored, exactly
    // MaximumCauseDepth are kept, and the rest are dropped without an exception.
    EXPECT_EQ(depth, StorableLogItem::MaximumCauseDepth);
}

TEST_F(StorableLogItemTest, AnOlderPackedTimeZeroIsTheStartOf1970)
{
    // The tests run with TZ=UTC.
    SmartItem<Array> array = stored(makeItem(msg::CanNotConvert, kvo::LogLocation(), kvo::LogType::Error));
    // Replaces the time object by a plain unsigned number, which makes reading take the path for
    // packed times.
    array->setValue(L"time", new UInt(0), Iid::none());
    StorableLogItem read;
    read.fromArray(*array, false);
    EXPECT_EQ(read.getTime().getTime(), 0);
    EXPECT_EQ(read.getTime().format(L"%Y-%m-%d %H:%M:%S"), L"1970-01-01 00:00:00");
}

TEST_F(StorableLogItemTest, APackedTimeDecodesItsFields)
{
    // 1971-03-05 04:05:06, no daylight saving: month index 2 of the second year, day 5.
    const uint32_t days = (1 * 12 + 2) * 31 + 4;
    // Each month counts as 31 days whatever its real length, so days is 14 * 31 + 4 = 438 and
    // seconds is 438 * 86400 + 14706 = 37857906. This packs the date fields into one number and is
    // not the time elapsed since 1970, so it must be unpacked field by field.
    const uint32_t seconds = days * 86400 + 4 * 3600 + 5 * 60 + 6;
    SmartItem<Array> array = stored(makeItem(msg::CanNotConvert, kvo::LogLocation(), kvo::LogType::Error));
    // Doubling leaves the lowest bit free for the daylight saving flag, which is 0 here. The
    // stored number is 75715812.
    array->setValue(L"time", new UInt(seconds * 2), Iid::none());
    StorableLogItem read;
    read.fromArray(*array, false);
    EXPECT_EQ(read.getTime().format(L"%Y-%m-%d %H:%M:%S"), L"1971-03-05 04:05:06");
}

TEST_F(StorableLogItemTest, TextDataIsStoredAsArrayDataAndReadBackSo)
{
    // Plain text is stored with an original and a translated entry. Text that starts with the
    // marker is not translated, so one entry is enough.
    const struct { const wchar_t* text; std::vector<std::wstring> keys; } cases[] = {
        {L"plain", {L"Original Text", L"Translated Text"}},
        {L"\xE000" L"marked", {L"Text"}},
    };
    for (const auto& c : cases) {
        const kvo::LogItem item = makeItem(msg::CanNotConvert, kvo::LogLocation(), kvo::LogType::Error,
                                           new kvo::LogDataWString(c.text));
        SmartItem<Array> array = stored(item);
        SmartItem<Array> data = array->getArray(L"data");
        EXPECT_EQ(data->getStorableUid(), Uid::LogDataArray) << c.text;
        EXPECT_EQ(keysOf(*data->getArray(L"Array")), c.keys) << c.text;
        StorableLogItem read;
        read.fromArray(*array, false);
        // The class changes on the way: what was stored from a LogDataWString is read as a
        // LogDataArray, so code that handles read items must not expect the text class.
        auto* readData = dynamic_cast<const LogDataArray*>(read.getData());
        ASSERT_NE(readData, nullptr) << c.text;
        EXPECT_EQ(keysOf(*readData->getArray()), c.keys) << c.text;
    }
    SmartItem<Array> marked = stored(makeItem(msg::CanNotConvert, kvo::LogLocation(), kvo::LogType::Error,
                                              new kvo::LogDataWString(L"\xE000" L"marked")));
    // The marker is removed from the stored text, since the key "Text" already tells that it is
    // not translated.
    EXPECT_EQ(marked->getArray(L"data")->getArray(L"Array")->getWString(L"Text"), L"marked");
}

TEST_F(StorableLogItemTest, DataOfAnUnknownClassIsKeptAsTheStoredArray)
{
    SmartItem<Array> array = stored(makeItem(msg::CanNotConvert, kvo::LogLocation(), kvo::LogType::Error));
    SmartItem<Array> data(new Array());
    // A class uid that cannot be turned into an object. Reading must not fail on it or lose the
    // data.
    data->setStorableUid(0x2FFFF);
    data->addInt(L"x", 5, Iid::none());
    array->addArray(L"data", data, Iid::none());
    StorableLogItem read;
    read.fromArray(*array, false);
    auto* readData = dynamic_cast<const LogDataArray*>(read.getData());
    ASSERT_NE(readData, nullptr);
    // The stored array itself is wrapped, not a copy, so its uid and elements stay available.
    EXPECT_EQ(readData->getArray().get(), data.get());
}

TEST_F(StorableLogItemTest, AMissingRequiredKeyFailsWithoutChangingTheItem)
{
    for (const wchar_t* key : {L"count", L"comment", L"file", L"time", L"reasonText"}) {
        // A fresh array for each pass, so that exactly one key is missing at a time.
        SmartItem<Array> array = stored(makeItem(msg::CanNotConvert, kvo::LogLocation(), kvo::LogType::Warning));
        array->remove(std::wstring(key), Iid::none());
        StorableLogItem read;
        EXPECT_THROW(read.fromArray(*array, false), kvo::Exception) << key;
        EXPECT_EQ(read.getMessage(), nullptr) << key;
        // The stored type is Warning while a new item starts as Error. Finding Error after the
        // exception shows that no half-read values were taken over.
        EXPECT_EQ(read.getType(), kvo::LogType::Error) << key;
    }
}

TEST_F(StorableLogItemTest, AnyItemBecomesAStoredOneByAssignment)
{
    const kvo::LogItem item(kvo::LogText(msg::IndexOutOfRange, 1, 2, 3), KVO_HERE(FNC_setTime, CLS_AnsiTimeCustomizable),
                            kvo::LogType::Warning, nullptr, 50, L"x");
    StorableLogItem converted;
    converted = item;
    EXPECT_EQ(converted.getText(), item.getText());
    EXPECT_EQ(converted.getFileText(), item.getFileText());
    EXPECT_NE(converted.getMessage(), item.getMessage());   // its own descriptor
    StorableLogItem empty;
    // The target still holds the descriptors from the assignment above. Assigning an item without
    // any must reset them to null, or the old message would remain.
    converted = empty;
    EXPECT_EQ(converted.getMessage(), nullptr);
    EXPECT_EQ(converted.getFile(), nullptr);
}

TEST(StorableLogArguments, CopiesAreDeepAndTheStoredFormIsStamped)
{
    StorableLogArguments arguments(kvo::LogArguments(L"a", L"b"));
    std::unique_ptr<StorableLogArguments> copy(arguments.createClone());
    SmartItem<Array> array = arguments.toArray();
    EXPECT_EQ(array->getStorableUid(), 0x2005Bu);
    // The array is changed after the copy was made but before it is read. The copy therefore keeps
    // "a", while the arguments read from the array see "changed".
    array->setWString(0u, L"changed", Iid::none());
    StorableLogArguments read;
    read.fromArray(*array, false);
    // A change after reading must not reach the object that was read, which still has "b".
    array->setWString(1u, L"later", Iid::none());
    EXPECT_EQ(copy->getCount(), 2);
    EXPECT_EQ(copy->getArgument(0), L"a");
    EXPECT_EQ(read.getArgument(0), L"changed");
    EXPECT_EQ(read.getArgument(1), L"b");
}

TEST(StorableLogItemHelpers, DevPrefixMarksTheText)
{
    // The marker has to come before the prefix, because it is recognised as the first character of
    // a text.
    EXPECT_EQ(addDevPrefix(L"x"), std::wstring(L"\xE000") + L"(dev) x");
}
