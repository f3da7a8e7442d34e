/*
 * Reads and writes calibration tables in their binary form and reads them in their text form,
 * across several file versions. Helpers wrap a string of bytes or text in a reader and feed it to
 * a CalibrationTable, whose axes, tables and offsets are then checked directly; the failure
 * helpers return the message of the raised exception instead. Reading changes an existing table
 * rather than building a new one, so tests that read twice into the same table depend on what the
 * first reading left.
 */
#include "kvo/base/messages.h"
#include "kvo/base/storage/binarywriter.h"
#include "kvo/dev/calib/calibrationencoder.h"
#include "kvo/dev/calib/compat/calibrationtable.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/math/vector3dbase.h"
#include "kvo/messages.h"

#include "tests/base/arraytestsupport.h"
#include "tests/dev/calib/calibtestsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using kvo::base::BinaryWriter;
using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::calibtest::bytesOf;
using kvo::calibtest::calibrationReader;
using kvo::calibtest::FileBytes;
using kvo::calibtest::hex;
using kvo::calibtest::textReader;
using kvo::dev::calib::BaseTable;
using kvo::dev::calib::CalibrationEncoder;
using kvo::dev::calib::CalibrationTable;
using kvo::dev::calib::TableSelector;
using List = std::vector<double>;
namespace msg = kvo::dev::calib::msg;

namespace {

std::string written(const CalibrationTable& table)
{
    SmartItem<MemoryStream> stream(new MemoryStream(1024));
    {
        // The writer lives only in this block, so it is gone before the bytes are copied out of
        // the stream.
        SmartItem<BinaryWriter> writer(new BinaryWriter(stream.get(), new CalibrationEncoder()));
        table.write(*writer);
    }
    return bytesOf(*stream);
}

void readBinary(CalibrationTable& table, const std::string& bytes)
{
    table.read(*calibrationReader(bytes));
}

void readText(CalibrationTable& table, const std::string& text)
{
    table.read(*textReader(text));
}

// The message a text or binary file raises when read into a fresh table; null when it raises none.
const kvo::LogMessage* textFailure(const std::string& text)
{
    return kvo::calibtest::failureOf([&] {
        // A fresh table per call keeps one failing text from influencing the next; tests that must
        // look at the table after a failure catch the exception themselves.
        CalibrationTable table;
        readText(table, text);
    });
}

const kvo::LogMessage* binaryFailure(const std::string& bytes)
{
    return kvo::calibtest::failureOf([&] {
        CalibrationTable table;
        readBinary(table, bytes);
    });
}

// Finds a table by name. The last letter names the axis and the one before it the table on that
// axis: RotYX is rotation table 1 of axis 0. The reference points into the table passed in, so it
// must not outlive it, and it shows the result of later readings.
const BaseTable& tableOf(const CalibrationTable& table, const char* name)
{
    const TableSelector selector = TableSelector::fromName(name);
    return table.getAxis(selector.axis).getTable(selector.tableIndex, selector.kind == TableSelector::Rotation);
}

// Every table except the named ones is untouched: no samples, no lines, no offsets.
void expectUntouchedExcept(const CalibrationTable& table, const std::vector<std::string>& names)
{
    for (int number = 1; number <= 18; ++number) {
        const TableSelector selector = TableSelector::fromNumber(number);
        // Negating the kind gives the rotation flag only while Rotation is the enumerator with
        // value 0; tableOf compares with the enumerator instead.
        const BaseTable& t = table.getAxis(selector.axis).getTable(selector.tableIndex, !selector.kind);
        bool named = false;
        for (const std::string& name : names)
            named = named || TableSelector::fromName(name) == selector;
        if (named)
            continue;
        EXPECT_FALSE(t.hasSamples()) << number;
        // Position 3 and direction 1 let each of the four line coefficients contribute to the
        // value, so a stray line shows up even without samples.
        EXPECT_EQ(t.getValue(3, 1), 0.0) << number;
    }
}

// A table with something in every part of the model.
CalibrationTable fullTable()
{
    CalibrationTable table;
    table.getSquareness().setAngle(0, 0.0001);
    table.getSquareness().setAngle(1, -0.0002);
    table.getSquareness().setAngle(2, 0.0003);
    table.setUseYCoordinate(true);
    table.getAxis(2).setNegative(true);
    table.setTableFromPoints(TableSelector::fromName("TransYX"), {-10, 0, 10}, {0.1, 0.2, 0.3}, {0.01, 0.02, 0.03});
    table.setTableFromPoints(TableSelector::fromName("RotZZ"), {0, 50}, {1e-5, 2e-5}, {0, 1e-6});
    table.getTable(TableSelector::fromName("TransXX")).setLines(1e-4, 0.002, 0, 0.001);
    // Offset 5 is the second offset of rotation table 0 on axis X, and 14 the first of rotation
    // table 2 on axis Z. Both values are exact as floats, so the round trip can compare them with
    // equality.
    table.setOffset(5, 12.5);
    table.setOffset(14, -3.25);
    table.setTime(kvo::AnsiTime(1234567890));
    return table;
}

} // namespace

