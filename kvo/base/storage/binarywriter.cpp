/*
 * Restricts a Writer to binary encoders; storing and replacing the encoder is left to the base
 * class.
 */
#include "kvo/base/storage/binarywriter.h"

#include "kvo/base/storage/binaryencoder.h"
#include "kvo/cast.h"

namespace kvo::base {

BinaryWriter::BinaryWriter(StreamBase* stream)
    : Writer(stream, new NativeBinaryEncoder())
{
}

BinaryWriter::BinaryWriter(StreamBase* stream, BinaryEncoder* encoder)
    : Writer(stream, encoder)
{
}

void BinaryWriter::setEncoder(BinaryEncoder* encoder)
{
    replaceEncoder(encoder);
}

BinaryEncoder& BinaryWriter::getEncoder()
{
    // The base hands out its encoder under a more general type, so it is cast back.
    return kvo::Cast::dynamicReferenceCast<BinaryEncoder>(encoder());
}

} // namespace kvo::base
