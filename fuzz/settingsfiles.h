#pragma once
// The files the installer reads from a previous installation and from its own executable, as the
// code's own writers make them: for the settings-file fuzz target, its mutator and the tool that
// writes its seeds.
#include "kvo/app/install/installlibrary.h"
#include "kvo/base/array/array.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/iid.h"
#include "kvo/mch/cmm/capabilityctm.h"
#include "kvo/mch/cmm/cmmpropertiesctm.h"
#include "kvo/mch/cmm/servicectm.h"
#include "kvo/os/windowspath.h"
#include "kvo/util/archive.h"
#include "kvo/util/arrayxml.h"
#include "kvo/util/encryptedziparchive.h"
#include "kvo/util/zipfilehandler.h"
#include "kvo/versionnumber.h"

#include <string>
#include <utility>
#include <vector>

namespace fuzz {

using Entries = std::vector<std::pair<std::wstring, std::string>>;

// The data folder, below the product's, of the installation whose files the target reads: of an
// earlier version than the one installed, so that the upgrade writes elsewhere.
inline constexpr const wchar_t* EarlierDataFolder = L"1.4\\1.4.0";
// The module the installed product's archives name as their writer.
constexpr uint16_t ProductModuleId = 2;
// What an installer's executable holds before its payload.
inline const std::string& installerStub()
{
    static const std::string stub = "MZ installer stub\n";
    return stub;
}

inline std::string bytesOf(const kvo::base::MemoryStream& stream)
{
    return std::string(stream.getData(), static_cast<size_t>(stream.getDataSize()));
}

// A machine's CMM properties as the measuring application stores them.
inline kvo::base::SmartItem<kvo::mch::cmm::CmmPropertiesCtm> cmmProperties()
{
    using kvo::base::SmartItem;
    const kvo::Iid none = kvo::Iid::none();
    SmartItem<kvo::mch::cmm::CmmPropertiesCtm> record(new kvo::mch::cmm::CmmPropertiesCtm);
    record->addDouble(L"Accuracy", 0.0025, none);
    record->addWString(L"Type", L"Rw220_A", none);
    record->addWString(L"SerialNumberSuffix", L"A123", none);
    SmartItem<kvo::base::Array> capability(new kvo::mch::cmm::CapabilityCtm);
    capability->addBool(L"Touch", true, none);
    capability->addBool(L"Video", false, none);
    record->addArray(L"Capability", capability, none);
    SmartItem<kvo::base::Array> service(new kvo::mch::cmm::ServiceCtm);
    service->addBool(L"Touch", false, none);
    service->addBool(L"Video", false, none);
    record->addArray(L"Service", service, none);
    record->addBool(L"TouchProbeAvailable", true, none);
    record->addBool(L"VideoAvailable", false, none);
    return record;
}

// An archive with enciphered entries and a manifest, written with the installed product's module
// id, holding the stored trees as Array XML entries; the manifest's data version is raised to
// dataVrm when given.
inline std::string encryptedArchive(const std::vector<std::pair<std::wstring, kvo::base::SmartItem<kvo::base::Array>>>& trees,
                                    const kvo::VersionNumber& dataVrm = kvo::VersionNumber())
{
    using kvo::base::SmartItem;
    SmartItem<kvo::base::MemoryStream> bytes(new kvo::base::MemoryStream(64 * 1024));
    {
        SmartItem<kvo::util::EncryptedZipArchive> archive(new kvo::util::EncryptedZipArchive(
            kvo::os::WindowsPath(L"C:\\Settings.cmm"), SmartItem<kvo::base::StreamBase>(bytes.get()),
            kvo::util::Archive::Create));
        archive->setModuleId(ProductModuleId);
        if (dataVrm != kvo::VersionNumber())
            archive->setDataVrm(dataVrm);
        for (const auto& [entry, tree] : trees)
            archive->writeArray(kvo::os::WindowsPath(entry), tree);
        archive->close();
    }
    return bytesOf(*bytes);
}

// The same kind of archive with the entries as they are, the manifest among them ("__manifest__.xml"
// is never enciphered): no manifest of its own is added.
inline std::string encryptedArchive(const Entries& entries)
{
    using kvo::base::SmartItem;
    SmartItem<kvo::base::MemoryStream> bytes(new kvo::base::MemoryStream(64 * 1024));
    {
        // Closing commits, which writes nothing without a working copy: the manifest stays the
        // entry given.
        SmartItem<kvo::util::EncryptedZipArchive> archive(new kvo::util::EncryptedZipArchive(
            kvo::os::WindowsPath(L"C:\\Settings.cmm"), SmartItem<kvo::base::StreamBase>(bytes.get()),
            kvo::util::Archive::Create | kvo::util::Archive::CommitOnClose));
        for (const auto& [name, content] : entries) {
            const kvo::util::Archive::Stream entry = archive->open(kvo::os::WindowsPath(name), 4);
            entry->write(content.data(), static_cast<uint32_t>(content.size()));
            entry->close();
        }
        archive->close();
    }
    return bytesOf(*bytes);
}

// An installer's executable: the stub, then the payload with the entries, each enciphered with
// the install script entry's password.
inline std::string installerWithPayload(const Entries& entries)
{
    using kvo::base::SmartItem;
    SmartItem<kvo::base::MemoryStream> bytes(new kvo::base::MemoryStream(64 * 1024));
    bytes->write(installerStub().data(), static_cast<uint32_t>(installerStub().size()));
    {
        kvo::util::ZipfileHandler archive(bytes.get(), kvo::app::install::getInfoEntryPassword(), false, true);
        for (const auto& [name, content] : entries) {
            const kvo::util::ArchiveHandler::Stream entry = archive.create(kvo::os::WindowsPath(name));
            entry->write(content.data(), static_cast<uint32_t>(content.size()));
            entry->close();
        }
        archive.commit();
    }
    return bytesOf(*bytes);
}

// An installer whose payload holds the stored install script.
inline std::string installerWithScript(const kvo::base::SmartItem<kvo::base::Array>& script)
{
    using kvo::base::SmartItem;
    SmartItem<kvo::base::MemoryStream> xml(new kvo::base::MemoryStream(16 * 1024));
    kvo::VersionNumber written;
    kvo::util::writeArrayAsXml(written, 0, SmartItem<kvo::base::StreamBase>(xml.get()), script);
    return installerWithPayload({{kvo::app::install::getInfoEntryName(), bytesOf(*xml)}});
}

} // namespace fuzz
