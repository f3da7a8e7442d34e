// kvo/base/events/changeeventsender.cpp
#include "kvo/base/events/changeeventsender.h"

namespace kvo::base {

// Tested before an event is built, so a change that nobody listens to costs no allocation and no
// copies of the texts.
bool ChangeEventSender::shouldSend(const kvo::Iid& originator) const
{
    return originator != kvo::Iid::none() && hasListeners();
}

void ChangeEventSender::deliver(ChangeEvent* event)
{
    // Holds the new event for the whole synchronous delivery and lets go of it on return or when a
    // listener throws. A listener that wants the event later needs its own reference or a clone.
    SmartItem<ChangeEvent> held(event);
    // Calls sendEvent rather than send, because shouldSend has already asked for listeners.
    sendEvent(*held);
}

void ChangeEventSender::sendChangeEvent(const kvo::Iid& sender, const kvo::Iid& originator, int modification,
                                        const std::wstring& text1, const std::wstring& text2,
                                        const std::wstring& text3, const std::wstring& text4,
                                        const std::wstring& text5)
{
    if (shouldSend(originator))
        deliver(new ChangeEvent(sender, originator, modification, text1, text2, text3, text4, text5));
}

void ChangeEventSender::sendChangeEvent(int flags, const kvo::Iid& sender, const kvo::Iid& originator,
                                        int modification, const std::wstring& text1, const std::wstring& text2,
                                        const std::wstring& text3, const std::wstring& text4,
                                        const std::wstring& text5)
{
    if (shouldSend(originator))
        deliver(new ChangeEvent(flags, sender, originator, modification, text1, text2, text3, text4, text5));
}

} // namespace kvo::base
