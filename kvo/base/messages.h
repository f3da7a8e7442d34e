// kvo/base/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::base {

// The catalogue of kvo::base. Append new entries; keep msg::byNumber's table complete.
inline constexpr LogNamespace NS_kvo_base{2, "NS_kvo_base"};

// Messages; a text that begins with U+E000 is never translated.
namespace msg {

// The mark and the text are two literals that the compiler joins. In a single literal the escape
// would run on through each hex digit that follows, so the C and a of Callee would turn E000 into
// E000CA, too large for a 16-bit wchar_t. Keep the split in marked entries; texts that start with
// a letter from A to F depend on it.
inline constexpr LogMessage CalleeNotValid{5, L"\xE000" L"Callee not valid.", &NS_kvo_base};
// Without the mark this text is open to translation, while its counterpart
// UnderflowOfReferenceCounter is marked and stays as written. The pair can therefore appear in two
// languages in a translated program.
inline constexpr LogMessage OverflowOfReferenceCounter{59, L"Overflow of reference counter.", &NS_kvo_base};
// The number is a key that byNumber() compares, not a position: 81 stands between 59 and 84 here,
// and 101 is followed by 29. Entries can be moved without renumbering, but a number must not be
// given to a second message, since a lookup returns only one.
inline constexpr LogMessage TheBodyOfTheSmartPointerIsNotValid{81, L"\xE000" L"The body of the SmartPointer is not valid.", &NS_kvo_base};
// Because the constant is inline, it has one address in the whole program, although many source
// files may include this header. A pointer returned by byNumber() can therefore be compared with
// the address of the constant itself.
inline constexpr LogMessage ThePurePointerOfTheWeakPurePointerIsNotValid{84, L"\xE000" L"The pure pointer of the WeakPurePointer is not valid.", &NS_kvo_base};
// The last initializer is the address of NS_kvo_base. That is allowed in a compile-time constant
// because the namespace object has static storage, and it is why NS_kvo_base has to be declared
// above the messages.
inline constexpr LogMessage UnderflowOfReferenceCounter{101, L"\xE000" L"Underflow of reference counter.", &NS_kvo_base};
// Close in wording to QuantitiesDoNotMatch, which has number 63 and stands with the structured
// records. Code that looks for 29 will not recognise the other one.
inline constexpr LogMessage IncompatibleQuantities{29, L"Incompatible quantities.", &NS_kvo_base};
inline constexpr LogMessage InvalidQuantityIdentifier{35, L"Invalid quantity identifier.", &NS_kvo_base};
inline constexpr LogMessage QuantityNotFound{64, L"Quantity not found.", &NS_kvo_base};
inline constexpr LogMessage UnitNotFound{103, L"\xE000" L"Unit not found.", &NS_kvo_base};

// Message and text are fixed at compile time, so referring to this entry needs no allocation,
// which matters for a report about memory having run out.
inline constexpr LogMessage ErrorAllocatingMemory{16, L"\xE000" L"Error allocating memory.", &NS_kvo_base};
inline constexpr LogMessage ErrorSettingPosition{19, L"Error setting position.", &NS_kvo_base};
inline constexpr LogMessage ErrorWritingStream{20, L"Error writing stream.", &NS_kvo_base};
inline constexpr LogMessage MemoryBlockBecomesTooBig{45, L"\xE000" L"Memory block becomes too big.", &NS_kvo_base};
// The encoding messages have separate keys: 134 and 137 speak of UTF-16, a single character in one
// case and a sequence in the other, while 135 names no encoding. The number 136 has no entry in
// this header.
inline constexpr LogMessage IllegalUtf16Character{134, L"\xE000" L"Illegal UTF-16 character.", &NS_kvo_base};
inline constexpr LogMessage IllegalCharacter{135, L"\xE000" L"Illegal character.", &NS_kvo_base};
inline constexpr LogMessage IllegalUtf16Sequence{137, L"\xE000" L"Illegal UTF-16 sequence.", &NS_kvo_base};
// In UTF-16 a high surrogate, 0xD800 to 0xDBFF, has meaning only when a low surrogate, 0xDC00 to
// 0xDFFF, follows. For example, 0xD83D 0xDE00 together encode U+1F600, while 0xD83D followed by a
// plain letter is unpaired.
inline constexpr LogMessage UnpairedHighSurrogate{138, L"\xE000" L"Unpaired high surrogate.", &NS_kvo_base};
// The text has no placeholder, so neither the number of errors nor the limit is part of the
// message.
inline constexpr LogMessage TooManyEncodingErrors{146, L"\xE000" L"Too many encoding errors.", &NS_kvo_base};
// Values.
inline constexpr LogMessage CanNotConvert{6, L"Can not convert.", &NS_kvo_base};
inline constexpr LogMessage CloneFunctionIsNotImplementedCorrectly{10, L"\xE000" L"Clone function is not implemented correctly.", &NS_kvo_base};
// Takes three arguments in this order: the index, then the start and the end of the range. A
// placeholder has the form of a bracketed %n with a label after the bar; the additional brackets
// around the range are ordinary text. Index 7 with a range from 0 to 4 is meant to read: Index 7
// is out of range [0..4].
inline constexpr LogMessage IndexOutOfRange{31, L"\xE000" L"Index [%1|Index] is out of range [[%2|Start]..[%3|End]].", &NS_kvo_base};
inline constexpr LogMessage StringDoesNotContainNil{76, L"\xE000" L"String does not contain nil.", &NS_kvo_base};
inline constexpr LogMessage UnknownType{105, L"\xE000" L"Unknown type.", &NS_kvo_base};
// Has its own key beside UnknownType, 105. Neither text has a placeholder, so the name or type
// that was not recognised does not show in the message.
inline constexpr LogMessage UnknownTypeName{106, L"\xE000" L"Unknown type name.", &NS_kvo_base};
inline constexpr LogMessage ValueCanNotHoldStorables{110, L"\xE000" L"Value can not hold storables.", &NS_kvo_base};
inline constexpr LogMessage ValueDoesNotContainAReference{111, L"\xE000" L"Value does not contain a reference.", &NS_kvo_base};
inline constexpr LogMessage ValueDoesNotContainAStorable{112, L"\xE000" L"Value does not contain a storable.", &NS_kvo_base};
inline constexpr LogMessage ValueIsNotQuantifiable{115, L"\xE000" L"Value is not quantifiable.", &NS_kvo_base};
inline constexpr LogMessage InvalidDimensions{212, L"\xE000" L"Invalid dimension specification.", &NS_kvo_base};
// The first argument is the rank that was found, the second the rank that is needed. Swapping them
// still gives a sentence that reads well but says the opposite: found 3 and needed 2 must be
// passed as 3, 2.
inline constexpr LogMessage IncorrectRank{213, L"\xE000" L"Incorrect rank [%1|Incorrect Rank]. Rank must be [%2|Correct Rank].", &NS_kvo_base};
inline constexpr LogMessage InvalidBounds{214, L"\xE000" L"Invalid bounds.", &NS_kvo_base};
inline constexpr LogMessage MultiDoubleAlreadyInitialized{215, L"\xE000" L"MultiDouble already initialized.", &NS_kvo_base};
inline constexpr LogMessage TooManyElements{217, L"\xE000" L"Too many elements.", &NS_kvo_base};
// The opposite state of MultiDoubleAlreadyInitialized, 215. The numbers of this group are not
// continuous, as 216 has no entry in this header.
inline constexpr LogMessage MultiDoubleNotInitialized{218, L"\xE000" L"MultiDouble not initialized.", &NS_kvo_base};
// The one entry among 212 to 220 without the mark, so it can be translated while its neighbours
// cannot. Both digits 1 in the text are fixed wording and not placeholders.
inline constexpr LogMessage CanOnlyConvertMultiValuesWith1DimensionAndSize1{219, L"Can only convert multi values with 1 dimension and size 1.", &NS_kvo_base};
inline constexpr LogMessage ValueDoesNotContainAMultiDouble{220, L"\xE000" L"Value does not contain a multi double.", &NS_kvo_base};
inline constexpr LogMessage CanNotTranslateModification{7, L"\xE000" L"Can not translate modification.", &NS_kvo_base};
inline constexpr LogMessage ThreadCancellation{8, L"\xE000" L"Thread Cancellation.", &NS_kvo_base};
// An ordinary entry and no fallback: byNumber() gives null for a number it does not find, not this
// message.
inline constexpr LogMessage Unknown{104, L"\xE000" L"Unknown.", &NS_kvo_base};
inline constexpr LogMessage FunctorAlreadyInList{130, L"\xE000" L"Functor already in list.", &NS_kvo_base};
inline constexpr LogMessage ExceptionInThread{198, L"\xE000" L"Exception in thread.", &NS_kvo_base};
// Binary values, decoders and text reading.
inline constexpr LogMessage EndOfFileReached{15, L"End of file reached.", &NS_kvo_base};
// Distinct from EndOfFileReached, 15, which is open to translation, while this one is marked. Code
// that treats the end of the input as a normal case has to know which of the two it is given.
inline constexpr LogMessage UnexpectedEndOfStream{125, L"\xE000" L"Unexpected end of stream.", &NS_kvo_base};

// Arrays, elements, paths and links.
inline constexpr LogMessage CurrentElementNotAvailable{11, L"\xE000" L"Current element not available.", &NS_kvo_base};
// This is the general form. FunctionMustBeImplementedByASubclass, 240, and
// CollectionFunctionMustBeImplementedInDerivedClass, 48, have keys of their own, so a test for 23
// does not cover them.
inline constexpr LogMessage FunctionNotImplemented{23, L"\xE000" L"Function not implemented.", &NS_kvo_base};
// The single argument is the index, since an element without an identifier cannot be named in any
// other way.
inline constexpr LogMessage ElementWithIndexHasNoIdentifier{24, L"\xE000" L"Element with index [%1|Index] has no identifier.", &NS_kvo_base};
inline constexpr LogMessage HasNoIndex{25, L"\xE000" L"Has no index.", &NS_kvo_base};
// Says nothing about which object is meant. ItemHasNoOwner, 77, covers the same condition with the
// UID as its argument.
inline constexpr LogMessage HasNoOwner{26, L"\xE000" L"Has no owner.", &NS_kvo_base};
// The quotes around the placeholder are ordinary text, so the identifier is passed without quotes:
// Width gives 'Width', while an already quoted name would show them twice.
inline constexpr LogMessage ItemNotFound{42, L"Item '[%1|Identifier]' not found.", &NS_kvo_base};
inline constexpr LogMessage UnableToAdd{92, L"Unable to add.", &NS_kvo_base};
inline constexpr LogMessage UnableToInsert{97, L"Unable to insert.", &NS_kvo_base};
// Add, insert and set have separate numbers, 92, 97 and 99, and none of the three texts takes an
// argument. The element or the reason has to be reported by other means.
inline constexpr LogMessage UnableToSet{99, L"Unable to set.", &NS_kvo_base};
inline constexpr LogMessage ValueHasNoLinks{113, L"\xE000" L"Value has no links.", &NS_kvo_base};
inline constexpr LogMessage VetoArrayChange{117, L"\xE000" L"Veto array change.", &NS_kvo_base};
// Takes the identifier, as ItemNotFound does, and supplies the quotes itself.
inline constexpr LogMessage ElementAlreadyExists{120, L"Element '[%1|Identifier]' already exists.", &NS_kvo_base};
inline constexpr LogMessage FunctionMustBeImplementedByASubclass{240, L"\xE000" L"Function must be implemented by a subclass.", &NS_kvo_base};
inline constexpr LogMessage SpecifiedBaseNotFound{241, L"\xE000" L"Specified base not found.", &NS_kvo_base};
// The text spells out the function name makeNewDerived(), so renaming that function means changing
// this string as well; the compiler cannot notice a difference.
inline constexpr LogMessage MakeNewDerivedWasNotImplementedCorrectly{242, L"\xE000" L"Internal Error: makeNewDerived() was not implemented correctly.", &NS_kvo_base};
inline constexpr LogMessage NotificationBusy{243, L"Notification busy", &NS_kvo_base};
// Unlike NotificationBusy, 243, this text is marked and stays untranslated. The two have
// neighbouring numbers but describe different conditions: one a notification under way, the other
// a list that was altered during it.
inline constexpr LogMessage TheListWithChildrenChangedDuringNotification{244, L"\xE000" L"The list with children changed during notification.", &NS_kvo_base};
inline constexpr LogMessage AnArrayElementNodeMustPointBackToAnArray{245, L"\xE000" L"An array element node must point back to an array.", &NS_kvo_base};

inline constexpr LogMessage IncompatibleConversionResult{28, L"Incompatible conversion result.", &NS_kvo_base};
// Nearly the same is said by TypesDoNotMatch, 90, UnmatchingTypes, 107, and TypesAreIncompatible,
// 251. These are separate keys, and of the four only this one is open to translation.
inline constexpr LogMessage IncompatibleTypes{30, L"Incompatible types.", &NS_kvo_base};
inline constexpr LogMessage ElementDoesNotContainAContainerValue{55, L"Element ([%1|IndexOrIdentifier] does not contain a container value.", &NS_kvo_base};
// Easy to confuse with TypeInformationIsNotSupported, 250, and TypeNotSupported, 88. Here the
// information is missing; 250 says it is not supported at all, and 88 is about the type itself.
inline constexpr LogMessage TypeInformationUnavailable{87, L"\xE000" L"Type information unavailable.", &NS_kvo_base};
inline constexpr LogMessage TypeNotSupported{88, L"\xE000" L"Type not supported.", &NS_kvo_base};
inline constexpr LogMessage ErrorGettingValue{207, L"\xE000" L"Error getting value.", &NS_kvo_base};

inline constexpr LogMessage ResolvePathIsNotAllowed{246, L"\xE000" L"Resolve path is not allowed.", &NS_kvo_base};
// Takes the path as its argument, with the quotes and parentheses already in the text.
// UnableToResolvePath and PathNotFound, by contrast, have no room for a path.
inline constexpr LogMessage InvalidBase{247, L"Invalid base (path: '[%1|Path]').", &NS_kvo_base};
inline constexpr LogMessage UnableToResolvePath{248, L"Unable to resolve path.", &NS_kvo_base};
// The cause, an unlinked reference, is part of the fixed text. The entry therefore fits only that
// case and not some other reason for a missing display path.
inline constexpr LogMessage DisplayPathIsNotAvailable{249, L"Display path is not available, because the reference is not linked.", &NS_kvo_base};
inline constexpr LogMessage TypeInformationIsNotSupported{250, L"\xE000" L"Type information is not supported.", &NS_kvo_base};
inline constexpr LogMessage TypesAreIncompatible{251, L"\xE000" L"Types are incompatible.", &NS_kvo_base};
inline constexpr LogMessage InvalidReferenceType{252, L"Invalid reference type.", &NS_kvo_base};
inline constexpr LogMessage PathNotFound{60, L"Path not found.", &NS_kvo_base};
// Has no arguments, unlike IndexOutOfRange, 31, which takes the position and both ends of the
// range. One cannot replace the other without changing what the caller passes.
inline constexpr LogMessage IteratorOutOfBounds{43, L"Iterator out of bounds.", &NS_kvo_base};
inline constexpr LogMessage MayNotHaveInternalReferences{145, L"\xE000" L"May not have internal references with a base pointer pointing outside.", &NS_kvo_base};

inline constexpr LogMessage TheArrayWithUpdatesDoesNotMatch{79, L"\xE000" L"The array with updates does not match.", &NS_kvo_base};
// Translatable, whereas the neighbouring TheArrayWithUpdatesDoesNotMatch, 79, is marked. The text
// does not say which element was meant.
inline constexpr LogMessage UnableToUpdateAnElementWithoutIdentifier{100, L"Unable to update an element without identifier.", &NS_kvo_base};
inline constexpr LogMessage UnexpectedTypeConversionValue{102, L"\xE000" L"Unexpected type conversion value.", &NS_kvo_base};

// Reading stored trees: dependency lists, conversion and the transition controller.
inline constexpr LogMessage ConversionAborted{56, L"Conversion aborted.", &NS_kvo_base};
inline constexpr LogMessage UnknownConversionMethod{73, L"\xE000" L"Unknown conversion method.", &NS_kvo_base};
// Takes the UID, the version and the sub, in that order. The (dev) at the start is ordinary text,
// as it is in DevNoConversionWasNeeded, DevDataIsShared and DevFileConversionWasNeeded; the entry
// holds no flag that tells these from other messages.
inline constexpr LogMessage DevTransition{74, L"\xE000" L"(dev) Transition: UID=[%1|UID], version=[%2|Version], sub=[%3|Sub].", &NS_kvo_base};
inline constexpr LogMessage DevNoConversionWasNeeded{75, L"\xE000" L"(dev) No conversion was needed.", &NS_kvo_base};
// The UID is the only detail given, so it has to be passed for the item to be found again. The
// parentheses around it belong to the text.
inline constexpr LogMessage ItemHasNoOwner{77, L"\xE000" L"Item has no owner. (UID=[%1|UID]).", &NS_kvo_base};
// Two arguments: the UID, then the identifiers. The identifiers share a single placeholder, so
// several of them have to be joined into one argument beforehand.
inline constexpr LogMessage DevDataIsShared{78, L"\xE000" L"(dev) Data is shared. (UID=[%1|UID], IDs=[%2|Identifiers]).", &NS_kvo_base};
// Speaks to the user about a data file and is open to translation. For a value that cannot be
// converted there is CanNotConvert, 6, which stands with the value messages.
inline constexpr LogMessage ImpossibleConversion{118, L"Impossible conversion. Please send the data file to support@orlane-talvor.example.", &NS_kvo_base};
inline constexpr LogMessage UnableToConstructData{127, L"\xE000" L"Unable to construct data.", &NS_kvo_base};
// The UID is argument 1 and the range argument 2, although the text mentions the range first.
// Arguments follow the numbers in the placeholders and not the order of the sentence.
// ConversionIsBlocked, 151, is the form without any details.
inline constexpr LogMessage ConversionRangeIsBlocked{150, L"\xE000" L"Conversion range ([%2|Range]) of UID=[%1|UID] is blocked.", &NS_kvo_base};
inline constexpr LogMessage ConversionIsBlocked{151, L"\xE000" L"Conversion is blocked.", &NS_kvo_base};
// The argument is the saved version that was found on the list. The number 165 lies among those of
// the version transitions further down, so it is not free there.
inline constexpr LogMessage SavedCurrentDataVersionIsOnTheBlackList{165, L"\xE000" L"The saved current data version ([%1|Scd]) is on the black list.", &NS_kvo_base};
inline constexpr LogMessage DevFileConversionWasNeeded{174, L"\xE000" L"(dev) File conversion was needed.", &NS_kvo_base};
// One argument, the path. The line break is part of the text and divides it into the event and its
// consequence; a translation is looked up for the whole text, so both sentences stay in one
// string.
inline constexpr LogMessage FileHasBeenConverted{175, L"File '[%1|Path]' has been converted.\nAfter saving the file, it can probably not be opened in previous versions of the application.", &NS_kvo_base};
// Translatable and without arguments: neither the version found nor the one expected appears in
// it.
inline constexpr LogMessage IncompatibleDataVersion{197, L"Incompatible data version.", &NS_kvo_base};
inline constexpr LogMessage UnableToLinkReference{200, L"\xE000" L"Unable to link reference.", &NS_kvo_base};
// Stored trees deeper than any real data are damaged data; so are nested Arrays in a ring.
inline constexpr LogMessage DataNestedTooDeeply{253, L"\xE000" L"Data nested deeper than [%1|Depth] levels.", &NS_kvo_base};
// A read object of another class than its place holds is damaged data.
inline constexpr LogMessage UnexpectedStoredClass{254, L"The stored element '[%1|Identifier]' holds [%2|Class] where [%3|Class] is expected.", &NS_kvo_base};

// The message with that number, null when the catalogue has none.
const LogMessage* byNumber(int number);

} // namespace msg

