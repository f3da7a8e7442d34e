/*
 * Stores log file data in an Array, sends it through the XML writer and reader, and compares what
 * comes back. One test follows a single item in depth, with its cause, arguments, location,
 * attached text and time. The other varies how many sequences there are, their class, their names
 * and their item counts, and checks that the order is kept. Both use the same pair of helpers, one
 * turning a tree into bytes and one turning bytes into a new tree.
 */
#include <gtest/gtest.h>

#include "kvo/base/array/array.h"
#include "kvo/base/logs/logfiledata.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/base/logs/storablelogitem.h"
#include "kvo/base/messages.h"
#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/uid.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/logdata.h"
#include "kvo/logitem.h"
#include "kvo/logtext.h"
#include "kvo/util/arrayxml.h"
#include "tests/base/transitiontestsupport.h"
#include "tests/xml/xmltesthelpers.h"

#include <string>
#include <vector>

using namespace kvo::base;

// The stored classes' data versions come from the base library's registration.
using LogXml = kvo::test::BaseLibraryTest;

namespace {

// The writer only sees the memory stream made here; the caller gets the bytes, which can be both
// checked as XML and read back.
std::string written(const SmartItem<Array>& root)
{
    SmartItem<MemoryStream> stream(new MemoryStream(1 << 16));
    kvo::VersionNumber version;
    kvo::util::writeArrayAsXml(version, 0, SmartItem<StreamBase>(stream), root);
    return xmltest::bytesOf(*stream);
}

// Read as the settings reader does, accepting every version it can convert.
SmartItem<Array> readBack(const std::string& bytes)
{
    const SmartItem<ConversionHandler> handler(new ConversionHandler(true, true));
    return kvo::util::readArrayFromXml(SmartItem<StreamBase>(xmltest::memoryOf(bytes)), 0, handler.get(), nullptr,
                                       nullptr);
}

} // namespace

// A saved log goes through the Array XML form and comes back with its items, causes, arguments,
// attached text and times.
TEST_F(LogXml, SavedLogFileDataReadsBackItsItems)
{
    // Built first because the main item takes it as a constructor argument. Its importance 50 and
    // comment differ from the 75 and `top` of the main item, so a mix-up of the two would be
    // noticed.
    const kvo::LogItem cause(kvo::LogText(msg::CanNotConvert), kvo::LogLocation(), kvo::LogType::Error, nullptr, 50,
                             L"cause");
    const kvo::LogItem item(cause, kvo::LogText(msg::IndexOutOfRange, 7, 0, 3),
                            KVO_HERE(FNC_setTime, CLS_AnsiTimeCustomizable), kvo::LogType::Warning,
                            new kvo::LogDataWString(L"detail"), 75, L"top");
    SmartItem<LogHistory> history(new LogHistory(10));
    history->setName(L"Conversion");
    history->addItem(item, kvo::Iid::none());
    SmartItem<LogFileData> data(new LogFileData());
    data->addSequence(history);
    // The writer takes an Array as its root, so the log data travels as the element `log` of an
    // otherwise empty one.
    SmartItem<Array> root(new Array());
    root->addStorable(L"log", data, kvo::Iid::none());

    const std::string bytes = written(root);
    EXPECT_EQ(xmltest::xmllintComplaint(bytes), "");
    const SmartItem<Array> read = readBack(bytes);
    const SmartItem<LogFileData> readData = kvo::Cast::dynamicPointerCast<LogFileData>(read->getStorable(L"log"));
    ASSERT_TRUE(readData.isValid());
    ASSERT_EQ(readData->getSequenceCount(), 1u);
    const SmartItem<LogSequence> sequence = readData->getSequence(0);
    EXPECT_EQ(sequence->getUid(), Uid::LogHistory);
    EXPECT_EQ(sequence->getName(), L"Conversion");
    ASSERT_EQ(sequence->getCount(), 1u);
    sequence->lock();
    // Stays in scope to the end of the test, because `back` is a reference obtained from the
    // sequence and is used in all the checks that follow.
    LogSequenceLockGuard guard(*sequence);
    const kvo::LogItemBase& back = sequence->makeIterator(true)->getCurrent();
    // Compared with the text of the original item, which covers the arguments 7, 0 and 3 along
    // with the message itself.
    EXPECT_EQ(back.getReasonText(), item.getReasonText());
    EXPECT_EQ(back.getFunctionText(false), L"FNC_setTime");
    EXPECT_EQ(back.getComment(), L"top");
    EXPECT_EQ(back.getImportance(), 75);
    EXPECT_EQ(back.getTime().getTime(), item.getTime().getTime());
    ASSERT_NE(back.getCause(), nullptr);
    EXPECT_EQ(back.getCause()->getComment(), L"cause");
    // The attached data changes class on the way: it went in as a LogDataWString and comes back as
    // a LogDataArray, with the text under the key `Original Text`. A cast to the class that was
    // stored would not find it.
    auto* attached = dynamic_cast<const LogDataArray*>(back.getData());
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->getArray()->getWString(L"Original Text"), L"detail");
}

