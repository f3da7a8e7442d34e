// tests/app/installer/userdatafixture.h: previous installations' user data, built with the
// project's own archives, below a fresh drive C. The test program's start-up has registered the
// libraries and the installer's tables.
#pragma once

#include "kvo/app/installer/userdatafiles.h"
#include "kvo/base/array/array.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/storage/storablewindowspath.h"
#include "kvo/iid.h"
#include "kvo/mch/cmm/capabilityctm.h"
#include "kvo/mch/cmm/cmmpropertiesctm.h"
#include "kvo/mch/cmm/servicectm.h"
#include "kvo/os/windowspath.h"
#include "kvo/util/encryptedziparchive.h"
#include "kvo/versionnumber.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace installertest {

using kvo::base::SmartItem;
using kvo::os::WindowsPath;

// The access ACL of a native path in its short text form; empty where it has none.
inline std::string aclText(const std::string& path)
{
    acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (!acl)
        return std::string();
    char* text = acl_to_any_text(acl, nullptr, ',', 0);
    std::string result = text ? text : "";
    acl_free(text);
    acl_free(acl);
    return result;
}

inline const wchar_t* const ProductFolder = L"C:\\ProgramData\\Orlane for Talvor";
inline const wchar_t* const TargetFolder = L"C:\\ProgramData\\Orlane for Talvor\\1.5\\1.5.0";

// What a stored CMM settings archive should hold.
struct CmmFile
{
    std::wstring suffix = L"A123";
    kvo::VersionNumber dataVrm;          // newer than the program's when set
    bool foreignCapability = false;      // "Capability" of another class
};

class UserDataTest : public ::testing::Test
{
public:
    // The native path of a Windows path on drive C.
    std::string native(const WindowsPath& path) const
    {
        std::wstring text = path.toWString();
        EXPECT_TRUE(text.size() >= 2 && (text[0] == L'C' || text[0] == L'c') && text[1] == L':') << "not on C: "
                                                                                                  << path.toWString().size();
        // Drive C of the moment: a test may open a newer temporary folder that takes it over.
        const char* root = std::getenv("KVO_SYSTEM_ROOT");
        std::string out = root ? root : m_temp.systemRoot();
        for (size_t i = 2; i < text.size(); ++i)
            out += text[i] == L'\\' ? '/' : static_cast<char>(text[i]);
        return out;
    }

