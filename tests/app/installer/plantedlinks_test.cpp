// On a shared machine other users may plant links where the installer, running as root, walks
// from the drive's root: in drive C itself, in "C:\Users" or "C:\ProgramData". The installation's
// steps must then fail naming the path, and nothing may be written, chmod-ed or granted beyond
// the link; links that root made stay usable. A writer killed in the middle of a file leaves
// nothing behind once the installer writes that folder again.
#include "tests/app/installer/installertestsupport.h"
#include "tests/support/namedsiblings.h"
#include "tests/support/process.h"
#include "tests/support/tempdir.h"

#include "kvo/app/install/installfile.h"
#include "kvo/app/install/installlink.h"
#include "kvo/app/install/installscript.h"
#include "kvo/app/installer/installationpage.h"
#include "kvo/app/installer/linkpage.h"
#include "kvo/app/installer/userdatafiles.h"
#include "kvo/base/array/array.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/loglocation.h"
#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/files.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/os/windowspath.h"


#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using kvo::app::install::InstallFile;
using kvo::app::install::InstallLink;
using kvo::app::install::InstallScript;
using kvo::app::installer::InstallationPage;
using kvo::app::installer::LinkPage;
using kvo::app::installer::test::Payload;
using kvo::app::installer::test::windowsPathOf;
using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;

namespace {

namespace fs = std::filesystem;

const kvo::Iid none = kvo::Iid::none();

// Every entry below a folder with its bytes, mode, owner and whether it has an access list.
std::map<std::string, std::string> snapshot(const std::string& folder)
{
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); it != fs::recursive_directory_iterator();
         it.increment(error)) {
        struct stat info;
        const std::string path = it->path().string();
        if (::lstat(path.c_str(), &info) != 0)
            continue;
        const bool acl = ::lgetxattr(path.c_str(), "system.posix_acl_access", nullptr, 0) >= 0
                         || ::lgetxattr(path.c_str(), "system.posix_acl_default", nullptr, 0) >= 0;
        std::string facts = std::to_string(info.st_mode) + " " + std::to_string(info.st_uid) + (acl ? " acl" : "");
        if (S_ISREG(info.st_mode))
            facts += " " + kvo::app::installer::test::readFile(path);
        entries[path] = facts;
    }
    return entries;
}

SmartItem<InstallFile> installFile(const std::wstring& source, const std::wstring& destination)
{
    SmartItem<Array> text(new Array);
    text->addWString(L"source", source, none);
    text->addWString(L"destination", destination, none);
    text->addWString(L"attributes", L"", none);
    SmartItem<InstallFile> file(new InstallFile);
    file->fromTextArray(*text);
    return file;
}

SmartItem<InstallLink> shortcut(const std::wstring& name, const std::vector<std::wstring>& destinations)
{
    SmartItem<Array> list(new Array);
    for (const std::wstring& destination : destinations)
        list->addWString(destination, none);
    SmartItem<Array> stored(new Array);
    stored->addWString(L"arguments", L"", none);
    stored->addWString(L"description", L"Starts Orlane for Talvor", none);
    stored->addArray(L"destinations", list, none);
    stored->addArray(L"destinationsAlternative", SmartItem<Array>(new Array), none);
    stored->addWString(L"file", L"bin\\f1.bin", none);
    stored->addWString(L"iconFile", L"", none);
    stored->addUInt(L"iconIndex", 0, none);
    stored->addWString(L"name", name, none);
    stored->addWString(L"nameAlternative", L"", none);
    stored->addWString(L"workingDirectory", L"", none);
    stored->addWString(L"alternativePresent", L"false", none);
    SmartItem<InstallLink> link(new InstallLink);
    link->fromArray(*stored, false);
    return link;
}

// The files of the payload, and shortcuts into the program groups and desktops of all users
// and of the installing user.
SmartItem<InstallScript> scriptOf(const std::map<std::string, std::string>& files)
{
    SmartItem<InstallScript> script(new InstallScript);
    for (const auto& [source, destination] : files)
        script->getFiles()->addStorable(installFile(kvo::os::platform::fromNativeText(source),
                                                    kvo::os::platform::fromNativeText(destination)),
                                        none);
    script->getLinks()->addStorable(shortcut(L"Common", {L"$${COMMON_PROGRAMS}\\Orlane", L"$${COMMON_DESKTOP}"}),
                                    none);
    script->getLinks()->addStorable(shortcut(L"Own", {L"$${PROGRAMS}\\Orlane", L"$${DESKTOP}"}), none);
    return script;
}

std::string userName()
{
    const char* user = std::getenv("USER");
    return user && *user ? user : "User";
}

// The steps of the installation page in their order, each failure counted and passed over so
// that the later steps meet the plant too.
int runTheSteps(const std::string& installer, const SmartItem<InstallScript>& script, const WindowsPath& target)
{
    LinkPage links(script, nullptr);
    links.setTargetDirectory(target);
    InstallationPage page(windowsPathOf(installer), script, 2, nullptr, &links, nullptr);
    page.setTargetDirectory(target);
    int failed = 0;
    for (const std::function<void()>& step : std::vector<std::function<void()>>{
             [&] { page.configureCommonDataDirectory(); }, [&] { page.copyFiles(); }, [&] { links.createLinks(); }}) {
        try {
            step();
        } catch (const kvo::Exception&) {
            ++failed;
        }
    }
    return failed;
}

struct PlantCase
{
    const char* what;
    const char* link;     // below drive C
    const char* target;   // what the link leads to, below the test's folder
    uid_t owner;          // of the link
    mode_t holderMode;    // of the folder that holds the link
    bool followed;
};

} // namespace

