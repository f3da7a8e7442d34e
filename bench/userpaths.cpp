// The user's paths, timed one at a time for bench/run.sh, which runs the reference tools beside
// them and prints the ratios. Each timed command prints one line: "<wall seconds> <processor seconds> <what>".
//
//   bench_userpaths payload DIR DESCRIPTION     400 files (half text, half noise, ~190 MB) and
//                                               the install-script description of kvo_payload
//   bench_userpaths extract INSTALLER DIR       the installer's extraction: the archive, its entry
//                                               parser, each entry under its own password into a
//                                               file stream below DIR
//   bench_userpaths bound INSTALLER             decryption, inflation and CRC-32 of every entry in
//                                               memory, one thread, without the system's code
//   bench_userpaths xmlwrite FILE ELEMENTS      an Array tree written through Archive::writeArray
//   bench_userpaths xmlread FILE                the same file read back through Archive::readArray
//   bench_userpaths scaling N                   Array append and lookup by identifier against
//                                               std::unordered_map, N elements
//   bench_userpaths deepzip ZIP TREE LEVELS     a ZIP of one folder "a/" nested LEVELS deep with a
//                                               file at the bottom, and the same tree unpacked in
//                                               TREE (for the reference tool)
//   bench_userpaths shadowcommit ZIP            the ZIP opened as a working copy (shadow flag)
//                                               and saved again: the time of the save
//   bench_userpaths manyfiles DIR DESCRIPTION N N small files in one folder and the
//                                               install-script description of kvo_payload
//   bench_userpaths idle                        nothing: the program's own memory, beside which
//                                               the extraction's is read
//
// The installation page's copy is bench_installpage (installpage.cpp): this program links no
// widgets, so that its memory is the extraction's.
#include "bench/arraytree.h"
#include "bench/userpathtools.h"
#include "kvo/app/install/payloadpassword.h"
#include "kvo/base/array/array.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/os/directoryparser.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/windowspath.h"
#include "kvo/util/archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using Clock = BenchClock;

constexpr int FileCount = 400;
constexpr size_t FileSize = 475 * 1024;   // 400 files of 475 KiB: about 190 MB

std::string nativeOf(const std::wstring& windows)
{
    std::string text;
    for (wchar_t c : windows)
        text += c == L'\\' ? '/' : static_cast<char>(c);
    return text;
}

// Text files repeat words with numbers in them; the others are noise deflate cannot shrink.
int makePayload(const std::string& folder, const std::string& description)
{
    std::ofstream script(description);
    script << "[script]\nmoduleId = 2\ncaption = Bench\ndirectory = $${PROGRAM_FILES}\\Bench\n";
    uint32_t x = 12345;
    for (int i = 0; i < FileCount; ++i) {
        const bool text = i % 2 == 0;
        const std::string relative = "group" + std::to_string(i % 8) + "/sub" + std::to_string(i % 3) + "/file" +
                                     std::to_string(i) + (text ? ".txt" : ".bin");
        const std::string path = folder + "/" + relative;
        kvo::os::FileSystem::createPath(windowsPathOf(path.substr(0, path.rfind('/'))));
        std::string data;
        data.reserve(FileSize);
        while (data.size() < FileSize) {
            x = x * 1103515245u + 12345u;
            if (text) {
                data += "measured point " + std::to_string(x % 100000) + " of the probe, deviation 0." +
                        std::to_string(x % 997) + " mm\n";
            } else {
                data += static_cast<char>(x >> 24);
            }
        }
        data.resize(FileSize);
        std::ofstream(path, std::ios::binary) << data;
        std::string windows = relative;
        for (char& c : windows)
            if (c == '/')
                c = '\\';
        script << "[file]\nsource = " << windows << "\ndestination = " << windows << "\nattributes =\n";
    }
    return 0;
}

