// kvo/dev/calib/compat/compatiblecalibration.cpp
#include "kvo/dev/calib/compat/compatiblecalibration.h"

#include "kvo/base/array/array.h"
#include "kvo/base/storage/binaryreader.h"
#include "kvo/base/storage/binarywriter.h"
#include "kvo/base/storage/characterdecoder.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/base/storage/textreader.h"
#include "kvo/cast.h"
#include "kvo/dev/calib/calibrationencoder.h"
#include "kvo/dev/calib/compatiblecalibrationctm.h"
#include "kvo/dev/calib/messages.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/exception.h"
#include "kvo/math/vector3dbase.h"
#include "kvo/os/windowspath.h"
#include "kvo/util/archive.h"

namespace kvo::dev::calib {

namespace {

// Moves a calibration table between memory and its data file and applies it to positions. Storing
// writes the table in binary form and returns a record that names the file; restoring checks such
// a record, opens the file it names and picks the text or the binary reader by its flag.
// Correcting adds a deviation and then applies the squareness matrix, and uncorrecting takes the
// same two steps back in reverse order. Both directions read the one table that restoring fills.
const wchar_t* const KeyPath = L"path";
const wchar_t* const KeyIsText = L"isText";
const wchar_t* const DataFileName = L"data.bin";
const wchar_t* const LineSeparator = L"\r\n";

[[noreturn]] void throwCorrupt()
{
    throw makeException(msg::CorruptCalibrationFile, KVO_HERE(FNC_restore, CLS_CompatibleCalibration));
}

[[noreturn]] void throwCorrupt(const LogItemBase& cause)
{
    throw makeException(cause, msg::CorruptCalibrationFile, {}, KVO_HERE(FNC_restore, CLS_CompatibleCalibration));
}

// An empty folder adds nothing, so the relative path stands alone. Storing and restoring both
// build the entry's path here and so look for the file in the same place.
os::WindowsPath entryPath(const os::WindowsPath& folder, const std::wstring& relative)
{
    if (folder.toWString().empty())
        return os::WindowsPath(relative);
    return folder + relative;
}

// The data file must lie below the folder: no absolute path, no ".." component (with either
// separator, as the file system takes both).
bool liesBelowFolder(const std::wstring& path)
{
    if (path.empty() || path[0] == L'/' || os::WindowsPath(path).isAbsolute())
        return false;
    // "sub/data.bin" passes, while "sub/../data.bin" is refused although it would end below the
    // folder again: the components are judged, not the resolved path.
    return !os::hasParentComponent(path);
}

// "path" and "isText" of the record's data.
void readRecord(const base::Customizable& record, std::wstring& path, bool& isText)
{
    auto& customizable = const_cast<base::Customizable&>(record);   // the getters take the lock
    CompatibleCalibrationCtm* typed = nullptr;
    try {
        typed = &Cast::dynamicReferenceCast<CompatibleCalibrationCtm>(customizable);
    } catch (const FatalException& cause) {
        throwCorrupt(cause);   // a record of another class is damaged data, not a broken invariant
    }
    base::SmartItem<base::Array> data;
    try {
        data = typed->getData();
        if (data) {
            path = data->getWString(KeyPath);
            isText = data->getBool(KeyIsText);
        }
    } catch (const Exception& cause) {
        throwCorrupt(cause);
    }
    // Stands after the try block, so that the exception thrown here cannot be caught above and
    // become the cause of a second one.
    if (!data)
        throwCorrupt();
}

} // namespace

uint32_t CompatibleCalibration::getUid() const
{
    return Uid::CompatibleCalibration;
}

bool CompatibleCalibration::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::CompatibleCalibration || Calibration::isSubclassOf(uid);
}

std::wstring CompatibleCalibration::getClassName() const
{
    return L"CompatibleCalibration";
}

base::SmartItem<CompatibleCalibrationCtm> CompatibleCalibration::store(util::Archive& archive,
                                                                       const os::WindowsPath& folder)
{
    base::SmartItem<base::Array> data(new base::Array());
    data->addWString(KeyPath, DataFileName, Iid::none());
    data->addBool(KeyIsText, false, Iid::none());

    // Truncating matters when the new table is shorter than the old one: no bytes of the old file
    // stay behind its end.
    const util::Archive::Stream stream = archive.open(entryPath(folder, DataFileName), base::FileStream::WriteTruncate);
    {
        // The encoder has to match the decoder that restore uses for a record with "isText" false.
        // The block lets go of the writer before the stream is closed.
        base::SmartItem<base::BinaryWriter> writer(new base::BinaryWriter(stream.get(), new CalibrationEncoder()));
        m_table.write(*writer);
    }
    stream->close();

    // Made only after the file is written and closed, so a failed write throws before any record
    // names the file.
    base::SmartItem<CompatibleCalibrationCtm> record(new CompatibleCalibrationCtm());
    record->setData(data);
    return record;
}

void CompatibleCalibration::restore(const base::Customizable& record, util::Archive& archive,
                                    const os::WindowsPath& folder)
{
    std::wstring path;
    bool isText = false;
    readRecord(record, path, isText);
    // Must come before the open call: a refused path reaches neither the archive nor the table.
    if (!liesBelowFolder(path))
        throwCorrupt();

    const util::Archive::Stream stream = archive.open(entryPath(folder, path));
    if (isText) {
        // No replacement character: a byte of 128 or more fails with "Illegal character.".
        base::SmartItem<base::TextReader> reader(
            new base::TextReader(stream.get(), new base::Ascii7BitDecoder(0), true, LineSeparator));
        m_table.read(*reader);
    } else {
        base::SmartItem<base::BinaryReader> reader(new base::BinaryReader(stream.get(), new CalibrationDecoder()));
        m_table.read(*reader);
    }
}

void CompatibleCalibration::correct(const math::Vector3DBase& offset, math::Vector3DBase& position) const
{
    // A default-constructed vector stands for the direction, so both overloads share one
    // calculation.
    correct(math::Vector3DBase(), offset, position);
}

void CompatibleCalibration::correct(const math::Vector3DBase& direction, const math::Vector3DBase& offset,
                                    math::Vector3DBase& position) const
{
    math::Vector3DBase deviation;
    // The deviation is looked up at the uncorrected position and collected in its own vector;
    // position changes only afterwards. The squareness step comes last and so also turns the added
    // deviation.
    m_table.getDeviation(position, direction, offset, deviation);
    position += deviation;
    m_table.getSquareness().toOrthogonal(position);
}

void CompatibleCalibration::uncorrect(const math::Vector3DBase& offset, math::Vector3DBase& position) const
{
    uncorrect(math::Vector3DBase(), offset, position);
}

void CompatibleCalibration::uncorrect(const math::Vector3DBase& direction, const math::Vector3DBase& offset,
                                      math::Vector3DBase& position) const
{
    // Has to come first, because the deviations belong to coordinates outside the orthogonal
    // frame.
    m_table.getSquareness().fromOrthogonal(position);
    math::Vector3DBase deviation;
    // Looked up at the corrected position, as the original one is unknown, so the way back is
    // exact only where both have the same deviation. With a deviation of 0.001 x and no squareness
    // error, 100 is corrected to 100.1 and comes back as 100.1 - 0.1001 = 99.9999.
    m_table.getDeviation(position, direction, offset, deviation);
    position -= deviation;
}

} // namespace kvo::dev::calib
