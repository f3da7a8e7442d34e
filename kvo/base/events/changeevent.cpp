// kvo/base/events/changeevent.cpp
#include "kvo/base/events/changeevent.h"

#include "kvo/base/storage/writer.h"
#include "kvo/base/uid.h"

namespace kvo::base {

// Leaves both the sender class uid and the modification uid at 0, so a listener gets the
// modification number without the class whose numbering it follows.
ChangeEvent::ChangeEvent(const kvo::Iid& sender, const kvo::Iid& originator, int modification,
                         const std::wstring& text1, const std::wstring& text2, const std::wstring& text3,
                         const std::wstring& text4, const std::wstring& text5)
    : ModificationEvent(sender, originator, modification, 0), m_texts{text1, text2, text3, text4, text5}
{
}

// The form for a number that needs its context: the sender's class uid and the modification uid
// travel with the event. The flags start at 0.
ChangeEvent::ChangeEvent(const kvo::Iid& sender, int senderClassUid, const kvo::Iid& originator, int modification,
                         int modificationUid, const std::wstring& text1, const std::wstring& text2,
                         const std::wstring& text3, const std::wstring& text4, const std::wstring& text5)
    : ModificationEvent(sender, senderClassUid, originator, modification, modificationUid)
    , m_texts{text1, text2, text3, text4, text5}
{
}

// Hands the flags down to Event, so a sender can set CloneBeforeRelay from the start; the
// modification uid stays 0.
ChangeEvent::ChangeEvent(int flags, const kvo::Iid& sender, const kvo::Iid& originator, int modification,
                         const std::wstring& text1, const std::wstring& text2, const std::wstring& text3,
                         const std::wstring& text4, const std::wstring& text5)
    : ModificationEvent(flags, sender, originator, modification, 0), m_texts{text1, text2, text3, text4, text5}
{
}

uint32_t ChangeEvent::getUid() const
{
    return Uid::ChangeEvent;
}

// Each level tests its own uid and then asks its base, so an event of this class also answers true
// for ModificationEvent, Notification and Event.
bool ChangeEvent::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::ChangeEvent || ModificationEvent::isSubclassOf(uid);
}

std::wstring ChangeEvent::getClassName() const
{
    return L"ChangeEvent";
}

ChangeEvent* ChangeEvent::createClone() const
{
    return new ChangeEvent(*this);
}

void ChangeEvent::dump(Writer& writer) const
{
    // With modification 3 and texts a and b, the line begins: ChangeEvent: 3, "a", "b", "", "",
    // "". Empty texts are still written, so a text's place in the line tells its number.
    writer << "ChangeEvent: " << m_modification << ", \"";
    for (int i = 0; i < TextCount; ++i) {
        if (i > 0)
            writer << "\", \"";
        writer << m_texts[i];
    }
    writer << "\"";
    Notification::dump(writer);   // continues the line directly
}

} // namespace kvo::base
