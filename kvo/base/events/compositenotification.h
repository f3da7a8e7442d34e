// kvo/base/events/compositenotification.h
#pragma once

#include "kvo/autopointer.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/base/events/notification.h"

namespace kvo::base {

// A notification that collects the identifier path from each relaying node down to the change.
class CompositeNotification : public Notification
{
public:
    CompositeNotification(const kvo::Iid& sender, const kvo::Iid& originator);
    CompositeNotification(const CompositeNotification& other);

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    CompositeNotification* createClone() const override;
    void dump(Writer& writer) const override;

    // Puts the identifier in front of the path, creating the path first when there is none.
    void prependToPath(const std::wstring& identifier);
    // Null until the first identifier was put in front.
    const WStringPath* getPath() const { return m_path.get(); }

    bool isRelayed() const { return m_relayed; }
    void setRelayed(bool relayed) { m_relayed = relayed; }

protected:
    // The composite part of the dump, behind the class name.
    void dumpComposite(Writer& writer) const;

private:
    kvo::AutoPointer<WStringPath> m_path;
    bool m_relayed = false;
};

} // namespace kvo::base
