// The install-script model: classes by uid, library registration, stored and text forms.
#include "kvo/app/install/installfile.h"
#include "kvo/app/install/installlibrary.h"
#include "kvo/app/install/installlink.h"
#include "kvo/app/install/installscript.h"
#include "kvo/base/array/array.h"
#include "kvo/base/versioning/versiontransition.h"
#include "kvo/base/versioning/versiontransitionregistry.h"
#include "kvo/exception.h"
#include "kvo/globalobjectfactory.h"
#include "kvo/identifiable.h"
#include "kvo/util/archive.h"
#include "tests/base/arraytestsupport.h"
#include "tests/support/peakmemory.h"
#include "tests/support/readoutcome.h"
#include "tests/support/tempdir.h"
#include "tests/util/ziptesthelpers.h"
#include "tests/xml/xmltesthelpers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace kvo::app::install;
using kvo::base::Array;
using kvo::base::SmartItem;

namespace {

// Pins down how install links, files and scripts are created by uid and read from two kinds of
// Array: the stored form, with typed values and nested lists, and the text form, where each value
// is a string and lists are separated by commas. Small helpers build such arrays, and the tests
// vary one key at a time. Links are checked for their alternative set and destination categories,
// scripts for how they combine their links. The last test writes an archive and measures the
// memory used to read it back.
const kvo::Iid none = kvo::Iid::none();

// The formatted message without the never-translate marker.
std::wstring messageOf(const kvo::LogItemBase& item)
{
    std::wstring text = item.getText();
    // Only one leading marker is taken off; the check for an empty text keeps the index valid.
    if (!text.empty() && text[0] == L'\xE000')
        text.erase(0, 1);
    return text;
}

SmartItem<Array> listOf(const std::vector<std::wstring>& texts)
{
    SmartItem<Array> list(new Array);
    for (const std::wstring& text : texts)
        list->addWString(text, none);
    return list;
}

// The stored form of a link, written by hand as an older writer might have left it.
SmartItem<Array> storedLink(bool withDestinations, bool withAlternatives)
{
    // Has neither nameAlternative nor alternativePresent, so tests that read this array also see
    // the defaults for these keys.
    SmartItem<Array> array(new Array);
    array->addWString(L"arguments", L"/run", none);
    array->addWString(L"description", L"Starts it", none);
    if (withDestinations)
        array->addArray(L"destinations", listOf({L"$${PROGRAMS}\\App"}), none);
    if (withAlternatives)
        array->addArray(L"destinationsAlternative", listOf({L"$${DESKTOP}"}), none);
    array->addWString(L"file", L"app.exe", none);
    array->addWString(L"iconFile", L"app.ico", none);
    array->addUInt(L"iconIndex", 3, none);
    array->addWString(L"name", L"App", none);
    array->addWString(L"workingDirectory", L"bin", none);
    // The uid under which createObject makes an InstallLink.
    array->setStorableUid(0x340001);
    return array;
}

SmartItem<Array> textLink(const std::wstring& alternativePresent, const std::wstring& destinations,
                          const std::wstring& alternatives)
{
    // Leaves out the optional keys, such as targets, iconIndex and description. Tests that need
    // them add them to the returned array.
    SmartItem<Array> array(new Array);
    array->addWString(L"name", L"App", none);
    array->addWString(L"nameAlternative", L"App 2.1", none);
    array->addWString(L"file", L"app.exe", none);
    array->addWString(L"destinations", destinations, none);
    array->addWString(L"destinationsAlternative", alternatives, none);
    array->addWString(L"alternativePresent", alternativePresent, none);
    return array;
}

SmartItem<InstallLink> linkFromText(const SmartItem<Array>& text)
{
    // An exception from fromTextArray passes through to the test, so this helper is for arrays
    // that hold the required keys.
    SmartItem<InstallLink> link(new InstallLink);
    link->fromTextArray(*text);
    return link;
}

} // namespace

