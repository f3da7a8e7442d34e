// tools/kvo_fuzz_seeds.cpp
//
// Writes the seeds of the stored-records fuzz target: one Array XML document per class the
// registered class factories make, each written by the code's own writers, and filled records of
// the classes whose sub-records the readers check (log items with their times, log histories and
// summaries in log file data and log handlers, image data, geometry records, dimension settings,
// CMM properties). A storable that is no Array is written as the element "object" of a plain Array;
// stored log data is written in its stored form. Beside the seeds it writes the fuzzer's dictionary:
// the class uid attribute of every registered class, as the documents spell it.
#include "fuzz/registeredclasses.h"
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
#include "kvo/base/parameters/numbers/dimensionsettings.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/storage/storable.h"
#include "kvo/base/storage/storablewindowspath.h"
#include "kvo/base/versioning/conversionhandler.h"
#include "kvo/dev/calib/bars/granitebarmeasurementdata.h"
#include "kvo/dev/calib/info/calibratingenvironmentinfo.h"
#include "kvo/dev/calib/probes/probeset.h"
#include "kvo/dev/calib/probes/probesetcollection.h"
#include "kvo/dev/calib/stepgauge/stepgaugeinfo.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurement.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementdata.h"
#include "kvo/dev/calib/stepgauge/stepgaugemeasurementtype.h"
#include "kvo/dev/calib/stepgauge/stepgaugeverification.h"
#include "kvo/dev/calib/stepgauge/stepgaugeverificationdata.h"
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
#include "kvo/math/vector3dbase.h"
#include "kvo/mch/cmm/capabilityctm.h"
#include "kvo/mch/cmm/cmmpropertiesctm.h"
#include "kvo/mch/cmm/servicectm.h"
#include "kvo/messages.h"
#include "kvo/util/arrayxml.h"
#include "kvo/versionnumber.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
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

std::string narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'-'
                   ? static_cast<char>(c)
                   : '_';
    return out;
}

std::string hex(uint32_t uid)
{
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(uid));
    return text;
}

// The document of the tree, or "" when it cannot be written or read back as the target reads it.
std::string documentOf(const SmartItem<Array>& root, std::string& problem)
{
    try {
        SmartItem<kvo::base::MemoryStream> out(new kvo::base::MemoryStream(1 << 16));
        kvo::VersionNumber written;
        kvo::util::writeArrayAsXml(written, 0, SmartItem<kvo::base::StreamBase>(out.get()), root);
        std::string bytes(out->getData(), static_cast<size_t>(out->getDataSize()));
        SmartItem<kvo::base::MemoryStream> in(new kvo::base::MemoryStream(bytes.size() + 16));
        in->write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        in->setPosition(0);
        const SmartItem<kvo::base::ConversionHandler> handler(new kvo::base::ConversionHandler(true, true));
        kvo::util::readArrayFromXml(SmartItem<kvo::base::StreamBase>(in.get()), 0, handler.get(), nullptr, nullptr);
        if (bytes.size() > MaximumSeedSize) {
            problem = "larger than " + std::to_string(MaximumSeedSize) + " bytes";
            return std::string();
        }
        return bytes;
    } catch (const kvo::Exception& error) {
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
    if (auto* array = dynamic_cast<Array*>(made))
        return SmartItem<Array>(array);
    if (auto* storable = dynamic_cast<kvo::base::Storable*>(made)) {
        SmartItem<kvo::base::Storable> held(storable);
        SmartItem<Array> root(new Array);
        root->addStorable(L"object", held, none);
        return root;
    }
    if (auto* data = dynamic_cast<kvo::base::StorableLogData*>(made)) {
        const std::unique_ptr<kvo::base::StorableLogData> owned(data);
        return owned->toArray();
    }
    return SmartItem<Array>();
}

// Log data as the framework attaches it to what it logs about a stored file.
kvo::base::LogDataArray* fileNames()
{
    SmartItem<Array> names(new Array);
    names->addWString(L"Filename", L"C:\\ProgramData\\Orlane for Talvor\\1.5\\1.5.0\\CMM.cmm", none);
    names->addWString(L"Internal Path", L"Settings\\cmm.xml", none);
    return new kvo::base::LogDataArray(names);
}

// A libFuzzer dictionary entry for the bytes of the text in UTF-16LE, as the seeds are written.
std::string dictionaryEntry(const std::string& name, const std::string& text)
{
    std::string entry = name + "=\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            entry += '\\';
        entry += c;
        entry += "\\x00";
    }
    return entry + "\"\n";
}

