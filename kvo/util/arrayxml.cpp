// kvo/util/arrayxml.cpp
#include "kvo/util/arrayxml.h"

#include "kvo/base/array.h"
#include "kvo/xml/arraywriter.h"

namespace kvo::util {

void writeArrayAsXml(VersionNumber& dataVersion, int16_t moduleId, const base::SmartItem<base::StreamBase>& stream,
                     const base::SmartItem<base::Array>& root)
{
    xml::ArrayWriter writer(root);
    writer.write(stream, moduleId);
    dataVersion = writer.getStd();
}

} // namespace kvo::util
