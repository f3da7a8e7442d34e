// Folders as archives, directly and through a working copy.
#include "kvo/exception.h"
#include "kvo/os/fileproperties.h"
#include "kvo/util/directoryhandler.h"
#include "tests/support/tempdir.h"
#include "tests/util/archivetesthelpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

using namespace ziptest;
using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using kvo::util::DirectoryHandler;
using kvo::util::ShadowDirectoryHandler;

namespace {

// Serves both as input for writeTree and as the expected result of readTree, hence the native
// forward slashes. The single .txt file is what a *.uopt pattern has to leave out.
const std::map<std::string, std::string> sampleFiles = {
    {"a.uopt", "1"},
    {"b.txt", "2"},
    {"x/c.uopt", "3"},
    {"x/y/d.uopt", "4"},
};

// The order in which a directory yields its entries is not specified, so listings are sorted
// before they are compared.
std::vector<std::wstring> sorted(std::vector<std::wstring> paths)
{
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

TEST(DirectoryHandler, ListsNestedFilesWithAPattern)
{
    kvo::test::TempDir dir;
    archivetest::writeTree(dir.file("root"), sampleFiles);
    DirectoryHandler handler(windowsPathOf(dir.file("root")), false);
    EXPECT_EQ(sorted(archivetest::listAll(handler.createParser(WindowsPath(), L"*.uopt", true))),
              (std::vector<std::wstring>{L"a.uopt", L"x\\c.uopt", L"x\\y\\d.uopt"}));
    // Paths are relative to the folder the listing starts in: x\c.uopt is listed as c.uopt. The
    // recursive listing yields files only, so y itself does not appear.
    EXPECT_EQ(sorted(archivetest::listAll(handler.createParser(WindowsPath(L"x"), L"", true))),
              (std::vector<std::wstring>{L"c.uopt", L"y\\d.uopt"}));
    EXPECT_EQ(sorted(archivetest::listAll(handler.createParser(WindowsPath(), L"*", false))),
              (std::vector<std::wstring>{L"a.uopt", L"b.txt", L"x\\"}));
}

TEST(DirectoryHandler, MissingFolderGivesAnEmptyListing)
{
    kvo::test::TempDir dir;
    DirectoryHandler handler(windowsPathOf(dir.file("nowhere")), true);
    EXPECT_TRUE(archivetest::listAll(handler.createParser(WindowsPath(), L"*.uopt", true)).empty());
    EXPECT_TRUE(archivetest::listAll(handler.createParser(WindowsPath(L"sub"), L"", false)).empty());
}

TEST(DirectoryHandler, EntryPathsNeverLeaveTheFolder)
{
    kvo::test::TempDir dir;
    archivetest::writeTree(dir.file("root"), sampleFiles);
    // The file lies right beside root, exactly where ..\outside.txt would lead.
    writeNative(dir.file("outside.txt"), "outside");
    DirectoryHandler handler(windowsPathOf(dir.file("root")), false);
    // The forms differ in how they leave: plain parent steps, one level down and two up, forward
    // slashes, a rooted path, an absolute path on a drive, and a path relative to a drive.
    const wchar_t* escaping[] = {L"..\\outside.txt", L"x\\..\\..\\outside.txt", L"../outside.txt",
                                 L"\\tmp\\outside.txt", L"Z:\\tmp\\outside.txt", L"C:outside.txt"};
    for (const wchar_t* path : escaping) {
        const WindowsPath entry(path);
        EXPECT_EQ(raisedText([&] { handler.open(entry); }), L"The path '[%1|Filename]' leads out of the archive.")
            << path;
        EXPECT_EQ(raisedText([&] { handler.create(entry); }), L"The path '[%1|Filename]' leads out of the archive.")
            << path;
        EXPECT_EQ(raisedText([&] { handler.remove(entry); }), L"The path '[%1|Filename]' leads out of the archive.")
            << path;
        // Queries do not raise for such a path: isFile answers false and the listing is empty.
        EXPECT_FALSE(handler.isFile(entry)) << path;
        EXPECT_TRUE(archivetest::listAll(handler.createParser(entry, L"", true)).empty()) << path;
    }
    // The contents are compared, not just the existence, because a create that got through would
    // have emptied the file.
    EXPECT_EQ(readNative(dir.file("outside.txt")), "outside");
    // Dots inside names are fine.
    EXPECT_FALSE(kvo::util::leadsOutOfArchive(WindowsPath(L"x\\..data\\a..b")));
    EXPECT_FALSE(kvo::util::leadsOutOfArchive(WindowsPath(L".\\a.txt")));
}

TEST(DirectoryHandler, AddingAndExtracting)
{
    kvo::test::TempDir dir;
    writeNative(dir.file("source.txt"), "source");
    DirectoryHandler handler(windowsPathOf(dir.file("root")), false);
    handler.addFile(windowsPathOf(dir.file("source.txt")), WindowsPath(), 0);  // under its own name
    EXPECT_EQ(readNative(dir.file("root/source.txt")), "source");

    // extractFile creates no folders; addStream does.
    EXPECT_THROW(handler.extractFile(WindowsPath(L"source.txt"), windowsPathOf(dir.file("missing/out.txt")), 0),
                 kvo::Exception);
    SmartItem<MemoryStream> data(new MemoryStream(16));
    data->write("streamed", 8u);
    // Writing left the position at 8, behind the data, so the stream is rewound for addStream to
    // start at the first byte.
    data->setPosition(0);
    handler.addStream(*data, kvo::os::FileProperties(), WindowsPath(L"new\\deep\\s.txt"), 1);
    EXPECT_EQ(readNative(dir.file("root/new/deep/s.txt")), "streamed");

    handler.createDirectory(WindowsPath(L"made"));
    EXPECT_TRUE(handler.isDirectory(WindowsPath(L"made")));
    EXPECT_EQ(raisedText([&] { handler.createDirectory(WindowsPath(L"made")); }),
              L"Can not create a directory that already exists.");
    // Nothing exists at a\b.txt, so the path is only put together and not looked up.
    EXPECT_EQ(handler.getFullPath(WindowsPath(L"a\\b.txt")).toWString(),
              windowsPathOf(dir.file("root")).toWString() + L"\\a\\b.txt");
}

TEST(ShadowDirectoryHandler, WorksOnACopyUntilCommitted)
{
    kvo::test::TempDir dir;
    archivetest::writeTree(dir.file("root"), sampleFiles);
    {
        ShadowDirectoryHandler handler(windowsPathOf(dir.file("root")));
        handler.remove(WindowsPath(L"b.txt"));
        handler.create(WindowsPath(L"x\\new.txt"))->write("new", 3u);
        EXPECT_EQ(archivetest::readTree(dir.file("root")), sampleFiles);  // nothing yet

        handler.commit();
        // Commits add up: this map is carried on to the second commit, which must keep the earlier
        // removal and addition next to the new file.
        auto expected = sampleFiles;
        expected.erase("b.txt");
        expected["x/new.txt"] = "new";
        EXPECT_EQ(archivetest::readTree(dir.file("root")), expected);

        handler.create(WindowsPath(L"later.txt"))->write("later", 5u);
        handler.commit();  // again
        expected["later.txt"] = "later";
        EXPECT_EQ(archivetest::readTree(dir.file("root")), expected);
    }
    // No working copy or staged folder is left beside the folder.
    size_t siblings = 0;
    // Runs after the inner block has destroyed the handler, so its cleanup is covered too. Each
    // name that starts with "root" adds 1, and the folder itself is the one match expected.
    for (const auto& item : std::filesystem::directory_iterator(dir.path()))
        siblings += item.path().filename().string().rfind("root", 0) == 0;
    EXPECT_EQ(siblings, 1u);
}

TEST(ShadowDirectoryHandler, MissingSourceFolderFails)
{
    kvo::test::TempDir dir;
    // Unlike DirectoryHandler, which lists a missing folder as empty, this handler needs a source
    // to copy and fails in its constructor.
    EXPECT_THROW(ShadowDirectoryHandler(windowsPathOf(dir.file("missing"))), kvo::Exception);
}

namespace {

namespace fs = std::filesystem;

// Another user who may rename entries of a folder: swaps every entry but the kept ones for a
// link of its own to another folder and back, as fast as it can, until stopped.
class Swapper
{
public:
    // The thread starts in the constructor body, when all members are initialized, since run uses
    // them at once.
    Swapper(std::string folder, std::set<std::string> kept, std::string target)
        : m_folder(std::move(folder)), m_kept(std::move(kept)), m_target(std::move(target))
    {
        m_thread = std::thread([this] { run(); });
    }
    // Destroying a std::thread that is still joinable ends the program, so the destructor joins it
    // even when a test leaves early through a failed ASSERT.
    ~Swapper() { stop(); }
    void stop()
    {
        m_stop = true;
        // A second call, such as the destructor's after an explicit stop, finds the thread no
        // longer joinable and does nothing more.
        if (m_thread.joinable())
            m_thread.join();
    }
    long swaps() const { return m_swaps; }

private:
    void run()
    {
        // The round limit ends the loop even if nobody calls stop.
        for (long round = 0; round < 2000000 && !m_stop; ++round) {
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(m_folder, error)) {
                const std::string name = entry.path().filename().string();
                // Entries already moved aside are skipped, or they would be swapped a second time.
                // The length test comes first because size() - 5 would wrap around for shorter
                // names.
                if (m_kept.count(name) || (name.size() > 5 && name.compare(name.size() - 5, 5, ".held") == 0))
                    continue;
                const std::string path = m_folder + "/" + name;
                // The link is made under a side name and given its owner there, so it already
                // belongs to another user when it appears in the entry's place.
                const std::string planted = m_folder + "/.planting";
                if (::symlink(m_target.c_str(), planted.c_str()) != 0)
                    continue;
                ::lchown(planted.c_str(), 65534, 65534);
                // The entry has to be moved aside first, because a link cannot be renamed over an
                // existing folder. If planting then fails, the entry is still moved back.
                if (::rename(path.c_str(), (path + ".held").c_str()) == 0) {
                    if (::rename(planted.c_str(), path.c_str()) == 0) {
                        // Counts a swap only once the link really stood in the entry's place. The
                        // yield lets the other thread run into it before it is taken away.
                        ++m_swaps;
                        std::this_thread::yield();
                        ::unlink(path.c_str());
                    }
                    ::rename((path + ".held").c_str(), path.c_str());
                }
                ::unlink(planted.c_str());
            }
        }
    }

    std::string m_folder;
    std::set<std::string> m_kept;
    std::string m_target;
    // Both counters are atomic because the test thread and the swapping thread use them at the
    // same time.
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_swaps{0};
    std::thread m_thread;
};

// A missing folder gives false as well, so the check fails if the target was removed and not only
// if something landed in it.
bool isEmptyFolder(const std::string& folder)
{
    return fs::is_directory(folder) && fs::is_empty(folder);
}

} // namespace

TEST(ShadowDirectoryHandler, ACommitNeverLeadsThroughAFolderSwappedBesideIt)
{
    // Giving a link to another user takes root rights, so the test is skipped without them.
    if (::geteuid() != 0)
        GTEST_SKIP() << "the links need another owner";
    kvo::test::TempDir dir;
    const std::string shared = dir.file("shared");
    const std::string outside = dir.file("outside");
    fs::create_directories(outside);
    archivetest::writeTree(shared + "/archive", sampleFiles);
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);   // every user may rename entries here
    ShadowDirectoryHandler handler(windowsPathOf(shared + "/archive"));
    handler.create(WindowsPath(L"x\\new.txt"))->write("new", 3u);
    auto expected = sampleFiles;
    expected["x/new.txt"] = "new";

