// Fuzz target: stored records read through the registry as the installer reads settings files:
// every library registered and the transition registry closed as at start-up, then Array XML
// read with the conversion handler an archive makes for a read without one (the one every read
// of the installer uses: it converts only the data versions this program can convert), upgraded
// when old and rebuilt into objects by the class factories, then written back.
// Its mutator also puts the uid of a registered class where a document names another class, so
// that every class's reader and upgrade steps meet the data of the others. The swap works on a
// document that was read whole (a seed or a later input), not on the bytes the fuzzer has
// already mutated, so that the swapped class's reader gets data it can reach.
#include "kvo/base/array/array.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/exception.h"
#include "kvo/util/archive.h"
#include "kvo/util/arrayxml.h"
#include "kvo/versionnumber.h"
#include "fuzz/classswap.h"
#include "fuzz/fuzzinput.h"
#include "kvo/app/tob_installer/startup.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Documents read whole, for the class swap.
fuzz::DocumentPool& pool()
{
    static fuzz::DocumentPool documents;
    return documents;
}

} // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvo::app::installer::startUp();
    fuzz::collectRegisteredUids();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    std::minstd_rand random(seed);
    if (random() % 4 == 0) {
        if (const std::string* whole = pool().pick(random)) {
            const std::string swapped = fuzz::swappedClassUid(*whole, maxSize, random);
            if (!swapped.empty()) {
                std::memcpy(data, swapped.data(), swapped.size());
                return swapped.size();
            }
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using kvo::base::SmartItem;
    static std::minstd_rand random;
    try {
        SmartItem<kvo::base::MemoryStream> stream = fuzz::streamOf(data, size);
        const SmartItem<kvo::base::ConversionHandler> handler = kvo::util::Archive::makeConversionHandler(
            kvo::os::WindowsPath(L"C:\\ProgramData\\Orlane for Talvor\\1.5\\1.5.0\\CMM.cmm"),
            kvo::os::WindowsPath(L"cmm.xml"));
        SmartItem<kvo::base::Array> read = kvo::util::readArrayFromXml(
            SmartItem<kvo::base::StreamBase>(stream), 0, handler.get(), nullptr, nullptr);
        pool().add(fuzz::firstClassUid(data, size), data, size, random);
        SmartItem<kvo::base::MemoryStream> out(new kvo::base::MemoryStream(4096));
        kvo::VersionNumber written;
        kvo::util::writeArrayAsXml(written, 0, SmartItem<kvo::base::StreamBase>(out), read);
    } catch (const kvo::Exception&) {
    }
    return 0;
}