// Class names.
inline constexpr LogName CLS_FunctorBase{"CLS_FunctorBase", &NS_kvo_base};
// The string repeats the identifier of the constant, prefix included. Nothing ties the two
// together, so a rename has to change both. These names lie directly in kvo::base, while the
// messages need msg:: in front.
inline constexpr LogName CLS_SmartBaseNonTemplate{"CLS_SmartBaseNonTemplate", &NS_kvo_base};
inline constexpr LogName CLS_SmartBodyBase{"CLS_SmartBodyBase", &NS_kvo_base};
inline constexpr LogName CLS_WeakPurePointerBase{"CLS_WeakPurePointerBase", &NS_kvo_base};
inline constexpr LogName CLS_Ascii7BitEncoder{"CLS_Ascii7BitEncoder", &NS_kvo_base};
// The Base at the end is part of the logged name. A report that uses this constant names the base
// class and not the derived encoder at work.
inline constexpr LogName CLS_CharacterEncoderBase{"CLS_CharacterEncoderBase", &NS_kvo_base};
inline constexpr LogName CLS_FileStream{"CLS_FileStream", &NS_kvo_base};
inline constexpr LogName CLS_MemoryStream{"CLS_MemoryStream", &NS_kvo_base};
inline constexpr LogName CLS_Utf8Converter{"CLS_Utf8Converter", &NS_kvo_base};
inline constexpr LogName CLS_FixedUnitDefinition{"CLS_FixedUnitDefinition", &NS_kvo_base};
// Names need no number and have no counterpart to byNumber() here. Adding one takes this single
// line and no table entry.
inline constexpr LogName CLS_Quantity{"CLS_Quantity", &NS_kvo_base};
inline constexpr LogName CLS_UnitManager{"CLS_UnitManager", &NS_kvo_base};
inline constexpr LogName CLS_UnitReference{"CLS_UnitReference", &NS_kvo_base};
inline constexpr LogName CLS_CustomizableChange{"CLS_CustomizableChange", &NS_kvo_base};
inline constexpr LogName CLS_EventPostThread{"CLS_EventPostThread", &NS_kvo_base};
inline constexpr LogName CLS_FunctorListBase{"CLS_FunctorListBase", &NS_kvo_base};
inline constexpr LogName CLS_Thread{"CLS_Thread", &NS_kvo_base};
inline constexpr LogName CLS_NativeBinaryEncoder{"CLS_NativeBinaryEncoder", &NS_kvo_base};
inline constexpr LogName CLS_NativeBinaryDecoder{"CLS_NativeBinaryDecoder", &NS_kvo_base};
inline constexpr LogName CLS_BinaryReader{"CLS_BinaryReader", &NS_kvo_base};
inline constexpr LogName CLS_Ascii7BitDecoder{"CLS_Ascii7BitDecoder", &NS_kvo_base};
inline constexpr LogName CLS_TextReader{"CLS_TextReader", &NS_kvo_base};
inline constexpr LogName CLS_Tokenizer{"CLS_Tokenizer", &NS_kvo_base};

