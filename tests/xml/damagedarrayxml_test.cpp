// Damaged Array XML documents: every one ends in kvo::Exception, never in the fatal exception,
// never in a crash (these run under AddressSanitizer), and deep documents cost linear time.
#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/versioning/arraydependencylist.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/exception.h"
#include "kvo/util/arrayxml.h"
#include "kvo/xml/messages.h"
#include "tests/xml/xmltesthelpers.h"

#include <gtest/gtest.h>

#include <string>

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::base::StreamBase;

namespace {

SmartItem<Array> readDocument(const std::string& bytes)
{
    const SmartItem<kvo::base::ConversionHandler> handler(new kvo::base::ConversionHandler(true, true));
    return kvo::util::readArrayFromXml(SmartItem<StreamBase>(xmltest::memoryOf(bytes)), 0, handler.get(), nullptr,
                                       nullptr);
}

// The messages of the exception and its causes, outermost first; "fatal" for the fatal one.
std::wstring raisedChain(const std::string& bytes)
{
    try {
        readDocument(bytes);
    } catch (const kvo::Exception& e) {
        std::wstring text = xmltest::messageText(e);
        for (const kvo::LogItemBase* cause = e.getCause(); cause; cause = cause->getCause())
            text += L" / " + xmltest::messageText(*cause);
        return text;
    } catch (const kvo::FatalException&) {
        return L"fatal";
    }
    return L"(nothing raised)";
}

// UTF-16LE with a byte-order mark, as the writer writes documents.
std::string utf16Document(const std::wstring& text)
{
    return std::string("\xFF\xFE", 2) + xmltest::utf16(text);
}

// A chain of `depth` Arrays, each holding the next as its only element.
std::string chainDocument(unsigned depth)
{
    std::string text = "<data ver=\"1.7\" root=\"1\">";
    for (unsigned address = 1; address < depth; ++address)
        text += "<arr addr=\"" + std::to_string(address) + "\" size=\"1\"><elem idx=\"0\"><array>" +
                std::to_string(address + 1) + "</array></elem></arr>";
    text += "<arr addr=\"" + std::to_string(depth) + "\" size=\"1\"><elem idx=\"0\"><wstring>end</wstring></elem></arr>";
    return text + "</data>";
}

} // namespace

TEST(DamagedArrayXml, EndsInAnExceptionOfTheFrameworkNeverTheFatalOne)
{
    const struct { const char* document; const wchar_t* raised; } cases[] = {
        // The root address names no object definition.
        {"<data ver=\"0.81.0\" root=\"7\"><arr addr=\"1\" size=\"0\"></arr></data>",
         L"Unable to construct data. / Item '[%1|Identifier]' not found."},
        // Values outside any object definition.
        {"<data ver=\"0.81.0\" root=\"1\"><int>1</int><arr addr=\"1\" size=\"0\"></arr></data>",
         L"Unable to construct data. / Invalid value tag."},
        {"<data ver=\"0.81.0\" root=\"1\"><array>1</array><arr addr=\"1\" size=\"0\"></arr></data>",
         L"Unable to construct data. / Invalid value tag."},
        {"<data ver=\"0.81.0\" root=\"1\"><reference lnk=\"false\" usg=\"0\"><base>1</base></reference>"
         "<arr addr=\"1\" size=\"0\"></arr></data>",
         L"Unable to construct data. / Invalid value tag."},
        // An address defined twice.
        {"<data ver=\"0.81.0\" root=\"1\"><arr addr=\"1\" size=\"0\"></arr><arr addr=\"1\" size=\"0\"></arr></data>",
         L"Invalid array tag. / Element '[%1|Identifier]' already exists."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(raisedChain(c.document), c.raised) << c.document;
}

// Two definitions of address 2 link different Arrays into the same element of address 2; the
// second link must not overwrite the first Array and leave it pointing at a freed owner.
TEST(DamagedArrayXml, RepeatedAddressIsRefusedBeforeTwoLinksShareAnElement)
{
    const std::string document = utf16Document(
        L"<data ver=\"0.81.0\" root=\"1\"><arr addr=\"1\" size=\"1\"><elem idx=\"0\"><array>3</array></elem></arr>"
        L"<arr addr=\"2\" size=\"1\"><elem idx=\"0\"><array>4</array></elem></arr>"
        L"<arr addr=\"2\" size=\"1\"><elem idx=\"0\"><array>3</array></elem></arr>"
        L"<arr addr=\"3\" size=\"0\" bwp=\"2\"></arr><arr addr=\"4\" size=\"0\"></arr></data>");
    EXPECT_EQ(raisedChain(document), L"Invalid array tag. / Element '[%1|Identifier]' already exists.");
}

TEST(DamagedArrayXml, SecondLinkIntoAnOccupiedElementIsRefused)
{
    SmartItem<kvo::base::ArrayDependencyList> list(new kvo::base::ArrayDependencyList());
    list->addItem(1, kvo::base::ArrayDependencyItemType::Array, SmartItem<Array>(new Array()), 0, 0);
    list->addLink(1, 0, 2);
    try {
        list->addLink(1, 0, 3);
        FAIL() << "a second link into element 0 of 1 was taken";
    } catch (const kvo::Exception& e) {
        EXPECT_EQ(e.getMessage(), &kvo::base::msg::ElementAlreadyExists);
    }
    list->addLink(1, 1, 3);  // another element is free
}

TEST(DamagedArrayXml, TreesUpToTheDepthLimitReadAndDeeperOnesAreRefused)
{
    const unsigned limit = kvo::base::ArrayDependencyList::MaximumDepth;
    SmartItem<Array> tree = readDocument(chainDocument(limit));
    EXPECT_EQ(tree->getWString(0u), L"end");  // followed down all the levels
    tree = nullptr;

    for (const unsigned depth : {limit + 1, 100000u})
        EXPECT_EQ(raisedChain(chainDocument(depth)),
                  L"Unable to construct data. / Data nested deeper than [%1|Depth] levels.")
            << depth;
}

// A comment too long for what the parser keeps of it is read past as a short one is: the tree is
// the same; one with a "--" inside is refused wherever the "--" stands.
TEST(DamagedArrayXml, LongCommentsAreReadPastAndBrokenOnesRefused)
{
    const std::wstring blanks(200000, L' ');
    const std::wstring tree = L"<arr addr=\"1\" size=\"1\"><elem idx=\"0\"><wstring>kept</wstring></elem></arr>";
    for (const std::wstring& comment : {std::wstring(L" short "), blanks}) {
        const SmartItem<Array> read = readDocument(utf16Document(
            L"<data ver=\"0.81.0\" root=\"1\"><!--" + comment + L"-->" + tree + L"<!--" + comment + L"--></data>"));
        ASSERT_EQ(read->getSize(), 1u) << comment.size();
        EXPECT_EQ(read->getValue(0)->toWString(), L"kept") << comment.size();
    }
    for (const std::wstring& comment : {std::wstring(L" a -- b "), blanks + L"--" + blanks}) {
        const std::wstring raised = raisedChain(utf16Document(L"<data ver=\"0.81.0\" root=\"1\">" + tree + L"<!--" +
                                                              comment + L"--></data>"));
        EXPECT_NE(raised.find(L"Fatal parse error"), std::wstring::npos) << comment.size() << ": " << raised;
    }
}
