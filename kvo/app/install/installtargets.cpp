// kvo/app/install/installtargets.cpp
#include "kvo/app/install/installtargets.h"

#include "kvo/app/install/uid.h"
#include "kvo/base/array/array.h"
#include "kvo/stringconverter.h"

#include <vector>

namespace kvo::app::install {

// Gives install-script records a set of target names that comes from the text form alone.
// fromTextArray splits and trims the "targets" value, while fillArray and fromArray do nothing, so
// storing a record drops its targets.
uint32_t InstallTargets::getUid() const
{
    return Uid::InstallTargets;
}

bool InstallTargets::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::InstallTargets || Storable::isSubclassOf(uid);
}

std::wstring InstallTargets::getClassName() const
{
    return L"InstallTargets";
}

void InstallTargets::fillArray(kvo::base::Array&)
{
}

void InstallTargets::fromArray(const kvo::base::Array&, bool)
{
}

void InstallTargets::fromTextArray(const kvo::base::Array& array)
{
    // Emptied before the key is looked for, so a record without "targets" ends with none.
    m_targets.clear();
    auto& source = const_cast<kvo::base::Array&>(array);   // the Array's readers are not const
    if (!source.contains(L"targets"))
        return;
    std::vector<std::wstring> parts;
    StringConverter::split(source.getWString(L"targets"), L",", parts);
    // The set drops duplicates after trimming: "a, b,a" gives a and b.
    for (const std::wstring& part : parts)
        m_targets.insert(StringConverter::trim(part, true, true, L' '));
}

} // namespace kvo::app::install
