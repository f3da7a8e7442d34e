// kvo/xml/inputsource.h
#pragma once

#include <string>

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/identifiable.h"

namespace kvo::xml {

class QtInputSource;

// Where a document comes from: a byte stream, or the file a system identifier names.
class InputSourceBase : public NonCopyable, public NonAssignable
{
public:
    InputSourceBase() = default;
    virtual ~InputSourceBase() = default;

    virtual void setPublicId(const std::wstring& id) { m_publicId = id; }
    virtual const std::wstring& getPublicId() const { return m_publicId; }
    virtual bool isPublicIdSet() const { return !m_publicId.empty(); }
    virtual void setSystemId(const std::wstring& id) { m_systemId = id; }
    virtual const std::wstring& getSystemId() const { return m_systemId; }
    virtual bool isSystemIdSet() const { return !m_systemId.empty(); }
    // Kept for callers; the reader detects the encoding from the bytes.
    virtual void setEncoding(const std::wstring& encoding) { m_encoding = encoding; }
    virtual const std::wstring& getEncoding() const { return m_encoding; }
    virtual bool isEncodingSet() const { return !m_encoding.empty(); }
    virtual void setByteStream(const base::SmartItem<base::StreamBase>& stream) { m_stream = stream; }
    virtual base::SmartItem<base::StreamBase> getByteStream() const { return m_stream; }
    virtual bool isByteStreamSet() const { return m_stream.isValid(); }

    // A new Qt input source over the byte stream, else over the file named by the system
    // identifier opened for reading; none when there is neither or the file does not open.
    // The caller owns the answer.
    QtInputSource* createQtInputSource() const;

private:
    std::wstring m_publicId;
    std::wstring m_systemId;
    std::wstring m_encoding;
    base::SmartItem<base::StreamBase> m_stream;
};

class InputSource : public InputSourceBase
{
public:
    explicit InputSource(const base::SmartItem<base::StreamBase>& stream);
    explicit InputSource(const std::wstring& systemId);
};

} // namespace kvo::xml
