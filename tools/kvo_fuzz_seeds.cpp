// tools/kvo_fuzz_seeds.cpp
//
// Writes the seeds of two fuzz targets, each file by the code's own writers.
//
// Stored records: one Array XML document per class the registered class factories make, and
// filled records of the classes whose sub-records the readers check (log items with their times,
// log histories and summaries in log file data and log handlers, image data). A record is written
// with its elements, filled as the program fills it: by its own initialisation, as the element a
// collection of it makes, or as the sub-record a filled record holds; a storable that is no Array
// is written as the element "object" of a plain Array; stored log data is written in its stored
// form. Beside the seeds it writes the fuzzer's dictionary: the class uid attribute of every
// registered class, as the documents spell it.
//
// Settings files: the files the installer reads from a previous installation and from its own
// executable (CMM settings files, user options naming one, an installer with its payload).
#include "fuzz/registeredclasses.h"
#include "fuzz/settingsfiles.h"
#include "tools/payloaddescription.h"
#include "kvo/app/installer/upgradecandidates.h"
#include "kvo/app/installer/userdatafiles.h"
#include "kvo/app/tob_installer/startup.h"
#include "kvo/ansitime.h"
#include "kvo/base/array/array.h"
#include "kvo/base/collections/collection.h"
#include "kvo/base/collections/collectionfacade.h"
#include "kvo/base/collections/simplenamegenerator.h"
#include "kvo/base/logs/defaultloghandler.h"
#include "kvo/base/logs/imagemetadata.h"
#include "kvo/base/logs/logfiledata.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/base/messages.h"
#include "kvo/base/parameters/numbers/dimensionctm.h"
#include "kvo/base/parameters/numbers/dimensionsettings.h"
#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/base/settings/color.h"
#include "kvo/base/settings/colorctm.h"
#include "kvo/base/settings/cronexpression.h"
#include "kvo/base/settings/licenseagreementsettings.h"
#include "kvo/base/settings/regionaloptions.h"
#include "kvo/base/settings/structured.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/storage/storablewindowspath.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/dev/calib/bars/granitebarmeasurementdata.h"
#include "kvo/dev/calib/compat/compatiblecalibration.h"
#include "kvo/dev/calib/compatiblecalibrationctm.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfoctm.h"
#include "kvo/dev/calib/probes/probeset.h"
#include "kvo/dev/calib/probes/probesetcollection.h"
#include "kvo/dev/calib/stepgauge/stepgaugeinfo.h"
#include "kvo/dev/calib/stepgauge/stepgaugeinfoctm.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurement.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementdata.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementtype.h"
#include "kvo/dev/calib/stepgauge/stepgaugeverification.h"
#include "kvo/dev/calib/stepgauge/stepgaugerecords.h"
#include "kvo/dev/calib/stepgauge/stepgaugeverificationdata.h"
#include "kvo/dev/calib/uid.h"
#include "kvo/dev/movementparameters.h"
#include "kvo/dev/movementparametersctm.h"
#include "kvo/geom/trg/linestyle.h"
#include "kvo/geom/trg/videostyle.h"
#include "kvo/exception.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/identifiable.h"
#include "kvo/iid.h"
#include "kvo/logitem.h"
#include "kvo/loglocation.h"
#include "kvo/logtext.h"
#include "kvo/math/direction3dctm.h"
#include "kvo/math/displacement3dctm.h"
#include "kvo/math/orientation3dctm.h"
#include "kvo/math/pose3dctm.h"
#include "kvo/math/position3dctm.h"
#include "kvo/math/vector2dctm.h"
#include "kvo/math/vector3dbase.h"
#include "kvo/mch/cmm/clearancesettings.h"
#include "kvo/mch/cmm/distribution.h"
#include "kvo/mch/cmm/patternofdistribution.h"
#include "kvo/messages.h"
#include "kvo/util/archive.h"
#include "kvo/util/arrayxml.h"
#include "kvo/versionnumber.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using kvo::base::Array;
using kvo::base::SmartItem;

const kvo::Iid none = kvo::Iid::none();
// The fuzz target reads at most this many bytes of an input (scripts/fuzz.sh, -max_len).
constexpr size_t MaximumSeedSize = 131072;

// Keeps ASCII letters, digits and hyphens and puts an underscore for each other character, so
// kvo::Iid becomes kvo__Iid. This makes file names of class names and plain console text of
// messages. Different texts can give the same result, which is why main adds the uid to a name
// already taken.
std::string narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'-'
                   ? static_cast<char>(c)
                   : '_';
    return out;
}

// Upper-case hexadecimal without prefix or padding: 255 gives FF. A 32-bit uid has at most eight
// digits, so the 16 characters hold it with its end mark.
std::string hex(uint32_t uid)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(uid));
    return text;
}

// The stored tree the document holds, read with the conversion handler of the installer's reads.
SmartItem<Array> readAsTheTargetDoes(const std::string& bytes)
{
    // The 16 bytes on top keep the size above zero for an empty document. SmartItem counts its
    // holders in the object itself, so the second SmartItem made below from in.get() shares the
    // count with this one; this tool relies on that in many places.
    SmartItem<kvo::base::MemoryStream> in(new kvo::base::MemoryStream(static_cast<uint32_t>(bytes.size()) + 16));
    in->write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // Writing leaves the position behind the last byte, so without this the reader would start at
    // the end.
    in->setPosition(0);
    const SmartItem<kvo::base::ConversionHandler> handler = kvo::util::Archive::makeConversionHandler(
        kvo::os::WindowsPath(L"CMM.cmm"), kvo::os::WindowsPath(L"cmm.xml"));
    return kvo::util::readArrayFromXml(SmartItem<kvo::base::StreamBase>(in.get()), 0, handler.get(), nullptr, nullptr);
}