TEST(CalibrationFile, DefaultTableIs600Bytes)
{
    CalibrationTable table;
    // Four different bytes make the byte order of the time visible: 0x01020304 must appear as 04
    // 03 02 01.
    table.setTime(kvo::AnsiTime(0x01020304));
    const std::string bytes = written(table);
    // The header takes 4 (version) + 4 (time) + 12 (three angles) + 1 (flag) = 21 bytes. An empty
    // table takes 28: the count, four coefficients, first position and increment. An axis is its
    // flag plus three pairs of a rotation table with two offsets and a translation table, 1 + 3 *
    // (28 + 8 + 28) = 193, and 21 + 3 * 193 = 600.
    EXPECT_EQ(bytes.size(), 600u);
    EXPECT_EQ(hex(bytes.substr(0, 8)), "66 66 86 40 04 03 02 01");   // 4.2, the time
    // Angles, flag, then axis X: its negative flag and the rotation table about X, count first.
    EXPECT_EQ(hex(bytes.substr(20, 6)), "00 00 00 00 00 00");
    // Axis Y is negative: 21 bytes of header and 193 of axis X before its flag.
    EXPECT_EQ(hex(bytes.substr(21 + 193, 1)), "01");

    CalibrationTable back;
    back.setTime(kvo::AnsiTime(5));
    readBinary(back, bytes);
    // The float nearest to 4.2 is about 4.1999998, just below the double 4.2. A reader comparing
    // the widened version directly with 4.2 would take the file for an older one, leave out the
    // time and keep the 5 set above.
    EXPECT_EQ(back.getTime().getTime(), 0x01020304);   // read as a version 4.2 file
    EXPECT_TRUE(back.getAxis(1).isNegative());
    EXPECT_FALSE(back.getAxis(0).isNegative());
}

TEST(CalibrationFile, BinaryFormReadsBackToFloatPrecision)
{
    const CalibrationTable table = fullTable();
    CalibrationTable back;
    readBinary(back, written(table));

    EXPECT_EQ(back.getTime().getTime(), 1234567890);
    EXPECT_TRUE(back.isUsingYCoordinate());
    for (int i = 0; i < 3; ++i) {
        // The angles pass through a float in the file, so the original must be narrowed too before
        // an exact comparison.
        EXPECT_EQ(back.getSquareness().getAngle(i), static_cast<float>(table.getSquareness().getAngle(i))) << i;
        EXPECT_EQ(back.getAxis(i).isNegative(), table.getAxis(i).isNegative()) << i;
    }
    for (int number = 1; number <= 18; ++number) {
        const TableSelector s = TableSelector::fromNumber(number);
        const BaseTable& a = table.getAxis(s.axis).getTable(s.tableIndex, !s.kind);
        const BaseTable& b = back.getAxis(s.axis).getTable(s.tableIndex, !s.kind);
        EXPECT_EQ(b.getStaticSamples().size(), a.getStaticSamples().size()) << number;
        // -20 and 60 lie outside the sampled ranges -10..10 and 0..50, so extension beyond the
        // ends is compared as well. The margin grows with the value because a float keeps a
        // relative precision, not an absolute one.
        for (double x : {-20.0, -10.0, 5.0, 10.0, 60.0})
            for (double h : {-1.0, 0.0, 1.0})
                EXPECT_NEAR(b.getValue(x, h), a.getValue(x, h), 1e-6 * (1 + std::fabs(a.getValue(x, h))))
                    << number << " at " << x;
    }
    EXPECT_EQ(back.getAxis(0).getRotationTable(0).getOffset(1), 12.5);
    EXPECT_EQ(back.getAxis(2).getRotationTable(2).getOffset(0), -3.25);
    // The same bytes again: nothing is lost a second time.
    EXPECT_EQ(written(back), written(table));
}

