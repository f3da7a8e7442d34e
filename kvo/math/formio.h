#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kvo::base {
class StreamBase;
}

namespace kvo::math {

// The least reading and writing that the text and binary forms of linear functions and
// interpolation tables need besides the shared text writer. They stand in for the
// framework's text reader, tokenizer and native binary reader and writer, and should move
// onto those once they exist. Text forms are UTF-16LE without byte-order mark with lines
// ended by CR LF; binary forms are little-endian doubles and unsigned 32-bit counts.
// Running out of input is a format error.

// Cuts the rest of a stream, read as UTF-16LE, into lines at CR LF; the separator is left
// off the lines.
class FormTextReader
{
public:
    explicit FormTextReader(base::StreamBase& stream);
    explicit FormTextReader(std::wstring text);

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
    // The next field as a number, "." as decimal separator.
    double nextDouble();
    uint32_t nextUInt();

private:
    std::wstring m_text;
    wchar_t m_separator;
    size_t m_position = 0;
};

// Reads little-endian doubles and counts from a stream.
class FormBinaryReader
{
public:
    explicit FormBinaryReader(base::StreamBase& stream);

    double readDouble();
    uint32_t readUInt();
    // Bytes between the stream's position and its end.
    uint64_t getRemaining() const;

private:
    void readBytes(void* value, uint32_t count);

    base::StreamBase& m_stream;
};

// Writes little-endian doubles and counts to a stream.
class FormBinaryWriter
{
public:
    explicit FormBinaryWriter(base::StreamBase& stream);

    FormBinaryWriter& write(double value);
    FormBinaryWriter& write(uint32_t value);

private:
    base::StreamBase& m_stream;
};

} // namespace kvo::math