// The document of the tree, or "" when it cannot be written or read back as the target reads it.
std::string documentOf(const SmartItem<Array>& root, std::string& problem)
{
    // The tree that is read back is dropped; the read serves to let an exception show that the
    // document would be refused. A refusal by the framework or a document over the size limit ends
    // in an empty string with the reason in problem, so callers test the string.
    try {
        SmartItem<kvo::base::MemoryStream> out(new kvo::base::MemoryStream(1 << 16));
        kvo::VersionNumber written;
        kvo::util::writeArrayAsXml(written, 0, SmartItem<kvo::base::StreamBase>(out.get()), root);
        std::string bytes(out->getData(), static_cast<size_t>(out->getDataSize()));
        readAsTheTargetDoes(bytes);
        // A document of exactly 131072 bytes still passes. A longer one would reach the target cut
        // off and no longer well formed.
        if (bytes.size() > MaximumSeedSize) {
            problem = "larger than " + std::to_string(MaximumSeedSize) + " bytes";
            return std::string();
        }
        return bytes;
    } catch (const kvo::Exception& error) {
        // The message may be null, so an empty text stands ready for it. The loop then appends
        // each cause in turn behind a slash, with its comment, down to the first failure.
        problem = "refused: " + narrow(error.getMessage() ? error.getMessage()->text : L"");
        for (const kvo::LogItemBase* cause = error.getCause(); cause; cause = cause->getCause())
            problem += " / " + narrow(cause->getMessage() ? cause->getMessage()->text : L"") + " " + narrow(cause->getComment());
    } catch (const kvo::FatalException& error) {
        problem = "fatal: " + narrow(error.getMessage() ? error.getMessage()->text : L"");
    }
    return std::string();
}

// The object as the root of a document, taking it over: an Array itself, any other storable as an
// element, log data as its stored form (the Array a log item holds under "data"). Null, and the
// object still the caller's, for a class that has none of these forms.
template <typename Object>
SmartItem<Array> rootOf(Object* made)
{
    // The order of the questions decides the form: an object that is both an Array and a storable
    // would stand as the root itself.
    if (auto* array = dynamic_cast<Array*>(made))
        return SmartItem<Array>(array);
    if (auto* storable = dynamic_cast<kvo::base::Storable*>(made)) {
        SmartItem<kvo::base::Storable> held(storable);
        SmartItem<Array> root(new Array);
        root->addStorable(L"object", held, none);
        return root;
    }
    if (auto* data = dynamic_cast<kvo::base::StorableLogData*>(made)) {
        // toArray gives a separate Array, so the log data itself is deleted on return. The caller
        // must let go of its pointer here just as in the other two forms.
        const std::unique_ptr<kvo::base::StorableLogData> owned(data);
        return owned->toArray();
    }
    return SmartItem<Array>();
}

// Log data as the framework attaches it to what it logs about a stored file.
kvo::base::LogDataArray* fileNames()
{
    // The result is a bare pointer that the caller has to hand on: as the data of a log item, or
    // to rootOf, which takes over what it is given.
    SmartItem<Array> names(new Array);
    names->addWString(L"Filename", L"C:\\ProgramData\\Orlane for Talvor\\1.5\\1.5.0\\CMM.cmm", none);
    names->addWString(L"Internal Path", L"Settings\\cmm.xml", none);
    return new kvo::base::LogDataArray(names);
}

// A libFuzzer dictionary entry for the bytes of the text in UTF-16LE, as the seeds are written.
std::string dictionaryEntry(const std::string& name, const std::string& text)
{
    // For the name uid_1F and the text uid="31" the line begins uid_1F="u\x00i\x00d\x00. The zero
    // byte after each character is spelled out as the four characters \x00, which libFuzzer turns
    // back into one byte. The text must be ASCII, since the high byte of each unit is written as
    // zero.
    std::string entry = name + "=\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            entry += '\\';
        entry += c;
        entry += "\\x00";
    }
    return entry + "\"\n";
}

// The fourth argument is the item's data, left out here; LogHistory-data below passes fileNames()
// in that place. Two calls with the same comment differ in nothing set here, and the handler and
// summary seeds use such pairs.
kvo::LogItem logItem(const wchar_t* comment)
{
    return kvo::LogItem(kvo::LogText(kvo::msg::InternalError, {}), KVO_HERE(kvo::FNC_clone, kvo::CLS_Cloneable),
                        kvo::LogType::Error, nullptr, kvo::LogImportance::Normal, comment);
}

// The comparisons give 1 or 0, so the axes are (1, 0, 0), (0, 1, 0) and (0, 0, 1), an orientation
// without rotation. Each is stored as a direction record under its own key.
SmartItem<kvo::math::Orientation3DCtm> orientation()
{
    SmartItem<kvo::math::Orientation3DCtm> record(new kvo::math::Orientation3DCtm);
    const wchar_t* const keys[] = {L"xa", L"ya", L"za"};
    for (int axis = 0; axis < 3; ++axis) {
        const kvo::math::Vector3DBase vector(axis == 0, axis == 1, axis == 2);
        record->addArray(keys[axis], SmartItem<Array>(kvo::math::Direction3DCtm::create(vector).get()), none);
    }
    // Comes after the last element, as in the pose, point and color records below.
    record->setInitialized();
    return record;
}