    int committed = 0;
    long swaps = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
        // The archive itself is kept, so the swaps hit only what a commit puts beside it.
        Swapper swapper(shared, {"archive"}, outside);
        // A commit may fail under the swaps; what counts is the state it leaves behind, which is
        // checked below for both outcomes.
        try {
            handler.commit();
            ++committed;
        } catch (const kvo::Exception&) {
        }
        // Waits for the thread to end, so that nothing is swapped any more while the folders are
        // inspected.
        swapper.stop();
        swaps += swapper.swaps();
        ASSERT_TRUE(isEmptyFolder(outside)) << "attempt " << attempt;
        ASSERT_FALSE(fs::is_symlink(shared + "/archive")) << "attempt " << attempt;
        // A commit the swaps made fail leaves the archive whole: the old tree until one succeeds.
        const auto tree = archivetest::readTree(shared + "/archive");
        // After the first success the new tree must stay, even if later commits fail. Before that
        // both trees are accepted, since a commit may raise after the new tree is already in
        // place.
        if (committed > 0)
            ASSERT_EQ(tree, expected) << "attempt " << attempt;
        else
            ASSERT_TRUE(tree == sampleFiles || tree == expected) << "attempt " << attempt;
    }
    // Without these two checks the test could pass with every commit failing or without a single
    // swap.
    EXPECT_GT(committed, 0);
    EXPECT_GT(swaps, 0);
    // The archive itself swapped for a link: the commit replaces the link, never writes through.
    fs::rename(shared + "/archive", shared + "/moved");
    fs::create_directory_symlink(outside, shared + "/archive");
    handler.commit();
    EXPECT_TRUE(isEmptyFolder(outside));
    EXPECT_FALSE(fs::is_symlink(shared + "/archive"));
    EXPECT_EQ(archivetest::readTree(shared + "/archive"), expected);
}

