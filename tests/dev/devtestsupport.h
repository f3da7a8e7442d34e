// tests/dev/devtestsupport.h: small helpers of the device and CMM library tests.
#pragma once

#include "kvo/base/array/array.h"

#include <string>
#include <vector>

namespace kvo::test {

// The identifiers of the elements, in element order.
inline std::vector<std::wstring> keysOf(base::Array& array)
{
    std::vector<std::wstring> keys;
    for (unsigned i = 0; i < array.getSize(); ++i)
        keys.push_back(array.getId(i));
    return keys;
}

} // namespace kvo::test
