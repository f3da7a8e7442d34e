/*
 * Checks what the installer leaves in the target folder when it takes settings over from an
 * earlier installation, and what it must not touch elsewhere. Each test plants an installation,
 * finds its candidate and hands that to upgradeSettings with a choice (Use or Ignore) and a mode
 * (Import or Activate). The candidate can only be searched for once its files are written; some
 * tests change files or folders after the search to check that the upgrade looks again. Results
 * are read back from the disk, the new user options through the archive reader.
 */
#include "tests/app/installer/userdatafixture.h"
#include "tests/util/archivetesthelpers.h"

#include "kvo/app/installer/settingsupgrade.h"
#include "kvo/app/installer/upgradecandidates.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/exception.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

using installertest::ProductFolder;
using installertest::TargetFolder;
using installertest::UserDataTest;
using kvo::app::installer::SettingsUpgrade;
using kvo::app::installer::UpgradeCandidate;
using kvo::app::installer::UpgradeCandidates;
using kvo::os::WindowsPath;

namespace {

const WindowsPath installation(L"C:\\Program Files\\Orlane for Talvor");

class SettingsUpgradeTest : public UserDataTest
{
public:
    // The candidate found in that folder ("" for the legacy one in the installation directory).
    std::optional<UpgradeCandidate> candidateIn(const std::wstring& folder) const
    {
        const WindowsPath wanted = folder.empty() ? installation : WindowsPath(ProductFolder) + folder;
        for (const UpgradeCandidate& candidate : UpgradeCandidates::findCandidates(installation))
            if (candidate.getFolder() == wanted)
                return candidate;
        // A missing candidate is recorded as a failure here, but the test goes on until the
        // caller's ASSERT_TRUE keeps it from dereferencing an empty result.
        ADD_FAILURE() << "no candidate in the folder";
        return std::nullopt;
    }

    // The settings file that the user options in T name.
    std::wstring namedSettingsFile() const
    {
        const WindowsPath path = WindowsPath(TargetFolder) + std::wstring(L"OfTv.uopt");
        kvo::base::SmartItem<kvo::util::EncryptedZipArchive> archive(
            new kvo::util::EncryptedZipArchive(path, kvo::util::Archive::ReadOnly, false));
        // The path is read with the installer's own reader, so a comparison passes only if the
        // written archive can be opened and understood again.
        return kvo::app::installer::readSettingsFilePath(*archive, path).toWString();
    }

    std::string userSettingsXml() const
    {
        kvo::base::SmartItem<kvo::util::EncryptedZipArchive> archive(new kvo::util::EncryptedZipArchive(
            WindowsPath(TargetFolder) + std::wstring(L"OfTv.uopt"), kvo::util::Archive::ReadOnly, false));
        kvo::base::MemoryStream output(4096);
        archive->extractToStream(L"UserSettings.xml", output);
        // The XML is UTF-16LE; its markup and these names are ASCII.
        std::string text;
        // Dropping the zero bytes turns 61 00 into "a". Characters beyond ASCII would come out
        // broken, so the result is fit for searching but not for comparing whole documents.
        for (char c : archivetest::contentsOf(output))
            if (c != '\0')
                text += c;
        return text;
    }

    WindowsPath target(const wchar_t* name) const { return WindowsPath(TargetFolder) + std::wstring(name); }
};

} // namespace

TEST_F(SettingsUpgradeTest, IgnoreDeletesOnlyTheUserOptionsAndTheInterfaceSettings)
{
    // The second round has nothing to delete, since the first one removed both files, and must
    // still pass without an exception.
    for (const bool present : {true, false}) {
        const WindowsPath previous = addInstallation(L"1.4\\1.4.0");
        if (present) {
            writeBytes(target(L"OfTv.uopt"), "old options");
            writeBytes(target(L"OfTv.uiset"), "old interface");
        }
        writeBytes(target(L"Keep.txt"), "kept");
        const std::optional<UpgradeCandidate> candidate = candidateIn(L"1.4\\1.4.0");
        ASSERT_TRUE(candidate);
        SettingsUpgrade::upgradeSettings(&*candidate, SettingsUpgrade::Ignore, SettingsUpgrade::Import,
                                         WindowsPath(TargetFolder));
        EXPECT_FALSE(exists(target(L"OfTv.uopt"))) << present;
        EXPECT_FALSE(exists(target(L"OfTv.uiset"))) << present;
        EXPECT_EQ(readBytes(target(L"Keep.txt")), "kept");
        EXPECT_TRUE(exists(previous + std::wstring(L"OfTv.uopt")));
    }
}

