// Fuzz target: a file read as the installer reads the settings of a previous installation and its
// own payload, through the installer's own functions. The input is written on drive C three
// times: as the legacy "Settings.cmm" of the installation folder, as the user options "OfTv.uopt"
// of a data folder named after a version, and as the installer's executable. The candidate search
// then opens the first two as archives with enciphered entries (the password the archive derives
// itself), reads their manifests, reads "cmm.xml" with the conversion handler an archive makes
// for the installer's reads and copies the CMM properties, and reads "UserSettings.xml" with the
// path of the settings file it names, which is checked; the upgrade of usable user options reads
// them again and writes them into the new data folder (the settings file activated where it is,
// so nothing is copied); the payload's install script is read from the executable as a ZIP with
// the script entry's password and its links checked for their class.
//
// Deflate and the cipher leave little of a byte mutation for the readers, so the mutator mostly
// unpacks the archive with the same readers, mutates one entry's bytes (or puts the class uid of
// another registered class into the entry of an input that was read whole) and packs it again
// with the code's own writers; raw byte mutations keep the ZIP layer fuzzed too.
#include "kvo/app/install/installlibrary.h"
#include "kvo/app/installer/payloadscript.h"
#include "kvo/app/installer/settingsupgrade.h"
#include "kvo/app/installer/upgradecandidate.h"
#include "kvo/app/installer/upgradecandidates.h"
#include "kvo/app/installer/userdatafiles.h"
#include "kvo/app/install/installscript.h"
#include "kvo/app/tob_installer/startup.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/exception.h"
#include "kvo/os/directoryparser.h"
#include "kvo/os/filesystem.h"
#include "kvo/util/encryptedziparchive.h"
#include "kvo/util/zipfilehandler.h"
#include "fuzz/classswap.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/settingsfiles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

using kvo::base::SmartItem;
using kvo::os::WindowsPath;
namespace installer = kvo::app::installer;

// Where the input is written.
const WindowsPath& installationDirectory()
{
    static const WindowsPath folder(L"C:\\Program Files\\Orlane for Talvor");
    return folder;
}

WindowsPath dataFolder()
{
    return installer::UpgradeCandidates::getProductDataDirectory() + std::wstring(fuzz::EarlierDataFolder);
}

const WindowsPath& installerPath()
{
    static const WindowsPath path(L"C:\\Installer\\setup.exe");
    return path;
}

void writeFile(const WindowsPath& path, const void* data, size_t size)
{
    SmartItem<kvo::base::FileStream> file(new kvo::base::FileStream);
    file->open(path, kvo::base::FileStream::WriteTruncate);
    if (size > 0)
        file->write(data, static_cast<uint32_t>(size));
    file->close();
}

// Inputs read whole by one of the readers, for the class swap.
fuzz::DocumentPool& pool()
{
    static fuzz::DocumentPool documents(16);
    return documents;
}

// The entries of an archive and how it is enciphered. The mutator reads at most this much of
// an entry: a larger one is left to raw byte mutations.
constexpr uint32_t MaximumEntrySize = 1 << 20;
constexpr size_t MaximumEntries = 16;

struct Unpacked
{
    bool payload = false;   // the installer's executable, else the settings archive
    fuzz::Entries entries;
};

// Reads every entry of the handler's ZIP; false when one cannot be read whole.
template <typename Open>
bool readEntries(kvo::os::DirectoryIterator* listed, Open open, fuzz::Entries& entries)
{
    std::unique_ptr<kvo::os::DirectoryIterator> names(listed);
    std::vector<WindowsPath> paths;
    for (; !names->isEnd(); ++*names) {
        if (paths.size() == MaximumEntries)
            return false;
        paths.push_back(**names);
    }
    std::vector<char> buffer(64 * 1024);
    for (const WindowsPath& path : paths) {
        const SmartItem<kvo::base::StreamBase> entry = open(path);
        std::string content;
        for (uint32_t got; (got = entry->read(buffer.data(), static_cast<uint32_t>(buffer.size()))) > 0;) {
            content.append(buffer.data(), got);
            if (content.size() > MaximumEntrySize)
                return false;
        }
        entries.emplace_back(path.toWString(), std::move(content));
    }
    return !entries.empty();
}

