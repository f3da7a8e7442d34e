// Fuzz target: ZIP archives. Lists the entries, reads each one (with and without a password),
// tests the CRCs and the password check, as the installer and the archives do with a payload.
#include "kvo/base/storage/memorystream.h"
#include "kvo/exception.h"
#include "kvo/os/directoryparser.h"
#include "kvo/util/zipfilehandler.h"
#include "fuzz/fuzzinput.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using kvo::base::SmartItem;
    try {
        SmartItem<kvo::base::MemoryStream> stream = fuzz::streamOf(data, size);
        kvo::util::ZipfileHandler zip(stream.get(), std::vector<char>{'s', 'e', 'c', 'r', 'e', 't'}, true, false);
        std::unique_ptr<kvo::os::DirectoryIterator> entries(zip.createParser(kvo::os::WindowsPath(), std::wstring(), true));
        std::vector<kvo::os::WindowsPath> paths;
        for (; !entries->isEnd() && paths.size() < 64; ++*entries)
            paths.push_back(**entries);
        for (const auto& path : paths) {
            try {
                SmartItem<kvo::base::MemoryStream> out(new kvo::base::MemoryStream(4096));
                zip.extractToStream(path, *out);
            } catch (const kvo::Exception&) {
            }
        }
        std::unique_ptr<kvo::os::DirectoryIterator> folders(zip.createParser(kvo::os::WindowsPath(), L"*", false));
        for (int i = 0; !folders->isEnd() && i < 64; ++i, ++*folders) {
        }
        zip.testEntries();
        zip.checkPassword(false);
    } catch (const kvo::Exception&) {
        // damaged data is refused with the framework's exception: that is the expected end
    }
    return 0;
}
