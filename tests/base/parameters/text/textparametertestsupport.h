/*
 * Helpers for tests that watch a parameter: a log that listens for its change events and a
 * function that turns a thrown exception into its catalogue message. The log adds itself as a
 * listener when built and removes itself when destroyed, so it must be destroyed before the
 * parameter it refers to.
 */
#pragma once

#include "kvo/base/events/changeevent.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/exception.h"
#include "kvo/iid.h"

#include <functional>
#include <string>
#include <vector>

namespace kvo::test {

// Records the change events of one parameter as (key, originator) pairs.
class ParameterChangeLog
{
public:
    explicit ParameterChangeLog(kvo::base::Parameter& parameter) : m_parameter(parameter)
    {
        m_parameter.addListener(this, &ParameterChangeLog::onChange);
    }
    ~ParameterChangeLog() { m_parameter.removeListener(this, &ParameterChangeLog::onChange); }
    // A copy would not be registered as a listener, yet its destructor would try to remove itself.
    ParameterChangeLog(const ParameterChangeLog&) = delete;
    ParameterChangeLog& operator=(const ParameterChangeLog&) = delete;

    struct Change
    {
        std::wstring key;
        kvo::Iid originator;
    };

    std::vector<std::wstring> keys() const
    {
        std::vector<std::wstring> result;
        for (const Change& change : m_changes)
            result.push_back(change.key);
        return result;
    }
    const std::vector<Change>& changes() const { return m_changes; }
    void clear() { m_changes.clear(); }

private:
    // The key is the event's text at index 2. It may be empty, as it is for the event that
    // announces a whole read.
    void onChange(kvo::base::ChangeEvent& event) { m_changes.push_back({event.getText(2), event.getOriginator()}); }

    kvo::base::Parameter& m_parameter;
    std::vector<Change> m_changes;
};

// The catalogue message an action fails with; null when it does not fail.
inline const kvo::LogMessage* failureMessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const kvo::Exception& exception) {
        // Callers compare this pointer with the address of a catalogue entry. Exceptions of other
        // types are not caught and reach the test.
        return exception.getMessage();
    }
    return nullptr;
}

} // namespace kvo::test