bool readArchive(const uint8_t* data, size_t size, Unpacked& unpacked)
{
    try {
        const SmartItem<kvo::base::StreamBase> stream(fuzz::streamOf(data, size));
        SmartItem<kvo::util::EncryptedZipArchive> archive(
            new kvo::util::EncryptedZipArchive(WindowsPath(L"C:\\Settings.cmm"), stream, kvo::util::Archive::ReadOnly));
        unpacked = Unpacked();
        if (readEntries(archive->createParser(WindowsPath(), true),
                        [&](const WindowsPath& path) { return archive->open(path); }, unpacked.entries))
            return true;
    } catch (const kvo::Exception&) {
    }
    try {
        SmartItem<kvo::base::MemoryStream> stream = fuzz::streamOf(data, size);
        kvo::util::ZipfileHandler zip(stream.get(), kvo::app::install::getInfoEntryPassword(), true, false);
        unpacked = Unpacked();
        unpacked.payload = true;
        return readEntries(zip.createParser(WindowsPath(), std::wstring(), true),
                           [&](const WindowsPath& path) { return zip.open(path); }, unpacked.entries);
    } catch (const kvo::Exception&) {
    }
    return false;
}

// The archives unpacked or packed lately, by their bytes: opening one reads its manifest, which
// costs more than the rest of a mutation, and the fuzzer mutates its own outputs again.
class UnpackedArchives
{
public:
    const Unpacked* find(const std::string& bytes) const
    {
        const auto found = m_archives.find(bytes);
        return found == m_archives.end() ? nullptr : &found->second;
    }

    void add(const std::string& bytes, const Unpacked& unpacked)
    {
        size_t size = bytes.size();
        for (const auto& entry : unpacked.entries)
            size += entry.second.size();
        if (size > MaximumBytes || !m_archives.emplace(bytes, unpacked).second)
            return;
        m_order.push_back(bytes);
        m_bytes += size;
        while (m_bytes > MaximumBytes) {
            const auto oldest = m_archives.find(m_order.front());
            m_bytes -= oldest->first.size();
            for (const auto& entry : oldest->second.entries)
                m_bytes -= entry.second.size();
            m_archives.erase(oldest);
            m_order.pop_front();
        }
    }

private:
    static constexpr size_t MaximumBytes = 64 << 20;
    std::map<std::string, Unpacked> m_archives;
    std::deque<std::string> m_order;
    size_t m_bytes = 0;
};

UnpackedArchives& unpackedArchives()
{
    static UnpackedArchives archives;
    return archives;
}

bool unpack(const uint8_t* data, size_t size, Unpacked& unpacked)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (const Unpacked* known = unpackedArchives().find(bytes)) {
        unpacked = *known;
        return true;
    }
    if (!readArchive(data, size, unpacked))
        return false;
    unpackedArchives().add(bytes, unpacked);
    return true;
}

std::string pack(const Unpacked& unpacked)
{
    std::string bytes =
        unpacked.payload ? fuzz::installerWithPayload(unpacked.entries) : fuzz::encryptedArchive(unpacked.entries);
    unpackedArchives().add(bytes, unpacked);
    return bytes;
}

// An entry to change: the manifest a quarter of the time where there are others.
std::string& chooseEntry(Unpacked& unpacked, std::minstd_rand& random)
{
    std::vector<size_t> others;
    size_t manifest = unpacked.entries.size();
    for (size_t i = 0; i < unpacked.entries.size(); ++i) {
        if (unpacked.entries[i].first == L"__manifest__.xml")
            manifest = i;
        else
            others.push_back(i);
    }
    if (manifest < unpacked.entries.size() && (others.empty() || random() % 4 == 0))
        return unpacked.entries[manifest].second;
    return unpacked.entries[others[random() % others.size()]].second;
}

// The entry's bytes mutated by the fuzzer's own mutations; false when nothing came of it.
bool mutateEntry(std::string& content)
{
    const size_t maxSize = std::min<size_t>(MaximumEntrySize, content.size() * 2 + 4096);
    std::vector<uint8_t> bytes(content.begin(), content.end());
    bytes.resize(maxSize);
    const size_t size = LLVMFuzzerMutate(bytes.data(), content.size(), maxSize);
    if (size == 0)
        return false;
    content.assign(reinterpret_cast<const char*>(bytes.data()), size);
    return true;
}

