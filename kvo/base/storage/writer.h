#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/base/storage/encoderbase.h"
#include "kvo/base/storage/streambase.h"

#include <memory>
#include <string>

namespace kvo::base {

// Pairs a stream with an encoder, so that values can be written one after another.
class Writer : public SmartBody
{
public:
    Writer(StreamBase* stream, EncoderBase* encoder);
    ~Writer() override;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    SmartItem<StreamBase> getStream() const { return m_stream; }

    template <typename T>
    Writer& operator<<(const T& value)
    {
        encoder().write(value, stream());
        return *this;
    }
    Writer& operator<<(const char* text);
    Writer& operator<<(const wchar_t* text);

protected:
    EncoderBase& encoder();
    StreamBase& stream();
    EncoderBase* rawEncoder() const { return m_encoder; }
    void replaceEncoder(EncoderBase* encoder);

private:
    SmartItem<StreamBase> m_stream;
    EncoderBase* m_encoder;
};

class CharacterEncoderBase;

// A writer through a character encoder (UTF-16 unless told otherwise).
class TextWriter : public Writer
{
public:
    explicit TextWriter(StreamBase* stream);
    TextWriter(StreamBase* stream, CharacterEncoderBase* encoder);

    // Deletes the old encoder unless it is the same object; the new one's counter restarts.
    virtual void setEncoder(CharacterEncoderBase* encoder);
    virtual CharacterEncoderBase& getEncoder();
};

// A text writer that collects its output in memory.
class WStringWriter : public TextWriter
{
public:
    WStringWriter();

    std::wstring getString();
};

} // namespace kvo::base
