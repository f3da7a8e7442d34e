// kvo/base/referenceinfo.h
#pragma once

#include <cstdint>
#include <string>

namespace kvo::base {

// A reference as a reader found it, kept until its base object exists.
class ReferenceInfo
{
public:
    ReferenceInfo() { reset(); }

    // Separator ".", empty path, every number 0.
    void reset()
    {
        baseAddress = 0;
        separator = L".";
        path.clear();
        linked = false;
        usage = 0;
        ownerAddress = 0;
        elementIndex = 0;
        typeCode = 0;
        quantityId = 0;
        classUid = 0;
    }

    uint32_t baseAddress;
    std::wstring separator;
    std::wstring path;
    bool linked;
    int32_t usage;
    uint32_t ownerAddress;
    uint32_t elementIndex;
    int32_t typeCode;
    int16_t quantityId;
    int32_t classUid;
};

} // namespace kvo::base
