// kvo/base/versioning/conversionhandler.h
#pragma once

#include "kvo/base/events/eventsender.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/smartweakbody.h"
#include "kvo/base/versioning/conversionevent.h"
#include "kvo/os/mutex.h"
#include "kvo/os/windowspath.h"
#include "kvo/versionnumber.h"

#include <utility>

namespace kvo::base {

// The caller's side of the conversion of a read tree: where the data comes from, whether and
// how it is converted, and who may refuse.
class ConversionHandler : public SmartWeakBodyTmpl<kvo::os::Mutex>, public EventSender<ConversionEvent>
{
public:
    // Methods of getConversionMethod.
    enum Method : int { NoConversion = 1, RunTransitions = 2, Incompatible = 3, Aborted = 4 };
    // Reasons of the method Incompatible.
    enum Reason : int { UnknownTargetVersion = 1, OldIntermediateBuild = 2, OlderThanFirstVersion = 3 };

    ConversionHandler() = default;
    ConversionHandler(bool acceptUnknownTransitionVersion, bool acceptDataOlderThanFirstVersion);
    ~ConversionHandler() override;

    void setFileName(const kvo::os::WindowsPath& fileName) { m_fileName = fileName; }
    const kvo::os::WindowsPath& getFileName() const { return m_fileName; }
    void setInternalPath(const kvo::os::WindowsPath& path) { m_internalPath = path; }
    const kvo::os::WindowsPath& getInternalPath() const { return m_internalPath; }
    bool hasInternalPath() const;
    // The log type of a completed conversion's report (0: none).
    void setMode(int mode) { m_mode = mode; }
    int getMode() const { return m_mode; }
    void setMinimumVersion(const VersionNumber& version) { m_minimumVersion = version; }

    // (method, reason) for a tree of the stored target (STD) and current (SCD) data versions.
    virtual std::pair<int, int> getConversionMethod(const VersionNumber& std, const VersionNumber& scd);
    // Tells the listeners; the pair is returned unchanged.
    std::pair<int, int> notify(const VersionNumber& std, const VersionNumber& scd, const std::pair<int, int>& method);
    // True without listeners or when one accepts.
    bool confirm(const VersionNumber& std, const VersionNumber& scd);

    static SmartItem<ConversionHandler> getDefaultHandler();

private:
    bool m_acceptUnknownTransitionVersion = false;
    bool m_acceptDataOlderThanFirstVersion = false;
    kvo::os::WindowsPath m_fileName;
    kvo::os::WindowsPath m_internalPath;
    VersionNumber m_minimumVersion;
    int m_mode = 1;
};

} // namespace kvo::base