kvo::LogItem logItem(const wchar_t* comment)
{
    return kvo::LogItem(kvo::LogText(kvo::msg::InternalError, {}), KVO_HERE(kvo::FNC_clone, kvo::CLS_Cloneable),
                        kvo::LogType::Error, nullptr, kvo::LogImportance::Normal, comment);
}

SmartItem<kvo::math::Orientation3DCtm> orientation()
{
    SmartItem<kvo::math::Orientation3DCtm> record(new kvo::math::Orientation3DCtm);
    const wchar_t* const keys[] = {L"xa", L"ya", L"za"};
    for (int axis = 0; axis < 3; ++axis) {
        const kvo::math::Vector3DBase vector(axis == 0, axis == 1, axis == 2);
        record->addArray(keys[axis], SmartItem<Array>(kvo::math::Direction3DCtm::create(vector).get()), none);
    }
    record->setInitialized();
    return record;
}

// A collection as code equips one: a name generator and one element, the first, which a
// collection with default support makes its default.
void fill(kvo::base::Collection& collection, SmartItem<kvo::base::Element> element)
{
    collection.setNameGenerator(SmartItem<kvo::base::SimpleNameGenerator>(new kvo::base::SimpleNameGenerator));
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
    if (auto* collection = dynamic_cast<kvo::base::Collection*>(&made)) {
        fill(*collection, collection->createElement());
        return SmartItem<Array>(collection);
    }
    if (auto* facade = dynamic_cast<kvo::base::CollectionFacade*>(&made)) {
        SmartItem<kvo::base::Collection> inner(
            new kvo::base::Collection(facade->canBeEmpty(), facade->supportsDefault(), facade->getElementUid(), 0));
        fill(*inner, facade->createElement());
        SmartItem<Array> stored(new Array);
        stored->addArray(kvo::base::CollectionFacade::keyCollection(), SmartItem<Array>(inner.get()), none);
        facade->fromArray(*stored, false);
        return rootOf(facade);
    }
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
        SmartItem<calib::ProbeSetCollection> probeSets(new calib::ProbeSetCollection);
        const SmartItem<kvo::base::Element> probeSet = probeSets->createElement();
        run->setUsedProbeSet(SmartItem<calib::ProbeSet>(dynamic_cast<calib::ProbeSet*>(probeSet.get())));
        return rootOf(run);
    }
    return SmartItem<Array>();
}

