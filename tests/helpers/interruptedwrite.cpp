// A helper process for the tests of interrupted writes. It starts a write that replaces a file,
// and in the middle of it (once `pauseAfter` bytes have passed) writes one byte to its standard
// output and waits to be killed (it also dies with the test process).
//
//   interruptedwrite extract ZIP ENTRY TARGET         extractFile of the entry onto the target
//   interruptedwrite extract-stream ZIP ENTRY TARGET  extractToStream into a file stream (mode 4)
//   interruptedwrite write-array FOLDER ENTRY         a folder archive's writeArray
//   interruptedwrite zip-add ZIP ENTRY                a large entry added to a ZIP (flags 0)
//   interruptedwrite zip-create ZIP ENTRY             a new ZIP created over an old one (flags 8)
//   interruptedwrite extract-limited ZIP ENTRY TARGET extractFile under a file-size limit; exits
//                                                     0 when the write failed with the framework's
//                                                     exception, 1 when it did not fail
//   interruptedwrite write FILE                       a small file written whole through a file
//                                                     stream (no pause); exits 0
//
// With "--named" first, new files are written as named siblings, as on a file system without
// nameless files, so that a killed writer leaves one behind.
#include "kvo/base/array/array.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/exception.h"
#include "kvo/os/fileproperties.h"
#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/siblings.h"
#include "kvo/util/archive.h"
#include "kvo/util/directoryhandler.h"
#include "kvo/util/zipfilehandler.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using kvo::base::SmartItem;
using kvo::base::StreamBase;
using kvo::os::WindowsPath;

constexpr uint64_t pauseAfter = 256 * 1024;

WindowsPath windowsPathOf(const std::string& native)
{
    return WindowsPath(kvo::os::platform::fromNative(native));
}

WindowsPath entryPath(const std::string& name)
{
    return WindowsPath(std::wstring(name.begin(), name.end()));
}

// Tells the test that the write is under way, then waits to be killed.
[[noreturn]] void pauseForTheKill()
{
    const char ready = '1';
    if (::write(STDOUT_FILENO, &ready, 1) != 1)
        ::_exit(3);
    for (;;)
        ::pause();
}

// Passes bytes through to another stream and pauses once enough of them have passed.
class PausingStream : public StreamBase
{
public:
    explicit PausingStream(StreamBase* inner) : m_inner(inner) {}

    using StreamBase::write;

    uint64_t getSize() override { return m_inner->getSize(); }
    void setPosition(uint64_t position) override { m_inner->setPosition(position); }
    uint64_t getPosition() override { return m_inner->getPosition(); }
    uint32_t read(void* buffer, uint32_t count) override
    {
        const uint32_t got = m_inner->read(buffer, count);
        pass(got);
        return got;
    }
    void write(const void* data, uint32_t count) override
    {
        m_inner->write(data, count);
        pass(count);
    }
    void close() override { m_inner->close(); }
    void flush() override { m_inner->flush(); }
    bool isOpen() override { return m_inner->isOpen(); }

private:
    void pass(uint32_t bytes)
    {
        m_passed += bytes;
        if (m_passed >= pauseAfter)
            pauseForTheKill();
    }

    SmartItem<StreamBase> m_inner;
    uint64_t m_passed = 0;
};

// A folder archive whose entries opened for writing pause in the middle.
class PausingDirectoryHandler : public kvo::util::DirectoryHandler
{
public:
    using DirectoryHandler::DirectoryHandler;
    Stream open(const Path& path, int mode) override
    {
        Stream stream = DirectoryHandler::open(path, mode);
        return mode == 1 ? stream : Stream(new PausingStream(stream.get()));
    }
};

class PausingFileArchive : public kvo::util::FileArchive
{
public:
    explicit PausingFileArchive(const Path& path) : FileArchive(path, NoHandler) { reopen(0); }
    kvo::util::ArchiveHandler* createHandler(int flags) override
    {
        return (flags & NoHandler) ? nullptr : new PausingDirectoryHandler(getPath(), false);
    }
};

