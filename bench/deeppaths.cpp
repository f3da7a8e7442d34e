// Opening a ZIP whose one folder entry is "a/" repeated N times with the shadow flag (the
// archive unpacks it into a working copy), then closing it (the copy is deleted). The time
// should grow with N and no faster: compare the three sizes, or the fitted complexity.
#include "kvo/os/fileproperties.h"
#include "kvo/util/archive.h"
#include "kvo/util/zipfile.h"
#include "kvo/base/storage/filestream.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;

WindowsPath windowsPathOf(const fs::path& native)
{
    std::wstring text = L"Z:";
    for (char c : native.string())
        text += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return WindowsPath(text);
}

// A folder of its own for the drive, the temporary folders and the archives.
struct Workspace
{
    fs::path folder = fs::temp_directory_path() / ("kvo-bench-paths-" + std::to_string(::getpid()));

    Workspace()
    {
        fs::create_directories(folder / "tmp");
        fs::create_directories(folder / "drive_c");
        ::setenv("TMPDIR", (folder / "tmp").c_str(), 1);
        ::setenv("KVO_SYSTEM_ROOT", (folder / "drive_c").c_str(), 1);
    }
    ~Workspace() { fs::remove_all(folder); }

    fs::path deepZip(size_t levels) const
    {
        std::wstring name;
        for (size_t i = 0; i < levels; ++i)
            name += L"a\\";
        const fs::path path = folder / ("deep" + std::to_string(levels) + ".zip");
        SmartItem<kvo::base::FileStream> stream(new kvo::base::FileStream);
        stream->open(windowsPathOf(path), kvo::base::FileStream::WriteTruncate);
        {
            SmartItem<kvo::util::Zipfile> zip(new kvo::util::Zipfile(stream.get(), false));
            kvo::os::FileProperties properties;
            properties.setAttributes(0x10);
            zip->openWriteStream(WindowsPath(name), std::vector<char>(), properties);
            zip->finish();
        }
        stream->close();
        return path;
    }
};

void openDeepEntry(benchmark::State& state)
{
    static Workspace workspace;
    const WindowsPath zip = windowsPathOf(workspace.deepZip(static_cast<size_t>(state.range(0))));
    for (auto _ : state) {
        SmartItem<kvo::util::ZipArchive> archive(new kvo::util::ZipArchive(zip, kvo::util::Archive::Shadow, false));
        archive->close();
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(openDeepEntry)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