// The installer's own road for every payload file.
int extract(const std::string& installer, const std::string& folder)
{
    const Clock::time_point start = Clock::now();
    const double cpu = cpuSeconds();
    SmartItem<kvo::util::ZipArchive> archive(
        new kvo::util::ZipArchive(windowsPathOf(installer), kvo::util::Archive::ReadOnly, {}, false));
    std::unique_ptr<kvo::os::DirectoryIterator> entries(archive->createParser(WindowsPath(), true));
    uint64_t bytes = 0;
    int files = 0;
    for (; !entries->isEnd(); ++*entries) {
        if (entries->getParser().isDirectory())
            continue;
        const WindowsPath entry = **entries;
        if (entry.toWString() == L"__info__")
            continue;
        const WindowsPath target = windowsPathOf(folder + "/" + nativeOf(entry.toWString()));
        WindowsPath parent;
        parent.setToDirectoryOf(target);
        kvo::os::FileSystem::createPath(parent);
        archive->setPassword(kvo::app::install::getPayloadEntryPassword(entry));
        SmartItem<kvo::base::FileStream> file(new kvo::base::FileStream);
        file->open(target, kvo::base::FileStream::WriteTruncate);
        archive->extractToStream(entry, *file);
        bytes += file->getSize();
        file->close();
        ++files;
    }
    std::printf("%.3f %.3f extract %d files, %llu bytes\n", secondsSince(start), cpuSeconds() - cpu, files,
                static_cast<unsigned long long>(bytes));
    return 0;
}

// Small files, all in the payload's root and so in one folder of the installation.
int makeManyFiles(const std::string& folder, const std::string& description, int count)
{
    std::filesystem::create_directories(folder);
    std::ofstream script(description);
    script << "[script]\nmoduleId = 2\ncaption = Bench\ndirectory = $${PROGRAM_FILES}\\Bench\n";
    for (int i = 0; i < count; ++i) {
        const std::string name = "file" + std::to_string(i) + ".dat";
        std::ofstream(folder + "/" + name, std::ios::binary) << "small file " << i << " of " << count << "\n";
        script << "[file]\nsource = " << name << "\ndestination = " << name << "\nattributes =\n";
    }
    return 0;
}

// The traditional ZIP cipher, as its published description has it.
struct Keys
{
    uint32_t k0 = 0x12345678, k1 = 0x23456789, k2 = 0x34567890;

    void update(unsigned char c)
    {
        k0 = crcByte(k0, c);
        k1 = (k1 + (k0 & 0xFF)) * 134775813u + 1;
        k2 = crcByte(k2, static_cast<unsigned char>(k1 >> 24));
    }
    static uint32_t crcByte(uint32_t value, unsigned char c)
    {
        static const std::vector<uint32_t> table = [] {
            std::vector<uint32_t> t(256);
            for (uint32_t n = 0; n < 256; ++n) {
                uint32_t c = n;
                for (int k = 0; k < 8; ++k)
                    c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
                t[n] = c;
            }
            return t;
        }();
        return table[(value ^ c) & 0xFF] ^ (value >> 8);
    }
    unsigned char decrypt(unsigned char c)
    {
        const uint32_t t = (k2 | 2) & 0xFFFF;
        const unsigned char plain = c ^ static_cast<unsigned char>((t * (t ^ 1)) >> 8);
        update(plain);
        return plain;
    }
};

uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

