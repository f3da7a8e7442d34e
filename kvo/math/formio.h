#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvo::math {

// The least reading and writing that the text and binary forms of linear functions and
// interpolation tables need. These stand in for the framework's shared text reader,
// tokenizer and native binary reader and writer, and should move onto them once they exist.
// Text forms are UTF-16LE without byte-order mark, lines end with CR LF; binary forms are
// little-endian doubles and unsigned 32-bit counts. Running out of input is a format error.

// Cuts a text into lines at CR LF; the separator is left off the lines.
class FormTextReader
{
public:
    explicit FormTextReader(std::wstring text);
    static FormTextReader fromUtf16(const std::vector<uint8_t>& bytes);

    // True once every character has been taken; readLine then fails.
    bool isEndOfFile();
    // The next line; the text after the last CR LF is the last line.
    std::wstring readLine();
    // Characters not yet read.
    size_t getRemaining() const { return m_text.size() - m_position; }

private:
    std::wstring m_text;
    size_t m_position = 0;
    bool m_endOfFile = false;
};

// Cuts one line into fields at a separator character, without quoting.
class FormTokenizer
{
public:
    FormTokenizer(std::wstring text, wchar_t separator);

    std::wstring next();
    double nextDouble();
    uint32_t nextUInt();

private:
    std::wstring m_text;
    wchar_t m_separator;
    size_t m_position = 0;
};

// Collects a text form; numbers in the framework's stored text form.
class FormTextWriter
{
public:
    FormTextWriter& operator<<(const std::wstring& text);
    FormTextWriter& operator<<(const wchar_t* text);
    FormTextWriter& operator<<(double value);
    FormTextWriter& operator<<(uint32_t value);

    const std::wstring& getText() const { return m_text; }
    std::vector<uint8_t> toUtf16() const;

private:
    std::wstring m_text;
};

// Reads little-endian doubles and counts from a byte buffer.
class FormBinaryReader
{
public:
    explicit FormBinaryReader(std::vector<uint8_t> bytes);

    double readDouble();
    uint32_t readUInt();
    size_t getRemaining() const { return m_bytes.size() - m_position; }

private:
    void readBytes(void* value, size_t count);

    std::vector<uint8_t> m_bytes;
    size_t m_position = 0;
};

// Writes little-endian doubles and counts into a byte buffer.
class FormBinaryWriter
{
public:
    FormBinaryWriter& write(double value);
    FormBinaryWriter& write(uint32_t value);

    const std::vector<uint8_t>& getBytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

} // namespace kvo::math
