// kvo/base/storage/storablewindowspath.cpp
#include "kvo/base/storage/storablewindowspath.h"

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/text/pathprovider.h"
#include "kvo/base/smartbase.h"
#include "kvo/base/uid.h"
#include "kvo/cast.h"
#include "kvo/iid.h"

namespace kvo::base {

StorableWindowsPath::StorableWindowsPath() = default;

StorableWindowsPath::StorableWindowsPath(const kvo::os::WindowsPath& path)
{
    setPath(path);
}

// The path is copied as it stands, without being resolved again; the copy takes its own reference
// to the provider.
StorableWindowsPath::StorableWindowsPath(const StorableWindowsPath& other)
    : Storable(other)
    , m_path(other.m_path)
{
    storeProvider(other.m_provider);
}

// The provider reference is declared last, so it goes before the path.
StorableWindowsPath::~StorableWindowsPath() = default;

void StorableWindowsPath::storeProvider(PathProvider* provider)
{
    // The same provider keeps its present reference, even if that is empty.
    if (provider == m_provider)
        return;
    // Built before either member changes, so an exception in the cast leaves the old pair intact.
    SmartItem<ProviderBody> reference;
    if (provider)
        reference = SmartItem<ProviderBody>(Cast::dynamicPointerCast<ProviderBody>(provider, Cast::Side));
    m_provider = provider;
    // A dead body arrives as an empty item: the provider then counts as gone.
    m_providerReference = std::move(reference);
}

// The raw pointer may be used only while the reference is held, so this test must come first.
kvo::os::WindowsPath StorableWindowsPath::basePath() const
{
    if (!m_providerReference)
        SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
    return m_provider->getBasePath();
}

bool StorableWindowsPath::setPath(const kvo::os::WindowsPath& path)
{
    // Without a provider, a relative path is kept as given until setPathProvider resolves it.
    if (!m_provider || path.isAbsolute() || path.toWString().empty()) {
        m_path = path;
        return false;
    }
    // With base C:\data, logs\a.txt becomes C:\data\logs\a.txt, and the result is true.
    kvo::os::WindowsPath absolute = basePath() + path;
    absolute.normalize();
    m_path = absolute;
    return true;
}

bool StorableWindowsPath::setPathProvider(PathProvider* provider)
{
    storeProvider(provider);
    // Passes a copy, since setPath overwrites m_path. A path that is already absolute is not moved
    // to the new base.
    return setPath(kvo::os::WindowsPath(m_path));
}

StorableWindowsPath::ProviderPair StorableWindowsPath::getPathProvider() const
{
    return {m_provider, m_providerReference};
}

int StorableWindowsPath::compare(const Storable& other) const
{
    if (!other.isSubclassOf(Uid::StorableWindowsPath))
        return Storable::compare(other);
    const auto& path = static_cast<const StorableWindowsPath&>(other);
    const int result = m_path.compare(path.m_path.toWString());
    if (result == 0)
        return 0;
    // Reduces the result to the -2 and 2 that Storable::compare also uses.
    return result < 0 ? -2 : 2;
}

SmartItem<Storable> StorableWindowsPath::createClone() const
{
    return SmartItem<Storable>(new StorableWindowsPath(*this));
}

uint32_t StorableWindowsPath::getUid() const
{
    return Uid::StorableWindowsPath;
}

bool StorableWindowsPath::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::StorableWindowsPath || Storable::isSubclassOf(uid);
}

std::wstring StorableWindowsPath::getClassName() const
{
    return L"StorableWindowsPath";
}

void StorableWindowsPath::fillArray(Array& array)
{
    if (!m_provider || !m_path.isAbsolute()) {
        array.addWString(L"path", m_path.toWString(), kvo::Iid::none());
        return;
    }
    // Works on a copy, so the object keeps its absolute path: C:\data\logs\a.txt is written as
    // logs\a.txt.
    kvo::os::WindowsPath relative(m_path);
    relative.makeRelative(basePath(), false);   // another drive stays absolute
    array.addWString(L"path", relative.toWString(), kvo::Iid::none());
}

void StorableWindowsPath::fromArray(const Array& array, bool)
{
    // A relative path is joined to the base of the provider held now, which may differ from the
    // one used when writing.
    setPath(kvo::os::WindowsPath(const_cast<Array&>(array).getWString(L"path")));
}

} // namespace kvo::base
