#include "kvo/base/messages.h"
#include "kvo/base/storage/writer.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementdata.h"
#include "kvo/dev/calib/stepgauge/stepgaugeverificationdata.h"
#include "kvo/exception.h"
#include "kvo/messages.h"
#include "kvo/stringconverter.h"

#include "tests/base/arraytestsupport.h"
#include "tests/dev/calib/calibtestsupport.h"
#include "tests/dev/calib/stepgauge/stepgaugetestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using kvo::AnsiTime;
using kvo::StringConverter;
using kvo::base::SmartItem;
using kvo::base::WStringWriter;
using kvo::calibtest::measurementData;
using kvo::calibtest::narrow;
using kvo::calibtest::verificationData;
using kvo::dev::MeasurementDeviceType;
using kvo::dev::calib::StepGaugeBaseData;
using kvo::dev::calib::StepGaugeBrand;
using kvo::dev::calib::StepGaugeMeasurementCategory;
using kvo::dev::calib::StepGaugeMeasurementData;
using kvo::dev::calib::StepGaugeMeasurementDirection;
using kvo::dev::calib::StepGaugeVerificationData;
namespace msg = kvo::dev::calib::msg;

namespace {

// Works through the base class, so one helper serves measurement and verification runs alike. The
// virtual parts decide which extra header lines and columns appear.
std::wstring written(StepGaugeBaseData& data)
{
    SmartItem<WStringWriter> writer(new WStringWriter);
    data.writeHeader(*writer);
    data.writeMeasurements(*writer);
    return writer->getString();
}

void read(StepGaugeBaseData& data, const std::wstring& text)
{
    // The reader works on narrow text, hence the conversion. Both calls below must use the same
    // reader, because the list starts where the header stopped.
    const SmartItem<kvo::base::TextReader> reader = kvo::calibtest::textReader(narrow(text));
    data.readHeader(*reader);
    data.readMeasurements(*reader);
}

// Splits at CR LF pairs. A final line end adds no empty line, but an empty line in the middle is
// kept: "a", CR LF, CR LF, "b" gives "a", "" and "b". Text after the last line end still counts as
// a line, and empty text gives none.
std::vector<std::wstring> linesOf(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    size_t start = 0;
    // Adding 2 steps over both characters of the line end.
    for (size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Undoes linesOf for text that ends with a line end. The last line gets one too, so tests that
// need an unended file cut two characters off the result.
std::wstring joined(const std::vector<std::wstring>& lines)
{
    std::wstring text;
    for (const std::wstring& line : lines)
        text += line + L"\r\n";
    return text;
}

std::wstring isoText(int64_t seconds)
{
    return AnsiTime(seconds).toIsoText().substr(1);   // without the never-translate marker
}

// Expected numbers come from the library's own conversion, so comparisons check which value stands
// in which column and not how its digits are formatted.
std::wstring number(double value)
{
    return StringConverter::doubleToWString(value);
}

// The header of a measurement run followed by the given lines.
std::wstring measurementFile(const std::vector<std::wstring>& measurementLines, const wchar_t* nrOfMeasurements = L"2")
{
    std::vector<std::wstring> lines = linesOf(written(*measurementData(MeasurementDeviceType::Touch, 0)));
    lines.resize(16);
    // The run was written without measurements, so its count is replaced. The number is free text
    // here and need not match the lines given, which some tests make use of.
    lines[13] = std::wstring(L"NrOfMeasurements\t") + nrOfMeasurements;
    lines.push_back(L"EndPlane\tPosInScs.X\tPosInScs.Y\tPosInScs.Z\tNominalLength\tDeviation");
    for (const std::wstring& line : measurementLines)
        lines.push_back(line);
    return joined(lines);
}

// Returns the exception that reading raises. The caller's data object keeps whatever had been read
// up to that point and can be inspected afterwards.
const kvo::Exception failureReading(StepGaugeBaseData& data, const std::wstring& text)
{
    return kvo::test::thrownBy([&] { read(data, text); });
}

// Compares a run read from text with the one that was written. Doubles are compared exactly, so
// the text must carry enough digits to restore the same value. Two things are not expected to
// survive: the brand, which reads as Koba, and the start planes, which read as 0.
void expectSameRun(const StepGaugeMeasurementData& read, const StepGaugeMeasurementData& written)
{
    EXPECT_EQ(read.getSerialNumber(), written.getSerialNumber());
    EXPECT_EQ(read.getStepGaugeInfo().brand, StepGaugeBrand::Koba);   // the file does not name it
    EXPECT_EQ(read.getStepGaugeInfo().serialNumber, written.getStepGaugeInfo().serialNumber);
    EXPECT_EQ(read.getStepGaugeInfo().certificateNumber, written.getStepGaugeInfo().certificateNumber);
    EXPECT_EQ(read.getStepGaugeInfo().videoOrientationUp, written.getStepGaugeInfo().videoOrientationUp);
    EXPECT_EQ(read.getCalibrationProbeHead(), written.getCalibrationProbeHead());
    EXPECT_EQ(read.getMeasurementType()->getDevice(), written.getMeasurementType()->getDevice());
    EXPECT_EQ(read.getMeasurementType()->getCategory(), written.getMeasurementType()->getCategory());
    EXPECT_EQ(read.getMeasurementType()->getDirection(), written.getMeasurementType()->getDirection());
    EXPECT_EQ(read.getMeasurementType()->getOffsetSteps(), written.getMeasurementType()->getOffsetSteps());
    EXPECT_EQ(read.getEnvironmentInfo().getTemperature(), written.getEnvironmentInfo().getTemperature());
    EXPECT_EQ(read.getEnvironmentInfo().getLocation(), written.getEnvironmentInfo().getLocation());
    EXPECT_EQ(read.getEnvironmentInfo().getOperatorName(), written.getEnvironmentInfo().getOperatorName());
    EXPECT_EQ(read.getEnvironmentInfo().getMeasurementTime().getTime(),
              written.getEnvironmentInfo().getMeasurementTime().getTime());
    EXPECT_EQ(read.getStaticCalibrationTableTime().getTime(), written.getStaticCalibrationTableTime().getTime());
    EXPECT_EQ(read.getDynamicCalibrationTableTime().getTime(), written.getDynamicCalibrationTableTime().getTime());
    EXPECT_EQ(read.getAlignmentXDirInKcs().z, written.getAlignmentXDirInKcs().z);
    EXPECT_EQ(read.getNrOfMeasurements(), written.getNrOfMeasurements());
    EXPECT_EQ(read.isRoundtrip(), written.isRoundtrip());
    EXPECT_EQ(read.getNumberOfTrips(), written.getNumberOfTrips());
    // Equal sizes are asserted because the loop indexes both lists with one counter. A failure
    // here leaves this helper but not the test that called it.
    ASSERT_EQ(read.getMeasurements().size(), written.getMeasurements().size());
    for (size_t i = 0; i < read.getMeasurements().size(); ++i) {
        const auto& r = *read.getMeasurements()[i];
        const auto& w = *written.getMeasurements()[i];
        EXPECT_EQ(r.getStartPlane(), 0) << i;   // the file carries no start plane
        EXPECT_EQ(r.getEndPlane(), w.getEndPlane()) << i;
        EXPECT_EQ(r.getPosInScs().x, w.getPosInScs().x) << i;
        EXPECT_EQ(r.getPosInScs().y, w.getPosInScs().y) << i;
        EXPECT_EQ(r.getPosInScs().z, w.getPosInScs().z) << i;
        EXPECT_EQ(r.getNominalLength(), w.getNominalLength()) << i;
        EXPECT_EQ(r.getDeviation(), w.getDeviation()) << i;
    }
}

// Takes no arguments so that it can also be handed as a function pointer to the German locale
// test.
void expectRoundTrip()
{
    const SmartItem<StepGaugeMeasurementData> data = measurementData(MeasurementDeviceType::Touch, 3);
    // One third has no finite decimal or binary form, which makes the exact comparison a real test
    // of the digits written.
    data->getMeasurements()[2]->setDeviation(-1.0 / 3.0);
    const std::wstring text = written(*data);
    SmartItem<StepGaugeMeasurementData> back(new StepGaugeMeasurementData);
    // The target starts with brand Select, so finding Koba afterwards proves that reading set the
    // brand and did not just leave it alone.
    back->setStepGaugeInfo(kvo::dev::calib::StepGaugeInfo(StepGaugeBrand::Select, L"", L"", false));
    read(*back, text);
    expectSameRun(*back, *data);
}

} // namespace

TEST(StepGaugeMeasurementFile, IsWrittenAsTabSeparatedLines)
{
    const SmartItem<StepGaugeMeasurementData> data = measurementData(MeasurementDeviceType::Touch, 2);
    const std::vector<std::wstring> expected = {
        L"SerialNumber\tRW400400200-1234",
        L"StepGaugeSerialNumber\t230-0001",
        L"StepGaugeCertificateNumber\tC-7",
        L"Video Orientation Up\ttrue",
        L"Calibration Probe Head\tHead 1",
        L"MeasurementType\tTouch\tAlignment\tXYZ1\t3",
        L"Temperature\t" + number(293.65),
        L"Location\tHall 2",
        L"Operator\tAnn",
        L"MeasurementTime\t1400000000\t" + isoText(1400000000),
        L"StaticCalibrationTableTime\t1300000000\t" + isoText(1300000000),
        L"DynamicCalibrationTableTime\t1300000100\t" + isoText(1300000100),
        L"AlignmentXDirInKcs\t" + number(0.0) + L"\t" + number(0.0) + L"\t" + number(1.0),
        L"NrOfMeasurements\t2",
        L"Roundtrip\t1",
        L"NumberOfTrips\t2",
        L"EndPlane\tPosInScs.X\tPosInScs.Y\tPosInScs.Z\tNominalLength\tDeviation",
        L"1\t" + number(0.0) + L"\t" + number(0.5) + L"\t" + number(-1.25) + L"\t" + number(20.0) + L"\t" + number(0.0),
        L"2\t" + number(10.0) + L"\t" + number(0.5) + L"\t" + number(-1.25) + L"\t" + number(40.0) + L"\t" +
            number(0.0001),
    };
    const std::wstring text = written(*data);
    EXPECT_EQ(linesOf(text), expected);
    // The line comparison above cannot tell whether the last line is ended, because linesOf
    // accepts both forms.
    EXPECT_EQ(text.substr(text.size() - 2), L"\r\n");

    const SmartItem<StepGaugeVerificationData> verifications = verificationData(1);
    const std::vector<std::wstring> lines = linesOf(written(*verifications));
    // Sixteen lines are the 14 common header lines, the column titles and one row.
    ASSERT_EQ(lines.size(), 16u);
    // The count is a value of its own and not the length of the list: it says 0 although one row
    // follows.
    EXPECT_EQ(lines[13], L"NrOfMeasurements\t0");
    EXPECT_EQ(lines[14], L"StartPlane\tEndPlane\tNominalLengthAtReferenceTemperature\tNominalLength\tDeviation");
    EXPECT_EQ(lines[15], L"1\t2\t" + number(100.5) + L"\t" + number(100.25) + L"\t" + number(-0.002));
}

TEST(StepGaugeMeasurementFile, ReadsBackEveryValueButTheBrandAndTheStartPlanes)
{
    expectRoundTrip();
}

TEST(StepGaugeMeasurementFile, ReadsTheSameUnderAGermanLocale)
{
    // A missing locale is reported by a false result and skips the test instead of failing it.
    // Under German conventions the decimal sign is a comma, which must not get into the file or
    // its parsing.
    if (!kvo::calibtest::withGermanNumbers(&expectRoundTrip))
        GTEST_SKIP() << "locale de_DE.UTF-8 not installed (localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
}

TEST(StepGaugeMeasurementFile, TakesATimeFromItsSecondsAndTheRoundtripFromOne)
{
    std::vector<std::wstring> lines = linesOf(measurementFile({}));
    // The two forms of the time contradict each other on purpose. The seconds are taken, while the
    // ISO text and the additional field have no effect.
    lines[9] = L"MeasurementTime\t1234567890\t1999-01-01T00:00:00\tignored";
    // The direction is scaled to unit length on reading: (0, 2, 0) has length 2 and comes back as
    // (0, 1, 0).
    lines[12] = L"AlignmentXDirInKcs\t0\t2\t0";
    // A roundtrip needs exactly the text "1". Other spellings, even "true" and "01", read as false
    // without an error.
    const struct
    {
        const wchar_t* field;
        bool roundtrip;
    } cases[] = {{L"1", true}, {L"true", false}, {L"0", false}, {L"", false}, {L"01", false}};
    for (const auto& c : cases) {
        lines[14] = std::wstring(L"Roundtrip\t") + c.field;
        SmartItem<StepGaugeMeasurementData> data(new StepGaugeMeasurementData);
        // Starting from the opposite value shows that reading assigns the flag in both directions.
        data->setRoundtrip(!c.roundtrip);
        read(*data, joined(lines));
        EXPECT_EQ(data->isRoundtrip(), c.roundtrip) << c.field;
        EXPECT_EQ(data->getEnvironmentInfo().getMeasurementTime().getTime(), 1234567890);
        EXPECT_EQ(data->getAlignmentXDirInKcs().x, 0.0);
        EXPECT_EQ(data->getAlignmentXDirInKcs().y, 1.0);
    }
}

TEST(StepGaugeMeasurementFile, AHeaderLineWithAnotherKeyIsACorruptFile)
{
    const std::vector<std::wstring> lines = linesOf(measurementFile({}));
    const struct
    {
        size_t line;
        const wchar_t* replacement;
        const kvo::LogName* className;
    } cases[] = {
        {2, L"StepGaugeCertificateNo\tC-7", &kvo::dev::calib::CLS_StepGaugeBaseData},
        {2, L"stepgaugecertificatenumber\tC-7", &kvo::dev::calib::CLS_StepGaugeBaseData},
        {2, L"StepGaugeCertificateNumber \tC-7", &kvo::dev::calib::CLS_StepGaugeBaseData},
        {13, L"NrOfMeasurement\t2", &kvo::dev::calib::CLS_StepGaugeBaseData},
        {15, L"NumberOfTrip\t2", &kvo::dev::calib::CLS_StepGaugeMeasurementData},
    };
    for (const auto& c : cases) {
        // A fresh copy per case keeps the damage to one line, so the expected class can be traced
        // to it.
        std::vector<std::wstring> damaged = lines;
        damaged[c.line] = c.replacement;
        SmartItem<StepGaugeMeasurementData> data(new StepGaugeMeasurementData);
        const kvo::Exception error = failureReading(*data, joined(damaged));
        EXPECT_EQ(error.getMessage(), &msg::CorruptMeasurementFile) << c.replacement;
        EXPECT_EQ(error.getFunction(), &kvo::dev::calib::FNC_readHeader);
        EXPECT_EQ(error.getClass(), c.className) << c.replacement;
        EXPECT_EQ(error.getImportance(), 50);
    }

    // A verification file has its column titles where a measurement file has "Roundtrip".
    const std::wstring verifications = written(*verificationData(2));
    SmartItem<StepGaugeMeasurementData> data(new StepGaugeMeasurementData);
    const kvo::Exception error = failureReading(*data, verifications);
    EXPECT_EQ(error.getMessage(), &msg::CorruptMeasurementFile);
    EXPECT_EQ(error.getClass(), &kvo::dev::calib::CLS_StepGaugeMeasurementData);
    EXPECT_EQ(data->getNrOfMeasurements(), 0);   // line 14 was read
    // Values from the lines before the failing one remain in the object, the gauge's serial number
    // among them.
    EXPECT_EQ(data->getStepGaugeInfo().serialNumber, L"K181");

    // And the other way round it reads.
    SmartItem<StepGaugeVerificationData> verification(new StepGaugeVerificationData);
    read(*verification, verifications);
    ASSERT_EQ(verification->getMeasurements().size(), 2u);
    EXPECT_EQ(verification->getMeasurements()[1]->getStartPlane(), 1);
    EXPECT_EQ(verification->getMeasurements()[1]->getEndPlane(), 3);
}

TEST(StepGaugeMeasurementFile, TheListEndsAtTheEndOfTheInputOrAtABlankLine)
{
    const std::wstring a = L"1\t0\t0\t0\t20\t0.001";
    // This line has eight fields where six are needed, and the last two are ignored.
    const std::wstring b = L"2\t5.5\t-1\t0\t40\t-0.002\textra\tfields";
    // The count in the header does not steer the reading. With 5 announced and two lines present,
    // two are read. With 6 announced, reading stops at the blank line after three, so the
    // unparsable "garbage" behind it does no harm.
    const struct
    {
        const char* what;
        std::vector<std::wstring> lines;
        const wchar_t* nrOfMeasurements;
        size_t count;
    } cases[] = {
        {"no lines", {}, L"0", 0},
        {"two lines", {a, b}, L"2", 2},
        {"fewer than counted", {a, b}, L"5", 2},
        {"blank line", {a, b, a, L"", a, L"garbage"}, L"6", 3},
    };
    for (const auto& c : cases) {
        SmartItem<StepGaugeMeasurementData> data(new StepGaugeMeasurementData);
        read(*data, measurementFile(c.lines, c.nrOfMeasurements));
        EXPECT_EQ(data->getMeasurements().size(), c.count) << c.what;
        // The header's number is kept as it stands in the file, even where it disagrees with the
        // lines found.
        EXPECT_EQ(data->getNrOfMeasurements(), StringConverter::wstringToInt(c.nrOfMeasurements)) << c.what;
    }
    SmartItem<StepGaugeMeasurementData> data(new StepGaugeMeasurementData);
    read(*data, measurementFile({a, b}));
    const auto& second = *data->getMeasurements()[1];
    EXPECT_EQ(second.getEndPlane(), 2);
    EXPECT_EQ(second.getPosInScs().x, 5.5);
    EXPECT_EQ(second.getPosInScs().y, -1.0);
    EXPECT_EQ(second.getNominalLength(), 40.0);
    EXPECT_EQ(second.getDeviation(), -0.002);
    // The file's last line needs no line end.
    std::wstring unended = measurementFile({a, b});
    unended.resize(unended.size() - 2);
    // The same object is read into a second time and ends with two measurements, not four, so
    // reading replaces the earlier list.
    read(*data, unended);
    EXPECT_EQ(data->getMeasurements().size(), 2u);
}

TEST(StepGaugeMeasurementFile, ShortOrUnreadableLinesFail)
{
    // Input that ends before the column titles; a last line needs no line end.
    std::vector<std::wstring> header = linesOf(measurementFile({}));
    // Sixteen lines are the header without column titles. With the final line end cut off as well,
    // the input stops right after the last header field.
    header.resize(16);
    std::wstring headerOnly = joined(header);
    headerOnly.resize(headerOnly.size() - 2);
    // A row with five fields runs out of input before the sixth. In the comma case all six fields
    // are present, but "0,5" is not a number in this format, which gives a different message.
    const struct
    {
        const char* what;
        std::wstring text;
        const kvo::LogMessage* message;
    } cases[] = {
        {"five fields", measurementFile({L"1\t0\t0\t20\t0.001"}), &kvo::base::msg::EndOfFileReached},
        {"comma", measurementFile({L"1\t0,5\t0\t0\t20\t0.001"}), &kvo::msg::WrongFormat},
        {"no column titles", headerOnly, &kvo::base::msg::EndOfFileReached},
        {"ends in the header", L"SerialNumber\tx", &kvo::base::msg::EndOfFileReached},
    };
    for (const auto& c : cases) {
        SmartItem<StepGaugeMeasurementData> data(new StepGaugeMeasurementData);
        // The message is looked for along the chain of causes, because the exception that arrives
        // may wrap the one that names the reason.
        EXPECT_NE(kvo::calibtest::findInCauses(failureReading(*data, c.text), *c.message), nullptr) << c.what;
    }
    // Nothing is rolled back: the lines before a failing one stay read.
    SmartItem<StepGaugeMeasurementData> data(new StepGaugeMeasurementData);
    // The first row is complete and the second lacks its sixth field, so one measurement is left
    // after the failure.
    failureReading(*data, measurementFile({L"1\t0\t0\t0\t20\t0", L"2\t0\t0\t0\t20"}));
    EXPECT_EQ(data->getMeasurements().size(), 1u);

    std::vector<std::wstring> lines = linesOf(measurementFile({}));
    // XYZ5 is not the name of a direction. The message is expected on the exception itself here,
    // without searching its causes.
    lines[5] = L"MeasurementType\tTouch\tAlignment\tXYZ5\t3";
    EXPECT_EQ(failureReading(*data, joined(lines)).getMessage(), &kvo::msg::InternalStringHasNoEnumValue);
}

TEST(StepGaugeVerificationFile, ReadsItsFiveColumns)
{
    // A run with no verifications still writes its column titles, so a row can be appended
    // directly.
    std::vector<std::wstring> lines = linesOf(written(*verificationData(0)));
    lines.push_back(L"1\t2\t100.5\t100.5\t0.001");
    SmartItem<StepGaugeVerificationData> data(new StepGaugeVerificationData);
    read(*data, joined(lines));
    ASSERT_EQ(data->getMeasurements().size(), 1u);
    const auto& verification = *data->getMeasurements()[0];
    EXPECT_EQ(verification.getStartPlane(), 1);
    EXPECT_EQ(verification.getEndPlane(), 2);
    EXPECT_EQ(verification.getNominalLengthAtReferenceTemperature(), 100.5);
    EXPECT_EQ(verification.getNominalLength(), 100.5);
    EXPECT_EQ(verification.getDeviation(), 0.001);
    // Category and direction come from the header, as the five fields of the row are used up by
    // the checks above.
    EXPECT_EQ(data->getMeasurementType()->getCategory(), StepGaugeMeasurementCategory::Verification);
    EXPECT_EQ(data->getMeasurementType()->getDirection(), StepGaugeMeasurementDirection::ZZ);
}

TEST(StepGaugeMeasurementFile, WritesNothingForATimeBeyondThirtyTwoBits)
{
    const SmartItem<StepGaugeMeasurementData> data = measurementData(MeasurementDeviceType::Video, 1);
    // Two to the power of 32 is 4294967296, the first value that no longer fits into 32 unsigned
    // bits.
    data->setDynamicCalibrationTableTime(AnsiTime(int64_t{1} << 32));
    SmartItem<WStringWriter> writer(new WStringWriter);
    const kvo::Exception error = kvo::test::thrownBy([&] { data->writeHeader(*writer); });
    EXPECT_EQ(error.getMessage(), &kvo::base::msg::CanNotConvert);
    // The dynamic table time is the twelfth header line, yet not even the first eleven are
    // written. The times must therefore be converted before any output starts, and a failure
    // leaves no partial header.
    EXPECT_EQ(writer->getString(), L"");

    SmartItem<StepGaugeMeasurementData> noType(new StepGaugeMeasurementData);
    // Without a measurement type the header cannot be written either. This raises a
    // FatalException, and the writer shared with the case above must still be empty.
    EXPECT_THROW(noType->writeHeader(*writer), kvo::FatalException);
    EXPECT_EQ(writer->getString(), L"");
}
