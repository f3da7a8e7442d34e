// kvo/app/install/installfile.cpp
#include "kvo/app/install/installfile.h"

#include "kvo/app/install/uid.h"
#include "kvo/base/array/array.h"
#include "kvo/iid.h"

namespace kvo::app::install {

uint32_t InstallFile::getUid() const
{
    return Uid::InstallFile;
}

bool InstallFile::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::InstallFile || InstallTargets::isSubclassOf(uid);
}

std::wstring InstallFile::getClassName() const
{
    return L"InstallFile";
}

kvo::base::SmartItem<kvo::base::Storable> InstallFile::createClone() const
{
    return {};
}

// The names and types written here are the ones fromArray reads, so change both together;
// fromTextArray shares the names.
void InstallFile::fillArray(kvo::base::Array& array)
{
    const kvo::Iid none = kvo::Iid::none();
    array.addWString(L"source", m_source.toWString(), none);
    array.addWString(L"destination", m_destination, none);
    array.addInt(L"attributes", m_attributes, none);
}

// Takes attributes as the number fillArray stored, not as the letters fromTextArray expects.
void InstallFile::fromArray(const kvo::base::Array& array, bool)
{
    auto& source = const_cast<kvo::base::Array&>(array);   // the Array's readers are not const
    m_source = kvo::os::WindowsPath(source.getWString(L"source"));
    m_destination = source.getWString(L"destination");
    m_attributes = source.getInt(L"attributes");
}

// The base class reads its part first. The attributes come as letters here and are turned into the
// stored number.
void InstallFile::fromTextArray(const kvo::base::Array& array)
{
    InstallTargets::fromTextArray(array);
    auto& source = const_cast<kvo::base::Array&>(array);
    m_source = kvo::os::WindowsPath(source.getWString(L"source"));
    m_destination = source.getWString(L"destination");
    setAttributesFromText(source.getWString(L"attributes"));
}

// A small r anywhere in the text means read-only and other characters are ignored: "hr" gives
// ReadOnly, while "R" or an empty text gives Normal. The old value is replaced, not combined.
int InstallFile::setAttributesFromText(const std::wstring& text)
{
    m_attributes = text.find(L'r') != std::wstring::npos ? ReadOnly : Normal;
    return m_attributes;
}

} // namespace kvo::app::install
