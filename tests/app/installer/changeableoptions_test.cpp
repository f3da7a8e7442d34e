// User options that others than their owner may change (their mode, their ACL, or a folder on
// their way in which others may replace them) could have been written by any user of the group
// users: what they name is taken over only when every user of that group could read it. Options
// only their owner may change name what their owner could read, root's anything.
#include "tests/app/installer/userdatafixture.h"

#include "kvo/app/installer/settingsupgrade.h"
#include "kvo/app/installer/upgradecandidates.h"
#include "kvo/exception.h"
#include "tests/support/otheruser.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cwchar>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using installertest::ProductFolder;
using installertest::TargetFolder;
using installertest::UserDataTest;
using kvo::app::installer::SettingsUpgrade;
using kvo::app::installer::UpgradeCandidate;
using kvo::app::installer::UpgradeCandidates;
using kvo::os::WindowsPath;

namespace {

const WindowsPath installation(L"C:\\Program Files\\Orlane for Talvor");
constexpr uid_t Nobody = kvo::test::OtherUser;
// The default target of the options: a file that nobody but root can read, so a copy of it would
// show that the rule was not applied.
const wchar_t* const RootOnly = L"C:\\rootonly\\secret.cmm";

// A case is set up in a fixed order: the settings file, then options that only their owner may
// change, then the one step that opens something to others. The helpers below do these steps, and
// candidate looks up what the search makes of them.
class ChangeableOptions : public UserDataTest
{
public:
    // The three paths build on one another and are initialised in this order, so their
    // declarations must keep it.
    const WindowsPath versionFolder = WindowsPath(ProductFolder) + std::wstring(L"1.4");
    const WindowsPath optionsFolder = versionFolder + std::wstring(L"1.4.0");
    const WindowsPath options = optionsFolder + std::wstring(L"OfTv.uopt");

    // Settings with their rights, the folder that holds them root's with the mode given.
    WindowsPath settingsAt(const wchar_t* path, uid_t uid, gid_t gid, mode_t mode, mode_t folderMode) const
    {
        // The folder's mode is set after openFoldersTo, so the mode given is the one that stays.
        // The rights of the file come last, when nothing writes to it any more.
        const WindowsPath settings(path);
        writeCmmSettings(settings);
        openFoldersTo(settings);
        ::chmod(native(parentOf(settings)).c_str(), folderMode);
        setRights(settings, uid, gid, mode);
        return settings;
    }

    // Options that only their owner may change, naming the settings; their folders root's 0755.
    void writeOptions(const WindowsPath& settings, uid_t owner) const
    {
        // The options hold the path of the settings as text. Their mode 0644 lets nobody but the
        // owner write, which is the starting point that a row then changes.
        writeUserOptions(options, settings.toWString());
        openFoldersTo(options);
        setRights(options, owner, 0, 0644);
    }

    // Returns a copy of the candidate found in the options folder, or nothing when the search does
    // not list that folder.
    std::optional<UpgradeCandidate> candidate() const
    {
        for (const UpgradeCandidate& found : UpgradeCandidates::findCandidates(installation))
            if (found.getFolder() == optionsFolder)
                return found;
        return std::nullopt;
    }

