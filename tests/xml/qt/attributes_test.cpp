/*
 * Checks how attributes are looked up by parsing tiny documents and running a test function on the
 * attributes while the parser reports the element. The assertions therefore run inside parse, not
 * after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kvo/base/storage/memorystream.h"
#include "kvo/exception.h"
#include "kvo/xml/defaulthandler.h"
#include "kvo/xml/qt/attributes.h"
#include "kvo/xml/xmlreader.h"
#include "tests/xml/xmltesthelpers.h"

using kvo::base::SmartItem;
using kvo::base::StreamBase;
using kvo::xml::AttributesBase;
using xmltest::raisedText;

namespace {

// Runs a check on the attributes of the document's root element.
class AttributeProbe : public kvo::xml::DefaultHandler
{
public:
    // Called for each element that starts; the documents here have just one, so each check runs
    // once.
    void startElement(const std::wstring&, const std::wstring&, const std::wstring&,
                      const AttributesBase& attributes) override
    {
        check(attributes);
    }
    std::function<void(const AttributesBase&)> check;
};

void withAttributes(const char* document, std::function<void(const AttributesBase&)> check)
{
    kvo::xml::DefaultReaderTmpl<AttributeProbe> reader;
    // Has to be set before parse: calling an empty std::function throws std::bad_function_call.
    reader.getHandler().check = std::move(check);
    reader.parse(SmartItem<StreamBase>(xmltest::memoryOf(document)));
}

} // namespace

TEST(Attributes, AnswersByNameAndIndex)
{
    // The attribute `empty` exists with no text, so an empty value can be told from a missing
    // attribute. Indexes follow the order in the document: x is 0, empty is 1.
    withAttributes("<a x=\"1\" empty=\"\"/>", [](const AttributesBase& a) {
        EXPECT_EQ(a.getLength(), 2);
        EXPECT_EQ(a.getQName(1), L"empty");
        EXPECT_EQ(a.getValue(L"x"), L"1");
        EXPECT_EQ(a.getValue(L"empty"), L"");
        EXPECT_EQ(a.getType(L"x"), L"CDATA");
        EXPECT_EQ(a.getType(0), L"CDATA");
        EXPECT_EQ(a.getIndex(L"empty"), 1);
        // A missing name gives -1 here, whereas getValue and getType throw for one.
        EXPECT_EQ(a.getIndex(L"missing"), -1);
    });
}

TEST(Attributes, BadIndexOrMissingNameThrows)
{
    withAttributes("<a x=\"1\"/>", [](const AttributesBase& a) {
        // With a single attribute only index 0 is valid, so -1 and 1 are the nearest values on
        // either side of the range.
        const std::wstring outOfRange = L"Attribute index out of range.";
        const std::wstring notFound = L"Attribute not found.";
        EXPECT_EQ(raisedText([&] { a.getValue(-1); }), outOfRange);
        EXPECT_EQ(raisedText([&] { a.getValue(1); }), outOfRange);
        EXPECT_EQ(raisedText([&] { a.getUri(1); }), outOfRange);
        EXPECT_EQ(raisedText([&] { a.getLocalName(1); }), outOfRange);
        EXPECT_EQ(raisedText([&] { a.getQName(1); }), outOfRange);
        EXPECT_EQ(raisedText([&] { a.getType(1); }), outOfRange);
        EXPECT_EQ(raisedText([&] { a.getValue(L"y"); }), notFound);
        EXPECT_EQ(raisedText([&] { a.getType(L"y"); }), notFound);
        // The overload that takes a namespace URI as well must report a missing name in the same
        // way.
        EXPECT_EQ(raisedText([&] { a.getValue(L"", L"y"); }), notFound);
        try {
            a.getValue(L"y");
        } catch (const kvo::Exception& e) {
            // The exception has to name the source it was raised in, which the text comparisons
            // above do not cover.
            EXPECT_STREQ(e.getFile(), "kvo/xml/qt/attributes");
        }
    });
}