TEST_F(SettingsUpgradeTest, LegacyImportCopiesTheSettingsAndCleansTheOldFolder)
{
    // The installation directory gets a settings file but no user options, so the options in the
    // target are newly made and have to name the copied file.
    writeCmmSettings(installation + std::wstring(L"Settings.cmm"));
    setTime(installation + std::wstring(L"Settings.cmm"), 1300000000);
    writeBytes(installation + std::wstring(L"Tools.calib"), "tools");
    writeBytes(installation + std::wstring(L"language.switch"), "de");
    writeBytes(installation + std::wstring(L"Orlane for Talvor.settings"), "old");
    const std::optional<UpgradeCandidate> legacy = candidateIn(L"");
    ASSERT_TRUE(legacy);

    SettingsUpgrade::upgradeSettings(&*legacy, SettingsUpgrade::Use, SettingsUpgrade::Import,
                                     WindowsPath(TargetFolder));

    EXPECT_EQ(namedSettingsFile(), target(L"Settings.cmm").toWString());
    EXPECT_EQ(readBytes(target(L"Settings.cmm")), readBytes(installation + std::wstring(L"Settings.cmm")));
    // The copy keeps its time: later searches order candidates by it.
    struct stat copied;
    ASSERT_EQ(::stat(native(target(L"Settings.cmm")).c_str(), &copied), 0);
    EXPECT_EQ(copied.st_mtime, 1300000000);
    EXPECT_EQ(readBytes(target(L"Tools.calib")), "tools");
    EXPECT_FALSE(exists(installation + std::wstring(L"language.switch")));
    EXPECT_FALSE(exists(installation + std::wstring(L"Orlane for Talvor.settings")));
    // The old settings file is copied, not moved; of the files planted beside it, the two
    // leftovers are the ones that must go.
    EXPECT_TRUE(exists(installation + std::wstring(L"Settings.cmm")));
    // The source has no interface settings, and their absence neither fails the import nor
    // produces an empty file.
    EXPECT_FALSE(exists(target(L"OfTv.uiset")));
}

TEST_F(SettingsUpgradeTest, ActivateCopiesNothingAndNamesTheOldFile)
{
    const WindowsPath previous = addInstallation(L"1.4\\1.4.0");
    writeBytes(previous + std::wstring(L"Tools.calib"), "tools");
    writeBytes(previous + std::wstring(L"OfTv.uiset"), "interface");
    const std::optional<UpgradeCandidate> candidate = candidateIn(L"1.4\\1.4.0");
    ASSERT_TRUE(candidate);

    SettingsUpgrade::upgradeSettings(&*candidate, SettingsUpgrade::Use, SettingsUpgrade::Activate,
                                     WindowsPath(TargetFolder));

    // Activate makes the new options point to CMM.cmm in the previous folder, so neither that file
    // nor the companion beside it is copied. The interface settings are copied all the same, as
    // the last check shows.
    EXPECT_EQ(namedSettingsFile(), (previous + std::wstring(L"CMM.cmm")).toWString());
    EXPECT_FALSE(exists(target(L"CMM.cmm")));
    EXPECT_FALSE(exists(target(L"Tools.calib")));
    // The previous user settings come along, the settings file element replaced.
    EXPECT_NE(userSettingsXml().find("language"), std::string::npos);
    EXPECT_EQ(readBytes(target(L"OfTv.uiset")), "interface");
}