// Records filled as the program fills them, under the names of their seeds.
std::vector<std::pair<std::string, std::function<SmartItem<Array>()>>> filledRecords()
{
    return {
        {"LogFileData-history",
         [] {
             SmartItem<kvo::base::LogHistory> history(new kvo::base::LogHistory(16));
             history->setName(L"History");
             history->addItem(logItem(L"first"), none);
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
        {"Displacement3DCtm-set",
         [] {
             SmartItem<kvo::math::Displacement3DCtm> record(new kvo::math::Displacement3DCtm);
             record->setDisplacement(kvo::math::Vector3DBase(3.0, 4.0, 0.0));
             return SmartItem<Array>(record.get());
         }},
        {"Orientation3DCtm-axes", [] { return SmartItem<Array>(orientation().get()); }},
        {"Pose3DCtm-set",
         [] {
             SmartItem<kvo::math::Pose3DCtm> record(new kvo::math::Pose3DCtm);
             SmartItem<kvo::math::Position3DCtm> position(new kvo::math::Position3DCtm);
             position->setVector(1.0, 2.0, 3.0);
             record->addArray(L"pos", SmartItem<Array>(position.get()), none);
             record->addArray(L"rot", SmartItem<Array>(orientation().get()), none);
             record->setInitialized();
             return SmartItem<Array>(record.get());
         }},
        {"DimensionSettingsElement-new",
         [] {
             kvo::base::DimensionSettingsCollection collection;
             return SmartItem<Array>(collection.createElement().get());
         }},
        {"CmmPropertiesCtm-filled",
         [] {
             SmartItem<kvo::mch::cmm::CmmPropertiesCtm> record(new kvo::mch::cmm::CmmPropertiesCtm);
             record->addDouble(L"Accuracy", 0.0025, none);
             record->addWString(L"Type", L"Rw220_A", none);
             record->addWString(L"SerialNumberSuffix", L"A123", none);
             SmartItem<Array> capability(new kvo::mch::cmm::CapabilityCtm);
             capability->addBool(L"Touch", true, none);
             capability->addBool(L"Video", false, none);
             record->addArray(L"Capability", capability, none);
             SmartItem<Array> service(new kvo::mch::cmm::ServiceCtm);
             service->addBool(L"Touch", false, none);
             service->addBool(L"Video", false, none);
             record->addArray(L"Service", service, none);
             record->addBool(L"TouchProbeAvailable", true, none);
             record->addBool(L"VideoAvailable", false, none);
             return SmartItem<Array>(record.get());
         }},
    };
}

bool save(const std::string& folder, const std::string& name, const std::string& bytes)
{
    std::ofstream out(folder + "/" + name + ".xml", std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: kvo_fuzz_seeds FOLDER DICTIONARY\n\nWrites a seed per class the registered factories "
                     "make, and filled records, into FOLDER (fuzz/corpus/storedrecords), and the class uids of "
                     "those classes as a libFuzzer dictionary into DICTIONARY (fuzz/storedrecords.dict).\n";
        return 1;
    }
    const std::string folder = argv[1];
    kvo::app::installer::startUp();
    int written = 0;
    int skipped = 0;
    std::set<std::string> names;
    std::string dictionary = "# The class uid attributes of the registered classes in UTF-16LE, written by "
                             "tools/kvo_fuzz_seeds.\n";
    for (const uint32_t uid : fuzz::registeredClassUids()) {
        std::unique_ptr<kvo::Identifiable> made(kvo::GlobalObjectFactory::make(uid, false));
        const std::string name = narrow(made->getClassName());
        dictionary += dictionaryEntry("uid_" + hex(uid), "uid=\"" + std::to_string(uid) + "\"");
        SmartItem<Array> root = rootOf(made.get());
        if (!root) {
            std::cerr << "skipped " << name << " (uid 0x" << hex(uid)
                      << "): neither an Array, nor a storable, nor log data\n";
            ++skipped;
            continue;
        }
        made.release();   // held by the tree now
        std::string problem;
        std::string bytes = documentOf(root, problem);
        if (bytes.empty()) {
            // A blank that cannot be stored as made: the same class as the program fills it.
            std::unique_ptr<kvo::Identifiable> blank(kvo::GlobalObjectFactory::make(uid, false));
            SmartItem<Array> filled;
            try {
                filled = blank ? filledBlank(*blank) : SmartItem<Array>();
            } catch (const kvo::Exception& error) {
                problem += "; not filled: " + narrow(error.getMessage() ? error.getMessage()->text : L"");
            }
            if (filled) {
                blank.release();   // held by the filled tree
                std::string again;
                bytes = documentOf(filled, again);
                if (bytes.empty())
                    problem += "; filled: " + again;
            }
        }
        if (bytes.empty()) {
            std::cerr << "skipped " << name << " (uid 0x" << hex(uid) << "): " << problem << "\n";
            ++skipped;
            continue;
        }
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
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << dictionary;
    if (!out.flush())
        return 2;
    std::cout << written << " seeds written, " << skipped << " classes skipped\n";
    return 0;
}