TEST(CalibrationFile, Version4HoldsStrengthAndCompensation)
{
    // Builds a version 4.0 file with a choosable hysteresis strength for Z and linear compensation
    // for Y. The calls must follow the file's order exactly: nothing in the bytes marks a field,
    // so one number too many or too few shifts whatever comes after it.
    auto file = [](double strengthZ, double compensationY) {
        FileBytes bytes;
        bytes.number(4.0).number(11).number(12);                       // version, two ignored numbers
        bytes.number(0.001).number(0).number(0).flag(false);            // angles, flag
        bytes.number(1).number(1).number(strengthZ);                    // hysteresis strength
        bytes.number(0).number(compensationY).number(0);                // linear compensation
        bytes.emptyAxis(false).emptyAxis(true);
        // Axis Z with a translation in Z: one sample of static 0.5, hysteresis 0.25.
        bytes.flag(false);
        // Rotation and translation tables alternate within an axis, and two offsets follow each
        // rotation table. Two empty pairs and one more empty rotation table therefore put the
        // filled table in the last place, TransZZ.
        for (int i = 0; i < 2; ++i)
            bytes.table(0).number(0).number(0).table(0);
        bytes.table(0).number(0).number(0);
        bytes.table(1, 3, 1).number(0.5).number(0.25);
        return bytes.bytes();
    };

    CalibrationTable table;
    table.setTime(kvo::AnsiTime(77));
    readBinary(table, file(2, 0));
    EXPECT_EQ(table.getTime().getTime(), 77);   // no time before 4.2
    EXPECT_EQ(table.getSquareness().getAngle(0), static_cast<float>(0.001));
    const BaseTable& z = tableOf(table, "TransZZ");
    EXPECT_EQ(z.getStaticSamples(), List{0.5});
    // The strength is multiplied into the samples while reading: 0.25 * 2 = 0.5. The static sample
    // keeps its value.
    EXPECT_EQ(z.getHysteresisSamples(), List{0.5});   // doubled
    EXPECT_EQ(z.getFirstPosition(), 3.0);

    readBinary(table, file(1, 0));
    // With strength 1 the file's 0.25 replaces the 0.5 of the first reading; samples are neither
    // added up nor scaled from their old values.
    EXPECT_EQ(tableOf(table, "TransZZ").getHysteresisSamples(), List{0.25});

    // Only a linear compensation of zero is accepted; any effect it might have had is refused
    // rather than dropped silently.
    EXPECT_EQ(binaryFailure(file(1, 0.5)), &msg::UnexpectedValueInCalibrationFile);
}

TEST(CalibrationFile, DamagedBinaryFilesAreRefused)
{
    // The lambda returns a copy, so each case extends a header of its own. The second flag is
    // already the negative flag of axis X, which makes the next table the first rotation table of
    // that axis.
    auto header = [] {
        FileBytes bytes;
        return bytes.number(4.2).integer(0).number(0).number(0).number(0).flag(false).flag(false);
    };
    // The message tells where reading stops. A count of 2^31 - 1 gives CorruptCalibrationFile and
    // not the end of the stream, so the count is judged before its samples are read. A plausible
    // count of 1 with only half a sample pair does reach the end.
    const struct
    {
        const char* what;
        std::string bytes;
        const kvo::LogMessage* message;
    } cases[] = {
        {"count 2^31 - 1 in a short file", header().table(0x7FFFFFFF).bytes(), &msg::CorruptCalibrationFile},
        {"negative count", header().table(-1).bytes(), &msg::CorruptCalibrationFile},
        {"increment 0", header().table(2, 0, 0).number(1).number(0).number(1).number(0).bytes(),
         &msg::CorruptCalibrationFile},
        {"infinite increment", header().table(2, 0, HUGE_VAL).number(1).number(0).number(1).number(0).bytes(),
         &msg::CorruptCalibrationFile},
        {"first position not a number", header().table(2, std::nan(""), 1).number(1).number(0).number(1).number(0).bytes(),
         &msg::CorruptCalibrationFile},
        {"cut inside a table", header().table(1, 0, 1).number(1).bytes(), &kvo::base::msg::UnexpectedEndOfStream},
        {"cut after the header", header().bytes(), &kvo::base::msg::UnexpectedEndOfStream},
        {"empty", std::string(), &kvo::base::msg::UnexpectedEndOfStream},
    };
    for (const auto& c : cases)
        EXPECT_EQ(binaryFailure(c.bytes), c.message) << c.what;

    // One sample needs no increment.
    const std::string single = header().table(1, 0, 0).number(2).number(0).number(0).number(0).table(0).bytes();
    CalibrationTable table;
    const kvo::Exception end = kvo::test::thrownBy([&] { readBinary(table, single); });
    EXPECT_EQ(end.getMessage(), &kvo::base::msg::UnexpectedEndOfStream);   // the file ends there
    // A failed reading does not roll back: the first table was complete and stays in the object
    // although the exception was raised.
    EXPECT_EQ(table.getAxis(0).getRotationTable(0).getStaticSamples(), List{2});
}