// Function names.
inline constexpr LogName FNC_throwFatalExceptionForInvalidCallee{"FNC_throwFatalExceptionForInvalidCallee", &NS_kvo_base};
// The FNC_ prefix is part of both the constant and the string, so function names and class names
// remain distinguishable in the same namespace.
inline constexpr LogName FNC_throwFatalExceptionForInvalidSmartBase{"FNC_throwFatalExceptionForInvalidSmartBase", &NS_kvo_base};
inline constexpr LogName FNC_throwFatalExceptionForInvalidWeakPurePointer{"FNC_throwFatalExceptionForInvalidWeakPurePointer", &NS_kvo_base};
inline constexpr LogName FNC_throwFatalExceptionForOverflowOfReferenceCounter{"FNC_throwFatalExceptionForOverflowOfReferenceCounter", &NS_kvo_base};
inline constexpr LogName FNC_throwFatalExceptionForUnderflowOfReferenceCounter{"FNC_throwFatalExceptionForUnderflowOfReferenceCounter", &NS_kvo_base};
inline constexpr LogName FNC_convert{"FNC_convert", &NS_kvo_base};
inline constexpr LogName FNC_create{"FNC_create", &NS_kvo_base};
// The initializer gives only the string and the namespace, with no link to a class. One FNC_get
// can therefore serve the get() of different classes, and the class has to be named separately
// with a CLS_ constant.
inline constexpr LogName FNC_get{"FNC_get", &NS_kvo_base};
inline constexpr LogName FNC_getName{"FNC_getName", &NS_kvo_base};

inline constexpr LogName FNC_addNumberOfReplacements{"FNC_addNumberOfReplacements", &NS_kvo_base};
inline constexpr LogName FNC_encode{"FNC_encode", &NS_kvo_base};
// The matching FNC_getPosition stands a few entries further on. Choosing the wrong one of such a
// pair compiles without complaint and puts the wrong function into the log.
inline constexpr LogName FNC_setPosition{"FNC_setPosition", &NS_kvo_base};
inline constexpr LogName FNC_write{"FNC_write", &NS_kvo_base};
inline constexpr LogName FNC_close{"FNC_close", &NS_kvo_base};
inline constexpr LogName FNC_flush{"FNC_flush", &NS_kvo_base};
inline constexpr LogName FNC_getPosition{"FNC_getPosition", &NS_kvo_base};
inline constexpr LogName FNC_getSize{"FNC_getSize", &NS_kvo_base};
inline constexpr LogName FNC_open{"FNC_open", &NS_kvo_base};
inline constexpr LogName FNC_read{"FNC_read", &NS_kvo_base};
inline constexpr LogName FNC_truncate{"FNC_truncate", &NS_kvo_base};
inline constexpr LogName FNC_checkRemaining{"FNC_checkRemaining", &NS_kvo_base};
inline constexpr LogName FNC_decode{"FNC_decode", &NS_kvo_base};
inline constexpr LogName FNC_readLine{"FNC_readLine", &NS_kvo_base};
inline constexpr LogName FNC_next{"FNC_next", &NS_kvo_base};
// Class names of the values.
inline constexpr LogName CLS_ValueConverter{"CLS_ValueConverter", &NS_kvo_base};
// Each of these is an object of the type LogName, so the compiler cannot tell a class name from a
// function name. Passing an FNC_ constant where a CLS_ one belongs goes unnoticed.
inline constexpr LogName CLS_ValueType{"CLS_ValueType", &NS_kvo_base};
inline constexpr LogName CLS_ValueEnum{"CLS_ValueEnum", &NS_kvo_base};
inline constexpr LogName CLS_Nil{"CLS_Nil", &NS_kvo_base};
// From here to CLS_Double there is one name for each of eleven simple value types. The same eleven
// return in the to, from and get functions and in the converter names, so a new simple type needs
// an entry in each of these families. Nil stands outside them.
inline constexpr LogName CLS_Bool{"CLS_Bool", &NS_kvo_base};
inline constexpr LogName CLS_Char{"CLS_Char", &NS_kvo_base};
inline constexpr LogName CLS_UChar{"CLS_UChar", &NS_kvo_base};
inline constexpr LogName CLS_WChar{"CLS_WChar", &NS_kvo_base};
inline constexpr LogName CLS_Short{"CLS_Short", &NS_kvo_base};
inline constexpr LogName CLS_Long{"CLS_Long", &NS_kvo_base};
inline constexpr LogName CLS_ULong{"CLS_ULong", &NS_kvo_base};
inline constexpr LogName CLS_Float{"CLS_Float", &NS_kvo_base};
inline constexpr LogName CLS_Int{"CLS_Int", &NS_kvo_base};
inline constexpr LogName CLS_UInt{"CLS_UInt", &NS_kvo_base};
inline constexpr LogName CLS_Double{"CLS_Double", &NS_kvo_base};
inline constexpr LogName CLS_MultiDouble{"CLS_MultiDouble", &NS_kvo_base};
// Differs from CLS_MultiDouble only by the ending Value. The same pairs exist for Array, Reference
// and Storable, so check the ending when picking a constant.
inline constexpr LogName CLS_MultiDoubleValue{"CLS_MultiDoubleValue", &NS_kvo_base};

// Function names of the values.
inline constexpr LogName FNC_toBool{"FNC_toBool", &NS_kvo_base};
// The to group covers the eleven simple types, in a different order from the class names above.
// Names for toString and toWString exist as well but stand much further down.
inline constexpr LogName FNC_toChar{"FNC_toChar", &NS_kvo_base};
inline constexpr LogName FNC_toUChar{"FNC_toUChar", &NS_kvo_base};
inline constexpr LogName FNC_toWChar{"FNC_toWChar", &NS_kvo_base};
inline constexpr LogName FNC_toShort{"FNC_toShort", &NS_kvo_base};
inline constexpr LogName FNC_toULong{"FNC_toULong", &NS_kvo_base};
inline constexpr LogName FNC_toInt{"FNC_toInt", &NS_kvo_base};
inline constexpr LogName FNC_toUInt{"FNC_toUInt", &NS_kvo_base};
inline constexpr LogName FNC_toLong{"FNC_toLong", &NS_kvo_base};
inline constexpr LogName FNC_toDouble{"FNC_toDouble", &NS_kvo_base};
inline constexpr LogName FNC_toFloat{"FNC_toFloat", &NS_kvo_base};
inline constexpr LogName FNC_fromBool{"FNC_fromBool", &NS_kvo_base};
// Mirrors the to group in the same order and then goes on with String and WString, which gives
// thirteen from names for eleven simple types and two kinds of text.
inline constexpr LogName FNC_fromChar{"FNC_fromChar", &NS_kvo_base};
inline constexpr LogName FNC_fromUChar{"FNC_fromUChar", &NS_kvo_base};
inline constexpr LogName FNC_fromWChar{"FNC_fromWChar", &NS_kvo_base};
inline constexpr LogName FNC_fromShort{"FNC_fromShort", &NS_kvo_base};
inline constexpr LogName FNC_fromULong{"FNC_fromULong", &NS_kvo_base};
inline constexpr LogName FNC_fromInt{"FNC_fromInt", &NS_kvo_base};
inline constexpr LogName FNC_fromUInt{"FNC_fromUInt", &NS_kvo_base};
inline constexpr LogName FNC_fromLong{"FNC_fromLong", &NS_kvo_base};
inline constexpr LogName FNC_fromDouble{"FNC_fromDouble", &NS_kvo_base};
inline constexpr LogName FNC_fromFloat{"FNC_fromFloat", &NS_kvo_base};
inline constexpr LogName FNC_fromString{"FNC_fromString", &NS_kvo_base};
inline constexpr LogName FNC_fromWString{"FNC_fromWString", &NS_kvo_base};
inline constexpr LogName FNC_toArray{"FNC_toArray", &NS_kvo_base};
// Along with FNC_toArray this is kept apart from the simple types. The get form, FNC_getArray, is
// a separate name further down.
inline constexpr LogName FNC_fromArray{"FNC_fromArray", &NS_kvo_base};
inline constexpr LogName FNC_getStorable{"FNC_getStorable", &NS_kvo_base};
inline constexpr LogName FNC_setStorable{"FNC_setStorable", &NS_kvo_base};
inline constexpr LogName FNC_getReference{"FNC_getReference", &NS_kvo_base};
inline constexpr LogName FNC_getMultiDouble{"FNC_getMultiDouble", &NS_kvo_base};
inline constexpr LogName FNC_setQuantityId{"FNC_setQuantityId", &NS_kvo_base};
inline constexpr LogName FNC_clone{"FNC_clone", &NS_kvo_base};
inline constexpr LogName FNC_getType{"FNC_getType", &NS_kvo_base};
// Not the same as FNC_getType just above or FNC_getTypeInfo among the array functions. All three
// may appear in similar reports.
inline constexpr LogName FNC_getTypeName{"FNC_getTypeName", &NS_kvo_base};
inline constexpr LogName FNC_initMultiDouble{"FNC_initMultiDouble", &NS_kvo_base};
inline constexpr LogName FNC_checkRank{"FNC_checkRank", &NS_kvo_base};
inline constexpr LogName FNC_getLinearIndex{"FNC_getLinearIndex", &NS_kvo_base};

