// Root takes over from user options only what their owner could read: the settings file and its
// companion must be readable by that user, every folder on the way searchable, and a copy is never
// open to more users than its source.
#include "tests/app/installer/userdatafixture.h"

#include "kvo/app/installer/settingsupgrade.h"
#include "kvo/app/installer/upgradecandidates.h"
#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using installertest::ProductFolder;
using installertest::TargetFolder;
using installertest::UserDataTest;
using installertest::aclText;
using kvo::app::installer::SettingsUpgrade;
using kvo::app::installer::UpgradeCandidate;
using kvo::app::installer::UpgradeCandidates;
using kvo::os::WindowsPath;

namespace {

const WindowsPath installation(L"C:\\Program Files\\Orlane for Talvor");
// The ACL text in rows() spells this number out as u:65534, so the two have to change together.
constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

// Uses lstat, so a link is described itself and not followed. A failed call records a test failure
// and still returns, with all fields zero, because a function with a return value cannot use a
// fatal assertion.
struct stat statOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

class ReaderRights : public UserDataTest
{
public:
    // The folder of the user options, which belong to the other user.
    const WindowsPath optionsFolder = WindowsPath(ProductFolder) + std::wstring(L"1.4\\1.4.0");

    // Goes through the candidates the search reports and keeps the one in optionsFolder. Finding
    // none is no failure here; the result is empty, and the calling test asserts on it before
    // dereferencing.
    std::optional<UpgradeCandidate> candidate() const
    {
        for (const UpgradeCandidate& found : UpgradeCandidates::findCandidates(installation))
            if (found.getFolder() == optionsFolder)
                return found;
        return std::nullopt;
    }

    // User options of the other user naming the settings file.
    void writeOptionsOfNobody(const WindowsPath& settings) const
    {
        const WindowsPath options = optionsFolder + std::wstring(L"OfTv.uopt");
        writeUserOptions(options, settings.toWString());
        openFoldersTo(options);
        // The owner set here decides whose rights count. The options themselves are readable by
        // everyone, so the outcome depends on the rights of the files they name and of the folders
        // on the way.
        setRights(options, Nobody, NoGroup, 0644);
    }

    WindowsPath target(const wchar_t* name) const { return WindowsPath(TargetFolder) + std::wstring(name); }
};

// A settings file (and perhaps its companion) with its rights, and whether the other user can
// read what it names.
struct Row
{
    const char* name;
    std::function<WindowsPath(ReaderRights&)> plant;
    bool readable;
};

// Writes a settings file first and sets the rights around it afterwards. The chmod follows
// openFoldersTo so that folderMode has the last word, and it applies to the direct parent only.
WindowsPath settingsAt(ReaderRights& test, const wchar_t* path, uid_t uid, gid_t gid, mode_t mode,
                       mode_t folderMode = 0755)
{
    const WindowsPath settings(path);
    test.writeCmmSettings(settings);
    test.openFoldersTo(settings);
    ::chmod(test.native(ReaderRights::parentOf(settings)).c_str(), folderMode);
    test.setRights(settings, uid, gid, mode);
    return settings;
}

// The companion lies beside the settings under the fixed name Tools.calib, which the tests use
// again to look for it at the source and in the target.
void companionOf(ReaderRights& test, const WindowsPath& settings, uid_t uid, gid_t gid, mode_t mode)
{
    const WindowsPath companion = ReaderRights::parentOf(settings) + std::wstring(L"Tools.calib");
    test.writeBytes(companion, "tools of the settings");
    test.setRights(companion, uid, gid, mode);
}

// The unreadable rows separate the causes: a closed file in a searchable folder (0600 in 0755), a
// readable file behind a closed folder (0644 in 0700), and a readable file with a closed
// companion. The readable rows go through owner, group, other and ACL rights in turn.
const std::vector<Row>& rows()
{
    static const std::vector<Row> table = {
        {"root's own file in root's folder",
         [](ReaderRights& t) { return settingsAt(t, L"C:\\root\\cmm\\Settings.cmm", 0, 0, 0600, 0700); }, false},
        {"root's own file beside the options",
         [](ReaderRights& t) {
             return settingsAt(t, L"C:\\ProgramData\\Orlane for Talvor\\1.4\\1.4.0\\Root.cmm", 0, 0, 0600);
         },
         false},
        {"a readable file in a folder the owner cannot search",
         [](ReaderRights& t) { return settingsAt(t, L"C:\\root\\cmm\\Settings.cmm", 0, 0, 0644, 0700); }, false},
        {"a readable file whose companion only root may read",
         [](ReaderRights& t) {
             const WindowsPath settings = settingsAt(t, L"C:\\Shared\\Settings.cmm", 0, 0, 0644);
             companionOf(t, settings, 0, 0, 0600);
             return settings;
         },
         false},
        {"the owner's own file and companion",
         [](ReaderRights& t) {
             const WindowsPath settings = settingsAt(t, L"C:\\Shared\\Settings.cmm", Nobody, NoGroup, 0600);
             companionOf(t, settings, Nobody, NoGroup, 0600);
             return settings;
         },
         true},
        {"a file of the owner's group",
         [](ReaderRights& t) { return settingsAt(t, L"C:\\Shared\\Settings.cmm", 0, NoGroup, 0640); }, true},
        {"a file everyone may read",
         [](ReaderRights& t) {
             const WindowsPath settings = settingsAt(t, L"C:\\Shared\\Settings.cmm", 0, 0, 0644);
             companionOf(t, settings, 0, 0, 0644);
             return settings;
         },
         true},
        {"a file an ACL entry lets the owner read",
         [](ReaderRights& t) {
             const WindowsPath settings = settingsAt(t, L"C:\\Shared\\Settings.cmm", 0, 0, 0600);
             // The file starts as root's with 0600, and the entry for user 65534 opens it. With an
             // ACL the group bits of the mode show the mask, so stat reports 0640 although the
             // group entry grants nothing. The mode alone therefore cannot tell who may read.
             t.setAcl(settings, "u::rw-,u:65534:r--,g::---,m::r--,o::---");
             return settings;
         },
         true},
    };
    return table;
}

} // namespace

