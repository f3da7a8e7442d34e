// Settings and records the code writes, each with one stored sub-record of another class, read
// through the installer's own paths and the records' getters: damaged data is a kvo::Exception or
// an unusable candidate, never the fatal exception.
#include "tests/app/installer/installertestsupport.h"
#include "tests/app/installer/userdatafixture.h"
#include "tests/xml/xmltesthelpers.h"

#include "kvo/ansitime.h"
#include "kvo/app/installer/installationwizard.h"
#include "kvo/app/installer/programentry.h"
#include "kvo/app/installer/settingsupgrade.h"
#include "kvo/app/installer/upgradecandidates.h"
#include "kvo/base/logs/imagemetadata.h"
#include "kvo/base/logs/logfiledata.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/messages.h"
#include "kvo/base/collections/collection.h"
#include "kvo/base/parameters/filteredlist.h"
#include "kvo/base/parameters/filteredlistparameter.h"
#include "kvo/base/parameters/numbers/dimensionsettings.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/base/storage/memorystream.h"
#include "kvo/base/uid.h"
#include "kvo/base/units/unit.h"
#include "kvo/cast.h"
#include "kvo/exception.h"
#include "kvo/logitem.h"
#include "kvo/loglocation.h"
#include "kvo/logtext.h"
#include "kvo/math/direction3dctm.h"
#include "kvo/math/displacement3dctm.h"
#include "kvo/math/orientation3dctm.h"
#include "kvo/math/pose3dctm.h"
#include "kvo/math/position3dctm.h"
#include "kvo/math/uid.h"
#include "kvo/math/vector3dbase.h"
#include "kvo/messages.h"
#include "kvo/util/arrayxml.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using installertest::ProductFolder;
using installertest::TargetFolder;
using installertest::UserDataTest;
using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;
namespace installer = kvo::app::installer;
namespace baseuid = kvo::base;

