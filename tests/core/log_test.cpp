/*
 * Checks what the log passes to its handler, and with it failed assertions, log item filters and
 * the debug switches. A Recorder installed by the fixture keeps a copy of each item that
 * Log::write hands over, and the tests inspect these copies. Ordinary errors arrive as they are,
 * while internal errors arrive as the cause of a new item. Handler and debug switches are global
 * to the process, so a test that changes them has to set them back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kvo/debugoptions.h"
#include "kvo/exception.h"
#include "kvo/exceptionassert.h"
#include "kvo/log.h"
#include "kvo/logitemfilter.h"
#include "kvo/messages.h"
#include "kvo/notranslate.h"

namespace {

class Recorder : public kvo::LogHandler
{
public:
    explicit Recorder(std::vector<std::unique_ptr<kvo::LogItemBase>>* received) : m_received(received) {}
    // The item is only lent for the call, so a clone is stored; the vector's unique_ptr then owns
    // it.
    void handle(const kvo::LogItemBase& item) override { m_received->emplace_back(kvo::LogItemBase::cloneLogItem(item)); }

private:
    std::vector<std::unique_ptr<kvo::LogItemBase>>* m_received;
};

// Installs a recording handler for one test and removes it afterwards.
class LogWrite : public ::testing::Test
{
protected:
    void SetUp() override { kvo::Log::setLogHandler(new Recorder(&m_received)); }
    // The handler points into this fixture's vector and must be gone before the fixture is
    // destroyed.
    void TearDown() override { kvo::Log::setLogHandler(nullptr); }

    std::vector<std::unique_ptr<kvo::LogItemBase>> m_received;
};

const kvo::LogLocation here(&kvo::FNC_make, &kvo::CLS_GlobalObjectFactory, "kvo/globalobjectfactory", 7);

} // namespace

TEST(LogWriteWithoutHandler, HasNoEffect)
{
    // This relies on earlier tests having removed their handlers. The write below then has nowhere
    // to go and must simply return.
    ASSERT_EQ(kvo::Log::getLogHandler(), nullptr);
    kvo::Log::write(kvo::makeException(kvo::msg::WrongFormat, here));
}

TEST_F(LogWrite, PassesAnErrorToTheHandlerUnchanged)
{
    const kvo::Exception error = kvo::makeException(kvo::msg::WrongFormat, here);
    kvo::Log::write(error);
    ASSERT_EQ(m_received.size(), 1u);
    EXPECT_EQ(m_received[0]->getMessage(), &kvo::msg::WrongFormat);
    // The class name shows that the exception itself was handed on; a wrapper would say "LogItem".
    EXPECT_EQ(m_received[0]->getClassName(), L"Exception");
}

TEST_F(LogWrite, WrapsAnInternalErrorWithDiagnostics)
{
    // The message is the same as in the previous test; the InternalError type alone triggers the
    // wrapping.
    const kvo::Exception error = kvo::makeException(kvo::msg::WrongFormat, {}, here, kvo::LogType::InternalError);
    kvo::Log::write(error);
    ASSERT_EQ(m_received.size(), 1u);
    const kvo::LogItemBase& wrapper = *m_received[0];
    EXPECT_EQ(wrapper.getClassName(), L"LogItem");
    EXPECT_EQ(wrapper.getType(), kvo::LogType::InternalError);
    EXPECT_EQ(wrapper.getMessage(), &kvo::msg::InternalError17);
    EXPECT_EQ(wrapper.getFunction(), &kvo::FNC_write);
    EXPECT_EQ(wrapper.getClass(), &kvo::CLS_Log);
    EXPECT_STREQ(wrapper.getFile(), "kvo/log");
    ASSERT_NE(wrapper.getData(), nullptr);
    EXPECT_EQ(wrapper.getData()->getText(), std::wstring(1, kvo::NoTranslateMarker));
    ASSERT_NE(wrapper.getCause(), nullptr);
    EXPECT_EQ(wrapper.getCause()->getMessage(), &kvo::msg::WrongFormat);
    // The cause has an iid of its own, so it is a copy and cannot be matched to the original
    // exception by iid.
    EXPECT_NE(wrapper.getCause()->getIid(), error.getIid());
}

TEST_F(LogWrite, LoggedAssertionFailureStaysUnwrappedUnlessItsStackTraceOptionIsSet)
{
    // As an InternalError this would normally be wrapped. The assertion handler's function and
    // class in the location mark it as a logged assertion, which is exempt while the option is
    // off.
    const kvo::Exception assertion(kvo::LogText(kvo::msg::AssertFailed, "x"),
                                   kvo::LogLocation(&kvo::FNC_handleFailedAssertWithLog, &kvo::CLS_Assert, "a", 1),
                                   kvo::LogType::InternalError, nullptr, 75, L"");
    kvo::Log::write(assertion);
    kvo::debug::assertsLogWithStackTrace = true;
    kvo::Log::write(assertion);
    // Reset before the ASSERT below, which leaves the test on failure. A switch left on would also
    // break the test of the debug options.
    kvo::debug::assertsLogWithStackTrace = false;
    ASSERT_EQ(m_received.size(), 2u);
    EXPECT_EQ(m_received[0]->getMessage(), &kvo::msg::AssertFailed);
    EXPECT_EQ(m_received[1]->getMessage(), &kvo::msg::InternalError17);
}

TEST(ExceptionAssert, FailedAssertionThrowsADevelopmentException)
{
    const int* pointer = nullptr;
    try {
        const int line = __LINE__ + 1;
        [&] { KVO_ASSERT(nullptr != pointer); }();
        FAIL() << "assertion passed";
        (void)line;
    } catch (const kvo::Exception& error) {
        EXPECT_EQ(error.getMessage(), &kvo::msg::AssertFailed);
        EXPECT_EQ(error.getType(), kvo::LogType::Development);
        EXPECT_EQ(error.getImportance(), 75);
        EXPECT_EQ(error.getFunction(), &kvo::FNC_handleFailedAssertWithException);
        EXPECT_EQ(error.getClass(), &kvo::CLS_ExceptionAssert);
        // The file name is given relative to the source root and without its extension.
        EXPECT_STREQ(error.getFile(), "tests/core/log_test");
        ASSERT_NE(error.getArguments(), nullptr);
        // The argument is the asserted expression as it is written in the source.
        EXPECT_EQ(error.getArguments()->substitute(L"Assert failed: [%1|Fail message]"),
                  L"Assert failed: nullptr != pointer");
    }
}

TEST(LogItemFilter, ModesDecideOverPatterns)
{
    const kvo::Exception wrongFormat = kvo::makeException(kvo::msg::WrongFormat, here);
    const kvo::Exception warning = kvo::makeException(kvo::msg::NullPointer, {}, here, kvo::LogType::Warning);
    kvo::LogItemFilter all(kvo::LogItemFilter::All);
    kvo::LogItemFilter any(kvo::LogItemFilter::Any);
    kvo::LogItemFilter other(3);
    // Without patterns, All is met by every item and Any by none. A mode that is neither of them,
    // such as 3, matches nothing.
    EXPECT_TRUE(all.matches(wrongFormat));
    EXPECT_FALSE(any.matches(wrongFormat));
    EXPECT_FALSE(other.matches(wrongFormat));
    for (kvo::LogItemFilter* filter : {&all, &any}) {
        filter->addPattern(wrongFormat);
        // This pattern has the same message as the first but another type. An item of type Error
        // therefore fits one of the two, which separates All from Any.
        filter->addPattern(kvo::makeException(kvo::msg::WrongFormat, {}, here, kvo::LogType::Warning));
    }
    EXPECT_FALSE(all.matches(wrongFormat)); // matches only the first pattern
    EXPECT_TRUE(any.matches(wrongFormat));
    // Its type fits the second pattern, but the message fits neither.
    EXPECT_FALSE(any.matches(warning)); // other message
    // Clearing brings back the empty state, in which All matches everything.
    all.clear();
    EXPECT_TRUE(all.matches(warning));
}

TEST(DebugOptions, ListEveryOptionByCategoryAllOff)
{
    const std::vector<kvo::DebugOption>& options = kvo::getDebugOptions();
    // The positions tested below depend on the order of the list, so an added or moved option
    // requires new numbers here.
    ASSERT_EQ(options.size(), 94u);
    EXPECT_EQ(std::wstring(options[0].category), L"Debug");
    EXPECT_EQ(std::wstring(options[4].description), L"Asserts that fail and log should have a stack trace");
    EXPECT_EQ(options[4].flag, &kvo::debug::assertsLogWithStackTrace);
    EXPECT_EQ(std::wstring(options.back().category), L"CAD");
    // The entries point to the live switches, so this reads their present state and not a stored
    // default.
    for (const kvo::DebugOption& option : options)
        EXPECT_FALSE(*option.flag) << option.description;
}
