// kvo/messages.cpp
#include "kvo/messages.h"

namespace kvo::msg {

namespace {
// Every message of the catalogue, for lookups by number.
const LogMessage* const messages[] = {
    &CanNotConvert,
    &CloneFunctionIsNotImplementedCorrectly,
    &InvalidFactoryId,
    &NullPointer,
    &NumberContainsDecimals,
    &NumberIsTooBig,
    &NumberIsTooSmall,
    &StringContainsInvalidMultiByteCharacters,
    &StringContainsInvalidWideCharacters,
    &StringDoesNotContainABoolean,
    &StringIsEmpty,
    &StringIsTooLong,
    &UnableToGenerateAnIid,
    &UnableToMakeTheSpecifiedObject,
    &WrongFormat,
    &InternalError,
    &InternalError17,
    &AssertFailed,
    &TheDateIsNotValid,
    &Abort,
    &InvalidIndexFormat,
    &ExpectedIndexBeginBracket,
    &ExpectedIndexEndBracket,
    &InternalError28,
    &VrmbcIsFinalizedButNotCompleted,
    &InternalError30,
    &InternalError31,
    &TheBodyOfTheAutoPointerIsNotValid,
    &TheBodyOfTheAutoPointerArrayIsNotValid,
    &UnsupportedNumericFormat,
    &InternalStringHasNoEnumValue,
    &StringContainsInvalidSingleByteCharacters,
    &EnumValueHasNoInternalString,
    &EnumValueHasNoDisplayString,
    &UnexpectedException,
};
} // namespace

// Numbers are not positions in the table: the catalogue has gaps, so message 4 stands at index 3
// but message 19 at index 17. The search therefore has to go by the number stored in each message.
// A message added to the header is found here only once its address is in the table too; until
// then its number gives null.
const LogMessage* byNumber(int number)
{
    return kvo::findMessage(messages, number);
}

} // namespace kvo::msg
