/*
 * Checks which check boxes LinkPage offers for an install script's links and which .lnk files
 * createLinks() then writes. Each test describes its links as LinkSpec values, scriptWith() turns
 * them into an InstallScript through the stored Array form, and the page is built on that script.
 * The tests set the target directory before createLinks(), then look for the shortcuts below the
 * temporary drive C. The later tests cover shortcut properties, a missing shell link
 * implementation and failures halfway through.
 */
#include "kvo/app/install/installlink.h"
#include "kvo/app/install/installscript.h"
#include "kvo/app/installer/linkpage.h"
#include "kvo/base/array/array.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/storage/storablewindowspath.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/os/win32/com/shelllink.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using kvo::app::install::InstallLink;
using kvo::app::install::InstallScript;
using kvo::app::installer::LinkPage;
using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;

namespace {

// What varies between the links of these tests; scriptWith() fills in the same arguments,
// description and icon index for each. The default file is relative, so it depends on the page's
// target directory, while the icon path starts from a placeholder of its own.
struct LinkSpec
{
    std::wstring name;
    std::vector<std::wstring> destinations;
    std::wstring nameAlternative;
    std::vector<std::wstring> destinationsAlternative;
    std::wstring file = L"Bin\\OfTv.exe";
    std::wstring workingDirectory;
    std::wstring iconFile = L"$${PROGRAM_FILES}\\Icons\\oftv.ico";
};

LinkSpec link(const std::wstring& name, std::vector<std::wstring> destinations,
              const std::wstring& nameAlternative = std::wstring(),
              std::vector<std::wstring> destinationsAlternative = {})
{
    LinkSpec spec;
    spec.name = name;
    spec.destinations = std::move(destinations);
    spec.nameAlternative = nameAlternative;
    spec.destinationsAlternative = std::move(destinationsAlternative);
    return spec;
}

// The user's folder name below C:\Users, as the platform layer names it.
std::string userFolder()
{
    // An unset and an empty USER both give "Users/User"; with USER=tv the result is "Users/tv".
    const char* user = std::getenv("USER");
    return std::string("Users/") + (user && *user ? user : "User");
}

SmartItem<Array> listOf(const std::vector<std::wstring>& texts)
{
    SmartItem<Array> list(new Array);
    for (const std::wstring& text : texts)
        list->addWString(text, kvo::Iid::none());
    return list;
}

// Goes through fromArray() for the links and for the script, so the tests exercise the reading of
// stored data as well. The keys written here are the ones the two classes are given to read.
SmartItem<InstallScript> scriptWith(const std::vector<LinkSpec>& specs)
{
    const kvo::Iid none = kvo::Iid::none();
    SmartItem<Array> links(new Array);
    for (const LinkSpec& spec : specs) {
        SmartItem<Array> stored(new Array);
        stored->addWString(L"arguments", L"/data \"$${COMMON_APPDATA}\\Orlane\"", none);
        stored->addWString(L"description", L"Starts Orlane for Talvor", none);
        stored->addArray(L"destinations", listOf(spec.destinations), none);
        stored->addArray(L"destinationsAlternative", listOf(spec.destinationsAlternative), none);
        stored->addWString(L"file", spec.file, none);
        stored->addWString(L"iconFile", spec.iconFile, none);
        stored->addUInt(L"iconIndex", 2, none);
        stored->addWString(L"name", spec.name, none);
        stored->addWString(L"nameAlternative", spec.nameAlternative, none);
        stored->addWString(L"workingDirectory", spec.workingDirectory, none);
        // Stored as text, unlike the real bool further down. It depends on the alternative
        // destinations alone: a spec with just an alternative name counts as having no
        // alternative.
        stored->addWString(L"alternativePresent", spec.destinationsAlternative.empty() ? L"false" : L"true", none);
        SmartItem<InstallLink> link(new InstallLink);
        link->fromArray(*stored, false);
        links->addStorable(SmartItem<kvo::base::Storable>(link.get()), none);
    }
    SmartItem<Array> stored(new Array);
    stored->addInt(L"moduleId", 2, none);
    stored->addWString(L"agreement", L"", none);
    stored->addWString(L"directory", L"", none);
    stored->addArray(L"files", SmartItem<Array>(new Array), none);
    stored->addArray(L"links", links, none);
    stored->addWString(L"caption", L"Orlane for Talvor", none);
    stored->addBool(L"enableUpgradeOfTvScenarios", false, none);
    SmartItem<InstallScript> script(new InstallScript);
    script->fromArray(*stored, false);
    return script;
}

// The texts of the page's check boxes, with their states, in layout order.
std::vector<std::pair<std::string, bool>> boxes(const LinkPage& page)
{
    std::vector<std::pair<std::string, bool>> out;
    // The page is not shown in these tests, so isVisible() would be false for every box.
    // isHidden() tells apart the boxes that were hidden explicitly.
    for (QCheckBox* box : page.findChildren<QCheckBox*>())
        if (!box->isHidden())
            out.emplace_back(box->text().toStdString(), box->isChecked());
    return out;
}

const WindowsPath installation(L"C:\\Program Files\\Orlane for Talvor");

class LinkPageTest : public ::testing::Test
{
public:
    // Takes a path below drive C with '/' separators, such as "Users/Public/Desktop/OfTv.lnk", and
    // looks at the native file system directly, without the code under test.
    bool exists(const std::string& relative) const
    {
        return std::filesystem::exists(m_temp.systemRoot() + "/" + relative);
    }

