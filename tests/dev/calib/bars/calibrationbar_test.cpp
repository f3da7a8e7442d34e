/*
 * Checks the calibration bar records, from creation through their collections to the text dump. A
 * bar holds a serial number, an environment record and three lines; a line holds a start position,
 * an increment and a list of deviations. The dump checks the data first and then writes them in a
 * fixed order, so damaged data raise an exception and leave no partial text. The bar
 * configurations and the record that groups the collections are checked for their initial state,
 * and the record also for copying.
 */
#include "kvo/ansitime.h"
#include "kvo/base/collections/simplenamegenerator.h"
#include "kvo/base/messages.h"
#include "kvo/base/storage/writer.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/dev/calib/bars/barcollections.h"
#include "kvo/dev/calib/bars/barconfiguration.h"
#include "kvo/dev/calib/bars/barline.h"
#include "kvo/dev/calib/bars/calibrationbar.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfoctm.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/exception.h"
#include "kvo/math/position3dctm.h"

#include "tests/base/arraytestsupport.h"
#include "tests/dev/calib/calibtestsupport.h"
#include "tests/dev/devtestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using kvo::AnsiTime;
using kvo::base::Array;
using kvo::base::SmartItem;
namespace ValueTypeCode = kvo::base::ValueTypeCode;
using kvo::base::WStringWriter;
using kvo::dev::calib::BarConfiguration;
using kvo::dev::calib::BarConfigurationCollection;
using kvo::dev::calib::BarLine;
using kvo::dev::calib::CalibratingEnvironmentInfo;
using kvo::dev::calib::CalibratingEnvironmentInfoCtm;
using kvo::dev::calib::CalibrationBar;
using kvo::dev::calib::CalibrationBarCollection;
using kvo::dev::calib::CalibrationBars;
using Keys = std::vector<std::wstring>;
namespace msg = kvo::dev::calib::msg;

namespace {

const kvo::Iid none = kvo::Iid::none();
// The quantity id that a new line carries on StartPosition and PositionIncrement.
constexpr int16_t PositiveLength = 8;

// The bar comes with its defaults set, so calling setDefaults on it a second time throws.
SmartItem<CalibrationBar> newBar()
{
    return kvo::calibtest::newElementOf<CalibrationBarCollection, CalibrationBar>();
}

// setDefaults has to run first, because it creates the Deviations array fetched below. That array
// is the line's own, so the values added to it become part of the line.
SmartItem<BarLine> newLine(double start, double increment, const std::vector<double>& deviations)
{
    SmartItem<BarLine> line(new BarLine);
    line->setDefaults();
    line->setDouble(L"StartPosition", start, none);
    line->setDouble(L"PositionIncrement", increment, none);
    const SmartItem<Array> values = line->getArray(L"Deviations");
    for (double deviation : deviations)
        values->addDouble(deviation, none);
    return line;
}

// A new writer for each call keeps the text to this one record.
std::wstring dumped(kvo::base::Customizable& record)
{
    SmartItem<WStringWriter> writer(new WStringWriter);
    record.fill(*writer);
    return writer->getString();
}

// A line without deviations still gets its count of 0 and the column heading, but no rows. Whole
// numbers keep a trailing point, as in 0. and 1.
const std::wstring emptyLine = L"StartPosition\t0.\r\nPositionIncrement\t1.\r\nNrOfPositions\t0\r\n"
                               L"Positions\tDeviations\r\n";

// The environment part of a new bar's text form, for the time it holds.
std::wstring environmentText(const AnsiTime& time)
{
    // The dump prints doubles with up to 17 significant digits, which turns the default of 273.15
    // into 273.14999999999998. The time appears twice, as a number and as ISO text without the
    // first character that toIsoText returns.
    return L"GraniteBarSerialNumber\t\r\nTemperature\t273.14999999999998\r\nLocation\t\r\nOperator\t\r\n"
           L"MeasurementTime\t"
           + std::to_wstring(time.getTime()) + L"\t" + time.toIsoText().substr(1) + L"\r\n";
}

} // namespace