TEST(InstallLibrary, CreateObjectMakesTheThreeConcreteClassesAndNothingElse)
{
    const struct { uint32_t uid; const wchar_t* name; } cases[] = {
        {0x340001, L"InstallLink"}, {0x340002, L"InstallFile"}, {0x340004, L"InstallScript"}};
    for (const auto& c : cases) {
        // createObject returns a plain pointer that the caller owns.
        std::unique_ptr<kvo::Identifiable> object(createObject(static_cast<int>(c.uid)));
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(object->getUid(), c.uid);
        EXPECT_EQ(object->getClassName(), c.name);
        EXPECT_TRUE(object->isSubclassOf(c.uid));
        EXPECT_TRUE(object->isSubclassOf(0x20013)) << "a Storable";
        // InstallLink and InstallFile share the base class 0x340003, while InstallScript does not
        // have it among its bases.
        EXPECT_EQ(object->isSubclassOf(0x340003), c.uid != 0x340004) << c.name;
    }
    EXPECT_EQ(createObject(0x340003), nullptr);   // abstract
    EXPECT_EQ(createObject(0x340005), nullptr);
    EXPECT_EQ(createObject(0x20013), nullptr);
    // InstallFile does not offer a clone: the call gives null instead of a copy.
    EXPECT_EQ(SmartItem<InstallFile>(new InstallFile)->createClone().get(), nullptr);
}

TEST(InstallLibrary, InitializeTwiceRegistersTheFactoryAndThreeBirthRecordsOnce)
{
    initializeLibrary();
    EXPECT_NO_THROW(initializeLibrary());

    std::unique_ptr<kvo::Identifiable> script(kvo::GlobalObjectFactory::make(0x340004, false));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->getClassName(), L"InstallScript");
    // With false as second argument, a class that cannot be made comes back as null, here the
    // abstract base.
    EXPECT_EQ(kvo::GlobalObjectFactory::make(0x340003, false), nullptr);

    unsigned count = 0;
    const kvo::base::VersionTransition* table = getVersionTransitions(count);
    ASSERT_EQ(count, 3u);
    // The table's order is file, link, script, which is not the order of the uids. The loop also
    // expects the sub-numbers 1, 2 and 3 in that order.
    const uint32_t uids[] = {0x340002, 0x340001, 0x340004};
    for (unsigned i = 0; i < count; ++i) {
        EXPECT_EQ(table[i].getKind(), kvo::base::VersionTransition::Birth);
        EXPECT_EQ(static_cast<uint32_t>(table[i].getClassUid()), uids[i]);
        EXPECT_EQ(table[i].getVrm(), kvo::VersionNumber(0, 80, 0, 0));
        EXPECT_EQ(table[i].getSub(), static_cast<int>(i + 1));
        EXPECT_FALSE(table[i].hasCallback());
        kvo::VersionNumber referenceVrm, vrm;
        // Asks the registry and not the table, so this shows that the records were really
        // registered. Only the second version it fills in is checked.
        kvo::base::VersionTransitionRegistry::getMaximumVrm(static_cast<int>(uids[i]), false, referenceVrm, vrm);
        EXPECT_EQ(vrm, kvo::VersionNumber(0, 80, 0, 0));
    }
}

TEST(InstallLibrary, InfoEntryHasItsNameAndA32CharacterHexPassword)
{
    EXPECT_EQ(std::wstring(getInfoEntryName()), L"__info__");
    const std::vector<char> password = getInfoEntryPassword();
    // Stops here on a wrong size. As each of the 32 characters must be a hexadecimal digit, there
    // is no terminating zero among them.
    ASSERT_EQ(password.size(), 32u);
    // The cast is needed because isxdigit is undefined for negative values other than EOF, and
    // char may be signed.
    for (char c : password)
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << c;
}

TEST(InstallLink, StoredWithoutDestinationsFailsWithoutAlternativesReadsEmpty)
{
    InstallLink link;
    // The alternatives are there and the normal destinations are not, so the error can only come
    // from the required list.
    const kvo::Exception error = kvo::test::thrownBy([&] { link.fromArray(*storedLink(false, true), false); });
    EXPECT_EQ(messageOf(error), L"Item 'destinations' not found.");

    // Uses the same link that just failed to read, so a failed read must not spoil a later one.
    link.fromArray(*storedLink(true, false), false);
    EXPECT_EQ(link.getDestinations(false), (std::vector<std::wstring>{L"$${PROGRAMS}\\App"}));
    EXPECT_EQ(link.getArguments(), L"/run");
    EXPECT_EQ(link.getIconIndex(), 3);
    EXPECT_FALSE(link.isAlternativePresent());   // default "false"
    EXPECT_EQ(link.getName(true), L"App");       // nameAlternative defaults to empty
    EXPECT_TRUE(link.getDestinations(true).empty());
}

