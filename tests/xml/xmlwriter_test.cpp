/*
 * Checks the XML writer's output character by character. The tests write into a memory stream and
 * compare its bytes or text with the expected document, covering layout, escaping and lists. Two
 * of them also give the bytes to the external program xmllint, which must accept them, and one
 * checks that a writer without a stream fails.
 */
#include <gtest/gtest.h>

#include "kvo/base/storage/memorystream.h"
#include "kvo/exception.h"
#include "kvo/xml/xmlwriter.h"
#include "tests/xml/xmltesthelpers.h"

using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::xml::XmlWriter;
using xmltest::textOf;

namespace {

// stream stands before writer because members are initialised in that order and the writer is made
// from it. Both hold the same stream, so a test can read the output while the writer still exists.
struct Document
{
    SmartItem<MemoryStream> stream{new MemoryStream(256)};
    XmlWriter writer{SmartItem<kvo::base::StreamBase>(stream)};
};

} // namespace

// An element with child elements closes on a line of its own, one with text on the same line, and
// each level adds one space. Bytes are compared here, so the mark FF FE at the start is checked
// too.
TEST(XmlWriter, WritesByteOrderMarkDeclarationAndIndentedElements)
{
    Document d;
    d.writer.writeDeclaration(true, L"");
    d.writer.startElement("a");
    d.writer.writeAttribute("x", int32_t(1));
    d.writer.startElement(L"b");
    d.writer.writeValue(uint32_t(12));
    d.writer.endElement(L"b");
    d.writer.endElement("a");
    const std::string expected = std::string("\xFF\xFE", 2) +
        xmltest::utf16(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<a x=\"1\">\r\n <b>12</b>\r\n</a>");
    EXPECT_EQ(xmltest::bytesOf(*d.stream), expected);
    EXPECT_EQ(xmltest::xmllintComplaint(expected), "");
}

TEST(XmlWriter, LaysOutTagsByTheGrammarState)
{
    // Each case gets a new document, since the layout depends on what was written before. Empty
    // text leaves the short form <e/>, while an empty attribute is still written; a comment keeps
    // & and < as they are. Values written in a row get no separator: 2.5 and -7 give 2.5-7.
    const struct {
        void (*write)(XmlWriter&);
        const wchar_t* text;
    } cases[] = {
        {[](XmlWriter& w) { w.startElement("e"); w.endElement("e"); }, L"<e/>"},
        {[](XmlWriter& w) { w.startElement("e"); w.writeAttribute("k", L""); w.endElement("e"); }, L"<e k=\"\"/>"},
        {[](XmlWriter& w) { w.startElement("e"); w.writeText(L""); w.endElement("e"); }, L"<e/>"},
        {[](XmlWriter& w) { w.startElement("e"); w.writeText(L"a&<>\"'b"); w.endElement("e"); },
         L"<e>a&amp;&lt;&gt;&quot;&apos;b</e>"},
        {[](XmlWriter& w) { w.startElement("e"); w.writeAttribute("k", L"<\"&'>"); w.endElement("e"); },
         L"<e k=\"&lt;&quot;&amp;&apos;&gt;\"/>"},
        {[](XmlWriter& w) { w.writeComment(L"a & <b>"); w.startElement("e"); w.endElement("e"); },
         L"<!-- a & <b> -->\r\n<e/>"},
        {[](XmlWriter& w) {
             w.startElement("a"); w.startElement("b"); w.startElement("c"); w.endElement("c");
             w.endElement("b"); w.startElement("d"); w.writeText(L"t"); w.endElement("d"); w.endElement("a");
         },
         L"<a>\r\n <b>\r\n  <c/>\r\n </b>\r\n <d>t</d>\r\n</a>"},
        {[](XmlWriter& w) {
             w.setIndenting(false);
             w.startElement("a"); w.startElement("b"); w.endElement("b"); w.endElement("a");
         },
         L"<a><b/></a>"},
        {[](XmlWriter& w) {
             w.startElement("a"); w.writeAttribute("t", true); w.writeAttribute("s", int16_t(-3));
             w.writeAttribute("u", uint8_t(200)); w.writeAttribute("n", uint32_t(4294967295u));
             w.writeValue(2.5); w.writeValue(int32_t(-7)); w.endElement("a");
         },
         L"<a t=\"true\" s=\"-3\" u=\"200\" n=\"4294967295\">2.5-7</a>"},
        {[](XmlWriter& w) { w.writeDeclaration(false, L"data"); w.startElement("data"); w.endElement("data"); },
         L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<!DOCTYPE data>\r\n<data/>"},
    };
    for (const auto& c : cases) {
        Document d;
        c.write(d.writer);
        EXPECT_EQ(textOf(*d.stream), c.text);
    }
}

TEST(XmlWriter, ListPutsFiftyItemsOnALine)
{
    Document d;
    std::vector<unsigned> values(120);
    for (unsigned i = 0; i < values.size(); ++i)
        values[i] = i;
    d.writer.startElement("r");
    d.writer.writeList("bnds", "size", values, "dim");
    d.writer.endElement("r");

    std::wstring expected = L"<r>\r\n <bnds size=\"120\">";
    // A line break comes before items 0, 50 and 100, so the 120 items take lines of 50, 50 and 20.
    for (unsigned i = 0; i < values.size(); ++i) {
        if (i % 50 == 0)
            expected += L"\r\n  ";
        expected += L"<dim>" + std::to_wstring(i) + L"</dim>";
    }
    expected += L"\r\n </bnds>\r\n</r>";
    EXPECT_EQ(textOf(*d.stream), expected);
    EXPECT_TRUE(d.writer.isIndenting());
}

TEST(XmlWriter, ForbiddenCharactersNeverReachTheFileRaw)
{
    Document d;
    // The literal is split after \x01 because the b would count as a further hexadecimal digit,
    // and the length 5 takes in the zero character.
    const std::wstring value = std::wstring(L"a\x01" L"b\0c", 5) + L"\x1F\xFFFE\xFFFF\xD800\xE0FF\t\r\n\x10437z";
    d.writer.writeDeclaration(true, L"");
    d.writer.startElement("e");
    d.writer.writeAttribute("k", value);
    d.writer.writeText(value);
    d.writer.endElement("e");
    // A forbidden character becomes U+E0FF and exactly four hexadecimal digits, so in 0001b the b
    // is text again. U+E0FF itself is escaped as well, or a reader could not tell it from an
    // escape.
    const std::wstring escaped =
        L"a\xE0FF" L"0001b\xE0FF" L"0000c\xE0FF" L"001F\xE0FF" L"FFFE\xE0FF" L"FFFF\xE0FF" L"D800\xE0FF" L"E0FF\t\r\n\x10437z";
    EXPECT_EQ(textOf(*d.stream), L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\r\n<e k=\"" + escaped + L"\">" +
                                     escaped + L"</e>");
    EXPECT_EQ(xmltest::xmllintComplaint(xmltest::bytesOf(*d.stream)), "");
}

TEST(XmlWriter, MissingStreamFailsAtTheFirstWrite)
{
    // The constructor accepts the empty stream; the exception belongs to the first write. With
    // parentheses for the braces this would declare a function.
    XmlWriter writer{SmartItem<kvo::base::StreamBase>()};
    EXPECT_THROW(writer.startElement("a"), kvo::FatalException);
}
