// Damaged stored data, made from files the code writes and then cut, patched or relabelled: every
// reader refuses it with a kvo::Exception, within a memory ceiling where the damage names a size.
#include "kvo/ansitime.h"
#include "kvo/base/array/array.h"
#include "kvo/base/collections/collection.h"
#include "kvo/base/collections/simplenamegenerator.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/binaryreader.h"
#include "kvo/base/storage/binarywriter.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/storage/textreader.h"
#include "kvo/base/uid.h"
#include "kvo/dev/calib/calibrationencoder.h"
#include "kvo/dev/calib/compat/basetable.h"
#include "kvo/dev/calib/compat/calibrationtable.h"
#include "kvo/dev/calib/compat/compatiblecalibration.h"
#include "kvo/dev/calib/compatiblecalibrationctm.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/tables/linetable2.h"
#include "kvo/dev/calib/tables/translationtable2.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/dev/registration/stepsupport.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/math/interpolationtable.h"
#include "kvo/math/messages.h"
#include "kvo/messages.h"
#include "kvo/os/platform/elfsymbols.h"
#include "kvo/util/archive.h"
#include "kvo/util/arrayxml.h"
#include "kvo/util/messages.h"

#include "tests/dev/calib/calibtestsupport.h"
#include "tests/dev/calib/registration/registeredcalibration.h"
#include "tests/dev/devtestsupport.h"
#include "tests/dev/registration/steptree.h"
#include "tests/dev/registration/storedfile.h"
#include "tests/support/peakmemory.h"
#include "tests/support/tempdir.h"
#include "tests/xml/xmltesthelpers.h"

#include <gtest/gtest.h>

#include <elf.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

using kvo::LogMessage;
using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::calibtest::windowsPathOf;
using kvo::os::WindowsPath;
using kvo::util::Archive;
using kvo::util::ZipArchive;
namespace calib = kvo::dev::calib;
namespace basemsg = kvo::base::msg;
namespace calibmsg = kvo::dev::calib::msg;
namespace mathmsg = kvo::math::msg;

