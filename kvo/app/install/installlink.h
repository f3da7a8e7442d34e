// kvo/app/install/installlink.h
#pragma once

#include "kvo/app/install/installtargets.h"
#include "kvo/os/windowspath.h"

#include <string>
#include <vector>

namespace kvo::app::install {

// One shortcut of the install script: its target and the folders it is made in, with an
// alternative name and folder set for installations side by side with a version number.
class InstallLink : public InstallTargets
{
public:
    using DestinationList = std::vector<std::wstring>;

    InstallLink() = default;

    uint32_t getUid() const override;
    bool isSubclassOf(uint32_t uid) const override;
    std::wstring getClassName() const override;
    // Install-script records are not cloned.
    kvo::base::SmartItem<kvo::base::Storable> createClone() const override;

    void fillArray(kvo::base::Array& array) override;
    void fromArray(const kvo::base::Array& array, bool notify) override;
    void fromTextArray(const kvo::base::Array& array) override;

    // The alternative name when asked for, present and not empty.
    const std::wstring& getName(bool useAlternative) const;
    const std::wstring& getDescription() const { return m_description; }
    const std::wstring& getArguments() const { return m_arguments; }
    const kvo::os::WindowsPath& getFile() const { return m_file; }
    const kvo::os::WindowsPath& getWorkingDirectory() const { return m_workingDirectory; }
    const kvo::os::WindowsPath& getIconFile() const { return m_iconFile; }
    int getIconIndex() const { return m_iconIndex; }

    // "true", "yes" or "on" in any letter case; anything else is false.
    bool isAlternativePresent() const;
    // With useAlternative: the alternative list when the alternative is present, else none.
    const DestinationList& getDestinations(bool useAlternative) const;
    // Adds 1 to one counter per destination of getDestinations(useAlternative).
    void countCategories(bool useAlternative, int& programGroup, int& desktop, int& startMenu, int& other) const;
    // The first destination of the category, or the empty text.
    std::wstring getProgramGroupDestination(bool useAlternative) const;
    std::wstring getDesktopDestination(bool useAlternative) const;
    std::wstring getStartMenuDestination(bool useAlternative) const;
    bool containsProgramGroupDestination(bool useAlternative) const;
    bool containsDesktopDestination(bool useAlternative) const;

private:
    std::wstring m_name;
    std::wstring m_nameAlternative;
    std::wstring m_description;
    kvo::os::WindowsPath m_file;
    std::wstring m_arguments;
    kvo::os::WindowsPath m_workingDirectory;
    kvo::os::WindowsPath m_iconFile;
    int m_iconIndex = 0;
    DestinationList m_destinations;
    DestinationList m_destinationsAlternative;
    std::wstring m_alternativePresent;
};

} // namespace kvo::app::install