    WindowsPath target(const wchar_t* name) const { return WindowsPath(TargetFolder) + std::wstring(name); }
};

// What is opened to others, and the settings the options name (root's file in root's own folder
// unless the row says otherwise).
struct Row
{
    const char* name;
    // Runs after the options are written, because writing them sets their rights anew and would
    // undo the change.
    std::function<void(ChangeableOptions&)> open;
    // True when the settings are to be copied, false when the candidate is to be listed without
    // them.
    bool taken;
    // Null stands for the file that only root can read.
    std::function<WindowsPath(ChangeableOptions&)> settings = nullptr;
    // The two rows with another owner name the same 0600 file of that owner and differ in one bit.
    // With options of 0664 any member of the group could have written the name, so it is not
    // taken. With 0644 the owner alone could, and the owner can read the file.
    uid_t owner = 0;
};

// File and folder both shut out everybody else, by the modes 0600 and 0700.
WindowsPath rootOnly(ChangeableOptions& t)
{
    return t.settingsAt(RootOnly, 0, 0, 0600, 0700);
}

// For rows where the rights that writeOptions sets are already the case to test.
void nothing(ChangeableOptions&) {}

void groupWritable(ChangeableOptions& t)
{
    t.setRights(t.options, 0, kvo::test::usersGroup(), 0664);
}

const std::vector<Row>& rows()
{
    // In an ACL the mask limits named users and groups: an entry rw- under the mask r-- grants
    // just reading, so that row is taken. A folder of mode 01777 is open to everyone, but its
    // sticky bit keeps others from renaming or deleting files they do not own, so the options
    // cannot be replaced. Without that bit the mode 0777 is enough to refuse, also on a folder
    // further up.
    static const std::vector<Row> table = {
        {"options only root may write", nothing, true},
        {"options the group users may write (664)", groupWritable, false},
        {"options with the users ACL, as the data folder gives them",
         [](ChangeableOptions& t) { t.setAcl(t.options, "u::rw-,g::r--,g:users:rw-,m::rw-,o::r--"); }, false},
        {"options an ACL entry lets another user write",
         [](ChangeableOptions& t) { t.setAcl(t.options, "u::rw-,u:65534:rw-,g::r--,m::rw-,o::r--"); }, false},
        {"options an ACL entry names, its mask letting nobody but the owner write",
         [](ChangeableOptions& t) { t.setAcl(t.options, "u::rw-,u:65534:rw-,g::r--,m::r--,o::r--"); }, true},
        {"options everyone may write (646)", [](ChangeableOptions& t) { ::chmod(t.native(t.options).c_str(), 0646); },
         false},
        {"the folder holding them, everyone may write",
         [](ChangeableOptions& t) { ::chmod(t.native(t.optionsFolder).c_str(), 0777); }, false},
        {"the folder holding them with the users ACL",
         [](ChangeableOptions& t) { t.setAcl(t.optionsFolder, "u::rwx,g::r-x,g:users:rwx,m::rwx,o::r-x"); }, false},
        {"the folder holding them sticky, everyone may write",
         [](ChangeableOptions& t) { ::chmod(t.native(t.optionsFolder).c_str(), 01777); }, true},
        {"the folder holding them another user's",
         [](ChangeableOptions& t) { t.setRights(t.optionsFolder, Nobody, 0, 0755); }, false},
        {"a folder above them, everyone may write",
         [](ChangeableOptions& t) { ::chmod(t.native(t.versionFolder).c_str(), 0777); }, false},
        {"the product folder with the users ACL",
         [](ChangeableOptions& t) {
             // This folder lies two levels above the one that holds the options, so the whole way
             // down to them counts.
             t.setAcl(WindowsPath(ProductFolder), "u::rwx,g::r-x,g:users:rwx,m::rwx,o::r-x");
         },
         false},
        {"group-writable options naming a file of the group users", groupWritable, true,
         [](ChangeableOptions& t) {
             // Mode 0640 shuts out users outside the group. The file is taken all the same,
             // because every member of users can read it.
             return t.settingsAt(L"C:\\Shared\\Settings.cmm", 0, kvo::test::usersGroup(), 0640, 0755);
         }},
        {"group-writable options naming a file everyone may read, in a folder only root may search",
         groupWritable, false,
         [](ChangeableOptions& t) { return t.settingsAt(L"C:\\rootonly\\Settings.cmm", 0, 0, 0644, 0700); }},
        {"group-writable options naming a file whose companion only root may read", groupWritable, false,
         [](ChangeableOptions& t) {
             const WindowsPath settings = t.settingsAt(L"C:\\Shared\\Settings.cmm", 0, 0, 0644, 0755);
             // The settings can be read by everyone, and just the file beside them cannot. That is
             // enough to refuse both, since the companion would be copied along with them.
             const WindowsPath companion = ChangeableOptions::parentOf(settings) + std::wstring(L"Tools.calib");
             t.writeBytes(companion, "tools");
             t.setRights(companion, 0, 0, 0600);
             return settings;
         }},
        {"group-writable options whose interface settings only root may read",
         [](ChangeableOptions& t) {
             // Here the file that others cannot read lies beside the options and not beside the
             // settings, which are open to everyone.
             groupWritable(t);
             const WindowsPath interface = t.optionsFolder + std::wstring(L"OfTv.uiset");
             t.writeBytes(interface, "interface");
             t.setRights(interface, 0, 0, 0600);
         },
         false, [](ChangeableOptions& t) { return t.settingsAt(L"C:\\Shared\\Settings.cmm", 0, 0, 0644, 0755); }},
        {"another user's group-writable options naming that user's own file",
         [](ChangeableOptions& t) { t.setRights(t.options, Nobody, kvo::test::usersGroup(), 0664); }, false,
         [](ChangeableOptions& t) { return t.settingsAt(L"C:\\Shared\\Settings.cmm", Nobody, 0, 0600, 0755); },
         Nobody},
        {"another user's options only that user may write, naming that user's own file", nothing, true,
         [](ChangeableOptions& t) { return t.settingsAt(L"C:\\Shared\\Settings.cmm", Nobody, 0, 0600, 0755); },
         Nobody},
    };
    return table;
}

} // namespace

