// tests/base/parameters/parametertestsupport.h
#pragma once

#include "kvo/base/events/changeevent.h"
#include "kvo/base/parameters/parameter.h"
#include "kvo/exception.h"

#include <functional>
#include <string>
#include <vector>

namespace kvo::test {

// The number of the catalogue message the call throws, 0 when it throws nothing.
inline int thrownMessage(const std::function<void()>& call)
{
    try {
        call();
    } catch (const kvo::Exception& exception) {
        return exception.getMessage() ? exception.getMessage()->number : -1;
    }
    return 0;
}

// Records the change events of a parameter or parameter set.
struct ParameterEventRecorder
{
    struct Seen
    {
        int kind;
        kvo::Iid originator;
        std::vector<std::wstring> texts;
    };
    std::vector<Seen> events;

    void onChange(kvo::base::ChangeEvent& event)
    {
        events.push_back({event.getModification(), event.getOriginator(),
                          {event.getText(1), event.getText(2), event.getText(3), event.getText(4), event.getText(5)}});
    }
};

} // namespace kvo::test
