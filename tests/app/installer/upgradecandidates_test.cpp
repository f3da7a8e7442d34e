/*
 * Builds small Windows-like data trees through the fixture and checks what the upgrade search
 * makes of them. Version folders below the product folder and the legacy settings file become
 * candidates, whose state tells how far the search got with their settings file. The resulting
 * list then feeds the sort orders and the question whether the user must decide. The order tests
 * for versions build their candidates directly and touch no files, while the others search anew
 * after preparing their tree.
 */
#include "tests/app/installer/userdatafixture.h"

#include "kvo/app/installer/upgradecandidates.h"
#include "kvo/developmentphase.h"
#include "kvo/productversion.h"
#include "kvo/releasestate.h"
#include "kvo/translate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using installertest::CmmFile;
using installertest::ProductFolder;
using installertest::UserDataTest;
using kvo::ProductVersion;
using kvo::VersionNumber;
using kvo::app::installer::UpgradeCandidate;
using kvo::app::installer::UpgradeCandidates;
using kvo::os::WindowsPath;

namespace {

// The candidates by their folder below the product folder ("" for the installation directory).
std::map<std::wstring, UpgradeCandidate> byFolder(const UpgradeCandidates::List& candidates)
{
    std::map<std::wstring, UpgradeCandidate> found;
    // Ends in a separator, so a folder that merely starts with the product folder's name does not
    // match.
    const std::wstring prefix = std::wstring(ProductFolder) + L"\\";
    for (const UpgradeCandidate& candidate : candidates) {
        std::wstring folder = candidate.getFolder().toWString();
        // "C:\ProgramData\Orlane for Talvor\1.5\1.5.0" becomes "1.5\1.5.0". Everything outside the
        // product folder becomes the empty key.
        folder = folder.compare(0, prefix.size(), prefix) == 0 ? folder.substr(prefix.size()) : L"";
        // emplace keeps the first of two candidates with equal keys, so they count once in the
        // size checks.
        found.emplace(folder, candidate);
    }
    return found;
}

// The fourth part is 0 because a folder name such as "1.5.0" does not carry it: folderVersion(5)
// is 1.5.0.0.
ProductVersion folderVersion(uint8_t release, uint8_t modification = 0)
{
    return ProductVersion(2, VersionNumber(1, release, modification, 0), 2008, 2008, kvo::DevelopmentPhase::Gamma,
                          kvo::ReleaseState::Release);
}

} // namespace