namespace {

// The two direct tests hand this path to findCandidates as the new installation; the wizard test
// gets its folder typed into a page instead.
const WindowsPath installation(L"C:\\Program Files\\Orlane for Talvor");
const kvo::Iid none = kvo::Iid::none();

// A log history with one item, whose time is an AnsiTimeCustomizable when stored.
SmartItem<kvo::base::LogFileData> logFile()
{
    // The history sits inside a sequence list, so the stored tree has two nested classes to
    // damage: the LogHistory itself and, deeper, the time of its one item. Without the item no
    // time would be written, and the first row of the damage table would find no uid to swap.
    SmartItem<kvo::base::LogHistory> history(new kvo::base::LogHistory(16));
    history->setName(L"History");
    history->addItem(kvo::LogItem(kvo::LogText(kvo::msg::InternalError, {}), KVO_HERE(kvo::FNC_clone, kvo::CLS_Cloneable),
                                  kvo::LogType::Error, nullptr, kvo::LogImportance::Normal, L"stored"),
                     none);
    SmartItem<kvo::base::LogFileData> file(new kvo::base::LogFileData);
    // A second SmartItem is made here from the raw pointer of the first, and both let go of the
    // object later. That works only because the count is kept in the object; the record builders
    // below return their results in the same way.
    file->addSequence(SmartItem<kvo::base::LogSequence>(history.get()));
    return file;
}

// Built from a plain AnsiTime, yet its row swaps an AnsiTimeCustomizable uid: that is the class
// the time has once stored.
SmartItem<kvo::base::Storable> imageData()
{
    return SmartItem<kvo::base::Storable>(new kvo::base::ImageMetaData(kvo::AnsiTime(1700000000)));
}

// What a damaged document carries beside the settings, and the class uid swapped in it.
struct Damage
{
    const char* name;
    // A factory and not a finished object, so each damaged file gets a tree of its own and no row
    // can change what another one stores.
    std::function<SmartItem<kvo::base::Storable>()> extra;
    // Must occur in the written extra, and not earlier in the settings around it, because only the
    // first occurrence in the whole document is swapped.
    uint32_t from;
    uint32_t to;
};

// The order matters to the wizard test, which takes the first row for the user options and the
// last for the CMM settings. The first two rows store the same log file but damage it at different
// depths: the item's time, then the history around it.
const std::vector<Damage>& damages()
{
    static const std::vector<Damage> table = {
        {"time of a stored log item", [] { return SmartItem<kvo::base::Storable>(logFile().get()); },
         baseuid::Uid::AnsiTimeCustomizable, baseuid::Uid::DimensionDisplayCtm},
        {"history of log file data", [] { return SmartItem<kvo::base::Storable>(logFile().get()); },
         baseuid::Uid::LogHistory, baseuid::Uid::ImageMetaData},
        {"creation time of image data", imageData, baseuid::Uid::AnsiTimeCustomizable,
         baseuid::Uid::DimensionDisplayCtm},
    };
    return table;
}

// The Array XML of the tree as the code writes it.
std::string storedXml(const SmartItem<Array>& root)
{
    // The writer gets a SmartItem of its own to this same stream, so the bytes can still be taken
    // from it after the write.
    SmartItem<kvo::base::MemoryStream> stream(new kvo::base::MemoryStream(1 << 16));
    kvo::VersionNumber version;
    kvo::util::writeArrayAsXml(version, 0, SmartItem<kvo::base::StreamBase>(stream), root);
    return xmltest::bytesOf(*stream);
}

// The same with the first class uid `from` replaced by `to`.
std::string storedWithUid(const SmartItem<Array>& root, uint32_t from, uint32_t to)
{
    const std::string written = storedXml(root);
    std::string bytes = written;
    // The search runs over raw UTF-16 bytes, so the text is encoded likewise. The leading space
    // and the closing quote make the match exact: with from = 12, neither uid="123" nor an
    // attribute whose name merely ends in uid is taken.
    const std::string old = xmltest::utf16(L" uid=\"" + std::to_wstring(from) + L"\"");
    const size_t at = bytes.find(old);
    // A missing uid fails the test but does not stop it: the bytes go back unchanged and the
    // caller carries on with an intact document, so later failures in the same row may only follow
    // from this one.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        bytes.replace(at, old.size(), xmltest::utf16(L" uid=\"" + std::to_wstring(to) + L"\""));
    return bytes;
}

SmartItem<Array> readXml(const std::string& bytes)
{
    SmartItem<kvo::base::MemoryStream> stream(new kvo::base::MemoryStream(bytes.size() + 16));
    stream->write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // Writing leaves the position behind the last byte; without going back to 0 the reader would
    // start at the end and find no document.
    stream->setPosition(0);
    return kvo::util::readArrayFromXml(SmartItem<kvo::base::StreamBase>(stream.get()), 0, nullptr, nullptr, nullptr);
}

// Runs the operation; a fatal exception fails the test, a kvo::Exception is reported.
bool raisesDamagedData(const std::function<void()>& operation, const std::string& what)
{
    // Handlers are tried in order, so the fatal one stands first and gets its exception even if
    // that is a kvo::Exception as well. It returns false, as a normal end does, but has failed the
    // test by then; callers that expect false therefore cannot pass over it. Exceptions of other
    // types leave this function.
    try {
        operation();
    } catch (const kvo::FatalException& fatal) {
        ADD_FAILURE() << what << ": the fatal exception";
        return false;
    } catch (const kvo::Exception&) {
        return true;
    }
    return false;
}

// The helpers start from the sound files addInstallation makes: read one entry, add the extra
// under the key "log", swap a uid in the XML and write the entry back. All else in the entry stays
// as it was, so a changed candidate state comes from the damage alone.
class DamagedSettings : public UserDataTest
{
public:
    // An archive entry replaced by the bytes given; the archive keeps its manifest.
    void replaceEntry(const WindowsPath& archivePath, const wchar_t* entry, const SmartItem<Array>& tree,
                      const Damage& damage) const
    {
        // Made before the archive is opened, so a uid that is not found is reported while the file
        // is still untouched.
        const std::string bytes = storedWithUid(tree, damage.from, damage.to);
        SmartItem<kvo::util::EncryptedZipArchive> archive(
            new kvo::util::EncryptedZipArchive(archivePath, kvo::util::Archive::Create, false));
        archive->setModuleId(2);
        const kvo::util::Archive::Stream stream = archive->open(WindowsPath(entry), 4);
        stream->write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        stream->close();
        archive->close();
    }

