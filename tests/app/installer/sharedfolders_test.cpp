// The installer runs as root while every user may write below the product's data folder (and
// may have been given a hand in the installation folder): folders swapped for links, FIFOs and
// devices planted where it reads must never lead it outside the folders it checked, nor stop it.
#include "tests/app/installer/installertestsupport.h"
#include "tests/app/installer/userdatafixture.h"

#include "kvo/app/install/installfile.h"
#include "kvo/app/install/installscript.h"
#include "kvo/app/installer/installationpage.h"
#include "kvo/app/installer/settingsupgrade.h"
#include "kvo/app/installer/upgradecandidates.h"
#include "kvo/base/array/array.h"
#include "kvo/exception.h"
#include "kvo/iid.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using installertest::ProductFolder;
using installertest::TargetFolder;
using installertest::UserDataTest;
using kvo::app::installer::SettingsUpgrade;
using kvo::app::installer::UpgradeCandidate;
using kvo::app::installer::UpgradeCandidates;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;

namespace {

namespace fs = std::filesystem;

// Given to findCandidates as the installation folder; a legacy Settings.cmm directly below it
// counts as a candidate too.
const WindowsPath installation(L"C:\\Program Files\\Orlane for Talvor");

// Every entry below a folder with its bytes and mode, links not followed.
std::map<std::string, std::pair<std::string, unsigned>> snapshot(const std::string& folder)
{
    // Sorted by full path, so two snapshots compare equal whatever order the directory iterator
    // returns. Both must be taken with the same folder string, because the keys contain it.
    std::map<std::string, std::pair<std::string, unsigned>> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat info;
        // lstat reports a link as a link instead of describing its target. An entry that vanishes
        // between the listing and this call is left out rather than failing the test.
        if (::lstat(entry.path().c_str(), &info) != 0)
            continue;
        std::string bytes;
        // Only regular files are opened: reading a FIFO would block, and reading through a link
        // would record another file's bytes. Everything else is kept with empty bytes and its
        // mode.
        if (S_ISREG(info.st_mode))
            bytes = kvo::app::installer::test::readFile(entry.path().string());
        // st_mode holds the file type as well as the permissions, so a chmod or a file turned into
        // a link shows up even when the bytes are unchanged.
        entries[entry.path().string()] = {bytes, static_cast<unsigned>(info.st_mode)};
    }
    return entries;
}

// Swaps a real folder for a link to another one and back, as fast as it can, until stopped.
class Attacker
{
public:
    // Each pair: the folder an ordinary user may replace, and where the link leads.
    explicit Attacker(std::vector<std::pair<std::string, std::string>> swaps) : m_swaps(std::move(swaps))
    {
        // Started in the body, when all members, including those declared after m_swaps, are
        // initialised; run() reads them at once.
        m_thread = std::thread([this] { run(); });
    }
    // A failed ASSERT or an exception leaves the loop before the explicit stop(). Destroying a
    // thread that is still joinable would terminate the whole test program.
    ~Attacker() { stop(); }

    // May be called again, as the destructor does after the test's own call: joinable() is false
    // after the first join. run() looks at the flag only between rounds, so the steps for each
    // pair are gone through before this returns.
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // Counts the links really put in place, not the rounds: one round over two pairs adds at most
    // 2. The tests need it above 0 to know that the race took place.
    long swaps() const { return m_count; }

private:
    // For a pair whose folder is "/p/sub", one pass renames it to "/p/sub.held", puts a link at
    // "/p/sub", removes the link and renames the folder back.
    void run()
    {
        // Bounded: a stuck installer cannot keep the attacker going for ever.
        for (long round = 0; round < 200000 && !m_stop; ++round) {
            for (const auto& swap : m_swaps) {
                const std::string held = swap.first + ".held";
                // Remembered because there may be nothing to move: the upgrade test deletes "1.5"
                // before each run, and the link then simply takes the free name.
                const bool moved = ::rename(swap.first.c_str(), held.c_str()) == 0;
                // symlink never replaces an existing entry. If the installer has created the
                // folder again in the meantime, this fails, nothing is counted, and the unlink
                // below is not reached.
                if (::symlink(swap.second.c_str(), swap.first.c_str()) == 0) {
                    ++m_count;
                    // Gives the installer's thread a chance to walk into the link while it is in
                    // place; otherwise it would exist only for the moment between two system
                    // calls.
                    std::this_thread::yield();
                    ::unlink(swap.first.c_str());
                }
                if (moved)
                    ::rename(held.c_str(), swap.first.c_str());
            }
        }
    }