TEST_F(ReaderRights, OnlyWhatTheOwnerOfTheOptionsCouldReadIsTakenOver)
{
    for (const Row& row : rows()) {
        kvo::test::TempDir fresh;   // drive C of its own for each row
        const WindowsPath settings = row.plant(*this);
        writeOptionsOfNobody(settings);
        const std::optional<UpgradeCandidate> found = candidate();
        ASSERT_TRUE(found) << row.name;
        // An unreadable settings file does not drop the candidate from the search; its location is
        // reported as unknown, and the upgrade below must then run without an exception and copy
        // nothing.
        EXPECT_EQ(found->getState(), row.readable ? UpgradeCandidate::Usable : UpgradeCandidate::LocationUnknown)
            << row.name;

        EXPECT_NO_THROW(SettingsUpgrade::upgradeSettings(&*found, SettingsUpgrade::Use, SettingsUpgrade::Import,
                                                         WindowsPath(TargetFolder)))
            << row.name;
        const WindowsPath copy = target(L"Settings.cmm");
        const WindowsPath companion = parentOf(settings) + std::wstring(L"Tools.calib");
        if (!row.readable) {
            EXPECT_FALSE(exists(copy)) << row.name;
            EXPECT_FALSE(exists(target(L"Tools.calib"))) << row.name;
            continue;
        }
        ASSERT_TRUE(exists(copy)) << row.name;
        EXPECT_EQ(readBytes(copy), readBytes(settings)) << row.name;
        // The copy is open to no more users than its source.
        for (const auto& [source, copied] : {std::make_pair(settings, copy),
                                             std::make_pair(companion, target(L"Tools.calib"))}) {
            // Some rows plant no companion, and then there is nothing to compare.
            if (!exists(source))
                continue;
            const struct stat from = statOf(native(source));
            const struct stat to = statOf(native(copied));
            EXPECT_EQ(to.st_uid, from.st_uid) << row.name;
            EXPECT_EQ(to.st_gid, from.st_gid) << row.name;
            // Execute bits of the source are dropped, while 07777 on the left also rules out
            // setuid, setgid and sticky bits on the copy. For the ACL row, 0640 & 0666 stays 0640.
            EXPECT_EQ(to.st_mode & 07777, from.st_mode & 0666) << row.name << " " << std::oct << (to.st_mode & 07777);
            EXPECT_EQ(aclText(native(copied)), aclText(native(source))) << row.name;
        }
    }
}

TEST_F(ReaderRights, AFileClosedToTheOwnerAfterTheSearchIsNotCopied)
{
    const WindowsPath settings = settingsAt(*this, L"C:\\Shared\\Settings.cmm", 0, 0, 0644);
    companionOf(*this, settings, 0, 0, 0644);
    writeOptionsOfNobody(settings);
    const WindowsPath interface = optionsFolder + std::wstring(L"OfTv.uiset");
    writeBytes(interface, "interface settings");
    setRights(interface, 0, 0, 0644);
    // The search runs while all three files are open, and this one result is used throughout the
    // test. The upgrade therefore has to look at the rights again when it copies.
    const std::optional<UpgradeCandidate> found = candidate();
    ASSERT_TRUE(found);
    ASSERT_EQ(found->getState(), UpgradeCandidate::Usable);

    // One file at a time is closed and then reopened at the end of the round, so each refusal
    // comes from that file alone. None of the four targets may be left behind, even those whose
    // source was readable.
    for (const WindowsPath& closed : {settings, parentOf(settings) + std::wstring(L"Tools.calib"), interface}) {
        setRights(closed, 0, 0, 0600);
        EXPECT_THROW(SettingsUpgrade::upgradeSettings(&*found, SettingsUpgrade::Use, SettingsUpgrade::Import,
                                                      WindowsPath(TargetFolder)),
                     kvo::Exception);
        EXPECT_FALSE(exists(target(L"Settings.cmm")));
        EXPECT_FALSE(exists(target(L"Tools.calib")));
        EXPECT_FALSE(exists(target(L"OfTv.uopt")));
        EXPECT_FALSE(exists(target(L"OfTv.uiset")));
        setRights(closed, 0, 0, 0644);
    }
    // Open again, all three are taken over.
    SettingsUpgrade::upgradeSettings(&*found, SettingsUpgrade::Use, SettingsUpgrade::Import, WindowsPath(TargetFolder));
    // Getting here with the same candidate also shows that the refused attempts left nothing in
    // the target that stands in the way of the copy.
    EXPECT_EQ(readBytes(target(L"OfTv.uiset")), "interface settings");
    EXPECT_EQ(readBytes(target(L"Tools.calib")), readBytes(parentOf(settings) + std::wstring(L"Tools.calib")));
}