namespace {

const kvo::Iid& none = kvo::Iid::none();

std::string readNative(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeNative(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

void put32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void putFloat(std::string& bytes, size_t at, float value)
{
    uint32_t raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    put32(bytes, at, raw);
}

// Bytes that deflate cannot shrink.
std::string noise(size_t size)
{
    std::string bytes(size, '\0');
    uint64_t x = 88172645463325252ull;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        c = static_cast<char>(x >> 56);
    }
    return bytes;
}

// What a binary writer with the encoder makes of the object.
template <class Store>
std::string written(kvo::base::BinaryEncoder* encoder, Store store)
{
    SmartItem<kvo::base::MemoryStream> stream(new kvo::base::MemoryStream(256));
    {
        SmartItem<kvo::base::BinaryWriter> writer(new kvo::base::BinaryWriter(stream.get(), encoder));
        store(*writer);
    }
    return kvo::calibtest::bytesOf(*stream);
}

// A ZIP archive written by the archive code with the bytes as its one entry "data.bin", whose
// central directory then claims the given uncompressed size.
void writeZipClaiming(const std::string& path, const std::string& entry, uint32_t claimedSize)
{
    {
        SmartItem<Archive> archive(new ZipArchive(windowsPathOf(path), Archive::Create, false));
        const Archive::Stream stream = archive->open(WindowsPath(L"data.bin"), kvo::base::FileStream::WriteTruncate);
        stream->write(entry.data(), static_cast<uint32_t>(entry.size()));
        stream->close();
        archive->close();
    }
    std::string bytes = readNative(path);
    const size_t central = bytes.find(std::string("PK\x01\x02", 4));
    ASSERT_NE(central, std::string::npos);
    put32(bytes, central + 24, claimedSize);
    writeNative(path, bytes);
}

// Reads the archive's entry "data.bin" through the reader.
void readEntry(const std::string& path, kvo::base::BinaryDecoder* decoder,
               const std::function<void(kvo::base::BinaryReader&)>& read)
{
    SmartItem<Archive> archive(new ZipArchive(windowsPathOf(path), Archive::ReadOnly, false));
    const Archive::Stream stream = archive->open(WindowsPath(L"data.bin"));
    SmartItem<kvo::base::BinaryReader> reader(new kvo::base::BinaryReader(stream.get(), decoder));
    read(*reader);
}

// The data file of a calibration as CompatibleCalibration::store writes it.
std::string storedCalibrationFile(const kvo::test::TempDir& dir)
{
    calib::CompatibleCalibration calibration;
    calibration.getCalibrationTable().setTableFromPoints(calib::TableSelector::fromName("TransXX"), {0, 100, 200},
                                                         {0.001, 0.1, -0.3}, {0, 0.002, 0});
    SmartItem<Archive> archive(new kvo::util::FileArchive(windowsPathOf(dir.file("written")), Archive::Create));
    calibration.store(*archive, WindowsPath());
    archive->close();
    return readNative(dir.file("written/data.bin"));
}

// The Array XML of the tree with one class uid replaced by another.
std::string storedWithUid(const SmartItem<Array>& root, uint32_t from, uint32_t to)
{
    SmartItem<kvo::base::MemoryStream> stream(new kvo::base::MemoryStream(1 << 16));
    kvo::VersionNumber version;
    kvo::util::writeArrayAsXml(version, 0, SmartItem<kvo::base::StreamBase>(stream), root);
    std::wstring text = xmltest::textOf(*stream);
    const std::wstring old = L" uid=\"" + std::to_wstring(from) + L"\"";
    const size_t at = text.find(old);
    EXPECT_NE(at, std::wstring::npos);
    if (at != std::wstring::npos)
        text.replace(at, old.size(), L" uid=\"" + std::to_wstring(to) + L"\"");
    const std::string bytes = xmltest::bytesOf(*stream);
    const bool byteOrderMark = bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0;
    return (byteOrderMark ? std::string("\xFF\xFE") : std::string()) + xmltest::utf16(text);
}

// The Array XML of the tree as written by a program of that data version, with one element's link
// pointed at an address that the document never defines: the element then holds no Array.
std::string storedWithDanglingLink(const SmartItem<Array>& root, const kvo::VersionNumber& version,
                                   const std::wstring& link)
{
    std::string bytes = kvo::test::storedAsVersion(root, version);
    const std::string from = xmltest::utf16(link);
    const size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) {
        const std::wstring dangling = link.substr(0, link.find(L'>') + 1) + L"999" + link.substr(link.rfind(L'<'));
        bytes.replace(at, from.size(), xmltest::utf16(dangling));
    }
    return bytes;
}

// A small 64-bit ELF program written here: one loadable segment, a symbol table with the function
// "main" at 0x400100 and its string table; patched copies lie about the sizes.
struct ElfLayout
{
    static constexpr size_t Symbols = sizeof(Elf64_Ehdr) + sizeof(Elf64_Phdr);
    static constexpr size_t Names = Symbols + 2 * sizeof(Elf64_Sym);
    static constexpr size_t Sections = Names + 8;
    static constexpr size_t SymbolSection = Sections + sizeof(Elf64_Shdr);
    static constexpr size_t NameSection = Sections + 2 * sizeof(Elf64_Shdr);
};

std::string elfProgram()
{
    Elf64_Ehdr header{};
    std::memcpy(header.e_ident, ELFMAG, SELFMAG);
    header.e_ident[EI_CLASS] = ELFCLASS64;
    header.e_ident[EI_DATA] = ELFDATA2LSB;
    header.e_ident[EI_VERSION] = EV_CURRENT;
    header.e_type = ET_EXEC;
    header.e_machine = EM_X86_64;
    header.e_version = EV_CURRENT;
    header.e_phoff = sizeof(Elf64_Ehdr);
    header.e_shoff = ElfLayout::Sections;
    header.e_ehsize = sizeof(Elf64_Ehdr);
    header.e_phentsize = sizeof(Elf64_Phdr);
    header.e_phnum = 1;
    header.e_shentsize = sizeof(Elf64_Shdr);
    header.e_shnum = 3;
    Elf64_Phdr program{};
    program.p_type = PT_LOAD;
    program.p_vaddr = 0x400000;
    program.p_memsz = 0x1000;
    Elf64_Sym symbols[2]{};
    symbols[1].st_name = 1;
    symbols[1].st_info = ELF64_ST_INFO(STB_GLOBAL, STT_FUNC);
    symbols[1].st_shndx = 1;
    symbols[1].st_value = 0x400100;
    symbols[1].st_size = 0x10;
    const char names[8] = "\0main\0";
    Elf64_Shdr sections[3]{};
    sections[1].sh_type = SHT_SYMTAB;
    sections[1].sh_offset = ElfLayout::Symbols;
    sections[1].sh_size = sizeof symbols;
    sections[1].sh_entsize = sizeof(Elf64_Sym);
    sections[1].sh_link = 2;
    sections[2].sh_type = SHT_STRTAB;
    sections[2].sh_offset = ElfLayout::Names;
    sections[2].sh_size = 6;

    std::string bytes;
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(&program), sizeof program);
    bytes.append(reinterpret_cast<const char*>(symbols), sizeof symbols);
    bytes.append(names, sizeof names);
    bytes.append(reinterpret_cast<const char*>(sections), sizeof sections);
    return bytes;
}