int bound(const std::string& installer)
{
    std::ifstream in(installer, std::ios::binary);
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Clock::time_point start = Clock::now();
    const double cpu = cpuSeconds();
    size_t eocd = file.size() - 22;
    while (eocd > 0 && le32(&file[eocd]) != 0x06054b50)
        --eocd;
    const uint32_t count = le16(&file[eocd + 10]);
    const uint32_t cdSize = le32(&file[eocd + 12]);
    const size_t shift = eocd - cdSize - le32(&file[eocd + 16]);   // bytes in front of the ZIP
    size_t record = eocd - cdSize;
    std::vector<unsigned char> plain(1 << 16), output(1 << 16);
    uint64_t bytes = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const unsigned char* r = &file[record];
        const uint16_t method = le16(r + 10);
        const uint32_t crc = le32(r + 16), packed = le32(r + 20);
        const uint16_t nameLength = le16(r + 28);
        const std::string name(reinterpret_cast<const char*>(r + 46), nameLength);
        const size_t local = shift + le32(r + 42);
        record += 46 + nameLength + le16(r + 30) + le16(r + 32);
        std::wstring entry;
        for (char c : name)
            entry += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
        const std::vector<char> password = entry == L"__info__" ? std::vector<char>()
                                                                : kvo::app::install::getPayloadEntryPassword(WindowsPath(entry));
        if (password.empty())
            continue;
        Keys keys;
        for (char c : password)
            keys.update(static_cast<unsigned char>(c));
        const unsigned char* data = &file[local + 30 + le16(&file[local + 26]) + le16(&file[local + 28])];
        for (int k = 0; k < 12; ++k)
            keys.decrypt(data[k]);
        data += 12;
        uint32_t left = packed - 12;
        z_stream z{};
        inflateInit2(&z, -15);
        uLong check = crc32(0, nullptr, 0);
        while (left > 0 || method == 8) {
            const uint32_t chunk = std::min<uint32_t>(left, static_cast<uint32_t>(plain.size()));
            for (uint32_t k = 0; k < chunk; ++k)
                plain[k] = keys.decrypt(data[k]);
            data += chunk;
            left -= chunk;
            if (method != 8) {
                check = crc32(check, plain.data(), chunk);
                bytes += chunk;
                continue;
            }
            z.next_in = plain.data();
            z.avail_in = chunk;
            int result = Z_OK;
            do {
                z.next_out = output.data();
                z.avail_out = static_cast<uInt>(output.size());
                result = inflate(&z, Z_NO_FLUSH);
                const size_t made = output.size() - z.avail_out;
                check = crc32(check, output.data(), static_cast<uInt>(made));
                bytes += made;
            } while (z.avail_out == 0 && result == Z_OK);
            if (result == Z_STREAM_END || (chunk == 0 && result != Z_OK))
                break;
        }
        inflateEnd(&z);
        if (check != crc) {
            std::fprintf(stderr, "CRC mismatch in %s\n", name.c_str());
            return 1;
        }
    }
    std::printf("%.3f %.3f bound %u entries, %llu bytes\n", secondsSince(start), cpuSeconds() - cpu, count,
                static_cast<unsigned long long>(bytes));
    return 0;
}

void splitPath(const std::string& file, std::string& folder, std::wstring& name)
{
    const size_t slash = file.rfind('/');
    folder = slash == std::string::npos ? std::string(".") : file.substr(0, slash);
    const std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    name.assign(base.begin(), base.end());
}

int xmlWrite(const std::string& file, int elements)
{
    const SmartItem<Array> tree = makeBenchTree((elements + 99) / 100);
    std::string folder;
    std::wstring name;
    splitPath(file, folder, name);
    const Clock::time_point start = Clock::now();
    const double cpu = cpuSeconds();
    {
        SmartItem<kvo::util::FileArchive> archive(new kvo::util::FileArchive(windowsPathOf(folder), 0));
        archive->writeArray(WindowsPath(name), tree);
        archive->close();
    }
    std::printf("%.3f %.3f xmlwrite %d elements\n", secondsSince(start), cpuSeconds() - cpu, elements);
    return 0;
}

int xmlRead(const std::string& file)
{
    std::string folder;
    std::wstring name;
    splitPath(file, folder, name);
    const Clock::time_point start = Clock::now();
    const double cpu = cpuSeconds();
    SmartItem<Array> tree;
    {
        SmartItem<kvo::util::FileArchive> archive(
            new kvo::util::FileArchive(windowsPathOf(folder), kvo::util::Archive::ReadOnly));
        const SmartItem<kvo::base::ConversionHandler> handler(new kvo::base::ConversionHandler(true, true));
        tree = archive->readArray(WindowsPath(name), 0, handler.get(), nullptr, nullptr);
    }
    // The tree's release is not the reader's work.
    std::printf("%.3f %.3f xmlread %u groups\n", secondsSince(start), cpuSeconds() - cpu, tree->getSize());
    return 0;
}