// A collection as code equips one: a name generator and one element, the first, which a
// collection with default support makes its default.
void fill(kvo::base::Collection& collection, SmartItem<kvo::base::Element> element)
{
    collection.setNameGenerator(SmartItem<kvo::base::SimpleNameGenerator>(new kvo::base::SimpleNameGenerator));
    // Callers pass on what createElement gave them, so null is an expected value and not an error.
    // The temporary collection goes at the end of the statement; the element lives on in the
    // SmartItem.
    if (!element)   // a plain collection makes no elements of its own: it holds dimension settings
        element = kvo::base::DimensionSettingsCollection().createElement();
    collection.asCollection().addElement(L"First", element, none);
}

// The blanks the factories make that cannot be stored as they are, filled as the program fills
// them: collections get a generator and an element, facades read a collection as from a stored
// tree, measurement runs get what their stored form names. Empty for any other object.
SmartItem<Array> filledBlank(kvo::Identifiable& made)
{
    namespace calib = kvo::dev::calib;
    // A result that is not empty holds the object passed in, here the collection itself, so the
    // caller must then release its own pointer. An empty result leaves the object with the caller.
    if (auto* collection = dynamic_cast<kvo::base::Collection*>(&made)) {
        fill(*collection, collection->createElement());
        return SmartItem<Array>(collection);
    }
    if (auto* facade = dynamic_cast<kvo::base::CollectionFacade*>(&made)) {
        // The inner collection takes over the facade's rules on being empty, on defaults and on
        // the class of its elements, so that it matches the facade that reads it. It goes in under
        // the facade's key, the place it has in a stored tree.
        SmartItem<kvo::base::Collection> inner(
            new kvo::base::Collection(facade->canBeEmpty(), facade->supportsDefault(), facade->getElementUid(), 0));
        fill(*inner, facade->createElement());
        SmartItem<Array> stored(new Array);
        stored->addArray(kvo::base::CollectionFacade::keyCollection(), SmartItem<Array>(inner.get()), none);
        facade->fromArray(*stored, false);
        return rootOf(facade);
    }
    // Both kinds of step gauge run below need a measurement type, and theirs differ only in the
    // category. The made inside hides the parameter of that name.
    const auto type = [](kvo::dev::calib::StepGaugeMeasurementCategory::Enum category) {
        SmartItem<calib::StepGaugeMeasurementType> made(new calib::StepGaugeMeasurementType);
        made->setValues(kvo::dev::MeasurementDeviceType::Touch, category, calib::StepGaugeMeasurementDirection::XX, 2);
        return made;
    };
    if (auto* run = dynamic_cast<calib::StepGaugeMeasurementData*>(&made)) {
        run->setSerialNumber(L"RW400400200-1234");
        run->setCalibrationProbeHead(L"Head 1");
        run->setStepGaugeInfo(calib::StepGaugeInfo(calib::StepGaugeBrand::Select, L"230-0001", L"C-7", true));
        run->setMeasurementType(type(calib::StepGaugeMeasurementCategory::Normal));
        run->setEnvironmentInfo(calib::CalibratingEnvironmentInfo(kvo::AnsiTime(1400000000), 293.65, L"Ann", L"Hall 2"));
        SmartItem<calib::StepGaugeMeasurement> measurement(new calib::StepGaugeMeasurement);
        measurement->setStartPlane(1);
        measurement->setEndPlane(2);
        measurement->setNominalLength(20.0);
        measurement->setDeviation(0.0001);
        run->getMeasurements().push_back(measurement);
        // The count is set apart from the list and must match it: one measurement was added above,
        // so it is 1.
        run->setNrOfMeasurements(1);
        return rootOf(run);
    }
    if (auto* run = dynamic_cast<calib::StepGaugeVerificationData*>(&made)) {
        run->setStepGaugeInfo(calib::StepGaugeInfo(calib::StepGaugeBrand::Koba, L"K181", L"", false));
        run->setMeasurementType(type(calib::StepGaugeMeasurementCategory::Verification));
        SmartItem<calib::StepGaugeVerification> verification(new calib::StepGaugeVerification);
        verification->setStartPlane(1);
        verification->setEndPlane(2);
        verification->setNominalLengthAtReferenceTemperature(100.5);
        verification->setNominalLength(100.25);
        verification->setDeviation(-0.002);
        run->getMeasurements().push_back(verification);
        return rootOf(run);
    }
    if (auto* run = dynamic_cast<calib::GraniteBarMeasurementData*>(&made)) {
        // The probe set is the element a new collection makes. probeSet holds it until run has
        // been given its own SmartItem; for an element of another class the cast would give null.
        SmartItem<calib::ProbeSetCollection> probeSets(new calib::ProbeSetCollection);
        const SmartItem<kvo::base::Element> probeSet = probeSets->createElement();
        run->setUsedProbeSet(SmartItem<calib::ProbeSet>(dynamic_cast<calib::ProbeSet*>(probeSet.get())));
        return rootOf(run);
    }
    return SmartItem<Array>();
}