// Whatever sequences log file data holds, named or not, come back through the Array XML form
// with their classes, names and items.
TEST_F(LogXml, LogFileDataKeepsNamedAndUnnamedSequences)
{
    // Describes one sequence to build and, after the read, to expect: `summary` chooses LogSummary
    // over LogHistory, and an empty name stands for an unnamed sequence.
    struct Held {
        bool summary;
        const wchar_t* name;
        unsigned items;
    };
    // The cases place an unnamed sequence alone, after a named one and before a named one, and
    // include one without items, so that neither a missing name nor an empty list makes a sequence
    // vanish or change places.
    const struct {
        const char* what;
        std::vector<Held> held;
    } cases[] = {
        {"one named", {{false, L"Conversion", 2}}},
        {"one unnamed", {{false, L"", 1}}},
        {"unnamed behind named", {{false, L"History", 1}, {true, L"", 1}}},
        {"unnamed before named", {{true, L"", 0}, {false, L"Conversion", 3}}},
    };
    for (const auto& c : cases) {
        SmartItem<LogFileData> data(new LogFileData());
        for (const Held& held : c.held) {
            // Both classes fit the LogHistory pointer, so the rest of the loop treats them alike;
            // the uid check after the read tells them apart again.
            SmartItem<LogHistory> sequence(held.summary ? new LogSummary(10) : new LogHistory(10));
            sequence->setName(held.name);
            // Each item carries its index as comment, so three items are labelled 0, 1 and 2 and
            // are not identical.
            for (unsigned i = 0; i < held.items; ++i)
                sequence->addItem(kvo::LogItem(kvo::LogText(msg::IndexOutOfRange, 7, 0, 3), kvo::LogLocation(),
                                               kvo::LogType::Warning, nullptr, 50, std::to_wstring(i)),
                                  kvo::Iid::none());
            data->addSequence(sequence);
        }
        SmartItem<Array> root(new Array());
        root->addStorable(L"log", data, kvo::Iid::none());
        // Declared outside the assertion below because that macro puts its statement in a block of
        // its own, and the result is needed afterwards.
        SmartItem<Array> read;
        ASSERT_NO_THROW(read = readBack(written(root))) << c.what;
        const SmartItem<LogFileData> back = kvo::Cast::dynamicPointerCast<LogFileData>(read->getStorable(L"log"));
        ASSERT_TRUE(back.isValid()) << c.what;
        // Must stop the case on a mismatch, since the loop below uses the expected count to index
        // the sequences read.
        ASSERT_EQ(back->getSequenceCount(), c.held.size()) << c.what;
        // Matches by position, so sequences that came back complete but in another order would
        // fail too.
        for (unsigned i = 0; i < c.held.size(); ++i) {
            const SmartItem<LogSequence> sequence = back->getSequence(i);
            EXPECT_EQ(sequence->getUid(), c.held[i].summary ? Uid::LogSummary : Uid::LogHistory) << c.what;
            EXPECT_EQ(sequence->getName(), c.held[i].name) << c.what;
            EXPECT_EQ(sequence->getCount(), c.held[i].items) << c.what;
        }
    }
}