// Function names of the value converter.
inline constexpr LogName FNC_boolToChar{"FNC_boolToChar", &NS_kvo_base};
// The converter names form a grid of source and target type: eleven sources with ten other targets
// each make 110. One wcharToWChar and two int64 names are added, 113 in all. A gap in the grid is
// therefore easy to check by counting ten lines to a source.
inline constexpr LogName FNC_boolToDouble{"FNC_boolToDouble", &NS_kvo_base};
inline constexpr LogName FNC_boolToFloat{"FNC_boolToFloat", &NS_kvo_base};
inline constexpr LogName FNC_boolToInt{"FNC_boolToInt", &NS_kvo_base};
inline constexpr LogName FNC_boolToLong{"FNC_boolToLong", &NS_kvo_base};
inline constexpr LogName FNC_boolToShort{"FNC_boolToShort", &NS_kvo_base};
inline constexpr LogName FNC_boolToUChar{"FNC_boolToUChar", &NS_kvo_base};
inline constexpr LogName FNC_boolToUInt{"FNC_boolToUInt", &NS_kvo_base};
inline constexpr LogName FNC_boolToULong{"FNC_boolToULong", &NS_kvo_base};
inline constexpr LogName FNC_boolToWChar{"FNC_boolToWChar", &NS_kvo_base};
inline constexpr LogName FNC_charToBool{"FNC_charToBool", &NS_kvo_base};
// Within a source the targets run alphabetically without regard to the leading U or W: Bool, Char,
// Double, Float, Int, Long, Short, UChar, UInt, ULong, WChar, less the source itself.
inline constexpr LogName FNC_charToDouble{"FNC_charToDouble", &NS_kvo_base};
inline constexpr LogName FNC_charToFloat{"FNC_charToFloat", &NS_kvo_base};
inline constexpr LogName FNC_charToInt{"FNC_charToInt", &NS_kvo_base};
inline constexpr LogName FNC_charToLong{"FNC_charToLong", &NS_kvo_base};
inline constexpr LogName FNC_charToShort{"FNC_charToShort", &NS_kvo_base};
inline constexpr LogName FNC_charToUChar{"FNC_charToUChar", &NS_kvo_base};
inline constexpr LogName FNC_charToUInt{"FNC_charToUInt", &NS_kvo_base};
inline constexpr LogName FNC_charToULong{"FNC_charToULong", &NS_kvo_base};
inline constexpr LogName FNC_charToWChar{"FNC_charToWChar", &NS_kvo_base};
inline constexpr LogName FNC_doubleToBool{"FNC_doubleToBool", &NS_kvo_base};
// The middle word of these names is the source and the end is the target. FNC_doubleToChar and
// FNC_charToDouble are thus different conversions, and exchanging them reverses the meaning of a
// log entry.
inline constexpr LogName FNC_doubleToChar{"FNC_doubleToChar", &NS_kvo_base};
inline constexpr LogName FNC_doubleToFloat{"FNC_doubleToFloat", &NS_kvo_base};
inline constexpr LogName FNC_doubleToInt{"FNC_doubleToInt", &NS_kvo_base};
inline constexpr LogName FNC_doubleToLong{"FNC_doubleToLong", &NS_kvo_base};
inline constexpr LogName FNC_doubleToShort{"FNC_doubleToShort", &NS_kvo_base};
inline constexpr LogName FNC_doubleToUChar{"FNC_doubleToUChar", &NS_kvo_base};
inline constexpr LogName FNC_doubleToUInt{"FNC_doubleToUInt", &NS_kvo_base};
inline constexpr LogName FNC_doubleToULong{"FNC_doubleToULong", &NS_kvo_base};
inline constexpr LogName FNC_doubleToWChar{"FNC_doubleToWChar", &NS_kvo_base};
inline constexpr LogName FNC_floatToBool{"FNC_floatToBool", &NS_kvo_base};
inline constexpr LogName FNC_floatToChar{"FNC_floatToChar", &NS_kvo_base};
inline constexpr LogName FNC_floatToDouble{"FNC_floatToDouble", &NS_kvo_base};
inline constexpr LogName FNC_floatToInt{"FNC_floatToInt", &NS_kvo_base};
inline constexpr LogName FNC_floatToLong{"FNC_floatToLong", &NS_kvo_base};
inline constexpr LogName FNC_floatToShort{"FNC_floatToShort", &NS_kvo_base};
inline constexpr LogName FNC_floatToUChar{"FNC_floatToUChar", &NS_kvo_base};
inline constexpr LogName FNC_floatToUInt{"FNC_floatToUInt", &NS_kvo_base};
inline constexpr LogName FNC_floatToULong{"FNC_floatToULong", &NS_kvo_base};
inline constexpr LogName FNC_floatToWChar{"FNC_floatToWChar", &NS_kvo_base};
// These two stand outside the grid and are named by exact widths, where the others use the C++
// type names. On Windows long has 32 bits, so a 64-bit source could not be called long there.
inline constexpr LogName FNC_int64ToInt32{"FNC_int64ToInt32", &NS_kvo_base};
inline constexpr LogName FNC_int64ToUInt32{"FNC_int64ToUInt32", &NS_kvo_base};
// The int row follows the same pattern as the others: ten targets, with int itself left out.
inline constexpr LogName FNC_intToBool{"FNC_intToBool", &NS_kvo_base};
inline constexpr LogName FNC_intToChar{"FNC_intToChar", &NS_kvo_base};
inline constexpr LogName FNC_intToDouble{"FNC_intToDouble", &NS_kvo_base};
inline constexpr LogName FNC_intToFloat{"FNC_intToFloat", &NS_kvo_base};
inline constexpr LogName FNC_intToLong{"FNC_intToLong", &NS_kvo_base};
inline constexpr LogName FNC_intToShort{"FNC_intToShort", &NS_kvo_base};
inline constexpr LogName FNC_intToUChar{"FNC_intToUChar", &NS_kvo_base};
inline constexpr LogName FNC_intToUInt{"FNC_intToUInt", &NS_kvo_base};
inline constexpr LogName FNC_intToULong{"FNC_intToULong", &NS_kvo_base};
inline constexpr LogName FNC_intToWChar{"FNC_intToWChar", &NS_kvo_base};
inline constexpr LogName FNC_longToBool{"FNC_longToBool", &NS_kvo_base};
// On Windows int and long have the same size, but they are still distinct C++ types. The grid
// therefore has a full row for each and names for both directions between them.
inline constexpr LogName FNC_longToChar{"FNC_longToChar", &NS_kvo_base};
inline constexpr LogName FNC_longToDouble{"FNC_longToDouble", &NS_kvo_base};
inline constexpr LogName FNC_longToFloat{"FNC_longToFloat", &NS_kvo_base};
inline constexpr LogName FNC_longToInt{"FNC_longToInt", &NS_kvo_base};
inline constexpr LogName FNC_longToShort{"FNC_longToShort", &NS_kvo_base};
inline constexpr LogName FNC_longToUChar{"FNC_longToUChar", &NS_kvo_base};
inline constexpr LogName FNC_longToUInt{"FNC_longToUInt", &NS_kvo_base};
inline constexpr LogName FNC_longToULong{"FNC_longToULong", &NS_kvo_base};
inline constexpr LogName FNC_longToWChar{"FNC_longToWChar", &NS_kvo_base};
inline constexpr LogName FNC_shortToBool{"FNC_shortToBool", &NS_kvo_base};
inline constexpr LogName FNC_shortToChar{"FNC_shortToChar", &NS_kvo_base};
inline constexpr LogName FNC_shortToDouble{"FNC_shortToDouble", &NS_kvo_base};
inline constexpr LogName FNC_shortToFloat{"FNC_shortToFloat", &NS_kvo_base};
inline constexpr LogName FNC_shortToInt{"FNC_shortToInt", &NS_kvo_base};
inline constexpr LogName FNC_shortToLong{"FNC_shortToLong", &NS_kvo_base};
inline constexpr LogName FNC_shortToUChar{"FNC_shortToUChar", &NS_kvo_base};
inline constexpr LogName FNC_shortToUInt{"FNC_shortToUInt", &NS_kvo_base};
inline constexpr LogName FNC_shortToULong{"FNC_shortToULong", &NS_kvo_base};
inline constexpr LogName FNC_shortToWChar{"FNC_shortToWChar", &NS_kvo_base};
inline constexpr LogName FNC_ucharToBool{"FNC_ucharToBool", &NS_kvo_base};
// char and unsigned char are separate types in C++, whatever the sign of plain char is, so both
// the step from uchar to char and its reverse have names.
inline constexpr LogName FNC_ucharToChar{"FNC_ucharToChar", &NS_kvo_base};
inline constexpr LogName FNC_ucharToDouble{"FNC_ucharToDouble", &NS_kvo_base};
inline constexpr LogName FNC_ucharToFloat{"FNC_ucharToFloat", &NS_kvo_base};
inline constexpr LogName FNC_ucharToInt{"FNC_ucharToInt", &NS_kvo_base};
inline constexpr LogName FNC_ucharToLong{"FNC_ucharToLong", &NS_kvo_base};
inline constexpr LogName FNC_ucharToShort{"FNC_ucharToShort", &NS_kvo_base};
inline constexpr LogName FNC_ucharToUInt{"FNC_ucharToUInt", &NS_kvo_base};
inline constexpr LogName FNC_ucharToULong{"FNC_ucharToULong", &NS_kvo_base};
inline constexpr LogName FNC_ucharToWChar{"FNC_ucharToWChar", &NS_kvo_base};
inline constexpr LogName FNC_uintToBool{"FNC_uintToBool", &NS_kvo_base};
inline constexpr LogName FNC_uintToChar{"FNC_uintToChar", &NS_kvo_base};
inline constexpr LogName FNC_uintToDouble{"FNC_uintToDouble", &NS_kvo_base};
inline constexpr LogName FNC_uintToFloat{"FNC_uintToFloat", &NS_kvo_base};
inline constexpr LogName FNC_uintToInt{"FNC_uintToInt", &NS_kvo_base};
inline constexpr LogName FNC_uintToLong{"FNC_uintToLong", &NS_kvo_base};
inline constexpr LogName FNC_uintToShort{"FNC_uintToShort", &NS_kvo_base};
inline constexpr LogName FNC_uintToUChar{"FNC_uintToUChar", &NS_kvo_base};
inline constexpr LogName FNC_uintToULong{"FNC_uintToULong", &NS_kvo_base};
inline constexpr LogName FNC_uintToWChar{"FNC_uintToWChar", &NS_kvo_base};
inline constexpr LogName FNC_ulongToBool{"FNC_ulongToBool", &NS_kvo_base};
// The unsigned rows are uchar, uint and ulong. There is no ushort in the grid, as a source or as a
// target, which agrees with the class names of the values.
inline constexpr LogName FNC_ulongToChar{"FNC_ulongToChar", &NS_kvo_base};
inline constexpr LogName FNC_ulongToDouble{"FNC_ulongToDouble", &NS_kvo_base};
inline constexpr LogName FNC_ulongToFloat{"FNC_ulongToFloat", &NS_kvo_base};
inline constexpr LogName FNC_ulongToInt{"FNC_ulongToInt", &NS_kvo_base};
inline constexpr LogName FNC_ulongToLong{"FNC_ulongToLong", &NS_kvo_base};
inline constexpr LogName FNC_ulongToShort{"FNC_ulongToShort", &NS_kvo_base};
inline constexpr LogName FNC_ulongToUChar{"FNC_ulongToUChar", &NS_kvo_base};
inline constexpr LogName FNC_ulongToUInt{"FNC_ulongToUInt", &NS_kvo_base};
inline constexpr LogName FNC_ulongToWChar{"FNC_ulongToWChar", &NS_kvo_base};
inline constexpr LogName FNC_wcharToBool{"FNC_wcharToBool", &NS_kvo_base};
inline constexpr LogName FNC_wcharToChar{"FNC_wcharToChar", &NS_kvo_base};
inline constexpr LogName FNC_wcharToDouble{"FNC_wcharToDouble", &NS_kvo_base};
inline constexpr LogName FNC_wcharToFloat{"FNC_wcharToFloat", &NS_kvo_base};
inline constexpr LogName FNC_wcharToInt{"FNC_wcharToInt", &NS_kvo_base};
inline constexpr LogName FNC_wcharToLong{"FNC_wcharToLong", &NS_kvo_base};
inline constexpr LogName FNC_wcharToShort{"FNC_wcharToShort", &NS_kvo_base};
inline constexpr LogName FNC_wcharToUChar{"FNC_wcharToUChar", &NS_kvo_base};
inline constexpr LogName FNC_wcharToUInt{"FNC_wcharToUInt", &NS_kvo_base};
inline constexpr LogName FNC_wcharToULong{"FNC_wcharToULong", &NS_kvo_base};
// The only name in the grid whose source and target are the same, which makes the wchar row eleven
// entries long instead of ten.
inline constexpr LogName FNC_wcharToWChar{"FNC_wcharToWChar", &NS_kvo_base};