// The shape's counts and common elements with their defaults.
template <typename... Shapes>
bool initializeShape(Array& record)
{
    // Tries the classes from left to right and stops at the first that fits. For a
    // CircleDistribution the line cast gives null, the circle cast fits, initialize runs and the
    // result is true, with the remaining shapes not tried. Without a fit the result is false and
    // the record is untouched. The caller uses this as a condition, so the filling happens while
    // the condition is tested.
    return ((dynamic_cast<Shapes*>(&record) ? (dynamic_cast<Shapes*>(&record)->initialize(), true) : false) || ...);
}

// A new record of the class filled by the record's own initialisation, or, where the class has
// none, with the elements its keys and readers name; empty for other classes.
SmartItem<Array> filledRecord(uint32_t uid)
{
    namespace base = kvo::base;
    namespace calib = kvo::dev::calib;
    namespace cmm = kvo::mch::cmm;
    std::unique_ptr<kvo::Identifiable> made(kvo::GlobalObjectFactory::make(uid, false));
    if (uid == kvo::mch::cmm::CmmPropertiesCtm().getUid())
        return SmartItem<Array>(fuzz::cmmProperties().get());
    if (uid == calib::Uid::CompatibleCalibrationCtm) {
        // The record the calibration writes beside its data file.
        SmartItem<base::MemoryStream> bytes(new base::MemoryStream(4096));
        // The archive is made over a memory stream, so store has something to write into. Only the
        // record that store returns is kept; stream and archive go when the block ends.
        SmartItem<kvo::util::EncryptedZipArchive> archive(new kvo::util::EncryptedZipArchive(
            kvo::os::WindowsPath(L"C:\\Calibration.zip"), SmartItem<base::StreamBase>(bytes.get()),
            kvo::util::Archive::Create));
        return SmartItem<Array>(calib::CompatibleCalibration().store(*archive, kvo::os::WindowsPath()).get());
    }
    // A class that is no Array gives null here, and so does a null from the factory; made still
    // frees the object in that case.
    auto* array = dynamic_cast<Array*>(made.get());
    if (!array)
        return SmartItem<Array>();
    // record takes hold of the object before made lets go, so it has an owner at every moment;
    // without the release both would delete it. From here on, the empty return at the end frees
    // the object through record.
    SmartItem<Array> record(array);
    made.release();
    // Only the first branch that fits runs, so a class has to stand before any class it derives
    // from, or it would be filled as its base.
    if (auto* time = dynamic_cast<base::AnsiTimeCustomizable*>(array)) {
        time->setTime(kvo::AnsiTime(1700000000));
    } else if (auto* environment = dynamic_cast<calib::CalibratingEnvironmentInfoCtm*>(array)) {
        environment->setInfo(calib::CalibratingEnvironmentInfo(kvo::AnsiTime(1400000000), 293.65, L"Ann", L"Hall 2"));
    } else if (auto* gauge = dynamic_cast<calib::StepGaugeInfoCtm*>(array)) {
        gauge->setInfo(calib::StepGaugeInfo(calib::StepGaugeBrand::Select, L"230-0001", L"C-7", true));
    } else if (auto* type = dynamic_cast<calib::StepGaugeMeasurementType*>(array)) {
        type->setValues(kvo::dev::MeasurementDeviceType::Touch, calib::StepGaugeMeasurementCategory::Normal,
                        calib::StepGaugeMeasurementDirection::XX, 2);
    } else if (auto* alignment = dynamic_cast<calib::StepGaugeAlignmentCtm*>(array)) {
        alignment->addWString(L"Offset Orientation", L"AlongAxis", none);
    } else if (auto* alignments = dynamic_cast<calib::StepGaugeAlignment*>(array)) {
        // One record per machine type, named after it.
        alignments->addArray(L"Rw220", filledRecord(calib::Uid::StepGaugeAlignmentCtm), none);
    } else if (auto* movement = dynamic_cast<kvo::dev::MovementParametersCtm*>(array)) {
        movement->setMovementParameters(kvo::dev::MovementParameters::getDefault());
    } else if (auto* displacement = dynamic_cast<kvo::math::Displacement3DCtm*>(array)) {
        displacement->setDisplacement(kvo::math::Vector3DBase(3.0, 4.0, 0.0));
    } else if (auto* direction = dynamic_cast<kvo::math::Direction3DCtm*>(array)) {
        direction->setDirection(kvo::math::Vector3DBase(0.0, 0.0, 1.0));
    } else if (auto* position = dynamic_cast<kvo::math::Position3DCtm*>(array)) {
        position->setVector(1.0, 2.0, 3.0);
    } else if (dynamic_cast<kvo::math::Orientation3DCtm*>(array)) {
        return SmartItem<Array>(orientation().get());
    } else if (auto* pose = dynamic_cast<kvo::math::Pose3DCtm*>(array)) {
        // Calls this function again for the position, whose branch only sets a vector, so the
        // recursion ends one level down. The rotation comes straight from orientation(), which the
        // branch above would return as well.
        pose->addArray(L"pos", filledRecord(kvo::math::Position3DCtm().getUid()), none);
        pose->addArray(L"rot", SmartItem<Array>(orientation().get()), none);
        pose->setInitialized();
    } else if (auto* point = dynamic_cast<kvo::math::Position2DCtm*>(array)) {
        point->addLength(L"x", 1.5, none);
        point->addLength(L"y", -2.5, none);
        point->setInitialized();
    } else if (auto* style = dynamic_cast<kvo::geom::trg::VideoStyle*>(array)) {
        style->initializeDefaults();
    } else if (auto* line = dynamic_cast<kvo::geom::trg::LineStyle*>(array)) {
        line->set(base::Color(255, 0, 0), 2);
    } else if (initializeShape<cmm::LineDistribution, cmm::CircleDistribution, cmm::PlaneDistribution,
                               cmm::CylinderDistribution, cmm::ConeDistribution, cmm::SphereDistribution>(*array)) {
    } else if (auto* pattern = dynamic_cast<cmm::PatternOfDistribution*>(array)) {
        pattern->initialize();
    } else if (auto* clearance = dynamic_cast<cmm::ClearanceSettings*>(array)) {
        clearance->initialize();
    } else if (auto* dimension = dynamic_cast<base::DimensionDisplayCtm*>(array)) {
        dimension->setQuantity(1);
    } else if (auto* regional = dynamic_cast<base::RegionalOptions*>(array)) {
        for (int column = 0; column < base::RegionalOptions::KeyCount; ++column)
            regional->addInt(base::RegionalOptions::key(column), base::RegionalOptions::preset(1, column), none);
        regional->setInitialized();
    } else if (auto* agreement = dynamic_cast<base::LicenseAgreementSettings*>(array)) {
        using Keys = base::LicenseAgreementSettings;
        agreement->addBool(Keys::keyShow(), true, none);
        agreement->addInt(Keys::keyProductId(), 2, none);
        agreement->addUChar(Keys::keyProductV(), 1, none);
        agreement->addUChar(Keys::keyProductR(), 5, none);
        agreement->addUChar(Keys::keyProductM(), 0, none);
        agreement->addInt(Keys::keyProductPhase(), 3, none);
        agreement->addInt(Keys::keyProductReleaseState(), 0, none);
        agreement->setInitialized();
    } else if (auto* colorF = dynamic_cast<base::ColorFCtm*>(array)) {
        // This color is stored in doubles and has an alpha. The next branch stores nearly the same
        // one in integers and without alpha: 255 for 1.0, 128 for 0.5 and 0 for 0.0.
        colorF->addDouble(base::ColorFCtm::keyRed(), 1.0, none);
        colorF->addDouble(base::ColorFCtm::keyGreen(), 0.5, none);
        colorF->addDouble(base::ColorFCtm::keyBlue(), 0.0, none);
        colorF->addDouble(base::ColorFCtm::keyAlpha(), 0.75, none);
        colorF->setInitialized();
    } else if (auto* color = dynamic_cast<base::ColorCtm*>(array)) {
        color->addInt(base::ColorCtm::keyRed(), 255, none);
        color->addInt(base::ColorCtm::keyGreen(), 128, none);
        color->addInt(base::ColorCtm::keyBlue(), 0, none);
        color->setInitialized();
    } else if (auto* cron = dynamic_cast<base::CronExpression*>(array)) {
        // The preset's fields, seconds to year.
        const std::wstring* keys[] = {&base::CronExpression::keySeconds(), &base::CronExpression::keyMinutes(),
                                      &base::CronExpression::keyHours(), &base::CronExpression::keyDayOfMonth(),
                                      &base::CronExpression::keyMonth(), &base::CronExpression::keyDayOfWeek(),
                                      &base::CronExpression::keyYear()};
        const std::wstring& preset = base::CronExpression::daily();
        size_t begin = 0;
        for (const std::wstring* key : keys) {
            // Were the preset the text a b with a blank as separator, the first key would get a,
            // begin would move to 2, the second key would get b and begin would stop at 3, the
            // size. The remaining keys would get empty texts. Both min calls are needed for this:
            // find answers npos after the last separator, and substr throws when it starts beyond
            // the size.
            const size_t end = std::min(preset.find(base::CronExpression::fieldSeparator(), begin), preset.size());
            cron->addWString(*key, preset.substr(begin, end - begin), none);
            begin = std::min(end + 1, preset.size());
        }
        cron->setInitialized();
    } else if (auto* translations = dynamic_cast<base::TranslationTable*>(array)) {
        using Keys = base::TranslationTable;
        // The record has three texts and a table. The table holds one Array per phrase, added
        // under an empty name, with the phrase and its translation.
        translations->addWString(Keys::keyLanguageCode(), L"de", none);
        translations->addWString(Keys::keyLanguage(), L"Deutsch", none);
        translations->addWString(Keys::keyVersion(), L"1.5", none);
        SmartItem<Array> table(new Array);
        SmartItem<Array> entry(new Array);
        entry->addWString(Keys::keyPhrase(), L"Yes", none);
        entry->addWString(Keys::keyTranslation(), L"Ja", none);
        table->addArray(L"", entry, none);
        translations->addArray(Keys::keyTable(), table, none);
    } else {
        return SmartItem<Array>();
    }
    return record;
}

