// kvo/util/arrayxml.cpp
#include "kvo/util/arrayxml.h"

#include "kvo/base/array/array.h"
#include "kvo/base/versioning/arraydependencylist.h"
#include "kvo/xml/arrayhandler.h"
#include "kvo/xml/arraywriter.h"

namespace kvo::util {

void writeArrayAsXml(VersionNumber& dataVersion, int16_t moduleId, const base::SmartItem<base::StreamBase>& stream,
                     const base::SmartItem<base::Array>& root)
{
    xml::ArrayWriter writer(root);
    writer.write(stream, moduleId);
    // Asked only after the write, so the value passed in is never used, and a write that throws
    // leaves it unchanged.
    dataVersion = writer.getStd();
}

base::SmartItem<base::ArrayProducer> readArrayProducerFromXml(const base::SmartItem<base::StreamBase>& stream,
                                                              uint8_t readOption, base::ConversionHandler* handler,
                                                              base::LogSequence* log,
                                                              const base::TransitionContext& extra)
{
    // Option, handler, log and extra object are set before parse, so that they are in place while
    // the document is read. The reader ends with this call; only the producer goes on.
    xml::ArrayReader reader;
    reader.setReadOption(readOption);
    reader.setConversionHandler(handler);
    reader.setLogSequence(log);
    reader.setExtra(extra);
    reader.parse(stream);
    return reader.createProducer();
}

base::SmartItem<base::Array> readArrayFromXml(const base::SmartItem<base::StreamBase>& stream, uint8_t readOption,
                                              base::ConversionHandler* handler, base::LogSequence* log,
                                              const base::TransitionContext& extra)
{
    // Handler, log and extra are passed twice: to the reader for parsing, then to produce for
    // building the data. Both calls must get the same ones.
    base::SmartItem<base::ArrayProducer> producer = readArrayProducerFromXml(stream, readOption, handler, log, extra);
    return producer->produce(handler, log, extra);
}

} // namespace kvo::util
