/*
 * Crashes a helper program on purpose and examines the report that its crash handler leaves in the
 * documents folder. The crash ends the process, so it has to happen in a child; the test then
 * reads the log file from outside. The first tests cover the content of the report, its stack
 * trace and its module names. The next ones plant links, FIFOs and folders of other owners and
 * expect that nothing is written through them. A few tests ask CrashHandler directly for its
 * names, messages and path, without a crash.
 */
#include "kvo/os/crashhandler.h"

#include "kvo/os/filesystem.h"
#include "kvo/os/messages.h"
#include "kvo/os/platform/drives.h"
#include "kvo/os/stacktrace.h"
#include "kvo/os/windowspath.h"
#include "tests/os/oscheck.h"
#include "tests/support/otheruser.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

// POSIX leaves the declaration of this variable to the program that uses it.
extern char** environ;

namespace {

using kvo::os::CrashHandler;

// The sanitizers keep their hands off the signals, so that the program's own handler sees them.
const std::vector<std::string> helperEnvironment = {
    "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:detect_leaks=0",
    "UBSAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0",
};

// GoogleTest builds a new fixture object for each test, so each one starts with its own temporary
// system root and without an earlier report.
class CrashReport : public ::testing::Test
{
protected:
    // Runs the helper to its crash; the path of its report.
    std::string crashHelper(const std::string& mode = "segv")
    {
        const kvo::test::ProcessResult result = kvo::test::runProcess(KVO_CRASH_HELPER, {mode}, helperEnvironment);
        EXPECT_TRUE(result.started);
        // Writing the report must not swallow the signal: a helper that exits normally, or dies of
        // another signal, fails here even if its report is complete.
        EXPECT_EQ(result.signal, SIGSEGV) << "exit code " << result.exitCode;
        // The helper prints the path as its first line. Without a line break, find() gives npos
        // and the whole output is returned.
        return result.output.substr(0, result.output.find('\n'));
    }

