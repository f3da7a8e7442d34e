#pragma once

#include "kvo/ansitime.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/exception.h"
#include "kvo/os/fileproperties.h"
#include "kvo/util/zipfile.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ziptest {

inline std::vector<char> pw(const char* text)
{
    return text ? std::vector<char>(text, text + std::strlen(text)) : std::vector<char>();
}

// The text of the message an operation raises, without the never-translate marker.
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

// Whether a raised text is how a wrong password is refused. The entry's check byte refuses it,
// except once in 256 times (the encryption header is random): then its data fails its check.
inline bool isWrongPasswordRefusal(const std::wstring& raised)
{
    return raised == L"Bad password." || raised == L"Corrupt zip file.";
}

inline void addEntry(kvo::util::Zipfile& zip, const std::wstring& name, const std::string& data,
                     const char* password = nullptr, uint32_t attributes = 0x20)
{
    kvo::os::FileProperties properties;
    properties.setAttributes(attributes);
    properties.setLastWriteTime(kvo::AnsiTime(13, 21, 28, 2024, 5, 17));
    zip.openWriteStream(kvo::os::WindowsPath(name), pw(password), properties);
    // In pieces, as callers copy files.
    for (size_t at = 0; at < data.size(); at += 70000) {
        const size_t piece = std::min<size_t>(70000, data.size() - at);
        zip.write(data.data() + at, static_cast<uint32_t>(piece));
    }
    zip.closeEntry();
}

inline std::string readEntry(kvo::util::Zipfile& zip, const std::wstring& name, const char* password = nullptr)
{
    zip.open(kvo::os::WindowsPath(name), 1, pw(password));
    std::string data;
    std::vector<char> buffer(65536);
    for (uint32_t got = zip.read(buffer.data(), 65536); got != 0; got = zip.read(buffer.data(), 65536))
        data.append(buffer.data(), got);
    zip.closeEntry();
    return data;
}

// Data that deflates a little but not to nothing.
inline std::string sample(size_t size, uint32_t seed = 1)
{
    std::string data(size, '\0');
    uint32_t x = seed;
    for (size_t i = 0; i < size; ++i) {
        x = x * 1103515245u + 12345u;
        data[i] = (i % 4 == 0) ? static_cast<char>(x >> 24) : static_cast<char>('a' + (x >> 16) % 5);
    }
    return data;
}

inline std::string readNative(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeNative(const std::string& path, const std::string& data)
{
    std::ofstream out(path, std::ios::binary);
    out << data;
}

// A native path in its Windows form on drive Z:.
inline kvo::os::WindowsPath windowsPathOf(const std::string& native)
{
    std::wstring text = L"Z:";
    for (char c : native)
        text += c == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return kvo::os::WindowsPath(text);
}

inline kvo::base::SmartItem<kvo::base::FileStream> openFile(const std::string& native, int mode)
{
    kvo::base::SmartItem<kvo::base::FileStream> stream(new kvo::base::FileStream);
    stream->open(windowsPathOf(native), mode);
    return stream;
}

// Runs a shell command; answers its exit status and fills its combined output.
inline int run(const std::string& command, std::string* output = nullptr)
{
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    std::string text;
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
        text.append(buffer, got);
    const int status = ::pclose(pipe);
    if (output)
        *output = text;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline uint16_t get16(const std::string& bytes, size_t at)
{
    return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

inline uint32_t get32(const std::string& bytes, size_t at)
{
    return get16(bytes, at) | (static_cast<uint32_t>(get16(bytes, at + 2)) << 16);
}

} // namespace ziptest