bool swapInEntry(std::string& content, std::minstd_rand& random)
{
    std::string swapped = fuzz::swappedClassUid(content, content.size() + 32, random);
    if (swapped.empty())
        return false;
    content = std::move(swapped);
    return true;
}

// The archive mutated inside, packed again; empty when it cannot be unpacked or the result would
// not fit.
std::string mutateInside(const uint8_t* data, size_t size, size_t maxSize, std::minstd_rand& random)
{
    Unpacked unpacked;
    bool changed = false;
    if (random() % 3 == 0) {
        const std::string* whole = pool().pick(random);
        if (whole && unpack(reinterpret_cast<const uint8_t*>(whole->data()), whole->size(), unpacked))
            changed = swapInEntry(chooseEntry(unpacked, random), random);
    }
    if (!changed) {
        if (!unpack(data, size, unpacked))
            return std::string();
        changed = mutateEntry(chooseEntry(unpacked, random));
    }
    if (!changed)
        return std::string();
    try {
        std::string packed = pack(unpacked);
        return packed.size() <= maxSize ? packed : std::string();
    } catch (const kvo::Exception&) {
        return std::string();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Drive C is a folder of the run's own (scripts/fuzz.sh gives one); never the user's.
    if (!std::getenv("KVO_SYSTEM_ROOT")) {
        std::string folder = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/kvo-settingsfile-XXXXXX");
        if (!mkdtemp(folder.data())) {
            std::perror("settingsfile: no folder for drive C");
            std::exit(1);
        }
        setenv("KVO_SYSTEM_ROOT", (folder + "/drive_c").c_str(), 1);
        std::fprintf(stderr, "settingsfile: drive C is %s/drive_c\n", folder.c_str());
    }
    installer::startUp();
    fuzz::collectRegisteredUids();
    kvo::os::FileSystem::createPath(installationDirectory());
    kvo::os::FileSystem::createPath(dataFolder());
    WindowsPath installerFolder;
    installerFolder.setToDirectoryOf(installerPath());
    kvo::os::FileSystem::createPath(installerFolder);
    // The settings file the user options of the seeds name, beside them.
    const std::string settings = fuzz::encryptedArchive({{L"cmm.xml", SmartItem<kvo::base::Array>(fuzz::cmmProperties().get())}});
    writeFile(dataFolder() + std::wstring(L"CMM.cmm"), settings.data(), settings.size());
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    std::minstd_rand random(seed);
    if (random() % 4 != 0) {
        const std::string mutated = mutateInside(data, size, maxSize, random);
        if (!mutated.empty()) {
            std::memcpy(data, mutated.data(), mutated.size());
            return mutated.size();
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::minstd_rand random;
    static const WindowsPath legacyFile = installationDirectory() + std::wstring(L"Settings.cmm");
    static const WindowsPath userOptions = dataFolder() + std::wstring(installer::UserOptionsFileName);
    static const WindowsPath targetDirectory = installer::UpgradeCandidates::getTargetDataDirectory();
    writeFile(legacyFile, data, size);
    writeFile(userOptions, data, size);
    writeFile(installerPath(), data, size);

    const char* readWhole = nullptr;
    const installer::UpgradeCandidates::List candidates = installer::UpgradeCandidates::findCandidates(installationDirectory());
    installer::UpgradeCandidates::needsDecision(candidates);
    for (const installer::UpgradeCandidate& candidate : candidates) {
        if (candidate.getState() != installer::UpgradeCandidate::Usable)
            continue;
        if (candidate.isLegacy()) {
            readWhole = "settings";
            continue;
        }
        try {
            installer::SettingsUpgrade::upgradeSettings(&candidate, installer::SettingsUpgrade::Use,
                                                        installer::SettingsUpgrade::Activate, targetDirectory);
            readWhole = "user options";
        } catch (const kvo::Exception&) {
        }
        // The next input's search must not find these user options.
        installer::deleteQuietly(targetDirectory + std::wstring(installer::UserOptionsFileName));
    }
    try {
        installer::readPayloadScript(installerPath());
        readWhole = "install script";
    } catch (const kvo::Exception&) {
    }
    if (readWhole)
        pool().add(readWhole, data, size, random);
    return 0;
}
