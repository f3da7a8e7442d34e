// kvo/app/installer/upgradecandidates.h
#pragma once

#include "kvo/app/installer/upgradecandidate.h"

#include <vector>

namespace kvo::app::installer {

// Finds the previous installations of the product, orders them and decides whether the user has
// to choose among them; knows where the new installation keeps its user data.
class UpgradeCandidates
{
public:
    using List = std::vector<UpgradeCandidate>;

    // The product's folder in the common application-data folder.
    static kvo::os::WindowsPath getProductDataDirectory();
    // The product folder, the product's version and release, and its version as a folder name.
    static kvo::os::WindowsPath getTargetDataDirectory();
    // The installed product's version as later installations read it back from its data folder.
    static kvo::ProductVersion getInstalledDataVersion();

    // The legacy "Settings.cmm" in the installation directory, then every user-options archive in a
    // folder named after a version below the product folder. Raises nothing for unreadable or
    // foreign files.
    static List findCandidates(const kvo::os::WindowsPath& installationDirectory);
    // False when the preselection (the newest settings file, imported) can be taken without asking.
    static bool needsDecision(const List& candidates);

    // Orderings: whether a comes before b.
    static bool isNewerFile(const UpgradeCandidate& a, const UpgradeCandidate& b);
    static bool isHigherVersion(const UpgradeCandidate& a, const UpgradeCandidate& b);
    static bool isPreferredVersion(const UpgradeCandidate& a, const UpgradeCandidate& b);
};

} // namespace kvo::app::installer
