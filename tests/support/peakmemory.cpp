/*
 * Measures how much memory a piece of work holds at its worst moment by running it in a forked
 * child under a ceiling. The child sends the peak as eight raw bytes, then the work's own account,
 * through a pipe; the parent reads to the end, collects the exit status and turns both into a
 * PeakMemory. Two ways of measuring are compiled in: malloc hooks that count live bytes under the
 * sanitizers, and otherwise the resident size from /proc together with a limit on address space.
 */
#include "tests/support/peakmemory.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KVO_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KVO_SANITIZER_ALLOCATOR 1
#endif
#endif

#ifdef KVO_SANITIZER_ALLOCATOR
// The sanitizers' allocator interface; not every compiler ships its header.
extern "C" {
size_t __sanitizer_get_allocated_size(const volatile void* p);
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));
}
#endif

namespace kvo::test {

namespace {

// Exit codes by which the parent tells the endings apart; writeAll uses 2 for a report that could
// not be sent.
constexpr int OverCeiling = 97;
constexpr int Returned = 0;

#ifdef KVO_SANITIZER_ALLOCATOR
// The sanitizers' resident size counts their own shadow and quarantine, and their address space
// is reserved up front: the live bytes of the heap are counted instead, on every allocation.
std::atomic<int64_t> s_live{0};
std::atomic<int64_t> s_peak{0};
// Needs no atomic: it is set before the hooks are installed and only read afterwards.
int64_t s_ceiling = 0;

void onMalloc(const volatile void*, size_t size)
{
    // fetch_add returns the count before the addition, so the size is added once more to get the
    // count this allocation leads to.
    const int64_t live = s_live.fetch_add(static_cast<int64_t>(size)) + static_cast<int64_t>(size);
    int64_t peak = s_peak.load();
    // A failed exchange reloads peak, so the loop ends when this value is stored or another thread
    // has stored one at least as large.
    while (live > peak && !s_peak.compare_exchange_weak(peak, live)) {
    }
    if (live > s_ceiling)
        ::_exit(OverCeiling);
}

void onFree(const volatile void* pointer)
{
    // A block allocated before the hooks were installed is subtracted too when freed, which can
    // take the count below zero; hence the signed type.
    if (pointer)
        s_live.fetch_sub(static_cast<int64_t>(__sanitizer_get_allocated_size(pointer)));
}
#else
uint64_t statusField(const char* name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(name);
    while (std::getline(status, line)) {
        // The colon must follow at once, so a longer field name with the same beginning does not
        // match. "VmRSS: 2048 kB" gives 2048 * 1024 = 2097152; a field that is absent gives 0.
        if (line.compare(0, length, name) == 0 && line.size() > length && line[length] == ':')
            return std::stoull(line.substr(length + 1)) * 1024;   // in kB
    }
    return 0;
}
#endif

void writeAll(int fd, const void* data, size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        // A pipe may take only part of the data, so the rest is offered again from where the last
        // write stopped.
        const ssize_t n = ::write(fd, bytes, size);
        if (n <= 0)
            ::_exit(2);
        bytes += n;
        size -= static_cast<size_t>(n);
    }
}

// What the work says of itself; an exception that leaves it is named instead.
std::string accountOf(const std::function<std::string()>& work)
{
    try {
        return work();
    } catch (const std::exception& failure) {
        return std::string("exception: ") + failure.what();
    } catch (...) {
        return "exception";
    }
}

[[noreturn]] void runChild(const std::function<std::string()>& work, uint64_t ceiling, int report)
{
    ::alarm(600);   // a reader that never ends fails instead of hanging the tests
    std::string outcome;
    uint64_t peak = 0;
#ifdef KVO_SANITIZER_ALLOCATOR
    // Clamped first, as a larger ceiling would turn negative in the signed type and stop the child
    // at its first allocation.
    s_ceiling = static_cast<int64_t>(std::min<uint64_t>(ceiling, INT64_MAX));
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    outcome = accountOf(work);
    peak = static_cast<uint64_t>(s_peak.load());
#else
    // The peak resident size starts again from what the child holds now; the address space may
    // grow by the ceiling, so that a reader that reserves more fails there.
    if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
    const uint64_t start = statusField("VmRSS");
    const uint64_t size = statusField("VmSize");
    // Compares before adding, because size + ceiling could wrap around to a tiny limit. A ceiling
    // of UINT64_MAX gives no limit at all.
    const rlim_t cap = ceiling < RLIM_INFINITY - size ? size + ceiling : RLIM_INFINITY;
    const rlimit limit{cap, cap};
    ::setrlimit(RLIMIT_AS, &limit);
    outcome = accountOf(work);
    const uint64_t top = statusField("VmHWM");
    peak = top > start ? top - start : 0;
    // Still needed beside the address limit: pages mapped before the start can become resident
    // without the address space growing.
    if (peak > ceiling)
        ::_exit(OverCeiling);
#endif
    // The peak goes first because its size is fixed; whatever follows it is the account, which
    // needs no length.
    writeAll(report, &peak, sizeof(peak));
    writeAll(report, outcome.data(), outcome.size());
    ::_exit(Returned);
}

} // namespace

PeakMemory measurePeakMemory(const std::function<std::string()>& work, uint64_t ceiling)
{
    PeakMemory result;
    int report[2];
    if (::pipe(report) != 0) {
        result.failure = "no pipe";
        return result;
    }
    // Output still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        result.failure = "fork failed";
        return result;
    }
    if (child == 0) {
        ::close(report[0]);
        runChild(work, ceiling, report[1]);
    }
    ::close(report[1]);
    std::string bytes;
    char block[4096];
    // Reads to the end before waiting for the child, since an account larger than the pipe's
    // buffer would block the child and waitpid would not return. The end is seen only because the
    // parent has closed its own write end.
    for (;;) {
        const ssize_t n = ::read(report[0], block, sizeof(block));
        if (n > 0)
            bytes.append(block, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(report[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Asked first, as the exit status has a meaning only for a child that exited.
    if (WIFSIGNALED(status)) {
        result.failure = "ended by signal " + std::to_string(WTERMSIG(status));
    } else if (WEXITSTATUS(status) == OverCeiling) {
        // Reached through the hooks or the check after the work. An allocation refused by the
        // address limit usually arrives as an outcome such as "exception: std::bad_alloc".
        result.failure = "held more than " + std::to_string(ceiling) + " bytes";
    } else if (WEXITSTATUS(status) != Returned || bytes.size() < sizeof(uint64_t)) {
        // Also covers work that calls exit(0) itself: the code is 0, but the report is too short
        // to hold a peak.
        result.failure = "exit code " + std::to_string(WEXITSTATUS(status));
    } else {
        std::memcpy(&result.peakBytes, bytes.data(), sizeof(uint64_t));
        result.outcome = bytes.substr(sizeof(uint64_t));
    }
    return result;
}

} // namespace kvo::test