TEST_F(UserDataTest, CandidatesBelowTheProductFolderGetTheirStates)
{
    const WindowsPath product(ProductFolder);
    const WindowsPath installation(L"C:\\Program Files\\Orlane for Talvor");
    // Usable, in a version folder two levels down.
    const WindowsPath usable = addInstallation(L"1.5\\1.5.0");
    // Ignored: not in a version folder.
    addInstallation(L"backup");
    // A relative settings path is resolved against the archive's own folder.
    writeCmmSettings(product + std::wstring(L"1.4\\1.4.0\\sub\\Rel.cmm"));
    // Resolved from "1.4\1.4.0", this gives the file written just above; the expected table lists
    // the full path.
    writeUserOptions(product + std::wstring(L"1.4\\1.4.0\\OfTv.uopt"), L"sub\\Rel.cmm");
    // The settings file is missing.
    writeUserOptions(product + std::wstring(L"1.3\\1.3.0\\OfTv.uopt"), L"C:\\Gone\\Settings.cmm");
    // The settings file is no ZIP.
    writeBytes(product + std::wstring(L"1.3\\1.3.1\\Bad.cmm"), "not a zip archive at all");
    writeUserOptions(product + std::wstring(L"1.3\\1.3.1\\OfTv.uopt"), L"Bad.cmm");
    // User options with data newer than this program.
    writeCmmSettings(product + std::wstring(L"1.8\\1.8.0\\CMM.cmm"));
    // Here the options themselves are too new, so the path in them is not used and the state is
    // LocationUnknown, although the settings file exists.
    writeUserOptions(product + std::wstring(L"1.8\\1.8.0\\OfTv.uopt"), L"CMM.cmm", VersionNumber(1, 8, 0, 2));
    // A settings file with newer data: its serial number is still read.
    CmmFile newer;
    newer.suffix = L"A007";
    newer.dataVrm = VersionNumber(1, 8, 0, 2);
    writeCmmSettings(product + std::wstring(L"1.6\\1.6.0\\CMM.cmm"), newer);
    // These options have the default data version and only the settings file is newer, so its path
    // is known and the state is NewerVersion.
    writeUserOptions(product + std::wstring(L"1.6\\1.6.0\\OfTv.uopt"), L"CMM.cmm");
    // A path that climbs out of its folder, and one naming a link.
    writeCmmSettings(product + std::wstring(L"Other.cmm"));
    // From "1.2\1.2.0" the two steps up reach the product folder, where Other.cmm exists. The path
    // is therefore turned down for climbing, not because the file is missing.
    writeUserOptions(product + std::wstring(L"1.2\\1.2.0\\OfTv.uopt"), L"..\\..\\Other.cmm");
    makeFolder(product + std::wstring(L"1.2\\1.2.1"));
    // The link leads to the same valid settings file, so only its being a link can explain the
    // expected LocationUnknown.
    ASSERT_EQ(::symlink(native(product + std::wstring(L"Other.cmm")).c_str(),
                        native(product + std::wstring(L"1.2\\1.2.1\\Link.cmm")).c_str()),
              0);
    writeUserOptions(product + std::wstring(L"1.2\\1.2.1\\OfTv.uopt"), L"Link.cmm");
    // A "cmm.xml" whose capability record is of another class.
    CmmFile foreign;
    foreign.foreignCapability = true;
    writeCmmSettings(product + std::wstring(L"1.1\\1.1.0\\CMM.cmm"), foreign);
    writeUserOptions(product + std::wstring(L"1.1\\1.1.0\\OfTv.uopt"), L"CMM.cmm");
    // A folder name the version constructor refuses is skipped.
    addInstallation(L"1.5.0-3 RC1");
    // The legacy settings in the installation folder.
    writeCmmSettings(installation + std::wstring(L"Settings.cmm"));

    const auto found = byFolder(UpgradeCandidates::findCandidates(installation));
    // One row per expected candidate. The serial number is filled in only where the settings could
    // be read far enough, which includes those with newer data.
    const struct
    {
        const wchar_t* folder;
        int state;
        const wchar_t* settingsFile;  // null: empty
        const wchar_t* serial;
    } cases[] = {
        {L"1.5\\1.5.0", UpgradeCandidate::Usable, L"C:\\ProgramData\\Orlane for Talvor\\1.5\\1.5.0\\CMM.cmm",
         L"RW220150100-A123"},
        {L"1.4\\1.4.0", UpgradeCandidate::Usable, L"C:\\ProgramData\\Orlane for Talvor\\1.4\\1.4.0\\sub\\Rel.cmm",
         L"RW220150100-A123"},
        {L"1.3\\1.3.0", UpgradeCandidate::NotFound, L"C:\\Gone\\Settings.cmm", L""},
        {L"1.3\\1.3.1", UpgradeCandidate::Corrupt, L"C:\\ProgramData\\Orlane for Talvor\\1.3\\1.3.1\\Bad.cmm", L""},
        {L"1.8\\1.8.0", UpgradeCandidate::LocationUnknown, nullptr, L""},
        {L"1.6\\1.6.0", UpgradeCandidate::NewerVersion, L"C:\\ProgramData\\Orlane for Talvor\\1.6\\1.6.0\\CMM.cmm",
         L"RW220150100-A007"},
        {L"1.2\\1.2.0", UpgradeCandidate::LocationUnknown, nullptr, L""},
        {L"1.2\\1.2.1", UpgradeCandidate::LocationUnknown, nullptr, L""},
        {L"1.1\\1.1.0", UpgradeCandidate::Corrupt, L"C:\\ProgramData\\Orlane for Talvor\\1.1\\1.1.0\\CMM.cmm", L""},
        {L"", UpgradeCandidate::Usable, L"C:\\Program Files\\Orlane for Talvor\\Settings.cmm", L"RW220150100-A123"},
    };
    // Catches surplus candidates that the lookups below would not notice, such as "backup" or
    // "1.5.0-3 RC1".
    EXPECT_EQ(found.size(), std::size(cases));
    for (const auto& c : cases) {
        const auto at = found.find(c.folder);
        ASSERT_NE(at, found.end()) << c.folder;
        const UpgradeCandidate& candidate = at->second;
        EXPECT_EQ(candidate.getState(), c.state) << c.folder;
        EXPECT_EQ(candidate.getSettingsFile().toWString(), c.settingsFile ? c.settingsFile : L"") << c.folder;
        EXPECT_EQ(candidate.getSerialNumber(), c.serial) << c.folder;
        // A time is expected just where a settings file was really reached. NotFound and
        // LocationUnknown never get that far and have none.
        EXPECT_EQ(candidate.getFileTime().isValid(),
                  c.state == UpgradeCandidate::Usable || c.state == UpgradeCandidate::Corrupt
                      || c.state == UpgradeCandidate::NewerVersion)
            << c.folder;
        EXPECT_EQ(candidate.isLegacy(), std::wstring(c.folder).empty()) << c.folder;
    }
    // The legacy file lies in no version folder from which a version could be read, so it is
    // expected to have the fixed 1.2.0.0.
    EXPECT_EQ(found.at(L"").getVersion(),
              ProductVersion(2, VersionNumber(1, 2, 0, 0), 2008, 2008, kvo::DevelopmentPhase::Gamma, 0));
    EXPECT_EQ(found.at(L"1.5\\1.5.0").getVersion(), folderVersion(5));

    // Candidates without a file time sort after every one with a time.
    UpgradeCandidates::List byTime = UpgradeCandidates::findCandidates(installation);
    std::sort(byTime.begin(), byTime.end(), UpgradeCandidates::isNewerFile);
    // Splits the sorted list at the first candidate without a time; one with a time after that
    // point would break the order.
    const auto firstWithoutTime = std::find_if(byTime.begin(), byTime.end(),
                                               [](const UpgradeCandidate& c) { return !c.getFileTime().isValid(); });
    EXPECT_TRUE(std::all_of(firstWithoutTime, byTime.end(),
                            [](const UpgradeCandidate& c) { return !c.getFileTime().isValid(); }));
    // Shows that candidates with a time do stand in front, so the check above is not met by a list
    // in which none has one.
    EXPECT_NE(firstWithoutTime, byTime.begin());
}