TEST_F(ChangeableOptions, WhatChangeableOptionsNameIsTakenOnlyWhenEveryUserOfTheGroupUsersCouldReadIt)
{
    // The rows give files to this group and name it in ACLs, so without it they could not be set
    // up.
    if (!::getgrnam("users"))
        GTEST_SKIP() << "no group users on this system";
    for (const Row& row : rows()) {
        SCOPED_TRACE(row.name);
        kvo::test::TempDir fresh;  // drive C of its own for each row
        const WindowsPath settings = row.settings ? row.settings(*this) : rootOnly(*this);
        // Options are written after the settings, whose path they hold, and before the row's own
        // change of rights.
        writeOptions(settings, row.owner);
        row.open(*this);
        const std::optional<UpgradeCandidate> found = candidate();
        // The candidate is found in both cases. A refusal shows in its state and in the empty
        // settings path, and not by its absence from the list.
        ASSERT_TRUE(found);
        // Not taken, the candidate says so as for a file its reader cannot read.
        EXPECT_EQ(found->getState(), row.taken ? UpgradeCandidate::Usable : UpgradeCandidate::LocationUnknown);
        EXPECT_EQ(found->getSettingsFile().toWString().empty(), !row.taken);

        // A candidate that was refused by the search does not make the upgrade fail. The call ends
        // normally and the settings are just not copied.
        EXPECT_NO_THROW(SettingsUpgrade::upgradeSettings(&*found, SettingsUpgrade::Use, SettingsUpgrade::Import,
                                                         WindowsPath(TargetFolder)));
        WindowsPath name;
        // The copy keeps the bare file name, so C:\Shared\Settings.cmm is looked for as
        // Settings.cmm in the target folder.
        name.setToNameOf(settings);
        const WindowsPath copy = WindowsPath(TargetFolder) + name;
        if (row.taken) {
            ASSERT_TRUE(exists(copy));
            EXPECT_EQ(readBytes(copy), readBytes(settings));
        } else {
            EXPECT_FALSE(exists(copy));
            // The files that go with the settings must stay out too, for rows where one of them is
            // the reason for the refusal.
            EXPECT_FALSE(exists(target(L"Tools.calib")));
            EXPECT_FALSE(exists(target(L"OfTv.uiset")));
        }
    }
}

// Options that change between the search and the upgrade are judged again as they are read.
TEST_F(ChangeableOptions, OptionsOpenedToOthersAfterTheSearchStopTheUpgradeBeforeTheFirstCopy)
{
    if (!::getgrnam("users"))
        GTEST_SKIP() << "no group users on this system";
    for (const Row& row : rows()) {
        // Rows that are taken have nothing to stop, because their change lets nobody else replace
        // the options.
        if (row.taken)
            continue;
        SCOPED_TRACE(row.name);
        kvo::test::TempDir fresh;
        const WindowsPath settings = row.settings ? row.settings(*this) : rootOnly(*this);
        writeOptions(settings, row.owner);
        const std::optional<UpgradeCandidate> found = candidate();
        ASSERT_TRUE(found);
        // At this point only the owner may change the options, and that owner can read what they
        // name, so the search accepts every row.
        ASSERT_EQ(found->getState(), UpgradeCandidate::Usable);
        // The rights change after the search, while the candidate found still says Usable. The
        // upgrade therefore cannot rely on that state.
        row.open(*this);
        // Unlike a candidate refused from the start, this one ends in an exception, because the
        // caller was told it could be used.
        EXPECT_THROW(SettingsUpgrade::upgradeSettings(&*found, SettingsUpgrade::Use, SettingsUpgrade::Import,
                                                      WindowsPath(TargetFolder)),
                     kvo::Exception);
        // These are the settings under either name a row uses, their companion, the options and
        // the interface settings. None of them may be there, which shows that the check comes
        // before the first copy and leaves no half-finished upgrade.
        for (const wchar_t* name : {L"secret.cmm", L"Settings.cmm", L"Tools.calib", L"OfTv.uopt", L"OfTv.uiset"})
            EXPECT_FALSE(exists(target(name))) << std::string(name, name + std::wcslen(name));
    }
}
