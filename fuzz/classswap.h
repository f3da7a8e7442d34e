#pragma once
// What the mutators of the fuzz targets that read stored records share: the class uids of the
// registered classes, the swap of one class uid in a document for another, and a pool of
// documents that were read whole, on which the swap works, so that the swapped class's reader
// gets data that reaches it instead of a document already broken by byte mutations.
#include "kvo/base/settings/customizable.h"
#include "kvo/base/storage/storable.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/identifiable.h"
#include "fuzz/registeredclasses.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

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

inline RegisteredUids& registeredUids()
{
    static RegisteredUids uids;
    return uids;
}

// After the libraries are registered.
inline void collectRegisteredUids()
{
    for (uint32_t uid : registeredClassUids()) {
        const std::unique_ptr<kvo::Identifiable> made(kvo::GlobalObjectFactory::make(uid, false));
        const std::string digits = utf16le(std::to_string(uid));
        if (dynamic_cast<kvo::base::Customizable*>(made.get()))
            registeredUids().customizables.push_back(digits);
        else if (dynamic_cast<kvo::base::Storable*>(made.get()))
            registeredUids().storables.push_back(digits);
        else
            registeredUids().arrays.push_back(digits);   // Arrays, log data and classes of no stored form
    }
}

// uid=" in UTF-16LE, as the documents spell the attribute that names a class.
inline constexpr char UidAttribute[] = {'u', 0, 'i', 0, 'd', 0, '=', 0, '"', 0};

// Replaces the value of one uid="..." attribute of the UTF-16LE document by the uid of a
// registered class of the same kind as the item that holds it, so that the reader of that class
// gets the data. Answers the new size, or 0 when the document names no class or the result would
// not fit.
inline size_t swapClassUid(uint8_t* data, size_t size, size_t maxSize, std::minstd_rand& random)
{
    std::vector<size_t> values;   // where the digits of each uid attribute begin
    for (size_t at = 0; at + sizeof UidAttribute <= size; at += 2)
        if (std::memcmp(data + at, UidAttribute, sizeof UidAttribute) == 0)
            values.push_back(at + sizeof UidAttribute);
    if (values.empty())
        return 0;
    const size_t begin = values[random() % values.size()];
    size_t end = begin;
    while (end + 1 < size && !(data[end] == '"' && data[end + 1] == 0))
        end += 2;
    size_t tag = begin - sizeof UidAttribute;   // the item's tag follows the last '<' before it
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

// The document with the uid of one class swapped as swapClassUid swaps it; empty when it names
// no class or the result would be longer than maxSize.
inline std::string swappedClassUid(const std::string& document, size_t maxSize, std::minstd_rand& random)
{
    if (document.size() > maxSize)
        return std::string();
    std::vector<uint8_t> bytes(document.begin(), document.end());
    bytes.resize(maxSize);
    const size_t size = swapClassUid(bytes.data(), document.size(), maxSize, random);
    return std::string(reinterpret_cast<const char*>(bytes.data()), size);
}

// The digits of the first uid="..." attribute of the UTF-16LE document: the class of its root, or
// of the first object a plain root holds; empty when it names none.
inline std::string firstClassUid(const uint8_t* data, size_t size)
{
    for (size_t at = 0; at + sizeof UidAttribute <= size; at += 2) {
        if (std::memcmp(data + at, UidAttribute, sizeof UidAttribute) != 0)
            continue;
        std::string digits;
        for (size_t digit = at + sizeof UidAttribute; digit + 1 < size && digits.size() < 10; digit += 2) {
            if (data[digit + 1] != 0 || data[digit] < '0' || data[digit] > '9')
                break;
            digits += static_cast<char>(data[digit]);
        }
        return digits;
    }
    return std::string();
}

// Inputs that were read whole, a few of each kind (the class of the root read, or which reader
// took the input), so that every kind the seeds bring stays while the fuzzer adds variants.
class DocumentPool
{
public:
    explicit DocumentPool(size_t perKind = 4) : m_perKind(perKind) {}

    void add(const std::string& kind, const uint8_t* data, size_t size, std::minstd_rand& random)
    {
        std::vector<std::string>& documents = m_kinds[kind];
        if (documents.size() < m_perKind)
            documents.emplace_back(reinterpret_cast<const char*>(data), size);
        else
            documents[random() % m_perKind].assign(reinterpret_cast<const char*>(data), size);
    }

    // A document of a kind chosen at random; null while the pool is empty.
    const std::string* pick(std::minstd_rand& random) const
    {
        if (m_kinds.empty())
            return nullptr;
        auto kind = m_kinds.begin();
        std::advance(kind, static_cast<long>(random() % m_kinds.size()));
        return &kind->second[random() % kind->second.size()];
    }

private:
    size_t m_perKind;
    std::map<std::string, std::vector<std::string>> m_kinds;
};

} // namespace fuzz
