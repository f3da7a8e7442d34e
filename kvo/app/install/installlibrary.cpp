// kvo/app/install/installlibrary.cpp
#include "kvo/app/install/installlibrary.h"

#include "kvo/app/install/installfile.h"
#include "kvo/app/install/installlink.h"
#include "kvo/app/install/installscript.h"
#include "kvo/app/install/uid.h"
#include "kvo/base/versioning/versiontransition.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/buildsecrets.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/util/sevenbitbytes.h"

#include <mutex>

namespace kvo::app::install {

namespace {

using kvo::base::VersionTransition;

// Makes install-script objects from their class uids and registers the library with two
// process-wide registries. initializeLibrary passes the factory registry makeByUid, which forwards
// to createObject, and passes the transition registry the table that getVersionTransitions also
// hands out. The two info functions stand apart from this and give the name and password of the
// script's payload entry.
constexpr unsigned TransitionCount = 3;

// Built on first use and destroyed at exit; the registry only points at them.
VersionTransition* transitionTable()
{
    // A local static exists before its first caller gets the pointer, whether that is
    // initializeLibrary or getVersionTransitions. A new record also needs a higher
    // TransitionCount, as both pass that number along with the bare pointer.
    static VersionTransition table[TransitionCount] = {
        VersionTransition(VersionTransition::Birth, Uid::InstallFile, kvo::VersionNumber(0, 80, 0, 0), 1),
        VersionTransition(VersionTransition::Birth, Uid::InstallLink, kvo::VersionNumber(0, 80, 0, 0), 2),
        VersionTransition(VersionTransition::Birth, Uid::InstallScript, kvo::VersionNumber(0, 80, 0, 0), 3),
    };
    return table;
}

kvo::Identifiable* makeByUid(uint32_t uid)
{
    return createObject(static_cast<int>(uid));
}

} // namespace

kvo::Identifiable* createObject(int uid)
{
    // Cast back so that the uid compares with the unsigned constants. The base InstallTargets,
    // 0x340003, has no case and gives null.
    switch (static_cast<uint32_t>(uid)) {
    case Uid::InstallLink: return new InstallLink;
    case Uid::InstallFile: return new InstallFile;
    case Uid::InstallScript: return new InstallScript;
    default: return nullptr;
    }
}

void initializeLibrary()
{
    static std::once_flag factoryOnce;
    // Each part has its own flag: if a registration throws, std::call_once leaves that flag unset,
    // and the next call retries it without repeating a part already done.
    std::call_once(factoryOnce, [] { GlobalObjectFactory::registerPredefinedFactory(&makeByUid, Uid::LibraryId); });
    static std::once_flag transitionsOnce;
    std::call_once(transitionsOnce,
                   [] { kvo::base::VersionTransitionRegistry::registerTransitions(transitionTable(), TransitionCount); });
}

const kvo::base::VersionTransition* getVersionTransitions(unsigned& count)
{
    count = TransitionCount;
    return transitionTable();
}

const wchar_t* getInfoEntryName()
{
    return L"__info__";
}

std::vector<char> getInfoEntryPassword()
{
    return kvo::util::toSevenBitBytes(kvo::buildsecrets::infoPassword);
}

} // namespace kvo::app::install