    // googletest makes a new fixture for each test, so shortcuts written by one test cannot
    // satisfy or spoil the checks of another.
    kvo::test::TempDir m_temp;
};

} // namespace

TEST_F(LinkPageTest, BoxesFollowTheCategoriesOfTheChosenLinkSet)
{
    // Each row gives the links and the boxes expected for the normal and the alternative set.
    // Desktop and program group boxes start checked, the start menu box unchecked. An empty
    // alternative list means that no box is left, as the links of that row have no alternative
    // destinations.
    const struct
    {
        const char* name;
        std::vector<LinkSpec> links;
        std::vector<std::pair<std::string, bool>> normal;
        std::vector<std::pair<std::string, bool>> alternative;
    } cases[] = {
        {"desktop only",
         {link(L"OfTv", {L"$${COMMON_DESKTOP}"})},
         {{"Create shortcuts on the desktop", true}},
         {}},
        {"all three",
         {link(L"OfTv", {L"$${COMMON_PROGRAMS}\\Orlane", L"$${DESKTOP}", L"$${STARTMENU}"})},
         {{"Create shortcuts in the program group", true},
          {"Create shortcuts on the desktop", true},
          {"Create shortcuts in the start menu", false}},
         {}},
        {"start menu only in the alternative set",
         {link(L"OfTv", {L"$${DESKTOP}"}, L"OfTv 1.5", {L"$${COMMON_STARTMENU}"})},
         {{"Create shortcuts on the desktop", true}},
         {{"Create shortcuts in the start menu", false}}},
    };
    for (const auto& c : cases) {
        LinkPage page(scriptWith(c.links), nullptr);
        EXPECT_EQ(boxes(page), c.normal) << c.name;
        page.setUseAlternative(true);
        EXPECT_EQ(boxes(page), c.alternative) << c.name;
        // Switching back on the same page shows that the boxes are worked out anew and that the
        // alternative set leaves nothing behind.
        page.setUseAlternative(false);
        EXPECT_EQ(boxes(page), c.normal) << c.name;
    }
}

TEST_F(LinkPageTest, DefaultsWriteNoStartMenuShortcutAndTheBoxesChooseTheCategories)
{
    const std::vector<LinkSpec> links = {
        link(L"Both", {L"$${DESKTOP}", L"$${STARTMENU}\\Orlane"}),
        link(L"MenuOnly", {L"$${STARTMENU}\\Orlane"}),
        link(L"DesktopOnly", {L"$${DESKTOP}"}),
    };
    const std::string desktop = userFolder() + "/Desktop/";
    const std::string menu = userFolder() + "/AppData/Roaming/Microsoft/Windows/Start Menu/Orlane/";
    {
        // With the boxes untouched, "Both" reaches just the desktop and "MenuOnly" is not written
        // at all, since its one destination belongs to the unchecked category.
        LinkPage page(scriptWith(links), nullptr);
        page.setTargetDirectory(installation);
        page.createLinks();
        EXPECT_TRUE(exists(desktop + "Both.lnk"));
        EXPECT_TRUE(exists(desktop + "DesktopOnly.lnk"));
        EXPECT_FALSE(exists(menu + "Both.lnk"));
        EXPECT_FALSE(exists(menu + "MenuOnly.lnk"));
    }
    // Clears the first round's shortcuts; otherwise the desktop "Both.lnk" would still be there
    // and fail the last check.
    std::filesystem::remove_all(m_temp.systemRoot() + "/Users");
    LinkPage page(scriptWith(links), nullptr);
    page.setTargetDirectory(installation);
    // Turns the defaults round: the start menu box is checked and the others are unchecked.
    for (QCheckBox* box : page.findChildren<QCheckBox*>())
        box->setChecked(box->text() == "Create shortcuts in the start menu");
    page.createLinks();
    EXPECT_TRUE(exists(menu + "Both.lnk"));
    EXPECT_TRUE(exists(menu + "MenuOnly.lnk"));
    EXPECT_FALSE(exists(menu + "DesktopOnly.lnk"));
    EXPECT_FALSE(exists(desktop + "Both.lnk"));
}

