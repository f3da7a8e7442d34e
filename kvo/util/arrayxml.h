// kvo/util/arrayxml.h
#pragma once

#include <cstdint>

#include "kvo/base/smartitem.h"
#include "kvo/base/streambase.h"
#include "kvo/versionnumber.h"

namespace kvo::base {
class Array;
class ArrayProducer;
}

namespace kvo::util {

// Writes the tree below root as an Array XML document; dataVersion gets the data version
// written.
void writeArrayAsXml(VersionNumber& dataVersion, int16_t moduleId, const base::SmartItem<base::StreamBase>& stream,
                     const base::SmartItem<base::Array>& root);

// Reads an Array XML document into a producer that builds its data on request.
base::SmartItem<base::ArrayProducer> readArrayProducerFromXml(const base::SmartItem<base::StreamBase>& stream,
                                                              uint8_t readOption);
// Reads an Array XML document and builds its data; answers the root.
base::SmartItem<base::Array> readArrayFromXml(const base::SmartItem<base::StreamBase>& stream, uint8_t readOption);

} // namespace kvo::util