TEST(InstallLink, ReadingAgainReplacesTheListsInsteadOfAddingToThem)
{
    InstallLink link;
    link.fromArray(*storedLink(true, true), false);
    link.fromArray(*storedLink(true, true), false);
    // Adding to the list would give 2 here, as the stored form holds one destination and is read
    // twice.
    EXPECT_EQ(link.getDestinations(false).size(), 1u);
}

TEST(InstallLink, AlternativePresentDecidesNameAndDestinations)
{
    // The words true, yes and on count in the letter cases tried here; the digit 1 and an empty
    // text do not.
    const struct { const wchar_t* present; bool alternative; } cases[] = {
        {L"TRUE", true}, {L"yes", true}, {L"On", true}, {L"1", false}, {L"", false}, {L"false", false}};
    for (const auto& c : cases) {
        const SmartItem<InstallLink> link = linkFromText(textLink(c.present, L"$${PROGRAMS}\\A", L"$${DESKTOP}"));
        EXPECT_EQ(link->isAlternativePresent(), c.alternative) << c.present;
        // The name falls back to the normal one when there is no alternative.
        EXPECT_EQ(link->getName(true), c.alternative ? L"App 2.1" : L"App") << c.present;
        EXPECT_EQ(link->getName(false), L"App") << c.present;
        // Destinations do not fall back as the name does: without an alternative the list is
        // empty, although the text form names $${DESKTOP}.
        EXPECT_EQ(link->getDestinations(true),
                  c.alternative ? std::vector<std::wstring>{L"$${DESKTOP}"} : std::vector<std::wstring>{})
            << c.present;
        EXPECT_EQ(link->getDestinations(false), std::vector<std::wstring>{L"$${PROGRAMS}\\A"}) << c.present;
    }
}