// Append and lookup by identifier, in processor seconds: the best of three rounds, each side
// built and released in turn, so that after the first round both build in memory the process
// already holds rather than one of them paying for fresh pages. Releases are left out of the times.
int scaling(int n)
{
    std::vector<std::wstring> ids;
    ids.reserve(n);
    for (int i = 0; i < n; ++i)
        ids.push_back(L"element" + std::to_wstring(i * 7919 % n));
    {
        // First use builds the framework's tables; that is no part of either side.
        SmartItem<Array> warm(new Array());
        for (int i = 0; i < 1000; ++i)
            warm->addLong(L"w" + std::to_wstring(i), i, kvo::Iid::none());
    }
    double arrayAppend = 1e9, arrayLookup = 1e9, mapAppend = 1e9, mapLookup = 1e9;
    long found = 0;
    for (int round = 0; round < 3; ++round) {
        {
            SmartItem<Array> array(new Array());
            double start = cpuSeconds();
            for (int i = 0; i < n; ++i)
                array->addLong(ids[i], i, kvo::Iid::none());
            arrayAppend = std::min(arrayAppend, cpuSeconds() - start);
            start = cpuSeconds();
            for (int i = n - 1; i >= 0; --i)
                found += array->getIndex(ids[i]);
            arrayLookup = std::min(arrayLookup, cpuSeconds() - start);
        }
        {
            std::unordered_map<std::wstring, int> map;
            double start = cpuSeconds();
            for (int i = 0; i < n; ++i)
                map.emplace(ids[i], i);
            mapAppend = std::min(mapAppend, cpuSeconds() - start);
            start = cpuSeconds();
            for (int i = n - 1; i >= 0; --i)
                found -= map.find(ids[i])->second;
            mapLookup = std::min(mapLookup, cpuSeconds() - start);
        }
    }
    std::printf("%.6f %.6f %.6f %.6f scaling %d (array append, map append, array lookup, map lookup; check %ld)\n",
                arrayAppend, mapAppend, arrayLookup, mapLookup, n, found);
    return 0;
}

int deepZip(const std::string& zip, const std::string& tree, int levels)
{
    std::wstring name;
    for (int i = 0; i < levels; ++i)
        name += L"a\\";
    {
        SmartItem<kvo::util::ZipArchive> archive(
            new kvo::util::ZipArchive(windowsPathOf(zip), kvo::util::Archive::Create, false));
        SmartItem<kvo::base::StreamBase> entry = archive->open(WindowsPath(name + L"deep.txt"), 4);
        entry->write("at the bottom", 13);
        entry->close();
        archive->close();
    }
    // The tree step by step, each folder made from the one above, as no path names it whole.
    std::filesystem::create_directories(tree);
    const int top = ::open(tree.c_str(), O_RDONLY | O_DIRECTORY);
    int current = top;
    for (int i = 0; i < levels; ++i) {
        ::mkdirat(current, "a", 0755);
        const int next = ::openat(current, "a", O_RDONLY | O_DIRECTORY);
        if (current != top)
            ::close(current);
        current = next;
    }
    const int file = ::openat(current, "deep.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const bool written = file >= 0 && ::write(file, "at the bottom", 13) == 13;
    ::close(file);
    if (current != top)
        ::close(current);
    ::close(top);
    return written ? 0 : 1;
}

int shadowCommit(const std::string& zip)
{
    SmartItem<kvo::util::ZipArchive> archive(
        new kvo::util::ZipArchive(windowsPathOf(zip), kvo::util::Archive::Shadow, false));
    const Clock::time_point start = Clock::now();
    const double cpu = cpuSeconds();
    archive->commit();
    std::printf("%.3f %.3f shadowcommit\n", secondsSince(start), cpuSeconds() - cpu);
    archive->close();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "payload")
            return makePayload(args[1], args[2]);
        if (args.size() == 3 && args[0] == "extract")
            return extract(args[1], args[2]);
        if (args.size() == 2 && args[0] == "bound")
            return bound(args[1]);
        if (args.size() == 3 && args[0] == "xmlwrite")
            return xmlWrite(args[1], std::stoi(args[2]));
        if (args.size() == 2 && args[0] == "xmlread")
            return xmlRead(args[1]);
        if (args.size() == 2 && args[0] == "scaling")
            return scaling(std::stoi(args[1]));
        if (args.size() == 4 && args[0] == "deepzip")
            return deepZip(args[1], args[2], std::stoi(args[3]));
        if (args.size() == 2 && args[0] == "shadowcommit")
            return shadowCommit(args[1]);
        if (args.size() == 4 && args[0] == "manyfiles")
            return makeManyFiles(args[1], args[2], std::stoi(args[3]));
        if (args.size() == 1 && args[0] == "idle")
            return 0;
    } catch (const kvo::Exception& e) {
        std::wcerr << L"failed: " << e.getMessage()->text << L"\n";
        return 1;
    }
    std::cerr << "usage: see the comment at the top of bench/userpaths.cpp\n";
    return 2;
}