// The elements the collections make, each as the program makes a new one, by class.
void addCollectionElements(const std::vector<uint32_t>& uids, std::map<uint32_t, SmartItem<Array>>& filled)
{
    for (const uint32_t uid : uids) {
        std::unique_ptr<kvo::Identifiable> made(kvo::GlobalObjectFactory::make(uid, false));
        SmartItem<kvo::base::Element> element;
        try {
            if (auto* collection = dynamic_cast<kvo::base::Collection*>(made.get()))
                element = collection->createElement();
            else if (auto* facade = dynamic_cast<kvo::base::CollectionFacade*>(made.get()))
                element = facade->createElement();
        } catch (const kvo::Exception&) {
        }
        // emplace keeps what is there already, so a record made by filledRecord wins over an
        // element of the same class, and of two collections with the same element class the first
        // counts. An element that is null or no Array is passed over.
        if (auto* array = dynamic_cast<Array*>(element.get()))
            filled.emplace(array->getUid(), SmartItem<Array>(array));
    }
}

// Every sub-record the filled records hold, as a record of its own, for the classes that have
// none yet.
void addSubRecords(std::map<uint32_t, SmartItem<Array>>& filled)
{
    // Copied before the walk, since the walk adds to the map it starts from.
    std::vector<SmartItem<Array>> pending;
    for (const auto& [uid, record] : filled)
        pending.push_back(record);
    // Depth first: the last record put on the list is the next one searched. Records already seen
    // are not remembered, so this ends only because the records are trees and none contains
    // itself.
    while (!pending.empty()) {
        const SmartItem<Array> record = pending.back();
        pending.pop_back();
        for (unsigned i = 0; i < record->getSize(); ++i) {
            if (record->getType(i) != kvo::base::ValueTypeCode::Array)
                continue;
            const SmartItem<Array> sub = record->getArray(i);
            if (!sub)
                continue;
            // Queued before its class is checked, because a sub-record of a known class can still
            // hold records of classes not yet known.
            pending.push_back(sub);
            if (filled.count(sub->getUid()))
                continue;
            try {
                // A copy, so that the seed does not share the record with the tree it was found
                // in. If the copy fails, the class stays open and the next sub-record of it gets
                // its turn.
                filled.emplace(sub->getUid(), sub->deepCopy(false, false));
            } catch (const kvo::Exception&) {
            }
        }
    }
}

