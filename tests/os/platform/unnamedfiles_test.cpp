// A walk that packs a folder's files never leaves out a new file that is still being written
// there: until it has its name, the folder is in use.
#include "kvo/os/platform/files.h"
#include "kvo/os/platform/lasterror.h"

#include "tests/support/namedsiblings.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace platform = kvo::os::platform;

namespace {

// The files a walk of the folder visits, or nothing when it fails (failed: the path it names).
std::optional<std::vector<std::wstring>> walk(const std::wstring& folder, std::wstring& failed)
{
    std::vector<std::wstring> visited;
    if (!platform::walkFiles(folder, [&](const std::wstring& relative, int, const platform::FileAttributeData&) {
            visited.push_back(relative);
        }, failed))
        return std::nullopt;
    // Sorted because the tests compare whole lists, and the order in which a folder is walked is
    // not what they check.
    std::sort(visited.begin(), visited.end());
    return visited;
}

// One way of writing a new file: where it goes, how the pending file is kept, and how the write
// ends.
struct Row
{
    const char* name;
    const wchar_t* target;
    bool namedSiblings;
    bool commit;  // else abandoned
};

} // namespace

TEST(PlatformUnnamedFiles, AWalkRefusesAFolderWhileANewFileIsWrittenThere)
{
    const Row rows[] = {
        {"nameless, committed", L"C:\\tree\\new.txt", false, true},
        {"nameless, abandoned", L"C:\\tree\\new.txt", false, false},
        {"nameless in a folder below, committed", L"C:\\tree\\sub\\new.txt", false, true},
        {"nameless in a folder below, abandoned", L"C:\\tree\\sub\\new.txt", false, false},
        {"under a sibling name, committed", L"C:\\tree\\sub\\new.txt", true, true},
        {"under a sibling name, abandoned", L"C:\\tree\\sub\\new.txt", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh tree for each row, so a file committed by one row cannot turn up in the next
        // row's list.
        kvo::test::TempDir temp;
        // Created before beginReplacement and kept until the row ends, so the whole write runs
        // under it.
        std::optional<kvo::test::NamedSiblings> named;
        if (row.namedSiblings)
            named.emplace();
        std::filesystem::create_directories(temp.systemRoot() + "/tree/sub");
        std::filesystem::create_directories(temp.systemRoot() + "/other");
        std::ofstream(temp.systemRoot() + "/tree/sub/old.txt") << "old";
        std::ofstream(temp.systemRoot() + "/other/old.txt") << "old";

        // From beginReplacement until the commit or abandon below, the target is being written;
        // that is the span in which the walk must refuse.
        platform::Replacement replacement;
        ASSERT_TRUE(platform::beginReplacement(row.target, false, replacement));
        uint32_t done = 0;
        ASSERT_TRUE(platform::writeFile(replacement.file, "new", 3, done));
        std::wstring failed;
        EXPECT_FALSE(walk(L"C:\\tree", failed));
        // Read straight after the walk, since a later call could replace the last error.
        EXPECT_EQ(platform::getLastError(), platform::ErrorSharingViolation);
        // The walk names the final target, although no file of that name exists yet.
        EXPECT_EQ(failed, row.target);
        // Only the folder being written is in use.
        const std::vector<std::wstring> other{L"old.txt"};
        EXPECT_EQ(walk(L"C:\\other", failed), other);

        if (row.commit)
            ASSERT_TRUE(platform::commitReplacement(replacement));
        else
            platform::abandonReplacement(replacement);
        // A walk reports paths relative to its folder: C:\tree\sub\new.txt becomes sub\new.txt.
        const std::wstring relative = std::wstring(row.target).substr(std::wstring(L"C:\\tree\\").size());
        // The old file is listed after both endings, the new one only after a commit; an abandoned
        // write must leave nothing for the walk to find.
        std::vector<std::wstring> expected{L"sub\\old.txt"};
        if (row.commit)
            expected.push_back(relative);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(walk(L"C:\\tree", failed), expected) << std::string(failed.begin(), failed.end());
    }
}