    // The tree of an archive's entry as the code wrote it.
    SmartItem<Array> readEntry(const WindowsPath& archivePath, const wchar_t* entry) const
    {
        SmartItem<kvo::util::EncryptedZipArchive> archive(
            new kvo::util::EncryptedZipArchive(archivePath, kvo::util::Archive::ReadOnly, false));
        SmartItem<Array> tree = archive->readArray(entry, 0, nullptr, nullptr, nullptr);
        // Closed before returning, because the damage helpers open the same file again at once to
        // write it. The tree is in memory by then and does not need the archive.
        archive->close();
        return tree;
    }

    // User options naming their settings file, with the damaged extra beside it.
    void damageUserOptions(const WindowsPath& folder, const Damage& damage) const
    {
        const WindowsPath options = folder + std::wstring(L"OfTv.uopt");
        SmartItem<Array> settings = readEntry(options, L"UserSettings.xml");
        settings->addStorable(L"log", damage.extra(), none);
        replaceEntry(options, L"UserSettings.xml", settings, damage);
    }

    // Takes the settings file itself, where damageUserOptions takes the folder and adds the file
    // name.
    void damageCmmSettings(const WindowsPath& file, const Damage& damage) const
    {
        SmartItem<Array> record = readEntry(file, L"cmm.xml");
        record->addStorable(L"log", damage.extra(), none);
        replaceEntry(file, L"cmm.xml", record, damage);
    }

    // Gives the state of the first candidate with exactly this folder, or 0 if there is none. A
    // state whose value is 0 could not be told from a missing candidate, so the count of
    // candidates is checked beside it.
    static int stateIn(const installer::UpgradeCandidates::List& candidates, const WindowsPath& folder)
    {
        for (const installer::UpgradeCandidate& candidate : candidates)
            if (candidate.getFolder() == folder)
                return candidate.getState();
        return 0;
    }
};

} // namespace

TEST_F(DamagedSettings, SubRecordsOfAnotherClassMakeCandidatesUnusableAndTheSearchGoesOn)
{
    for (const Damage& damage : damages()) {
        kvo::test::TempDir fresh;   // drive C of its own for each row
        const WindowsPath good = addInstallation(L"1.4\\1.4.0");
        const WindowsPath options = addInstallation(L"1.5\\1.5.0");
        const WindowsPath cmm = addInstallation(L"1.6\\1.6.0");
        damageUserOptions(options, damage);
        damageCmmSettings(cmm + std::wstring(L"CMM.cmm"), damage);

        installer::UpgradeCandidates::List found;
        // The lambda fills found, as the helper's result only tells whether an exception came.
        // Stopping here on an exception keeps the checks below from judging an empty list.
        ASSERT_FALSE(raisesDamagedData([&] { found = installer::UpgradeCandidates::findCandidates(installation); },
                                       damage.name))
            << damage.name;
        // Damaged installations stay in the list with a state of their own; they are not dropped,
        // and they do not hide the sound one.
        EXPECT_EQ(found.size(), 3u) << damage.name;
        EXPECT_EQ(stateIn(found, good), installer::UpgradeCandidate::Usable) << damage.name;
        // The options name the settings file, so when they cannot be read its place is unknown. In
        // the 1.6 folder the options are sound and lead to a settings file that is itself damaged,
        // hence the other state.
        EXPECT_EQ(stateIn(found, options), installer::UpgradeCandidate::LocationUnknown) << damage.name;
        EXPECT_EQ(stateIn(found, cmm), installer::UpgradeCandidate::Corrupt) << damage.name;
    }
}

TEST_F(DamagedSettings, OptionsDamagedAfterTheSearchFailTheUpgradeWithAnException)
{
    for (const Damage& damage : damages()) {
        kvo::test::TempDir fresh;
        const WindowsPath previous = addInstallation(L"1.4\\1.4.0");
        const installer::UpgradeCandidates::List found = installer::UpgradeCandidates::findCandidates(installation);
        ASSERT_EQ(found.size(), 1u);
        ASSERT_EQ(found[0].getState(), installer::UpgradeCandidate::Usable);
        // Must come after the search: the candidate then still says Usable, and the upgrade itself
        // is the first to meet the damage.
        damageUserOptions(previous, damage);
        EXPECT_TRUE(raisesDamagedData(
            [&] {
                installer::SettingsUpgrade::upgradeSettings(&found[0], installer::SettingsUpgrade::Use,
                                                            installer::SettingsUpgrade::Import,
                                                            WindowsPath(TargetFolder));
            },
            damage.name))
            << damage.name;
        // A failed upgrade must not leave an options file in the target folder, where it would
        // look like finished settings.
        EXPECT_FALSE(exists(WindowsPath(TargetFolder) + std::wstring(L"OfTv.uopt"))) << damage.name;
    }
}