    std::vector<std::pair<std::string, std::string>> m_swaps;
    // Atomic because the test's thread sets it while the swapping thread reads it.
    std::atomic<bool> m_stop{false};
    std::atomic<long> m_count{0};
    std::thread m_thread;
};

// Runs the work on a thread of its own; a work still blocked after a generous time fails the
// test, and opening the FIFOs for writing then releases it, so that a regression fails instead
// of hanging.
void runBounded(const std::function<void()>& work, const std::vector<std::string>& fifos, const std::string& what)
{
    // The task stores an exception thrown by the work in its future. Escaping from a plain thread
    // function, the same exception would terminate the program.
    std::packaged_task<void()> task(work);
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    // Returns as soon as the work is done, so the 20 seconds are spent only when something blocks.
    if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << what << ": still blocked after 20 s";
        for (const std::string& fifo : fifos) {
            // Opening a FIFO for writing releases a reader stuck in open, and closing it again
            // gives that reader end of file. With O_NONBLOCK a FIFO without a reader makes the
            // call fail instead of blocking this thread too.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        }
    }
    thread.join();
    // Rethrows in the caller's thread whatever the work threw, so an unexpected exception fails
    // the test that started it. The join comes first because a joinable thread must not be
    // destroyed during that unwinding.
    done.get();
}

// The two kinds trip a reader differently: opening a FIFO for reading waits for a writer, whereas
// a device node can open at once without being a regular file.
enum class Special { Fifo, CharacterDevice };

// Replaces whatever is at the path by a FIFO or a device node; false when the system refuses.
bool plant(const std::string& path, Special kind)
{
    // A missing path is no error here, but an entry left in place would make mkfifo and mknod fail
    // with EEXIST.
    fs::remove(path);
    if (kind == Special::Fifo)
        return ::mkfifo(path.c_str(), 0666) == 0;
    // Making a device node takes privileges that an ordinary user lacks, so false is an expected
    // result when the tests do not run as root.
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// Root's own settings, which no upgrade may hand to a user.
installertest::CmmFile secretSettings()
{
    // The suffix becomes part of the serial number, which sets these bytes apart from the
    // fixture's default settings file; the upgrade test relies on that difference.
    installertest::CmmFile file;
    file.suffix = L"SECRET";
    return file;
}

class SharedFolderTest : public UserDataTest
{
public:
    // Searches afresh on every call and returns a copy, so the result outlives the list. It is
    // empty when the search does not report the folder, which can happen while the folder is
    // swapped away.
    std::optional<UpgradeCandidate> candidateIn(const WindowsPath& folder) const
    {
        for (const UpgradeCandidate& candidate : UpgradeCandidates::findCandidates(installation))
            if (candidate.getFolder() == folder)
                return candidate;
        return std::nullopt;
    }
};

} // namespace