SmartItem<kvo::base::FileStream> openFile(const std::string& native, int mode)
{
    SmartItem<kvo::base::FileStream> file(new kvo::base::FileStream);
    file->open(windowsPathOf(native), mode);
    return file;
}

// Writes a large entry in pieces; the piece that passes the mark pauses.
void writeLargeEntry(kvo::util::ZipArchive& archive, const std::string& entry)
{
    SmartItem<StreamBase> stream = archive.open(entryPath(entry), 4);
    SmartItem<StreamBase> pausing(new PausingStream(stream.get()));
    std::vector<char> piece(65536);
    uint32_t x = 7;
    for (int i = 0; i < 64; ++i) {
        for (char& c : piece) {
            x = x * 1103515245u + 12345u;
            c = static_cast<char>(x >> 24);
        }
        pausing->write(piece.data(), static_cast<uint32_t>(piece.size()));
    }
    ::_exit(5);  // the mark was never passed
}

int run(const std::vector<std::string>& args)
{
    const std::string& scenario = args.at(0);
    if (scenario == "extract" || scenario == "extract-limited") {
        if (scenario == "extract-limited") {
            // A write beyond the limit fails with EFBIG instead of ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{100000, 100000};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        SmartItem<kvo::base::FileStream> zip = openFile(args.at(1), kvo::base::FileStream::Read);
        SmartItem<StreamBase> source = scenario == "extract" ? SmartItem<StreamBase>(new PausingStream(zip.get()))
                                                             : SmartItem<StreamBase>(zip);
        kvo::util::ZipfileHandler handler(source.get(), std::vector<char>(), true, false);
        try {
            handler.extractFile(entryPath(args.at(2)),
                                windowsPathOf(args.at(3)), 0);
        } catch (const kvo::Exception&) {
            return scenario == "extract-limited" ? 0 : 6;
        }
        return scenario == "extract-limited" ? 1 : 5;
    }
    if (scenario == "extract-stream") {
        SmartItem<kvo::util::ZipArchive> archive(new kvo::util::ZipArchive(windowsPathOf(args.at(1)), 1, false));
        SmartItem<kvo::base::FileStream> target = openFile(args.at(3), kvo::base::FileStream::WriteTruncate);
        SmartItem<StreamBase> pausing(new PausingStream(target.get()));
        archive->extractToStream(entryPath(args.at(2)), *pausing);
        return 5;
    }
    if (scenario == "write-array") {
        SmartItem<kvo::base::Array> tree(new kvo::base::Array);
        tree->disableIdentifierCheck();
        for (int i = 0; i < 40000; ++i)
            tree->addWString(L"entry", L"some text that makes the document long enough", kvo::Iid::none());
        SmartItem<PausingFileArchive> archive(new PausingFileArchive(windowsPathOf(args.at(1))));
        archive->writeArray(entryPath(args.at(2)), tree);
        return 5;
    }
    if (scenario == "write") {
        SmartItem<kvo::base::FileStream> file = openFile(args.at(1), kvo::base::FileStream::WriteTruncate);
        file->write("next", 4);
        file->close();
        return 0;
    }
    if (scenario == "zip-add" || scenario == "zip-create") {
        const int flags = scenario == "zip-add" ? 0 : kvo::util::Archive::Create;
        SmartItem<kvo::util::ZipArchive> archive(new kvo::util::ZipArchive(windowsPathOf(args.at(1)), flags, false));
        writeLargeEntry(*archive, args.at(2));
    }
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that died
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.front() == "--named") {
        kvo::os::platform::useNamelessFiles(false);
        args.erase(args.begin());
    }
    try {
        return run(args);
    } catch (const kvo::LogItemBase& error) {
        std::fprintf(stderr, "%ls\n", error.getText().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
    return 7;
}