TEST(CalibrationTextFile, LinesOfOneTable)
{
    CalibrationTable table;
    readText(table, "Main\r\nVersion 4\r\nLines\r\nRotXY 1 2 3 4\r\n");
    const BaseTable& t = tableOf(table, "RotXY");
    // Rotation numbers are scaled by 0.001 on reading, so 1 2 3 4 become 0.001 to 0.004, in the
    // order static slope, static intercept, hysteresis slope, hysteresis intercept.
    EXPECT_DOUBLE_EQ(t.getStaticSlope(), 0.001);
    EXPECT_DOUBLE_EQ(t.getStaticIntercept(), 0.002);
    EXPECT_DOUBLE_EQ(t.getHysteresisSlope(), 0.003);
    EXPECT_DOUBLE_EQ(t.getHysteresisIntercept(), 0.004);
    EXPECT_FALSE(t.hasSamples());
    expectUntouchedExcept(table, {"RotXY"});

    // Translation lines are taken as they are; comments and trailing blanks go.
    readText(table, "Main\r\nVersion 4.1  # new\r\nLines\t\r\n TransZY\t1 2 3 4 # comment\r\n# only a comment\r\n");
    EXPECT_EQ(tableOf(table, "TransZY").getStaticIntercept(), 2.0);
    EXPECT_DOUBLE_EQ(tableOf(table, "RotXY").getStaticSlope(), 0.001);   // not mentioned: kept
}