namespace {

// A record the code builds, read back with one sub-record of another class, and the getter that
// meets it.
struct ReadBack
{
    const char* name;
    std::function<SmartItem<Array>()> record;
    // As with Damage, the first occurrence in the written record is swapped, so it must be the
    // sub-record that the row's getter reads.
    uint32_t from;
    uint32_t to;
    std::function<void(Array&)> use;
    // Last and with a default, so that rows may leave it out; only the filtered list row sets it.
    bool intactReads = true;   // false where no class of the system is of the kind the getter wants
};

SmartItem<Array> orientation()
{
    SmartItem<kvo::math::Orientation3DCtm> record(new kvo::math::Orientation3DCtm);
    const wchar_t* const keys[] = {L"xa", L"ya", L"za"};
    for (int axis = 0; axis < 3; ++axis) {
        // The comparisons give the unit vectors: axis 0 is (1, 0, 0), axis 1 is (0, 1, 0) and axis
        // 2 is (0, 0, 1). Three directions are stored but one uid is swapped, and the row asks for
        // axis 0, so it counts on "xa" being written first.
        kvo::math::Vector3DBase vector(axis == 0, axis == 1, axis == 2);
        record->addArray(keys[axis], SmartItem<Array>(kvo::math::Direction3DCtm::create(vector).get()), none);
    }
    record->setInitialized();
    return SmartItem<Array>(record.get());
}

} // namespace

TEST(DamagedRecords, GettersMeetingASubRecordOfAnotherClassRaiseAnException)
{
    using namespace kvo::math;
    // Plain Uid in this table is the one of kvo::math, through the using directive; the uids of
    // kvo::base need the baseuid alias.
    const std::vector<ReadBack> table = {
        {"displacement's direction",
         [] {
             SmartItem<Displacement3DCtm> record(new Displacement3DCtm);
             // The vector needs a length, here 5, to have a direction, (0.6, 0.8, 0), since that
             // sub-record is the one damaged.
             record->setDisplacement(Vector3DBase(3.0, 4.0, 0.0));
             return SmartItem<Array>(record.get());
         },
         Uid::Direction3DCtm, Uid::Position3DCtm,
         [](Array& read) {
             Vector3DBase vector;
             kvo::Cast::dynamicReferenceCast<Displacement3DCtm>(read).getDisplacement(vector);
         }},
        {"orientation's axis", orientation, Uid::Direction3DCtm, Uid::Position3DCtm,
         [](Array& read) { kvo::Cast::dynamicReferenceCast<Orientation3DCtm>(read).getAxis(0); }},
        {"pose's position",
         [] {
             SmartItem<Pose3DCtm> record(new Pose3DCtm);
             SmartItem<Position3DCtm> position(new Position3DCtm);
             position->setVector(1.0, 2.0, 3.0);
             record->addArray(L"pos", SmartItem<Array>(position.get()), none);
             record->addArray(L"rot", orientation(), none);
             record->setInitialized();
             return SmartItem<Array>(record.get());
         },
         Uid::Position3DCtm, Uid::Direction3DCtm,
         [](Array& read) {
             kvo::base::ParameterSet set;
             kvo::Cast::dynamicReferenceCast<Pose3DCtm>(read).fillParameterSet(kvo::base::ParameterOptions(true, true),
                                                                              set, none);
         }},
        {"dimension settings' display",
         [] {
             kvo::base::DimensionSettingsCollection collection;
             return SmartItem<Array>(collection.createElement().get());
         },
         baseuid::Uid::DimensionDisplayCtm, baseuid::Uid::AnsiTimeCustomizable,
         [](Array& read) {
             auto& element = kvo::Cast::dynamicReferenceCast<kvo::base::DimensionSettingsElement>(read);
             // The intact record must answer for all three quantities, while for the damaged one a
             // single raising call is enough.
             for (const int16_t quantity : {int16_t(1), int16_t(9), int16_t(12)})
                 element.getNominalUnit(quantity);
         }},
        {"filtered list parameter's list",
         [] {
             SmartItem<Array> values(new Array);
             SmartItem<kvo::base::AnsiTimeCustomizable> time(new kvo::base::AnsiTimeCustomizable);
             // The key is the one the parameter below reads. A time is no list, so getData raises
             // on the intact record too.
             values->addArray(L"list", SmartItem<Array>(time.get()), none);
             return values;
         },
         baseuid::Uid::AnsiTimeCustomizable, baseuid::Uid::DimensionDisplayCtm,
         [](Array& read) {
             kvo::base::FilteredListParameter parameter(L"list", L"List", kvo::base::ParameterOptions(true, true),
                                                        L"", L"", L"", nullptr);
             parameter.getData(read);
         },
         false},
    };
    for (const ReadBack& row : table) {
        const SmartItem<Array> original = row.record();
        // Read back as written, the getter works.
        const SmartItem<Array> intact = readXml(storedXml(original));
        ASSERT_TRUE(intact) << row.name;
        // With intactReads true no exception may come; with false a kvo::Exception must. A fatal
        // one fails either way.
        EXPECT_EQ(raisesDamagedData([&] { row.use(*intact); }, row.name), !row.intactReads) << row.name;

        SmartItem<Array> damaged;
        // Reading must succeed although the class is wrong: the mismatch may only show when the
        // getter asks for the sub-record, which is what the last check of the loop tests.
        ASSERT_FALSE(raisesDamagedData([&] { damaged = readXml(storedWithUid(original, row.from, row.to)); },
                                       row.name))
            << row.name;
        ASSERT_TRUE(damaged) << row.name;
        EXPECT_TRUE(raisesDamagedData([&] { row.use(*damaged); }, row.name)) << row.name;
    }
}