TEST(CalibrationBarCollection, ANewBarHoldsItsEnvironmentAndThreeEmptyLines)
{
    SmartItem<CalibrationBarCollection> collection(new CalibrationBarCollection);
    EXPECT_EQ(collection->getUid(), 0x1D0020u);
    EXPECT_EQ(collection->getClassName(), L"CalibrationBarCollection");
    EXPECT_EQ(collection->getElementUid(), 0x1D001F);
    EXPECT_TRUE(collection->canBeEmpty());
    EXPECT_FALSE(collection->supportsDefault());

    // The bar takes the current time when it is created. Reading the clock before and after gives
    // bounds that hold even if it ticks in between.
    const int64_t before = AnsiTime().getTime();
    const SmartItem<CalibrationBar> bar = newBar();
    const int64_t after = AnsiTime().getTime();
    ASSERT_TRUE(bar.isValid());
    EXPECT_EQ(bar->getUid(), 0x1D001Fu);
    EXPECT_EQ(bar->getClassName(), L"CalibrationBar");
    EXPECT_EQ(bar->getDefaultElementName(), L"Calibration Bar");
    EXPECT_TRUE(bar->isActive());
    EXPECT_EQ(kvo::test::keysOf(*bar), (Keys{L"GraniteBarSerialNumber", L"Calibrating Environment Info", L"TopLeft",
                                             L"TopRight", L"SideRight"}));
    EXPECT_EQ(bar->getWString(L"GraniteBarSerialNumber"), L"");
    // getArray gives the base type, so the cast is what shows the class of the entry.
    EXPECT_NE(dynamic_cast<CalibratingEnvironmentInfoCtm*>(bar->getArray(L"Calibrating Environment Info").get()),
              nullptr);
    const CalibratingEnvironmentInfo environment = bar->getCalibratingEnvironmentInfo();
    EXPECT_DOUBLE_EQ(environment.getTemperature(), 273.15);
    EXPECT_GE(environment.getMeasurementTime().getTime(), before);
    EXPECT_LE(environment.getMeasurementTime().getTime(), after);
    EXPECT_EQ(environment.getOperatorName(), L"");
    EXPECT_EQ(environment.getLocation(), L"");

    for (const wchar_t* key : {L"TopLeft", L"TopRight", L"SideRight"}) {
        auto* line = dynamic_cast<BarLine*>(bar->getArray(key).get());
        // Asserted, not expected, since the checks below dereference line; the key tells which of
        // the three failed.
        ASSERT_NE(line, nullptr) << key;
        EXPECT_EQ(line->getUid(), 0x1D001Eu);
        EXPECT_TRUE(line->isActive());
        EXPECT_EQ(kvo::test::keysOf(*line), (Keys{L"StartPosition", L"PositionIncrement", L"Deviations"}));
        EXPECT_EQ(line->getDouble(L"StartPosition"), 0.0);
        EXPECT_EQ(line->getDouble(L"PositionIncrement"), 1.0);
        // Indexes 0 and 1 are StartPosition and PositionIncrement, by the key order checked above.
        EXPECT_EQ(line->getQuantityId(0u), PositiveLength);
        EXPECT_EQ(line->getQuantityId(1u), PositiveLength);
        const SmartItem<Array> deviations = line->getArray(L"Deviations");
        EXPECT_EQ(deviations->getSize(), 0u);
        EXPECT_FALSE(deviations->isIdentifierCheckEnabled());
    }
    // Each line needs an object of its own, otherwise a value added to one would show in the
    // other.
    EXPECT_NE(bar->getArray(L"TopLeft").get(), bar->getArray(L"TopRight").get());

    // setDefaults expects an empty bar.
    const kvo::Exception twice = kvo::test::thrownBy([&] { bar->setDefaults(); });
    // The message may sit deeper in the chain of causes, so the chain is searched.
    EXPECT_NE(kvo::calibtest::findInCauses(twice, kvo::base::msg::ElementAlreadyExists), nullptr);
}

