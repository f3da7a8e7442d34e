// kvo/xml/messages.cpp
#include "kvo/xml/messages.h"

namespace kvo::xml::msg {

namespace {
// Every message of the catalogue, for lookups by number.
const LogMessage* const messages[] = {
    &AttributeIndexOutOfRange,
    &AttributeNotFound,
    &FatalParseError,
    &InvalidTagName,
    &InvalidDataTag,
    &InvalidArrayTag,
    &InvalidStorableTag,
    &InvalidCustomizableTag,
    &InvalidArrayElementTag,
    &InvalidValueTag,
    &InvalidScdVersion,
    &InvalidStdVersion,
    &ObjectAddressNotFound,
    &InvalidMultiDoubleBounds,
    &MissingDoubleValues,
    &InvalidStartBoundsTag,
    &InvalidDoubleVectorTag,
    &TooManyDoubleValues,
};
} // namespace

// Searches the table above, so a message declared in the header but not listed there cannot be
// found. Numbers have gaps: 6 finds FatalParseError, while 3 belongs to no entry.
const LogMessage* byNumber(int number)
{
    return kvo::findMessage(messages, number);
}

} // namespace kvo::xml::msg