TEST_F(UserDataTest, NoProductFolderAndNoLegacyFileGiveNoCandidates)
{
    EXPECT_TRUE(UpgradeCandidates::findCandidates(WindowsPath(L"C:\\Program Files\\Orlane for Talvor")).empty());
    // An empty list needs no decision. The table test further down relies on knowing this and
    // rules out empty lists first.
    EXPECT_FALSE(UpgradeCandidates::needsDecision({}));
}

TEST_F(UserDataTest, TheTargetDataDirectoryIsTheInstalledVersionsFolder)
{
    EXPECT_EQ(UpgradeCandidates::getTargetDataDirectory().toWString(), installertest::TargetFolder);
    // The installed 1.5.0.2 compares as the folder name "1.5.0" reads back.
    EXPECT_EQ(UpgradeCandidates::getInstalledDataVersion(), folderVersion(5));
}

TEST_F(UserDataTest, DecisionIsNeededUnlessTheInstalledVersionsOwnSettingsAreFound)
{
    const WindowsPath installation(L"C:\\Program Files\\Orlane for Talvor");
    const WindowsPath product(ProductFolder);
    // The rows vary three things: the version, whether the newest settings file lies in its own
    // version folder, and whether the candidate is a legacy one.
    const struct
    {
        const char* name;
        // Receives the fixture as an argument and runs inside the loop, after the trees of the
        // previous row have been removed.
        std::function<void(UserDataTest&)> build;
        bool needed;
    } cases[] = {
        {"one usable of the installed version", [](UserDataTest& t) { t.addInstallation(L"1.5\\1.5.0"); }, false},
        {"one usable of an older version", [](UserDataTest& t) { t.addInstallation(L"1.4\\1.4.0"); }, true},
        {"a lone legacy candidate",
         [&](UserDataTest& t) { t.writeCmmSettings(installation + std::wstring(L"Settings.cmm")); }, true},
        {"two of the installed version, the newest in its own folder",
         [&](UserDataTest& t) {
             // File times decide which settings are the newest: 2000000 is later than 1000000, so
             // the folder "1.5\1.5.0" wins here.
             t.setTime(t.addInstallation(L"old\\1.5.0") + std::wstring(L"CMM.cmm"), 1000000);
             t.setTime(t.addInstallation(L"1.5\\1.5.0") + std::wstring(L"CMM.cmm"), 2000000);
         },
         false},
        {"two of an older version, the newest in its own folder",
         [&](UserDataTest& t) {
             // The same layout as the row before with an older version, which alone turns the
             // answer to true.
             t.setTime(t.addInstallation(L"old\\1.4.0") + std::wstring(L"CMM.cmm"), 1000000);
             t.setTime(t.addInstallation(L"1.4\\1.4.0") + std::wstring(L"CMM.cmm"), 2000000);
         },
         true},
        {"two of the installed version, the newest elsewhere",
         [&](UserDataTest& t) {
             t.setTime(t.addInstallation(L"1.5\\1.5.0") + std::wstring(L"CMM.cmm"), 1000000);
             const WindowsPath shared(L"C:\\Shared\\CMM.cmm");
             t.writeCmmSettings(shared);
             t.setTime(shared, 2000000);
             // The user options lie in a 1.5.0 folder but name the shared file, which at 2000000
             // is the newest. Both candidates have the installed version, yet a decision is
             // needed.
             t.writeUserOptions(product + std::wstring(L"old\\1.5.0\\OfTv.uopt"), shared.toWString());
         },
         true},
    };
    for (const auto& c : cases) {
        // Leftovers of the previous row would add candidates. C:\Shared is not removed, but only
        // the last row writes there.
        std::filesystem::remove_all(native(WindowsPath(L"C:\\ProgramData")));
        std::filesystem::remove_all(native(installation));
        c.build(*this);
        const UpgradeCandidates::List candidates = UpgradeCandidates::findCandidates(installation);
        // needsDecision is false for an empty list as well, so without this check the rows
        // expecting false would pass even if nothing were found.
        ASSERT_FALSE(candidates.empty()) << c.name;
        EXPECT_EQ(UpgradeCandidates::needsDecision(candidates), c.needed) << c.name;
    }
}