TEST(CalibrationBar, DumpsTheEnvironmentAndTheLinesInTheirOrder)
{
    const SmartItem<CalibrationBar> bar = newBar();
    // The time is that of creation and differs from run to run, so the expected text is built from
    // it.
    const AnsiTime time = bar->getCalibratingEnvironmentInfo().getMeasurementTime();
    EXPECT_EQ(dumped(*bar), environmentText(time) + L"TopLeft\r\n" + emptyLine + L"TopRight\r\n" + emptyLine
                                + L"SideRight\r\n" + emptyLine);

    // Lines are written in their fixed order, whatever the element order; the time fits 32 bits.
    const SmartItem<CalibrationBar> other = newBar();
    other->setWString(L"GraniteBarSerialNumber", L"RWA-17", none);
    // Removing and adding again moves TopLeft behind the other elements, yet it has to come first
    // in the dump.
    other->remove(L"TopLeft", none);
    other->addArray(L"TopLeft", SmartItem<Array>(newLine(10.0, 2.5, {-0.5}).get()), none);
    const SmartItem<CalibratingEnvironmentInfoCtm> environment(new CalibratingEnvironmentInfoCtm);
    // 2147483647 is the largest signed 32-bit number, the last time that can be dumped.
    environment->setInfo(CalibratingEnvironmentInfo(AnsiTime(2147483647), 293.5, L"Ann", L"Hall 2"));
    other->setArray(L"Calibrating Environment Info", SmartItem<Array>(environment.get()), none);
    const std::wstring expected = L"GraniteBarSerialNumber\tRWA-17\r\nTemperature\t293.5\r\nLocation\tHall 2\r\n"
                                  L"Operator\tAnn\r\nMeasurementTime\t2147483647\t"
                                  + AnsiTime(2147483647).toIsoText().substr(1)
                                  + L"\r\nTopLeft\r\nStartPosition\t10.\r\nPositionIncrement\t2.5\r\n"
                                    L"NrOfPositions\t1\r\nPositions\tDeviations\r\n10.\t-0.5\r\n"
                                    L"TopRight\r\n"
                                  + emptyLine + L"SideRight\r\n" + emptyLine;
    EXPECT_EQ(dumped(*other), expected);
    // Number settings with a decimal comma must not change the text: 293.5 and -0.5 keep their
    // point.
    kvo::calibtest::withGermanNumbers([&] { EXPECT_EQ(dumped(*other), expected); });
}

TEST(BarLine, ListsEachPositionWithItsDeviation)
{
    // Row i shows start + i * increment: 10, 10 + 2.5 = 12.5, 10 + 5 = 15. These values are exact
    // in binary, so no long digit strings appear.
    const SmartItem<BarLine> line = newLine(10.0, 2.5, {0.5, -0.25, 0.125});
    EXPECT_EQ(dumped(*line), L"StartPosition\t10.\r\nPositionIncrement\t2.5\r\nNrOfPositions\t3\r\n"
                             L"Positions\tDeviations\r\n10.\t0.5\r\n12.5\t-0.25\r\n15.\t0.125\r\n");
    EXPECT_EQ(dumped(*newLine(0.0, 1.0, {})), emptyLine);
}

