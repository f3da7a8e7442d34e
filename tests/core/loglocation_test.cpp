/*
 * Checks that a source path is reduced to a stable name below the repository root, and that
 * KVO_HERE records this name with the line, function and class.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "kvo/loglocation.h"
#include "kvo/messages.h"

namespace {

// Takes the array by reference so that N, including the terminating zero, is deduced from the
// literal. The result is a std::string because the local name object dies on return.
template <std::size_t N>
std::string sourceName(const char (&path)[N])
{
    const kvo::detail::SourceFileName<N> name(path);
    return name.text;
}

} // namespace

TEST(SourceFileName, IsThePathBelowTheRepositoryRootWithoutExtension)
{
    EXPECT_EQ(sourceName("/work/wt/core/kvo/cloneable.cpp"), "kvo/cloneable");
    EXPECT_EQ(sourceName("../kvo/base/smartbody.h"), "kvo/base/smartbody");
    EXPECT_EQ(sourceName("kvo/os/platform/files.cpp"), "kvo/os/platform/files");
    // Of two "kvo" folders the later one counts as the root.
    EXPECT_EQ(sourceName("/home/kvo/src/kvo/base/array.cpp"), "kvo/base/array");
    EXPECT_EQ(sourceName("/tmp/kvo/tests/core/x_test.cpp"), "tests/core/x_test");
    EXPECT_EQ(sourceName("/elsewhere/lonely.cpp"), "lonely");
}

TEST(SourceFileName, BaseLibraryFilesKeepTheirNameAcrossConcernFolders)
{
    EXPECT_EQ(sourceName("/w/kvo/base/threads/thread.cpp"), "kvo/base/thread");
    EXPECT_EQ(sourceName("../../kvo/base/parameters/numbers/doubleparameter.cpp"), "kvo/base/doubleparameter");
    EXPECT_EQ(sourceName("kvo/base/messages.cpp"), "kvo/base/messages");
    EXPECT_EQ(sourceName("/w/tests/base/logs/storablelogitem_test.cpp"), "tests/base/storablelogitem_test");
    EXPECT_EQ(sourceName("/w/kvo/util/zip/x.cpp"), "kvo/util/zip/x");   // only the base library is flattened
}

TEST(SourceFileName, HereNamesThisFileAndLine)
{
    // KVO_HERE has to stay on the very next line, or the expected number is wrong.
    const int line = __LINE__ + 1;
    const kvo::LogLocation location = KVO_HERE(kvo::FNC_write, kvo::CLS_Log);
    EXPECT_STREQ(location.file, "tests/core/loglocation_test");
    EXPECT_EQ(location.line, line);
    EXPECT_EQ(location.function, &kvo::FNC_write);
    EXPECT_EQ(location.cls, &kvo::CLS_Log);
}
