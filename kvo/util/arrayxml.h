// kvo/util/arrayxml.h
#pragma once

#include <cstdint>

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/versionnumber.h"

namespace kvo::base {
class Array;
class ArrayProducer;
class ConversionHandler;
class LogSequence;
class SmartBodyBase;
}

namespace kvo::util {

// Writes the tree below root as an Array XML document; dataVersion gets the data version
// written.
void writeArrayAsXml(VersionNumber& dataVersion, int16_t moduleId, const base::SmartItem<base::StreamBase>& stream,
                     const base::SmartItem<base::Array>& root);

// Reads an Array XML document into a producer that builds its data on request. The handler,
// log and extra object are kept with the reader's handler; any of them may be null.
base::SmartItem<base::ArrayProducer> readArrayProducerFromXml(const base::SmartItem<base::StreamBase>& stream,
                                                              uint8_t readOption, base::ConversionHandler* handler,
                                                              base::LogSequence* log,
                                                              const base::SmartItem<base::SmartBodyBase>& extra);
// Reads an Array XML document and builds its data, converting it as the handler decides (the
// process-wide default handler when null); the conversion is logged into log when given, and
// extra reaches every conversion step. Answers the root.
base::SmartItem<base::Array> readArrayFromXml(const base::SmartItem<base::StreamBase>& stream, uint8_t readOption,
                                              base::ConversionHandler* handler, base::LogSequence* log,
                                              const base::SmartItem<base::SmartBodyBase>& extra);

} // namespace kvo::util
