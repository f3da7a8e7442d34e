// kvo/base/versioning/conversionevent.h
#pragma once

#include "kvo/base/events/event.h"
#include "kvo/os/windowspath.h"
#include "kvo/versionnumber.h"

#include <string>

namespace kvo::base {

// Reports the upgrade of stored data: a request (may the data be converted? listeners answer in
// `reply`) or a report of its progress (state and detail).
class ConversionEvent : public Event
{
public:
    // The request form.
    ConversionEvent(const kvo::VersionNumber& fromVersion, const kvo::VersionNumber& toVersion,
                    const kvo::os::WindowsPath& file);
    // The report form.
    ConversionEvent(const kvo::VersionNumber& fromVersion, const kvo::VersionNumber& toVersion, int state,
                    int detail, const kvo::os::WindowsPath& file);
    ConversionEvent(const ConversionEvent& other) = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    ConversionEvent* createClone() const override;

    const kvo::VersionNumber& getFromVersion() const { return m_fromVersion; }
    const kvo::VersionNumber& getToVersion() const { return m_toVersion; }
    bool getReply() const { return m_reply; }
    void setReply(bool reply) { m_reply = reply; }
    int getState() const { return m_state; }
    int getDetail() const { return m_detail; }
    bool hasState() const { return m_hasState != 0; }
    const kvo::os::WindowsPath& getFile() const { return m_file; }

private:
    kvo::VersionNumber m_fromVersion;
    kvo::VersionNumber m_toVersion;
    bool m_reply = false;
    int m_state = 0;
    int m_detail = 0;
    int m_hasState = 0;
    kvo::os::WindowsPath m_file;
};

} // namespace kvo::base