// A document of an older data version, read through the registry and so brought to the current
// form; empty when it cannot be read.
SmartItem<Array> currentFormOf(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being read as the declaration of a function. A file
    // that cannot be opened gives no bytes, and the empty document then goes to the reader like
    // any other.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return readAsTheTargetDoes(bytes);
    } catch (const kvo::Exception&) {
        return SmartItem<Array>();
    }
}

// Records filled as the program fills them, under the names of their seeds.
std::vector<std::pair<std::string, std::function<SmartItem<Array>()>>> filledRecords()
{
    // The list holds functions and not finished records, so main can build each one inside a try
    // block and lose just that one if it fails. The root a function returns has its own hold on
    // the record, which so outlives the local SmartItems.
    return {
        {"LogFileData-history",
         [] {
             SmartItem<kvo::base::LogHistory> history(new kvo::base::LogHistory(16));
             history->setName(L"History");
             history->addItem(logItem(L"first"), none);
             // The first argument is the item that caused this one, so the history gets an item
             // with another nested under it.
             history->addItem(kvo::LogItem(logItem(L"cause"), kvo::LogText(kvo::msg::InternalError, {}),
                                           KVO_HERE(kvo::FNC_clone, kvo::CLS_Cloneable), kvo::LogType::Warning,
                                           nullptr, kvo::LogImportance::Normal, L"with a cause"),
                              none);
             SmartItem<kvo::base::LogFileData> file(new kvo::base::LogFileData);
             file->addSequence(SmartItem<kvo::base::LogSequence>(history.get()));
             return rootOf(file.get());
         }},
        {"LogFileData-unnamed",
         [] {
             SmartItem<kvo::base::LogHistory> named(new kvo::base::LogHistory(16));
             named->setName(L"History");
             named->addItem(logItem(L"named"), none);
             SmartItem<kvo::base::LogSummary> unnamed(new kvo::base::LogSummary(8));
             unnamed->addItem(logItem(L"unnamed"), none);
             SmartItem<kvo::base::LogFileData> file(new kvo::base::LogFileData);
             file->addSequence(SmartItem<kvo::base::LogSequence>(named.get()));
             file->addSequence(SmartItem<kvo::base::LogSequence>(unnamed.get()));
             return rootOf(file.get());
         }},
        {"LogHistory-cause",
         [] {
             SmartItem<kvo::base::LogHistory> history(new kvo::base::LogHistory(16));
             history->addItem(kvo::LogItem(logItem(L"cause"), kvo::LogText(kvo::msg::InternalError, {}),
                                           KVO_HERE(kvo::FNC_clone, kvo::CLS_Cloneable), kvo::LogType::Warning,
                                           nullptr, kvo::LogImportance::Normal, L"with a cause"),
                              none);
             return rootOf(history.get());
         }},
        {"LogFileData-handler",
         [] {
             SmartItem<kvo::base::DefaultLogHandler> handler(new kvo::base::DefaultLogHandler);
             // The same item is handled twice, so the handler meets a repetition. The file then
             // gets the handler's history and summary as its sequences and, after them, the
             // handler itself.
             handler->handle(logItem(L"handled"));
             handler->handle(logItem(L"handled"));
             SmartItem<kvo::base::LogFileData> file(new kvo::base::LogFileData);
             file->addSequence(SmartItem<kvo::base::LogSequence>(handler->getHistory().get()));
             file->addSequence(SmartItem<kvo::base::LogSequence>(handler->getSummary().get()));
             file->setLogHandler(handler);
             return rootOf(file.get());
         }},
        {"LogHistory-data",
         [] {
             SmartItem<kvo::base::LogHistory> history(new kvo::base::LogHistory(16));
             history->addItem(kvo::LogItem(kvo::LogText(kvo::msg::InternalError, {}),
                                           KVO_HERE(kvo::FNC_clone, kvo::CLS_Cloneable), kvo::LogType::Error,
                                           fileNames(), kvo::LogImportance::Normal, L"with data"),
                              none);
             return rootOf(history.get());
         }},
        {"LogDataArray-names", [] { return rootOf(fileNames()); }},
        {"LogSummary-items",
         [] {
             SmartItem<kvo::base::LogSummary> summary(new kvo::base::LogSummary(8));
             summary->addItem(logItem(L"repeated"), none);
             summary->addItem(logItem(L"repeated"), none);
             return rootOf(summary.get());
         }},
        {"ImageMetaData-time",
         [] {
             SmartItem<kvo::base::ImageMetaData> data(new kvo::base::ImageMetaData(kvo::AnsiTime(1700000000)));
             return rootOf(data.get());
         }},
        {"StorableWindowsPath-settings",
         [] {
             SmartItem<Array> settings(new Array);
             settings->addWString(L"language", L"en", none);
             settings->addStorable(L"0008:0002",
                                   SmartItem<kvo::base::Storable>(new kvo::base::StorableWindowsPath(
                                       kvo::os::WindowsPath(L"C:\\ProgramData\\Orlane for Talvor\\1.5\\1.5.0\\CMM.cmm"))),
                                   none);
             return settings;
         }},
    };
}

