// kvo/xml/inputsource.cpp
#include "kvo/xml/inputsource.h"

#include "kvo/base/storage/filestream.h"
#include "kvo/exception.h"
#include "kvo/os/windowspath.h"
#include "kvo/xml/qt/qtinputsource.h"

namespace kvo::xml {

// Makes a source from a stream or a system identifier and opens it for Qt on request; a byte
// stream takes precedence over the identifier.
InputSource::InputSource(const base::SmartItem<base::StreamBase>& stream)
{
    setByteStream(stream);
}

InputSource::InputSource(const std::wstring& systemId)
{
    setSystemId(systemId);
}

QtInputSource* InputSourceBase::createQtInputSource() const
{
    if (isByteStreamSet())
        return new QtInputSource(getByteStream());
    if (!isSystemIdSet())
        return nullptr;
    base::SmartItem<base::StreamBase> file;
    try {
        auto* stream = new base::BufferedFileStream();
        // The smart item takes the stream before open() is called, so a throw from there does not
        // leak it.
        file = stream;
        stream->open(os::WindowsPath(getSystemId()), 1);
    } catch (const Exception&) {
        // Not readable: the reader reports the missing input.
        return nullptr;
    }
    return new QtInputSource(file);
}

} // namespace kvo::xml
