// kvo/base/licenseagreementsettings.cpp
#include "kvo/base/licenseagreementsettings.h"

#include "kvo/base/uid.h"

namespace kvo::base {

// Gives the settings object its runtime identity, its copy operation and a set of text keys. The
// identity test accepts the class's own id and otherwise asks Structured, so an object also
// answers to the ids of its bases. The key functions share one pattern: each hands out a reference
// to one constant string.
uint32_t LicenseAgreementSettings::getUid() const
{
    return Uid::LicenseAgreementSettings;
}

bool LicenseAgreementSettings::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::LicenseAgreementSettings || Structured::isSubclassOf(uid);
}

std::wstring LicenseAgreementSettings::getClassName() const
{
    return L"LicenseAgreementSettings";
}

SmartItem<Customizable> LicenseAgreementSettings::createCopy(CopyInfo* info)
{
    return SmartItem<Customizable>(new LicenseAgreementSettings(*this, info));
}

const std::wstring& LicenseAgreementSettings::keyShow()
{
    // A function-local static is built on the first call, so the key can be used even while
    // globals elsewhere are still being initialised. The reference stays valid after the call
    // returns.
    static const std::wstring key = L"show";
    return key;
}

const std::wstring& LicenseAgreementSettings::keyProductId()
{
    static const std::wstring key = L"productId";
    return key;
}

const std::wstring& LicenseAgreementSettings::keyProductV()
{
    static const std::wstring key = L"productV";
    return key;
}

const std::wstring& LicenseAgreementSettings::keyProductR()
{
    static const std::wstring key = L"productR";
    return key;
}

const std::wstring& LicenseAgreementSettings::keyProductM()
{
    static const std::wstring key = L"productM";
    return key;
}

const std::wstring& LicenseAgreementSettings::keyProductPhase()
{
    static const std::wstring key = L"productPhase";
    return key;
}

const std::wstring& LicenseAgreementSettings::keyProductReleaseState()
{
    static const std::wstring key = L"productReleaseState";
    return key;
}

} // namespace kvo::base