TEST(UpgradeCandidateOrder, PreferredVersionsPutTheInstalledOneFirstAndNewerOnesLast)
{
    std::vector<UpgradeCandidate> candidates;
    // Folder and state are the same for all three, so the version alone can decide the order.
    for (uint8_t release : {4, 5, 6})
        candidates.emplace_back(false, WindowsPath(L"C:\\x"), UpgradeCandidate::NotFound, WindowsPath(),
                                folderVersion(release));
    // Takes the list by value, so the second sort starts from the original order and not from the
    // result of the first.
    const auto releases = [](std::vector<UpgradeCandidate> list, bool (*order)(const UpgradeCandidate&, const UpgradeCandidate&)) {
        std::sort(list.begin(), list.end(), order);
        std::vector<int> out;
        for (const UpgradeCandidate& candidate : list)
            out.push_back(candidate.getVersion().getVersion().getRelease());
        return out;
    };
    // The installed release 5 comes first, then the older 4, and the newer 6 last; the plain
    // descending order below gives 6, 5, 4.
    EXPECT_EQ(releases(candidates, UpgradeCandidates::isPreferredVersion), (std::vector<int>{5, 4, 6}));
    EXPECT_EQ(releases(candidates, UpgradeCandidates::isHigherVersion), (std::vector<int>{6, 5, 4}));
}

TEST_F(UserDataTest, AFolderThatCannotBeListedEndsTheSearchWithoutAnError)
{
    addInstallation(L"1.5\\1.5.0");
    // Any user may make it: a name holding the separator of Windows paths cannot be spelled as one.
    std::filesystem::create_directories(native(WindowsPath(ProductFolder)) + "/z\\x/1.6");
    // Declared outside the macro so that the result can still be examined after the call.
    UpgradeCandidates::List candidates;
    EXPECT_NO_THROW(candidates = UpgradeCandidates::findCandidates(WindowsPath(L"C:\\Program Files\\Orlane")));
    const auto found = byFolder(candidates);
    // The installation folder passed here holds no legacy file, so the one entry must be the
    // ordinary installation, kept although the search met the odd folder.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.begin()->first, L"1.5\\1.5.0");
    EXPECT_EQ(found.begin()->second.getState(), UpgradeCandidate::Usable);
}

TEST_F(UserDataTest, TheTargetDataDirectorysVersionAndReleaseAreNeverTranslated)
{
    struct Translation
    {
        // The table is shared by the whole process. If the directory were built from translated
        // text, its "1.5" part would turn into "one point five".
        Translation() { kvo::getTranslationTable()[L"1.5"] = L"one point five"; }
        // Takes the entry out again however the test ends, so that later tests do not see it.
        ~Translation() { kvo::getTranslationTable().erase(L"1.5"); }
    } translation;
    EXPECT_EQ(UpgradeCandidates::getTargetDataDirectory().toWString(), installertest::TargetFolder);
}
