// kvo/app/installer/settingsupgrade.h
#pragma once

#include "kvo/os/windowspath.h"

namespace kvo::app::installer {

class UpgradeCandidate;

// Carries out the choice made about a previous installation: prepares the new installation's
// data folder and writes its user options, naming the CMM settings file it will use.
class SettingsUpgrade
{
public:
    enum UpgradeChoice : int { Use = 0, Ignore = 1 };
    enum CmmChoice : int { Activate = 0, Import = 1 };

    // candidate: the chosen previous installation, null when none is chosen. Failures are
    // kvo::Exceptions; deleting old files never fails.
    static void upgradeSettings(const UpgradeCandidate* candidate, int upgradeChoice, int cmmChoice,
                                const kvo::os::WindowsPath& targetDirectory);
};

} // namespace kvo::app::installer
