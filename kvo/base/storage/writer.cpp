/*
 * Sends each value of a << chain through an encoder into a stream. The writer holds the stream in
 * a smart item but deletes the encoder itself, so an encoder must come from new and must not be
 * given to two writers. WStringWriter supplies a stream in memory, whose content getString flushes
 * and then reads back.
 */
#include "kvo/base/storage/writer.h"

#include "kvo/base/storage/memorystream.h"
#include "kvo/base/storage/textencoders.h"
#include "kvo/autopointer.h"
#include "kvo/cast.h"

namespace kvo::base {

Writer::Writer(StreamBase* stream, EncoderBase* encoder)
    : m_stream(stream)
    , m_encoder(encoder)
{
}

Writer::~Writer()
{
    delete m_encoder;
}

Writer& Writer::operator<<(const char* text)
{
    encoder().write(text, stream());
    return *this;
}

Writer& Writer::operator<<(const wchar_t* text)
{
    encoder().write(text, stream());
    return *this;
}

EncoderBase& Writer::encoder()
{
    // The constructor and replaceEncoder both accept null, so a missing encoder shows up only
    // here, at its first use.
    if (m_encoder == nullptr)
        kvo::AutoPointerBase::throwFatalExceptionForInvalidAutoPointer();
    return *m_encoder;
}

StreamBase& Writer::stream()
{
    return *m_stream;   // an empty item raises the invalid-pointer fatal exception
}

void Writer::replaceEncoder(EncoderBase* encoder)
{
    // Without this test, setting the current encoder again would delete it and keep a dangling
    // pointer.
    if (encoder == m_encoder)
        return;
    delete m_encoder;
    m_encoder = encoder;
}

TextWriter::TextWriter(StreamBase* stream)
    : Writer(stream, new Utf16Encoder())
{
}

TextWriter::TextWriter(StreamBase* stream, CharacterEncoderBase* encoder)
    : Writer(stream, encoder)
{
    if (encoder != nullptr)
        encoder->setNumberOfReplacements(0);
}

void TextWriter::setEncoder(CharacterEncoderBase* encoder)
{
    replaceEncoder(encoder);
    // Also runs when the encoder is the current one, so setting it again still resets its count.
    if (encoder != nullptr)
        encoder->setNumberOfReplacements(0);
}

CharacterEncoderBase& TextWriter::getEncoder()
{
    return kvo::Cast::dynamicReferenceCast<CharacterEncoderBase>(encoder());
}

WStringWriter::WStringWriter()
    : TextWriter(new StringStream(4096))
{
}

std::wstring WStringWriter::getString()
{
    StreamBase& target = stream();
    target.flush();
    return kvo::Cast::dynamicReferenceCast<StringStream>(target).toWString();
}

} // namespace kvo::base
