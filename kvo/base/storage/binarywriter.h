// kvo/base/storage/binarywriter.h
#pragma once

#include "kvo/base/storage/writer.h"

namespace kvo::base {

class BinaryEncoder;

// A writer of binary values ("BIN-NATIVE" unless told otherwise).
class BinaryWriter : public Writer
{
public:
    explicit BinaryWriter(StreamBase* stream);
    // Takes ownership of the encoder.
    BinaryWriter(StreamBase* stream, BinaryEncoder* encoder);

    // Deletes the old encoder unless it is the same object.
    virtual void setEncoder(BinaryEncoder* encoder);
    virtual BinaryEncoder& getEncoder();
};

} // namespace kvo::base
