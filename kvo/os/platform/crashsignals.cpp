// kvo/os/platform/crashsignals.cpp
#include "kvo/os/platform/crashsignals.h"

#include "kvo/os/platform/safetext.h"
#include "kvo/os/platform/signalslots.h"
#include "kvo/os/platform/stackwalk.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

namespace kvo::os::platform {

namespace {

// The position in this list is also the index into previousActions(), so installing, rolling back
// and restoring must all walk it in the same order.
const int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int CrashSignalCount = sizeof crashSignals / sizeof crashSignals[0];

// The setup in fixed buffers, for the handler to copy from.
struct PreparedSetup
{
    // Either the descriptor kept by heldReportFolder or -1, which makes writeReport return without
    // writing.
    int reportFolder;
    // Holds names of up to 255 bytes plus the terminator; installCrashSignals turns reports off
    // for a longer one, while the other texts here are merely cut to fit.
    char reportName[256];
    char moduleLines[8192];
    char executableName[256];
    char osIdentifier[1024];
    char buildType;
    long utcOffset;   // seconds east of UTC when the setup was made
};

// installCrashSignals makes the first call, before any handler is installed, so the handler finds
// the object already constructed and never runs its initialization itself.
SignalSlots<PreparedSetup>& preparedSetups()
{
    static SignalSlots<PreparedSetup> s_setups;
    return s_setups;
}

// Set only after every handler is in place; renewCrashModules does nothing until then.
std::atomic<bool> g_installed{false};

struct sigaction* previousActions()
{
    static struct sigaction s_previous[CrashSignalCount];
    return s_previous;
}

// Copies at most size - 1 bytes and always terminates, so size must be at least 1. With a size of
// 256, a text of 300 bytes keeps its first 255 and the terminator goes to target[255].
void copyText(const std::string& text, char* target, size_t size)
{
    const size_t length = std::min(text.size(), size - 1);
    std::memcpy(target, text.data(), length);
    target[length] = '\0';
}

// Called while the setup is made, because localtime_r may lock and is no function for a signal
// handler. Gives 0, so that reports show UTC, when the conversion fails.
long currentUtcOffset()
{
    const std::time_t now = std::time(nullptr);
    std::tm fields{};
    if (!::localtime_r(&now, &fields))
        return 0;
    return fields.tm_gmtoff;
}

// The output function writeReport hands to SafeText; context points to the open descriptor. One
// write may take only part of the text, so it goes on with the rest. An error other than EINTR
// drops what remains, since a handler has nobody to tell.
void writeAll(void* context, const char* text, size_t length)
{
    const int file = *static_cast<int*>(context);
    while (length > 0) {
        const ssize_t written = ::write(file, text, length);
        if (written < 0) {
            // Interrupted before a byte was taken: the same bytes are tried again.
            if (errno == EINTR)
                continue;
            return;
        }
        text += written;
        length -= static_cast<size_t>(written);
    }
}

// "%Y-%m-%dT%H:%M:%S" of the local time, from the offset prepared beforehand: the C library's
// time zone functions lock and may not be called here.
void addLocalTime(SafeText& text, long utcOffset)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // With the offset added, the count reads as local wall clock time, and plain arithmetic does
    // the rest.
    const int64_t seconds = static_cast<int64_t>(now.tv_sec) + utcOffset;
    int64_t days = seconds / 86400;
    int64_t secondOfDay = seconds % 86400;
    // Division truncates toward zero, so a time before 1970 needs correcting: -1 second gives day
    // 0 and remainder -1, which becomes day -1 and second 86399, that is 23:59:59 of the day
    // before.
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    // Civil date of a day count since 1970-01-01.
    const int64_t shifted = days + 719468;
    // An era is 400 years, or 146097 days. The subtraction makes the division round down for
    // negative counts: -1 gives era -1, and dayOfEra stays within 0 to 146096.
    const int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const int64_t dayOfEra = shifted - era * 146097;
    // The leap days are taken out before dividing by 365, which leaves a year from 0 to 399. For
    // 1970-01-01, shifted is 719468, era 4, dayOfEra 135080 and yearOfEra 369.
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Years are counted from 1 March, which puts the leap day last; five months from March on have
    // 153 days together. Day 306 of such a year gives index 10 and day 1.
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    // Index 0 is March, so 10 and 11 are January and February. These already belong to the next
    // civil year, hence the 1 added below: 369 + 1600 + 1 = 1970.
    const int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    text.addDecimal(static_cast<uint64_t>(year), 4).add('-').addDecimal(static_cast<uint64_t>(month), 2);
    text.add('-').addDecimal(static_cast<uint64_t>(day), 2).add('T');
    text.addDecimal(static_cast<uint64_t>(secondOfDay / 3600), 2).add(':');
    text.addDecimal(static_cast<uint64_t>(secondOfDay / 60 % 60), 2).add(':');
    text.addDecimal(static_cast<uint64_t>(secondOfDay % 60), 2);
}

// The address the fault interrupted, taken from the saved registers; 0 on processors other than
// x86-64.
uintptr_t instructionPointer(const void* context)
{
#if defined(__x86_64__)
    return static_cast<uintptr_t>(static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#else
    (void)context;
    return 0;
#endif
}

uint16_t codeSegment(const void* context)
{
#if defined(__x86_64__)
    return static_cast<uint16_t>(static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_CSGSFS] & 0xFFFF);
#else
    (void)context;
    return 0;
#endif
}

// Adds four rows of general registers, then the instruction pointer, flags and segments. On other
// processors it adds nothing.
void addRegisters(SafeText& text, const void* context)
{
#if defined(__x86_64__)
    const greg_t* r = static_cast<const ucontext_t*>(context)->uc_mcontext.gregs;
    struct Register
    {
        const char* label;
        int index;
    };
    // The REG_ indexes follow the system's layout of gregs, not the printed order, so each label
    // carries its own. The table is constant data and needs no setup at run time.
    static const Register rows[4][4] = {
        {{"RAX=", REG_RAX}, {"  RBX=", REG_RBX}, {"  RCX=", REG_RCX}, {"  RDX=", REG_RDX}},
        {{"RSI=", REG_RSI}, {"  RDI=", REG_RDI}, {"  RBP=", REG_RBP}, {"  RSP=", REG_RSP}},
        {{"R8 =", REG_R8}, {"  R9 =", REG_R9}, {"  R10=", REG_R10}, {"  R11=", REG_R11}},
        {{"R12=", REG_R12}, {"  R13=", REG_R13}, {"  R14=", REG_R14}, {"  R15=", REG_R15}},
    };
    for (const auto& row : rows) {
        for (const Register& reg : row)
            text.add(reg.label).addHex(static_cast<uint64_t>(r[reg.index]), 16);
        text.add("\r\n");
    }
    // One slot packs four 16-bit selectors, from the low end CS, GS, FS and SS: 0x002B000000000033
    // prints CS=0033, GS=0000, FS=0000 and SS=002B.
    const uint64_t segments = static_cast<uint64_t>(r[REG_CSGSFS]);
    text.add("RIP=").addHex(static_cast<uint64_t>(r[REG_RIP]), 16);
    text.add("  FLG=").addHex(static_cast<uint64_t>(r[REG_EFL]) & 0xFFFFFFFF, 8).add("\r\n");
    text.add("CS=").addHex(segments & 0xFFFF, 4).add("  GS=").addHex((segments >> 16) & 0xFFFF, 4);
    text.add("  FS=").addHex((segments >> 32) & 0xFFFF, 4).add("  SS=").addHex((segments >> 48) & 0xFFFF, 4);
#else
    (void)text;
    (void)context;
#endif
}

// Runs inside the signal handler, so it works from the prepared setup and fixed buffers. When
// there is no setup, no folder or no acceptable file, it returns silently and the signal still
// ends the process.
void writeReport(int signal, const siginfo_t* info, const void* context)
{
    // Pinned for the whole report: threads that start meanwhile renew the other slot.
    const SignalSlots<PreparedSetup>::Reader reader(preparedSetups());
    const PreparedSetup* published = reader.get();
    if (!published)
        return;
    const PreparedSetup& setup = *published;
    if (setup.reportFolder < 0 || setup.reportName[0] == '\0')
        return;
    // Relative to the folder held since the setup, never through a link, never blocking on a
    // FIFO; only a regular file of our own with no other name takes the report.
    int file = ::openat(setup.reportFolder, setup.reportName,
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (file < 0)
        return;   // the report is lost, as when the file cannot be opened on Windows
    struct stat opened;
    // Checked on the open descriptor rather than by name, so the answer concerns the very file
    // that will be written.
    if (::fstat(file, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid()
        || opened.st_nlink != 1) {
        ::close(file);
        return;
    }

    // Static rather than on the alternate stack: one report is written at a time.
    static char buffer[8192];
    static uintptr_t frames[MaxStackFrames];
    // Output goes through writeAll with the address of file, so file must stay open until the last
    // flush.
    SafeText text(buffer, sizeof buffer, &writeAll, &file);

    addLocalTime(text, setup.utcOffset);
    text.add(setup.buildType).add("\r\n");
    text.add(setup.moduleLines);

    const uintptr_t address = instructionPointer(context);
    // This text stays in the report unless findModule puts a name over it.
    char moduleName[MaxModuleNameSize] = "<UNKNOWN>";
    uintptr_t offset = 0;
    findModule(address, moduleName, offset);
    text.add(setup.executableName).add(" caused an ");
    text.add(exceptionName(exceptionCodeOfSignal(signal, info ? info->si_code : 0)));
    text.add(" in module ").add(moduleName).add(" at ").addHex(codeSegment(context), 4).add(':').addHex(address, 16);
    text.add("\r\n");

    addRegisters(text, context);
    text.add("\r\n");

    // The walk passes through this handler: the trace starts at the faulting instruction.
    const int count = captureStack(frames, MaxStackFrames);
    // Frames before the faulting address belong to the handling of the signal and are skipped:
    // with the address at index 2 of 4 frames, 2 are written. If it is not found, first stays 0
    // and the whole walk is written.
    int first = 0;
    for (int i = 0; i < count; ++i) {
        if (frames[i] == address) {
            first = i;
            break;
        }
    }
    addStackTrace(text, "Crash address", true, address, frames + first, count - first, setup.osIdentifier, "\r\n");
    text.add("--------------------------------\r\n");
    text.flush();
    ::close(file);
}

// The first thread to crash writes the report; then the default action is put back and the signal
// raised again, so the process ends with the status of the original signal.
void onCrashSignal(int signal, siginfo_t* info, void* context)
{
    const int savedErrno = errno;
    // Never reset, so a process writes at most one report.
    static std::atomic<bool> s_reporting{false};
    bool expected = false;
    if (s_reporting.compare_exchange_strong(expected, true)) {
        writeReport(signal, info, context);
    } else {
        // Another thread writes its report and then ends the process; give it time to finish.
        for (int i = 0; i < 500; ++i) {
            // 10 ms a round, so 500 rounds wait about 5 seconds before this thread ends the
            // process itself.
            timespec pause{0, 10000000};
            ::nanosleep(&pause, nullptr);
        }
    }
    struct sigaction defaultAction{};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(signal, &defaultAction, nullptr);
    errno = savedErrno;
    // Pending until the handler returns; then the default action ends the process.
    ::raise(signal);
}

void restorePreviousActions()
{
    for (int i = 0; i < CrashSignalCount; ++i)
        ::sigaction(crashSignals[i], &previousActions()[i], nullptr);
}

bool installHandlers()
{
    struct sigaction action{};
    action.sa_sigaction = &onCrashSignal;
    // SA_ONSTACK runs the handler on the thread's AlternateSignalStack if it has one; without it a
    // stack overflow would leave the handler no room to run.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    // A crash inside the handler ends the process at once instead of entering it again.
    for (int signal : crashSignals)
        sigaddset(&action.sa_mask, signal);
    for (int i = 0; i < CrashSignalCount; ++i) {
        // All or nothing: if the fourth signal fails, the first three get their earlier actions
        // back.
        if (::sigaction(crashSignals[i], &action, &previousActions()[i]) != 0) {
            for (int j = 0; j < i; ++j)
                ::sigaction(crashSignals[j], &previousActions()[j], nullptr);
            return false;
        }
    }
    // Exit functions and static destructors run in reverse order. The setups were constructed
    // before this registration, so the handlers are gone before the setups are destroyed.
    std::atexit(&restorePreviousActions);
    return true;
}

// The descriptor the handler reads the report folder from: replaced in one step when a new
// setup brings another folder, so that a handler running meanwhile sees the old or the new one.
int heldReportFolder(int given)
{
    // Without the lock, two first setups could both see -1 and each make a descriptor.
    static std::mutex s_mutex;
    static int s_folder = -1;
    const std::lock_guard<std::mutex> lock(s_mutex);
    // The held descriptor stays open here, and a later setup with a folder uses its number again.
    if (given < 0)
        return -1;
    // The first folder is duplicated, so the caller may close its own descriptor. Later ones are
    // put onto the same number by dup3, which stays valid for a handler that has already read it.
    if (s_folder < 0)
        s_folder = ::fcntl(given, F_DUPFD_CLOEXEC, 0);
    else if (::dup3(given, s_folder, O_CLOEXEC) < 0)
        return -1;
    return s_folder;
}

} // namespace

// The stack walk and the setup are made ready before the handlers go in, so even the first signal
// finds both. Later calls replace the setup but not the handlers.
bool installCrashSignals(const CrashReportSetup& setup)
{
    prepareStackWalk();
    const int folder = heldReportFolder(setup.reportFolder);
    preparedSetups().renew([&setup, folder](PreparedSetup& prepared) {
        // A cut name would name another file: a name that does not fit loses the reports instead.
        const bool fits = setup.reportName.size() < sizeof prepared.reportName;
        prepared.reportFolder = fits ? folder : -1;
        copyText(fits ? setup.reportName : std::string(), prepared.reportName, sizeof prepared.reportName);
        copyText(setup.moduleLines, prepared.moduleLines, sizeof prepared.moduleLines);
        copyText(setup.executableName, prepared.executableName, sizeof prepared.executableName);
        copyText(setup.osIdentifier, prepared.osIdentifier, sizeof prepared.osIdentifier);
        prepared.buildType = setup.buildType;
        prepared.utcOffset = currentUtcOffset();
    });
    // Once per process; the handler stays until the process ends.
    static const bool installed = installHandlers();
    // The result of the first attempt is kept: after a failure, later calls return false without
    // trying again.
    if (installed)
        g_installed = true;
    return installed;
}

void renewCrashModules()
{
    if (g_installed.load())
        prepareStackWalk();
}

// If the memory or the registration fails, the thread keeps its earlier state and isInstalled()
// stays false. The stack belongs to the calling thread, so the object must also be destroyed on
// it.
AlternateSignalStack::AlternateSignalStack()
{
    size_t size = 256 * 1024;
#ifdef _SC_SIGSTKSZ
    const long minimum = ::sysconf(_SC_SIGSTKSZ);
    // At least 256 KiB, more where four times the system's minimum exceeds that: a minimum of 8192
    // changes nothing, 100000 gives 400000 bytes. sysconf may return -1, which must not reach the
    // cast.
    if (minimum > 0 && static_cast<size_t>(minimum) * 4 > size)
        size = static_cast<size_t>(minimum) * 4;
#endif
    void* memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED)
        return;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = size;
    stack_t previous{};
    if (::sigaltstack(&stack, &previous) != 0) {
        ::munmap(memory, size);
        return;
    }
    m_memory = memory;
    m_size = size;
    m_previousBase = previous.ss_sp;
    m_previousSize = previous.ss_size;
    m_previousFlags = previous.ss_flags;
    m_installed = true;
}

AlternateSignalStack::~AlternateSignalStack()
{
    if (!m_installed)
        return;
    stack_t previous{};
    // The thread had no alternate stack before, so the signal stack is switched off instead of
    // pointing back to an earlier one.
    if (m_previousFlags & SS_DISABLE) {
        previous.ss_flags = SS_DISABLE;
    } else {
        previous.ss_sp = m_previousBase;
        previous.ss_size = m_previousSize;
    }
    // Unmapped only once the system has let go of it; if the switch fails, the memory stays
    // mapped, since a signal could still be delivered on it.
    if (::sigaltstack(&previous, nullptr) == 0)
        ::munmap(m_memory, m_size);
}

uint32_t exceptionCodeOfSignal(int signal, int code)
{
    switch (signal) {
    case SIGSEGV:
        return 0xC0000005;
    case SIGBUS:
        return 0xC0000006;
    case SIGILL:
        return 0xC000001D;
    case SIGFPE:
        // si_code tells the arithmetic faults apart: FPE_INTDIV gives 0xC0000094, which
        // exceptionName turns into EXCEPTION_INT_DIVIDE_BY_ZERO. A SIGFPE sent by another process
        // has none of these codes and gives 0.
        switch (code) {
        case FPE_INTDIV:
            return 0xC0000094;
        case FPE_INTOVF:
            return 0xC0000095;
        case FPE_FLTDIV:
            return 0xC000008E;
        case FPE_FLTOVF:
            return 0xC0000091;
        case FPE_FLTUND:
            return 0xC0000093;
        case FPE_FLTRES:
            return 0xC000008F;
        case FPE_FLTINV:
            return 0xC0000090;
        case FPE_FLTSUB:
            return 0xC000008C;
        default:
            return 0;
        }
    // SIGABRT ends here too, so its report says "<UNKNOWN EXCEPTION>".
    default:
        return 0;
    }
}

// Searches a constant table and returns string literals, so it allocates nothing in the handler
// and the caller never frees the result.
const char* exceptionName(uint32_t code)
{
    struct Name
    {
        uint32_t code;
        const char* name;
    };
    static const Name names[] = {
        {0x80000001, "EXCEPTION_GUARD_PAGE"},
        {0x80000002, "EXCEPTION_DATATYPE_MISALIGNMENT"},
        {0x80000003, "EXCEPTION_BREAKPOINT"},
        {0x80000004, "EXCEPTION_SINGLE_STEP"},
        {0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},
        {0xC0000006, "EXCEPTION_IN_PAGE_ERROR"},
        {0xC0000008, "EXCEPTION_INVALID_HANDLE"},
        {0xC000001D, "EXCEPTION_ILLEGAL_INSTRUCTION"},
        {0xC0000025, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
        {0xC0000026, "EXCEPTION_INVALID_DISPOSITION"},
        {0xC000008C, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
        {0xC000008D, "EXCEPTION_FLT_DENORMAL_OPERAND"},
        {0xC000008E, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
        {0xC000008F, "EXCEPTION_FLT_INEXACT_RESULT"},
        {0xC0000090, "EXCEPTION_FLT_INVALID_OPERATION"},
        {0xC0000091, "EXCEPTION_FLT_OVERFLOW"},
        {0xC0000092, "EXCEPTION_FLT_STACK_CHECK"},
        {0xC0000093, "EXCEPTION_FLT_UNDERFLOW"},
        {0xC0000094, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
        {0xC0000095, "EXCEPTION_INT_OVERFLOW"},
        {0xC0000096, "EXCEPTION_PRIV_INSTRUCTION"},
        {0xC00000FD, "EXCEPTION_STACK_OVERFLOW"},
    };
    for (const Name& entry : names)
        if (entry.code == code)
            return entry.name;
    return "<UNKNOWN EXCEPTION>";
}

} // namespace kvo::os::platform