TEST(PlantedLinks, NothingIsWrittenChmodedOrGrantedBeyondAnotherUsersLink)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the links need another owner";
    const std::string user = userName();
    const std::string profile = "Users/" + user;
    const PlantCase cases[] = {
        {"C:\\ProgramData\\Microsoft", "ProgramData/Microsoft", "outside", 65534, 01777, false},
        {"C:\\Users\\Public", "Users/Public", "outside", 65534, 01777, false},
        {"C:\\Users\\<user>", profile.c_str(), "outside", 65534, 01777, false},
        {"C:\\Program Files", "Program Files", "outside", 65534, 01777, false},
        {"C:\\ProgramData, with a root-only folder of the product's name", "ProgramData", "outside", 65534, 01777,
         false},
        {"C:\\Program Files, made by root", "Program Files", "outside", 0, 0755, true},
        {"C:\\ProgramData, made by root", "ProgramData", "outside", 0, 0755, true},
    };
    const std::map<std::string, std::string> files = {{"f1.bin", "bin\\f1.bin"}, {"f2.bin", "bin\\f2.bin"}};
    for (const PlantCase& c : cases) {
        SCOPED_TRACE(c.what);
        Payload payload;
        for (const auto& [source, destination] : files)
            payload.addFile(source, "payload " + source, destination);
        const std::string installer = payload.build();
        const std::string root = payload.dir().systemRoot();
        const std::string outside = payload.dir().file(c.target);
        // What a link could lead to: a root-only folder of the product's name among others.
        fs::create_directories(outside + "/Orlane for Talvor");
        ASSERT_EQ(::chmod((outside + "/Orlane for Talvor").c_str(), 0700), 0);
        kvo::app::installer::test::writeFile(outside + "/keep.txt", "kept");
        // Drive C, its users' and its common data folders open to every user, as the case has it.
        const std::string link = root + "/" + c.link;
        for (const std::string& folder : {std::string(), std::string("/Users"), std::string("/ProgramData")}) {
            if (root + folder == link)
                continue;
            fs::create_directories(root + folder);
            ASSERT_EQ(::chmod((root + folder).c_str(), c.holderMode), 0);
        }
        fs::create_directory_symlink(outside, link);
        ASSERT_EQ(::lchown(link.c_str(), c.owner, c.owner), 0);
        const auto before = snapshot(outside);

        const int failed =
            runTheSteps(installer, scriptOf(files), WindowsPath(L"C:\\Program Files\\Orlane for Talvor"));
        if (c.followed) {
            EXPECT_EQ(failed, 0);
            EXPECT_NE(snapshot(outside), before);   // what root linked is used
        } else {
            EXPECT_GT(failed, 0);
            EXPECT_EQ(snapshot(outside), before);
            EXPECT_TRUE(fs::is_symlink(link));
        }
    }
}

TEST(KilledInstallation, WhatAKilledWriterLeftGoesWhenTheInstallerWritesTheFolderAgain)
{
    const kvo::test::NamedSiblings named;
    const std::map<std::string, std::string> files = {
        {"f1.bin", "bin\\f1.bin"}, {"f12.bin", "bin\\f12.bin"}, {"f2.dat", "data\\f2.dat"}};
    Payload payload;
    for (const auto& [source, destination] : files)
        payload.addFile(source, "payload " + source, destination);
    const std::string installer = payload.build();
    const WindowsPath target(L"C:\\Program Files\\Orlane for Talvor");
    const std::string installed = payload.dir().systemRoot() + "/Program Files/Orlane for Talvor";
    fs::create_directories(installed + "/bin");
    fs::create_directories(installed + "/data");
    const std::string half(4 << 20, 'h');
    // Killed in the middle of a payload file, as kill -9 during the installation page leaves it,
    // and in the middle of a file of the file functions, the other writer, in another folder.
    EXPECT_TRUE(kvo::test::killChildOnceItReports([&] {
        const kvo::LogLocation location;
        const WindowsPath file = target + std::wstring(L"bin\\f12.bin");
        const kvo::app::installer::HeldPlace place = kvo::app::installer::placeToWrite(file, target, location);
        auto* stream = new kvo::base::SmartItem<kvo::base::StreamBase>(
            kvo::app::installer::openToWrite(place.folder, place.name, true, location));
        (*stream)->write(half.data(), static_cast<uint32_t>(half.size()));
    }));
    EXPECT_TRUE(kvo::test::killChildOnceItReports([&] {
        kvo::os::platform::Replacement replacement;
        if (!kvo::os::platform::beginReplacement(kvo::os::platform::fromNative(installed + "/data/f2.dat"), false,
                                                 replacement)
            || ::write(replacement.file, half.data(), half.size()) != static_cast<ssize_t>(half.size()))
            ::_exit(1);
    }));
    ASSERT_EQ(kvo::test::siblingsIn(installed + "/bin").size(), 1u);
    ASSERT_EQ(kvo::test::siblingsIn(installed + "/data").size(), 1u);

    InstallationPage page(windowsPathOf(installer), scriptOf(files), 2, nullptr, nullptr, nullptr);
    page.setTargetDirectory(target);
    page.copyFiles();
    EXPECT_TRUE(kvo::test::siblingsIn(installed + "/bin").empty());
    EXPECT_TRUE(kvo::test::siblingsIn(installed + "/data").empty());
    for (const auto& [source, destination] : files) {
        std::string native = destination;
        std::replace(native.begin(), native.end(), '\\', '/');
        EXPECT_EQ(kvo::app::installer::test::readFile(installed + "/" + native), "payload " + source);
    }
}
