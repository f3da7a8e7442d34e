// kvo/app/install/installtargets.h
#pragma once

#include "kvo/base/storage/storable.h"

#include <set>
#include <string>

namespace kvo::app::install {

// The common base of install-script records that can also be read from an Array of texts.
class InstallTargets : public kvo::base::Storable
{
public:
    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;

    // The stored form carries nothing of the base.
    void fillArray(kvo::base::Array& array) override;
    void fromArray(const kvo::base::Array& array, bool notify) override;
    // The text form: every value is a text. The base reads the optional "targets".
    virtual void fromTextArray(const kvo::base::Array& array);

    const std::set<std::wstring>& getTargets() const { return m_targets; }

private:
    std::set<std::wstring> m_targets;
};

} // namespace kvo::app::install
