// Extraction speed of the ZIP reader: a 200 MB archive of stored and deflated entries, plain
// and encrypted, extracted entry by entry into files, as the installer does with its payload.
#include "kvo/ansitime.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/exception.h"
#include "kvo/os/fileproperties.h"
#include "kvo/util/zipfile.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kvo::base::FileStream;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
using kvo::util::Zipfile;

constexpr size_t EntrySize = 25 * 1024 * 1024;   // eight entries: 200 MB
// Has to match the "-P secret" given to Info-ZIP below: the same value encrypts half of the
// deflated entries and opens every encrypted one.
const std::vector<char> Password = {'s', 'e', 'c', 'r', 'e', 't'};

// Only prefixes the drive, so the path must already be absolute: /tmp/a becomes Z:\tmp\a.
WindowsPath windowsPathOf(const fs::path& native)
{
    std::wstring text = L"Z:";
    for (char c : native.string())
        text += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return WindowsPath(text);
}

// Half text, half noise: deflate finds something to do but not everything.
std::string entryData(uint32_t seed)
{
    std::string data(EntrySize, '\0');
    uint32_t x = seed;
    static const char words[] = "the quick brown fox jumps over the lazy dog ";
    for (size_t i = 0; i < data.size(); ++i) {
        // Advances in the text blocks too; unsigned overflow simply wraps, so a seed always gives
        // the same data.
        x = x * 1103515245u + 12345u;
        // Blocks of 4096 bytes alternate: bytes 0 to 4095 repeat the 44-character sentence, 4096
        // to 8191 are noise. The noise takes the top byte of x because the low bits of such a
        // generator repeat after short periods.
        data[i] = (i / 4096) % 2 == 0 ? words[i % (sizeof(words) - 1)] : static_cast<char>(x >> 24);
    }
    return data;
}

struct Workspace
{
    fs::path folder;
    fs::path archive;
    fs::path output;

    Workspace()
    {
        // The process id keeps simultaneous runs out of each other's folders.
        folder = fs::temp_directory_path() / ("kvo-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        archive = folder / "payload.zip";
        output = folder / "out";
        fs::create_directories(output);

        // Stored entries come from Info-ZIP (the system writes every entry deflated).
        for (int i = 0; i < 4; ++i) {
            // The temporary stream closes at the end of the statement, so the file is complete
            // before zip reads it.
            std::ofstream(folder / ("stored" + std::to_string(i)), std::ios::binary) << entryData(100 + i);
        }
        const std::string cd = "cd '" + folder.string() + "' && ";
        // The second zip run adds its two encrypted entries to the archive the first one made; a
        // failure of cd or either run gives a non-zero status.
        if (std::system((cd + "zip -q -0 payload.zip stored0 stored1 && zip -q -0 -P secret payload.zip stored2 stored3").c_str()) != 0)
            throw std::runtime_error("Info-ZIP's zip is needed to build the benchmark archive");

        SmartItem<FileStream> stream(new FileStream);
        // ReadWrite, since the deflated entries join the stored ones already in the archive.
        stream->open(windowsPathOf(archive), FileStream::ReadWrite);
        SmartItem<Zipfile> zip(new Zipfile(stream.get(), false));
        kvo::os::FileProperties properties;
        for (int i = 0; i < 4; ++i) {
            const std::string data = entryData(200 + i);
            // Entries 0 and 2 stay plain, 1 and 3 are encrypted.
            zip->openWriteStream(WindowsPath(L"deflated" + std::to_wstring(i)),
                                 i % 2 == 0 ? std::vector<char>() : Password, properties);
            zip->write(data.data(), static_cast<uint32_t>(data.size()));
        }
        zip->finish();
    }

    ~Workspace()
    {
        std::error_code error;
        fs::remove_all(folder, error);
    }
};

Workspace& workspace()
{
    // Built on the first call and shared by both block sizes, then removed at exit.
    static Workspace instance;
    return instance;
}

void extractArchive(benchmark::State& state)
{
    // Fetched before the timed loop, so building the archive is not measured.
    Workspace& work = workspace();
    const uint32_t block = static_cast<uint32_t>(state.range(0));
    std::vector<char> buffer(block);
    uint64_t total = 0;
    for (auto _ : state) {
        // Opening the archive is part of every timed iteration.
        SmartItem<FileStream> stream(new FileStream);
        stream->open(windowsPathOf(work.archive), FileStream::Read);
        SmartItem<Zipfile> zip(new Zipfile(stream.get(), false));
        const uint32_t count = zip->getEntryCount();
        for (uint32_t i = 0; i < count; ++i) {
            const WindowsPath name = zip->getEntryName(i);
            zip->open(name, 1, zip->isEncrypted(name) ? Password : std::vector<char>());
            SmartItem<FileStream> target(new FileStream);
            // Truncating lets each iteration overwrite the previous one's files.
            target->open(windowsPathOf(work.output / fs::path(name.toWString())), FileStream::WriteTruncate);
            // A read may give fewer bytes than block, so only got bytes are written; 0 ends the
            // entry.
            for (uint32_t got = zip->read(buffer.data(), block); got != 0; got = zip->read(buffer.data(), block)) {
                target->write(buffer.data(), got);
                total += got;
            }
            zip->closeEntry();
        }
    }
    // Counts extracted bytes over all iterations, not compressed ones.
    state.SetBytesProcessed(static_cast<int64_t>(total));
}

} // namespace

// Compares 4 KiB and 1 MiB reads; real time makes the rate include waiting for the disk.
BENCHMARK(extractArchive)->Arg(4096)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
