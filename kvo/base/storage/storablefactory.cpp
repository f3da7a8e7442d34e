/*
 * Turns a class uid into a new default object and lists the version records of the library's
 * classes. A uid is first mapped to an enumerator through a table with one slot per uid, and a
 * switch then runs the matching constructor. The version records take a separate path: they are
 * built once, in rising version order, and stay in one vector for the life of the process.
 * initializeLibrary hands the creating function and the records to their global registries, each
 * at most once. Nothing ties the two tables together, so a new class has to be entered in each one
 * that concerns it.
 */
#include "kvo/base/storage/storablefactory.h"

#include "kvo/base/settings/ansitimecustomizable.h"
#include "kvo/base/array/array.h"
#include "kvo/base/versioning/basetransitions.h"
#include "kvo/base/parameters/boolparameter.h"
#include "kvo/base/parameters/colorparameter.h"
#include "kvo/base/settings/colorctm.h"
#include "kvo/base/logs/defaultloghandler.h"
#include "kvo/base/logs/imagemetadata.h"
#include "kvo/base/logs/logfiledata.h"
#include "kvo/base/logs/logsequence.h"
#include "kvo/base/settings/licenseagreementsettings.h"
#include "kvo/base/settings/regionaloptions.h"
#include "kvo/base/parameters/text/charparameter.h"
#include "kvo/base/parameters/separatorparameter.h"
#include "kvo/base/settings/cronexpression.h"
#include "kvo/base/collections/collection.h"
#include "kvo/base/collections/simplenamegenerator.h"
#include "kvo/base/parameters/text/filefilter.h"
#include "kvo/base/parameters/text/stringparameter.h"
#include "kvo/base/parameters/text/wcharparameter.h"
#include "kvo/base/parameters/text/windowsdirectoryparameter.h"
#include "kvo/base/parameters/text/windowsfileparameter.h"
#include "kvo/base/parameters/text/wstringparameter.h"
#include "kvo/base/logs/storablelogdata.h"
#include "kvo/base/storage/storablewindowspath.h"
#include "kvo/base/settings/structured.h"
#include "kvo/base/parameters/numbers/doubleparameter.h"
#include "kvo/base/parameters/numbers/intparameter.h"
#include "kvo/base/parameters/numbers/longparameter.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/numbers/shortparameter.h"
#include "kvo/base/parameters/numbers/ucharparameter.h"
#include "kvo/base/parameters/numbers/uintparameter.h"
#include "kvo/base/parameters/numbers/ulongparameter.h"
#include "kvo/base/parameters/psetparameter.h"
#include "kvo/base/parameters/customizableparameter.h"
#include "kvo/base/parameters/filteredlistparameter.h"
#include "kvo/base/parameters/filteredlist.h"
#include "kvo/base/parameters/numbers/dimensionctm.h"
#include "kvo/base/parameters/numbers/dimensionsettings.h"
#include "kvo/base/uid.h"
#include "kvo/base/versioning/versiontransition.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/globalobjectfactory.h"

#include <array>
#include <new>
#include <vector>

