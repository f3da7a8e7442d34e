// kvo/base/events/changeevent.h
#pragma once

#include "kvo/base/events/modificationevent.h"

#include <string>

namespace kvo::base {

// The change notification of parameters, parameter sets and settings objects, with five texts:
// the sender's name, what changed, and details.
class ChangeEvent : public ModificationEvent
{
public:
    // Each constructor takes all five texts without defaults; unused ones are passed as empty
    // strings, as the senders' default arguments do.
    ChangeEvent(const kvo::Iid& sender, const kvo::Iid& originator, int modification, const std::wstring& text1,
                const std::wstring& text2, const std::wstring& text3, const std::wstring& text4,
                const std::wstring& text5);
    ChangeEvent(const kvo::Iid& sender, int senderClassUid, const kvo::Iid& originator, int modification,
                int modificationUid, const std::wstring& text1, const std::wstring& text2,
                const std::wstring& text3, const std::wstring& text4, const std::wstring& text5);
    ChangeEvent(int flags, const kvo::Iid& sender, const kvo::Iid& originator, int modification,
                const std::wstring& text1, const std::wstring& text2, const std::wstring& text3,
                const std::wstring& text4, const std::wstring& text5);
    // Memberwise here, but the base part runs Event's own copy constructor, so a copy keeps the
    // texts and numbers while losing the CloneBeforeRelay flag.
    ChangeEvent(const ChangeEvent& other) = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // The covariant return type lets a caller holding a ChangeEvent clone it without a cast.
    ChangeEvent* createClone() const override;
    void dump(Writer& writer) const override;

    // Sizes the array and bounds the loop in dump. The constructors list five texts by hand, so a
    // larger count would leave the added ones empty.
    static constexpr int TextCount = 5;
    // The text 1 to 5.
    const std::wstring& getText(int number) const { return m_texts[number - 1]; }

private:
    // Stored from index 0 while getText counts from 1: text 1 is m_texts[0] and text 5 is
    // m_texts[4]. The number is not range-checked.
    std::wstring m_texts[TextCount];
};

} // namespace kvo::base