// Needs the folder to exist, as opening a file creates none; a missing folder gives false, and
// main then stops with 2. A file of the same name is replaced.
bool save(const std::string& folder, const std::string& name, const std::string& bytes)
{
    std::ofstream out(folder + "/" + name + ".xml", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// The settings files of the settings-file target: CMM settings files of the current data version
// and of a newer one, user options naming the settings file beside them (relatively and by its
// full path, where the target puts it) and an installer with the demo's install script. Answers
// how many were written, or -1.
int writeSettingsFiles(const std::string& folder, const std::string& demo)
{
    using Trees = std::vector<std::pair<std::wstring, SmartItem<Array>>>;
    const SmartItem<Array> properties(fuzz::cmmProperties().get());
    const auto userOptions = [](const std::wstring& settingsFile) {
        SmartItem<Array> settings(new Array);
        settings->addWString(L"language", L"en", none);
        settings->addStorable(kvo::app::installer::SettingsFileIdentifier,
                              SmartItem<kvo::base::Storable>(new kvo::base::StorableWindowsPath(settingsFile)), none);
        return fuzz::encryptedArchive(Trees{{kvo::app::installer::UserSettingsEntryName, settings}});
    };
    const kvo::os::WindowsPath dataFolder =
        kvo::app::installer::UpgradeCandidates::getProductDataDirectory() + std::wstring(fuzz::EarlierDataFolder);
    std::vector<std::wstring> payloadEntries;
    const SmartItem<Array> script = kvo::tools::buildScript(kvo::tools::readDescription(demo + "/demo.ini"), demo,
                                                            demo + "/payload", payloadEntries);
    // All contents are built before the folder is made or a file opened, so a failure in building
    // leaves the files of an earlier run as they were.
    const std::pair<const char*, std::string> files[] = {
        {"settings.cmm", fuzz::encryptedArchive(Trees{{L"cmm.xml", properties}})},
        {"settings-newer.cmm", fuzz::encryptedArchive(Trees{{L"cmm.xml", properties}}, kvo::VersionNumber(1, 8, 0, 0))},
        {"useroptions.uopt", userOptions(L"CMM.cmm")},
        {"useroptions-full-path.uopt", userOptions((dataFolder + std::wstring(L"CMM.cmm")).toWString())},
        {"setup.exe", fuzz::installerWithScript(script)},
    };
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : files) {
        std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Small files sit in the stream's buffer until it is flushed, so a full disk shows only
        // after this call.
        if (!out.flush())
            return -1;
    }
    return static_cast<int>(std::size(files));
}

} // namespace

