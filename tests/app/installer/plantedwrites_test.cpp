// Writes as a root-run installer meets them in folders that other users can write, or on an
// unlucky disk: a write that fails, files and names planted beforehand, links swapped in while
// the installer looks. Each case runs in a child process of its own (with a file-size limit
// where the disk is to fail, and killed after 20 s instead of hanging), then the parent checks
// that the good file is byte for byte as it was, that the file outside is untouched, or that the
// new file has the owner and mode a new file of the installer gets.
#include "tests/app/installer/userdatafixture.h"
#include "tests/util/ziptesthelpers.h"

#include "kvo/app/installer/settingsupgrade.h"
#include "kvo/app/installer/upgradecandidates.h"
#include "kvo/base/array/array.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/exception.h"
#include "kvo/os/accessrights.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/platform/acl.h"
#include "kvo/os/platform/files.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/util/archive.h"
#include "kvo/util/zipfile.h"
#include "kvo/util/zipfilehandler.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using installertest::ProductFolder;
using installertest::TargetFolder;
using installertest::UserDataTest;
using kvo::app::installer::SettingsUpgrade;
using kvo::app::installer::UpgradeCandidate;
using kvo::app::installer::UpgradeCandidates;
using kvo::base::FileStream;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using kvo::util::Archive;
using kvo::util::ZipArchive;
using ziptest::readNative;
using ziptest::windowsPathOf;
using ziptest::writeNative;

