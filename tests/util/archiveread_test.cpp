/*
 * Reads an old XML entry through a read-only folder archive and checks whether it is converted,
 * and what gets logged. The fixture stores an entry with a count of 5 and registers one step that
 * adds 1, so 6 in the result means converted and 5 means taken as stored. The handler passed to
 * readArray decides which of the two happens and whether a report is made; a null handler converts
 * and reports. Failures are raised to the caller and also put into a log sequence if one is given.
 * The tests without the fixture question the handlers directly.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/messages.h"
#include "kvo/base/versioning/conversionevent.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/base/versioning/transitiondata.h"
#include "kvo/base/versioning/versiontransition.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/exception.h"
#include "kvo/logitem.h"
#include "kvo/util/archive.h"
#include "kvo/util/archivemanifestconversionhandler.h"
#include "kvo/util/messages.h"
#include "tests/base/logcapture.h"
#include "tests/base/transitiontestsupport.h"
#include "tests/support/tempdir.h"
#include "tests/util/ziptesthelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

using kvo::VersionNumber;
using kvo::base::Array;
using kvo::base::ConversionHandler;
using kvo::base::SmartItem;
using kvo::base::VersionTransition;
using kvo::base::VersionTransitionRegistry;
using kvo::os::WindowsPath;
using kvo::util::Archive;
using kvo::util::FileArchive;

namespace {

// This is the uid 9830416 of oldEntry in hexadecimal: 0x96 * 65536 + 16 = 9830416. The two must
// stay equal, or the steps registered for this class would not belong to the stored array.
constexpr int storedClass = 0x960010;

// Changes the tree in place. Adding 1 instead of setting a fixed value also shows how often the
// step ran: 5 becomes 6 after one run and would be 7 after two.
void raiseCount(kvo::base::TransitionData& data)
{
    data.getArray()->setInt(L"count", data.getArray()->getInt(L"count") + 1, kvo::Iid::none());
}

// An entry of a class that has one conversion step after the data version it was saved with.
const char* const oldEntry =
    "<?xml version=\"1.0\"?><data ver=\"1.6.1-81\" scd=\"1.6.1-81\" root=\"1\">"
    "<arr addr=\"1\" size=\"1\" uid=\"9830416\"><elem idx=\"0\"><id>count</id><int>5</int></elem></arr></data>";

class ArchiveRead : public kvo::test::TransitionTest
{
protected:
    void SetUp() override
    {
        TransitionTest::SetUp();
        // The step stands at 1.6.1-82, one build above the 1.6.1-81 the entry was saved with, so
        // it is the one step due. The table is static so that it outlives SetUp and stays valid
        // for the reads in the test bodies.
        static VersionTransition table[] = {
            {VersionTransition::Birth, storedClass, {1, 5, 0, 1}, 0},
            {VersionTransition::Transition, storedClass, {1, 6, 1, 82}, 1, &raiseCount},
        };
        // The count must match the number of rows in the table.
        VersionTransitionRegistry::registerTransitions(table, 2);
        VersionTransitionRegistry::closeRegistration(false);
        // The folder and its entry must be on disk before the tests read, because the archive is
        // opened read-only and cannot be used to put them there.
        std::filesystem::create_directory(m_dir.file("store"));
        ziptest::writeNative(m_dir.file("store/data.xml"), oldEntry);
        m_archive = new FileArchive(folder(), Archive::ReadOnly);
    }

    WindowsPath folder() const { return ziptest::windowsPathOf(m_dir.file("store")); }

    // Members are destroyed in reverse order, so the archive reference is dropped before the
    // temporary folder that holds its files.
    kvo::test::TempDir m_dir;
    SmartItem<FileArchive> m_archive;
};

} // namespace

TEST_F(ArchiveRead, WithoutAHandlerTheReportNamesTheEntryAndTheArchiveAsADevelopmentItem)
{
    kvo::test::LogCapture capture;
    const SmartItem<Array> tree = m_archive->readArray(WindowsPath(L"data.xml"), 0, nullptr, nullptr, nullptr);
    EXPECT_EQ(tree->getInt(L"count"), 6);

    int reports = 0;
    for (const auto& entry : capture.entries()) {
        // Messages are identified by address, not by text. Other log entries may occur and are
        // passed over.
        if (entry.message != &kvo::base::msg::FileHasBeenConverted)
            continue;
        ++reports;
        EXPECT_EQ(entry.type, kvo::LogType::Development);
        EXPECT_NE(entry.text.find(L"'data.xml (" + folder().toWString() + L")'"), std::wstring::npos) << entry.text;
    }
    // The checks in the loop would pass unnoticed if no report came at all, so the count is
    // checked as well; it also rules out a second report for the same read.
    EXPECT_EQ(reports, 1);
}

TEST(ArchiveConversionHandler, NamesTheEntryAndRefusesDataItCannotConvert)
{
    const SmartItem<ConversionHandler> handler =
        Archive::makeConversionHandler(WindowsPath(L"C:\\Data\\CMM.cmm"), WindowsPath(L"cmm.xml"));
    EXPECT_EQ(handler->getFileName().toWString(), L"C:\\Data\\CMM.cmm");
    EXPECT_EQ(handler->getInternalPath().toWString(), L"cmm.xml");
    EXPECT_EQ(handler->getMode(), kvo::LogType::Development);
    // Data this program cannot convert is refused: no step runs for it.
    const VersionNumber old(0, 80, 0, 0);
    // Only the first half of the returned pair is compared, since it alone carries the refusal.
    EXPECT_EQ(handler->getConversionMethod(old, old).first, ConversionHandler::Incompatible);
}

TEST_F(ArchiveRead, GivenHandlerDecidesAndReports)
{
    kvo::test::LogCapture capture;
    const SmartItem<ConversionHandler> silent(new ConversionHandler());
    // Mode 0 silences the report but not the conversion: the count still comes out as 6.
    silent->setMode(0);
    EXPECT_EQ(m_archive->readArray(WindowsPath(L"data.xml"), 0, silent.get(), nullptr, nullptr)->getInt(L"count"), 6);

    // A handler that keeps the stored form as it is: no step runs.
    const SmartItem<ConversionHandler> keeping(new kvo::util::ArchiveManifestConversionHandler());
    // A result of 5 after the previous read gave 6 also shows that the conversion changed only the
    // tree in memory and left the stored entry alone.
    EXPECT_EQ(m_archive->readArray(WindowsPath(L"data.xml"), 0, keeping.get(), nullptr, nullptr)->getInt(L"count"), 5);
    // The capture spans both reads, so neither of them may have produced a report.
    for (const auto& entry : capture.entries())
        EXPECT_NE(entry.message, &kvo::base::msg::FileHasBeenConverted) << entry.text;
}

TEST_F(ArchiveRead, FailureIsLoggedIntoTheGivenSequenceAndRaisedUnchanged)
{
    // Opening the missing entry directly gives the reference exception. The one from readArray
    // must carry the same message and text, so logging on the way must not wrap or reword it.
    const auto direct = kvo::test::catchException([&] { m_archive->open(WindowsPath(L"missing.xml")); });
    ASSERT_TRUE(direct);

    const SmartItem<kvo::base::LogSequence> log(new kvo::base::LogHistory(10));
    const auto failure = kvo::test::catchException(
        [&] { m_archive->readArray(WindowsPath(L"missing.xml"), 0, nullptr, log.get(), nullptr); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->getMessage(), direct->getMessage());
    EXPECT_EQ(failure->getText(), direct->getText());

    // This has to be an ASSERT, because the lines below use the first item and need it to exist.
    ASSERT_EQ(log->getCount(), 1u);
    const auto items = log->makeIterator(true);
    const kvo::LogItemBase& item = items->getCurrent();
    EXPECT_EQ(item.getMessage(), &kvo::util::msg::UnableToOpenFile);
    EXPECT_EQ(item.getType(), kvo::LogType::Info);
    EXPECT_EQ(item.getImportance(), 50);
    EXPECT_EQ(item.getFunction(), &kvo::util::FNC_readArray);
    EXPECT_EQ(item.getClass(), &kvo::util::CLS_Archive);
    EXPECT_NE(item.getText().find(L"Unable to open file 'missing.xml'."), std::wstring::npos) << item.getText();

    // Without a sequence the failure just passes.
    EXPECT_TRUE(kvo::test::catchException(
        [&] { m_archive->readArray(WindowsPath(L"missing.xml"), 0, nullptr, nullptr, nullptr); }));
}

// The entry data.xml does exist, so the failure can come only from the closed state and not from a
// missing file.
TEST_F(ArchiveRead, ClosedArchiveRefusesAndLogs)
{
    m_archive->close();
    const SmartItem<kvo::base::LogSequence> log(new kvo::base::LogHistory(10));
    const auto failure = kvo::test::catchException(
        [&] { m_archive->readArray(WindowsPath(L"data.xml"), 0, nullptr, log.get(), nullptr); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->getMessage(), &kvo::util::msg::ArchiveIsClosed);
    EXPECT_EQ(log->getCount(), 1u);
}

TEST(ArchiveManifestConversionHandler, UsesEveryTreeAsItIsWithoutTellingListeners)
{
    // The listener is declared before the handler and therefore outlives it, so the pointer handed
    // to addListener stays valid for as long as the handler exists.
    struct Listener
    {
        void onEvent(kvo::base::ConversionEvent&) { ++events; }
        int events = 0;
    } listener;
    const SmartItem<kvo::util::ArchiveManifestConversionHandler> handler(
        new kvo::util::ArchiveManifestConversionHandler());
    handler->addListener(&listener, &Listener::onEvent);
    const std::pair<VersionNumber, VersionNumber> cases[] = {
        {{0, 80, 0, 0}, {0, 80, 0, 0}},      // older than the first data version
        {{1, 9, 0, 0}, {1, 9, 0, 0}},        // newer than anything known
        {{1, 6, 1, 81}, {1, 6, 1, 81}},      // would need conversion steps
        {{1, 7, 0, 171}, {1, 7, 1, 13}},
    };
    // The same pair (1, 0) is expected for versions that are too old, too new, in need of steps,
    // or different from each other: the answer does not depend on the versions.
    for (const auto& [std, scd] : cases)
        EXPECT_EQ(handler->getConversionMethod(std, scd), std::make_pair(1, 0)) << std.toWString();
    EXPECT_EQ(listener.events, 0);
}