TEST_F(SharedFolderTest, SwappedFoldersNeverLeadTheSettingsUpgradeOutside)
{
    // Another user's user options, the only candidate, with the installed version: no decision is
    // asked and the page's preselection imports the named settings file.
    const WindowsPath planted = addInstallation(L"attacker\\1.5.0");
    const std::string product = native(WindowsPath(ProductFolder));
    const std::string victim = native(WindowsPath(L"C:\\Victim"));
    const std::string secret = native(WindowsPath(L"C:\\Secret"));
    // The inner folder makes the trap complete: followed through the link, "1.5/1.5.0" would
    // resolve to this existing folder, and a misdirected write would succeed and change the
    // snapshot.
    fs::create_directories(victim + "/1.5.0");
    kvo::app::installer::test::writeFile(victim + "/1.5.0/keep.txt", "kept");
    writeCmmSettings(WindowsPath(L"C:\\Secret\\CMM.cmm"), secretSettings());
    ::chmod((secret + "/CMM.cmm").c_str(), 0600);
    const std::string secretBytes = readBytes(WindowsPath(L"C:\\Secret\\CMM.cmm"));
    const auto victimBefore = snapshot(victim);
    const auto secretBefore = snapshot(secret);

    int completed = 0;
    int failed = 0;
    long swaps = 0;
    for (int run = 0; run < 40; ++run) {
        // Each run starts without the target's version folder, so its creation is exposed to the
        // swapping as well as the copying into it.
        fs::remove_all(product + "/1.5");
        // The first pair redirects where the upgrade writes, the second where it reads the
        // settings from.
        Attacker attacker({{product + "/1.5", victim}, {product + "/attacker/1.5.0", secret}});
        try {
            // The search runs against the swapping too. A run in which it finds nothing counts
            // neither as completed nor as failed, which is why the sum is only required to be
            // positive at the end.
            const std::optional<UpgradeCandidate> candidate = candidateIn(planted);
            if (candidate) {
                SettingsUpgrade::upgradeSettings(&*candidate, SettingsUpgrade::Use, SettingsUpgrade::Import,
                                                 WindowsPath(TargetFolder));
                ++completed;
            }
        } catch (const kvo::Exception&) {
            // Refusing is as good an outcome as completing; what counts is the state of the two
            // outside folders. An exception of another type would still fail the test.
            ++failed;
        }
        // Stopped before the checks, because "1.5" could otherwise be the link at that moment and
        // the copy's path would lead into the victim folder.
        attacker.stop();
        swaps += attacker.swaps();
        ASSERT_EQ(snapshot(victim), victimBefore) << "run " << run;
        ASSERT_EQ(snapshot(secret), secretBefore) << "run " << run;
        const std::string copy = product + "/1.5/1.5.0/CMM.cmm";
        // A copy may well exist, made from the planted settings. Only a copy with the secret
        // file's bytes shows that the source was read through the link.
        if (fs::exists(copy)) {
            ASSERT_NE(kvo::app::installer::test::readFile(copy), secretBytes) << "run " << run;
        }
    }
    // Without a single link or a single attempted upgrade, the loop would have passed while
    // proving nothing.
    EXPECT_GT(swaps, 0);
    EXPECT_GT(completed + failed, 0);
    // Without the attacker the same upgrade completes in the checked folders.
    fs::remove_all(product + "/1.5");
    const std::optional<UpgradeCandidate> candidate = candidateIn(planted);
    ASSERT_TRUE(candidate);
    SettingsUpgrade::upgradeSettings(&*candidate, SettingsUpgrade::Use, SettingsUpgrade::Import,
                                     WindowsPath(TargetFolder));
    // The control: with nothing swapped, the target's settings equal the planted ones byte for
    // byte, so the refusals above do not come from an upgrade that cannot work at all.
    EXPECT_EQ(readBytes(WindowsPath(TargetFolder) + std::wstring(L"CMM.cmm")),
              readBytes(planted + std::wstring(L"CMM.cmm")));
}

TEST_F(SharedFolderTest, ALinkInTheWayIsRefusedWithTheInstallersText)
{
    const WindowsPath planted = addInstallation(L"attacker\\1.5.0");
    // Found before any link exists, so the exception expected below comes from the upgrade and not
    // from the search.
    const std::optional<UpgradeCandidate> candidate = candidateIn(planted);
    ASSERT_TRUE(candidate);
    const std::string product = native(WindowsPath(ProductFolder));
    const std::string victim = native(WindowsPath(L"C:\\Victim"));
    fs::create_directories(victim + "/1.5.0");
    fs::create_directory_symlink(victim, product + "/1.5");
    try {
        SettingsUpgrade::upgradeSettings(&*candidate, SettingsUpgrade::Use, SettingsUpgrade::Import,
                                         WindowsPath(TargetFolder));
        ADD_FAILURE() << "written through the link";
    } catch (const kvo::Exception& error) {
        // The text is checked as well as the type, because a missing file or a failed copy could
        // also raise a kvo::Exception.
        EXPECT_NE(error.getText().find(L"linked folder"), std::wstring::npos) << error.getText();
    }
    EXPECT_TRUE(fs::is_empty(victim + "/1.5.0"));
    // The settings file's folder swapped after the search: nothing is read through the link.
    fs::remove(product + "/1.5");
    // Removing "1.5" took away only the link, not the folder it led to, so from here on the source
    // is the only linked folder.
    const std::string real = product + "/attacker/1.5.0";
    fs::rename(real, real + ".moved");
    fs::create_directories(native(WindowsPath(L"C:\\Secret")));
    writeCmmSettings(WindowsPath(L"C:\\Secret\\CMM.cmm"), secretSettings());
    fs::create_directory_symlink(native(WindowsPath(L"C:\\Secret")), real);
    // Uses the candidate found earlier, which still names the old path; the upgrade has to notice
    // by itself that the folder behind it has changed.
    EXPECT_THROW(SettingsUpgrade::upgradeSettings(&*candidate, SettingsUpgrade::Use, SettingsUpgrade::Import,
                                                  WindowsPath(TargetFolder)),
                 kvo::Exception);
    EXPECT_FALSE(fs::exists(product + "/1.5/1.5.0/CMM.cmm"));
}