namespace kvo::base {

namespace {

// Both ends are inclusive and unsigned. The type matters in create, where one comparison covers
// both ends of the range. A creatable class with a uid above LastUid needs LastUid raised first,
// or its table slot would lie outside the array.
constexpr uint32_t FirstUid = 0x20002;
constexpr uint32_t LastUid = 0x20090;
// Equals the upper half of the uids above: 0x20002 >> 16 and 0x20090 >> 16 both give 2.
constexpr int LibraryNumber = 2;

// One value per way of constructing an object, stored in a byte so that the table stays small. The
// order here carries no meaning and differs from that of the table entries. A new creatable class
// needs three additions: a value here, an entry in constructionTable and a case in
// StorableFactory::create. With the entry or the case left out, create returns null for its uid.
enum class Construction : uint8_t {
    None,
    LogDataArray,
    StorableWindowsPath,
    Structured,
    TranslationTable,
    AnsiTimeCustomizable,
    RegionalOptions,
    LicenseAgreementSettings,
    ColorFCtm,
    ColorCtm,
    CronExpression,
    Collection,
    SimpleNameGenerator,
    CharParameter,
    StringParameter,
    WindowsFileParameter,
    WCharParameter,
    WStringParameter,
    WindowsDirectoryParameter,
    BoolParameter,
    ColorParameter,
    SeparatorParameter,
    DoubleParameter,
    IntParameter,
    LongParameter,
    ParameterSet,
    ShortParameter,
    UCharParameter,
    UIntParameter,
    ULongParameter,
    DefaultLogHandler,
    LogHistory,
    LogSummary,
    LogFileData,
    LogInteractive,
    ImageMetaData,
    PSetParameter,
    CustomizableParameter,
    FilteredListParameter,
    FilteredListData,
    DimensionCtm,
    DimensionDisplayCtm,
    DimensionSettingsElement,
    DimensionSettingsCollection,
};

// Indexed by uid - FirstUid, so a lookup costs no search.
const std::array<Construction, LastUid - FirstUid + 1>& constructionTable()
{
    // The lambda runs once, on the first call, and the language guards that initialization against
    // concurrent callers. Afterwards the table is constant and can be read without a lock.
    static const auto table = [] {
        // 0x20090 - 0x20002 + 1 gives 143 slots, numbered 0 to 142.
        std::array<Construction, LastUid - FirstUid + 1> cases{};
        // Slots not assigned below keep None, which create answers with null. That is how a uid
        // can lie inside the range and still not be creatable.
        cases.fill(Construction::None);
        // The index is not checked by operator[], so each uid named here must lie between FirstUid
        // and LastUid. Two entries with the same uid would not be reported either: the later one
        // would win.
        cases[Uid::StorableWindowsPath - FirstUid] = Construction::StorableWindowsPath;
        cases[Uid::Structured - FirstUid] = Construction::Structured;
        cases[Uid::LogDataArray - FirstUid] = Construction::LogDataArray;
        cases[Uid::TranslationTable - FirstUid] = Construction::TranslationTable;
        cases[Uid::AnsiTimeCustomizable - FirstUid] = Construction::AnsiTimeCustomizable;
        cases[Uid::RegionalOptions - FirstUid] = Construction::RegionalOptions;
        cases[Uid::LicenseAgreementSettings - FirstUid] = Construction::LicenseAgreementSettings;
        cases[Uid::ColorFCtm - FirstUid] = Construction::ColorFCtm;
        cases[Uid::ColorCtm - FirstUid] = Construction::ColorCtm;
        cases[Uid::CronExpression - FirstUid] = Construction::CronExpression;
        cases[Uid::Collection - FirstUid] = Construction::Collection;
        cases[Uid::SimpleNameGenerator - FirstUid] = Construction::SimpleNameGenerator;
        cases[Uid::CharParameter - FirstUid] = Construction::CharParameter;
        cases[Uid::StringParameter - FirstUid] = Construction::StringParameter;
        cases[Uid::WindowsFileParameter - FirstUid] = Construction::WindowsFileParameter;
        cases[Uid::WCharParameter - FirstUid] = Construction::WCharParameter;
        cases[Uid::WStringParameter - FirstUid] = Construction::WStringParameter;
        cases[Uid::WindowsDirectoryParameter - FirstUid] = Construction::WindowsDirectoryParameter;
        cases[Uid::BoolParameter - FirstUid] = Construction::BoolParameter;
        cases[Uid::ColorParameter - FirstUid] = Construction::ColorParameter;
        cases[Uid::SeparatorParameter - FirstUid] = Construction::SeparatorParameter;
        cases[Uid::DoubleParameter - FirstUid] = Construction::DoubleParameter;
        cases[Uid::IntParameter - FirstUid] = Construction::IntParameter;
        cases[Uid::LongParameter - FirstUid] = Construction::LongParameter;
        cases[Uid::ParameterSet - FirstUid] = Construction::ParameterSet;
        cases[Uid::ShortParameter - FirstUid] = Construction::ShortParameter;
        cases[Uid::UCharParameter - FirstUid] = Construction::UCharParameter;
        cases[Uid::UIntParameter - FirstUid] = Construction::UIntParameter;
        cases[Uid::ULongParameter - FirstUid] = Construction::ULongParameter;
        cases[Uid::DefaultLogHandler - FirstUid] = Construction::DefaultLogHandler;
        cases[Uid::LogHistory - FirstUid] = Construction::LogHistory;
        cases[Uid::LogSummary - FirstUid] = Construction::LogSummary;
        cases[Uid::LogFileData - FirstUid] = Construction::LogFileData;
        cases[Uid::LogInteractive - FirstUid] = Construction::LogInteractive;
        cases[Uid::ImageMetaData - FirstUid] = Construction::ImageMetaData;
        cases[Uid::PSetParameter - FirstUid] = Construction::PSetParameter;
        cases[Uid::CustomizableParameter - FirstUid] = Construction::CustomizableParameter;
        cases[Uid::FilteredListParameter - FirstUid] = Construction::FilteredListParameter;
        cases[Uid::FilteredListData - FirstUid] = Construction::FilteredListData;
        cases[Uid::DimensionCtm - FirstUid] = Construction::DimensionCtm;
        cases[Uid::DimensionDisplayCtm - FirstUid] = Construction::DimensionDisplayCtm;
        cases[Uid::DimensionSettingsElement - FirstUid] = Construction::DimensionSettingsElement;
        cases[Uid::DimensionSettingsCollection - FirstUid] = Construction::DimensionSettingsCollection;
        return cases;
    }();
    return table;
}

// Builds the records in rising version order, and within one version in rising sub-number order.
// Each uid has one Birth record, which stands before its other records. Birth and Read records
// carry no callback, while each Transition names one. A new record belongs where its version
// places it, and its sub-number must differ from those already used here for the same version.
std::vector<VersionTransition> buildTransitionTable()
{
    using T = VersionTransition;
    const TransitionCallback emptyStep = &BaseTransitions::emptyStep;
    const TransitionCallback impossibleStep = &BaseTransitions::impossibleStep;

    std::vector<VersionTransition> table;
    // Exactly the number of records added below: 33 first births and 83 more. The vector therefore
    // grows without moving its elements; another count would still work, at the cost of a
    // reallocation or some unused room.
    table.reserve(116);

    // The position in this list decides the sub-number, so the list must not be sorted or have a
    // uid inserted in the middle. 0x20002 gets 1, 0x20037 gets 3 although its uid is larger than
    // many that follow, and 0x2000F at the end gets 33.
    static const int firstBirths[] = {
        0x20002, 0x20003, 0x20037, 0x2003A, 0x20004, 0x2003C, 0x2004F, 0x20050, 0x20051, 0x20005, 0x2004C,
        0x20046, 0x20006, 0x20040, 0x20007, 0x20042, 0x20038, 0x20009, 0x20008, 0x20044, 0x2000A, 0x2003B,
        0x2005B, 0x2005A, 0x20012, 0x2000B, 0x20035, 0x2000C, 0x2000D, 0x2000E, 0x20010, 0x20011, 0x2000F,
    };
    int sub = 1;
    for (int uid : firstBirths)
        table.emplace_back(T::Birth, uid, VersionNumber(0, 81, 0, 0), sub++);

    // Leaving out the callback stores a null one, which is what the Birth and Read records below
    // do.
    auto add = [&table](int kind, int uid, VersionNumber vrm, int recordSub, TransitionCallback callback = nullptr) {
        table.emplace_back(kind, uid, vrm, recordSub, callback);
    };
    // One record per build, all alike.
    auto addBuilds = [&add](int kind, int uid, uint8_t v, uint8_t r, uint8_t m, std::initializer_list<uint8_t> builds,
                            int recordSub) {
        for (uint8_t build : builds)
            add(kind, uid, VersionNumber(v, r, m, build), recordSub);
    };

    add(T::Birth, 0x20053, {0, 82, 0, 0}, 1);
    add(T::Birth, 0x2005C, {0, 83, 0, 0}, 1);
    add(T::Birth, 0x2006C, {0, 83, 0, 0}, 2);
    add(T::Birth, 0x2003D, {1, 0, 0, 0}, 1);
    add(T::Birth, 0x2006F, {1, 0, 0, 0}, 2);
    add(T::Birth, 0x20070, {1, 0, 0, 0}, 3);
    // Sub-numbers need not begin at 1 in this table: this record has 2, and the next two have 4
    // and 6, each alone in its version here.
    add(T::Birth, 0x20073, {1, 2, 0, 1}, 2);
    add(T::Birth, 0x20075, {1, 2, 0, 23}, 4);
    add(T::Birth, 0x20077, {1, 3, 0, 40}, 6);
    add(T::Transition, 0x20040, {1, 3, 0, 86}, 1, emptyStep);
    add(T::Birth, 0x20078, {1, 3, 0, 99}, 1);
    addBuilds(T::Read, 0x20012, 1, 3, 0, {121, 122, 123, 124}, 1);
    add(T::Birth, 0x20079, {1, 3, 0, 131}, 1);
    addBuilds(T::Read, 0x20012, 1, 3, 0, {153, 154, 155, 156, 157, 158, 159}, 3);
    add(T::Transition, 0x20079, {1, 3, 0, 181}, 1, &BaseTransitions::splitLicenseModule);
    add(T::Read, 0x20037, {1, 3, 0, 214}, 2);
    add(T::Transition, 0x2000F, {1, 3, 0, 224}, 1, impossibleStep);
    add(T::Read, 0x20012, {1, 4, 0, 25}, 3);
    add(T::Transition, 0x2000F, {1, 4, 0, 27}, 1, &BaseTransitions::addEmptyAllowed);
    add(T::Read, 0x2005C, {1, 4, 0, 137}, 1);
    add(T::Transition, 0x20079, {1, 4, 1, 23}, 1, &BaseTransitions::setLicenseReleaseState);
    add(T::Birth, 0x20087, {1, 4, 1, 105}, 1);
    addBuilds(T::Read, 0x20087, 1, 4, 1, {109, 111, 113, 115}, 1);
    // One callback serves three uids at the same version, so the sub-numbers 1, 2 and 3 keep the
    // records distinct.
    add(T::Transition, 0x20073, {1, 5, 0, 33}, 1, &BaseTransitions::renameLogItemKeys);
    add(T::Transition, 0x20040, {1, 5, 0, 33}, 2, &BaseTransitions::renameLogItemKeys);
    add(T::Transition, 0x20042, {1, 5, 0, 33}, 3, &BaseTransitions::renameLogItemKeys);
    addBuilds(T::Read, 0x20012, 1, 6, 0, {67, 69, 71, 73, 83, 85, 87, 89}, 1);
    addBuilds(T::Read, 0x2005C, 1, 6, 1, {9, 11, 13, 15, 17, 25}, 2);
    add(T::Read, 0x2004C, {1, 6, 1, 76}, 1);
    add(T::Transition, 0x20073, {1, 6, 1, 81}, 1, emptyStep);
    add(T::Transition, 0x20040, {1, 6, 1, 81}, 2, emptyStep);
    add(T::Transition, 0x20042, {1, 6, 1, 81}, 3, emptyStep);
    add(T::Read, 0x2004C, {1, 6, 1, 177}, 1);
    add(T::Birth, 0x2008E, {1, 6, 1, 253}, 1);
    add(T::Birth, 0x2008F, {1, 6, 1, 255}, 1);
    // The highest uid in the records, equal to LastUid.
    add(T::Birth, 0x20090, {1, 6, 2, 19}, 1);
    add(T::Read, 0x2005C, {1, 6, 2, 85}, 1);
    add(T::Read, 0x20012, {1, 6, 2, 93}, 1);
    // Odd builds only: 143, 145 and so on to 159, nine records. The counter is a uint8_t, so a
    // limit of 255 would never end the loop: 255 + 2 wraps to 1.
    for (uint8_t build = 143; build <= 159; build += 2)
        add(T::Read, 0x2004C, {1, 6, 2, build}, 1);
    // Eleven records, for the odd builds 41 to 61.
    for (uint8_t build = 41; build <= 61; build += 2)
        add(T::Read, 0x20012, {1, 7, 0, build}, 2);
    add(T::Read, 0x20012, {1, 7, 0, 171}, 3);
    return table;
}

// Two flags, because the steps can fail apart: if building the records throws, the factory stays
// registered and a later call tries the records again. Neither flag is locked, so calls of
// initializeLibrary must not overlap.
bool factoryRegistered = false;
bool tableRegistered = false;

} // namespace

// Lives until the end of the process: the registry keeps pointers to the records.
std::vector<VersionTransition>& getTransitionTable()
{
    // Built on the first call, so it is also ready for code that runs during static
    // initialization. Callers get a reference they can change, but once the records are registered
    // none may be added or removed: a reallocation or a shift would leave the registry's pointers
    // on the wrong memory.
    static std::vector<VersionTransition> table = buildTransitionTable();
    return table;
}

// When memory for the object runs out, new (std::nothrow) yields null without running the
// constructor, so the caller sees the same result as for an unknown uid. An exception thrown by a
// constructor, or while its arguments are made, still reaches the caller.
kvo::Identifiable* StorableFactory::create(uint32_t uid)
{
    const uint32_t index = uid - FirstUid;  // below the range wraps to a large number
    // One test rejects both sides: 0x20001 wraps to 0xFFFFFFFF and 0x20091 gives 143, both above
    // the last index, 142. It has to come before the table is indexed.
    if (index > LastUid - FirstUid)
        return nullptr;
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a value without a case.
    switch (constructionTable()[index]) {
    case Construction::LogDataArray:
        return new (std::nothrow) LogDataArray();
    case Construction::StorableWindowsPath:
        return new (std::nothrow) StorableWindowsPath();
    case Construction::Structured:
        return new (std::nothrow) Structured();
    case Construction::TranslationTable:
        return new (std::nothrow) TranslationTable();
    case Construction::AnsiTimeCustomizable:
        return new (std::nothrow) AnsiTimeCustomizable();
    case Construction::RegionalOptions:
        return new (std::nothrow) RegionalOptions();
    case Construction::LicenseAgreementSettings:
        return new (std::nothrow) LicenseAgreementSettings();
    case Construction::ColorFCtm:
        return new (std::nothrow) ColorFCtm();
    case Construction::ColorCtm:
        return new (std::nothrow) ColorCtm();
    case Construction::CronExpression:
        return new (std::nothrow) CronExpression();
    // The cast may shift the pointer to the chosen base, but a null from a failed allocation stays
    // null.
    case Construction::Collection:
        // Through its settings-object side: the Identifiable the reader casts from.
        return static_cast<Customizable*>(new (std::nothrow) Collection());
    case Construction::SimpleNameGenerator:
        return new (std::nothrow) SimpleNameGenerator();
    // This and the other text parameters are given explicit arguments, whereas the numeric ones
    // further down use their default constructors.
    case Construction::CharParameter:
        return new (std::nothrow) CharParameter(L"", L"", true, true, L"", L"", L"", ' ', 0, SmartItem<Array>());
    case Construction::StringParameter:
        return new (std::nothrow) StringParameter(L"", L"", true, true, L"", L"", L"", std::string(),
                                                  StringParameterBase::NoLimit, false, 0, SmartItem<Array>());
    case Construction::WindowsFileParameter:
        return new (std::nothrow) WindowsFileParameter(L"", L"", true, true, L"", L"", L"", 2, 0, std::wstring(),
                                                       FileFilter::getDefaultFilter(), 0, false, false, false, false,
                                                       kvo::os::WindowsPath());
    case Construction::WCharParameter:
        return new (std::nothrow) WCharParameter(L"", L"", true, true, L"", L"", L"", L' ', 0, SmartItem<Array>());
    case Construction::WStringParameter:
        return new (std::nothrow) WStringParameter(L"", L"", true, true, L"", L"", L"", std::wstring(),
                                                   StringParameterBase::NoLimit, false, 0, SmartItem<Array>());
    case Construction::WindowsDirectoryParameter:
        return new (std::nothrow) WindowsDirectoryParameter(L"", L"", true, true, L"", L"", L"", std::wstring(), 1,
                                                            kvo::os::WindowsPath());
    case Construction::BoolParameter:
        return new (std::nothrow) BoolParameter(L"", L"", true, true, L"", L"", L"", L"false", L"true", false);
    case Construction::ColorParameter:
        return new (std::nothrow) ColorParameter(L"", L"", true, true, L"", L"", L"", Color(0, 0, 0));
    case Construction::SeparatorParameter:
        return new (std::nothrow) SeparatorParameter(L"", L"", true);
    case Construction::DoubleParameter:
        return new (std::nothrow) DoubleParameter();
    case Construction::IntParameter:
        return new (std::nothrow) IntParameter();
    case Construction::LongParameter:
        return new (std::nothrow) LongParameter();
    case Construction::ParameterSet:
        return new (std::nothrow) ParameterSet();
    case Construction::ShortParameter:
        return new (std::nothrow) ShortParameter();
    case Construction::UCharParameter:
        return new (std::nothrow) UCharParameter();
    case Construction::UIntParameter:
        return new (std::nothrow) UIntParameter();
    case Construction::ULongParameter:
        return new (std::nothrow) ULongParameter();
    case Construction::DefaultLogHandler:
        return new (std::nothrow) DefaultLogHandler();
    case Construction::LogHistory:
        return new (std::nothrow) LogHistory(2000);
    case Construction::LogSummary:
        return new (std::nothrow) LogSummary(2000);
    case Construction::LogFileData:
        return new (std::nothrow) LogFileData();
    case Construction::LogInteractive:
        return new (std::nothrow) LogInteractive(2000);
    case Construction::ImageMetaData:
        return new (std::nothrow) ImageMetaData();
    case Construction::PSetParameter:
        return new (std::nothrow) PSetParameter();
    case Construction::CustomizableParameter:
        return new (std::nothrow) CustomizableParameter();
    case Construction::FilteredListParameter:
        return new (std::nothrow) FilteredListParameter();
    case Construction::FilteredListData:
        return new (std::nothrow) FilteredListData();
    case Construction::DimensionCtm:
        return new (std::nothrow) DimensionCtm();
    case Construction::DimensionDisplayCtm:
        return new (std::nothrow) DimensionDisplayCtm();
    case Construction::DimensionSettingsElement:
        return new (std::nothrow) DimensionSettingsElement();
    // As with Collection, the chosen base decides which address the caller receives, and null
    // stays null.
    case Construction::DimensionSettingsCollection:
        // Through its stored-object side: the Identifiable the reader casts from.
        return static_cast<Storable*>(new (std::nothrow) DimensionSettingsCollection());
    case Construction::None:
        break;
    }
    // Reached only for None, a uid in the range that has no constructor here.
    return nullptr;
}

// Safe to repeat one call after another: the flags skip what has already been handed over.
void initializeLibrary()
{
    if (!factoryRegistered) {
        // Set before the call, so a registration that throws is not attempted again.
        factoryRegistered = true;
        GlobalObjectFactory::registerPredefinedFactory(&StorableFactory::create, LibraryNumber);
    }
    // Fetched outside the test below, so the records exist after each successful call.
    std::vector<VersionTransition>& table = getTransitionTable();
    if (!tableRegistered) {
        // Marked first: a table the registry refused is not offered again.
        tableRegistered = true;
        // Passes the address of the vector's own elements and their count, 116, not a copy.
        VersionTransitionRegistry::registerTransitions(table.data(), static_cast<unsigned>(table.size()));
    }
}

} // namespace kvo::base
