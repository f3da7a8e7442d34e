/*
 * Checks the XML reader from the bytes it is given to the events and exceptions that come out.
 * Many tests put a document into a memory stream, run it through a reader whose handler writes the
 * events into one string, and compare that string. Others make the document, the handler or the
 * stream fail and look at what parse throws. Nothing clears the recorded string between parses, so
 * the tests compare it after a single parse.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "kvo/base/smartbase.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/exception.h"
#include "kvo/xml/defaulthandler.h"
#include "kvo/xml/messages.h"
#include "kvo/xml/parseinfo.h"
#include "kvo/xml/qt/attributes.h"
#include "kvo/xml/xmlreader.h"
#include "kvo/xml/xmlwriter.h"
#include "tests/support/tempdir.h"
#include "tests/xml/xmltesthelpers.h"

using kvo::base::SmartItem;
using kvo::base::StreamBase;
using kvo::xml::AttributesBase;
using kvo::xml::DefaultHandler;
using kvo::xml::DefaultReaderTmpl;
using kvo::xml::ParseInfo;
using kvo::xml::XmlReader;
using xmltest::memoryOf;
using xmltest::messageText;
using xmltest::raisedText;

namespace {

// Records the events as text; throws its own exception at the element named `failAt`.
class RecordingHandler : public DefaultHandler
{
public:
    void startElement(const std::wstring&, const std::wstring&, const std::wstring& qName,
                      const AttributesBase& attributes) override
    {
        // Thrown before the event is recorded, so the events end with the last accepted element:
        // for <a><b/></a> and failAt b they stay <a>. An empty failAt matches no element, since a
        // tag name is never empty.
        if (qName == failAt)
            throw kvo::makeException(kvo::xml::msg::InvalidTagName, KVO_HERE(kvo::xml::FNC_startElement,
                                                                             kvo::xml::CLS_XmlReader));
        events += L"<" + qName;
        for (int32_t i = 0; i < attributes.getLength(); ++i)
            events += L" " + attributes.getQName(i) + L"=" + attributes.getValue(i);
        events += L">";
    }
    void endElement(const std::wstring&, const std::wstring&, const std::wstring& qName) override
    {
        events += L"</" + qName + L">";
    }
    // Each call gets its own brackets, so text delivered in two pieces shows as [ca][f] and fails
    // a test that expects it whole.
    void characters(const std::wstring& text) override { events += L"[" + text + L"]"; }

    std::wstring events;
    std::wstring failAt;
};

using RecordingReader = DefaultReaderTmpl<RecordingHandler>;

std::string utf16le(const std::wstring& text) { return xmltest::utf16(text); }

// Swaps the two bytes of each UTF-16LE unit: a is 61 00 and becomes 00 61. A surrogate pair keeps
// the order of its units, as only the bytes within a unit change places.
std::string utf16be(const std::wstring& text)
{
    std::string bytes = utf16le(text);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        std::swap(bytes[i], bytes[i + 1]);
    return bytes;
}

std::wstring parseEvents(const std::string& bytes)
{
    RecordingReader reader;
    reader.parse(SmartItem<StreamBase>(memoryOf(bytes)));
    return reader.getHandler().events;
}

} // namespace

TEST(XmlReader, DecodesEveryEncodingByItsMarkOrFirstBytes)
{
    // Holds a character for each length in UTF-8: x takes one byte, U+00E9 two, U+20AC three and
    // U+10437 four (F0 90 90 B7). In UTF-16 the last is the surrogate pair D801 DC37, which must
    // come back as one wide character.
    const std::wstring body = L"<a k=\"\x00E9\x20AC\">x\x00E9\x20AC\x10437</a>";
    const std::string bomLe("\xFF\xFE", 2), bomBe("\xFE\xFF", 2), bom8("\xEF\xBB\xBF", 3);
    const std::string utf8Body = "<a k=\"\xC3\xA9\xE2\x82\xAC\">x\xC3\xA9\xE2\x82\xAC\xF0\x90\x90\xB7</a>";
    // Without a mark the first bytes decide: 3C 00 is the < of UTF-16LE, 00 3C that of UTF-16BE.
    // The line break after the first declaration must give no text event.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-16LE with mark", bomLe + utf16le(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n" + body)},
        {"UTF-16LE without mark", utf16le(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body)},
        {"UTF-16BE with mark", bomBe + utf16be(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body)},
        {"UTF-16BE without mark", utf16be(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body)},
        {"UTF-8 with mark", bom8 + "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + utf8Body},
        {"UTF-8 without declaration", utf8Body},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseEvents(c.bytes), L"<a k=\x00E9\x20AC>[x\x00E9\x20AC\x10437]</a>") << c.name;
}

// E9 opens a three-byte sequence in UTF-8, but the < after it is no continuation byte, so the
// document cannot be UTF-8. In Latin-1 the byte E9 is U+00E9.
TEST(XmlReader, BytesThatAreNotUtf8AreReadAsLatin1)
{
    EXPECT_EQ(parseEvents("<a>caf\xE9</a>"), L"<a>[caf\x00E9]</a>");
}

TEST(XmlReader, ForbiddenCharactersComeBackFromTheWritersEscapes)
{
    // The length 12 is given because the text would otherwise end at its zero character. Tab,
    // carriage return and line feed must return unchanged, in the attribute too, so the usual XML
    // normalising of line ends and attribute white space would fail this test.
    const std::wstring value = std::wstring(L"a\x01\0\x1F\xFFFE\xE0FF&<\t\r\nz", 12);
    SmartItem<kvo::base::MemoryStream> stream(new kvo::base::MemoryStream(256));
    {
        // Braces, because with parentheses this would declare a function with a parameter named
        // stream.
        kvo::xml::XmlWriter writer{SmartItem<StreamBase>(stream)};
        writer.writeDeclaration(true, L"");
        writer.startElement("e");
        writer.writeAttribute("k", value);
        writer.writeText(value);
        writer.endElement("e");
    }
    stream->setPosition(0);
    RecordingReader reader;
    reader.parse(SmartItem<StreamBase>(stream));
    EXPECT_EQ(reader.getHandler().events, L"<e k=" + value + L">[" + value + L"]</e>");
}

// The same message, the same function name and no cause show that no parse error was wrapped
// around the handler's exception.
TEST(XmlReader, HandlerExceptionComesOutUnchanged)
{
    RecordingReader reader;
    reader.getHandler().failAt = L"b";
    try {
        reader.parse(SmartItem<StreamBase>(memoryOf("<a><b/></a>")));
        FAIL() << "nothing raised";
    } catch (const kvo::Exception& e) {
        EXPECT_EQ(messageText(e), L"Invalid tag name.");
        EXPECT_EQ(e.getCause(), nullptr);
        EXPECT_STREQ(e.getFunction()->name, "FNC_startElement");
    }
    EXPECT_EQ(reader.getHandler().events, L"<a>");
}

TEST(XmlReader, EachParseReportsItsOwnHandlerException)
{
    RecordingReader reader;
    reader.getHandler().failAt = L"b";
    for (int round = 0; round < 2; ++round) {
        try {
            reader.parse(SmartItem<StreamBase>(memoryOf("<a><b/></a>")));
            FAIL() << "nothing raised";
        } catch (const kvo::Exception& e) {
            EXPECT_EQ(e.getCause(), nullptr) << "round " << round;
        }
    }
    // A later malformed document is reported as such, not by the handler's old exception.
    reader.getHandler().failAt.clear();
    // The handler now accepts everything, so only the missing end tag of a is left to raise. The
    // placeholder stays in the expected text because the message is the catalogue entry; its value
    // is kept apart in the arguments.
    EXPECT_EQ(raisedText([&] { reader.parse(SmartItem<StreamBase>(memoryOf("<a>"))); }),
              L"Fatal parse error: [%1|error description].");
}

TEST(XmlReader, TruncatedDocumentGivesTheParseErrorWithLineAndColumn)
{
    RecordingReader reader;
    try {
        reader.parse(SmartItem<StreamBase>(memoryOf("<a>\n<b>tru")));
        FAIL() << "nothing raised";
    } catch (const kvo::Exception& e) {
        EXPECT_EQ(messageText(e), L"Fatal parse error: [%1|error description].");
        // An ASSERT, since the next check reads argument 0 and must not run without one. The
        // argument keeps its leading U+E000, which messageText removes from the message only.
        ASSERT_EQ(e.getArguments()->getCount(), 1);
        EXPECT_EQ(e.getArguments()->getArgument(0),
                  L"\xE000" L"Message ... = unexpected end of file\nLine ..... = 2\nColumn ... = 7\n");
        EXPECT_STREQ(e.getFile(), "kvo/xml/defaulthandler");
    }
}

TEST(XmlReader, MalformedDocumentIsAnErrorWithoutErrorHandler)
{
    // Round 0 has no error handler, round 1 one whose fatalError does nothing. The wrong end tag
    // must raise the parse error in both, so a handler that ignores it cannot make a malformed
    // document pass. Quiet is registered for content only, so its inherited fatalError has no part
    // in this.
    struct Quiet : DefaultHandler {} content;
    struct Lenient : DefaultHandler {
        void fatalError(const ParseInfo&) override {}
    } lenient;
    for (int withLenientHandler = 0; withLenientHandler < 2; ++withLenientHandler) {
        XmlReader reader;
        reader.setContentHandler(&content);
        if (withLenientHandler)
            reader.setErrorHandler(&lenient);
        try {
            reader.parse(SmartItem<StreamBase>(memoryOf("<a></b>")));
            FAIL() << "nothing raised";
        } catch (const kvo::Exception& e) {
            EXPECT_EQ(messageText(e), L"Fatal parse error: [%1|error description].");
            EXPECT_NE(e.getArguments()->getArgument(0).find(L"Line ..... = 1"), std::wstring::npos);
        }
    }
}

TEST(XmlReader, StreamFailureComesOutInsteadOfAParseError)
{
    // A stream that breaks after its first bytes.
    class BrokenStream : public kvo::base::ConstMemoryStream
    {
    public:
        BrokenStream() : ConstMemoryStream("<a><b>", 6) {}
        uint32_t read(void* buffer, uint32_t count) override
        {
            // The first read starts at position 0 and delivers the bytes; a later one finds the
            // position moved and throws. The bytes are an unfinished document, so a reader that
            // took the failure for the end of the input would report a parse error.
            if (getPosition() > 0)
                throw kvo::makeException(kvo::xml::msg::MissingDoubleValues,
                                         KVO_HERE(kvo::xml::FNC_parse, kvo::xml::CLS_XmlReader));
            return ConstMemoryStream::read(buffer, count);
        }
    };
    RecordingReader reader;
    EXPECT_EQ(raisedText([&] { reader.parse(SmartItem<StreamBase>(new BrokenStream())); }),
              L"Missing double values.");
}

TEST(XmlReader, ParseBySystemIdentifierReadsTheFile)
{
    kvo::test::TempDir dir;
    const std::string path = dir.file("doc.xml");
    std::ofstream(path, std::ios::binary) << "<a>t</a>";
    // Turns a path such as /tmp/x/doc.xml into Z:\tmp\x\doc.xml. Drive Z: has to lead to the root
    // of the file system for the parse to find the file.
    std::wstring windowsPath = L"Z:";
    for (char c : path)
        windowsPath += c == '/' ? L'\\' : static_cast<wchar_t>(c);

    RecordingReader reader;
    reader.parse(windowsPath);
    EXPECT_EQ(reader.getHandler().events, L"<a>[t]</a>");
    EXPECT_THROW(reader.parse(windowsPath + L".missing"), kvo::FatalException);

    // Without an entity resolver nothing is read.
    RecordingHandler handler;
    XmlReader plain;
    plain.setContentHandler(&handler);
    plain.parse(windowsPath);
    EXPECT_EQ(handler.events, L"");
}

TEST(XmlReader, DefaultReaderRegistersItsHandlerInEveryRole)
{
    RecordingReader reader;
    RecordingHandler* handler = &reader.getHandler();
    // The handler has a base for each role, so each cast gives the address of that base, which is
    // what the getter must return.
    EXPECT_EQ(reader.getContentHandler(), static_cast<kvo::xml::ContentHandler*>(handler));
    EXPECT_EQ(reader.getDtdHandler(), static_cast<kvo::xml::DtdHandler*>(handler));
    EXPECT_EQ(reader.getEntityResolver(), static_cast<kvo::xml::EntityResolver*>(handler));
    EXPECT_EQ(reader.getErrorHandler(), static_cast<kvo::xml::ErrorHandler*>(handler));
}

TEST(ParseInfo, DumpsOnlyTheKnownFields)
{
    const struct {
        ParseInfo info;
        const wchar_t* text;
    } cases[] = {
        {ParseInfo(L"", -1, -1, L"", L""), L"There is no information available.\n"},
        {ParseInfo(L"", -1, -1, L"", L"s.xml"), L"System ID ... = s.xml\n"},
        {ParseInfo(L"bad", 0, 3, L"p", L"s"),
         L"Message ... = bad\nLine ..... = 3\nColumn ... = 0\nPublic ID ... = p\nSystem ID ... = s\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.info.toText(), c.text);
}

TEST(DefaultHandler, EmptyParseMessageIsSilent)
{
    DefaultHandler handler;
    // Line and column are known here, yet the empty message alone decides that nothing is raised.
    EXPECT_NO_THROW(handler.fatalError(ParseInfo(L"", 1, 1, L"", L"")));
    EXPECT_EQ(raisedText([&] { handler.fatalError(ParseInfo(L"x", 1, 1, L"", L"")); }),
              L"Fatal parse error: [%1|error description].");
}

// Qt's parser is no place for an exception to pass through: whatever a handler or the stream
// throws is held until Qt has returned, then thrown as it was (with no leak of Qt's buffers,
// which the leak checker would report).
TEST(XmlReader, ExceptionsOfAnyKindAreThrownOnlyOnceQtHasReturned)
{
    class ThrowingHandler : public DefaultHandler
    {
    public:
        void startElement(const std::wstring&, const std::wstring&, const std::wstring& qName,
                          const AttributesBase&) override
        {
            if (qName == L"std")
                throw std::runtime_error("not of the framework");
            if (qName == L"fatal")
                kvo::base::SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
        }
    };
    // One reader serves all four parses, so an exception kept from one would show in the next.
    DefaultReaderTmpl<ThrowingHandler> reader;
    EXPECT_THROW(reader.parse(SmartItem<StreamBase>(memoryOf("<a><b/><std/></a>"))), std::runtime_error);
    EXPECT_THROW(reader.parse(SmartItem<StreamBase>(memoryOf("<a><fatal/></a>"))), kvo::FatalException);
    reader.parse(SmartItem<StreamBase>(memoryOf("<a><b/></a>")));  // nothing held over

    class FailingStream : public kvo::base::ConstMemoryStream
    {
    public:
        FailingStream() : ConstMemoryStream("<a><b>", 6) {}
        uint32_t read(void* buffer, uint32_t count) override
        {
            // The exception must arrive as std::length_error, neither turned into one of the
            // framework nor replaced by the parse error the unclosed elements would give.
            if (getPosition() > 0)
                throw std::length_error("stream");
            return ConstMemoryStream::read(buffer, count);
        }
    };
    EXPECT_THROW(reader.parse(SmartItem<StreamBase>(new FailingStream())), std::length_error);
}
