// kvo/util/arrayxml.h
#pragma once

#include <cstdint>

#include "kvo/base/smartitem.h"
#include "kvo/base/streambase.h"
#include "kvo/versionnumber.h"

namespace kvo::base {
class Array;
}

namespace kvo::util {

// Writes the tree below root as an Array XML document; dataVersion gets the data version
// written.
void writeArrayAsXml(VersionNumber& dataVersion, int16_t moduleId, const base::SmartItem<base::StreamBase>& stream,
                     const base::SmartItem<base::Array>& root);

} // namespace kvo::util