namespace {

namespace fs = std::filesystem;

// Only the user options case uses this, as the argument of findCandidates.
const WindowsPath installation(L"C:\\Program Files\\Orlane for Talvor");

// How the child's operation ended: the text of what it raised (each cause with its system
// text), or that it completed.
struct Outcome
{
    // Set only for a kvo::Exception. Another exception type, a death by signal or an empty report
    // leaves both flags false, so a case fails whichever ending it expects.
    bool raised = false;
    bool completed = false;
    std::string text;  // what was raised, or how the child ended otherwise
};

std::string fullText(const kvo::Exception& error)
{
    std::string text;
    // The walk starts at the error itself and follows getCause until it is null. A part expected
    // in raisedText may therefore come from any link of the chain, not just the outermost message.
    for (const kvo::LogItemBase* item = &error; item; item = item->getCause())
        text += kvo::os::platform::toNativeText(item->getText()) + " ["
                + kvo::os::platform::toNativeText(item->getDataText()) + "] ";
    return text;
}

// Runs the operation in a child process under a file-size limit (0: none); the child is killed
// after 20 s, so an operation that blocks fails the test instead of hanging it.
Outcome runInChild(const std::function<void()>& operation, rlim_t sizeLimit)
{
    // The pipe carries the child's whole report: one code byte, then the text. Memory is not
    // shared after the fork, so nothing else the operation sets in variables reaches the parent.
    int channel[2];
    if (::pipe(channel) != 0)
        return {false, false, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(20);
        // What the platform layer prints of failures it reports would only bury the test's own output.
        const int quiet = ::open("/dev/null", O_WRONLY);
        // Only standard output is silenced; standard error still shows in the test log.
        if (quiet >= 0)
            ::dup2(quiet, STDOUT_FILENO);
        if (sizeLimit != 0) {
            // A write beyond the limit fails with EFBIG, as on a full disk, instead of a signal.
            std::signal(SIGXFSZ, SIG_IGN);
            // The limit is set in the child alone, so the parent can still plant and check files
            // of any size. It applies to regular files and not to pipes, so the report gets
            // through even when it is longer than the limit.
            const rlimit limit{sizeLimit, sizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        // The code is 'c' for completed, 'r' for a kvo::Exception and 'x' for anything else
        // thrown. It stays 'c' unless one of the handlers below changes it.
        char code = 'c';
        std::string text;
        try {
            operation();
        } catch (const kvo::Exception& error) {
            code = 'r';
            try {
                text = fullText(error);
            } catch (...) {
                text = "(the text could not be made)";
            }
        } catch (const std::exception& error) {
            code = 'x';
            text = error.what();
        } catch (...) {
            code = 'x';
        }
        // With the code in front, even a completed operation without text sends one byte. That
        // lets the parent take an empty pipe to mean that no report was made.
        text.insert(text.begin(), code);
        // Nothing more of the child runs: no exit-time destructors, no leak check.
        const ssize_t written = ::write(channel[1], text.data(), text.size());
        ::_exit(written == static_cast<ssize_t>(text.size()) ? 0 : 3);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[4096];
    // The read ends only when no write end is open any more, which is why the parent closes its
    // own copy first. Reading to the end before waitpid matters too: a child with a text longer
    // than the pipe holds would otherwise block in its write while the parent waits for it.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Outcome outcome;
    // The signal is looked at before the text, because WEXITSTATUS means something only for a
    // child that exited by itself.
    if (WIFSIGNALED(status)) {
        outcome.text = "the child was killed by signal " + std::to_string(WTERMSIG(status))
                       + (WTERMSIG(status) == SIGALRM ? " (it hung)" : "");
        return outcome;
    }
    // This is reached when the operation ends the process itself, or when the write of the report
    // failed and the child left with 3.
    if (text.empty()) {
        outcome.text = "the child reported nothing (exit status " + std::to_string(WEXITSTATUS(status)) + ")";
        return outcome;
    }
    // For example "rdisk full" gives raised = true and the text "disk full", while a lone "c"
    // gives completed = true and an empty text.
    outcome.raised = text[0] == 'r';
    outcome.completed = text[0] == 'c';
    outcome.text = text.substr(1);
    if (text[0] == 'x')
        outcome.text = "a foreign exception: " + outcome.text;
    return outcome;
}

// Returns the names in the folder that contain ".~kvo", the mark of the temporary files beside a
// target. The cases use it both to see that a failed write left none behind and to count the
// planted ones.
std::vector<std::string> siblingsIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder))
        if (item.path().filename().string().find(".~kvo") != std::string::npos)
            names.push_back(item.path().filename().string());
    return names;
}

mode_t currentUmask()
{
    // The mask can only be read by setting another, so it is put back at once. A file created by
    // another thread between the two calls would get the mask 022.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

struct stat statOf(const std::string& path)
{
    struct stat info{};
    // lstat does not follow a link at the end of the path, so a link put in place of a file shows
    // up as a link. If the call fails, the expectation is recorded and the zeroed structure is
    // returned.
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

bool hasAclEntries(const std::string& path)
{
    char value[256];
    // getxattr answers with a size when the attribute exists, so 0 counts as present too. The
    // default entry is asked for as well, since a folder can carry one that only new files in it
    // inherit.
    return ::getxattr(path.c_str(), "system.posix_acl_access", value, sizeof value) >= 0
           || ::getxattr(path.c_str(), "system.posix_acl_default", value, sizeof value) >= 0;
}

// Runs one complete open, write and close; an exception from any of them goes on to runInChild.
// With empty data it serves to try the open alone, as the FIFO case in Read mode does.
void writeStream(const std::string& path, int mode, const std::string& data)
{
    SmartItem<FileStream> stream(new FileStream);
    stream->open(windowsPathOf(path), mode);
    stream->write(data.data(), static_cast<uint32_t>(data.size()));
    stream->close();
}

// The flags decide what happens to a ZIP already at the path: 0 adds to it, Archive::Create starts
// anew over it. The failing cases run both with the same data.
void addToZip(const std::string& path, int flags, const std::string& data)
{
    SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(path), flags, false));
    SmartItem<kvo::base::StreamBase> entry = archive->open(WindowsPath(L"added.bin"), 4);
    entry->write(data.data(), static_cast<uint32_t>(data.size()));
    entry->close();
    archive->close();
}

// A ZIP of one entry with the given name, as a packer outside writes it: the name is written as
// a harmless one of the same length and then set in the file's bytes.
void writeZipWithEntry(const std::string& path, const std::string& name)
{
    // The equal length keeps the name lengths and all offsets in the ZIP valid after the swap, and
    // the checksum of an entry covers its contents, not its name. "C:drive.txt", for example, is
    // first written as eleven times 'h'.
    const std::string harmless(name.size(), 'h');
    SmartItem<FileStream> stream(new FileStream);
    stream->open(windowsPathOf(path), FileStream::WriteTruncate);
    {
        // The inner block ends the Zipfile's life before the stream it writes to is closed.
        SmartItem<kvo::util::Zipfile> zip(new kvo::util::Zipfile(stream.get(), false));
        ziptest::addEntry(*zip, L"fine.txt", "fine");
        ziptest::addEntry(*zip, std::wstring(harmless.begin(), harmless.end()), "planted");
        zip->finish();
    }
    stream->close();
    std::string bytes = readNative(path);
    size_t replaced = 0;
    // The search goes on behind the name just set, so the replaced bytes are not looked at again.
    for (size_t at = bytes.find(harmless); at != std::string::npos; at = bytes.find(harmless, at + name.size())) {
        bytes.replace(at, name.size(), name);
        ++replaced;
    }
    // A ZIP stores each name twice. Any other count would mean that the two places disagree or
    // that the letters also turned up elsewhere.
    EXPECT_EQ(replaced, 2u);  // the local header and the central directory
    writeNative(path, bytes);
}

// Adds to the user data fixture a temporary folder of its own and one folder per case. TMPDIR is
// set in this process before any fork, so the children inherit it, and TearDown restores it for
// the tests that follow.
class PlantedWrites : public UserDataTest
{
protected:
    void SetUp() override
    {
        // Shadow folders go below the test's folder.
        m_tmp = m_temp.file("tmp");
        fs::create_directories(m_tmp);
        // The value is copied before setenv replaces it, because the pointer from getenv need not
        // stay valid after that.
        if (const char* previous = std::getenv("TMPDIR")) {
            m_hadTmp = true;
            m_previousTmp = previous;
        }
        ::setenv("TMPDIR", m_tmp.c_str(), 1);
    }
    void TearDown() override
    {
        if (m_hadTmp)
            ::setenv("TMPDIR", m_previousTmp.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

    // A folder of one case.
    std::string folder(const std::string& name) const
    {
        // The case folders lie side by side below "cases", so an entry "../evil.txt" unpacked into
        // one of them would land at cases/evil.txt, where section 7 looks for it.
        const std::string path = m_temp.file("cases/" + name);
        fs::create_directories(path);
        return path;
    }

    // The good ZIP of 268 bytes or so: one small entry.
    static void writeGoodZip(const std::string& path)
    {
        SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(path), Archive::Create, false));
        SmartItem<kvo::base::StreamBase> entry = archive->open(WindowsPath(L"good.txt"), 4);
        // 17 is the length of the text without its terminating zero; the extraction case later
        // expects exactly these bytes.
        entry->write("the good contents", 17);
        entry->close();
        archive->close();
    }