TEST(InstallLink, DestinationCategoryComesFromTheLeadingPlaceholderOnly)
{
    // program group, desktop, start menu, other
    const struct { const wchar_t* destination; int counts[4]; } cases[] = {
        {L"$${DESKTOP}", {0, 1, 0, 0}},
        {L"$${COMMON_DESKTOP}\\Tools", {0, 1, 0, 0}},
        {L"$${PROGRAMS}\\Orlane", {1, 0, 0, 0}},
        {L"$${COMMON_PROGRAMS}", {1, 0, 0, 0}},
        {L"$${STARTMENU}", {0, 0, 1, 0}},
        {L"$${COMMON_STARTMENU}\\X", {0, 0, 1, 0}},
        {L"X\\$${DESKTOP}", {0, 0, 0, 1}},
        {L"$${desktop}", {0, 0, 0, 1}},   // letter case counts
        {L"$${SENDTO}", {0, 0, 0, 1}},
        {L"C:\\Links", {0, 0, 0, 1}},
    };
    // Each row has one destination, so exactly one of its four counters is 1. For
    // $${COMMON_DESKTOP}\Tools that is the desktop counter, and X\$${DESKTOP} counts as other
    // because the placeholder is not at the start.
    for (const auto& c : cases) {
        const SmartItem<InstallLink> link = linkFromText(textLink(L"false", c.destination, L""));
        int counts[4] = {0, 0, 0, 0};
        link->countCategories(false, counts[0], counts[1], counts[2], counts[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(counts[i], c.counts[i]) << c.destination << " counter " << i;
        // The getters return the whole destination with its subfolder, not just the placeholder,
        // and an empty text when the category does not occur.
        EXPECT_EQ(link->getProgramGroupDestination(false), c.counts[0] ? c.destination : L"") << c.destination;
        EXPECT_EQ(link->getDesktopDestination(false), c.counts[1] ? c.destination : L"") << c.destination;
        EXPECT_EQ(link->getStartMenuDestination(false), c.counts[2] ? c.destination : L"") << c.destination;
        EXPECT_EQ(link->containsProgramGroupDestination(false), c.counts[0] == 1) << c.destination;
        EXPECT_EQ(link->containsDesktopDestination(false), c.counts[1] == 1) << c.destination;
    }
}

TEST(InstallLink, GettersTakeTheFirstDestinationOfTheirCategoryInListOrder)
{
    const SmartItem<InstallLink> link =
        linkFromText(textLink(L"yes", L"X,$${DESKTOP}\\a,$${PROGRAMS}\\p,$${COMMON_DESKTOP}\\b", L" $${DESKTOP}"));
    // Two entries are of the desktop category, \a and \b. The earlier one wins, even though an
    // entry of the category other stands before it.
    EXPECT_EQ(link->getDesktopDestination(false), L"$${DESKTOP}\\a");
    EXPECT_EQ(link->getProgramGroupDestination(false), L"$${PROGRAMS}\\p");
    EXPECT_EQ(link->getStartMenuDestination(false), L"");
    // Split without trimming: the blank makes it a destination of the category other.
    EXPECT_EQ(link->getDestinations(true), std::vector<std::wstring>{L" $${DESKTOP}"});
    EXPECT_FALSE(link->containsDesktopDestination(true));
}

TEST(InstallLink, TextFormReadsOptionalKeysAndTrimsTargets)
{
    SmartItem<Array> text = textLink(L"false", L"", L"");
    // Blanks around the names go away and the repeated main collapses in the set, which leaves two
    // targets from three entries.
    text->addWString(L"targets", L" main , extra,main", none);
    // An empty number text is accepted and read as 0.
    text->addWString(L"iconIndex", L"", none);
    const SmartItem<InstallLink> link = linkFromText(text);
    EXPECT_EQ(link->getTargets(), (std::set<std::wstring>{L"main", L"extra"}));
    EXPECT_EQ(link->getIconIndex(), 0);
    EXPECT_EQ(link->getDescription(), L"");
    EXPECT_EQ(link->getWorkingDirectory().toWString(), L"");
    // An empty text is no destination, not one empty destination of the category other.
    EXPECT_TRUE(link->getDestinations(false).empty());

    // The old item is removed first so that the array holds a single iconIndex.
    text->remove(L"iconIndex", none);
    text->addWString(L"iconIndex", L"7", none);
    EXPECT_EQ(linkFromText(text)->getIconIndex(), 7);

    // Unlike the keys above, file is required, and the error names it.
    text->remove(L"file", none);
    InstallLink missing;
    EXPECT_EQ(messageOf(kvo::test::thrownBy([&] { missing.fromTextArray(*text); })), L"Item 'file' not found.");
}

TEST(InstallFile, AttributesTextGivesReadOnlyOnlyForALowerCaseR)
{
    // A lower-case r anywhere in the text decides: "hidden,readonly" gives 2 through its second
    // word. Without one the result is 8, also for an empty text and for a capital R.
    const struct { const wchar_t* text; int attributes; } cases[] = {
        {L"rw", 2}, {L"", 8}, {L"R", 8}, {L"hidden,readonly", 2}, {L"w", 8}};
    for (const auto& c : cases) {
        SmartItem<Array> text(new Array);
        text->addWString(L"source", L"FILE00001", none);
        text->addWString(L"destination", L"$${PROGRAM_FILES}\\App\\app.exe", none);
        text->addWString(L"attributes", c.text, none);
        InstallFile file;
        file.fromTextArray(*text);
        EXPECT_EQ(file.getAttributes(), c.attributes) << c.text;
        EXPECT_EQ(file.getSource().toWString(), L"FILE00001");
        EXPECT_EQ(file.getDestination(), L"$${PROGRAM_FILES}\\App\\app.exe");
    }
}

TEST(InstallScript, HasAlternativeWithoutLinksNeedsBothFolders)
{
    const struct { const wchar_t* directory; const wchar_t* alternative; bool expected; } cases[] = {
        {L"$${PROGRAM_FILES}\\App", L"$${PROGRAM_FILES}\\App 2.1", true},
        {L"$${PROGRAM_FILES}\\App", L"", false},
        {L"", L"D:\\App", false},
        {L"", L"", false},
    };
    for (const auto& c : cases) {
        // Starting from the stored form of a fresh script supplies the required keys, so that only
        // the two folders differ between rows.
        SmartItem<Array> stored = InstallScript().toArray();
        stored->setWString(L"directory", c.directory, none);
        stored->setWString(L"directoryAlternative", c.alternative, none);
        InstallScript script;
        script.fromArray(*stored, false);
        EXPECT_EQ(script.hasAlternative(), c.expected) << c.directory << " | " << c.alternative;
        // The alternative folder is returned as stored, even when empty; it does not fall back to
        // the normal one, as the second row shows.
        EXPECT_EQ(script.getDirectory(true).toWString(), c.alternative);
    }
}

TEST(InstallScript, WithLinksHasAlternativeWhenOneLinkHasIt)
{
    SmartItem<Array> stored = InstallScript().toArray();
    // Both folders are set, which would be enough for an alternative if the script had no links.
    stored->setWString(L"directory", L"A", none);
    stored->setWString(L"directoryAlternative", L"B", none);
    SmartItem<Array> links = stored->getArray(L"links");
    // The list gets its own SmartItem on the link, as the one returned by linkFromText ends with
    // this statement.
    links->addStorable(SmartItem<kvo::base::Storable>(linkFromText(textLink(L"no", L"$${DESKTOP}", L"")).get()), none);
    InstallScript script;
    script.fromArray(*stored, false);
    EXPECT_FALSE(script.hasAlternative());   // the folders do not count once there are links

    // The link is added after the script was read and is still seen below, because script and
    // stored array share one list.
    links->addStorable(SmartItem<kvo::base::Storable>(
                           linkFromText(textLink(L"yes", L"", L"$${COMMON_STARTMENU}\\S,Other")).get()),
                       none);
    EXPECT_TRUE(script.hasAlternative());
    int counts[4] = {0, 0, 0, 0};
    script.countLinkCategories(true, counts[0], counts[1], counts[2], counts[3]);
    // The first link has no alternative and adds nothing. The second has $${COMMON_STARTMENU}\S
    // and Other, which gives one start menu entry and one of the category other.
    EXPECT_EQ(std::vector<int>(counts, counts + 4), (std::vector<int>{0, 0, 1, 1}));
    EXPECT_TRUE(script.hasLinkDestinations());
}

TEST(InstallScript, LinkDestinationsCountBothSetsAndAnyCategory)
{
    InstallScript script;
    EXPECT_FALSE(script.hasLinkDestinations());
    script.getLinks()->addStorable(
        SmartItem<kvo::base::Storable>(linkFromText(textLink(L"false", L"", L"$${DESKTOP}")).get()), none);
    EXPECT_FALSE(script.hasLinkDestinations());   // alternatives not present
    // Somewhere belongs to the category other and the normal destinations are empty, so one
    // alternative of any category is enough.
    script.getLinks()->addStorable(
        SmartItem<kvo::base::Storable>(linkFromText(textLink(L"true", L"", L"Somewhere")).get()), none);
    EXPECT_TRUE(script.hasLinkDestinations());
}

TEST(InstallScript, AnElementOfAnotherClassAmongTheLinksIsFatal)
{
    InstallScript script;
    // The list accepts any Storable; the wrong class is noticed only when the links are counted.
    script.getLinks()->addStorable(SmartItem<kvo::base::Storable>(new InstallFile), none);
    int a = 0, b = 0, c = 0, d = 0;
    // Caught by its own type, so the test passes only for a FatalException. FAIL leaves the test
    // if nothing was thrown.
    try {
        script.countLinkCategories(false, a, b, c, d);
        FAIL() << "no fatal exception";
    } catch (const kvo::FatalException& error) {
        EXPECT_EQ(messageOf(error), L"Internal error.");
    }
}

TEST(InstallScript, StoredFormKeepsEveryFieldAndSharesTheLists)
{
    SmartItem<Array> stored = InstallScript().toArray();
    EXPECT_EQ(stored->getStorableUid(), 0x340004u);
    std::vector<std::wstring> keys;
    for (unsigned i = 0; i < stored->getSize(); ++i)
        keys.push_back(stored->getId(i));
    // Comparing vectors checks the order of the keys as well as their names.
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"moduleId", L"agreement", L"directory", L"directoryAlternative",
                                               L"files", L"links", L"caption", L"enableUpgradeOfTvScenarios"}));
    stored->setInt(L"moduleId", 2, none);
    stored->setWString(L"agreement", L"Terms", none);
    stored->setWString(L"caption", L"Orlane for Talvor", none);
    stored->setBool(L"enableUpgradeOfTvScenarios", true, none);
    // This key may be absent: the read below succeeds and getDirectory(true) gives an empty text.
    stored->remove(L"directoryAlternative", none);

    InstallScript script;
    script.fromArray(*stored, false);
    EXPECT_EQ(script.getModuleId(), 2);
    EXPECT_TRUE(script.hasAgreement());
    EXPECT_EQ(script.getAgreement(), L"Terms");
    EXPECT_EQ(script.getCaption(), L"Orlane for Talvor");
    EXPECT_TRUE(script.isUpgradeEnabled());
    EXPECT_EQ(script.getDirectory(true).toWString(), L"");
    // Compares pointers, not contents: the script must hold the very list of the stored array.
    EXPECT_EQ(script.getFiles().get(), stored->getArray(L"files").get());

    // In contrast to directoryAlternative, caption is required, so reading now fails and names the
    // key.
    stored->remove(L"caption", none);
    InstallScript missing;
    EXPECT_EQ(messageOf(kvo::test::thrownBy([&] { missing.fromArray(*stored, false); })),
              L"Item 'caption' not found.");
}

