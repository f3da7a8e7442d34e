/*
 * Checks the two-part TranslationTable2 and the three-part MixedTranslationTable2, which adds a
 * dynamic offset, through their values, their text, binary and array forms, column output,
 * position ranges and copies. The round trips build a filled table, send it through one form, read
 * it into another object and compare part by part. The mixed table is often used through the base
 * class, so its overrides must extend the two-part behaviour and keep the order static,
 * hysteresis, dynamic offset. Failures are compared by the address of the message object, with
 * null for a call that succeeds.
 */
#include "kvo/base/messages.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/tables/mixedtranslationtable2.h"
#include "kvo/dev/calib/tables/translationtable2.h"

#include "tests/dev/calib/tables/tabletestsupport.h"

#include <gtest/gtest.h>

#include <limits>

using kvo::base::TextWriter;
using kvo::calibtest::bytesWrittenBy;
using kvo::calibtest::calibrationReader;
using kvo::calibtest::expectSameLineTable;
using kvo::calibtest::failureOf;
using kvo::calibtest::lineTable;
using kvo::calibtest::List;
using kvo::calibtest::narrow;
using kvo::calibtest::nativeReader;
using kvo::calibtest::rebuiltAs;
using kvo::calibtest::textOf;
using kvo::calibtest::textReader;
using kvo::calibtest::textWrittenBy;
using kvo::base::SmartItem;
using kvo::dev::calib::LineTable2;
using kvo::dev::calib::MixedTranslationTable2;
using kvo::dev::calib::TranslationTable2;
using kvo::math::LinearFunction;
namespace msg = kvo::dev::calib::msg;

namespace {

const double Infinity = std::numeric_limits<double>::infinity();

// The exact text of an empty translation table. Each part has its name alone on a line, then base
// line and samples; an empty line follows the first part but not the last.
const std::wstring DefaultText = L"Static\r\nLine\tSlope\t0.\tIntercept\t0.\r\nSamples\tSize\t0\r\n\r\n"
                                 L"Hysteresis\r\nLine\tSlope\t0.\tIntercept\t0.\r\nSamples\tSize\t0\r\n";

// A translation table with both parts filled.
SmartItem<TranslationTable2> filledTable()
{
    // The parts cover different positions: four static samples from 0 in steps of 10 reach 30,
    // three hysteresis samples from 5 in steps of 5 reach 15. Exchanged parts therefore show up in
    // a comparison.
    SmartItem<TranslationTable2> table(new TranslationTable2());
    table->getStaticTable() = lineTable(0, 10, {0, 0.02, -0.01, 0.03}, LinearFunction(0.001, -0.5));
    table->getHysteresisTable() = lineTable(5, 5, {0.001, 0.004, 0.002}, LinearFunction(0, 0.25));
    return table;
}

SmartItem<MixedTranslationTable2> filledMixedTable()
{
    SmartItem<MixedTranslationTable2> table(new MixedTranslationTable2());
    table->getStaticTable() = filledTable()->getStaticTable();
    table->getHysteresisTable() = filledTable()->getHysteresisTable();
    // Five samples from -10 in steps of 2.5 end at 0, so the offset has samples where the other
    // parts have none.
    table->getDynamicOffsetTable() = lineTable(-10, 2.5, {0, 0.1, 0.3, 0.1, 0.2}, LinearFunction(-0.002, 1));
    return table;
}

// Takes both tables as the base class and looks at two parts only. Callers with mixed tables
// compare the dynamic offset separately.
void expectSameTable(const TranslationTable2& actual, const TranslationTable2& expected, const std::string& what)
{
    expectSameLineTable(actual.getStaticTable(), expected.getStaticTable(), what + " static");
    expectSameLineTable(actual.getHysteresisTable(), expected.getHysteresisTable(), what + " hysteresis");
}

} // namespace

TEST(BaseTable2, ValueIsStaticPlusDirectionTimesHysteresis)
{
    SmartItem<TranslationTable2> table = filledTable();
    for (double x : {-5.0, 0.0, 7.5, 12.0, 40.0}) {
        // The expected values come from the parts themselves, which leaves only the combination to
        // test: direction 1 adds the hysteresis, -1 subtracts it and 0 drops it.
        const double s = table->getStaticTable().getValue(x);
        const double h = table->getHysteresisTable().getValue(x);
        EXPECT_DOUBLE_EQ(table->getValue(x, 1), s + h) << x;
        EXPECT_DOUBLE_EQ(table->getValue(x, -1), s - h) << x;
        EXPECT_DOUBLE_EQ(table->getValue(x, 0), s) << x;
    }
    // The mixed table adds the dynamic offset whatever the direction.
    SmartItem<MixedTranslationTable2> mixed = filledMixedTable();
    for (double x : {-5.0, 7.5, 40.0})
        EXPECT_DOUBLE_EQ(mixed->getValue(x, -1), table->getValue(x, -1) + mixed->getDynamicOffsetTable().getValue(x));
}

