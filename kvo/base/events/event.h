// kvo/base/events/event.h
#pragma once

#include "kvo/base/smartbody.h"
#include "kvo/cloneable.h"

namespace kvo::base {

class Writer;

// A reference-counted, cloneable message that a sender delivers to its listeners.
class Event : public SmartBodyTmpl<kvo::os::Mutex>, public kvo::Cloneable
{
public:
    // The flag that makes a relaying node pass a clone on instead of the event itself.
    static constexpr int CloneBeforeRelay = 4;

    explicit Event(int flags);
    // Copies the flags without CloneBeforeRelay.
    Event(const Event& other);
    Event& operator=(const Event&) = delete;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    Event* createClone() const override = 0;

    // Writes a one-line text of the event.
    virtual void dump(Writer& writer) const;

    int getFlags() const { return m_flags; }
    // Sets the given flag bits. Bits already set are not written again: an event handed to several
    // routers is marked once, and readers on the receiving thread see no further write.
    void addFlags(int flags)
    {
        if ((m_flags & flags) != flags)
            m_flags |= flags;
    }

protected:
    int m_flags;
};

} // namespace kvo::base
