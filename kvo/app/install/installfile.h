// kvo/app/install/installfile.h
#pragma once

#include "kvo/app/install/installtargets.h"
#include "kvo/os/windowspath.h"

#include <string>

namespace kvo::app::install {

// One payload file of the install script: the entry it comes from and where it goes.
class InstallFile : public InstallTargets
{
public:
    // The attribute value that makes the installed file read-only; setAttributesFromText gives it
    // or Normal.
    enum Attributes : int { ReadOnly = 2, Normal = 8 };

    InstallFile() = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // Install-script records are not cloned.
    kvo::base::SmartItem<kvo::base::Storable> createClone() const override;

    void fillArray(kvo::base::Array& array) override;
    void fromArray(const kvo::base::Array& array, bool notify) override;
    void fromTextArray(const kvo::base::Array& array) override;

    const kvo::os::WindowsPath& getSource() const { return m_source; }
    std::wstring getDestination() const { return m_destination; }
    int getAttributes() const { return m_attributes; }
    // ReadOnly when the text holds a lower-case 'r' anywhere, otherwise Normal; also kept.
    int setAttributesFromText(const std::wstring& text);

private:
    kvo::os::WindowsPath m_source;
    std::wstring m_destination;
    int m_attributes = 0;
};

} // namespace kvo::app::install