// A payload whose script entry announces 4 GiB - 1 elements in each of eight empty Arrays and then
// holds 16 MiB of blanks, which deflate to almost nothing: read as the installer reads its script,
// in a child process of its own, it holds far less than the announced counts would reserve.
TEST(InstallScript, CountsAnnouncedByThePayloadEntryReserveNoMoreThanItHolds)
{
    initializeLibrary();
    kvo::test::TempDir dir;
    const kvo::os::WindowsPath payload = ziptest::windowsPathOf(dir.file("payload.zip"));
    {
        // Lives in a block of its own, so that this archive object is gone before the payload is
        // opened for reading.
        SmartItem<kvo::util::ZipArchive> archive(
            new kvo::util::ZipArchive(payload, kvo::util::Archive::Create, getInfoEntryPassword(), false));
        std::wstring text = L"<data ver=\"1.7.1-13\" scd=\"1.7.1-13\" root=\"1\">";
        for (int address = 1; address <= 8; ++address)
            text += L"<arr addr=\"" + std::to_wstring(address) + L"\" size=\"4294967295\"/>";
        // 8 Mi blanks at two bytes each in UTF-16 make the 16 MiB. Inside a comment they add no
        // data to the arrays.
        text += L"<!--" + std::wstring(8 * 1024 * 1024, L' ') + L"--></data>";
        // The length 2 is given for the byte order mark, which announces little-endian UTF-16 and
        // has to precede the text.
        const std::string bytes = std::string("\xFF\xFE", 2) + xmltest::utf16(text);
        const kvo::util::Archive::Stream entry = archive->open(getInfoEntryName(), 4);
        entry->write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        entry->close();
    }
    const kvo::test::PeakMemory read = kvo::test::measurePeakMemory(
        [&payload] {
            return kvo::test::outcomeOf([&payload] {
                // The archive is opened inside the measured function, so its memory counts towards
                // the peak.
                SmartItem<kvo::util::ZipArchive> archive(
                    new kvo::util::ZipArchive(payload, kvo::util::Archive::ReadOnly, false));
                archive->setPassword(getInfoEntryPassword());
                const SmartItem<Array> stored = archive->readArray(getInfoEntryName(), 0, nullptr, nullptr, nullptr);
                SmartItem<InstallScript> script(new InstallScript);
                script->fromArray(*stored, true);
                // Reached only if nothing throws. The outcome expected below is a refusal, so this
                // text would show that the document was taken.
                return std::string("read");
            });
        },
        100 * 1024 * 1024);
    EXPECT_EQ(read.failure, "");
    EXPECT_EQ(read.outcome, "refused: Unable to construct data. / Incompatible data version.");
    // Even at one byte per element, a single announced count would need almost 4 GiB and all eight
    // almost 32 GiB. A limit of 100 MiB leaves room for the 16 MiB of text but not for reserving
    // by count.
    EXPECT_LE(read.peakBytes, 100u * 1024 * 1024);
}
