#pragma once

#include <cstdio>
#include <fstream>
#include <string>

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/utf16.h"
#include "kvo/exception.h"
#include "tests/support/tempdir.h"

namespace xmltest {

inline std::string bytesOf(const kvo::base::MemoryStream& stream)
{
    return std::string(stream.getData(), static_cast<size_t>(stream.getDataSize()));
}

// The UTF-16LE bytes of a text, as the writer puts them into a file.
inline std::string utf16(const std::wstring& text)
{
    std::string bytes;
    kvo::base::appendUtf16Le(bytes, text.data(), text.size());
    return bytes;
}

// The text of a UTF-16LE stream, without a leading byte-order mark.
inline std::wstring textOf(const kvo::base::MemoryStream& stream)
{
    std::string bytes = bytesOf(stream);
    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
        bytes.erase(0, 2);
    return kvo::base::fromUtf16Le(bytes.data(), bytes.size());
}

// The catalogue text of the message an operation raises, without the never-translate marker.
template <typename F>
std::wstring raisedText(F operation)
{
    try {
        operation();
    } catch (const kvo::Exception& e) {
        std::wstring text = e.getMessage()->text;
        if (!text.empty() && text[0] == L'\xE000')
            text.erase(0, 1);
        return text;
    }
    return L"(nothing raised)";
}

inline std::wstring messageText(const kvo::LogItemBase& item)
{
    std::wstring text = item.getMessage()->text;
    if (!text.empty() && text[0] == L'\xE000')
        text.erase(0, 1);
    return text;
}

// xmllint's verdict on the bytes ("" when it accepts them, else its complaint).
inline std::string xmllintComplaint(const std::string& bytes)
{
    kvo::test::TempDir dir;
    const std::string path = dir.file("document.xml");
    std::ofstream(path, std::ios::binary) << bytes;
    const std::string command = "xmllint --noout '" + path + "' 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return "xmllint did not start";
    char buffer[512];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    const int status = ::pclose(pipe);
    if (status != 0 && output.empty())
        output = "xmllint failed";
    return output;
}

inline kvo::base::SmartItem<kvo::base::MemoryStream> memoryOf(const std::string& bytes)
{
    kvo::base::SmartItem<kvo::base::MemoryStream> stream(new kvo::base::MemoryStream(4096));
    if (!bytes.empty())
        stream->write(static_cast<const void*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    stream->setPosition(0);
    return stream;
}

} // namespace xmltest
