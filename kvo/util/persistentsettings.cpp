// kvo/util/persistentsettings.cpp
#include "kvo/util/persistentsettings.h"

#include "kvo/base/array/array.h"
#include "kvo/base/threads/thread.h"
#include "kvo/exception.h"
#include "kvo/log.h"
#include "kvo/logitem.h"
#include "kvo/os/platform/syncevent.h"
#include "kvo/util/messages.h"

namespace kvo::util {

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::base::WStringPath;

PersistentSettingsBehavior::~PersistentSettingsBehavior() = default;

PersistentSettings::PersistentSettings(PersistentSettingsBehavior* backEnd, bool logFailures)
    : m_logFailures(logFailures)
    , m_backEnd(backEnd)
    , m_writerIdle(new kvo::os::ManualResetEvent(true))
    , m_writer(new kvo::base::Thread(this, &PersistentSettings::writePending, L"PersistentSettings"))
{
}

PersistentSettings::~PersistentSettings()
{
    waitForWriter();
    m_writer.reset();   // the worker ends before the maps and the back end go
}

void PersistentSettings::waitForWriter()
{
    m_writerIdle->wait();
}

int PersistentSettings::ensureMode(int mode)
{
    // The writer thread holds this lock for a whole write, its own mode switches included.
    kvo::os::MutexLock guard(m_lock);
    const int current = m_backEnd->getMode();
    if (current != mode)
        m_backEnd->changeMode(mode, current);
    return current;
}

void PersistentSettings::reportReadFailure(const kvo::LogMessage& message, const kvo::LogItemBase* cause)
{
    const kvo::LogLocation location = KVO_HERE(FNC_restoreSettings, CLS_PersistentSettings);
    if (!m_logFailures) {
        if (cause)
            throw kvo::makeException(*cause, message, {}, location);
        throw kvo::makeException(message, location);
    }
    if (cause) {
        kvo::LogItem item(*cause, kvo::LogText(message), location, kvo::LogType::Development, nullptr,
                          kvo::LogImportance::Normal, std::wstring());
        kvo::Log::write(item);
    } else {
        kvo::LogItem item(kvo::LogText(message), location, kvo::LogType::Development, nullptr,
                          kvo::LogImportance::Normal, std::wstring());
        kvo::Log::write(item);
    }
}

SmartItem<Array> PersistentSettings::restoreSettings(const WStringPath& key)
{
    kvo::os::MutexLock guard(m_lock);
    const auto cached = m_cache.find(key);
    if (cached != m_cache.end())
        return cached->second;

    SmartItem<Array> tree;
    // Broken invariants (no back end) are not read failures.
    try {
        ensureMode(PersistentSettingsBehavior::Reading);
        tree = m_backEnd->read(key);
    } catch (const kvo::FatalException&) {
        throw;
    } catch (const kvo::Exception& exception) {
        reportReadFailure(msg::UnableToReadThePersistentSettings, &exception);
    } catch (...) {
        reportReadFailure(msg::UnableToReadThePersistentSettings, nullptr);
    }
    if (!tree) {
        try {
            tree = m_backEnd->getDefault(key);
        } catch (const kvo::FatalException&) {
            throw;
        } catch (const kvo::Exception& exception) {
            reportReadFailure(msg::UnableToGetTheDefaultPersistentSettings, &exception);
        } catch (...) {
            reportReadFailure(msg::UnableToGetTheDefaultPersistentSettings, nullptr);
        }
    }
    if (!tree)
        return tree;
    m_cache[key] = tree;
    return tree;
}

void PersistentSettings::storeSettings(const WStringPath& key, const SmartItem<Array>& array, bool writeNow)
{
    {
        kvo::os::MutexLock guard(m_lock);
        const auto cached = m_cache.find(key);
        if (cached != m_cache.end() && cached->second && array->compare(*cached->second, false, true, 3) == 0)
            return;
        m_cache[key] = array;
        if (writeNow) {
            writeSettingsNow(key, array);
            return;
        }
        m_pending[key] = array;
        if (m_writerBusy)
            return;   // the writer takes it before it stops
        m_writerBusy = true;
        m_writerIdle->reset();
    }
    // Started outside the lock: the writer needs it at once.
    try {
        m_writer->start(true);
    } catch (...) {
        kvo::os::MutexLock guard(m_lock);
        m_writerBusy = false;
        m_writerIdle->set();
        throw;
    }
}

void PersistentSettings::writeSettingsNow(const WStringPath& key, const SmartItem<Array>& array)
{
    kvo::os::MutexLock guard(m_lock);
    const int mode = m_backEnd->getMode();
    if (mode != PersistentSettingsBehavior::Writing)
        m_backEnd->changeMode(PersistentSettingsBehavior::Writing, mode);
    m_backEnd->write(key, array);
    m_backEnd->changeMode(PersistentSettingsBehavior::Idle, PersistentSettingsBehavior::Writing);
    m_pending.erase(key);
}

// The writer thread's body: one pending tree per call, until none is left. The busy flag is
// cleared under the same lock that queues trees, so no tree is left behind unwritten.
bool PersistentSettings::writePending()
{
    kvo::os::MutexLock guard(m_lock);
    if (m_pending.empty()) {
        m_writerBusy = false;
        m_writerIdle->set();
        return false;
    }
    const WStringPath key = m_pending.begin()->first;
    const SmartItem<Array> array = m_pending.begin()->second;
    try {
        writeSettingsNow(key, array);
    } catch (const kvo::LogItemBase& failure) {
        // No caller waits for this write: the failure is logged and the tree dropped.
        m_pending.erase(key);
        kvo::Log::write(failure);
    } catch (...) {
        m_pending.erase(key);
    }
    return true;
}

} // namespace kvo::util