void put64(std::string& bytes, size_t at, uint64_t value)
{
    put32(bytes, at, static_cast<uint32_t>(value));
    put32(bytes, at + 4, static_cast<uint32_t>(value >> 32));
}

enum Outcome : int {
    Refused = 0,          // the expected kvo::Exception, or the expected refusal without one
    NotRefused = 10,      // the read went through
    OtherMessage = 11,    // a kvo::Exception with another message or cause
    OutOfMemory = 12,     // std::bad_alloc left the reader
    OtherException = 13,  // anything else, the fatal exception among them
};

struct DamagedInput
{
    const char* what;
    // Reads the damaged input; true when it was refused without an exception (the symbol reader).
    std::function<bool()> read;
    const LogMessage* message;   // of the kvo::Exception; null when read must answer true
    const LogMessage* cause;     // of its cause, when it must have one
    bool ceiling;                // the read runs within a memory ceiling
};

// Far below what the damage would ask for (0.2 to 128 GB), far above what the refusal needs.
constexpr uint64_t MemoryCeiling = 100ull << 20;

Outcome outcomeOf(const DamagedInput& input)
{
    try {
        const bool refused = input.read();
        return input.message == nullptr && refused ? Refused : NotRefused;
    } catch (const kvo::Exception& failure) {
        const bool expected = failure.getMessage() == input.message
            && (!input.cause || (failure.getCause() && failure.getCause()->getMessage() == input.cause));
        if (!expected)
            std::fprintf(stderr, "%s: %ls (%ls)\n", input.what, xmltest::messageText(failure).c_str(),
                         failure.getCause() ? xmltest::messageText(*failure.getCause()).c_str() : L"no cause");
        return expected ? Refused : OtherMessage;
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    } catch (...) {
        return OtherException;
    }
}

// Runs the read in a child process that measures the most memory it holds at once: where the
// damage names a size, a reader that holds more than the ceiling fails.
std::string runInChild(const DamagedInput& input)
{
    const kvo::test::PeakMemory read = kvo::test::measurePeakMemory(
        [&input] { return std::to_string(outcomeOf(input)); }, input.ceiling ? MemoryCeiling : UINT64_MAX);
    if (!read.failure.empty())
        return read.failure;
    switch (std::stoi(read.outcome)) {
    case Refused:
        return "";
    case NotRefused:
        return "not refused";
    case OtherMessage:
        return "refused with another message";
    case OutOfMemory:
        return "std::bad_alloc";
    default:
        return "another exception";
    }
}

using DamagedStoredData = kvo::test::RegisteredCalibration;

} // namespace