TEST_F(DamagedSettings, APlantedDamagedOptionsFileLeavesTheInstallationGoingOn)
{
    installer::test::Payload payload;
    payload.addFile("readme.txt", "Read me.\r\n", "readme.txt");
    payload.setScriptLines("enableUpgradeOfTvScenarios = true\n");
    const std::string setup = payload.build(KVO_INSTALLER_EXE);
    const WindowsPath previous = addInstallation(L"1.4\\1.4.0");
    damageUserOptions(addInstallation(L"1.6\\1.6.0"), damages().front());
    const WindowsPath corrupt = addInstallation(L"1.3\\1.3.0") + std::wstring(L"CMM.cmm");
    damageCmmSettings(corrupt, damages().back());
    // The usable settings are the newest, so they are preselected whatever the page shows first.
    setTime(corrupt, 1500000000);
    setTime(previous + std::wstring(L"CMM.cmm"), 1700000000);

    // Asks for the wizard anew each time, as there is none before the installer has made it or
    // after it has gone.
    const auto onPage = [](int id) {
        installer::InstallationWizard* wizard = installer::test::findWizard();
        return wizard && wizard->currentId() == id;
    };
    std::vector<int> pages;
    installer::test::Driver driver;
    // The steps are set up before runInstaller, which returns only when the wizard is done. They
    // hold references to pages and payload, so both must outlive that call.
    driver
        .when([&]() { return onPage(2); },
              [&]() {
                  installer::InstallationWizard* wizard = installer::test::findWizard();
                  wizard->currentPage()->findChild<QLineEdit*>()->setText(QString::fromStdWString(
                      installer::test::windowsPathOf(payload.dir().file("target")).toWString()));
                  wizard->button(QWizard::NextButton)->click();
              })
        .when([&]() { return onPage(3); },
              [&]() {
                  pages.push_back(3);
                  installer::test::findWizard()->button(QWizard::NextButton)->click();
              })
        .when([&]() { return onPage(7); },
              [&]() {
                  pages.push_back(7);
                  installer::test::findWizard()->button(QWizard::FinishButton)->click();
              });
    EXPECT_EQ(installer::runInstaller({"setup"}, installer::test::windowsPathOf(setup)), 0);
    EXPECT_TRUE(driver.finished());
    // Page 2 is not recorded. Exactly one 3 and then one 7 shows that the damaged candidates
    // neither ended the wizard early nor brought a page back.
    EXPECT_EQ(pages, (std::vector<int>{3, 7}));
    // The usable candidate, the newest, was taken over.
    EXPECT_EQ(readBytes(WindowsPath(TargetFolder) + std::wstring(L"CMM.cmm")),
              readBytes(previous + std::wstring(L"CMM.cmm")));
}