TEST(BaseTable2, DefaultTextIsExactAndReadsBack)
{
    const TranslationTable2 table;
    EXPECT_EQ(textOf(table), DefaultText);
    // Reading into a filled table shows that read() replaces the old samples and lines instead of
    // leaving them where the text has size 0.
    SmartItem<TranslationTable2> read = filledTable();
    read->read(*textReader(narrow(DefaultText)));
    expectSameTable(*read, table, "default");
}

TEST(BaseTable2, TextRoundTrip)
{
    SmartItem<TranslationTable2> table = filledTable();
    TranslationTable2 read;
    read.read(*textReader(narrow(textOf(*table))));
    expectSameTable(read, *table, "translation");

    SmartItem<MixedTranslationTable2> mixed = filledMixedTable();
    const std::wstring text = textOf(*mixed);
    EXPECT_NE(text.find(L"\r\n\r\nDynamicOffset\r\nLine\tSlope\t"), std::wstring::npos);
    MixedTranslationTable2 mixedRead;
    mixedRead.read(*textReader(narrow(text)));
    expectSameTable(mixedRead, *mixed, "mixed");
    expectSameLineTable(mixedRead.getDynamicOffsetTable(), mixed->getDynamicOffsetTable(), "mixed offset");
}

TEST(BaseTable2, TextNumbersIgnoreTheLocale)
{
    const bool german = kvo::calibtest::withGermanNumbers([] {
        SmartItem<MixedTranslationTable2> mixed = filledMixedTable();
        const std::wstring text = textOf(*mixed);
        // The format itself has no comma, so a single one would have to come from a number. The
        // increment 2.5 below is that of the dynamic offset.
        EXPECT_EQ(text.find(L','), std::wstring::npos);
        EXPECT_NE(text.find(L"PositionIncrement\t2.5\r\n"), std::wstring::npos);
        MixedTranslationTable2 read;
        read.read(*textReader(narrow(text)));
        expectSameTable(read, *mixed, "german");
        EXPECT_NE(failureOf([&] { read.read(*textReader("Static\r\nLine\tSlope\t0,5\tIntercept\t0\r\n")); }),
                  nullptr);
    });
    if (!german)
        GTEST_SKIP() << "locale de_DE.UTF-8 not installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
}

TEST(BaseTable2, SectionNamesMustStandAlone)
{
    // Cases that change a name cut it out by its length: 6 for Static, 10 for Hysteresis and 13
    // for DynamicOffset. The line break after the name is kept.
    const std::string text = narrow(DefaultText);
    // The reader skips one line after the static part. Here that line is the name Hysteresis, so
    // the base line stands where the name is expected and the read fails.
    const std::string separatorSkipped = "Static\r\nLine\tSlope\t0\tIntercept\t0\r\nSamples\tSize\t0\r\nHysteresis\r\n"
                                         "Line\tSlope\t0\tIntercept\t0\r\nSamples\tSize\t0\r\n";
    const std::string mixedText = narrow(textOf(MixedTranslationTable2()));
    const struct
    {
        const char* what;
        std::string text;
        bool mixed;
        // Null means that the text is read without failure. The filled separator line is such a
        // case: its content is skipped unchecked, while the part names are compared exactly,
        // including case and blanks.
        const kvo::LogMessage* failure;
    } cases[] = {
        {"lower case", "static" + text.substr(6), false, &msg::CorruptCalibrationFile},
        {"trailing blank", "Static " + text.substr(6), false, &msg::CorruptCalibrationFile},
        {"hysteresis misspelt", text.substr(0, text.find("Hysteresis")) + "hysteresis" + text.substr(text.find("Hysteresis") + 10),
         false, &msg::CorruptCalibrationFile},
        {"skipped line not empty", text.substr(0, text.find("\r\n\r\n") + 2) + "anything" + text.substr(text.find("\r\n\r\n") + 2),
         false, nullptr},
        {"no line between the parts", separatorSkipped, false, &msg::CorruptCalibrationFile},
        {"mixed ends after hysteresis", text, true, &kvo::base::msg::EndOfFileReached},
        {"mixed offset misnamed", mixedText.substr(0, mixedText.find("DynamicOffset")) + "Dynamicoffset" +
                                      mixedText.substr(mixedText.find("DynamicOffset") + 13),
         true, &msg::CorruptCalibrationFile},
        {"mixed", mixedText, true, nullptr},
    };
    for (const auto& c : cases) {
        // The object is held as the base class, so read() has to dispatch to the mixed version:
        // that one goes on after the hysteresis part and runs into the end of a two-part text.
        SmartItem<TranslationTable2> table(c.mixed ? new MixedTranslationTable2() : new TranslationTable2());
        EXPECT_EQ(failureOf([&] { table->read(*textReader(c.text)); }), c.failure) << c.what;
    }
}