TEST_F(DamagedStoredData, EveryReaderRefusesWithAnException)
{
    kvo::test::TempDir dir;

    // A calibration data file whose first table claims 100,000,000 samples, in an archive whose
    // directory claims the entry holds 2 GiB, or 4 GiB - 1 bytes.
    std::string calibrationFile = storedCalibrationFile(dir);
    ASSERT_GT(calibrationFile.size(), 26u);
    constexpr size_t FirstCount = 4 + 4 + 12 + 1 + 1;   // version, time, angles, flag, negative flag
    put32(calibrationFile, FirstCount, 100000000);
    writeZipClaiming(dir.file("count.zip"), calibrationFile, 0x7FFFFFFF);
    std::string atLimit = storedCalibrationFile(dir);
    put32(atLimit, FirstCount, 0x7FFFFFFF);
    writeZipClaiming(dir.file("limit.zip"), atLimit, 0xFFFFFFFF);
    auto restoreCalibration = [&](const std::string& zip) {
        return [&dir, zip] {
            SmartItem<Array> data(new Array());
            data->addWString(L"path", L"data.bin", none);
            data->addBool(L"isText", false, none);
            SmartItem<calib::CompatibleCalibrationCtm> record(new calib::CompatibleCalibrationCtm());
            record->setData(data);
            SmartItem<Archive> archive(new ZipArchive(windowsPathOf(dir.file(zip)), Archive::ReadOnly, false));
            calib::CompatibleCalibration calibration;
            calibration.restore(*record, *archive, WindowsPath());
            return false;
        };
    };

    // A line table (calibration floats) and an interpolation table (native doubles) whose sample
    // counts are patched to the 32-bit limit, in entries that claim 4 GiB - 1 bytes.
    calib::LineTable2 line;
    line.set(0, 10, {0.1, 0.3, 0.2});
    std::string lineBytes = written(new calib::CalibrationEncoder(), [&](auto& w) { line.store(w); });
    put32(lineBytes, 8, 0xFFFFFFFF);
    writeZipClaiming(dir.file("line.zip"), lineBytes, 0xFFFFFFFF);
    kvo::math::InterpolationTable interpolation;
    interpolation.set(0, 10, {0.1, 0.3, 0.2});
    std::string interpolationBytes =
        written(new kvo::base::NativeBinaryEncoder(), [&](auto& w) { interpolation.store(w); });
    put32(interpolationBytes, 16, 0xFFFFFFFF);
    writeZipClaiming(dir.file("interpolation.zip"), interpolationBytes, 0xFFFFFFFF);

    // A calibration file and an interpolation table announcing as many samples as 100 KB of
    // deflated noise behind them could at most expand to: the counts pass the check of what the
    // entries may still deliver, the samples never come.
    std::string noisyCalibration = storedCalibrationFile(dir) + noise(100000);
    put32(noisyCalibration, FirstCount, 12000000);
    putFloat(noisyCalibration, FirstCount + 4 + 5 * 4, 1.0F);   // the increment of a table of samples
    writeZipClaiming(dir.file("noisycount.zip"), noisyCalibration, 0xFFFFFFFF);
    std::string noisyInterpolation = interpolationBytes + noise(100000);
    put32(noisyInterpolation, 16, 25000000);
    writeZipClaiming(dir.file("noisyinterpolation.zip"), noisyInterpolation, 0xFFFFFFFF);

    // An interpolation table's text announcing 2^32 - 1 samples, with the last position to match,
    // and then two.
    const std::string announcingText = xmltest::utf16(
        L"Samples\tSize\t4294967295\tFirstPosition\t0\tLastPosition\t4294967294\tPositionIncrement\t1\r\n"
        L"Position\tValue\r\n0\t1\r\n1\t2\r\n");

    // A stored translation table relabelled as the forks collection, a settings record that is no
    // storable; and a settings record relabelled as the translation table, a storable that is no
    // settings record.
    SmartItem<Array> tableTree(new Array());
    tableTree->addStorable(L"Table", new calib::TranslationTable2(), none);
    const std::string notStorable = storedWithUid(tableTree, calib::Uid::TranslationTable2, calib::Uid::Forks);
    SmartItem<Array> recordTree(new Array());
    recordTree->addArray(L"Record", SmartItem<Array>(new kvo::test::StoredRecord(calib::Uid::Forks)), none);
    const std::string notCustomizable = storedWithUid(recordTree, calib::Uid::Forks, calib::Uid::TranslationTable2);

    // A stored collection whose name generator is relabelled as stored log data.
    SmartItem<kvo::base::Collection> collection(new kvo::base::Collection(true, true, 0, 0));
    collection->setNameGenerator(SmartItem<kvo::base::SimpleNameGenerator>(new kvo::base::SimpleNameGenerator));
    collection->setActive(true);
    const std::string otherGenerator = storedWithUid(SmartItem<Array>(collection.get()),
                                                     kvo::base::Uid::SimpleNameGenerator, kvo::base::Uid::LogDataArray);

    // Stored records of old versions whose sub-record links lead nowhere: refused before the upgrade
    // steps that read the sub-records run.
    auto fork = [](bool edgeDistance) {
        SmartItem<Array> stored(new kvo::test::StoredRecord(calib::Uid::Fork));
        kvo::dev::steps::addMillimetres(*stored, L"ProbeDistance", 105);
        if (edgeDistance)
            kvo::dev::steps::addMillimetres(*stored, L"EdgeMidpointDistance", 63);
        const double shanks[2][3] = {{10, 10, -50}, {-45, 0, -54}};
        for (int i = 0; i < 2; ++i) {
            SmartItem<Array> position = kvo::test::record(0x50003);
            kvo::dev::steps::addMillimetres(*position, L"x", shanks[i][0]);
            kvo::dev::steps::addMillimetres(*position, L"y", shanks[i][1]);
            kvo::dev::steps::addMillimetres(*position, L"z", shanks[i][2]);
            stored->addArray(i == 0 ? L"DisplacementShank1" : L"DisplacementShank2", position, none);
        }
        stored->addWString(L"ProbeSetX", L"Set 1", none);
        return SmartItem<Array>(stored);
    };
    const std::string forkOf1_3 = storedWithDanglingLink(fork(false), kvo::VersionNumber(1, 3, 0, 100),
                                                         L"<array>3</array>");
    const std::string forkOf1_6 = storedWithDanglingLink(fork(true), kvo::VersionNumber(1, 6, 2, 190),
                                                         L"<array>2</array>");
    SmartItem<Array> measurement(new kvo::test::StoredRecord(calib::Uid::StepGaugeMeasurementData));
    SmartItem<Array> type(new kvo::test::StoredRecord(calib::Uid::StepGaugeMeasurementType));
    type->addWString(L"Device", L"Touch", none);
    measurement->addArray(L"MeasurementType", type, none);
    const std::string measurementOf1_6 =
        storedWithDanglingLink(measurement, kvo::VersionNumber(1, 6, 2, 200), L"<cust>2</cust>");

    // A first-generation table of two samples whose increment is patched to 1e-6, updated over
    // 4,000 mm; a line table likewise, added to one over 4,000 mm.
    calib::TranslationTable compat;
    compat.setFromPoints({0, 1}, {0.1, 0.2}, {0, 0});
    std::string compatBytes = written(new calib::CalibrationEncoder(), [&](auto& w) { compat.store(w); });
    putFloat(compatBytes, 4 + 5 * 4, 1e-6F);
    std::string fineLine = written(new calib::CalibrationEncoder(), [&](auto& w) { line.store(w); });
    putFloat(fineLine, 4, 1e-6F);

    // The symbol reader's program with the sizes of its symbol or string table patched: 192 MB
    // and 200 MB in a file of a few hundred bytes.
    const std::string program = elfProgram();
    writeNative(dir.file("program"), program);
    std::string bigSymbols = program;
    put64(bigSymbols, ElfLayout::SymbolSection + offsetof(Elf64_Shdr, sh_size), 8000000ull * sizeof(Elf64_Sym));
    writeNative(dir.file("symbols"), bigSymbols);
    std::string bigNames = program;
    put64(bigNames, ElfLayout::NameSection + offsetof(Elf64_Shdr, sh_size), 200000000ull);
    writeNative(dir.file("names"), bigNames);
    auto loadSymbols = [&dir](const char* name) {
        return [&dir, name] { return !kvo::os::platform::ElfSymbols().load(dir.file(name)); };
    };

    // The time a first-generation file cannot hold (2100).
    auto writeTime = [] {
        calib::CalibrationTable table;
        table.setTime(kvo::AnsiTime(4102444800LL));
        SmartItem<kvo::base::MemoryStream> stream(new kvo::base::MemoryStream(256));
        try {
            SmartItem<kvo::base::BinaryWriter> writer(
                new kvo::base::BinaryWriter(stream.get(), new calib::CalibrationEncoder()));
            table.write(*writer);
        } catch (const kvo::Exception&) {
            // refused before the first byte
            if (stream->getDataSize() == 0)
                throw;
        }
        return false;
    };

    const DamagedInput inputs[] = {
        {"calibration file: 100,000,000 samples in a 2 GiB entry", restoreCalibration("count.zip"),
         &calibmsg::CorruptCalibrationFile, nullptr, true},
        {"calibration file: 2^31 - 1 samples in a 4 GiB entry", restoreCalibration("limit.zip"),
         &calibmsg::CorruptCalibrationFile, nullptr, true},
        {"calibration file: 12,000,000 samples before 100 KB of deflated noise", restoreCalibration("noisycount.zip"),
         &kvo::util::msg::CorruptZipFile, nullptr, true},   // the entry ends short of its claim
        {"line table: 2^32 - 1 samples in a 4 GiB entry",
         [&] {
             readEntry(dir.file("line.zip"), new calib::CalibrationDecoder(),
                       [](kvo::base::BinaryReader& reader) { calib::LineTable2().restore(reader); });
             return false;
         },
         &basemsg::UnexpectedEndOfStream, nullptr, true},
        {"interpolation table: 2^32 - 1 samples in a 4 GiB entry",
         [&] {
             readEntry(dir.file("interpolation.zip"), new kvo::base::NativeBinaryDecoder(),
                       [](kvo::base::BinaryReader& reader) { kvo::math::InterpolationTable().restore(reader); });
             return false;
         },
         &basemsg::UnexpectedEndOfStream, nullptr, true},
        {"interpolation table: 25,000,000 samples before 100 KB of deflated noise",
         [&] {
             readEntry(dir.file("noisyinterpolation.zip"), new kvo::base::NativeBinaryDecoder(),
                       [](kvo::base::BinaryReader& reader) { kvo::math::InterpolationTable().restore(reader); });
             return false;
         },
         &kvo::util::msg::CorruptZipFile, nullptr, true},   // the entry ends short of its claim
        {"interpolation table text announcing 2^32 - 1 samples",
         [&] {
             SmartItem<kvo::base::TextReader> reader(
                 new kvo::base::TextReader(kvo::calibtest::streamOf(announcingText).get(), true, L"\r\n"));
             kvo::math::InterpolationTable().read(*reader);
             return false;
         },
         &kvo::msg::StringIsEmpty, nullptr, true},   // the empty line after the last
        {"stored table relabelled as a settings record",
         [&] { kvo::test::readStored(notStorable); return false; },
         &basemsg::UnableToConstructData, &basemsg::IncompatibleTypes, false},
        {"settings record relabelled as a stored table",
         [&] { kvo::test::readStored(notCustomizable); return false; },
         &basemsg::UnableToConstructData, &basemsg::IncompatibleTypes, false},
        {"collection whose name generator is relabelled", [&] { kvo::test::readStored(otherGenerator); return false; },
         &basemsg::UnableToConstructData, &basemsg::IncompatibleTypes, false},
        {"fork of 1.3.0.100 whose second shank leads nowhere", [&] { kvo::test::readStored(forkOf1_3); return false; },
         &basemsg::UnableToConstructData, &basemsg::ItemNotFound, false},
        {"fork of 1.6.2.190 whose first shank leads nowhere", [&] { kvo::test::readStored(forkOf1_6); return false; },
         &basemsg::UnableToConstructData, &basemsg::ItemNotFound, false},
        {"step-gauge measurement of 1.6.2.200 whose type leads nowhere",
         [&] { kvo::test::readStored(measurementOf1_6); return false; }, &basemsg::UnableToConstructData,
         &basemsg::ItemNotFound, false},
        {"first-generation file of the year 2100", writeTime, &basemsg::CanNotConvert, nullptr, false},
        {"first-generation table with increment 1e-6 updated over 4,000 mm",
         [&] {
             calib::TranslationTable table;
             SmartItem<kvo::base::BinaryReader> reader(new kvo::base::BinaryReader(
                 kvo::calibtest::streamOf(compatBytes).get(), new calib::CalibrationDecoder()));
             table.restore(*reader);
             table.update(true, false, {0, 4000}, {0, 0}, {0, 4000}, {0, 0});
             return false;
         },
         &mathmsg::GridTooLarge, nullptr, true},
        {"line table with increment 1e-6 added to one over 4,000 mm",
         [&] {
             calib::LineTable2 fine;
             SmartItem<kvo::base::BinaryReader> reader(new kvo::base::BinaryReader(
                 kvo::calibtest::streamOf(fineLine).get(), new calib::CalibrationDecoder()));
             fine.restore(*reader);
             calib::LineTable2 wide;
             wide.set(0, 1000, {0.1, 0.4, 0.2, 0.3, 0.5});
             fine.add(wide);
             return false;
         },
         &mathmsg::GridTooLarge, nullptr, true},
        {"program whose symbol table claims 192 MB", loadSymbols("symbols"), nullptr, nullptr, true},
        {"program whose string table claims 200 MB", loadSymbols("names"), nullptr, nullptr, true},
    };

    // The undamaged program is read, so the patched ones fail on their sizes alone.
    kvo::os::platform::ElfSymbols symbols;
    ASSERT_TRUE(symbols.load(dir.file("program")));
    std::string name;
    ASSERT_TRUE(symbols.findFunction(0x400105, name));
    EXPECT_EQ(name, "main");

    // An entry that only claims more than it holds still reads.
    writeZipClaiming(dir.file("claimed.zip"), storedCalibrationFile(dir), 0x7FFFFFFF);
    EXPECT_NO_THROW(restoreCalibration("claimed.zip")());

    for (const DamagedInput& input : inputs)
        EXPECT_EQ(runInChild(input), "") << input.what;
}
