// kvo/base/messages.cpp
#include "kvo/base/messages.h"

namespace kvo::base::msg {

namespace {
// Every message of the catalogue, for lookups by number.
const LogMessage* const messages[] = {
    &IncompatibleConversionResult,
    &IncompatibleTypes,
    &ElementDoesNotContainAContainerValue,
    &TypeInformationUnavailable,
    &TypeNotSupported,
    &ErrorGettingValue,
    &CurrentElementNotAvailable,
    &FunctionNotImplemented,
    &ElementWithIndexHasNoIdentifier,
    &HasNoIndex,
    &HasNoOwner,
    &ItemNotFound,
    &UnableToAdd,
    &UnableToInsert,
    &UnableToSet,
    &ValueHasNoLinks,
    &VetoArrayChange,
    &ElementAlreadyExists,
    &FunctionMustBeImplementedByASubclass,
    &SpecifiedBaseNotFound,
    &MakeNewDerivedWasNotImplementedCorrectly,
    &NotificationBusy,
    &TheListWithChildrenChangedDuringNotification,
    &AnArrayElementNodeMustPointBackToAnArray,
    &CalleeNotValid,
    &OverflowOfReferenceCounter,
    &TheBodyOfTheSmartPointerIsNotValid,
    &ThePurePointerOfTheWeakPurePointerIsNotValid,
    &UnderflowOfReferenceCounter,
    &ErrorAllocatingMemory,
    &ErrorSettingPosition,
    &ErrorWritingStream,
    &MemoryBlockBecomesTooBig,
    &IllegalUtf16Character,
    &IllegalCharacter,
    &IllegalUtf16Sequence,
    &UnpairedHighSurrogate,
    &TooManyEncodingErrors,
    &IncompatibleQuantities,
    &InvalidQuantityIdentifier,
    &QuantityNotFound,
    &UnitNotFound,
    &CanNotConvert,
    &CloneFunctionIsNotImplementedCorrectly,
    &IndexOutOfRange,
    &StringDoesNotContainNil,
    &UnknownType,
    &UnknownTypeName,
    &ValueCanNotHoldStorables,
    &ValueDoesNotContainAReference,
    &ValueDoesNotContainAStorable,
    &ValueIsNotQuantifiable,
    &InvalidDimensionSpecification,
    &IncorrectRank,
    &InvalidBounds,
    &MultiDoubleAlreadyInitialized,
    &TooManyElements,
    &MultiDoubleNotInitialized,
    &CanOnlyConvertMultiValuesWith1DimensionAndSize1,
    &ValueDoesNotContainAMultiDouble,
    &CanNotTranslateModification,
    &ThreadCancellation,
    &Unknown,
    &FunctorAlreadyInList,
    &ExceptionInThread,
    &EndOfFileReached,
    &UnexpectedEndOfStream,
};
} // namespace

// Looks only at the number, not at the namespace a message belongs to, so it answers for this
// catalogue alone. The result points at a constant with static storage: it stays valid for the
// whole run and must not be freed. The table holds addresses of compile-time constants, so it is
// ready even for calls made while other static objects are being set up.
const LogMessage* byNumber(int number)
{
    // A plain scan, because the table is not sorted by number: it starts 28, 30, 55, 87, 88, 207,
    // 11. Asking for 55 therefore takes three comparisons. If two entries had the same number, the
    // earlier one in the table would win.
    for (const LogMessage* message : messages)
        if (message->number == number)
            return message;
    // Callers have to test for this before they read the message.
    return nullptr;
}

} // namespace kvo::base::msg
