/*
 * Checks the log item classes: what an exception carries, how copies, clones and assignments treat
 * the instance id and the cause chain, and how an item is matched against criteria. Items are
 * built through the exception factories or the local makeItem and then read back through getters.
 * Messages, functions and classes are compared by address where identity matters, because items
 * point to the catalogue objects. Copy tests destroy the source before reading the copy, so shared
 * ownership of a cause would show up.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kvo/base/messages.h"
#include "kvo/exception.h"
#include "kvo/messages.h"
#include "kvo/notranslate.h"
#include "kvo/uid.h"

using kvo::Exception;
using kvo::FatalException;
using kvo::LogItem;
using kvo::LogText;

namespace {

// File and line are written by hand so that the tests can expect fixed values, whatever happens to
// this source.
const kvo::LogLocation here(&kvo::FNC_make, &kvo::CLS_GlobalObjectFactory, "kvo/globalobjectfactory", 42);

// Builds a plain item in which message, function and class may each be null, which the namespace
// and matching tests need. Importance is fixed at 50 and the comment is empty.
LogItem makeItem(const kvo::LogMessage* message, const kvo::LogName* function, const kvo::LogName* cls,
                 int type = kvo::LogType::Info)
{
    return LogItem(LogText(message), kvo::LogLocation(function, cls, "x", 1), type, nullptr, 50, L"");
}

} // namespace

TEST(Exception, CarriesLocationTypeImportanceAndArguments)
{
    try {
        throw kvo::makeException(kvo::msg::InvalidFactoryId, {7}, here);
    } catch (const Exception& error) {
        EXPECT_EQ(error.getMessage(), &kvo::msg::InvalidFactoryId);
        EXPECT_EQ(error.getFunction(), &kvo::FNC_make);
        EXPECT_EQ(error.getClass(), &kvo::CLS_GlobalObjectFactory);
        EXPECT_STREQ(error.getFile(), "kvo/globalobjectfactory");
        EXPECT_EQ(error.getLine(), 42);
        EXPECT_EQ(error.getCompany(), kvo::LogCompany::Maker);
        EXPECT_EQ(error.getType(), kvo::LogType::Error);
        EXPECT_EQ(error.getImportance(), 50);
        EXPECT_EQ(error.getComment(), L"");
        EXPECT_EQ(error.getData(), nullptr);
        EXPECT_EQ(error.getCount(), 1);
        EXPECT_TRUE(error.getTime().isValid());
        // A fatal assertion, because the next line dereferences the pointer.
        ASSERT_NE(error.getArguments(), nullptr);
        // The +1 steps over the no-translate marker at the start of the message text; otherwise it
        // would be copied into the result and the comparison would fail.
        EXPECT_EQ(error.getArguments()->substitute(kvo::msg::InvalidFactoryId.text + 1), L"Invalid factory ID (7).");
    }
}

TEST(Exception, ClassIdentityAndMembership)
{
    const Exception error = kvo::makeException(kvo::msg::NullPointer, here);
    EXPECT_EQ(error.getUid(), 0x10002u);
    EXPECT_EQ(error.getClassName(), L"Exception");
    // The exception answers to its own id and to three further ones. The id refused below is that
    // of FatalException, so an ordinary exception does not pass as a fatal one.
    for (uint32_t uid : {0x10002u, 0x10004u, 0x10003u, 0x10005u})
        EXPECT_TRUE(error.isSubclassOf(uid)) << uid;
    EXPECT_FALSE(error.isSubclassOf(0x10001u));
}

TEST(FatalException, IsHighImportanceFatalErrorWithMarkerData)
{
    const FatalException fatal = kvo::makeFatalException(kvo::base::msg::OverflowOfReferenceCounter, here);
    EXPECT_EQ(fatal.getType(), 7);
    EXPECT_EQ(fatal.getImportance(), 75);
    EXPECT_EQ(fatal.getCompany(), 1);
    ASSERT_NE(fatal.getData(), nullptr);
    // The data is present but consists of the marker alone, which is different from the null data
    // of an ordinary exception.
    EXPECT_EQ(fatal.getData()->getText(), std::wstring(1, kvo::NoTranslateMarker));
    EXPECT_EQ(fatal.getUid(), 0x10001u);
    EXPECT_EQ(fatal.getClassName(), L"FatalException");
}

TEST(LogItemCopy, IsADeepCopyWithANewIidAndTheSameCountAndTime)
{
    // The cause lives on the heap so that it can be destroyed right after the outer exception is
    // built, which therefore has to hold its own copy.
    auto cause = std::make_unique<Exception>(kvo::makeException(kvo::msg::WrongFormat, {L"why"}, here));
    Exception error = kvo::makeException(*cause, kvo::msg::CanNotConvert, {1, 2}, here);
    cause.reset();
    // Raises the count from 1 to 2, so that a copy that merely started again at 1 would be
    // noticed.
    error.incrementCount();
    auto original = std::make_unique<Exception>(error);
    const Exception copy(*original);
    EXPECT_NE(copy.getIid(), original->getIid());
    EXPECT_EQ(copy.getCount(), 2);
    EXPECT_EQ(copy.getTime().getTime(), original->getTime().getTime());
    EXPECT_NE(copy.getCause(), original->getCause());
    // From here on the copy stands alone: a cause shared with the original would now be a dangling
    // pointer.
    original.reset();
    ASSERT_NE(copy.getCause(), nullptr);
    EXPECT_EQ(copy.getCause()->getMessage(), &kvo::msg::WrongFormat);
    EXPECT_EQ(copy.getCause()->getArguments()->getArgument(0), L"why");
    EXPECT_EQ(copy.getArguments()->getCount(), 2);
}

TEST(LogItemCopy, ClonesKeepTheirClass)
{
    const FatalException fatal = kvo::makeFatalException(kvo::msg::InternalError, here);
    // clone hands over ownership through a base pointer. The cast succeeds only if the object was
    // created as a FatalException and not cut down to its base class.
    std::unique_ptr<kvo::Cloneable> fatalCopy(fatal.clone());
    EXPECT_NE(dynamic_cast<FatalException*>(fatalCopy.get()), nullptr);
    const LogItem item = makeItem(&kvo::msg::WrongFormat, nullptr, nullptr);
    std::unique_ptr<kvo::Cloneable> itemCopy(item.clone());
    EXPECT_EQ(typeid(*itemCopy), typeid(LogItem));
}

TEST(LogItemAssignment, CopiesEverythingButTheIid)
{
    Exception target = kvo::makeException(kvo::msg::WrongFormat, here);
    // Taken before the assignment, because the id is the one value the target must keep.
    const kvo::Iid iid = target.getIid();
    const Exception cause = kvo::makeException(kvo::msg::NullPointer, here);
    // Type, importance and comment all differ from what makeException gave the target (Error, 50
    // and empty), so a field left out by the assignment is detected.
    const Exception source(cause, LogText(kvo::msg::CanNotConvert, 5), here, kvo::LogType::Warning, nullptr, 75,
                           L"comment");
    target = source;
    EXPECT_EQ(target.getIid(), iid);
    EXPECT_EQ(target.getMessage(), &kvo::msg::CanNotConvert);
    EXPECT_EQ(target.getType(), kvo::LogType::Warning);
    EXPECT_EQ(target.getImportance(), 75);
    EXPECT_EQ(target.getComment(), L"comment");
    ASSERT_NE(target.getCause(), nullptr);
    // Assignment must clone the cause as well. A shared pointer would be owned by both exceptions.
    EXPECT_NE(target.getCause(), source.getCause());
    EXPECT_EQ(target.getCause()->getMessage(), &kvo::msg::NullPointer);
}

TEST(LogItemCopy, WithReplacedCauseTakesTheGivenCause)
{
    const Exception oldCause = kvo::makeException(kvo::msg::NullPointer, here);
    const Exception newCause = kvo::makeException(kvo::msg::WrongFormat, here);
    // The replaced cause carries NullPointer, so finding WrongFormat in the copy proves that the
    // second constructor argument won.
    const Exception error = kvo::makeException(oldCause, kvo::msg::CanNotConvert, {}, here);
    const Exception copy(error, newCause);
    EXPECT_EQ(copy.getCause()->getMessage(), &kvo::msg::WrongFormat);
}

TEST(LogItem, NamespaceComesFromMessageThenFunctionThenClass)
{
    // Message and class belong to different namespaces here, so the result shows which one is
    // asked first. The following lines remove one source at a time until none is left and the
    // result is null.
    EXPECT_EQ(makeItem(&kvo::base::msg::CalleeNotValid, &kvo::FNC_make, &kvo::CLS_Log).getNamespace(),
              &kvo::base::NS_kvo_base);
    EXPECT_EQ(makeItem(nullptr, &kvo::base::FNC_throwFatalExceptionForInvalidCallee, &kvo::CLS_Log).getNamespace(),
              &kvo::base::NS_kvo_base);
    EXPECT_EQ(makeItem(nullptr, nullptr, &kvo::CLS_Log).getNamespace(), &kvo::NS_kvo);
    EXPECT_EQ(makeItem(nullptr, nullptr, nullptr).getNamespace(), nullptr);
}

TEST(LogItemMatching, NoCriteriaMatchAllAndAnyNothing)
{
    const LogItem item = makeItem(&kvo::msg::WrongFormat, &kvo::FNC_make, &kvo::CLS_Log);
    // Null pointers and zeros mean "not asked". With nothing asked, no criterion can fail, so
    // matchesAll is true, and none can succeed, so matchesAny is false.
    EXPECT_TRUE(item.matchesAll(nullptr, nullptr, nullptr, nullptr, 0, 0));
    EXPECT_FALSE(item.matchesAny(nullptr, nullptr, nullptr, nullptr, 0, 0));
}

TEST(LogItemMatching, MessageWithoutNamespaceMatchesAllByNumberButNotAny)
{
    const LogItem item = makeItem(&kvo::msg::WrongFormat, nullptr, nullptr);
    // Number 15 is that of WrongFormat, but without a namespace. matchesAll skips the missing
    // namespace and accepts the number alone, while matchesAny wants a complete match. The same
    // number in another namespace fails.
    const kvo::LogMessage loose{15, L"", nullptr};
    const kvo::LogMessage otherNamespace{15, L"", &kvo::base::NS_kvo_base};
    EXPECT_TRUE(item.matchesAll(&loose, nullptr, nullptr, nullptr, 0, 0));
    EXPECT_FALSE(item.matchesAny(&loose, nullptr, nullptr, nullptr, 0, 0));
    EXPECT_FALSE(item.matchesAll(&otherNamespace, nullptr, nullptr, nullptr, 0, 0));
    EXPECT_TRUE(item.matchesAny(&kvo::msg::WrongFormat, nullptr, nullptr, nullptr, 0, 0));
}

TEST(LogItemMatching, NamesCompareAsTextsIgnoringCase)
{
    const LogItem item = makeItem(nullptr, &kvo::FNC_make, &kvo::CLS_Log, kvo::LogType::Warning);
    // A separate object with different case, so neither comparing addresses nor comparing exact
    // texts would match it with FNC_make.
    const kvo::LogName upper{"FNC_MAKE", &kvo::NS_kvo};
    const kvo::LogName otherClass{"CLS_Array", nullptr};
    EXPECT_TRUE(item.matchesAll(nullptr, &upper, nullptr, nullptr, 0, kvo::LogType::Warning));
    EXPECT_FALSE(item.matchesAll(nullptr, &upper, &otherClass, nullptr, 0, 0));
    // The function fits and the class does not: one hit is enough for matchesAny, while one miss
    // was enough to fail matchesAll above.
    EXPECT_TRUE(item.matchesAny(nullptr, &upper, &otherClass, nullptr, 0, 0));
    EXPECT_FALSE(item.matchesAll(nullptr, nullptr, nullptr, nullptr, 0, kvo::LogType::Error));
    EXPECT_TRUE(item.matchesAll(nullptr, nullptr, nullptr, &kvo::NS_kvo, 1, 0));
}
