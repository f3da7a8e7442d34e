// kvo/base/events/changeeventsender.h
#pragma once

#include "kvo/base/events/changeevent.h"
#include "kvo/base/events/eventsender.h"

namespace kvo::base {

// The sender of change events of parameters and parameter sets.
class ChangeEventSender : public EventSender<ChangeEvent>
{
protected:
    // Builds and delivers a change event when somebody listens, unless the originator is the
    // none identity (a change that must not be reported).
    void sendChangeEvent(const kvo::Iid& sender, const kvo::Iid& originator, int modification,
                         const std::wstring& text1, const std::wstring& text2 = std::wstring(),
                         const std::wstring& text3 = std::wstring(), const std::wstring& text4 = std::wstring(),
                         const std::wstring& text5 = std::wstring());
    void sendChangeEvent(int flags, const kvo::Iid& sender, const kvo::Iid& originator, int modification,
                         const std::wstring& text1, const std::wstring& text2 = std::wstring(),
                         const std::wstring& text3 = std::wstring(), const std::wstring& text4 = std::wstring(),
                         const std::wstring& text5 = std::wstring());

private:
    bool shouldSend(const kvo::Iid& originator) const;
    void deliver(ChangeEvent* event);
};

// A change-event sender whose send operations are public.
class PublicChangeEventSender : public ChangeEventSender
{
public:
    using ChangeEventSender::send;
    using ChangeEventSender::sendChangeEvent;
};

} // namespace kvo::base