// Collects filled records by class, writes a seed per class, then the seeds of filledRecords, the
// dictionary and the settings files. A class that cannot be stored is reported and counted, and
// the run goes on. A file that cannot be written ends it with 2, as does a framework or
// description error while the settings files are made; a wrong number of arguments gives 1. What
// was written before a failure stays.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: kvo_fuzz_seeds FUZZ_FOLDER\n\nWrites into the repository's fuzz folder: a seed per class the "
                     "registered factories make, and filled records, into corpus/storedrecords, the class uids of those "
                     "classes as a libFuzzer dictionary into storedrecords.dict, and settings files and an installer "
                     "into corpus/settingsfile (its script is the demo's, tools/demo beside the fuzz folder).\n";
        return 1;
    }
    const std::string fuzzFolder = argv[1];
    const std::string folder = fuzzFolder + "/corpus/storedrecords";
    kvo::app::installer::startUp();
    int written = 0;
    int skipped = 0;
    std::set<std::string> names;
    std::string dictionary = "# The class uid attributes of the registered classes in UTF-16LE, written by "
                             "tools/kvo_fuzz_seeds.\n";
    const std::vector<uint32_t> uids = fuzz::registeredClassUids();
    // Records with their elements, for the classes whose blank holds none.
    std::map<uint32_t, SmartItem<Array>> filled;
    for (const uint32_t uid : uids) {
        try {
            if (SmartItem<Array> record = filledRecord(uid))
                filled.emplace(uid, record);
        } catch (const kvo::Exception& error) {
            std::cerr << "not filled: uid 0x" << hex(uid) << ": "
                      << narrow(error.getMessage() ? error.getMessage()->text : L"") << "\n";
        }
    }
    // The order sets the precedence, because each step leaves classes already in the map alone:
    // filledRecord first, then the elements of collections, then the document of the older
    // version, and last the sub-records. The last step also searches what the earlier ones added,
    // so it has to stay at the end.
    addCollectionElements(uids, filled);
    if (SmartItem<Array> information = currentFormOf(folder + "/calibrationinfo-1.6.1.19.xml"))
        filled.emplace(information->getUid(), information);
    addSubRecords(filled);
    // The documents are UTF-16LE, so the tag is looked for in that form among the bytes. A
    // document in which it does not occur counts as one without elements.
    static const std::string elementTag = fuzz::utf16le("<elem");
    for (const uint32_t uid : uids) {
        std::unique_ptr<kvo::Identifiable> made(kvo::GlobalObjectFactory::make(uid, false));
        const std::string name = narrow(made->getClassName());
        // Added before the class can be skipped, so skipped classes are in the dictionary too. The
        // name has the uid in hexadecimal and the text has it in decimal: uid 31 gives uid_1F and
        // uid="31".
        dictionary += dictionaryEntry("uid_" + hex(uid), "uid=\"" + std::to_string(uid) + "\"");
        SmartItem<Array> root = rootOf(made.get());
        if (!root) {
            std::cerr << "skipped " << name << " (uid 0x" << hex(uid)
                      << "): neither an Array, nor a storable, nor log data\n";
            ++skipped;
            continue;
        }
        // Without this the object would be deleted twice. Log data is gone already at this point,
        // as rootOf deletes it once it has the stored form, so made must let go in that case too.
        made.release();   // held by the tree now
        std::string problem;
        std::string bytes = documentOf(root, problem);
        if (bytes.empty()) {
            // A blank that cannot be stored as made: the same class as the program fills it.
            std::unique_ptr<kvo::Identifiable> blank(kvo::GlobalObjectFactory::make(uid, false));
            // Hides the map of the same name up to the end of this block; the lookup after the
            // block uses the map again. The object is made anew because the first one belongs to
            // the tree that could not be stored.
            SmartItem<Array> filled;
            try {
                filled = blank ? filledBlank(*blank) : SmartItem<Array>();
            } catch (const kvo::Exception& error) {
                problem += "; not filled: " + narrow(error.getMessage() ? error.getMessage()->text : L"");
            }
            if (filled) {
                blank.release();   // held by the filled tree
                // A text of its own, so that the message can give both reasons: why the blank was
                // refused and why the filled one was.
                std::string again;
                bytes = documentOf(filled, again);
                if (bytes.empty())
                    problem += "; filled: " + again;
            }
        }
        const auto record = filled.find(uid);
        // Also true for empty bytes, so a class without a document so far gets one more try with
        // its record from the map. If that record fails as well, a blank that could be stored
        // without elements is kept as the seed.
        if (bytes.find(elementTag) == std::string::npos && record != filled.end()) {
            std::string again;
            const std::string withElements = documentOf(record->second, again);
            if (!withElements.empty())
                bytes = withElements;
            else
                std::cerr << "not filled " << name << " (uid 0x" << hex(uid) << "): " << again << "\n";
        }
        if (bytes.find(elementTag) == std::string::npos)
            std::cerr << "without elements: " << name << " (uid 0x" << hex(uid) << ")\n";
        if (bytes.empty()) {
            std::cerr << "skipped " << name << " (uid 0x" << hex(uid) << "): " << problem << "\n";
            ++skipped;
            continue;
        }
        // The first class with a name gets it plain. With Name taken, a class of uid 31 becomes
        // Name-1F, so both seeds are kept.
        const std::string file = names.insert(name).second ? name : name + "-" + hex(uid);
        names.insert(file);
        if (!save(folder, file, bytes))
            return 2;
        ++written;
    }
    for (const auto& [name, make] : filledRecords()) {
        std::string problem;
        std::string bytes;
        try {
            // make runs before documentOf and outside its try block, so what it throws has to be
            // caught here.
            bytes = documentOf(make(), problem);
        } catch (const kvo::Exception& error) {
            problem = "not built: " + narrow(error.getMessage() ? error.getMessage()->text : L"");
        }
        if (bytes.empty()) {
            std::cerr << "skipped " << name << ": " << problem << "\n";
            ++skipped;
            continue;
        }
        if (!save(folder, name, bytes))
            return 2;
        ++written;
    }
    std::ofstream out(fuzzFolder + "/storedrecords.dict", std::ios::binary | std::ios::trunc);
    out << dictionary;
    if (!out.flush())
        return 2;
    std::cout << written << " seeds written, " << skipped << " classes skipped\n";
    try {
        // Comes after the seeds and the dictionary, so a mistake in the demo's description does
        // not cost them.
        const int settingsFiles = writeSettingsFiles(fuzzFolder + "/corpus/settingsfile", fuzzFolder + "/../tools/demo");
        if (settingsFiles < 0)
            return 2;
        std::cout << settingsFiles << " settings files written\n";
    } catch (const kvo::tools::DescriptionError& error) {
        std::cerr << "the demo's script: " << error.what() << "\n";
        return 2;
    } catch (const kvo::Exception& error) {
        std::cerr << "settings files: " << narrow(error.getMessage() ? error.getMessage()->text : L"") << "\n";
        return 2;
    }
    return 0;
}