TEST(BaseTable2, BinaryFormRoundTrip)
{
    // An empty part takes 20 bytes in the calibration encoding and 36 in the native one, with
    // nothing around the parts: 2 * 20 = 40, 3 * 20 = 60, 3 * 36 = 108.
    EXPECT_EQ(bytesWrittenBy(TranslationTable2(), true).size(), 40u);
    EXPECT_EQ(bytesWrittenBy(MixedTranslationTable2(), true).size(), 60u);
    EXPECT_EQ(bytesWrittenBy(MixedTranslationTable2(), false).size(), 108u);

    SmartItem<MixedTranslationTable2> mixed = filledMixedTable();
    MixedTranslationTable2 read;
    read.restore(*nativeReader(bytesWrittenBy(*mixed, false)));
    expectSameTable(read, *mixed, "mixed");
    expectSameLineTable(read.getDynamicOffsetTable(), mixed->getDynamicOffsetTable(), "mixed offset");

    // With the calibration encoder, to float precision.
    MixedTranslationTable2 floats;
    floats.restore(*calibrationReader(bytesWrittenBy(*mixed, true)));
    for (double x : {-10.0, 0.0, 3.0, 30.0})
        EXPECT_NEAR(floats.getValue(x, 1), mixed->getValue(x, 1), 1e-5) << x;

    // A translation table stops before the dynamic offset.
    const std::string bytes = bytesWrittenBy(*mixed, true);
    TranslationTable2 plain;
    // The first two parts of the mixed table are those of filledTable(), so the size of its form
    // marks where the offset begins. The plain table restores from this piece without asking for
    // more bytes.
    plain.restore(*calibrationReader(bytes.substr(0, bytesWrittenBy(*filledTable(), true).size())));
    // Taking two bytes off the end cuts into the dynamic offset, so the mixed table fails while
    // restoring its last part.
    EXPECT_EQ(failureOf([&] { read.restore(*calibrationReader(bytes.substr(0, bytes.size() - 2))); }),
              &kvo::base::msg::UnexpectedEndOfStream);
}

TEST(BaseTable2, ArrayFormRoundTrip)
{
    SmartItem<MixedTranslationTable2> mixed = filledMixedTable();
    SmartItem<kvo::base::Array> array = mixed->toArray();
    EXPECT_EQ(array->getStorableUid(), 0x1D0010u);
    ASSERT_EQ(array->getSize(), 3u);
    EXPECT_EQ(array->getId(0), L"Static");
    EXPECT_EQ(array->getId(1), L"Hysteresis");
    EXPECT_EQ(array->getId(2), L"DynamicOffset");
    SmartItem<MixedTranslationTable2> read = rebuiltAs<MixedTranslationTable2>(*mixed);
    ASSERT_TRUE(read);
    expectSameTable(*read, *mixed, "mixed");
    expectSameLineTable(read->getDynamicOffsetTable(), mixed->getDynamicOffsetTable(), "mixed offset");

    SmartItem<TranslationTable2> table = filledTable();
    EXPECT_EQ(table->toArray()->getSize(), 2u);
    expectSameTable(*rebuiltAs<TranslationTable2>(*table), *table, "translation");

    array->remove(L"Hysteresis", kvo::Iid::none());
    EXPECT_EQ(failureOf([&] { read->fromArray(*array, false); }), &kvo::base::msg::ItemNotFound);
}

