/*
 * Keeps settings trees in a map under the string form of their path and hands them out through the
 * settings interface. A test seeds trees with put() and makes later reads throw with failReads().
 * The map and the failure choice are shared between threads, so the methods that touch them take
 * m_lock first.
 */
#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "kvo/base/array/array.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/exception.h"
#include "kvo/os/mutex.h"
#include "kvo/util/messages.h"
#include "kvo/util/persistentsettings.h"

namespace kvo::ui::test {

// A persistent-settings back end that keeps its trees in memory. The writer thread calls it too.
class MemorySettings : public kvo::util::PersistentSettingsBehavior
{
public:
    // Framework makes read() throw what kvo::makeException builds, Other a std::runtime_error, so
    // both kinds of failure can be driven.
    enum class Failure { None, Framework, Other };

    kvo::base::SmartItem<kvo::base::Array> read(const kvo::base::WStringPath& key) override
    {
        kvo::os::MutexLock guard(m_lock);
        if (m_readFailure == Failure::Framework)
            throw kvo::makeException(kvo::util::msg::UnableToReadThePersistentSettings, LogLocation());
        if (m_readFailure == Failure::Other)
            throw std::runtime_error("read");
        // An unknown path gives an empty item; find() is used because operator[] would add an
        // entry for it.
        const auto found = m_trees.find(key.toWString());
        return found == m_trees.end() ? kvo::base::SmartItem<kvo::base::Array>() : found->second;
    }
    void write(const kvo::base::WStringPath& key, const kvo::base::SmartItem<kvo::base::Array>& array) override
    {
        kvo::os::MutexLock guard(m_lock);
        m_trees[key.toWString()] = array;
    }
    kvo::base::SmartItem<kvo::base::Array> getDefault(const kvo::base::WStringPath&) override
    {
        return kvo::base::SmartItem<kvo::base::Array>();
    }
    void changeMode(int newMode, int) override { setMode(newMode); }

    void put(const std::wstring& key, const kvo::base::SmartItem<kvo::base::Array>& array)
    {
        kvo::os::MutexLock guard(m_lock);
        m_trees[key] = array;
    }
    // The choice holds until it is set again; read() does not reset it.
    void failReads(Failure failure)
    {
        kvo::os::MutexLock guard(m_lock);
        m_readFailure = failure;
    }

private:
    kvo::os::Mutex m_lock;
    std::map<std::wstring, kvo::base::SmartItem<kvo::base::Array>> m_trees;
    Failure m_readFailure = Failure::None;
};

} // namespace kvo::ui::test
