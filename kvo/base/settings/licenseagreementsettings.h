// kvo/base/settings/licenseagreementsettings.h
#pragma once

#include "kvo/base/settings/structured.h"

namespace kvo::base {

// Whether a product's accepted licence agreement is shown again, and which product version it
// belongs to.
class LicenseAgreementSettings : public Structured
{
public:
    LicenseAgreementSettings() = default;
    LicenseAgreementSettings(const LicenseAgreementSettings& source, CopyInfo* info) : Structured(source, info) {}

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // The storage keys.
    static const std::wstring& keyShow();            // Bool
    static const std::wstring& keyProductId();       // Int
    static const std::wstring& keyProductV();        // UChar
    static const std::wstring& keyProductR();        // UChar
    static const std::wstring& keyProductM();        // UChar
    static const std::wstring& keyProductPhase();    // Int
    static const std::wstring& keyProductReleaseState();   // Int

protected:
    SmartItem<Customizable> createCopy(CopyInfo* info) override;
    // "show" followed by the product's name and version in brackets.
    SmartItem<SummaryFormat> getSummaryFormat_L() const override;
    // "show", hidden.
    void fillParameterSet_L(const ParameterOptions& options, ParameterSet& set,
                            const kvo::Iid& originator) const override;
};

} // namespace kvo::base