TEST(BaseTable2, ColumnHeaders)
{
    // A prefix is followed by a colon, and an empty one leaves no colon. It goes before Line:, as
    // in X:Line:Static, and the Position column carries none. Without the end of row the text ends
    // in a tab, ready for further columns.
    const struct
    {
        bool mixed;
        bool withPosition;
        bool withBaseLines;
        const wchar_t* prefix;
        bool endOfRow;
        const wchar_t* expected;
    } cases[] = {
        {false, true, true, L"X", true, L"Position\tX:Line:Static\tX:Static\tX:Line:Hysteresis\tX:Hysteresis\r\n"},
        {false, false, false, L"", false, L"Static\tHysteresis\t"},
        {false, true, false, L"RotY", true, L"Position\tRotY:Static\tRotY:Hysteresis\r\n"},
        {true, false, true, L"", true,
         L"Line:Static\tStatic\tLine:Hysteresis\tHysteresis\tLine:DynamicOffset\tDynamicOffset\r\n"},
        {true, true, false, L"Z", false, L"Position\tZ:Static\tZ:Hysteresis\tZ:DynamicOffset\t"},
    };
    for (const auto& c : cases) {
        SmartItem<TranslationTable2> table(c.mixed ? new MixedTranslationTable2() : new TranslationTable2());
        EXPECT_EQ(textWrittenBy([&](TextWriter& w) {
                      table->writeColumnHeaders(w, c.withPosition, c.withBaseLines, c.prefix, c.endOfRow);
                  }),
                  c.expected);
    }
}

TEST(BaseTable2, ColumnsAndBaseLines)
{
    // Formats a number with the same kind of writer as the table, so the test pins order and
    // separators but not the number format.
    auto number = [](double value) { return textWrittenBy([&](TextWriter& w) { w << value; }); };
    SmartItem<MixedTranslationTable2> table = filledMixedTable();
    const double x = 7.5;
    const LineTable2& s = table->getStaticTable();
    const LineTable2& h = table->getHysteresisTable();
    const LineTable2& d = table->getDynamicOffsetTable();
    EXPECT_EQ(textWrittenBy([&](TextWriter& w) { table->writeColumns(w, x, true, true, true); }),
              number(x) + L"\t" + number(s.getBaseLine().getValue(x)) + L"\t" + number(s.getValue(x)) + L"\t" +
                  number(h.getBaseLine().getValue(x)) + L"\t" + number(h.getValue(x)) + L"\t" +
                  number(d.getBaseLine().getValue(x)) + L"\t" + number(d.getValue(x)) + L"\r\n");
    // The qualified call skips the override and writes the two base parts of the same mixed
    // object. With all flags off only the values remain, each followed by a tab.
    EXPECT_EQ(textWrittenBy([&](TextWriter& w) { table->TranslationTable2::writeColumns(w, x, false, false, false); }),
              number(s.getValue(x)) + L"\t" + number(h.getValue(x)) + L"\t");

    auto line = [](const LineTable2& t) { return textWrittenBy([&](TextWriter& w) { t.getBaseLine().write(w); }); };
    // Here the prefix is a column of its own, set off by a tab, unlike the colon in the headers.
    // An empty prefix drops the column with its tab.
    EXPECT_EQ(textWrittenBy([&](TextWriter& w) { table->writeBaseLines(w, L"X"); }),
              L"X\tStatic\t" + line(s) + L"X\tHysteresis\t" + line(h) + L"X\tDynamicOffset\t" + line(d));
    EXPECT_EQ(textWrittenBy([&](TextWriter& w) { filledTable()->writeBaseLines(w, L""); }),
              L"Static\t" + line(s) + L"Hysteresis\t" + line(h));
    EXPECT_EQ(line(s).rfind(L"Line\tSlope\t", 0), 0u);
}

TEST(BaseTable2, PositionRangeOverTheParts)
{
    // The range is the smallest first position, the largest last position and the smallest
    // increment of the parts that have samples. In the case "both", static covers -5 to -1 in
    // steps of 2 and hysteresis 0 to 2 in steps of 0.5, which gives -5, 2 and 0.5. A part without
    // samples does not count, even with a base line.
    const struct
    {
        const char* what;
        LineTable2 staticTable;
        LineTable2 hysteresisTable;
        LineTable2 dynamicOffset;
        double first;
        double last;
        double increment;
    } cases[] = {
        {"no samples", lineTable(0, 1, {}, LinearFunction(1, 1)), LineTable2(), LineTable2(), Infinity, -Infinity,
         Infinity},
        {"static only", lineTable(-5, 2, {0, 1, 0}), LineTable2(), LineTable2(), -5, -1, 2},
        {"both", lineTable(-5, 2, {0, 1, 0}), lineTable(0, 0.5, {0, 1, 0, 1, 0}), LineTable2(), -5, 2, 0.5},
        {"offset too", lineTable(-5, 2, {0, 1, 0}), LineTable2(), lineTable(-20, 4, {0, 1, 0}), -20, -1, 2},
    };
    for (const auto& c : cases) {
        MixedTranslationTable2 mixed;
        mixed.getStaticTable() = c.staticTable;
        mixed.getHysteresisTable() = c.hysteresisTable;
        mixed.getDynamicOffsetTable() = c.dynamicOffset;
        EXPECT_EQ(mixed.getFirstPosition(), c.first) << c.what;
        EXPECT_EQ(mixed.getLastPosition(), c.last) << c.what;
        EXPECT_EQ(mixed.getPositionIncrement(), c.increment) << c.what;
        // The base class leaves the offset out: in the last case its range would start at -5, not
        // at -20. Only cases without offset samples can share the expected values.
        if (!c.dynamicOffset.hasSamples()) {
            EXPECT_EQ(mixed.TranslationTable2::getFirstPosition(), c.first) << c.what;
            EXPECT_EQ(mixed.TranslationTable2::getLastPosition(), c.last) << c.what;
        }
    }
}

