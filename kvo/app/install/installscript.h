// kvo/app/install/installscript.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/storable.h"
#include "kvo/os/windowspath.h"

#include <string>

namespace kvo::base {
class Array;
}

namespace kvo::app::install {

// What the installer installs: the software module, the licence agreement, the default
// installation folder, the payload files and the shortcuts. Read once from the payload's
// "__info__" entry, then only read.
class InstallScript : public kvo::base::Storable
{
public:
    // Module 0, empty texts and paths, empty files and links.
    InstallScript();
    ~InstallScript() override;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // Install-script records are not cloned.
    kvo::base::SmartItem<kvo::base::Storable> createClone() const override;

    void fillArray(kvo::base::Array& array) override;
    // Keeps the "files" and "links" Arrays themselves, shared.
    void fromArray(const kvo::base::Array& array, bool notify) override;

    int getModuleId() const { return m_moduleId; }
    const kvo::os::WindowsPath& getDirectory(bool alternative) const;
    const std::wstring& getAgreement() const { return m_agreement; }
    bool hasAgreement() const { return !m_agreement.empty(); }
    std::wstring getCaption() const { return m_caption; }
    bool isUpgradeEnabled() const { return m_enableUpgradeOfTvScenarios; }
    // Stored InstallFile and InstallLink objects.
    kvo::base::SmartItem<kvo::base::Array> getFiles() const;
    kvo::base::SmartItem<kvo::base::Array> getLinks() const;

    // countCategories of every link in order; an element that is not a link is fatal.
    void countLinkCategories(bool useAlternative, int& programGroup, int& desktop, int& startMenu,
                             int& other) const;
    // Any link has a destination, normal or alternative, of any category.
    bool hasLinkDestinations() const;
    // With links: one of them has its alternative present. Without: both folders are given.
    bool hasAlternative() const;

private:
    int m_moduleId = 0;
    kvo::os::WindowsPath m_directory;
    kvo::os::WindowsPath m_directoryAlternative;
    std::wstring m_agreement;
    std::wstring m_caption;
    kvo::base::SmartItem<kvo::base::Array> m_files;
    kvo::base::SmartItem<kvo::base::Array> m_links;
    bool m_enableUpgradeOfTvScenarios = false;
};

} // namespace kvo::app::install
