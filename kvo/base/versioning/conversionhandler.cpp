// kvo/base/versioning/conversionhandler.cpp
#include "kvo/base/versioning/conversionhandler.h"

#include "kvo/base/exitfunctions.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/versionlines.h"

namespace kvo::base {

namespace {

SmartItem<ConversionHandler>& defaultHandlerHolder()
{
    // A local static is built on first use, so the holder is ready even when getDefaultHandler
    // runs during static initialization.
    static SmartItem<ConversionHandler> holder;
    return holder;
}

void releaseDefaultHandler()
{
    defaultHandlerHolder() = nullptr;
}

// Made before main, while only one thread exists.
const bool defaultHandlerMade = (ConversionHandler::getDefaultHandler(), true);

} // namespace

ConversionHandler::ConversionHandler(bool acceptUnknownTransitionVersion, bool acceptDataOlderThanFirstVersion)
    : m_acceptUnknownTransitionVersion(acceptUnknownTransitionVersion)
    , m_acceptDataOlderThanFirstVersion(acceptDataOlderThanFirstVersion)
{
}

ConversionHandler::~ConversionHandler() = default;

bool ConversionHandler::hasInternalPath() const
{
    return !m_internalPath.toWString().empty();
}

std::pair<int, int> ConversionHandler::getConversionMethod(const VersionNumber& std, const VersionNumber& scd)
{
    // The refusals come first and the first match decides. Build 0 is exempt from the minimum
    // version.
    if (scd.getBuild() != 0 && scd < m_minimumVersion)
        return notify(std, scd, {Incompatible, OldIntermediateBuild});
    // A target version above the old limit must be in the registry, unless the handler accepts
    // unknown ones.
    if (kvo::oldDataVersionLimit() < std && !VersionTransitionRegistry::isKnownVersion(std) &&
        !m_acceptUnknownTransitionVersion)
        return notify(std, scd, {Incompatible, UnknownTargetVersion});
    // The build is set to 0, so two builds of one release get the same answer here.
    const VersionNumber scdRelease(scd.getVersion(), scd.getRelease(), scd.getModification(), 0);
    if (scdRelease < kvo::firstDataVersion() && !m_acceptDataOlderThanFirstVersion)
        return notify(std, scd, {Incompatible, OlderThanFirstVersion});
    if (kvo::currentDataVersion() < std)
        return {RunTransitions, 0};
    if (scd < kvo::currentDataVersion())
        return {RunTransitions, 0};
    // Here the data is not older than the current version and its target is not above it, so the
    // same branch needs no conversion; another branch still runs the transitions.
    if (scd.isSameBranch(kvo::currentDataVersion()))
        return notify(std, scd, {NoConversion, 0});
    return {RunTransitions, 0};
}

// Returns the method unchanged, so a decision can be reported and returned in one statement.
std::pair<int, int> ConversionHandler::notify(const VersionNumber& std, const VersionNumber& scd,
                                              const std::pair<int, int>& method)
{
    if (hasListeners()) {
        ConversionEvent event(std, scd, method.first, method.second, m_fileName);
        send(event);
    }
    return method;
}

bool ConversionHandler::confirm(const VersionNumber& std, const VersionNumber& scd)
{
    // Without listeners nobody can object, which counts as consent. With them, one has to set the
    // reply to true; otherwise the refusal is reported as Aborted.
    if (!hasListeners())
        return true;
    ConversionEvent event(std, scd, m_fileName);
    send(event);
    if (event.getReply())
        return true;
    notify(std, scd, {Aborted, 0});
    return false;
}

SmartItem<ConversionHandler> ConversionHandler::getDefaultHandler()
{
    SmartItem<ConversionHandler>& holder = defaultHandlerHolder();
    // The release is registered along with the creation, so later calls that find the holder
    // filled do not register it again.
    if (holder.isNull()) {
        holder = new ConversionHandler();
        registerExitFunction(&releaseDefaultHandler, 0);
    }
    return holder;
}

} // namespace kvo::base