TEST(CalibrationBar, ADumpOfDamagedDataFailsBeforeWritingAnything)
{
    // Each case breaks one thing in a healthy bar. An absent key gives ItemNotFound, a Nil or an
    // object of another class gives CorruptCalibrationFile, and a time that does not fit gives
    // CanNotConvert.
    const struct
    {
        const char* what;
        std::function<void(CalibrationBar&)> damage;
        const kvo::LogMessage* message;
    } cases[] = {
        {"no serial number", [](CalibrationBar& bar) { bar.remove(L"GraniteBarSerialNumber", none); },
         &kvo::base::msg::ItemNotFound},
        {"no line", [](CalibrationBar& bar) { bar.remove(L"SideRight", none); }, &kvo::base::msg::ItemNotFound},
        {"a line of another class",
         [](CalibrationBar& bar) {
             bar.setArray(L"TopRight", SmartItem<Array>(new kvo::math::Position3DCtm), none);
         },
         &msg::CorruptCalibrationFile},
        {"a Nil line", [](CalibrationBar& bar) { bar.setNil(bar.getIndex(L"TopRight"), none); },
         &msg::CorruptCalibrationFile},
        {"a Nil environment",
         [](CalibrationBar& bar) { bar.setNil(bar.getIndex(L"Calibrating Environment Info"), none); },
         &msg::CorruptCalibrationFile},
        {"an environment of another class",
         [](CalibrationBar& bar) {
             bar.setArray(L"Calibrating Environment Info", SmartItem<Array>(new BarLine), none);
         },
         &msg::CorruptCalibrationFile},
        {"a time beyond 32 bits",
         [](CalibrationBar& bar) {
             const SmartItem<CalibratingEnvironmentInfoCtm> environment(new CalibratingEnvironmentInfoCtm);
             // 2147483648 is one above the limit. The shift is done on int64_t because the result
             // would not fit a 32-bit int.
             environment->setInfo(CalibratingEnvironmentInfo(AnsiTime(int64_t{1} << 31), 293.15, L"", L""));
             bar.setArray(L"Calibrating Environment Info", SmartItem<Array>(environment.get()), none);
         },
         &kvo::base::msg::CanNotConvert},
    };
    for (const auto& c : cases) {
        // A new bar for each case keeps the damages apart.
        const SmartItem<CalibrationBar> bar = newBar();
        c.damage(*bar);
        SmartItem<WStringWriter> writer(new WStringWriter);
        const kvo::Exception error = kvo::test::thrownBy([&] { bar->fill(*writer); });
        EXPECT_EQ(error.getMessage(), c.message) << c.what;
        // SideRight comes last in the text, so an empty writer in its case shows that the lines
        // are looked up before the first write.
        EXPECT_EQ(writer->getString(), L"") << c.what;
    }

    const SmartItem<CalibrationBar> bar = newBar();
    // The getter reports a Nil environment on its own, without a dump.
    bar->setNil(bar->getIndex(L"Calibrating Environment Info"), none);
    EXPECT_EQ(kvo::test::thrownBy([&] { bar->getCalibratingEnvironmentInfo(); }).getMessage(),
              &msg::CorruptCalibrationFile);
    const SmartItem<BarLine> line = newLine(0.0, 1.0, {});
    // A line dumped by itself checks its list too.
    line->setNil(line->getIndex(L"Deviations"), none);
    EXPECT_EQ(kvo::test::thrownBy([&] { dumped(*line); }).getMessage(), &msg::CorruptCalibrationFile);
}

TEST(BarConfigurationCollection, ANewConfigurationHoldsThreeNilBars)
{
    SmartItem<BarConfigurationCollection> collection(new BarConfigurationCollection);
    collection->setNameGenerator(SmartItem<kvo::base::SimpleNameGenerator>(new kvo::base::SimpleNameGenerator));
    EXPECT_EQ(collection->getUid(), 0x1D0023u);
    EXPECT_EQ(collection->getClassName(), L"BarConfigurationCollection");
    EXPECT_EQ(collection->getElementUid(), 0x1D0022);
    EXPECT_TRUE(collection->canBeEmpty());
    EXPECT_TRUE(collection->supportsDefault());

    // createElement builds the element with its defaults; addElement below puts it in under a
    // name, and as the sole element it is then the default.
    const SmartItem<kvo::base::Element> element = collection->createElement();
    auto* configuration = dynamic_cast<BarConfiguration*>(element.get());
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->getUid(), 0x1D0022u);
    EXPECT_EQ(configuration->getClassName(), L"BarConfiguration");
    EXPECT_EQ(configuration->getDefaultElementName(), L"Bar Configuration");
    EXPECT_TRUE(configuration->isActive());
    EXPECT_EQ(kvo::test::keysOf(*configuration), (Keys{L"barX", L"barY", L"barZ"}));
    // The three places exist from the start but hold no bar yet.
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(configuration->getType(i), ValueTypeCode::Nil) << i;
    collection->addElement(L"Machine", element, none);
    EXPECT_EQ(collection->getDefaultElement().get(), element.get());

    // The record that groups both collections holds what stored data bring.
    SmartItem<CalibrationBars> bars(new CalibrationBars);
    EXPECT_EQ(bars->getUid(), 0x1D0024u);
    EXPECT_EQ(bars->getClassName(), L"CalibrationBars");
    EXPECT_EQ(bars->getSize(), 0u);
    bars->addArray(L"configs", SmartItem<Array>(collection.get()), none);
    // deepCopy returns the base type. The casts show that the record and the collection inside it
    // keep their classes, and the Machine entry comes along.
    const SmartItem<Array> copied = bars->deepCopy(false, false);
    auto* copy = dynamic_cast<CalibrationBars*>(copied.get());
    ASSERT_NE(copy, nullptr);
    auto* configs = dynamic_cast<BarConfigurationCollection*>(copy->getArray(L"configs").get());
    ASSERT_NE(configs, nullptr);
    EXPECT_TRUE(configs->hasElement(L"Machine"));
}