TEST_F(SharedFolderTest, FifosAndDevicesWhereTheInstallerReadsAreRefusedAtOnce)
{
    const std::string product = native(WindowsPath(ProductFolder));
    for (const Special kind : {Special::Fifo, Special::CharacterDevice}) {
        SCOPED_TRACE(kind == Special::Fifo ? "FIFO" : "character device");
        fs::remove_all(product);
        fs::remove_all(native(installation));
        std::vector<std::string> planted;
        // Creates missing parent folders and notes each planted path, so that runBounded can
        // release a reader stuck on it. Only the first use checks the result, to learn whether
        // this kind can be made here.
        const auto special = [&](const WindowsPath& path) {
            const std::string file = native(path);
            fs::create_directories(fs::path(file).parent_path());
            if (!plant(file, kind))
                return false;
            planted.push_back(file);
            return true;
        };
        // Found by the search: the user options themselves, the settings file they name, and the
        // legacy settings file.
        const WindowsPath options = WindowsPath(ProductFolder) + std::wstring(L"1.3\\1.3.0");
        const WindowsPath named = WindowsPath(ProductFolder) + std::wstring(L"1.2\\1.2.0");
        if (!special(options + std::wstring(L"OfTv.uopt"))) {
            std::printf("cannot make a %s here; skipped\n", kind == Special::Fifo ? "FIFO" : "device");
            continue;
        }
        // These user options are genuine, so the search gets past them and meets the special file
        // only when it looks at the settings file they name.
        writeUserOptions(named + std::wstring(L"OfTv.uopt"), (named + std::wstring(L"CMM.cmm")).toWString());
        special(named + std::wstring(L"CMM.cmm"));
        special(installation + std::wstring(L"Settings.cmm"));
        // An ordinary installation beside the bad ones shows that the search carries on after
        // them.
        const WindowsPath usable = addInstallation(L"1.4\\1.4.0");
        UpgradeCandidates::List candidates;
        // The list is filled on the other thread, but runBounded joins it before returning, so
        // reading it below is no data race.
        runBounded([&] { candidates = UpgradeCandidates::findCandidates(installation); }, planted, "search");
        std::map<std::wstring, int> states;
        for (const UpgradeCandidate& candidate : candidates)
            states[candidate.getFolder().toWString()] = candidate.getState();
        // Checked before the lookups, because operator[] would add a missing folder with state 0.
        // The three are 1.3.0, 1.2.0 and 1.4.0: the special legacy file gives no candidate at all.
        EXPECT_EQ(states.size(), 3u);
        EXPECT_EQ(states[options.toWString()], UpgradeCandidate::LocationUnknown);
        EXPECT_EQ(states[named.toWString()], UpgradeCandidate::LocationUnknown);
        EXPECT_EQ(states[usable.toWString()], UpgradeCandidate::Usable);

        // Read at the upgrade: the companions are passed over, the user options and the settings
        // file fail the step.
        std::optional<UpgradeCandidate> chosen;
        for (const UpgradeCandidate& candidate : candidates)
            if (candidate.getFolder() == usable)
                chosen = candidate;
        ASSERT_TRUE(chosen);
        const WindowsPath target(TargetFolder);
        // Planted only after the search, so the candidate is still the usable one and the upgrade
        // is the first to meet them.
        special(usable + std::wstring(L"Tools.calib"));
        special(usable + std::wstring(L"OfTv.uiset"));
        runBounded([&] { SettingsUpgrade::upgradeSettings(&*chosen, SettingsUpgrade::Use, SettingsUpgrade::Import,
                                                          target); },
                   planted, "companions");
        EXPECT_TRUE(exists(target + std::wstring(L"CMM.cmm")));
        EXPECT_FALSE(exists(target + std::wstring(L"Tools.calib")));
        EXPECT_FALSE(exists(target + std::wstring(L"OfTv.uiset")));

        for (const wchar_t* name : {L"CMM.cmm", L"OfTv.uopt"}) {
            // The upgrade with the companions left a CMM.cmm here, which would defeat the check
            // that a refused upgrade writes none.
            fs::remove_all(native(target));
            // The real file waits under another name, such as "CMM.cmm.kept", and is put back at
            // the end of the pass, so only one of the two is special at a time.
            const std::string kept = native(usable + std::wstring(name)) + ".kept";
            fs::rename(native(usable + std::wstring(name)), kept);
            special(usable + std::wstring(name));
            bool refused = false;
            runBounded(
                [&] {
                    try {
                        SettingsUpgrade::upgradeSettings(&*chosen, SettingsUpgrade::Use, SettingsUpgrade::Import,
                                                         target);
                    } catch (const kvo::Exception&) {
                        // Caught inside the work, since runBounded would otherwise rethrow it and
                        // end the test before the file is restored.
                        refused = true;
                    }
                },
                planted, "upgrade");
            // stem() drops only the last extension: "CMM.cmm.kept" is reported as "CMM.cmm".
            EXPECT_TRUE(refused) << fs::path(kept).stem();
            EXPECT_FALSE(exists(target + std::wstring(L"CMM.cmm")));
            fs::remove(native(usable + std::wstring(name)));
            fs::rename(kept, native(usable + std::wstring(name)));
        }
    }
}

