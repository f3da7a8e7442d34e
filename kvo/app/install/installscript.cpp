// kvo/app/install/installscript.cpp
#include "kvo/app/install/installscript.h"

#include "kvo/app/install/installlink.h"
#include "kvo/app/install/uid.h"
#include "kvo/base/array/array.h"
#include "kvo/base/smartbase.h"
#include "kvo/cast.h"
#include "kvo/iid.h"

namespace kvo::app::install {

using kvo::base::Array;
using kvo::base::SmartItem;

// Keeps the settings of an install script with two shared Arrays, its files and links, and answers
// questions about all links by asking each InstallLink in turn. A new script starts with empty
// Arrays, so it can be counted or stored at once; fromArray replaces them with those of its
// source. getFiles and getLinks hand out the same Arrays and not copies, so a change made through
// them shows in later counts.
InstallScript::InstallScript()
    : m_files(new Array)
    , m_links(new Array)
{
}

InstallScript::~InstallScript() = default;

uint32_t InstallScript::getUid() const
{
    return Uid::InstallScript;
}

bool InstallScript::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::InstallScript || Storable::isSubclassOf(uid);
}

std::wstring InstallScript::getClassName() const
{
    return L"InstallScript";
}

SmartItem<kvo::base::Storable> InstallScript::createClone() const
{
    return {};
}

void InstallScript::fillArray(Array& array)
{
    // Checked before the first add, so a script lacking one of its Arrays fails while the output
    // is still untouched.
    if (!m_files.get() || !m_links.get())
        kvo::base::SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
    const kvo::Iid none = kvo::Iid::none();
    array.addInt(L"moduleId", m_moduleId, none);
    array.addWString(L"agreement", m_agreement, none);
    array.addWString(L"directory", m_directory.toWString(), none);
    array.addWString(L"directoryAlternative", m_directoryAlternative.toWString(), none);
    array.addArray(L"files", m_files, none);
    array.addArray(L"links", m_links, none);
    array.addWString(L"caption", m_caption, none);
    array.addBool(L"enableUpgradeOfTvScenarios", m_enableUpgradeOfTvScenarios, none);
}

void InstallScript::fromArray(const Array& array, bool)
{
    auto& source = const_cast<Array&>(array);   // the Array's readers are not const
    m_moduleId = source.getInt(L"moduleId");
    m_agreement = source.getWString(L"agreement");
    m_directory = kvo::os::WindowsPath(source.getWString(L"directory"));
    // The one key here with a default. Without it the alternative folder is empty, which
    // hasAlternative takes as no alternative if there are no links.
    m_directoryAlternative = kvo::os::WindowsPath(source.getWString(L"directoryAlternative", std::wstring()));
    m_files = source.getArray(L"files");
    m_links = source.getArray(L"links");
    m_caption = source.getWString(L"caption");
    m_enableUpgradeOfTvScenarios = source.getBool(L"enableUpgradeOfTvScenarios");
}

const kvo::os::WindowsPath& InstallScript::getDirectory(bool alternative) const
{
    // There is no fallback to the normal folder: the alternative path is returned even when it is
    // empty.
    return alternative ? m_directoryAlternative : m_directory;
}

SmartItem<Array> InstallScript::getFiles() const
{
    return m_files;
}

SmartItem<Array> InstallScript::getLinks() const
{
    return m_links;
}

void InstallScript::countLinkCategories(bool useAlternative, int& programGroup, int& desktop, int& startMenu,
                                        int& other) const
{
    Array& links = *m_links;
    const unsigned count = links.getSize();
    for (unsigned i = 0; i < count; ++i) {
        const SmartItem<InstallLink> link = kvo::Cast::dynamicPointerCast<InstallLink>(links.getStorable(i));
        // Each link adds to the same counters, which start from the caller's values: two links
        // with one desktop destination each raise desktop by 2.
        link->countCategories(useAlternative, programGroup, desktop, startMenu, other);
    }
}

bool InstallScript::hasLinkDestinations() const
{
    int programGroup = 0, desktop = 0, startMenu = 0, other = 0;
    // Both passes share the counters, since only a nonzero total matters. The second adds nothing
    // for links whose alternative is not present. Destinations without a known placeholder count
    // too, through other.
    countLinkCategories(false, programGroup, desktop, startMenu, other);
    countLinkCategories(true, programGroup, desktop, startMenu, other);
    return programGroup != 0 || desktop != 0 || startMenu != 0 || other != 0;
}

bool InstallScript::hasAlternative() const
{
    Array& links = *m_links;
    const unsigned count = links.getSize();
    // The folders decide only when there are no links. As soon as one link exists they are
    // ignored, so a script with both folders but no link with its alternative present gives false.
    if (count == 0)
        return !m_directory.toWString().empty() && !m_directoryAlternative.toWString().empty();
    for (unsigned i = 0; i < count; ++i) {
        const SmartItem<InstallLink> link = kvo::Cast::dynamicPointerCast<InstallLink>(links.getStorable(i));
        if (link->isAlternativePresent())
            return true;
    }
    return false;
}

} // namespace kvo::app::install