// In alternative mode "OfTv" moves to the common desktop as "OfTv 1.5". "Manual" has no
// alternative, and the page does not fall back to its normal name or destination, so it appears on
// neither desktop.
TEST_F(LinkPageTest, AppendVersionUsesTheAlternativeNamesAndDestinations)
{
    const std::vector<LinkSpec> links = {
        link(L"OfTv", {L"$${DESKTOP}"}, L"OfTv 1.5", {L"$${COMMON_DESKTOP}"}),
        link(L"Manual", {L"$${DESKTOP}"}),
    };
    LinkPage page(scriptWith(links), nullptr);
    page.setTargetDirectory(installation);
    page.setUseAlternative(true);
    page.createLinks();
    EXPECT_TRUE(exists("Users/Public/Desktop/OfTv 1.5.lnk"));
    EXPECT_FALSE(exists(userFolder() + "/Desktop/OfTv.lnk"));
    EXPECT_FALSE(exists(userFolder() + "/Desktop/Manual.lnk"));
    EXPECT_FALSE(exists("Users/Public/Desktop/Manual.lnk"));
}

TEST_F(LinkPageTest, LnkinfoReadsTheShortcutsProperties)
{
    if (std::system("command -v lnkinfo >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "lnkinfo (liblnk-utils) is not installed";
    const LinkSpec spec = link(L"OfTv", {L"$${COMMON_DESKTOP}"});
    LinkPage page(scriptWith({spec}), nullptr);
    page.setTargetDirectory(installation);
    page.createLinks();
    // Running through env finds lnkinfo on the PATH, just as the check above did.
    const std::string info =
        kvo::test::runProcess("/usr/bin/env", {"lnkinfo", m_temp.systemRoot() + "/Users/Public/Desktop/OfTv.lnk"}).output;
    // The tabs are part of lnkinfo's output and have to match exactly. The relative file is joined
    // to the target directory, the empty working directory becomes the target directory itself,
    // and the placeholder inside the quoted argument is expanded to C:\ProgramData.
    for (const char* expected : {
             "Local path\t\t\t: C:\\Program Files\\Orlane for Talvor\\Bin\\OfTv.exe",
             "Description\t\t\t: Starts Orlane for Talvor",
             "Working directory\t\t: C:\\Program Files\\Orlane for Talvor",
             "Command line arguments\t\t: /data \"C:\\ProgramData\\Orlane\"",
             "Icon location\t\t\t: C:\\Program Files\\Icons\\oftv.ico",
             "Icon index\t\t\t: 2",
         })
        EXPECT_NE(info.find(expected), std::string::npos) << "missing: " << expected << "\n" << info;
}

TEST_F(LinkPageTest, WithoutShellLinksThePageSaysSoAndWritesNothing)
{
    const LinkSpec spec = link(L"OfTv", {L"$${COMMON_DESKTOP}"});
    // The factory returns null, which stands for a system without shell links. The page then has a
    // label in place of the boxes, and createLinks() returns without raising or writing.
    LinkPage page(scriptWith({spec}), nullptr, [] { return std::unique_ptr<kvo::os::win32::com::ShellLink>(); });
    EXPECT_TRUE(page.findChildren<QCheckBox*>().isEmpty());
    bool shown = false;
    for (QLabel* label : page.findChildren<QLabel*>())
        shown = shown || label->text() == "Shortcuts cannot be created.";
    EXPECT_TRUE(shown);
    page.setTargetDirectory(installation);
    page.createLinks();
    EXPECT_FALSE(exists("Users/Public/Desktop/OfTv.lnk"));
}

TEST_F(LinkPageTest, AFolderThatCannotBeMadeRaisesAndEarlierShortcutsStay)
{
    const std::vector<LinkSpec> links = {
        link(L"First", {L"$${COMMON_DESKTOP}"}),
        link(L"Second", {L"$${COMMON_DESKTOP}\\Blocked\\Inner"}),
    };
    std::filesystem::create_directories(m_temp.systemRoot() + "/Users/Public/Desktop");
    // A plain file takes the name of the folder "Second" needs. Unlike missing permissions, this
    // also stops a test run as root.
    std::FILE* blocker = std::fopen((m_temp.systemRoot() + "/Users/Public/Desktop/Blocked").c_str(), "w");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    LinkPage page(scriptWith(links), nullptr);
    page.setTargetDirectory(installation);
    EXPECT_THROW(page.createLinks(), kvo::Exception);
    // Links are written in script order and a failure does not undo the earlier ones.
    EXPECT_TRUE(exists("Users/Public/Desktop/First.lnk"));
}

TEST_F(LinkPageTest, AnElementOfAnotherClassInTheLinksRaises)
{
    SmartItem<InstallScript> script = scriptWith({link(L"OfTv", {L"$${COMMON_DESKTOP}"})});
    LinkPage page(script, nullptr);
    // Added after the page was built, so the constructor meets just the valid link and the wrong
    // class first turns up in createLinks(). This relies on getLinks() giving access to the
    // script's own list, which the page still reads.
    script->getLinks()->addStorable(SmartItem<kvo::base::Storable>(new kvo::base::StorableWindowsPath(L"C:\\x")),
                                    kvo::Iid::none());
    page.setTargetDirectory(installation);
    EXPECT_THROW(page.createLinks(), kvo::Exception);
}