    kvo::test::TempDir m_dir;
};

TEST_F(CrashReport, IsAppendedToTheDiagnosticsLogInTheDocumentsFolder)
{
    const std::string path = crashHelper();
    std::string documents;
    ASSERT_TRUE(kvo::os::platform::toNative(kvo::os::FileSystem::getDocumentsDirectory().toWString(), documents));
    EXPECT_EQ(path, documents + "/Unknown Diagnostics.log");   // the installer's product has no name

    const std::string report = kvo::test::readNativeFile(path);
    const std::string separator(32, '-');
    // The first run of 32 hyphens must start 34 bytes before the end, that is 32 hyphens and the
    // line break. In a report of 1000 bytes that is offset 966; a second report in the file would
    // put the first run earlier.
    ASSERT_EQ(report.size() - separator.size() - 2, report.find(separator)) << "one report, ended by the separator";
    EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
    // The pattern has to match the whole report, so an extra or missing line fails. Five more
    // lines follow the one with RAX and RBX, and their content is left open. The closing hyphens
    // stand on the same line as the OS identifier.
    const std::regex shape(
        "\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d[RD]\r\n"
        "Inst: 1\\.5\\.0-2\r\n"
        "kvo_crash_helper caused an EXCEPTION_ACCESS_VIOLATION in module kvo_crash_helper at [0-9A-F]{4}:[0-9A-F]{16}\r\n"
        "RAX=[0-9A-F]{16}  RBX=[^\r]*\r\n(?:[^\r]*\r\n){5}"
        "Crash address:\r\n0x[0-9A-F]{16}\r\n"
        "Stack trace:\r\n(?:0x[0-9A-F]{16}[^\r]*\r\n)+"
        "OS Identifier: Linux [^\r]*-{32}\r\n");
    EXPECT_TRUE(std::regex_match(report, shape)) << report;
    // The address line repeats the address of the fault reason.
    std::smatch fault;
    // The match results point into report, which must therefore stay unchanged while fault is
    // used. Group 1 holds the 16 digits after the colon.
    ASSERT_TRUE(std::regex_search(report, fault, std::regex(" at [0-9A-F]{4}:([0-9A-F]{16})\r\n")));
    EXPECT_NE(report.find("Crash address:\r\n0x" + fault[1].str() + "\r\n"), std::string::npos) << report;
}

TEST_F(CrashReport, IsWrittenOnAFreshSystemRoot)
{
    // Nothing but the system root exists, as for a user who never had a documents folder.
    const char* user = std::getenv("USER");
    // The path is put together by hand, because asking FileSystem for it could create the very
    // folders that must be absent here. An unset or empty USER leads to the folder User.
    const std::string documents = m_dir.systemRoot() + "/Users/" + (user && *user ? user : "User") + "/Documents";
    ASSERT_FALSE(std::filesystem::exists(m_dir.systemRoot() + "/Users"));
    const kvo::test::ProcessResult result = kvo::test::runProcess(KVO_CRASH_HELPER, {"segv-quiet"}, helperEnvironment);
    ASSERT_EQ(result.signal, SIGSEGV) << "exit code " << result.exitCode;
    const std::string report = kvo::test::readNativeFile(documents + "/Unknown Diagnostics.log");
    EXPECT_NE(report.find("caused an EXCEPTION_ACCESS_VIOLATION"), std::string::npos) << report;
    // 34 is the separator's 32 hyphens plus carriage return and line feed. Ending with it shows
    // that the report was written to its end.
    EXPECT_EQ(report.substr(report.size() - 34), std::string(32, '-') + "\r\n");
}

// Threads that start while another writes its report renew what the report reads: every line
// must still come out whole.
TEST_F(CrashReport, StaysWholeWhileOtherThreadsStart)
{
    std::string documents;
    ASSERT_TRUE(kvo::os::platform::toNative(kvo::os::FileSystem::getDocumentsDirectory().toWString(), documents));
    const std::string path = documents + "/Unknown Diagnostics.log";
    // Address, one space, then a module name without spaces: a line mixed up with another one or
    // cut off in the address does not match.
    const std::regex frame("0x[0-9A-F]{16} [^ \r]+");
    // Whether a thread starts at the critical moment depends on timing, so a single run would
    // prove little.
    for (int run = 0; run < 5; ++run) {
        // Reports are appended, so an old file would mix the frames of earlier runs into this one.
        std::filesystem::remove(path);
        const kvo::test::ProcessResult result = kvo::test::runProcess(KVO_CRASH_HELPER, {"stress"}, helperEnvironment);
        ASSERT_EQ(result.signal, SIGSEGV) << "exit code " << result.exitCode;
        const std::string report = kvo::test::readNativeFile(path);
        ASSERT_EQ(report.substr(report.size() - 34), std::string(32, '-') + "\r\n") << report;
        EXPECT_NE(report.find("Inst: 1.5.0-2\r\nkvo_crash_helper caused an EXCEPTION_ACCESS_VIOLATION in module kvo_crash_helper at "),
                  std::string::npos) << report;
        const size_t first = report.find("Stack trace:\r\n");
        const size_t last = report.find("OS Identifier: ");
        ASSERT_NE(first, std::string::npos);
        ASSERT_NE(last, std::string::npos);
        int helperFrames = 0;
        // 14 is the length of the heading with its line break: 12 characters and 2 for the line
        // end. What remains is the frame lines alone, up to the OS identifier.
        std::istringstream frames(report.substr(first + 14, last - first - 14));
        // getline() splits at the line feed and leaves the carriage return at the end of each
        // line. An empty line would lack even that, and pop_back() must not be called on an empty
        // string.
        for (std::string line; std::getline(frames, line);) {
            ASSERT_FALSE(line.empty());
            line.pop_back();   // the carriage return
            EXPECT_TRUE(std::regex_match(line, frame)) << "run " << run << ": " << line;
            // The module name starts at offset 19: 2 characters for 0x, 16 digits and a space. The
            // length is tested first because substr() throws when the offset lies beyond the end.
            helperFrames += line.size() > 19 && line.substr(19) == "kvo_crash_helper";
        }
        // A trace whose lines are all well formed could still be cut short, hence the lower limit
        // on the number of helper frames.
        EXPECT_GT(helperFrames, 200) << report;
    }
}

// Qt loads its plugins for the first window, after the framework's threads started; once the
// module list is renewed, as the installer does after showing its window, a crash in a plugin
// names the plugin.
TEST_F(CrashReport, NamesTheModuleOfAQtPluginLoadedForTheFirstWindow)
{
    std::string documents;
    ASSERT_TRUE(kvo::os::platform::toNative(kvo::os::FileSystem::getDocumentsDirectory().toWString(), documents));
    const std::string path = documents + "/Unknown Diagnostics.log";
    std::vector<std::string> environment = helperEnvironment;
    // KVO_HELPER_PLUGINS is a string literal that the compiler joins to the one before it.
    environment.push_back("QT_PLUGIN_PATH=" KVO_HELPER_PLUGINS);
    // The offscreen platform lets the helper open its window on a machine without a display.
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    // Both modes crash in the plugin. They differ in whether the module list was renewed after the
    // plugin was loaded; without that, the address belongs to no listed module.
    const struct { const char* mode; const char* module; } cases[] = {
        {"plugin", "libkvo_crash_imageformat.so"},
        {"plugin-stale", "<UNKNOWN>"},   // the list of the thread start alone
    };
    for (const auto& c : cases) {
        std::filesystem::remove(path);
        const kvo::test::ProcessResult result = kvo::test::runProcess(KVO_CRASH_HELPER, {c.mode}, environment);
        ASSERT_EQ(result.signal, SIGSEGV) << c.mode << ": exit code " << result.exitCode;
        const std::string report = kvo::test::readNativeFile(path);
        EXPECT_NE(report.find(std::string("caused an EXCEPTION_ACCESS_VIOLATION in module ") + c.module + " at "),
                  std::string::npos) << c.mode << "\n" << report;
    }
    // The first frame, the faulting instruction, names the plugin as well.
    std::filesystem::remove(path);
    // A run of its own is needed, since the last report of the loop came from the stale mode.
    ASSERT_EQ(kvo::test::runProcess(KVO_CRASH_HELPER, {"plugin"}, environment).signal, SIGSEGV);
    const std::string report = kvo::test::readNativeFile(path);
    EXPECT_TRUE(std::regex_search(report, std::regex("Stack trace:\r\n0x[0-9A-F]{16} libkvo_crash_imageformat\\.so\r\n")))
        << report;
}

TEST_F(CrashReport, FramesResolveToTheCrashingFunction)
{
    const std::string path = crashHelper();
    const std::string report = kvo::test::readNativeFile(path);
    ASSERT_FALSE(report.empty());
    // Widens the report byte by byte, which leaves ASCII text as it is.
    const std::wstring text(report.begin(), report.end());
    EXPECT_TRUE(kvo::os::isStackTrace(text));
    EXPECT_NE(kvo::os::getBuildTypeOfStackTrace(text), 2);
    // The addresses are resolved against the helper's own program file, so this has to be the same
    // file that crashed.
    const std::wstring resolved =
        kvo::os::resolveStackTrace(kvo::os::WindowsPath(kvo::os::platform::fromNative(KVO_CRASH_HELPER)), text);
    // The crash address stays as it was (a load address); the first frame, the faulting
    // instruction, names the function that wrote.
    const std::wregex addressLine(L"Crash address:\r\n0x[0-9A-F]{16}\r\nStack trace:\r\nUnknown\\(0\\) : 0x[0-9a-f]{16} [^\r]*crashInWorker");
    // A resolved frame starts with Unknown(0) and has lower-case digits, while the crash address
    // keeps its upper-case ones. The pattern thus shows which line was rewritten, and that the
    // frame comes directly after the heading.
    EXPECT_TRUE(std::regex_search(resolved, addressLine)) << resolved;
}

// An overflowing thread has no stack left for a signal handler, so the report can only be written
// if the handler runs on a separate stack, as sigaltstack() provides.
TEST_F(CrashReport, CoversAStackOverflow)
{
    const std::string path = crashHelper("overflow");
    const std::string report = kvo::test::readNativeFile(path);
    // The overflow reaches the process as SIGSEGV and is reported as an access violation, although
    // the name table also has an entry for a stack overflow.
    EXPECT_NE(report.find("caused an EXCEPTION_ACCESS_VIOLATION"), std::string::npos) << report;
    ASSERT_EQ(report.substr(report.size() - 34), std::string(32, '-') + "\r\n");
    const std::wstring resolved = kvo::os::resolveStackTrace(
        kvo::os::WindowsPath(kvo::os::platform::fromNative(KVO_CRASH_HELPER)), std::wstring(report.begin(), report.end()));
    EXPECT_NE(resolved.find(L"Stack trace:\r\nUnknown(0) : 0x"), std::wstring::npos) << resolved;
    EXPECT_NE(resolved.find(L"overflowInWorker"), std::wstring::npos);
}

TEST_F(CrashReport, ASecondCrashAppendsASecondReport)
{
    const std::string path = crashHelper();
    const std::string first = kvo::test::readNativeFile(path);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(crashHelper(), path);
    const std::string both = kvo::test::readNativeFile(path);
    ASSERT_GT(both.size(), first.size());
    // The second crash must leave each byte of the first report in place, and the next check wants
    // a new time stamp directly behind it.
    EXPECT_EQ(both.substr(0, first.size()), first);
    EXPECT_TRUE(std::regex_search(both.substr(first.size()), std::regex("^\\d{4}-\\d\\d-\\d\\dT")));
    // Only the owner may read and write the log, mode 0600, and this still holds after the second
    // process has opened the existing file.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(CrashReport, DoesNotFollowASymbolicLink)
{
    std::string documents;
    ASSERT_TRUE(kvo::os::platform::toNative(kvo::os::FileSystem::getDocumentsDirectory().toWString(), documents));
    const std::string target = m_dir.file("elsewhere.txt");
    kvo::test::writeNativeFile(target, "keep");
    // The link can only be made if the documents folder exists by now, so the lookup above has to
    // come first.
    std::filesystem::create_symlink(target, documents + "/Unknown Diagnostics.log");
    // The helper must still end with SIGSEGV, which crashHelper() checks: a report that cannot be
    // written does not change how the process dies.
    crashHelper();
    EXPECT_EQ(kvo::test::readNativeFile(target), "keep");
    // The link must also stay a link, so replacing it with a new file is no solution either.
    EXPECT_TRUE(std::filesystem::is_symlink(documents + "/Unknown Diagnostics.log"));
}

// In a documents folder of another user, a file of ours could have been moved in under the
// report's name: the report goes nowhere rather than into it.
TEST_F(CrashReport, IsNotWrittenIntoAnotherUsersDocumentsFolder)
{
    // Only a privileged process may give files to another user. The test is skipped, not failed,
    // when it runs as an ordinary user.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the folder away";
    std::string documents;
    ASSERT_TRUE(kvo::os::platform::toNative(kvo::os::FileSystem::getDocumentsDirectory().toWString(), documents));
    const std::string planted = documents + "/Unknown Diagnostics.log";
    kvo::test::writeNativeFile(planted, "root's own file");
    // By owner and mode the file itself looks like a proper report of the running user; only the
    // owner of the folder around it speaks against it.
    ASSERT_EQ(::chmod(planted.c_str(), 0600), 0);
    // Comes last, after the file is in place. Root can write here in spite of the new owner, so
    // the system does not stop the helper and the refusal has to come from its own check.
    ASSERT_EQ(::chown(documents.c_str(), 65534, 65534), 0);
    crashHelper();
    EXPECT_EQ(kvo::test::readNativeFile(planted), "root's own file");
}

// The report's folder is reached as a walk to write reaches it: no folder of another user on the
// way, and the folder itself one that no other user may write unless it is sticky. Root with
// USER=root, as sudo leaves it, on a drive C that every user may write.
TEST_F(CrashReport, GoesOnlyIntoADocumentsFolderNoOtherUserControls)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the other user's folders need root";
    namespace fs = std::filesystem;
    constexpr uid_t Nobody = 65534;
    // chmod() sets the final mode because the umask may take bits away when a folder is created.
    // Parent folders that are missing are created too and stay with root. ASSERT_EQ needs a
    // function returning void, and a failure leaves only this lambda, not the test.
    const auto folder = [](const std::string& path, uid_t owner, gid_t group, mode_t mode) {
        fs::create_directories(path);
        ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    };
    const gid_t users = kvo::test::usersGroup();
    const struct
    {
        const char* what;
        // Given the drive's native root.
        std::function<void(const std::string&)> plant;
        // Whether a report is expected. A folder that others may write passes only with the sticky
        // bit: 01777 is accepted, 0777 and 0770 for the users group are not.
        bool written;
    } cases[] = {
        {"root's own documents folder", [](const std::string&) {}, true},
        {"root's own documents folder, shared but sticky",
         [&](const std::string& c) { folder(c + "/Users/root/Documents", 0, 0, 01777); }, true},
        {"a root-owned documents folder everybody may write",
         [&](const std::string& c) { folder(c + "/Users/root/Documents", 0, 0, 0777); }, false},
        {"a root-owned documents folder the users group may write",
         [&](const std::string& c) { folder(c + "/Users/root/Documents", 0, users, 0770); }, false},
        {"root's documents folder below another user's profile folder",
         [&](const std::string& c) {
             // The inner folder is made first, with its parents owned by root, and the profile
             // folder is given away afterwards. The documents folder is thus faultless by itself,
             // and only the step above it decides.
             folder(c + "/Users/root/Documents", 0, 0, 0700);
             folder(c + "/Users/root", Nobody, Nobody, 0755);
         },
         false},
        {"C:\\Users made by another user", [&](const std::string& c) { folder(c + "/Users", Nobody, Nobody, 0755); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a drive of its own, so no folder or report of an earlier case can affect
        // the result. It must exist before the helper starts and lasts until the end of the
        // iteration.
        kvo::test::TempDir drive;
        const std::string root = drive.systemRoot();
        // The drive is open to every user but sticky, which must not count against the report: the
        // first two cases are written on just such a drive.
        ASSERT_EQ(::chmod(root.c_str(), 01777), 0);
        c.plant(root);
        std::vector<std::string> environment = helperEnvironment;
        // USER selects the profile folder, here /Users/root, which both the planted folders and
        // the expected path rely on.
        environment.push_back("USER=root");
        const kvo::test::ProcessResult result = kvo::test::runProcess(KVO_CRASH_HELPER, {"segv-quiet"}, environment);
        ASSERT_EQ(result.signal, SIGSEGV) << "exit code " << result.exitCode;
        const std::string report = root + "/Users/root/Documents/Unknown Diagnostics.log";
        EXPECT_EQ(fs::exists(report), c.written);
        if (c.written) {
            EXPECT_NE(kvo::test::readNativeFile(report).find("EXCEPTION_ACCESS_VIOLATION"), std::string::npos);
        }
    }
}

TEST(CrashHandlerExceptionName, NamesTheWindowsCodes)
{
    // Codes without an entry, 0 among them, get a fixed text instead of an empty one. 0xC0000007
    // lies close to the access violation's code and must not be taken for it.
    const struct { uint32_t code; const wchar_t* name; } cases[] = {
        {0xC0000005, L"EXCEPTION_ACCESS_VIOLATION"},
        {0xC0000094, L"EXCEPTION_INT_DIVIDE_BY_ZERO"},
        {0xC00000FD, L"EXCEPTION_STACK_OVERFLOW"},
        {0x80000001, L"EXCEPTION_GUARD_PAGE"},
        {0, L"<UNKNOWN EXCEPTION>"},
        {0xC0000007, L"<UNKNOWN EXCEPTION>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CrashHandler::getExceptionName(c.code), c.name) << std::hex << c.code;
}

TEST(CrashHandlerMessages, AreInTheOsCatalogue)
{
    const struct { int number; const wchar_t* text; } cases[] = {
        {12, L"Crash handler could not be installed."},
        {28, L"Fatal exception."},
    };
    for (const auto& c : cases) {
        const kvo::LogMessage* message = kvo::os::msg::byNumber(c.number);
        // Stops before the null pointer would be used when the catalogue lacks the number.
        ASSERT_NE(message, nullptr) << c.number;
        EXPECT_EQ(std::wstring(message->text), c.text);
        // Compares the address of the namespace object, so an equal number from another catalogue
        // does not pass.
        EXPECT_EQ(message->ns, &kvo::os::NS_kvo_os);
    }
}

TEST(CrashHandlerReportPath, IsNamedAfterTheApplicationInTheDocumentsFolder)
{
    // Has to exist before the first path is asked for, so that the lookup stays inside the
    // temporary system root.
    kvo::test::TempDir dir;
    kvo::os::WindowsPath expected = kvo::os::FileSystem::getDocumentsDirectory();
    expected.append(L"Unknown Diagnostics.log");
    EXPECT_EQ(CrashHandler::getReportPath().toWString(), expected.toWString());
}


// Runs the helper to its crash as the user "victim"; the signal that ended it, or 0 when it was
// still alive after a bound that only a blocked process exceeds (it is killed then).
int crashAsVictimWithinBound()
{
    // Only the variable USER says victim. The process keeps the user id of the test, so for the
    // helper files of root are its own and files of 65534 are foreign.
    std::vector<std::string> variables = helperEnvironment;
    variables.push_back("USER=victim");
    // Inherited entries are added except for the three set above: with a name listed twice, it
    // would be uncertain which value the helper sees. rfind() with position 0 tests for a prefix
    // without searching the rest.
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("USER=", 0) != 0 && variable.rfind("ASAN_OPTIONS=", 0) != 0
            && variable.rfind("UBSAN_OPTIONS=", 0) != 0)
            variables.push_back(variable);
    }
    // The pointers are collected only once variables is complete, because a growing vector moves
    // its strings and would leave earlier pointers dangling. The list must end with a null
    // pointer.
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::string program = KVO_CRASH_HELPER;
    std::string mode = "segv-quiet";
    char* arguments[] = {program.data(), mode.data(), nullptr};
    pid_t child = 0;
    // posix_spawn() returns the error number itself, so anything but 0 is a failure. The result -1
    // matches no signal, and the caller's comparison with SIGSEGV fails.
    if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment.data()) != 0)
        return -1;
    int status = 0;
    // 600 rounds of 100 ms make the bound 60 seconds.
    for (int waited = 0; waited < 600; ++waited) {
        // With WNOHANG, waitpid() returns 0 while the child runs and its process id once it has
        // ended, which also clears it from the process table. A normal exit gives -1, since the
        // helper is meant to die of a signal.
        if (::waitpid(child, &status, WNOHANG) == child)
            return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return 0;
}

TEST_F(CrashReport, GoesNowhereElseThanARegularFileOfItsOwnInTheHeldFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the planted entries need another owner";
    namespace fs = std::filesystem;
    const std::string root = m_dir.systemRoot();
    const std::string profile = root + "/Users/victim";
    const std::string report = profile + "/Documents/Unknown Diagnostics.log";
    // The place where a report would land if the helper followed a planted link.
    const std::string elsewhere = m_dir.file("elsewhere");
    // Drive C and its users' folder are open to everybody, as on a badly kept shared machine.
    ASSERT_EQ(::chmod(root.c_str(), 01777), 0);
    fs::create_directories(root + "/Users");
    ASSERT_EQ(::chmod((root + "/Users").c_str(), 01777), 0);
    fs::create_directories(elsewhere + "/Documents");
    // lchown() changes the owner of a link itself; chown() would follow it and change the target
    // instead.
    const auto plantedByAnotherUser = [](const std::string& path) {
        ASSERT_EQ(::lchown(path.c_str(), 65534, 65534), 0);
    };
    // Shared by the last case's plant and check: the reading end must stay open while the helper
    // runs, and the loop closes it afterwards.
    int fifoReader = -1;
    const struct
    {
        const char* what;
        std::function<void()> plant;
        std::function<void()> check;
    } cases[] = {
        {"the profile planted as a link",
         [&] {
             // The target has a Documents folder of its own, so following the link would work and
             // leave a file there. An empty folder afterwards shows that the link was not
             // followed.
             fs::create_directory_symlink(elsewhere, profile);
             plantedByAnotherUser(profile);
         },
         [&] { EXPECT_TRUE(fs::is_empty(elsewhere + "/Documents")); }},
        {"a report planted in a documents folder of another user",
         [&] {
             // The file may be written by everybody and is still refused, because both it and its
             // folder belong to another user.
             fs::create_directories(profile + "/Documents");
             kvo::test::writeNativeFile(report, "theirs");
             ASSERT_EQ(::chmod(report.c_str(), 0666), 0);
             plantedByAnotherUser(report);
             plantedByAnotherUser(profile + "/Documents");
         },
         [&] { EXPECT_EQ(kvo::test::readNativeFile(report), "theirs"); }},
        {"the report planted as a link in our own documents folder",
         [&] {
             // The folders are made by the test's own user, so here only the last step of the
             // path, the link, can be the reason for refusing.
             fs::create_directories(profile + "/Documents");
             kvo::test::writeNativeFile(elsewhere + "/victim.txt", "keep");
             fs::create_symlink(elsewhere + "/victim.txt", report);
             plantedByAnotherUser(report);
         },
         [&] { EXPECT_EQ(kvo::test::readNativeFile(elsewhere + "/victim.txt"), "keep"); }},
        {"a FIFO at the report's name, nobody reading",
         [&] {
             // Opening a FIFO for writing normally blocks until somebody reads. A handler that did
             // so would hang in the crash and never end, which is why the helper runs under a time
             // limit.
             fs::create_directories(profile + "/Documents");
             ASSERT_EQ(::mkfifo(report.c_str(), 0666), 0);
         },
         [&] { EXPECT_TRUE(fs::is_fifo(report)); }},
        {"a FIFO at the report's name, with a reader",
         [&] {
             fs::create_directories(profile + "/Documents");
             ASSERT_EQ(::mkfifo(report.c_str(), 0666), 0);
             // O_NONBLOCK lets this open return at once although nobody writes yet. With a reader
             // present, opening for writing would succeed, so the helper has to refuse the FIFO
             // because it is not a regular file.
             fifoReader = ::open(report.c_str(), O_RDONLY | O_NONBLOCK);
             ASSERT_GE(fifoReader, 0);
         },
         [&] {
             char byte = 0;
             // read() gives 0 when no writer has the FIFO open, and -1 when one has but sent
             // nothing. Only a positive count would mean that part of a report arrived.
             EXPECT_LE(::read(fifoReader, &byte, 1), 0);
             EXPECT_TRUE(fs::is_fifo(report));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all() deletes a link and not what it points to, so the other folder has to be
        // emptied separately. Both must be fresh, or the traces of one case would decide the next.
        fs::remove_all(profile);
        fs::remove_all(elsewhere);
        fs::create_directories(elsewhere + "/Documents");
        c.plant();
        EXPECT_EQ(crashAsVictimWithinBound(), SIGSEGV) << "still alive after 60 s, or ended otherwise";
        c.check();
        if (fifoReader >= 0)
            ::close(fifoReader);
        // Back to -1, so that a closed descriptor is not closed a second time.
        fifoReader = -1;
    }
    // Without a plant the report is written as usual.
    fs::remove_all(profile);
    // The counter-check: with the same user, drive and helper a report does appear, so the cases
    // above were refused because of what was planted and not because of the setup.
    EXPECT_EQ(crashAsVictimWithinBound(), SIGSEGV);
    EXPECT_NE(kvo::test::readNativeFile(report).find("EXCEPTION_ACCESS_VIOLATION"), std::string::npos);
}

} // namespace
