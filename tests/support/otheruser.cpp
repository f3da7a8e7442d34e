/*
 * Runs a thread that takes on another user's file-system identity, watches folders through inotify
 * and hands the names made there to the caller's look function. The constructor returns once the
 * thread has set itself up, so isWatching is settled by then. Requests for a judgement and their
 * verdicts pass between the threads under one mutex and condition variable, and the destructor
 * stops and joins the thread.
 */
#include "tests/support/otheruser.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/fsuid.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kvo::test {

gid_t usersGroup()
{
    // A system without such a group gets the number 100 instead.
    const struct group* users = ::getgrnam("users");
    return users ? users->gr_gid : 100;
}

OtherUserWatcher::OtherUserWatcher(const std::string& folder, Look look, Judge judge)
    : m_folder(folder), m_look(std::move(look)), m_judge(std::move(judge))
{
    m_thread = std::thread([this] { run(); });
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_ready; });
}

OtherUserWatcher::~OtherUserWatcher()
{
    // The loop reads this flag once a round and polls for at most 2 ms, so the join waits for
    // little more than a running look.
    m_stop = true;
    m_thread.join();
}

bool OtherUserWatcher::watchAlso(const std::string& folder)
{
    return ::inotify_add_watch(m_events, folder.c_str(), IN_CREATE | IN_MOVED_TO) >= 0;
}

std::vector<std::string> OtherUserWatcher::judge()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // run clears the flag after storing the verdict under the same mutex, so the verdict read
    // below is complete.
    m_judging = true;
    m_changed.wait(lock, [this] { return !m_judging; });
    return m_verdict;
}

void OtherUserWatcher::run()
{
    // The file-system identity of this thread only (the raw system call: the C library's
    // setgroups changes every thread's groups).
    const gid_t group = usersGroup();
    ::syscall(SYS_setgroups, 1, &group);
    ::setfsgid(group);
    ::setfsuid(OtherUser);
    // Comes after the change of identity, so that the kernel checks the other user's right to read
    // the folder when the watch is added.
    m_events = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    m_watching = m_events >= 0 && watchAlso(m_folder);
    // O_PATH needs no read permission on the folder itself, so look and judge can get a descriptor
    // even where the watch was refused.
    const int folder = ::open(m_folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ready = true;
    }
    m_changed.notify_all();
    bool busy = false;
    alignas(inotify_event) char buffer[8192];
    while (!m_stop) {
        if (!busy) {
            pollfd wait{m_events, POLLIN, 0};
            ::poll(&wait, 1, 2);
        }
        std::vector<std::string> made;
        for (;;) {
            const ssize_t length = ::read(m_events, buffer, sizeof buffer);
            if (length <= 0)
                break;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // The length of the name includes its padding, so this lands on the next event.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (event->len != 0)
                    made.emplace_back(event->name);
            }
        }
        busy = m_look(folder, made);
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_judging)
            continue;
        // Every event of the step judged was read above: the judgement comes after it.
        m_verdict = m_judge(folder);
        m_judging = false;
        lock.unlock();
        m_changed.notify_all();
    }
    if (folder >= 0)
        ::close(folder);
    if (m_events >= 0)
        ::close(m_events);
}

} // namespace kvo::test