TEST(CalibrationTextFile, OffsetsOfVersion4)
{
    CalibrationTable table;
    // The star stands in the column that has the index of the rotation table, the second for RotYX
    // and the third for RotZZ. The other two columns are offset 0 and offset 1, in that order.
    readText(table, "Main\r\nVersion 4\r\nOffsets\r\nRotYX 0.5 * 2\r\nRotZZ 1 -1 *\r\n");
    EXPECT_EQ(table.getAxis(0).getRotationTable(1).getOffset(0), 0.5);
    EXPECT_EQ(table.getAxis(0).getRotationTable(1).getOffset(1), 2.0);
    EXPECT_EQ(table.getAxis(2).getRotationTable(2).getOffset(0), 1.0);
    EXPECT_EQ(table.getAxis(2).getRotationTable(2).getOffset(1), -1.0);

    // The name is judged before the numbers: TransXX and RotWX fail with their own messages
    // although the star in first place would break the number conversion for RotYX. A word after
    // the third column is ignored.
    const struct
    {
        const char* line;
        const kvo::LogMessage* message;
    } cases[] = {
        {"RotYX 0.5 0.7 2", &msg::CorruptCalibrationFile},
        {"RotYX * 0.5 2", &kvo::msg::WrongFormat},   // the number conversion of "*"
        {"TransXX * 1 2", &msg::TranslationInOffsetTable},
        {"RotYX 0.5", &msg::NoMoreTokens},
        {"RotWX * 1 2", &msg::CorruptCalibrationFile},
        {"RotYX 0.5 * 2 extra", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textFailure("Main\r\nVersion 4\r\nOffsets\r\n" + std::string(c.line) + "\r\n"), c.message)
            << c.line;
}

TEST(CalibrationTextFile, NumberedOffsetsAndLinesBeforeVersion4)
{
    CalibrationTable table;
    // Offsets and tables are numbered separately: offset 2 belongs to rotation table 2 of axis X,
    // while table 16 is TransXX. The numbers 19 and 0 lie outside 1..18, and their lines pass
    // without an error or an effect.
    readText(table, "Main\r\nVersion 3\r\nOffsets\r\n2 0.75\r\n19 5\r\nLines\r\n16 1 2 3 4\r\n0 1 2 3 4\r\n");
    EXPECT_EQ(table.getAxis(0).getRotationTable(2).getOffset(0), 0.75);
    EXPECT_EQ(tableOf(table, "TransXX").getStaticIntercept(), 2.0);
    expectUntouchedExcept(table, {"TransXX"});
}

TEST(CalibrationTextFile, TableSections)
{
    // In the older versions the numbered machine values shift the rows. Table 16 of version 3
    // places 10 at 10 + M[7] = 110. Table 17 of version 1 mirrors at M[8] = 20: the row 5 1 lands
    // at 15 with -1, the row 15 2 at 5 with -2, and sorting makes 5 the first position with
    // samples -2, -1. Rows without a third number get hysteresis 0.
    const struct
    {
        const char* what;
        const char* text;
        const char* name;
        double first;
        List samples;
        List hysteresis;
    } cases[] = {
        {"version 3, table 16: position plus M[7]", "Machine\r\n1 3\r\n7 100\r\nTable 16\r\n10 0.5\r\n", "TransXX", 110,
         {0.5}, {0}},
        {"version 4 by name, rows with hysteresis", "Main\r\nVersion 4\r\nTable RotZY\r\n0 1 2\r\n5 2 4\r\n10 3 6\r\n",
         "RotZY", 0, {0.001, 0.002, 0.003}, {0.002, 0.004, 0.006}},
        {"version 1, table 17: mirrored at M[8], negated", "Machine\r\n1 1\r\n8 20\r\nTable 17\r\n5 1\r\n15 2\r\n",
         "TransYY", 5, {-2, -1}, {0, 0}},
        {"version -1, table 3: rotation negated", "Machine\r\n1 -1\r\nTable\t3\r\n0 1\r\n", "RotXY", 0, {-0.001}, {0}},
        {"descending rows", "Main\r\nVersion 4\r\nTable TransZZ\r\n2 20\r\n1 10\r\n", "TransZZ", 1, {10, 20}, {0, 0}},
    };
    for (const auto& c : cases) {
        CalibrationTable table;
        readText(table, c.text);
        const BaseTable& t = tableOf(table, c.name);
        EXPECT_EQ(t.getFirstPosition(), c.first) << c.what;
        ASSERT_EQ(t.getStaticSamples().size(), c.samples.size()) << c.what;
        for (size_t i = 0; i < c.samples.size(); ++i) {
            EXPECT_DOUBLE_EQ(t.getStaticSamples()[i], c.samples[i]) << c.what;
            EXPECT_DOUBLE_EQ(t.getHysteresisSamples()[i], c.hysteresis[i]) << c.what;
        }
        expectUntouchedExcept(table, {c.name});
    }
}

TEST(CalibrationTextFile, SectionsEndAtTheNextHeaderOrTheEnd)
{
    CalibrationTable table;
    table.setTableFromPoints(TableSelector::fromName("TransYZ"), {0, 1}, {7, 7}, {0, 0});
    // Any header closes the section before it. The TransYZ header is followed at once by another
    // one, so it has no rows and must not clear the samples set above.
    readText(table,
             "Main\r\nVersion 4\r\nTable TransXX\r\n0 1\r\n1 2\r\nMain\r\nStdvel 5\r\nTable TransYZ\r\n"
             "Table TransZY\r\n3 4\r\n");
    EXPECT_EQ(tableOf(table, "TransXX").getStaticSamples(), (List{1, 2}));
    EXPECT_EQ(tableOf(table, "TransYZ").getStaticSamples(), (List{7, 7}));   // no rows: unchanged
    EXPECT_EQ(tableOf(table, "TransZY").getStaticSamples(), List{4});

    // A table of the file that no binary file could hold again.
    EXPECT_EQ(textFailure("Main\r\nVersion 4\r\nTable TransXX\r\n1 1\r\n1 2\r\n"), &msg::CorruptCalibrationFile);
    EXPECT_EQ(textFailure("Main\r\nVersion 4\r\nTable TransXX\r\n-1.7e308 1\r\n1.7e308 2\r\n"),
              &msg::CorruptCalibrationFile);   // a span beyond the double range
    EXPECT_EQ(textFailure("Main\r\nVersion 4\r\nTable RotXQ\r\n"), &msg::CorruptCalibrationFile);
    // The whole word must be a number; reading 16 and dropping the x would pick a table the file
    // did not name.
    EXPECT_EQ(textFailure("Table 16x\r\n"), &kvo::msg::WrongFormat);
    EXPECT_EQ(textFailure("Table 16\r\n1\r\n"), &msg::NoMoreTokens);

    // Before version 4 the rows of a number outside 1..18 are skipped unread.
    CalibrationTable skipped;
    // The words "not a row" would fail the number conversion if the rows of table 99 were parsed
    // at all.
    readText(skipped, "Machine\r\n1 3\r\nTable 99\r\n1 2\r\nnot a row\r\n");
    expectUntouchedExcept(skipped, {});
}

TEST(CalibrationTextFile, EndOfTheFile)
{
    // Only a truly empty line stops the reading; one of blanks and a tab is passed over. A last
    // line without a line break is still taken in before EndOfFileReached is raised, so that case
    // expects both the message and the lines.
    const struct
    {
        const char* what;
        const char* text;
        const kvo::LogMessage* message;
        bool linesRead;
    } cases[] = {
        {"blank line ends the reading", "Main\r\nVersion 4\r\n\r\nLines\r\nRotXY 1 2 3 4\r\n", nullptr, false},
        {"last line without line break", "Main\r\nVersion 4\r\nLines\r\nRotXY 1 2 3 4", &kvo::base::msg::EndOfFileReached,
         true},
        {"empty file", "", nullptr, false},
        {"blank line first", "\r\nMain\r\n", nullptr, false},
        {"blank-only line does not end it", "Main\r\nVersion 4\r\n \t\r\nLines\r\nRotXY 1 2 3 4\r\n", nullptr, true},
    };
    for (const auto& c : cases) {
        CalibrationTable table;
        const kvo::LogMessage* message = nullptr;
        // failureOf would discard the table with the exception, and here the table is needed to
        // see whether the lines got in.
        try {
            readText(table, c.text);
        } catch (const kvo::Exception& e) {
            message = e.getMessage();
        }
        EXPECT_EQ(message, c.message) << c.what;
        // RotXY starts with slope 0 and the file would set 0.001, so a slope other than zero means
        // that the Lines section was reached.
        EXPECT_EQ(tableOf(table, "RotXY").getStaticSlope() != 0.0, c.linesRead) << c.what;
    }
}

TEST(CalibrationTextFile, MainKeys)
{
    CalibrationTable table;
    table.setTableFromPoints(TableSelector::fromName("TransZZ"), {0, 1}, {1, 1}, {1, 2});
    readText(table,
             "Main\r\nVersion 4\r\nTime 1000\r\nStdvel 10\r\nStdaccel 20\r\nUseYcoord 1\r\nSquareXy 0.001\r\n"
             "SquareXz 0.002\r\nSquareYz 0.003\r\nHystStrengthQ 2\r\nHystStrength 2\r\nHystStrengthZY 2\r\n"
             "LinearcompQ 1\r\nUnknown\r\n");
    EXPECT_EQ(table.getTime().getTime(), 1000);
    EXPECT_TRUE(table.isUsingYCoordinate());
    // Text values become doubles without passing through a float, hence the exact comparison,
    // unlike in the binary tests.
    EXPECT_EQ(table.getSquareness().getAngle(0), 0.001);
    EXPECT_EQ(table.getSquareness().getAngle(1), 0.002);
    EXPECT_EQ(table.getSquareness().getAngle(2), 0.003);
    EXPECT_EQ(tableOf(table, "TransZZ").getHysteresisSamples(), (List{1, 2}));   // unknown keys change nothing

    // The strength acts on the samples the table already holds from before this reading: 1, 2
    // become 2, 4. UseYcoord 2 turns off what the first text turned on, so a nonzero value alone
    // does not mean yes.
    readText(table, "Main\r\nVersion 4\r\nHystStrengthZ 2\r\nHystStrengthx 3\r\nUseYcoord 2\r\n");
    EXPECT_EQ(tableOf(table, "TransZZ").getHysteresisSamples(), (List{2, 4}));
    EXPECT_FALSE(table.isUsingYCoordinate());
    EXPECT_EQ(textFailure("Main\r\nLinearcompY 0.1\r\n"), &msg::UnexpectedValueInCalibrationFile);
    EXPECT_EQ(textFailure("Main\r\nLinearcompY 0\r\n"), nullptr);
    EXPECT_EQ(textFailure("Main\r\nVersion\r\n"), &msg::NoMoreTokens);
    EXPECT_EQ(textFailure("Machine\r\n1 x\r\n"), &kvo::msg::WrongFormat);

    // Without a time the time of the reading holds.
    table.setTime(kvo::AnsiTime(5));
    readText(table, "Main\r\n");
    // The old time 5 would fail here, while the clock at the time of reading is far above 1000;
    // its exact value cannot be predicted.
    EXPECT_GT(table.getTime().getTime(), 1000);
}

TEST(CalibrationTextFile, OlderVersionsFixTheYCoordinateAndConvertNumberedValues)
{
    const struct
    {
        double version;
        bool useY;
    } cases[] = {{1, true}, {3, true}, {2, false}, {0.5, false}, {4, true}};
    for (const auto& c : cases) {
        CalibrationTable table;
        // Each text asks for the Y coordinate with 1, so the false expected for 2 and 0.5 can only
        // come from the version.
        readText(table, "Main\r\nVersion " + std::to_string(c.version) + "\r\nUseYcoord 1\r\n");
        EXPECT_EQ(table.isUsingYCoordinate(), c.useY) << c.version;
    }

    // Before version 2 the numbered values of the Machine section become the offsets.
    CalibrationTable table;
    readText(table, "Machine\r\n1 1\r\n22 2\r\n11 3\r\n17 10\r\n45 4\r\n");
    // The number at the start of each remark is the offset number, as setOffset and the numbered
    // Offsets section count them: 2 and 1 are the two offsets of rotation table 2 on axis X.
    EXPECT_EQ(table.getAxis(0).getRotationTable(2).getOffset(0), -2.0);   // 2: -M[22]
    EXPECT_EQ(table.getAxis(0).getRotationTable(2).getOffset(1), 4.0);    // 1: M[45]
    EXPECT_EQ(table.getAxis(1).getRotationTable(2).getOffset(1), -3.0);   // 7: -M[11] for version 1
    EXPECT_EQ(table.getAxis(1).getRotationTable(1).getOffset(0), 0.0);    // 9: -M[24], never given

    // This reading goes into the same table, so each expected value must overwrite one from the
    // first file: offset 7 goes from -3 to 10 - 3 = 7, and offset 1 from 4 back to 0.
    readText(table, "Machine\r\n1 -1\r\n22 2\r\n11 3\r\n17 10\r\n");
    EXPECT_EQ(table.getAxis(0).getRotationTable(2).getOffset(0), 2.0);    // 2: M[22]
    EXPECT_EQ(table.getAxis(1).getRotationTable(2).getOffset(1), 7.0);    // 7: M[17] - M[11]
    EXPECT_EQ(table.getAxis(0).getRotationTable(2).getOffset(1), 0.0);    // 1: 0
}

TEST(CalibrationTextFile, NumbersIgnoreTheLocale)
{
    // With German numbers a conversion that follows the C locale would stop at the point in 1.5
    // and accept 1,5 instead. Both directions are checked: the point still works and the comma is
    // still refused.
    const bool german = kvo::calibtest::withGermanNumbers([] {
        CalibrationTable table;
        readText(table, "Main\r\nVersion 4\r\nLines\r\nTransXX 1.5 0.25 0 0\r\nTable TransYY\r\n0.5 1.25\r\n");
        EXPECT_EQ(tableOf(table, "TransXX").getStaticSlope(), 1.5);
        EXPECT_EQ(tableOf(table, "TransXX").getStaticIntercept(), 0.25);
        EXPECT_EQ(tableOf(table, "TransYY").getFirstPosition(), 0.5);
        EXPECT_EQ(textFailure("Main\r\nVersion 4\r\nLines\r\nTransXX 1,5 0 0 0\r\n"), &kvo::msg::WrongFormat);
    });
    // Without the locale the lambda never ran and nothing above was checked, so the test reports
    // itself as skipped instead of passed.
    if (!german)
        GTEST_SKIP() << "locale de_DE.UTF-8 not installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
}