    void writeBytes(const WindowsPath& path, const std::string& bytes) const
    {
        const std::string file = native(path);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::string readBytes(const WindowsPath& path) const
    {
        std::ifstream in(native(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    bool exists(const WindowsPath& path) const
    {
        struct stat info;
        return ::lstat(native(path).c_str(), &info) == 0;
    }

    void makeFolder(const WindowsPath& path) const { std::filesystem::create_directories(native(path)); }

    // Sets a file's modification time, seconds since 1970.
    void setTime(const WindowsPath& path, std::time_t seconds) const
    {
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ::utimensat(AT_FDCWD, native(path).c_str(), times, AT_SYMLINK_NOFOLLOW);
    }

    void writeCmmSettings(const WindowsPath& path, const CmmFile& content = CmmFile()) const
    {
        makeFolder(parentOf(path));
        SmartItem<kvo::mch::cmm::CmmPropertiesCtm> record(new kvo::mch::cmm::CmmPropertiesCtm);
        const kvo::Iid none = kvo::Iid::none();
        record->addDouble(L"Accuracy", 0.0025, none);
        record->addWString(L"Type", L"Rw220_A", none);
        record->addWString(L"SerialNumberSuffix", content.suffix, none);
        SmartItem<kvo::base::Array> capability(content.foreignCapability
                                                   ? static_cast<kvo::base::Array*>(new kvo::mch::cmm::ServiceCtm)
                                                   : new kvo::mch::cmm::CapabilityCtm);
        capability->addBool(L"Touch", true, none);
        capability->addBool(L"Video", false, none);
        record->addArray(L"Capability", capability, none);
        SmartItem<kvo::base::Array> service(new kvo::mch::cmm::ServiceCtm);
        service->addBool(L"Touch", false, none);
        service->addBool(L"Video", false, none);
        record->addArray(L"Service", service, none);
        record->addBool(L"TouchProbeAvailable", true, none);
        record->addBool(L"VideoAvailable", false, none);

        SmartItem<kvo::util::EncryptedZipArchive> archive(
            new kvo::util::EncryptedZipArchive(path, kvo::util::Archive::Create, false));
        archive->setModuleId(2);
        if (content.dataVrm != kvo::VersionNumber())
            archive->setDataVrm(content.dataVrm);
        archive->writeArray(L"cmm.xml", record);
        archive->close();
    }

    // User options naming the settings file by the text given (relative texts stay relative).
    void writeUserOptions(const WindowsPath& path, const std::wstring& settingsFile,
                          const kvo::VersionNumber& dataVrm = kvo::VersionNumber()) const
    {
        makeFolder(parentOf(path));
        SmartItem<kvo::base::Array> settings(new kvo::base::Array);
        settings->addWString(L"language", L"en", kvo::Iid::none());
        settings->addStorable(kvo::app::installer::SettingsFileIdentifier,
                              SmartItem<kvo::base::Storable>(new kvo::base::StorableWindowsPath(settingsFile)),
                              kvo::Iid::none());
        writeUserOptionsArray(path, settings, dataVrm);
    }

    void writeUserOptionsArray(const WindowsPath& path, const SmartItem<kvo::base::Array>& settings,
                               const kvo::VersionNumber& dataVrm = kvo::VersionNumber()) const
    {
        makeFolder(parentOf(path));
        SmartItem<kvo::util::EncryptedZipArchive> archive(
            new kvo::util::EncryptedZipArchive(path, kvo::util::Archive::Create, false));
        archive->setModuleId(2);
        if (dataVrm != kvo::VersionNumber())
            archive->setDataVrm(dataVrm);
        archive->writeArray(kvo::app::installer::UserSettingsEntryName, settings);
        archive->close();
    }

    // A previous installation in a versioned data folder below the product folder, its settings
    // file beside its user options.
    WindowsPath addInstallation(const std::wstring& relativeFolder, const std::wstring& settingsName = L"CMM.cmm")
    {
        const WindowsPath folder = WindowsPath(ProductFolder) + relativeFolder;
        writeCmmSettings(folder + settingsName);
        writeUserOptions(folder + std::wstring(L"OfTv.uopt"), (folder + settingsName).toWString());
        return folder;
    }

    static WindowsPath parentOf(const WindowsPath& path)
    {
        WindowsPath folder;
        folder.setToDirectoryOf(path);
        return folder;
    }

    void setRights(const WindowsPath& path, uid_t uid, gid_t gid, mode_t mode) const
    {
        ASSERT_EQ(::chown(native(path).c_str(), uid, gid), 0);
        ASSERT_EQ(::chmod(native(path).c_str(), mode), 0);
    }

    // The access ACL in its short text form ("u::rw-,g::r--,g:users:rw-,m::rw-,o::r--").
    void setAcl(const WindowsPath& path, const char* text) const
    {
        acl_t acl = acl_from_text(text);
        ASSERT_NE(acl, nullptr) << text;
        EXPECT_EQ(acl_set_file(native(path).c_str(), ACL_TYPE_ACCESS, acl), 0) << text;
        acl_free(acl);
    }

    // Every folder from drive C down to the path's folder searchable by everyone.
    void openFoldersTo(const WindowsPath& path) const
    {
        WindowsPath folder = parentOf(path);
        while (folder.toWString().size() > 3) {
            ::chmod(native(folder).c_str(), 0755);
            folder = parentOf(folder);
        }
        ::chmod(native(WindowsPath(L"C:\\")).c_str(), 0755);
    }

    kvo::test::TempDir m_temp;
};

} // namespace installertest
