/*
 * Exercises the Calibration classes through identity, archive storage and the correction of
 * positions. store writes the table into a folder of the archive and returns a record with the
 * file's path and form; restore needs that record, the archive and the same folder to find the
 * data again. The helpers supply a table with recognisable values and hand-made records, and read
 * or plant files without going through the archive. DummyCalibration goes through the same calls
 * and must leave positions alone.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/messages.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/dev/calib/compat/compatiblecalibration.h"
#include "kvo/dev/calib/compatiblecalibrationctm.h"
#include "kvo/dev/calib/dummycalibration.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/propertiesctm.h"
#include "kvo/dev/uid.h"
#include "kvo/math/vector3dbase.h"
#include "kvo/util/archive.h"

#include "tests/base/arraytestsupport.h"
#include "tests/dev/calib/calibtestsupport.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

using kvo::base::Array;
using kvo::base::Customizable;
using kvo::base::SmartItem;
using kvo::calibtest::windowsPathOf;
using kvo::dev::calib::Calibration;
using kvo::dev::calib::CalibrationTable;
using kvo::dev::calib::CompatibleCalibration;
using kvo::dev::calib::CompatibleCalibrationCtm;
using kvo::dev::calib::DummyCalibration;
using kvo::dev::calib::TableSelector;
using kvo::calibtest::expectVector;
using kvo::math::Vector3DBase;
using kvo::os::WindowsPath;
using kvo::util::Archive;
using kvo::util::FileArchive;
using kvo::util::ZipArchive;
namespace msg = kvo::dev::calib::msg;

namespace {

std::string readNative(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeNative(const std::string& path, const std::string& bytes)
{
    // The temporary stream is destroyed at the end of the statement, so the bytes are flushed
    // before an archive reads them. An existing file is truncated, but a missing directory is not
    // created.
    std::ofstream(path, std::ios::binary) << bytes;
}

SmartItem<CompatibleCalibrationCtm> recordOf(const std::wstring& path, bool isText)
{
    SmartItem<Array> data(new Array());
    data->addWString(L"path", path, kvo::Iid::none());
    data->addBool(L"isText", isText, kvo::Iid::none());
    SmartItem<CompatibleCalibrationCtm> record(new CompatibleCalibrationCtm());
    record->setData(data);
    return record;
}

void fill(CalibrationTable& table)
{
    table.getSquareness().setAngle(0, 0.0002);
    table.setTableFromPoints(TableSelector::fromName("TransXX"), {0, 100, 200}, {0.001, 0.1, -0.3}, {0, 0.002, 0});
    table.getTable(TableSelector::fromName("RotZY")).setLines(1e-6, 2e-5, 0, 0);
    // Number 7 is offset 1 of the Y axis's rotation about Z, which the restore test reads back.
    table.setOffset(7, 33.3);
    // Has to stay last: getTable and setOffset stamp the table with the current time and would
    // overwrite this value.
    table.setTime(kvo::AnsiTime(1600000000));
}

} // namespace

TEST(Calibrations, Identity)
{
    CompatibleCalibration compatible;
    DummyCalibration dummy;
    const struct
    {
        const Calibration* object;
        uint32_t uid;
        const wchar_t* name;
    } cases[] = {
        {&compatible, 0x1D0002, L"CompatibleCalibration"},
        {&dummy, 0x1D0003, L"DummyCalibration"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.object->getUid(), c.uid);
        EXPECT_EQ(c.object->getClassName(), c.name);
        EXPECT_TRUE(c.object->isSubclassOf(c.uid));
        EXPECT_TRUE(c.object->isSubclassOf(0x1D0001));
        EXPECT_FALSE(c.object->isSubclassOf(0x1D0004));
    }

    SmartItem<CompatibleCalibrationCtm> record = recordOf(L"data.bin", false);
    EXPECT_EQ(record->getUid(), 0x1D0004u);
    EXPECT_EQ(record->getClassName(), L"CompatibleCalibrationCtm");
    EXPECT_TRUE(record->isSubclassOf(kvo::dev::Uid::PropertiesCtm));
    const SmartItem<Array> copy = record->deepCopy(false, false);
    // The copy is held as an Array, so the cast is what shows that it kept the record's class and
    // did not shrink to a plain Array.
    ASSERT_TRUE(dynamic_cast<CompatibleCalibrationCtm*>(copy.get()) != nullptr);
    EXPECT_EQ(copy->getArray(L"Data")->getWString(L"path"), L"data.bin");
}

TEST(CompatibleCalibration, StoresDataBinAndRestoresIt)
{
    kvo::test::TempDir dir;
    const struct
    {
        const char* what;
        std::function<SmartItem<Archive>(int)> open;   // with the archive flags
        WindowsPath folder;
    } cases[] = {
        {"folder archive", [&](int flags) { return SmartItem<Archive>(new FileArchive(windowsPathOf(dir.file("cmm")), flags)); },
         WindowsPath(L"calib\\touch")},
        {"zip archive",
         [&](int flags) { return SmartItem<Archive>(new ZipArchive(windowsPathOf(dir.file("cmm.zip")), flags, false)); },
         WindowsPath()},
    };
    for (const auto& c : cases) {
        CompatibleCalibration calibration;
        fill(calibration.getCalibrationTable());
        SmartItem<CompatibleCalibrationCtm> record;
        {
            // The inner scope closes and releases the writing archive before the same path is
            // opened again. A zip file is readable only once its central directory has been
            // written at the end.
            SmartItem<Archive> archive = c.open(Archive::Create);
            record = calibration.store(*archive, c.folder);
            archive->close();
        }
        ASSERT_TRUE(record) << c.what;
        EXPECT_EQ(record->getUid(), 0x1D0004u);
        // The path is relative to the folder passed to store and does not contain it, so restore
        // has to be given the same folder again.
        EXPECT_EQ(record->getData()->getWString(L"path"), L"data.bin");
        EXPECT_FALSE(record->getData()->getBool(L"isText"));

        CompatibleCalibration back;
        {
            SmartItem<Archive> archive = c.open(Archive::ReadOnly);
            back.restore(*record, *archive, c.folder);
        }
        const CalibrationTable& a = calibration.getCalibrationTable();
        const CalibrationTable& b = back.getCalibrationTable();
        EXPECT_EQ(b.getTime().getTime(), 1600000000) << c.what;
        // The binary form keeps angles and offsets in single precision. The expected value is
        // rounded the same way, because 0.0002 as a double would not compare equal.
        EXPECT_EQ(b.getSquareness().getAngle(0), static_cast<float>(0.0002)) << c.what;
        EXPECT_EQ(b.getAxis(1).getRotationTable(2).getOffset(1), static_cast<float>(33.3)) << c.what;
        for (const char* name : {"TransXX", "RotZY"}) {
            const TableSelector s = TableSelector::fromName(name);
            // 50 and 150 lie between the samples at 0, 100 and 200, and 210 lies beyond the last
            // one. The directions -1 and 1 bring in the hysteresis with either sign.
            for (double x : {0.0, 50.0, 150.0, 210.0})
                for (double h : {-1.0, 1.0}) {
                    const double expected = a.getAxis(s.axis).getTable(s.tableIndex, !s.kind).getValue(x, h);
                    // The absolute part of the tolerance covers values near 0, the relative part
                    // larger ones: for an expected -0.3 the limit is 1.3e-7.
                    EXPECT_NEAR(b.getAxis(s.axis).getTable(s.tableIndex, !s.kind).getValue(x, h), expected,
                                1e-7 * (1 + std::fabs(expected)))
                        << c.what << " " << name << " at " << x;
                }
        }
    }
    // The folder archive holds the binary form itself.
    EXPECT_EQ(readNative(dir.file("cmm/calib/touch/data.bin")).substr(0, 4), std::string("\x66\x66\x86\x40", 4));
}

TEST(CompatibleCalibration, StoreReplacesAnExistingFileAndRestoreReadsText)
{
    kvo::test::TempDir dir;
    SmartItem<Archive> archive(new FileArchive(windowsPathOf(dir.file("cmm")), 0));
    CompatibleCalibration calibration;
    calibration.store(*archive, WindowsPath(L"calib"));
    const std::string first = readNative(dir.file("cmm/calib/data.bin"));
    fill(calibration.getCalibrationTable());
    calibration.store(*archive, WindowsPath(L"calib"));
    const std::string second = readNative(dir.file("cmm/calib/data.bin"));
    // A pair is one static and one hysteresis value of 4 bytes each, so the file grows by 24
    // bytes. The other values set by fill change bytes without adding any, and appending instead
    // of replacing would leave the earlier file's length on top.
    EXPECT_EQ(second.size(), first.size() + 3 * 8);   // three sample pairs more
    EXPECT_NE(second, first);

    writeNative(dir.file("cmm/calib/table.txt"), "Main\r\nVersion 4\r\nTime 99\r\nLines\r\nTransYZ 0 0.5 0 0\r\n");
    CompatibleCalibration text;
    // Filled first, so that the checks below can tell what the text replaces, the time and
    // TransYZ, from what it leaves alone, TransXX.
    fill(text.getCalibrationTable());
    text.restore(*recordOf(L"table.txt", true), *archive, WindowsPath(L"calib"));
    EXPECT_EQ(text.getCalibrationTable().getTime().getTime(), 99);
    // The text line lists its numbers in the order setLines takes them, so the second, 0.5,
    // becomes the static intercept.
    EXPECT_EQ(text.getCalibrationTable().getAxis(2).getTranslationTable(1).getStaticIntercept(), 0.5);
    // Tables the file does not mention keep what they held.
    EXPECT_EQ(text.getCalibrationTable().getAxis(0).getTranslationTable(0).getStaticSamples().size(), 3u);

    // The text form is 7-bit.
    writeNative(dir.file("cmm/calib/table.txt"), "Main\r\nVersion 4\xE4\r\n");
    // The byte 0xE4 lies above 0x7F. The caller gets the base library's own message here, not
    // CorruptCalibrationFile.
    EXPECT_EQ(kvo::test::thrownBy([&] { text.restore(*recordOf(L"table.txt", true), *archive, WindowsPath(L"calib")); })
                  .getMessage(),
              &kvo::base::msg::IllegalCharacter);
}

TEST(CompatibleCalibration, CorrectsAndUncorrects)
{
    CompatibleCalibration calibration;
    Vector3DBase position(1, 2, 3);
    calibration.correct(Vector3DBase(), position);
    expectVector(position, Vector3DBase(1, 2, 3), "default table");

    calibration.getCalibrationTable().getTable(TableSelector::fromName("TransXX")).setLines(0, 0.001, 0, 0);
    const Vector3DBase directions[] = {{0, 0, 0}, {1, -1, 1}, {-1, 1, 0}};
    for (const Vector3DBase& direction : directions) {
        Vector3DBase p(10, 0, 0);
        calibration.correct(direction, Vector3DBase(5, 5, 5), p);
        expectVector(p, Vector3DBase(10.001, 0, 0), "correct");
        calibration.uncorrect(direction, Vector3DBase(5, 5, 5), p);
        expectVector(p, Vector3DBase(10, 0, 0), "uncorrect");
    }

    // Squareness last when correcting, first when uncorrecting; the hysteresis only with a direction.
    CalibrationTable& table = calibration.getCalibrationTable();
    // Replaces the constant 0.001 with pure hysteresis, which is weighed by the direction: an X
    // direction of 1 adds 0.002, a direction of 0 adds nothing.
    table.getTable(TableSelector::fromName("TransXX")).setLines(0, 0, 0, 0.002);
    table.getSquareness().setAngle(0, 0.001);
    Vector3DBase p(10, 20, 0);
    calibration.correct(Vector3DBase(1, 0, 0), Vector3DBase(), p);
    Vector3DBase expected(10.002, 20, 0);
    table.getSquareness().toOrthogonal(expected);
    expectVector(p, expected, "with squareness");
    // Needs the same direction that correct was given. With a zero direction the squareness would
    // be undone, but the 0.002 would remain in X.
    calibration.uncorrect(Vector3DBase(1, 0, 0), Vector3DBase(), p);
    expectVector(p, Vector3DBase(10, 20, 0), "back");
    Vector3DBase still(10, 20, 0);
    calibration.correct(Vector3DBase(), still);
    table.getSquareness().fromOrthogonal(still);
    expectVector(still, Vector3DBase(10, 20, 0), "no direction, no hysteresis");
}

TEST(DummyCalibration, ChangesNothingAndStoresNothing)
{
    kvo::test::TempDir dir;
    SmartItem<Archive> archive(new FileArchive(windowsPathOf(dir.file("cmm")), 0));
    DummyCalibration dummy;
    // An empty record is how store says that it wrote nothing, so callers have to test the result
    // before using it.
    EXPECT_FALSE(dummy.store(*archive, WindowsPath(L"calib")));
    // No file of this name was written; restore still has to return normally, since an exception
    // would fail the test.
    dummy.restore(*recordOf(L"missing.bin", false), *archive, WindowsPath(L"calib"));
    Vector3DBase p(1, 2, 3);
    dummy.correct(Vector3DBase(1, 1, 1), p);
    dummy.correct(Vector3DBase(1, 1, 1), Vector3DBase(1, 1, 1), p);
    dummy.uncorrect(Vector3DBase(1, 1, 1), p);
    dummy.uncorrect(Vector3DBase(1, 1, 1), Vector3DBase(1, 1, 1), p);
    expectVector(p, Vector3DBase(1, 2, 3), "dummy");
}

TEST(CompatibleCalibration, DamagedRecordsAreRefused)
{
    kvo::test::TempDir dir;
    SmartItem<Archive> archive(new FileArchive(windowsPathOf(dir.file("cmm")), 0));
    writeNative(dir.file("x"), "outside");

    SmartItem<CompatibleCalibrationCtm> noData(new CompatibleCalibrationCtm());
    SmartItem<CompatibleCalibrationCtm> noPath(new CompatibleCalibrationCtm());
    noPath->setData(SmartItem<Array>(new Array()));
    noPath->getData()->addBool(L"isText", false, kvo::Iid::none());
    SmartItem<CompatibleCalibrationCtm> noFlag(new CompatibleCalibrationCtm());
    noFlag->setData(SmartItem<Array>(new Array()));
    noFlag->getData()->addWString(L"path", L"data.bin", kvo::Iid::none());
    SmartItem<kvo::dev::PropertiesCtm> otherClass(new kvo::dev::PropertiesCtm());
    // The fields are complete here, so only the class is left as a reason to refuse. PropertiesCtm
    // is a base of the expected record class, so a match on the base is not enough.
    otherClass->setData(recordOf(L"data.bin", false)->getData()->deepCopy(false, false));

    // Brings the record classes under one pointer type. The SmartItem returned by recordOf ends
    // with the declaration of cases, so this one must keep the object alive by itself; being built
    // from a raw pointer, it depends on a reference count kept in the object.
    auto held = [](Customizable* record) { return SmartItem<Customizable>(record); };
    // a/../../x goes one level down and two up, so it ends outside the folder although it does not
    // begin with two dots.
    const struct
    {
        const char* what;
        SmartItem<Customizable> record;
        // True where reading the record fails and the underlying error is attached as the cause;
        // false where the path could be read and is then refused for its content.
        bool hasCause;
    } cases[] = {
        {"record of another class", held(otherClass.get()), true},
        {"no Data", held(noData.get()), true},
        {"no path", held(noPath.get()), true},
        {"no isText", held(noFlag.get()), true},
        {"path leaving the folder", held(recordOf(L"..\\x", false).get()), false},
        {"path leaving with '/'", held(recordOf(L"a/../../x", false).get()), false},
        {"absolute path", held(recordOf(L"\\x", false).get()), false},
        {"path with a drive", held(recordOf(L"C:\\x", false).get()), false},
        {"empty path", held(recordOf(L"", false).get()), false},
    };
    for (const auto& c : cases) {
        CompatibleCalibration calibration;
        const kvo::Exception error =
            kvo::test::thrownBy([&] { calibration.restore(*c.record, *archive, WindowsPath(L"calib")); });
        EXPECT_EQ(error.getMessage(), &msg::CorruptCalibrationFile) << c.what;
        EXPECT_EQ(error.getCause() != nullptr, c.hasCause) << c.what;
    }

    // A name that only looks like ".." is a file below the folder.
    CompatibleCalibration calibration;
    // Nothing was written under this name, so restore may still fail, but not with the message for
    // a refused path: only a component of exactly two dots counts as a step up.
    EXPECT_NE(kvo::test::thrownBy([&] { calibration.restore(*recordOf(L"..x", false), *archive, WindowsPath(L"calib")); })
                  .getMessage(),
              &msg::CorruptCalibrationFile);
}
