#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kvo::test {

// The other local user of the tests that run as root.
inline constexpr uid_t OtherUser = 65534;
// The group "users", which shared folders grant.
gid_t usersGroup();

// Another user watching a folder: a thread with uid 65534 and group users as its file-system
// identity (the process stays root) that learns of each entry made in the folder through inotify
// and acts on it at once. look runs in that thread after each round of events with the names made
// (it returns true to run again without waiting for the next event); judge runs there too, when
// the test asks, after every event so far has been looked at.
class OtherUserWatcher
{
public:
    using Look = std::function<bool(int folder, const std::vector<std::string>& made)>;
    using Judge = std::function<std::vector<std::string>(int folder)>;

    OtherUserWatcher(const std::string& folder, Look look, Judge judge);
    ~OtherUserWatcher();
    OtherUserWatcher(const OtherUserWatcher&) = delete;
    OtherUserWatcher& operator=(const OtherUserWatcher&) = delete;

    bool isWatching() const { return m_watching; }
    // Watches a folder below the first one too, as the other user (within look); false when he
    // may not read it.
    bool watchAlso(const std::string& folder);
    std::vector<std::string> judge();

private:
    void run();

    std::string m_folder;
    Look m_look;
    Judge m_judge;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_events = -1;
    bool m_ready = false;
    bool m_judging = false;
    std::vector<std::string> m_verdict;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_watching{false};
};

} // namespace kvo::test
