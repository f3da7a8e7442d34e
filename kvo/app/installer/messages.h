// kvo/app/installer/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::app::installer {

// The installer's catalogue. Append new entries; keep msg::byNumber's table complete.
inline constexpr LogNamespace NS_kvo_app_installer{95, "NS_kvo_app_installer"};

// Messages; a text that begins with U+E000 is never translated.
namespace msg {

inline constexpr LogMessage SettingsFileMightBecomeUnusable{
    1,
    L"It might be possible that the CMM settings file '[%1|settings filename]'\nwill become unusable for previous "
    L"versions of Orlane for Talvor.",
    &NS_kvo_app_installer};
inline constexpr LogMessage SettingsFilenameExists{2, L"The settings filename '[%1|settings filename]' already exists.",
                                                   &NS_kvo_app_installer};
inline constexpr LogMessage SettingsFileInDefaultDirectory{
    3, L"'[%1|settings filename]' is already in the default directory.", &NS_kvo_app_installer};
inline constexpr LogMessage DirectoryNotWritable{4, L"Installation directory '[%1|directory]' is not writable.",
                                                 &NS_kvo_app_installer};
// Causes the installation page adds to a failure while it installs the payload's files.
inline constexpr LogMessage EntryNotInstalled{
    5, L"The file '[%1|entry]' of the installer could not be installed as '[%2|file]'.", &NS_kvo_app_installer};
inline constexpr LogMessage InstallerFileDamaged{6, L"The installer file '[%1|installer file]' is damaged.",
                                                 &NS_kvo_app_installer};
// Checks of our own on previous installations' files and the script's links; developer texts.
inline constexpr LogMessage UnexpectedEntryClass{
    101, L"\uE000The entry '[%1|entry]' of '[%2|archive]' holds [%3|found class] instead of [%4|expected class].",
    &NS_kvo_app_installer};
inline constexpr LogMessage NotARegularFile{102, L"\uE000'[%1|path]' is not a regular file.", &NS_kvo_app_installer};
inline constexpr LogMessage PathLeavesItsFolder{103, L"\uE000The path '[%1|path]' leaves its folder.",
                                                &NS_kvo_app_installer};
inline constexpr LogMessage UnexpectedLinkClass{
    104, L"\uE000The link [%1|index] of the install script holds [%2|found class] instead of a link.",
    &NS_kvo_app_installer};

// Files below folders other users can write, reached without following a link.
inline constexpr LogMessage CouldNotOpenFolder{105, L"\uE000Could not open the folder '[%1|path]'.",
                                               &NS_kvo_app_installer};
inline constexpr LogMessage CouldNotReadFile{106, L"\uE000Could not read '[%1|path]'.", &NS_kvo_app_installer};
inline constexpr LogMessage CouldNotWriteFile{107, L"\uE000Could not write '[%1|path]'.", &NS_kvo_app_installer};
inline constexpr LogMessage FolderNotOwned{
    108, L"\uE000The folder '[%1|path]' is a link or does not belong to the installing user.", &NS_kvo_app_installer};
// Root takes over only what the user whose options name a file could read.
inline constexpr LogMessage NotReadableByOwner{
    109, L"\uE000The user [%2|uid] whose options name '[%1|path]' may not read it.", &NS_kvo_app_installer};
// Where others may change the options, what they name must be open to every user of the group users.
inline constexpr LogMessage NotReadableByEveryUser{
    110, L"\uE000Others may change the options that name '[%1|path]', and not every user of the group users may read it.",
    &NS_kvo_app_installer};

// The message with that number, null when the catalogue has none.
const LogMessage* byNumber(int number);

} // namespace msg

// Class names.
inline constexpr LogName CLS_InstallationWizard{"CLS_InstallationWizard", &NS_kvo_app_installer};
inline constexpr LogName CLS_UpgradeOfTvPage{"CLS_UpgradeOfTvPage", &NS_kvo_app_installer};
inline constexpr LogName CLS_InstallationPage{"CLS_InstallationPage", &NS_kvo_app_installer};
inline constexpr LogName CLS_LinkPage{"CLS_LinkPage", &NS_kvo_app_installer};
inline constexpr LogName CLS_UpgradeCandidate{"CLS_UpgradeCandidate", &NS_kvo_app_installer};
inline constexpr LogName CLS_SettingsUpgrade{"CLS_SettingsUpgrade", &NS_kvo_app_installer};

// Function names.
inline constexpr LogName FNC_validateCurrentPage{"FNC_validateCurrentPage", &NS_kvo_app_installer};
inline constexpr LogName FNC_checkCanGoToNextPage{"FNC_checkCanGoToNextPage", &NS_kvo_app_installer};
inline constexpr LogName FNC_UpgradeCandidate{"FNC_UpgradeCandidate", &NS_kvo_app_installer};
inline constexpr LogName FNC_findCandidates{"FNC_findCandidates", &NS_kvo_app_installer};
inline constexpr LogName FNC_upgradeSettings{"FNC_upgradeSettings", &NS_kvo_app_installer};
inline constexpr LogName FNC_copyRegularFile{"FNC_copyRegularFile", &NS_kvo_app_installer};
inline constexpr LogName FNC_createLinks{"FNC_createLinks", &NS_kvo_app_installer};
inline constexpr LogName FNC_copyFiles{"FNC_copyFiles", &NS_kvo_app_installer};
inline constexpr LogName FNC_findInstallFile{"FNC_findInstallFile", &NS_kvo_app_installer};
inline constexpr LogName FNC_configureCommonDataDirectory{"FNC_configureCommonDataDirectory", &NS_kvo_app_installer};
inline constexpr LogName FNC_loadScript{"FNC_loadScript", &NS_kvo_app_installer};

} // namespace kvo::app::installer
