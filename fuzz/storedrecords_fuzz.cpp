// Fuzz target: stored records read through the registry as the installer reads settings files:
// every library registered and the transition registry closed as at start-up, then Array XML
// read, upgraded when old and rebuilt into objects by the class factories, then written back.
// Its mutator also puts the uid of a registered class where a document names another class, so
// that every class's reader and upgrade steps meet the data of the others.
#include "kvo/base/array/array.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/exception.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/identifiable.h"
#include "kvo/util/arrayxml.h"
#include "kvo/versionnumber.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/registeredclasses.h"
#include "kvo/app/tob_installer/startup.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The class uid attribute values of the registered classes, as the documents spell them, by the
// tag of the items that hold objects of that kind: customizables, storables and stamped Arrays.
struct RegisteredUids
{
    std::vector<std::string> customizables;
    std::vector<std::string> storables;
    std::vector<std::string> arrays;

    const std::vector<std::string>* ofTag(const uint8_t* tag) const
    {
        static const char cus[] = {'c', 0, 'u', 0, 's', 0}, sto[] = {'s', 0, 't', 0, 'o', 0};
        if (std::memcmp(tag, cus, sizeof cus) == 0)
            return &customizables;
        if (std::memcmp(tag, sto, sizeof sto) == 0)
            return &storables;
        return &arrays;
    }
};

RegisteredUids& registeredUids()
{
    static RegisteredUids uids;
    return uids;
}

void collectRegisteredUids()
{
    for (uint32_t uid : fuzz::registeredClassUids()) {
        const std::unique_ptr<kvo::Identifiable> made(kvo::GlobalObjectFactory::make(uid, false));
        const std::string digits = fuzz::utf16le(std::to_string(uid));
        if (dynamic_cast<kvo::base::Customizable*>(made.get()))
            registeredUids().customizables.push_back(digits);
        else if (dynamic_cast<kvo::base::Storable*>(made.get()))
            registeredUids().storables.push_back(digits);
        else
            registeredUids().arrays.push_back(digits);   // Arrays, log data and classes of no stored form
    }
}

// Replaces the value of one uid="..." attribute of the UTF-16LE document by the uid of a
// registered class of the same kind as the item that holds it, so that the reader of that class
// gets the data. Answers the new size, or 0 when the document names no class or the result would
// not fit.
size_t swapClassUid(uint8_t* data, size_t size, size_t maxSize, std::minstd_rand& random)
{
    static const char attribute[] = {'u', 0, 'i', 0, 'd', 0, '=', 0, '"', 0};
    std::vector<size_t> values;   // where the digits of each uid attribute begin
    for (size_t at = 0; at + sizeof attribute <= size; at += 2)
        if (std::memcmp(data + at, attribute, sizeof attribute) == 0)
            values.push_back(at + sizeof attribute);
    if (values.empty())
        return 0;
    const size_t begin = values[random() % values.size()];
    size_t end = begin;
    while (end + 1 < size && !(data[end] == '"' && data[end + 1] == 0))
        end += 2;
    size_t tag = begin - sizeof attribute;   // the item's tag follows the last '<' before it
    while (tag >= 2 && !(data[tag] == '<' && data[tag + 1] == 0))
        tag -= 2;
    if (end + 1 >= size || data[tag] != '<' || tag + 8 > size)
        return 0;
    const std::vector<std::string>& uids = *registeredUids().ofTag(data + tag + 2);
    if (uids.empty())
        return 0;
    const std::string& uid = uids[random() % uids.size()];
    const size_t newSize = size - (end - begin) + uid.size();
    if (newSize > maxSize)
        return 0;
    std::memmove(data + begin + uid.size(), data + end, size - end);
    std::memcpy(data + begin, uid.data(), uid.size());
    return newSize;
}

} // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvo::app::installer::startUp();
    collectRegisteredUids();
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    std::minstd_rand random(seed);
    if (random() % 4 == 0) {
        const size_t swapped = swapClassUid(data, size, maxSize, random);
        if (swapped != 0)
            return swapped;
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using kvo::base::SmartItem;
    try {
        SmartItem<kvo::base::MemoryStream> stream = fuzz::streamOf(data, size);
        // Every version it can convert is accepted, as the settings upgrade does.
        const SmartItem<kvo::base::ConversionHandler> handler(new kvo::base::ConversionHandler(true, true));
        SmartItem<kvo::base::Array> read = kvo::util::readArrayFromXml(
            SmartItem<kvo::base::StreamBase>(stream), 0, handler.get(), nullptr, nullptr);
        SmartItem<kvo::base::MemoryStream> out(new kvo::base::MemoryStream(4096));
        kvo::VersionNumber written;
        kvo::util::writeArrayAsXml(written, 0, SmartItem<kvo::base::StreamBase>(out), read);
    } catch (const kvo::Exception&) {
    }
    return 0;
}
