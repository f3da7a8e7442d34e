// kvo/base/settings/licenseagreementsettings.cpp
#include "kvo/base/settings/licenseagreementsettings.h"

#include "kvo/base/parameters/boolparameter.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/summaries/summaryformat.h"
#include "kvo/base/uid.h"
#include "kvo/notranslate.h"
#include "kvo/productversion.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"

namespace kvo::base {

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

// Makes the copy in this class, so that it keeps the summary and the parameter below.
SmartItem<Customizable> LicenseAgreementSettings::createCopy(CopyInfo* info)
{
    return SmartItem<Customizable>(new LicenseAgreementSettings(*this, info));
}

// The keys are function-local statics: each string is built once, at the first call of its method,
// so a key can be used even by code that runs during static initialisation.
const std::wstring& LicenseAgreementSettings::keyShow()
{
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

SmartItem<SummaryFormat> LicenseAgreementSettings::getSummaryFormat_L() const
{
    // The element getters are called on a non-const object; this method only reads through the
    // pointer.
    auto* self = const_cast<LicenseAgreementSettings*>(this);
    // The stored Int is cut to 16 bits, so product ids have to lie between -32768 and 32767.
    const auto productId = static_cast<int16_t>(self->getInt(keyProductId()));
    // The three version elements are read as unsigned characters, 0 to 255 each, and the fourth
    // version number is fixed at 0.
    const kvo::ProductVersion version(productId,
                                      kvo::VersionNumber(self->getUChar(keyProductV()), self->getUChar(keyProductR()),
                                                         self->getUChar(keyProductM()), 0),
                                      2008, 2008, self->getInt(keyProductPhase()),
                                      self->getInt(keyProductReleaseState()));
    // Name and version text are translated here, before they go into the pattern, because the
    // finished text is marked as not to be translated. With N and T for the two, the pattern gives
    // "%1 (N T)".
    const std::wstring name = kvo::translate(kvo::getSoftwareModuleDisplayName(productId));
    const std::wstring versionText = kvo::translate(version.toWString(2));
    // %1 stays a placeholder for the "show" choice.
    SmartItem<SummaryFormat> format(new SummaryFormat(
        kvo::toNoTranslateText(StringConverter::format(L"%1 (%2 %3)", L"%1", name, versionText))));
    // Supplies the show element for the %1 that is still open.
    format->addParameter(keyShow(), 0);
    return format;
}

// Only the show choice is offered as a parameter here; the product elements appear in the summary
// alone. Whether it can be edited follows from the options.
void LicenseAgreementSettings::fillParameterSet_L(const ParameterOptions& options, ParameterSet& set,
                                                  const kvo::Iid& originator) const
{
    const std::wstring untranslatedEmpty = kvo::toNoTranslateText(std::wstring());
    set.addParameter(SmartItem<Parameter>(new BoolParameter(BoolParameter::NoYesStyle, true, keyShow(),
                                                            untranslatedEmpty, options.isEditable(), false,
                                                            untranslatedEmpty, std::wstring(), std::wstring())),
                     originator);
}

} // namespace kvo::base
