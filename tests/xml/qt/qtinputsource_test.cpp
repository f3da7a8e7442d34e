#include <gtest/gtest.h>

#include "kvo/xml/qt/qtinputsource.h"
#include "tests/xml/xmltesthelpers.h"

#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

using kvo::base::SmartItem;
using kvo::base::StreamBase;
using kvo::xml::QtInputSource;

namespace {

std::u16string readAll(const std::string& bytes)
{
    QtInputSource source(SmartItem<StreamBase>(xmltest::memoryOf(bytes)));
    const QString text = source.readAll();
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

} // namespace

TEST(QtInputSource, DetectsTheEncodingFromTheFirstBytes)
{
    const struct {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {std::string("\xFF\xFE<\0a\0", 6), u"<a"},
        {std::string("\xFF\xFE<\0a", 5), u"<"},                 // odd last byte ends the document
        {std::string("\xFF\xFE\0\0", 4), u""},                  // UTF-32 mark, nothing behind it
        {std::string("\xFF\xFE\0\0<\0\0\0", 8), u"<"},
        {std::string("\0\0\xFE\xFF\0\x01\x04\x37", 8), u"\xD801\xDC37"},
        {std::string("\xEF\xBB\xBF<\xC3\xA9", 6), u"<\x00E9"},
        {std::string("<", 1), u"<"},
        {std::string(), u""},
        {std::string("\xC3", 1), u"\x00C3"},                     // cut-off UTF-8 sequence
        {std::string("\xED\xA0\x80", 3), u"\x00ED\x00A0\x0080"}, // an encoded surrogate is not UTF-8
    };
    for (const auto& c : cases)
        EXPECT_EQ(readAll(c.bytes), c.text);
}

TEST(QtInputSource, ResetStartsAgainWithoutReadingTheMarkAsText)
{
    QtInputSource source(SmartItem<StreamBase>(xmltest::memoryOf(std::string("\xFF\xFE<\0", 4))));
    EXPECT_EQ(source.next(), QChar('<'));
    source.reset();
    EXPECT_EQ(source.next(), QChar('<'));
    EXPECT_EQ(source.next().unicode(), QXmlInputSource::EndOfDocument);
}

// Qt's parser keeps the text of a comment or processing instruction whole, and no reader uses it:
// of a long one it gets the first 65,536 characters and the end. Data, CDATA sections included,
// and every shorter markup pass as they are, and so does a comment from a "--" on, which Qt
// refuses.
TEST(QtInputSource, PassesOnlyTheStartOfLongCommentsAndInstructions)
{
    const std::u16string kept(65536, u'x');
    const std::u16string longer = kept + std::u16string(70000, u'y');
    const struct {
        const char* what;
        std::u16string text;
        std::u16string passed;
    } cases[] = {
        {"short comment", u"<a><!-- a - b --->-></a>", u"<a><!-- a - b --->-></a>"},
        {"empty comment", u"<a><!----></a>", u"<a><!----></a>"},
        {"long comment", u"<a><!--" + longer + u"--></a>", u"<a><!--" + kept + u"--></a>"},
        {"long comment with dashes", u"<!--" + longer + u"-a-b-->x", u"<!--" + kept + u"-->x"},
        {"long comment with a double dash", u"<!--" + longer + u"--x-->", u"<!--" + kept + u"--x-->"},
        {"two long comments", u"<!--" + longer + u"-->t<!--" + longer + u"-->",
         u"<!--" + kept + u"-->t<!--" + kept + u"-->"},
        {"long instruction", u"<?pi " + longer + u"?>t", u"<?pi " + kept.substr(3) + u"?>t"},
        {"long CDATA section", u"<![CDATA[<!--" + longer + u"-->]]]>t", u"<![CDATA[<!--" + longer + u"-->]]]>t"},
        {"comment after CDATA", u"<![CDATA[x]]><!--" + longer + u"-->", u"<![CDATA[x]]><!--" + kept + u"-->"},
        {"long text", u"<a>" + longer + u"</a>", u"<a>" + longer + u"</a>"},
        {"unfinished long comment", u"<!--" + longer, u"<!--" + kept},
        {"unfinished markup", u"<!-", u"<!-"},
    };
    for (const auto& c : cases) {
        std::wstring text(c.text.begin(), c.text.end());
        const std::u16string passed = readAll(std::string("\xFF\xFE", 2) + xmltest::utf16(text));
        EXPECT_EQ(passed.size(), c.passed.size()) << c.what;
        EXPECT_TRUE(passed == c.passed) << c.what;
    }
}
