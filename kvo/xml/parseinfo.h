// kvo/xml/parseinfo.h
#pragma once

#include <cstdint>
#include <string>

namespace kvo::xml {

// What the parser tells about a problem in a document: its message and where it was met.
class ParseInfo
{
public:
    ParseInfo(const std::wstring& message, int32_t column, int32_t line, const std::wstring& publicId,
              const std::wstring& systemId);
    virtual ~ParseInfo() = default;

    const std::wstring& getMessage() const { return m_message; }
    int32_t getColumn() const { return m_column; }
    int32_t getLine() const { return m_line; }
    const std::wstring& getPublicId() const { return m_publicId; }
    const std::wstring& getSystemId() const { return m_systemId; }

    // One "Name ... = value" line per known field.
    std::wstring toText() const;

private:
    std::wstring m_message;
    int32_t m_column;
    int32_t m_line;
    std::wstring m_publicId;
    std::wstring m_systemId;
};

} // namespace kvo::xml