TEST_F(SettingsUpgradeTest, NewUserOptionsHaveAPlainManifestAndEncryptedSettingsOfTheProduct)
{
    addInstallation(L"1.4\\1.4.0");
    const std::optional<UpgradeCandidate> candidate = candidateIn(L"1.4\\1.4.0");
    ASSERT_TRUE(candidate);
    SettingsUpgrade::upgradeSettings(&*candidate, SettingsUpgrade::Use, SettingsUpgrade::Import,
                                     WindowsPath(TargetFolder));

    // The whole maps are compared, so an additional entry in the archive fails the test just as a
    // wrong kind of entry does.
    EXPECT_EQ(archivetest::pythonEntries(native(target(L"OfTv.uopt"))),
              (std::map<std::string, std::string>{{"UserSettings.xml", "E"}, {"__manifest__.xml", "P"}}));
    // The source lies in the 1.4.0 folder, yet the comment carries 1.5.0-2: the XML is written
    // anew for the product being installed.
    EXPECT_NE(userSettingsXml().find("<!-- OfTv, 1.5.0-2 -->"), std::string::npos) << userSettingsXml();
    EXPECT_EQ(namedSettingsFile(), target(L"CMM.cmm").toWString());
}

TEST_F(SettingsUpgradeTest, ALinkAtTheUserOptionsIsReplacedAndItsTargetKept)
{
    addInstallation(L"1.4\\1.4.0");
    writeBytes(WindowsPath(L"C:\\Elsewhere\\victim.txt"), "untouched");
    makeFolder(WindowsPath(TargetFolder));
    ASSERT_EQ(::symlink(native(WindowsPath(L"C:\\Elsewhere\\victim.txt")).c_str(), native(target(L"OfTv.uopt")).c_str()),
              0);
    const std::optional<UpgradeCandidate> candidate = candidateIn(L"1.4\\1.4.0");
    ASSERT_TRUE(candidate);

    SettingsUpgrade::upgradeSettings(&*candidate, SettingsUpgrade::Use, SettingsUpgrade::Import,
                                     WindowsPath(TargetFolder));

    EXPECT_EQ(readBytes(WindowsPath(L"C:\\Elsewhere\\victim.txt")), "untouched");
    struct stat info;
    // lstat looks at the name itself. stat would follow a link and report the regular file behind
    // it, so a link left in place would pass.
    ASSERT_EQ(::lstat(native(target(L"OfTv.uopt")).c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(namedSettingsFile(), target(L"CMM.cmm").toWString());
}

TEST_F(SettingsUpgradeTest, ImportOverAnExistingFileFailsAndImportFromTheTargetRewritesTheOptions)
{
    addInstallation(L"1.4\\1.4.0");
    writeBytes(target(L"CMM.cmm"), "someone else's");
    const std::optional<UpgradeCandidate> older = candidateIn(L"1.4\\1.4.0");
    ASSERT_TRUE(older);
    // The target already has a CMM.cmm that is not the candidate's, and the import refuses instead
    // of overwriting it.
    EXPECT_THROW(SettingsUpgrade::upgradeSettings(&*older, SettingsUpgrade::Use, SettingsUpgrade::Import,
                                                  WindowsPath(TargetFolder)),
                 kvo::Exception);
    EXPECT_EQ(readBytes(target(L"CMM.cmm")), "someone else's");

    // The same version installed again: its own settings stay where they are.
    std::filesystem::remove(native(target(L"CMM.cmm")));
    // This installation is the target folder itself, so source and destination are one file. The
    // upgrade has to treat that apart: the rule against existing files would refuse it, and
    // copying a file onto itself could empty it.
    const WindowsPath same = addInstallation(L"1.5\\1.5.0");
    writeBytes(same + std::wstring(L"OfTv.uiset"), "interface");
    const std::string before = readBytes(same + std::wstring(L"CMM.cmm"));
    const std::optional<UpgradeCandidate> current = candidateIn(L"1.5\\1.5.0");
    ASSERT_TRUE(current);
    SettingsUpgrade::upgradeSettings(&*current, SettingsUpgrade::Use, SettingsUpgrade::Import,
                                     WindowsPath(TargetFolder));
    EXPECT_EQ(namedSettingsFile(), target(L"CMM.cmm").toWString());
    EXPECT_EQ(readBytes(target(L"CMM.cmm")), before);
    EXPECT_EQ(readBytes(target(L"OfTv.uiset")), "interface");
}

TEST_F(SettingsUpgradeTest, DamagedPreviousOptionsRaiseAnException)
{
    const WindowsPath previous = addInstallation(L"1.4\\1.4.0");
    const std::optional<UpgradeCandidate> candidate = candidateIn(L"1.4\\1.4.0");
    ASSERT_TRUE(candidate);
    // Replaced after the search: the settings file element now holds a text.
    kvo::base::SmartItem<kvo::base::Array> settings(new kvo::base::Array);
    settings->addWString(kvo::app::installer::SettingsFileIdentifier, L"C:\\x.cmm", kvo::Iid::none());
    writeUserOptionsArray(previous + std::wstring(L"OfTv.uopt"), settings);
    // The candidate was found with intact options, so the exception shows that the upgrade reads
    // the archive again. The failure must leave no options in the target.
    EXPECT_THROW(SettingsUpgrade::upgradeSettings(&*candidate, SettingsUpgrade::Use, SettingsUpgrade::Import,
                                                  WindowsPath(TargetFolder)),
                 kvo::Exception);
    EXPECT_FALSE(exists(target(L"OfTv.uopt")));
}

TEST_F(SettingsUpgradeTest, ALinkedFolderOnTheWayToTheTargetIsRefused)
{
    addInstallation(L"1.4\\1.4.0");
    const std::optional<UpgradeCandidate> candidate = candidateIn(L"1.4\\1.4.0");
    ASSERT_TRUE(candidate);
    // One file for each place the links lead to: with 1.5 linked, the target's options would be
    // Elsewhere\1.5.0\OfTv.uopt; with 1.5.0 linked, Elsewhere\OfTv.uopt.
    writeBytes(WindowsPath(L"C:\\Elsewhere\\1.5.0\\OfTv.uopt"), "victim");
    writeBytes(WindowsPath(L"C:\\Elsewhere\\OfTv.uopt"), "victim");
    const std::string product = native(WindowsPath(ProductFolder));
    // The version folder, or the target folder itself, leads elsewhere.
    for (const std::string link : {"/1.5", "/1.5/1.5.0"}) {
        std::filesystem::create_directories(product + "/1.5");
        // For the first link the folder just made is removed again, as its name must be free; for
        // the second it stays as the real parent.
        if (link == "/1.5")
            std::filesystem::remove(product + "/1.5");
        ASSERT_EQ(::symlink(native(WindowsPath(L"C:\\Elsewhere")).c_str(), (product + link).c_str()), 0) << link;
        // Use would write through the link and Ignore would delete through it, so both must
        // refuse.
        for (const int choice : {SettingsUpgrade::Use, SettingsUpgrade::Ignore}) {
            EXPECT_THROW(SettingsUpgrade::upgradeSettings(&*candidate, choice, SettingsUpgrade::Import,
                                                          WindowsPath(TargetFolder)),
                         kvo::Exception)
                << link << " " << choice;
        }
        // Removes the link only; what it leads to stays for the checks below and for the next
        // round.
        std::filesystem::remove(product + link);
        EXPECT_EQ(readBytes(WindowsPath(L"C:\\Elsewhere\\1.5.0\\OfTv.uopt")), "victim") << link;
        EXPECT_EQ(readBytes(WindowsPath(L"C:\\Elsewhere\\OfTv.uopt")), "victim") << link;
        // The three entries are the folder 1.5.0 and the two planted files; a file created through
        // the link would raise the count.
        EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(native(WindowsPath(L"C:\\Elsewhere"))),
                                std::filesystem::recursive_directory_iterator()),
                  3)
            << link;
    }
}