TEST(DirectoryHandler, WritesNeverLandBeyondAFolderSwappedForAnotherUsersLink)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the links need another owner";
    kvo::test::TempDir dir;
    const std::string root = dir.file("archive");
    const std::string outside = dir.file("outside");
    fs::create_directories(root + "/sub");
    fs::create_directories(outside);
    ASSERT_EQ(::chmod(root.c_str(), 0777), 0);
    // This handler writes straight into the folder without a working copy, and no name is kept, so
    // sub itself is swapped while files are created in it.
    DirectoryHandler handler(windowsPathOf(root), false);
    long swaps = 0;
    int written = 0;
    {
        Swapper swapper(root, {}, outside);
        for (int i = 0; i < 2000; ++i) {
            try {
                // Each round uses a new file name, so a single write that went through the link
                // would stay visible in the outside folder.
                handler.create(WindowsPath(L"sub\\file" + std::to_wstring(i) + L".txt"))->write("data", 4u);
                ++written;
            } catch (const kvo::Exception&) {
            }
        }
        swapper.stop();
        swaps = swapper.swaps();
    }
    EXPECT_TRUE(isEmptyFolder(outside));
    EXPECT_GT(swaps, 0);
    // At least one write must succeed, or an empty outside folder would prove nothing.
    EXPECT_GT(written, 0);
}
