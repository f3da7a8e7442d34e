#pragma once

#include "kvo/base/storage/storablefactory.h"
#include "kvo/base/versioning/versiontransition.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/exception.h"
#include "kvo/translate.h"
#include "kvo/versionlines.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kvo::test {

// The installer's data versions, registered for each test; the registry starts empty and is
// emptied again afterwards.
class TransitionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerInstallerVersionLines();
        base::VersionTransitionRegistry::cleanUp();
    }

    void TearDown() override
    {
        base::VersionTransitionRegistry::cleanUp();
        registerVersionLineTables(VersionLineTables());
    }

public:
    static void registerInstallerVersionLines()
    {
        static const VersionNumber globalLines[] = {
            {0, 81, 0, 0},  {0, 82, 0, 0},  {0, 83, 0, 0},  {0, 84, 0, 0},  {1, 0, 0, 0},
            {1, 1, 0, 0},   {1, 2, 0, 0},   {1, 2, 1, 0},   {1, 3, 0, 46},  {1, 3, 0, 173},
            {1, 3, 0, 209}, {1, 3, 0, 216}, {1, 3, 0, 219}, {1, 3, 0, 223}, {1, 3, 0, 227},
            {1, 3, 2, 25},  {1, 4, 0, 77},  {1, 4, 0, 161}, {1, 4, 0, 167}, {1, 5, 0, 61},
        };
        static const VersionNumber branchLines[] = {{1, 3, 3, 1}, {1, 5, 0, 78}, {1, 6, 2, 181}};
        VersionLineTables tables;
        tables.currentDataVersion = VersionNumber(1, 7, 1, 13);
        tables.firstDataVersion = VersionNumber(0, 81, 0, 0);
        tables.oldDataVersionLimit = VersionNumber(1, 3, 0, 42);
        tables.globalTransitionLines = globalLines;
        tables.globalTransitionLineCount = std::size(globalLines);
        tables.dataBranchLines = branchLines;
        tables.dataBranchLineCount = std::size(branchLines);
        registerVersionLineTables(tables);
    }
};

// The exception that the call throws, or none.
inline std::optional<Exception> catchException(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Exception& exception) {
        return exception;
    }
    return std::nullopt;
}

inline int messageNumber(const Exception& exception)
{
    return exception.getMessage() != nullptr ? exception.getMessage()->number : -1;
}

// The number of the base message that the call throws, 0 when it throws nothing.
inline int thrownNumber(const std::function<void()>& call)
{
    const std::optional<Exception> exception = catchException(call);
    return exception ? messageNumber(*exception) : 0;
}

// The message text as it is shown.
inline std::wstring shownText(const Exception& exception)
{
    return translate(exception.getText());
}

inline std::string functionName(const Exception& exception)
{
    return exception.getFunction() != nullptr ? exception.getFunction()->name : "";
}

inline std::wstring argument(const Exception& exception, int index)
{
    return exception.getArguments() != nullptr && index < exception.getArguments()->getCount()
             ? exception.getArguments()->getArgument(index)
             : L"";
}

// The transition tables one library registers, as (records, count).
using TransitionTables = std::vector<std::pair<base::VersionTransition*, unsigned>>;

inline std::pair<base::VersionTransition*, unsigned> transitionTable(std::vector<base::VersionTransition>& records)
{
    return {records.data(), static_cast<unsigned>(records.size())};
}

// Registers one library as main does: its initializeLibrary registers the factory and, on its
// first call in the process, the tables. A later call registers nothing, so a table that an
// earlier test emptied out of the registry is registered again here.
template <void (*InitializeLibrary)(), TransitionTables (*Tables)()>
void registerLibrary()
{
    InitializeLibrary();
    for (const auto& [records, count] : Tables())
        if (count > 0 && base::VersionTransitionRegistry::getConversionTransitions(records[0].getClassUid()) == nullptr)
            base::VersionTransitionRegistry::registerTransitions(records, count);
}

// Registers one library's tables once per suite, as main does, and empties the registry afterwards.
template <void (*InitializeLibrary)(), TransitionTables (*Tables)()>
class RegisteredLibraryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        TransitionTest::registerInstallerVersionLines();
        base::VersionTransitionRegistry::cleanUp();
        s_failure.clear();
        try {
            registerLibrary<InitializeLibrary, Tables>();
            base::VersionTransitionRegistry::closeRegistration(false);
        } catch (const kvo::Exception& exception) {
            s_failure = kvo::translate(exception.getText());
        }
    }

    static void TearDownTestSuite()
    {
        base::VersionTransitionRegistry::cleanUp();
        kvo::registerVersionLineTables(kvo::VersionLineTables());
    }

    void SetUp() override { ASSERT_EQ(s_failure, L""); }

    static inline std::wstring s_failure;
};

inline TransitionTables baseLibraryTables()
{
    return {transitionTable(base::getTransitionTable())};
}

// The base library registered as main registers it.
using BaseLibraryTest = RegisteredLibraryTest<&base::initializeLibrary, &baseLibraryTables>;

} // namespace kvo::test