TEST(BaseTable2, GetTablesByDeviceType)
{
    SmartItem<TranslationTable2> table = filledTable();
    ASSERT_TRUE(table->getHysteresisTable().hasSamples());
    // Preset in the output to tell cleared from untouched: type 0 empties it, type 1 replaces it
    // with the hysteresis part, and 2 and -1 leave it alone. The static part is delivered for each
    // of them.
    const LineTable2 marker = lineTable(0, 1, {}, LinearFunction(0, 42));
    for (int deviceType : {0, 1, 2, -1}) {
        LineTable2 staticTable;
        LineTable2 hysteresisTable = marker;
        table->getTables(deviceType, staticTable, hysteresisTable);
        expectSameLineTable(staticTable, table->getStaticTable(), "static");
        if (deviceType == 0)
            EXPECT_TRUE(hysteresisTable.isEmpty());
        else if (deviceType == 1)
            expectSameLineTable(hysteresisTable, table->getHysteresisTable(), "hysteresis");
        else
            expectSameLineTable(hysteresisTable, marker, "untouched");
    }
}

TEST(BaseTable2, DefinitionStateComesFromTheStaticPart)
{
    const struct
    {
        const char* what;
        LineTable2 staticTable;
        // 0 for an empty static part, 1 for a base line alone, 2 with samples, whatever the device
        // type.
        int state;
    } cases[] = {
        {"empty", LineTable2(), 0},
        {"base line only", lineTable(0, 1, {}, LinearFunction(0, 0.001)), 1},
        {"samples", lineTable(0, 1, {0, 1, 0}), 2},
    };
    for (const auto& c : cases) {
        TranslationTable2 table;
        table.getStaticTable() = c.staticTable;
        table.getHysteresisTable() = lineTable(0, 1, {0, 1, 0});   // not looked at
        for (int deviceType : {0, 1, 5})
            EXPECT_EQ(table.getDefinitionState(deviceType), c.state) << c.what << " " << deviceType;
    }
}

TEST(BaseTable2, ClassesAndCopies)
{
    SmartItem<MixedTranslationTable2> mixed = filledMixedTable();
    EXPECT_EQ(mixed->getClassName(), L"MixedTranslationTable2");
    // isSubclassOf() accepts the class's own id as well as those of its bases; 0x1D000F is the
    // plain translation table. 0x1D000E belongs to the rotation table and is refused.
    for (uint32_t uid : {0x1D0010u, 0x1D000Fu, 0x1D000Du, 0x20013u})
        EXPECT_TRUE(mixed->isSubclassOf(uid)) << std::hex << uid;
    EXPECT_FALSE(mixed->isSubclassOf(0x1D000Eu));
    TranslationTable2 plain;
    EXPECT_EQ(plain.getUid(), 0x1D000Fu);
    EXPECT_FALSE(plain.isSubclassOf(0x1D0010u));
    EXPECT_TRUE(plain.isSubclassOf(0x1D000Du));

    SmartItem<kvo::base::Storable> copy = mixed->clone();
    auto* typed = dynamic_cast<MixedTranslationTable2*>(copy.get());
    ASSERT_NE(typed, nullptr);
    expectSameLineTable(typed->getDynamicOffsetTable(), mixed->getDynamicOffsetTable(), "copy");
    typed->getDynamicOffsetTable().clear();
    EXPECT_FALSE(mixed->getDynamicOffsetTable().isEmpty());
    EXPECT_EQ(filledTable()->clone()->getUid(), 0x1D000Fu);
}