namespace {

// Builds the entry through its text form, from the same three keys for each file; a file without
// attributes gets an empty string.
SmartItem<kvo::app::install::InstallFile> installFile(const std::wstring& source, const std::wstring& destination,
                                                      const std::wstring& attributes)
{
    SmartItem<kvo::base::Array> text(new kvo::base::Array);
    text->addWString(L"source", source, kvo::Iid());
    text->addWString(L"destination", destination, kvo::Iid());
    text->addWString(L"attributes", attributes, kvo::Iid());
    SmartItem<kvo::app::install::InstallFile> file(new kvo::app::install::InstallFile);
    file->fromTextArray(*text);
    return file;
}

} // namespace

TEST(SharedFolders, SwappedFoldersNeverLeadTheInstallationPageOutside)
{
    using kvo::app::installer::test::Payload;
    Payload payload;
    // The two files cover both kinds of destination: this one lies in the common data folder,
    // outside the target, the next one is relative to the target directory.
    payload.addFile("x.txt", "shared", "$${COMMON_APPDATA}\\Orlane for Talvor\\sub\\deep\\x.txt", "r");
    payload.addFile("y.txt", "installed", "inst\\deep\\y.txt");
    const std::string installer = payload.build();
    const std::string product = payload.dir().systemRoot() + "/ProgramData/Orlane for Talvor";
    const std::string target = payload.dir().file("target");
    const std::string elsewhere = payload.dir().file("elsewhere");
    fs::create_directories(product + "/sub/deep");
    fs::create_directories(target + "/inst/deep");
    // Has the same "deep" folder as "sub" and "inst", so a followed link would turn
    // "sub/deep/x.txt" into the existing file below and overwrite it.
    fs::create_directories(elsewhere + "/deep");
    kvo::app::installer::test::writeFile(elsewhere + "/deep/x.txt", "victim");
    ::chmod((elsewhere + "/deep/x.txt").c_str(), 0644);
    // Taken after the chmod to 0644: were the read-only attribute of x.txt applied through the
    // link, the mode alone would differ.
    const auto before = snapshot(elsewhere);

    SmartItem<kvo::app::install::InstallScript> script(new kvo::app::install::InstallScript);
    script->getFiles()->addStorable(
        installFile(L"x.txt", L"$${COMMON_APPDATA}\\Orlane for Talvor\\sub\\deep\\x.txt", L"r"), kvo::Iid());
    script->getFiles()->addStorable(installFile(L"y.txt", L"inst\\deep\\y.txt", L""), kvo::Iid());
    kvo::app::installer::InstallationPage page(kvo::app::installer::test::windowsPathOf(installer), script, 2,
                                               nullptr, nullptr, nullptr);
    page.setTargetDirectory(kvo::app::installer::test::windowsPathOf(target));

    int completed = 0;
    int failed = 0;
    long swaps = 0;
    for (int run = 0; run < 40; ++run) {
        Attacker attacker({{product + "/sub", elsewhere}, {target + "/inst", elsewhere}});
        try {
            // The same page copies again in every run, so later runs also have to replace an x.txt
            // that an earlier one left read-only.
            page.copyFiles();
            ++completed;
        } catch (const kvo::Exception&) {
            ++failed;
        }
        attacker.stop();
        swaps += attacker.swaps();
        ASSERT_EQ(snapshot(elsewhere), before) << "run " << run;
    }
    EXPECT_GT(swaps, 0);
    // No run can go uncounted here: unlike the upgrade test, there is no search that might come
    // back empty.
    EXPECT_EQ(completed + failed, 40);
    // The control without swapping; an exception here is not caught and fails the test.
    page.copyFiles();
    EXPECT_EQ(kvo::app::installer::test::readFile(product + "/sub/deep/x.txt"), "shared");
    EXPECT_EQ(kvo::app::installer::test::readFile(target + "/inst/deep/y.txt"), "installed");
    struct stat info;
    ASSERT_EQ(::stat((product + "/sub/deep/x.txt").c_str(), &info), 0);
    // 0222 covers the write bits of owner, group and others: 0444 & 0222 gives 0, while 0644 &
    // 0222 would leave 0200.
    EXPECT_EQ(info.st_mode & 0222, 0u);
    EXPECT_EQ(snapshot(elsewhere), before);
}