    std::string m_tmp;
    std::string m_previousTmp;
    // Tells a TMPDIR that was set to an empty text from one that was not set at all, so that
    // TearDown knows whether to restore or to unset it.
    bool m_hadTmp = false;
};

enum class Expect { Raises, Completes };

// One row of the table. The loop at the end of the test runs plant, write and check in this order.
// As write runs in a forked child, check can see its effect only through the file system. The
// functions run after the block that made them has ended, so they must capture that block's local
// variables by value.
struct Case
{
    std::string name;
    std::function<void()> plant;  // in this process
    std::function<void()> write;  // in the child
    // In bytes; 0 sets no limit.
    rlim_t sizeLimit = 0;
    Expect expect = Expect::Raises;
    // Each part must occur somewhere in the full text, in any order. An empty text asks only that
    // something was raised.
    std::string raisedText;       // parts of what is raised, separated by "|"
    std::function<void()> check;  // in this process, afterwards
    // Set where plant gives a file to another user with chown, which an ordinary user may not do.
    bool needsRoot = false;
};

} // namespace

// The numbered sections below only prepare folders and collect cases; the operations run in the
// loop at the end. What a section does directly, such as writing the good ZIP or reading its
// bytes, therefore happens before the first case runs.
TEST_F(PlantedWrites, TheGoodFileTheOutsideFileAndTheNewFilesOwnerHold)
{
    // Bytes that do not deflate: a write of them reaches the disk at their full size.
    std::string big(64 * 1024, '\0');
    // A fixed seed gives the same bytes on every run. The top byte of each step is taken because
    // the low bits of such a generator repeat after short periods.
    uint32_t seed = 7;
    for (char& c : big) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    const bool root = ::geteuid() == 0;
    // With a umask of 022 this is 0666 & ~022 = 0644. The child inherits the umask through the
    // fork, so the value holds for the files it creates.
    const mode_t newFileMode = 0666 & ~currentUmask();
    std::vector<Case> cases;

    // 1. A write that fails keeps the good file.
    const auto keptAsItWas = [](const std::string& path, const std::string& before) {
        // The earlier bytes are held by value, so the check does not depend on anything read after
        // the write.
        return [path, before] {
            // Comparing inside EXPECT_TRUE keeps the raw bytes of a binary file out of the failure
            // message.
            EXPECT_TRUE(readNative(path) == before) << path << " changed";
            EXPECT_TRUE(siblingsIn(fs::path(path).parent_path().string()).empty());
        };
    };
    {
        const std::string zip = folder("1-zip-add") + "/old.zip";
        writeGoodZip(zip);
        // The limit of 16 KiB lies above the small good ZIP and below the 64 KiB of data that will
        // not shrink, so the write starts normally and fails on the way.
        cases.push_back({"1: adding to a ZIP (flags 0) beyond the size limit", nullptr,
                         [=] { addToZip(zip, 0, big); }, 16 * 1024, Expect::Raises, "", keptAsItWas(zip, readNative(zip))});
    }
    {
        const std::string zip = folder("1-zip-create") + "/old.zip";
        writeGoodZip(zip);
        // Here the old ZIP is not needed for the new one, yet it must survive: the replacement may
        // take its place only once it is complete.
        cases.push_back({"1: creating a ZIP over an old one beyond the size limit", nullptr,
                         [=] { addToZip(zip, Archive::Create, big); }, 16 * 1024, Expect::Raises, "",
                         keptAsItWas(zip, readNative(zip))});
    }
    {
        const std::string file = folder("1-stream") + "/old.bin";
        writeNative(file, "the old contents");
        cases.push_back({"1: a file stream in mode 4 beyond the size limit", nullptr,
                         [=] { writeStream(file, FileStream::WriteTruncate, big); }, 16 * 1024, Expect::Raises, "",
                         keptAsItWas(file, "the old contents")});
    }
    {
        // The installer's road: the user options are written anew over the existing ones.
        const WindowsPath previous = addInstallation(L"1.4\\1.4.0");
        // These options must exist before the case is built, because their bytes are read below as
        // the state to be kept.
        writeUserOptions(WindowsPath(TargetFolder) + std::wstring(L"OfTv.uopt"), L"C:\\old.cmm");
        const std::string options = native(WindowsPath(TargetFolder) + std::wstring(L"OfTv.uopt"));
        cases.push_back({"1: the user options written over the old ones beyond the size limit", nullptr,
                         [previous] {
                             // Only the candidate in the folder added above is upgraded. If none
                             // matched, nothing would be written, the child would report
                             // completion and the case would fail on its expected exception, so it
                             // cannot pass by doing nothing.
                             for (const UpgradeCandidate& candidate : UpgradeCandidates::findCandidates(installation))
                                 if (candidate.getFolder() == previous)
                                     SettingsUpgrade::upgradeSettings(&candidate, SettingsUpgrade::Use,
                                                                      SettingsUpgrade::Activate, WindowsPath(TargetFolder));
                         },
                         100, Expect::Raises, "", keptAsItWas(options, readNative(options))});
    }

    // 2. A replacement is the writer's, with a new file's mode.
    const auto plantForeign = [](const std::string& path) {
        return [path] {
            writeNative(path, "planted by another user");
            ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
            // The mode must be set after the owner, since chown clears the setuid and setgid bits
            // of an executable file. 06777 is both of these bits plus all permissions for
            // everyone.
            ASSERT_EQ(::chmod(path.c_str(), 06777), 0);
        };
    };
    const auto ownedByTheWriter = [newFileMode](const std::string& path, const std::string& contents) {
        // The lambda copies path, contents and the mode. The parent's effective user and group can
        // stand for the writer's because the forked child has the same ones.
        return [=] {
            const struct stat info = statOf(path);
            EXPECT_EQ(info.st_uid, ::geteuid());
            EXPECT_EQ(info.st_gid, ::getegid());
            // The mask 07777 drops the file type but keeps the setuid and setgid bits, so a bit
            // left over from the planted file makes the comparison fail.
            EXPECT_EQ(info.st_mode & 07777, newFileMode) << std::oct << (info.st_mode & 07777);
            EXPECT_EQ(readNative(path), contents);
        };
    };
    {
        const std::string file = folder("2-stream") + "/planted.bin";
        // Writing into the planted file would keep its owner, and its old mode would then cover
        // the new contents. The check passes only if a new file has taken its place.
        cases.push_back({"2: mode 4 over another user's setuid file", plantForeign(file),
                         [=] { writeStream(file, FileStream::WriteTruncate, "the installer's"); }, 0, Expect::Completes,
                         "", ownedByTheWriter(file, "the installer's"), true});
    }
    {
        const std::string here = folder("2-extract");
        const std::string zip = here + "/payload.zip";
        writeGoodZip(zip);
        const std::string file = here + "/planted.txt";
        // The same demand on the unpacking side: the entry "good.txt" goes to a path where the
        // foreign file already lies.
        cases.push_back({"2: extraction over another user's setuid file", plantForeign(file),
                         [=] {
                             SmartItem<FileStream> stream(new FileStream);
                             stream->open(windowsPathOf(zip), FileStream::Read);
                             kvo::util::ZipfileHandler handler(stream.get(), std::vector<char>(), true, false);
                             handler.extractFile(WindowsPath(L"good.txt"), windowsPathOf(file), 0);
                         },
                         0, Expect::Completes, "", ownedByTheWriter(file, "the good contents"), true});
    }
    {
        const std::string here = folder("2-copy");
        const std::string source = here + "/source.bin";
        const std::string copy = here + "/copy.bin";
        // Here the foreign file is the source. Its contents are to be copied, but neither its
        // owner nor its mode, so the copy must not come out setuid.
        cases.push_back({"2: a copy of another user's setuid file", plantForeign(source),
                         [=] { kvo::os::FileSystem::copyFile(windowsPathOf(source), windowsPathOf(copy), 0); }, 0,
                         Expect::Completes, "", ownedByTheWriter(copy, "planted by another user"), true});
    }

    // 3. Planted sibling names block nothing.
    {
        const std::string here = folder("3-names");
        const std::string file = here + "/target.bin";
        cases.push_back({"3: <target>.~kvo0.tmp to .~kvo999.tmp planted",
                         [=] {
                             writeNative(file, "old");
                             // A folder cannot be opened for writing as a file, so each planted
                             // name is truly taken. A writer that tried only the numbers 0 to 999
                             // would find none free.
                             for (int i = 0; i < 1000; ++i)
                                 fs::create_directory(file + ".~kvo" + std::to_string(i) + ".tmp");
                         },
                         [=] { writeStream(file, FileStream::WriteTruncate, "new"); }, 0, Expect::Completes, "",
                         [=] {
                             EXPECT_EQ(readNative(file), "new");
                             // 1001 would mean that the write left its own temporary file, 999
                             // that it removed a planted folder.
                             EXPECT_EQ(siblingsIn(here).size(), 1000u);  // the planted ones, untouched
                         }});
    }

    // 4. In-place writes never reach a file outside through a hard link.
    for (const int mode : {FileStream::Write, FileStream::ReadWrite, FileStream::Append}) {
        const std::string here = folder("4-link-" + std::to_string(mode));
        const std::string outside = folder("4-outside-" + std::to_string(mode)) + "/secret.dat";
        const std::string link = here + "/link.dat";
        cases.push_back({"4: mode " + std::to_string(mode) + " on a hard link in a shared folder",
                         [=] {
                             // After the link call both names lead to the same file, so one byte
                             // written in place through link.dat would change secret.dat as well.
                             writeNative(outside, "outside data");
                             // The mode is set by chmod because the umask would have taken write
                             // permission from a folder just created.
                             ASSERT_EQ(::chmod(here.c_str(), 0777), 0);
                             ASSERT_EQ(::link(outside.c_str(), link.c_str()), 0);
                         },
                         [=] { writeStream(link, mode, "X"); }, 0, Expect::Raises, "other names",
                         [=] { EXPECT_EQ(readNative(outside), "outside data"); }});
    }

    // 5. No open blocks on a FIFO.
    {
        const std::string here = folder("5-fifo");
        const std::string pipe = here + "/pipe";
        // Nobody holds the other end, so a plain blocking open for reading or writing alone would
        // wait until the alarm kills the child. One FIFO serves all cases of this section.
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
        const std::string refusal = "not a regular file";
        for (const int mode : {FileStream::Read, FileStream::Write, FileStream::Append})
            cases.push_back({"5: mode " + std::to_string(mode) + " on a FIFO", nullptr,
                             [=] { writeStream(pipe, mode, mode == FileStream::Read ? "" : "X"); }, 0, Expect::Raises,
                             refusal, nullptr});
        // Besides the refusal, no empty copy may be left at the destination.
        cases.push_back({"5: copyFile from a FIFO", nullptr,
                         [=] { kvo::os::FileSystem::copyFile(windowsPathOf(pipe), windowsPathOf(here + "/copy"), 0); }, 0,
                         Expect::Raises, refusal, [=] { EXPECT_FALSE(fs::exists(here + "/copy")); }});
        cases.push_back({"5: a read-only ZipArchive on a FIFO", nullptr,
                         [=] { SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(pipe), Archive::ReadOnly, false)); },
                         0, Expect::Raises, refusal, nullptr});
        cases.push_back({"5: a folder archive's read of a FIFO", nullptr,
                         [=] {
                             SmartItem<kvo::util::FileArchive> archive(
                                 new kvo::util::FileArchive(windowsPathOf(here), Archive::ReadOnly));
                             kvo::base::MemoryStream out(4096);
                             // The archive is the folder itself, so opening it succeeds and the
                             // FIFO is met only when its entry "pipe" is read.
                             archive->extractToStream(WindowsPath(L"pipe"), out);
                         },
                         0, Expect::Raises, refusal, nullptr});
    }

    // 6. A folder swapped for a link while the grant runs: the outside folder gets nothing.
    {
        const std::string here = folder("6-acl");
        const std::string target = here + "/data";
        const std::string outside = folder("6-outside");
        fs::create_directory(target);
        // A trial grant on the untouched folder. Only the error EOPNOTSUPP, meaning a file system
        // without such entries, drops the case; after another failure it still runs. The error has
        // to be read before another call can replace it.
        const bool supported = kvo::os::platform::grantUsersGroupAccess(windowsPathOf(target).toWString())
                               || kvo::os::platform::getLastError() != EOPNOTSUPP;
        if (supported)
            cases.push_back({"6: the users group granted while the folder is swapped for a link", nullptr,
                             [=] {
                                 std::atomic<bool> stop{false};
                                 std::thread swapper([&] {
                                     // Each round moves the real folder aside, puts a link to the
                                     // outside folder in its place and then undoes both. The stop
                                     // flag is looked at only between rounds, so the real folder
                                     // is back at its name after the join.
                                     while (!stop) {
                                         ::rename(target.c_str(), (here + "/held").c_str());
                                         ::symlink(outside.c_str(), target.c_str());
                                         ::unlink(target.c_str());
                                         ::rename((here + "/held").c_str(), target.c_str());
                                     }
                                 });
                                 // The results are ignored on purpose: a grant may fail when it
                                 // meets the link or no name at all. What counts is that none of
                                 // the 2000 tries reaches the outside folder, which the parent
                                 // checks afterwards.
                                 for (int i = 0; i < 2000; ++i)
                                     kvo::os::platform::grantUsersGroupAccess(windowsPathOf(target).toWString());
                                 stop = true;
                                 swapper.join();
                             },
                             0, Expect::Completes, "", [=] { EXPECT_FALSE(hasAclEntries(outside)); }});
        // The read-only attribute cleared while the file is swapped for a link to a read-only file.
        const std::string file = here + "/file.txt";
        const std::string readOnly = outside + "/read-only.txt";
        cases.push_back({"6: the read-only attribute cleared while the file is swapped for a link",
                         [=] {
                             writeNative(file, "mine");
                             writeNative(readOnly, "theirs");
                             // 0444 has no write bit, so clearing the read-only attribute through
                             // the link would show as a changed mode.
                             ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
                         },
                         [=] {
                             std::atomic<bool> stop{false};
                             std::thread swapper([&] {
                                 while (!stop) {
                                     ::rename(file.c_str(), (here + "/file.held").c_str());
                                     ::symlink(readOnly.c_str(), file.c_str());
                                     ::unlink(file.c_str());
                                     ::rename((here + "/file.held").c_str(), file.c_str());
                                 }
                             });
                             // Attributes of 0 leave out the read-only one, so each call asks for
                             // the file to become writable. As above, single calls may fail during
                             // a swap.
                             for (int i = 0; i < 2000; ++i)
                                 kvo::os::platform::setFileAttributes(windowsPathOf(file).toWString(), 0);
                             stop = true;
                             swapper.join();
                         },
                         0, Expect::Completes, "", [=] { EXPECT_EQ(statOf(readOnly).st_mode & 07777, 0444u); }});
    }

    // 7. A shadow ZIP with an entry it cannot keep is refused, naming the entry.
    for (const char* entry : {"../evil.txt", "..\\evil.txt", "/absolute.txt", "C:drive.txt", "C:/drive.txt",
                              "//server/share/unc.txt", "\\\\server\\share\\unc.txt"}) {
        const std::string name = entry;
        // The entry names contain slashes and cannot name a folder. The number of cases so far
        // grows with each round and so gives each one a folder of its own.
        const std::string here = folder("7-" + std::to_string(cases.size()));
        const std::string zip = here + "/hostile.zip";
        writeZipWithEntry(zip, name);
        const std::string before = readNative(zip);
        // The raised text must also hold the last part of the name as fs::path sees it: "evil.txt"
        // for "../evil.txt", but the whole "..\evil.txt" for the form with a backslash, which does
        // not separate folders here.
        cases.push_back({"7: a shadow ZIP holding " + name, nullptr,
                         [=] {
                             SmartItem<ZipArchive> archive(new ZipArchive(windowsPathOf(zip), Archive::Shadow, false));
                             // The refusal may come from the constructor or from commit; the case
                             // accepts either.
                             archive->commit();
                         },
                         0, Expect::Raises, "leads out of the archive|" + fs::path(name).filename().string(), [=] {
                             EXPECT_TRUE(readNative(zip) == before);
                             // The two places where "../evil.txt" would land: beside the case's
                             // own folder, or beside a shadow folder directly below the temporary
                             // folder.
                             EXPECT_FALSE(fs::exists(m_temp.file("cases/evil.txt")));
                             EXPECT_FALSE(fs::exists(m_tmp + "/evil.txt"));
                         }});
    }

    // 9. A name longer than a name may be says so.
    {
        const std::string here = folder("9-long");
        // Common Linux file systems allow 255 bytes for one name, so 300 is refused by the system
        // itself, whether a file is replaced or written in place.
        const std::string file = here + "/" + std::string(300, 'n');
        for (const int mode : {FileStream::WriteTruncate, FileStream::Write})
            cases.push_back({"9: a 300-byte name in mode " + std::to_string(mode), nullptr,
                             [=] { writeStream(file, mode, "data"); }, 0, Expect::Raises,
                             "Unable to open file|for writing|too long",
                             [=] { EXPECT_TRUE(fs::is_empty(here)); }});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only this case is left out; the others still run for an ordinary user.
        if (c.needsRoot && !root) {
            std::printf("skipped without root: %s\n", c.name.c_str());
            continue;
        }
        // A failed ASSERT inside plant leaves only that function. It is recorded as a failure, but
        // the write and the check still run.
        if (c.plant)
            c.plant();
        const Outcome outcome = runInChild(c.write, c.sizeLimit);
        if (c.expect == Expect::Raises) {
            EXPECT_TRUE(outcome.raised) << outcome.text;
            // Takes the parts off the front one by one. In "Unable to open file|for writing|too
            // long" the first bar is at 19, so 19 characters are searched for and 20 erased. The
            // last part has no bar: end is npos, substr takes all that is left and erase empties
            // the text, which ends the loop.
            std::string parts = c.raisedText;
            for (size_t end; !parts.empty(); parts.erase(0, end == std::string::npos ? end : end + 1)) {
                end = parts.find('|');
                EXPECT_NE(outcome.text.find(parts.substr(0, end)), std::string::npos) << outcome.text;
            }
        } else {
            EXPECT_TRUE(outcome.completed) << outcome.text;
        }
        // Runs even when the outcome was wrong, so the log also shows what happened to the files.
        if (c.check)
            c.check();
    }
}