inline constexpr LogName FNC_run{"FNC_run", &NS_kvo_base};
// Corresponds in wording to the message ThreadCancellation, 8. Message and function name are
// separate constants, so a report has to choose each of them.
inline constexpr LogName FNC_serviceCancellation{"FNC_serviceCancellation", &NS_kvo_base};
inline constexpr LogName FNC_threadFunction{"FNC_threadFunction", &NS_kvo_base};
// The subject is the same as in the message FunctorAlreadyInList, 130, though the wording differs.
// A search for one of them will not find the other.
inline constexpr LogName FNC_throwExceptionForDuplicateFunctor{"FNC_throwExceptionForDuplicateFunctor", &NS_kvo_base};
inline constexpr LogName FNC_translateModification{"FNC_translateModification", &NS_kvo_base};
// Arrays, elements, paths and links.
inline constexpr LogName CLS_Array{"CLS_Array", &NS_kvo_base};
// Array, ArrayValue, ArrayElement and ArrayElementNode are four different classes with a common
// beginning. The string is all that a reader of the log sees, so the full name matters here.
inline constexpr LogName CLS_ArrayValue{"CLS_ArrayValue", &NS_kvo_base};
inline constexpr LogName CLS_ArrayElement{"CLS_ArrayElement", &NS_kvo_base};
inline constexpr LogName CLS_ArrayElementNode{"CLS_ArrayElementNode", &NS_kvo_base};
inline constexpr LogName CLS_PathNode{"CLS_PathNode", &NS_kvo_base};
inline constexpr LogName CLS_LinkParentBase{"CLS_LinkParentBase", &NS_kvo_base};
// The variants with and without Base, for the parent as well as the child, have their own names. A
// report from shared base code can thus be told from one in the derived class.
inline constexpr LogName CLS_LinkParent{"CLS_LinkParent", &NS_kvo_base};
inline constexpr LogName CLS_LinkChildBase{"CLS_LinkChildBase", &NS_kvo_base};
inline constexpr LogName CLS_LinkChild{"CLS_LinkChild", &NS_kvo_base};
// Group headings are only a guide. Before adding a function name, search the whole header: a name
// may already stand under another heading, and defining it twice in this namespace does not
// compile.
inline constexpr LogName FNC_addElement{"FNC_addElement", &NS_kvo_base};
inline constexpr LogName FNC_insertValue{"FNC_insertValue", &NS_kvo_base};
inline constexpr LogName FNC_setValue{"FNC_setValue", &NS_kvo_base};
inline constexpr LogName FNC_getValue{"FNC_getValue", &NS_kvo_base};
inline constexpr LogName FNC_getId{"FNC_getId", &NS_kvo_base};
inline constexpr LogName FNC_hasId{"FNC_hasId", &NS_kvo_base};
inline constexpr LogName FNC_getIndex{"FNC_getIndex", &NS_kvo_base};
// The digit is part of the name, not an argument. The four constants for index and identifier,
// each with 1 and 2, let a report say which of the two functions was running.
inline constexpr LogName FNC_getIndex1{"FNC_getIndex1", &NS_kvo_base};
inline constexpr LogName FNC_getIndex2{"FNC_getIndex2", &NS_kvo_base};
inline constexpr LogName FNC_getId1{"FNC_getId1", &NS_kvo_base};
inline constexpr LogName FNC_getId2{"FNC_getId2", &NS_kvo_base};
inline constexpr LogName FNC_findElement{"FNC_findElement", &NS_kvo_base};
inline constexpr LogName FNC_resolvePathFrom{"FNC_resolvePathFrom", &NS_kvo_base};
inline constexpr LogName FNC_remove{"FNC_remove", &NS_kvo_base};
// FNC_swapElements, in the collection group, is a different name. Likewise FNC_remove, one entry
// above, is not FNC_removeElement.
inline constexpr LogName FNC_swapArrayElements{"FNC_swapArrayElements", &NS_kvo_base};
inline constexpr LogName FNC_setFlags{"FNC_setFlags", &NS_kvo_base};
inline constexpr LogName FNC_setUsed{"FNC_setUsed", &NS_kvo_base};
inline constexpr LogName FNC_setCurrent{"FNC_setCurrent", &NS_kvo_base};
inline constexpr LogName FNC_setContainerValue{"FNC_setContainerValue", &NS_kvo_base};
// One word shorter than FNC_removeContainerElementValue further down; the two are separate
// functions in the log.
inline constexpr LogName FNC_removeContainerValue{"FNC_removeContainerValue", &NS_kvo_base};
inline constexpr LogName FNC_getReferenceToContainerValue{"FNC_getReferenceToContainerValue", &NS_kvo_base};
inline constexpr LogName FNC_onNotifyBack{"FNC_onNotifyBack", &NS_kvo_base};
inline constexpr LogName FNC_getTypeInfo{"FNC_getTypeInfo", &NS_kvo_base};
inline constexpr LogName FNC_determineInternalPath{"FNC_determineInternalPath", &NS_kvo_base};
// A different name from FNC_getDisplayPath in the later group, just as FNC_determineInternalPath
// differs from FNC_getPath.
inline constexpr LogName FNC_determineDisplayPath{"FNC_determineDisplayPath", &NS_kvo_base};
inline constexpr LogName FNC_makeNew{"FNC_makeNew", &NS_kvo_base};
inline constexpr LogName FNC_checkNotificationBusy{"FNC_checkNotificationBusy", &NS_kvo_base};
inline constexpr LogName FNC_notifyChildren{"FNC_notifyChildren", &NS_kvo_base};
inline constexpr LogName FNC_setId{"FNC_setId", &NS_kvo_base};
inline constexpr LogName FNC_getLink{"FNC_getLink", &NS_kvo_base};
// FNC_getElementValueLinkCount, further down, is the longer relative of this name. Both contain
// LinkCount, so a text search in a log finds either.
inline constexpr LogName FNC_getLinkCount{"FNC_getLinkCount", &NS_kvo_base};
// Own distinguishes this from the plain FNC_getIndex, and FNC_getOwnId from FNC_getId. Leaving the
// word out still compiles, because the shorter constants exist as well.
inline constexpr LogName FNC_getOwnIndex{"FNC_getOwnIndex", &NS_kvo_base};
inline constexpr LogName FNC_getOwnId{"FNC_getOwnId", &NS_kvo_base};
// Lockable objects.
inline constexpr LogName CLS_WriteLockGuard{"CLS_WriteLockGuard", &NS_kvo_base};
inline constexpr LogName FNC_deliver{"FNC_deliver", &NS_kvo_base};
inline constexpr LogName FNC_getBool{"FNC_getBool", &NS_kvo_base};
// The get names follow the order of the value class names, Bool to Double, and not that of the to
// group. String, WString and Array come after the eleven simple types.
inline constexpr LogName FNC_getChar{"FNC_getChar", &NS_kvo_base};
inline constexpr LogName FNC_getUChar{"FNC_getUChar", &NS_kvo_base};
inline constexpr LogName FNC_getWChar{"FNC_getWChar", &NS_kvo_base};
inline constexpr LogName FNC_getShort{"FNC_getShort", &NS_kvo_base};
inline constexpr LogName FNC_getLong{"FNC_getLong", &NS_kvo_base};
inline constexpr LogName FNC_getULong{"FNC_getULong", &NS_kvo_base};
inline constexpr LogName FNC_getFloat{"FNC_getFloat", &NS_kvo_base};
inline constexpr LogName FNC_getInt{"FNC_getInt", &NS_kvo_base};
inline constexpr LogName FNC_getUInt{"FNC_getUInt", &NS_kvo_base};
inline constexpr LogName FNC_getDouble{"FNC_getDouble", &NS_kvo_base};
inline constexpr LogName FNC_getString{"FNC_getString", &NS_kvo_base};
inline constexpr LogName FNC_getWString{"FNC_getWString", &NS_kvo_base};
inline constexpr LogName FNC_getArray{"FNC_getArray", &NS_kvo_base};
inline constexpr LogName FNC_getQuantityId{"FNC_getQuantityId", &NS_kvo_base};
inline constexpr LogName FNC_isQuantifiable{"FNC_isQuantifiable", &NS_kvo_base};
inline constexpr LogName FNC_getFlags{"FNC_getFlags", &NS_kvo_base};
inline constexpr LogName FNC_isUsed{"FNC_isUsed", &NS_kvo_base};
// Set names exist for six integer types only: UChar, Short, ULong, Int, UInt and Long. There is no
// FNC_setBool or FNC_setDouble, so such a function would need a new entry here.
inline constexpr LogName FNC_setUChar{"FNC_setUChar", &NS_kvo_base};
inline constexpr LogName FNC_setShort{"FNC_setShort", &NS_kvo_base};
inline constexpr LogName FNC_setULong{"FNC_setULong", &NS_kvo_base};
inline constexpr LogName FNC_setInt{"FNC_setInt", &NS_kvo_base};
inline constexpr LogName FNC_setUInt{"FNC_setUInt", &NS_kvo_base};
inline constexpr LogName FNC_setLong{"FNC_setLong", &NS_kvo_base};
inline constexpr LogName FNC_removeContainerElementValue{"FNC_removeContainerElementValue", &NS_kvo_base};
inline constexpr LogName FNC_getElementValueLinkCount{"FNC_getElementValueLinkCount", &NS_kvo_base};
// Separate from FNC_makeNew, which stands with the array functions.
inline constexpr LogName FNC_make{"FNC_make", &NS_kvo_base};
inline constexpr LogName FNC_substitute{"FNC_substitute", &NS_kvo_base};
inline constexpr LogName CLS_ValueTypeFactory{"CLS_ValueTypeFactory", &NS_kvo_base};
inline constexpr LogName CLS_String{"CLS_String", &NS_kvo_base};
inline constexpr LogName CLS_WString{"CLS_WString", &NS_kvo_base};
inline constexpr LogName CLS_WStringTemplate{"CLS_WStringTemplate", &NS_kvo_base};
// Version transitions.
namespace msg {
// Reopening msg gives these entries the same qualified names as the earlier ones, and they share
// one run of numbers with them: 152 directly follows ConversionIsBlocked, 151. Look through the
// whole header before taking a number. The highest in it is 254.
inline constexpr LogMessage TransitionWithoutBirth{152, L"\xE000" L"Transition without birth.", &NS_kvo_base};
// Its argument is the UID for which nothing was found. There is no VRM to show, and so no second
// placeholder.
inline constexpr LogMessage MaximumVrmForUidIsNotFound{153, L"\xE000" L"Maximum VRM for UID [%1|UID] is not found.", &NS_kvo_base};
inline constexpr LogMessage TransitionNotAllowedAfterGlobalTransitionLine{154, L"\xE000" L"Transition not allowed after global transition line.", &NS_kvo_base};
inline constexpr LogMessage InvalidTransitionOrder{155, L"\xE000" L"Invalid transition order.", &NS_kvo_base};
inline constexpr LogMessage ThisIsNotALine{156, L"\xE000" L"This is not a line. Use a transition or retransition.", &NS_kvo_base};
// Discontinuous numbers and duplicate ones are two different findings, 157 and 158. A row of 1, 2,
// 4 belongs to the first, a row of 1, 2, 2 to the second.
inline constexpr LogMessage TheOrderOfTheSubNumbersIsDiscontinuous{157, L"\xE000" L"The order of the sub numbers is discontinuous.", &NS_kvo_base};
inline constexpr LogMessage DuplicateSubNumbersSpecified{158, L"\xE000" L"Duplicate sub numbers specified.", &NS_kvo_base};
// Shows why the split literal matters: B and a are both hex digits, so in one piece the escape
// would swallow them and the text would lose the start of the word Base.
inline constexpr LogMessage BaseTransitionOfLimitedLineNotSpecified{160, L"\xE000" L"Base transition of limited line not specified.", &NS_kvo_base};
// The text accepts three kinds, Limited, Relimited and LimitedRef, while the constant's name
// mentions only the first. Adding a further permitted kind means extending this string.
inline constexpr LogMessage BaseTransitionIsNotLimited{161, L"\xE000" L"Base transition is not Limited, Relimited or LimitedRef.", &NS_kvo_base};
inline constexpr LogMessage InvalidRelimitedTransitionLineUsage{162, L"\xE000" L"Invalid relimited transition line usage, because some objects are used by other transitions.", &NS_kvo_base};
inline constexpr LogMessage TransitionBlocked{163, L"\xE000" L"Transition blocked.", &NS_kvo_base};
// The text tells the developer to use the macro TRANSITION_BLOCKED, so it has to follow if that
// macro is renamed. The block itself is reported by TransitionBlocked, 163.
inline constexpr LogMessage BlockedTransactionFunctionShouldUseMacro{164, L"\xE000" L"Blocked transaction function should use macro TRANSITION_BLOCKED.", &NS_kvo_base};
// The numbers jump from 164 to 167. Of those left out, 165 belongs to
// SavedCurrentDataVersionIsOnTheBlackList, and 166 has no entry in this header.
inline constexpr LogMessage ANewerTransitionHasBeenFound{167, L"\xE000" L"A newer transition has been found.", &NS_kvo_base};
inline constexpr LogMessage TheOriginalLimitedLineWasNotFound{168, L"\xE000" L"The original limited line was not found. Does the write pattern match?", &NS_kvo_base};
inline constexpr LogMessage TheVrmsOfAllLineMembersMustBeEqual{169, L"\xE000" L"The VRMs of all version transition line members must be equal.", &NS_kvo_base};
inline constexpr LogMessage TheUidsOfAllLineMembersMustBeUnique{170, L"\xE000" L"The UIDs of all version transition line members must be unique.", &NS_kvo_base};
// For ordinary lines. Its counterpart for reference lines is
// OnlyReadRefAndWriteRefAreValidReferenceLineMembers, 176, which names ReadRef and WriteRef
// instead.
inline constexpr LogMessage OnlyReadAndWriteAreValidLineMembers{171, L"\xE000" L"Only Read and Write are valid line members.", &NS_kvo_base};
inline constexpr LogMessage TheBaseTransitionMustHaveTheMaximumSubNumber{172, L"\xE000" L"The base transition of a limited line must have the maximum sub number.", &NS_kvo_base};
inline constexpr LogMessage TheNumberOfLimitedLineMembersDoesNotMatch{173, L"\xE000" L"The number of limited line members does not match.", &NS_kvo_base};
// The step from 173 to 176 is not a gap: 174 and 175 are used by DevFileConversionWasNeeded and
// FileHasBeenConverted in the group about stored trees.
inline constexpr LogMessage OnlyReadRefAndWriteRefAreValidReferenceLineMembers{176, L"\xE000" L"Only ReadRef and WriteRef are valid reference line members.", &NS_kvo_base};
inline constexpr LogMessage AllReferenceLineMembersMustReferToTheSameLine{177, L"\xE000" L"All reference line members must refer to the same original reference line.", &NS_kvo_base};
inline constexpr LogMessage TheReferenceLineDoesNotReferToThePreviousDataBranch{178, L"\xE000" L"The reference transition line does not refer to the previous data branch.", &NS_kvo_base};
// Takes the VRM and then the sub, joined by a colon in the text: 12 and 3 are meant to read as
// 12:3. The next entry, 180, has the same arguments and differs only in saying DBL where this one
// says GTL.
inline constexpr LogMessage VersionNumberIsUsedByATransitionAndAGtl{179, L"\xE000" L"Version number [%1|VRM]:[%2|Sub] is used by a transition and a GTL.", &NS_kvo_base};
inline constexpr LogMessage VersionNumberIsUsedByATransitionAndADbl{180, L"\xE000" L"Version number [%1|VRM]:[%2|Sub] is used by a transition and a DBL.", &NS_kvo_base};
inline constexpr LogMessage RebirthNotAllowedAfterADbl{181, L"\xE000" L"Rebirth [%1|VRM]:[%2|Sub] not allowed after a DBL.", &NS_kvo_base};
// Built like RebirthNotAllowedAfterADbl, 181, with the same two arguments, so the only difference
// the caller has to make is the choice of the constant.
inline constexpr LogMessage RetransitionNotAllowedAfterADbl{182, L"\xE000" L"Retransition [%1|VRM]:[%2|Sub] not allowed after a DBL.", &NS_kvo_base};
// Takes six arguments, the original first: its VRM, sub and type are 1 to 3, and those of the
// reference are 4 to 6. The messages that follow with both transitions number the reference first,
// so an argument list cannot be copied from one to the other.
inline constexpr LogMessage TheTypesOfOriginalAndReferenceDoNotMatch{183, L"\xE000" L"The types of the original transition ([%1|Original VRM]:[%2|Original Sub],[%3|Original Type]) and the reference transition ([%4|Reference VRM]:[%5|Reference Sub],[%6|Reference Type])\n do not match.", &NS_kvo_base};
// The reference has arguments 1 and 2 and the original 3 and 4, although the sentence names the
// original first. With a reference of 20:1 and an original of 12:3, the caller passes 20, 1, 12,
// 3.
inline constexpr LogMessage TheOriginalMustHaveBeenAddedAfterADbl{184, L"\xE000" L"The original transition ([%3|Original VRM]:[%4|Original Sub]) of reference transition ([%1|Reference VRM]:[%2|Reference Sub])\nmust have been added after a DBL.", &NS_kvo_base};
inline constexpr LogMessage NoDataBranchLinesAllowedBetweenReferenceAndOriginal{185, L"\xE000" L"No data branch lines are allowed between reference transition ([%1|Reference VRM]:[%2|Reference Sub]) and\noriginal transition ([%3|Original VRM]:[%4|Original Sub]).", &NS_kvo_base};
// The arguments are the same four, in the same order, as for
// NoDataBranchLinesAllowedBetweenReferenceAndOriginal, 185: the reference pair, then the original
// pair. The line break lies in the middle of the sentence.
inline constexpr LogMessage NoGlobalTransitionLinesAllowedBetweenReferenceAndOriginal{186, L"\xE000" L"No global transition lines are allowed between the branch of the reference transition ([%1|Reference VRM]:[%2|Reference Sub]) and\noriginal transition ([%3|Original VRM]:[%4|Original Sub]).", &NS_kvo_base};
// Only one reference pair can be shown, although the text speaks of several. The original pair,
// arguments 3 and 4, is what they have in common.
inline constexpr LogMessage MultipleReferenceTransitionsReferToTheSameOriginal{187, L"\xE000" L"Multiple reference transitions ([%1|Reference VRM]:[%2|Reference Sub]) are refering to the same original transition ([%3|Original VRM]:[%4|Original Sub]).", &NS_kvo_base};
// Here too the sentence begins with the original, but its values are arguments 3 and 4; the
// reference comes first in the argument list.
inline constexpr LogMessage TheOriginalTransitionHasNotBeenFound{188, L"\xE000" L"The original transition ([%3|Original VRM]:[%4|Original Sub]) that belongs to the reference transition ([%1|Reference VRM]:[%2|Reference Sub])\nhas not been found.", &NS_kvo_base};
// No placeholder names the transitions concerned, unlike in the entries before it. The numbering
// goes on with 191, as 190 has no entry in this header.
inline constexpr LogMessage TransitionsAfterADblWithoutReferenceTransitions{189, L"\xE000" L"Transitions found that were added after a DBL, but have no reference transitions.", &NS_kvo_base};
inline constexpr LogMessage TheDataBranchLineTableIsIncorrect{191, L"\xE000" L"The data branch line table is incorrect.", &NS_kvo_base};
inline constexpr LogMessage TheOrderOfTheGlobalTransitionLineTableIsIncorrect{192, L"\xE000" L"The order of the versions in the global transition line table is incorrect.", &NS_kvo_base};
// Concerns two tables at once, which is why its second line sends the reader to both of them. The
// two entries before it each deal with a single table.
inline constexpr LogMessage GlobalTransitionLineDeclaredAfterADataBranch{193, L"\xE000" L"Global transition line declared after a data branch in the same branch.\nCheck both GTL and DBL tables.", &NS_kvo_base};
inline constexpr LogMessage UnknownTransitionType{194, L"\xE000" L"Unknown transition type.", &NS_kvo_base};
// The argument is the range, and it stands in parentheses after the word blocks. The entry for
// global transition lines, 196, takes the same argument.
inline constexpr LogMessage TheBlockingRangeBlocksDataBranchLines{195, L"\xE000" L"The blocking range blocks ([%1|Range]) data branch line(s).", &NS_kvo_base};
inline constexpr LogMessage TheBlockingRangeBlocksGlobalTransitionLines{196, L"\xE000" L"The blocking range blocks ([%1|Range]) global transition line(s).", &NS_kvo_base};
} // namespace msg
inline constexpr LogName CLS_VersionTransitionClassification{"CLS_VersionTransitionClassification", &NS_kvo_base};
inline constexpr LogName CLS_VersionTransitionLine{"CLS_VersionTransitionLine", &NS_kvo_base};
inline constexpr LogName CLS_VersionTransitionRegistry{"CLS_VersionTransitionRegistry", &NS_kvo_base};
inline constexpr LogName FNC_checkBirth{"FNC_checkBirth", &NS_kvo_base};
inline constexpr LogName FNC_classify{"FNC_classify", &NS_kvo_base};
inline constexpr LogName FNC_checkGlobal{"FNC_checkGlobal", &NS_kvo_base};
inline constexpr LogName FNC_checkIntegrity{"FNC_checkIntegrity", &NS_kvo_base};
inline constexpr LogName FNC_registerTransitions{"FNC_registerTransitions", &NS_kvo_base};
// The check names go from birth and the global check to single kinds of transition. They
// correspond to messages of the block above by wording only; nothing in the code links a function
// name to a message.
inline constexpr LogName FNC_checkTransition{"FNC_checkTransition", &NS_kvo_base};
inline constexpr LogName FNC_checkRebirth{"FNC_checkRebirth", &NS_kvo_base};
inline constexpr LogName FNC_checkRetransition{"FNC_checkRetransition", &NS_kvo_base};
inline constexpr LogName FNC_linkReferenceToOriginal{"FNC_linkReferenceToOriginal", &NS_kvo_base};
inline constexpr LogName FNC_checkOriginal{"FNC_checkOriginal", &NS_kvo_base};
inline constexpr LogName FNC_closeRegistration{"FNC_closeRegistration", &NS_kvo_base};
inline constexpr LogName FNC_checkBlockingRange{"FNC_checkBlockingRange", &NS_kvo_base};
// Matches in wording the message TransitionsAfterADblWithoutReferenceTransitions, 189. The string
// is long, but it has to remain identical to the identifier to be found by a search.
inline constexpr LogName FNC_checkOriginalTransitionsWithoutReferences{"FNC_checkOriginalTransitionsWithoutReferences", &NS_kvo_base};
inline constexpr LogName FNC_getMaximumVrm{"FNC_getMaximumVrm", &NS_kvo_base};
inline constexpr LogName FNC_throwTransitionBlockedException{"FNC_throwTransitionBlockedException", &NS_kvo_base};
inline constexpr LogName FNC_resolveItemPath{"FNC_resolveItemPath", &NS_kvo_base};
inline constexpr LogName FNC_getPath{"FNC_getPath", &NS_kvo_base};
inline constexpr LogName FNC_getDisplayPath{"FNC_getDisplayPath", &NS_kvo_base};
inline constexpr LogName FNC_advancedLinkItem{"FNC_advancedLinkItem", &NS_kvo_base};
inline constexpr LogName FNC_getReferenceTo{"FNC_getReferenceTo", &NS_kvo_base};
inline constexpr LogName FNC_getHolder{"FNC_getHolder", &NS_kvo_base};
inline constexpr LogName FNC_collectProblems{"FNC_collectProblems", &NS_kvo_base};
inline constexpr LogName FNC_dereference{"FNC_dereference", &NS_kvo_base};
inline constexpr LogName FNC_compare{"FNC_compare", &NS_kvo_base};
// An operator symbol cannot be part of an identifier, so the prefix ++ is written out in words.
// Another overloaded operator would need a name of the same kind.
inline constexpr LogName FNC_operatorPrefixIncrement{"FNC_operatorPrefixIncrement", &NS_kvo_base};
inline constexpr LogName FNC_update{"FNC_update", &NS_kvo_base};
inline constexpr LogName FNC_deepCopy{"FNC_deepCopy", &NS_kvo_base};
inline constexpr LogName CLS_Reference{"CLS_Reference", &NS_kvo_base};
// Begins with the same subject as CLS_Reference but is a class name of its own, so reports can
// tell the strict form from the plain one.
inline constexpr LogName CLS_StrictReference{"CLS_StrictReference", &NS_kvo_base};
inline constexpr LogName CLS_ReferenceValue{"CLS_ReferenceValue", &NS_kvo_base};
inline constexpr LogName CLS_ArrayIterator{"CLS_ArrayIterator", &NS_kvo_base};
inline constexpr LogName CLS_StorableValue{"CLS_StorableValue", &NS_kvo_base};
inline constexpr LogName CLS_Storable{"CLS_Storable", &NS_kvo_base};
inline constexpr LogName FNC_toString{"FNC_toString", &NS_kvo_base};
inline constexpr LogName FNC_toWString{"FNC_toWString", &NS_kvo_base};
// The update functions for an element, an array value and a storable value have separate names
// beside the general FNC_update, so a log entry shows at which level an update stopped.
inline constexpr LogName FNC_updateElement{"FNC_updateElement", &NS_kvo_base};
inline constexpr LogName FNC_updateArrayValue{"FNC_updateArrayValue", &NS_kvo_base};
inline constexpr LogName FNC_updateStorableValue{"FNC_updateStorableValue", &NS_kvo_base};
// Placeholders and dependency lists of read trees.
inline constexpr LogName CLS_TemporaryValue{"CLS_TemporaryValue", &NS_kvo_base};
inline constexpr LogName CLS_ArrayDependencyList{"CLS_ArrayDependencyList", &NS_kvo_base};
inline constexpr LogName FNC_newDerivedValueType{"FNC_newDerivedValueType", &NS_kvo_base};
inline constexpr LogName FNC_produce{"FNC_produce", &NS_kvo_base};
// Structured records.
namespace msg {
inline constexpr LogMessage TypesDoNotMatch{90, L"\xE000" L"Types do not match.", &NS_kvo_base};
// Without the mark, while TypesDoNotMatch directly above has it. Of these two, which read alike,
// only the one about quantities is open to translation.
inline constexpr LogMessage QuantitiesDoNotMatch{63, L"Quantities do not match.", &NS_kvo_base};
} // namespace msg
inline constexpr LogName CLS_Structured{"CLS_Structured", &NS_kvo_base};
inline constexpr LogName FNC_beforeSet{"FNC_beforeSet", &NS_kvo_base};
// Customizable objects.
namespace msg {
inline constexpr LogMessage CustomizableMustHaveOwner{12, L"\xE000" L"Customizable must have owner.", &NS_kvo_base};
inline constexpr LogMessage UnmatchingTypes{107, L"\xE000" L"Unmatching types.", &NS_kvo_base};
} // namespace msg
inline constexpr LogName CLS_Customizable{"CLS_Customizable", &NS_kvo_base};
// The ending after the underscore belongs to the name and is repeated in the string. It must be
// kept when the constant is used or copied, as a shorter spelling is not defined here.
inline constexpr LogName FNC_getReferenceToThis_L{"FNC_getReferenceToThis_L", &NS_kvo_base};
inline constexpr LogName FNC_referTo_W{"FNC_referTo_W", &NS_kvo_base};
// Reading stored trees.
inline constexpr LogName CLS_StaticDependencyItem{"CLS_StaticDependencyItem", &NS_kvo_base};
inline constexpr LogName CLS_VersionTransitionController{"CLS_VersionTransitionController", &NS_kvo_base};
inline constexpr LogName CLS_Global{"CLS_Global", &NS_kvo_base};
inline constexpr LogName FNC_constructData{"FNC_constructData", &NS_kvo_base};
inline constexpr LogName FNC_buildOpenItems{"FNC_buildOpenItems", &NS_kvo_base};
inline constexpr LogName FNC_addItem{"FNC_addItem", &NS_kvo_base};
// Together with FNC_addItem, FNC_addObject and FNC_addToContainers this is one of several add
// names close to each other, each for a function of its own.
inline constexpr LogName FNC_addLink{"FNC_addLink", &NS_kvo_base};
inline constexpr LogName FNC_createStorables{"FNC_createStorables", &NS_kvo_base};
inline constexpr LogName FNC_setBackwardPointers{"FNC_setBackwardPointers", &NS_kvo_base};
inline constexpr LogName FNC_makeReferences{"FNC_makeReferences", &NS_kvo_base};
inline constexpr LogName FNC_addToContainers{"FNC_addToContainers", &NS_kvo_base};
inline constexpr LogName FNC_getArrayElementNode{"FNC_getArrayElementNode", &NS_kvo_base};
inline constexpr LogName FNC_performTransitions{"FNC_performTransitions", &NS_kvo_base};
inline constexpr LogName FNC_checkBlockers{"FNC_checkBlockers", &NS_kvo_base};
inline constexpr LogName FNC_addObject{"FNC_addObject", &NS_kvo_base};
inline constexpr LogName FNC_perform{"FNC_perform", &NS_kvo_base};
// Small settings records and stored logs.
inline constexpr LogName CLS_AnsiTimeCustomizable{"CLS_AnsiTimeCustomizable", &NS_kvo_base};
inline constexpr LogName CLS_StorableLogItem{"CLS_StorableLogItem", &NS_kvo_base};
inline constexpr LogName CLS_LogFileData{"CLS_LogFileData", &NS_kvo_base};
inline constexpr LogName CLS_ImageMetaData{"CLS_ImageMetaData", &NS_kvo_base};
inline constexpr LogName FNC_readTime{"FNC_readTime", &NS_kvo_base};
// Sub-records of settings read back from stored data.
inline constexpr LogName CLS_DimensionSettingsElement{"CLS_DimensionSettingsElement", &NS_kvo_base};
inline constexpr LogName CLS_DimensionDisplayCtm{"CLS_DimensionDisplayCtm", &NS_kvo_base};
inline constexpr LogName CLS_FilteredListParameter{"CLS_FilteredListParameter", &NS_kvo_base};
inline constexpr LogName CLS_PathParameter{"CLS_PathParameter", &NS_kvo_base};
inline constexpr LogName FNC_lookUpUnit{"FNC_lookUpUnit", &NS_kvo_base};
inline constexpr LogName FNC_getDimension{"FNC_getDimension", &NS_kvo_base};
inline constexpr LogName FNC_getData{"FNC_getData", &NS_kvo_base};
inline constexpr LogName FNC_readDefaultPath{"FNC_readDefaultPath", &NS_kvo_base};
inline constexpr LogName FNC_getElement{"FNC_getElement", &NS_kvo_base};
// Not the counterpart of FNC_getData or FNC_getElement but of FNC_readTime, which stands in the
// group before this one.
inline constexpr LogName FNC_setTime{"FNC_setTime", &NS_kvo_base};
// Text, character, file and folder parameters.
inline constexpr LogName CLS_StringParameter{"CLS_StringParameter", &NS_kvo_base};
inline constexpr LogName CLS_WStringParameter{"CLS_WStringParameter", &NS_kvo_base};
inline constexpr LogName CLS_CharParameter{"CLS_CharParameter", &NS_kvo_base};
inline constexpr LogName CLS_WCharParameter{"CLS_WCharParameter", &NS_kvo_base};
inline constexpr LogName CLS_WindowsFileParameter{"CLS_WindowsFileParameter", &NS_kvo_base};
inline constexpr LogName CLS_WindowsDirectoryParameter{"CLS_WindowsDirectoryParameter", &NS_kvo_base};
inline constexpr LogName FNC_getValidationMessage{"FNC_getValidationMessage", &NS_kvo_base};
inline constexpr LogName FNC_setValueList{"FNC_setValueList", &NS_kvo_base};
// Parameters and parameter sets.
namespace msg {
inline constexpr LogMessage IdentifierDoesNotExist{27, L"Identifier '[%1|Identifier]' does not exist.", &NS_kvo_base};
// The low numbers 27, 33, 52 and 114 show again that position and number are unrelated. Here only
// the first and third take an argument, the identifier; this one does not say which argument was
// invalid.
inline constexpr LogMessage InvalidArgument{33, L"Invalid argument.", &NS_kvo_base};
inline constexpr LogMessage NoDefaultValueAvailable{52, L"No default value available for '[%1|Identifier]'.", &NS_kvo_base};
inline constexpr LogMessage ValueIsNotInList{114, L"Value is not in list.", &NS_kvo_base};
} // namespace msg
inline constexpr LogName CLS_Parameter{"CLS_Parameter", &NS_kvo_base};
inline constexpr LogName CLS_NumberParameter{"CLS_NumberParameter", &NS_kvo_base};
inline constexpr LogName CLS_IntegerNumberParameter{"CLS_IntegerNumberParameter", &NS_kvo_base};
// Number parameter classes are named for Int, UInt, UChar, Short, Long and Double. Char and WChar
// parameters stand in the text group above and Bool further down; there is no name for a ULong or
// a Float parameter.
inline constexpr LogName CLS_IntParameter{"CLS_IntParameter", &NS_kvo_base};
inline constexpr LogName CLS_UIntParameter{"CLS_UIntParameter", &NS_kvo_base};
inline constexpr LogName CLS_UCharParameter{"CLS_UCharParameter", &NS_kvo_base};
inline constexpr LogName CLS_ShortParameter{"CLS_ShortParameter", &NS_kvo_base};
inline constexpr LogName CLS_LongParameter{"CLS_LongParameter", &NS_kvo_base};
inline constexpr LogName CLS_DoubleParameter{"CLS_DoubleParameter", &NS_kvo_base};
inline constexpr LogName CLS_ParameterSet{"CLS_ParameterSet", &NS_kvo_base};
inline constexpr LogName FNC_getDefaultValue{"FNC_getDefaultValue", &NS_kvo_base};
inline constexpr LogName FNC_createValues{"FNC_createValues", &NS_kvo_base};
inline constexpr LogName FNC_checkValues{"FNC_checkValues", &NS_kvo_base};
inline constexpr LogName FNC_valueToWString{"FNC_valueToWString", &NS_kvo_base};
inline constexpr LogName FNC_getValidationRangeMessage{"FNC_getValidationRangeMessage", &NS_kvo_base};
// One of three names for getting a validation message beyond the plain FNC_getValidationMessage:
// one for the range, one for the format and one for an edited value. They let a log entry tell
// which check was at work.
inline constexpr LogName FNC_getValidationFormatMessage{"FNC_getValidationFormatMessage", &NS_kvo_base};
inline constexpr LogName FNC_getEditValueValidationMessage{"FNC_getEditValueValidationMessage", &NS_kvo_base};
inline constexpr LogName FNC_createParameter_L{"FNC_createParameter_L", &NS_kvo_base};
// Collections.
namespace msg {
inline constexpr LogMessage CollectionDoesNotHaveDefaultFunctionality{14, L"Collection does not have default functionality.", &NS_kvo_base};
inline constexpr LogMessage CollectionFunctionMustBeImplementedInDerivedClass{48, L"Collection function must be implemented in derived class.", &NS_kvo_base};
// Takes the name that could not be produced. The quotes are in the text, and the label after the
// bar only describes the argument.
inline constexpr LogMessage NameCanNotBeGenerated{49, L"Name '[%1|Name]' can not be generated.", &NS_kvo_base};
} // namespace msg
inline constexpr LogName CLS_CollectionInterface{"CLS_CollectionInterface", &NS_kvo_base};
inline constexpr LogName CLS_Collection{"CLS_Collection", &NS_kvo_base};
inline constexpr LogName FNC_removeElement{"FNC_removeElement", &NS_kvo_base};
// The collection's own name for swapping; the array group uses FNC_swapArrayElements.
inline constexpr LogName FNC_swapElements{"FNC_swapElements", &NS_kvo_base};
inline constexpr LogName FNC_getDefaultElement{"FNC_getDefaultElement", &NS_kvo_base};
inline constexpr LogName FNC_setDefaultElement_W{"FNC_setDefaultElement_W", &NS_kvo_base};
inline constexpr LogName FNC_correctElementNameIfNecessary_L{"FNC_correctElementNameIfNecessary_L", &NS_kvo_base};
// Boolean, colour and separator parameters.
namespace msg {
inline constexpr LogMessage ValueListNotPresent{109, L"ValueList not present.", &NS_kvo_base};
} // namespace msg
inline constexpr LogName CLS_BoolParameter{"CLS_BoolParameter", &NS_kvo_base};
inline constexpr LogName FNC_editValueToWString{"FNC_editValueToWString", &NS_kvo_base};
inline constexpr LogName FNC_validateEditValue{"FNC_validateEditValue", &NS_kvo_base};
// The reverse direction of FNC_editValueToWString above. FNC_valueToWString, in the parameter
// group, concerns the value and not the edited form.
inline constexpr LogName FNC_wstringToEditValue{"FNC_wstringToEditValue", &NS_kvo_base};
// Container, filtered-list, plural and collection parameters; dimension display settings.
namespace msg {
inline constexpr LogMessage ErrorGettingSummaryFormat{18, L"Error getting summary format.", &NS_kvo_base};
// Has no placeholder, so the rejected index is not shown. IndexOutOfRange, 31, is the entry that
// can show an index along with its limits.
inline constexpr LogMessage InvalidSubSetIndex{39, L"Invalid sub set index.", &NS_kvo_base};
inline constexpr LogMessage TheCorrespondingValueIsNotACustomizable{82, L"The corresponding value is not a Customizable.", &NS_kvo_base};
} // namespace msg
inline constexpr LogName CLS_ContainerParameter{"CLS_ContainerParameter", &NS_kvo_base};
inline constexpr LogName CLS_CustomizableParameter{"CLS_CustomizableParameter", &NS_kvo_base};
inline constexpr LogName CLS_PluralPSetParameter{"CLS_PluralPSetParameter", &NS_kvo_base};
inline constexpr LogName FNC_getSummaryFormat{"FNC_getSummaryFormat", &NS_kvo_base};
inline constexpr LogName FNC_setCurrentSubSetIndex{"FNC_setCurrentSubSetIndex", &NS_kvo_base};
inline constexpr LogName CLS_CollectionParameter{"CLS_CollectionParameter", &NS_kvo_base};
inline constexpr LogName FNC_resolveValue{"FNC_resolveValue", &NS_kvo_base};
inline constexpr LogName CLS_FilteredList{"CLS_FilteredList", &NS_kvo_base};
inline constexpr LogName FNC_setReferredEntry{"FNC_setReferredEntry", &NS_kvo_base};
// The least-recently-used cache.
inline constexpr LogName CLS_Cache{"CLS_Cache", &NS_kvo_base};
// A function with the same name as its class is a constructor in C++. Only the prefix
// distinguishes this constant from CLS_Cache, and since the prefix is in the string too, the log
// keeps them apart.
inline constexpr LogName FNC_Cache{"FNC_Cache", &NS_kvo_base};
} // namespace kvo::base
