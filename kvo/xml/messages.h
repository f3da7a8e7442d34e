// kvo/xml/messages.h
#pragma once

#include "kvo/logmessage.h"

namespace kvo::xml {

// The catalogue of the XML layer. Append new entries; keep msg::byNumber's table complete.
inline constexpr LogNamespace NS_kvo_xml{37, "NS_kvo_xml"};

// Messages; all are developer texts (U+E000 first, never translated).
namespace msg {

// The text is split after \xE000 because a hex escape takes in every hex digit that follows.
// Joined up, the A of Attribute would be read as part of the character code.
inline constexpr LogMessage AttributeIndexOutOfRange{1, L"\xE000" L"Attribute index out of range.", &NS_kvo_xml};
inline constexpr LogMessage AttributeNotFound{2, L"\xE000" L"Attribute not found.", &NS_kvo_xml};
// DefaultHandler::fatalError() fills %1 with the text of ParseInfo::toText(), which can run over
// several lines.
inline constexpr LogMessage FatalParseError{6, L"\xE000" L"Fatal parse error: [%1|error description].", &NS_kvo_xml};
// Lookups go by number and not by position, so the gaps in the numbering do no harm, but two
// entries must not share a number.
inline constexpr LogMessage InvalidTagName{8, L"\xE000" L"Invalid tag name.", &NS_kvo_xml};
inline constexpr LogMessage InvalidDataTag{10, L"\xE000" L"Invalid data tag.", &NS_kvo_xml};
// In the documents ArrayWriter produces, the definition tags are arr, sto and cus, all placed
// directly below the data element.
inline constexpr LogMessage InvalidArrayTag{11, L"\xE000" L"Invalid array tag.", &NS_kvo_xml};
inline constexpr LogMessage InvalidStorableTag{12, L"\xE000" L"Invalid storable tag.", &NS_kvo_xml};
inline constexpr LogMessage InvalidCustomizableTag{13, L"\xE000" L"Invalid customizable tag.", &NS_kvo_xml};
inline constexpr LogMessage InvalidArrayElementTag{14, L"\xE000" L"Invalid array element tag.", &NS_kvo_xml};
inline constexpr LogMessage InvalidValueTag{15, L"\xE000" L"Invalid value tag.", &NS_kvo_xml};
inline constexpr LogMessage InvalidScdVersion{16, L"\xE000" L"Invalid SCD version.", &NS_kvo_xml};
// ArrayWriter writes its m_std as the attribute ver, not std, while m_scd goes out as scd.
inline constexpr LogMessage InvalidStdVersion{17, L"\xE000" L"Invalid STD version.", &NS_kvo_xml};
// Thrown by ArrayWriter::getAddress() for a pointer that collect() did not enter. A reference
// whose base is neither an Array nor a Storable ends here too, since its identity is null.
inline constexpr LogMessage ObjectAddressNotFound{18, L"\xE000" L"Object address not found.", &NS_kvo_xml};
inline constexpr LogMessage InvalidMultiDoubleBounds{19, L"\xE000" L"Invalid MultiDouble bounds.", &NS_kvo_xml};
inline constexpr LogMessage MissingDoubleValues{20, L"\xE000" L"Missing double values.", &NS_kvo_xml};
inline constexpr LogMessage InvalidStartBoundsTag{21, L"\xE000" L"Invalid start bounds tag.", &NS_kvo_xml};
// ArrayWriter writes the vector as a dvec element with one dval per value, after the bnds list.
inline constexpr LogMessage InvalidDoubleVectorTag{22, L"\xE000" L"Invalid double vector tag.", &NS_kvo_xml};
// More values than the bounds have positions.
inline constexpr LogMessage TooManyDoubleValues{23, L"\xE000" L"Too many double values.", &NS_kvo_xml};

// The message with that number, null when the catalogue has none.
const LogMessage* byNumber(int number);

} // namespace msg

// Class names.
inline constexpr LogName CLS_ArrayHandler{"CLS_ArrayHandler", &NS_kvo_xml};
inline constexpr LogName CLS_ArrayHandlerMultiDoubleInfo{"CLS_ArrayHandlerMultiDoubleInfo", &NS_kvo_xml};
// Paired with a function name in KVO_HERE to tell where an exception was made; the string repeats
// the identifier, so rename both together.
inline constexpr LogName CLS_ArrayWriter{"CLS_ArrayWriter", &NS_kvo_xml};
inline constexpr LogName CLS_Attributes{"CLS_Attributes", &NS_kvo_xml};
inline constexpr LogName CLS_DefaultHandler{"CLS_DefaultHandler", &NS_kvo_xml};
inline constexpr LogName CLS_XmlReader{"CLS_XmlReader", &NS_kvo_xml};

// Function names.
inline constexpr LogName FNC_addBoundsDimension{"FNC_addBoundsDimension", &NS_kvo_xml};
inline constexpr LogName FNC_addValue{"FNC_addValue", &NS_kvo_xml};
inline constexpr LogName FNC_endBounds{"FNC_endBounds", &NS_kvo_xml};
inline constexpr LogName FNC_endDoubleVector{"FNC_endDoubleVector", &NS_kvo_xml};
inline constexpr LogName FNC_endElement{"FNC_endElement", &NS_kvo_xml};
inline constexpr LogName FNC_endDocument{"FNC_endDocument", &NS_kvo_xml};
inline constexpr LogName FNC_fatalError{"FNC_fatalError", &NS_kvo_xml};
inline constexpr LogName FNC_getAddress{"FNC_getAddress", &NS_kvo_xml};
inline constexpr LogName FNC_getLocalName{"FNC_getLocalName", &NS_kvo_xml};
inline constexpr LogName FNC_getQName{"FNC_getQName", &NS_kvo_xml};
inline constexpr LogName FNC_getType{"FNC_getType", &NS_kvo_xml};
inline constexpr LogName FNC_getUri{"FNC_getUri", &NS_kvo_xml};
inline constexpr LogName FNC_getValue{"FNC_getValue", &NS_kvo_xml};
inline constexpr LogName FNC_parse{"FNC_parse", &NS_kvo_xml};
inline constexpr LogName FNC_startElement{"FNC_startElement", &NS_kvo_xml};
inline constexpr LogName FNC_write{"FNC_write", &NS_kvo_xml};

} // namespace kvo::xml
