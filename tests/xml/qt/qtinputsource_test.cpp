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
