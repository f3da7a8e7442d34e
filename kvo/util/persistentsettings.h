// kvo/util/persistentsettings.h
#pragma once

#include <map>
#include <memory>

#include "kvo/autopointer.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/smartitem.h"
#include "kvo/os/mutex.h"

namespace kvo {
class LogItemBase;
struct LogMessage;
} // namespace kvo

namespace kvo::base {
class Array;
class Thread;
} // namespace kvo::base

namespace kvo::os {
class ManualResetEvent;
}

namespace kvo::util {

// The back end of a settings store: where the trees really are read and written.
class PersistentSettingsBehavior
{
public:
    // Modes: idle, reading, writing.
    enum Mode : int { Idle = 0, Reading = 1, Writing = 2 };

    PersistentSettingsBehavior() = default;
    virtual ~PersistentSettingsBehavior();
    PersistentSettingsBehavior(const PersistentSettingsBehavior&) = delete;
    PersistentSettingsBehavior& operator=(const PersistentSettingsBehavior&) = delete;

    // The stored tree of a key; null when none is stored.
    virtual kvo::base::SmartItem<kvo::base::Array> read(const kvo::base::WStringPath& key) = 0;
    virtual void write(const kvo::base::WStringPath& key, const kvo::base::SmartItem<kvo::base::Array>& array) = 0;
    // The tree to use when nothing is stored; may be null.
    virtual kvo::base::SmartItem<kvo::base::Array> getDefault(const kvo::base::WStringPath& key) = 0;
    // Switches from the current mode to the new one; an implementation records it with setMode.
    virtual void changeMode(int newMode, int currentMode) = 0;

    int getMode() const { return m_mode; }

protected:
    void setMode(int mode) { m_mode = mode; }

private:
    int m_mode = Idle;
};

// The store of dialog states: it caches every tree it has read or been given and hands writes
// to the back end at once or through its writer thread.
class PersistentSettings
{
public:
    // Takes the back end over. With logFailures, read failures are logged and the store goes on.
    PersistentSettings(PersistentSettingsBehavior* backEnd, bool logFailures);
    // Waits for the writer and writes what is still pending.
    ~PersistentSettings();
    PersistentSettings(const PersistentSettings&) = delete;
    PersistentSettings& operator=(const PersistentSettings&) = delete;

    // The cached, stored or default tree of the key; null when there is none.
    kvo::base::SmartItem<kvo::base::Array> restoreSettings(const kvo::base::WStringPath& key);
    void storeSettings(const kvo::base::WStringPath& key, const kvo::base::SmartItem<kvo::base::Array>& array,
                       bool writeNow);
    void writeSettingsNow(const kvo::base::WStringPath& key, const kvo::base::SmartItem<kvo::base::Array>& array);
    // Switches the back end to the mode unless it is in it; answers the mode it was in.
    int ensureMode(int mode);

    // Blocks until the writer thread has written every pending tree.
    void waitForWriter();

private:
    using TreeMap = std::map<kvo::base::WStringPath, kvo::base::SmartItem<kvo::base::Array>>;

    bool writePending();
    void reportReadFailure(const kvo::LogMessage& message, const kvo::LogItemBase* cause);

    TreeMap m_cache;
    TreeMap m_pending;
    bool m_logFailures;
    AutoPointer<PersistentSettingsBehavior> m_backEnd;
    kvo::os::Mutex m_lock;
    // Set from the writer's start until it finds nothing left to write; guarded by m_lock.
    bool m_writerBusy = false;
    std::unique_ptr<kvo::os::ManualResetEvent> m_writerIdle;
    std::unique_ptr<kvo::base::Thread> m_writer;
};

} // namespace kvo::util
