#pragma once
// The classes the registered factories make, for the stored-records fuzz target and the tool that
// writes its seeds and dictionary.
#include "kvo/exception.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/identifiable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fuzz {

// The uids the factories make an object of, in ascending order (after the registries are filled).
inline std::vector<uint32_t> registeredClassUids()
{
    std::vector<uint32_t> uids;
    for (int library = 1; library <= kvo::GlobalObjectFactory::MaximumFactoryId; ++library) {
        for (uint32_t low = 0; low <= 0xFFFF; ++low) {
            const uint32_t uid = (static_cast<uint32_t>(library) << 16) | low;
            try {
                if (std::unique_ptr<kvo::Identifiable>(kvo::GlobalObjectFactory::make(uid, false)))
                    uids.push_back(uid);
            } catch (const kvo::Exception&) {
            } catch (const kvo::FatalException&) {
            }
        }
    }
    return uids;
}

// The text in UTF-16LE, the encoding the stored documents are written in; the text is ASCII.
inline std::string utf16le(const std::string& text)
{
    std::string bytes;
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

} // namespace fuzz
