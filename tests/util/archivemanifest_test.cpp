// The archive manifest in memory.
#include "kvo/base/array/array.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/base/storage/writer.h"
#include "kvo/iid.h"
#include "kvo/exception.h"
#include "kvo/util/archivemanifest.h"

#include <gtest/gtest.h>

using kvo::VersionNumber;
using kvo::util::ArchiveManifest;

TEST(ArchiveManifest, DataVersionOnlyRises)
{
    const struct {
        VersionNumber offered;
        VersionNumber kept;
    } cases[] = {
        {{1, 7, 1, 0}, {1, 7, 1, 0}},    // build 0 is the final release, above every build
        {{1, 7, 0, 200}, {1, 7, 1, 13}},
        {{1, 7, 1, 12}, {1, 7, 1, 13}},
        {{1, 7, 1, 14}, {1, 7, 1, 14}},
        {{2, 0, 0, 1}, {2, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        ArchiveManifest manifest;
        // Each case starts from 1.7.1-13, and an offer replaces it if it ranks higher. 1.7.0-200
        // loses at the third number, before its large build counts; 2.0.0-1 wins at the first.
        manifest.updateDataVrm(VersionNumber(1, 7, 1, 13));
        manifest.updateDataVrm(c.offered);
        EXPECT_EQ(manifest.getDataVrm().toWString(), c.kept.toWString()) << c.offered.toWString();
    }
}

TEST(ArchiveManifest, StartsWithoutSoftwareAndModules)
{
    ArchiveManifest manifest;
    EXPECT_TRUE(manifest.getUsedSoftware() == ArchiveManifest::getNullProductVersion());
    EXPECT_TRUE(manifest.getSavePath().toWString().empty());
    EXPECT_TRUE(manifest.getLastUpdate().empty());
    // Without a list there is nothing to look a module up in.
    EXPECT_THROW(manifest.getModuleVersion(2), kvo::FatalException);
    // Called for its side effect: it sets up the list, and from then on an unknown id such as
    // 12345 gives 0.0.0 instead of an exception.
    manifest.getModules();
    EXPECT_EQ(manifest.getModuleVersion(12345).toWString(), L"0.0.0");
    manifest.touch();  // the installer's own product version is all zero
    EXPECT_TRUE(manifest.getUsedSoftware() == ArchiveManifest::getNullProductVersion());
    EXPECT_THROW(manifest.getModuleVersion(2), kvo::FatalException);  // dropped by touch
}

TEST(ArchiveManifest, TextDumpHasOneLinePerField)
{
    ArchiveManifest manifest;
    manifest.updateDataVrm(VersionNumber(1, 7, 1, 13));
    kvo::base::SmartItem<kvo::base::WStringWriter> writer(new kvo::base::WStringWriter);
    manifest.toText(*writer);
    const std::wstring text = writer->getString();
    // With start position 0, rfind can match at the very beginning alone, so this tests how the
    // text starts.
    EXPECT_EQ(text.rfind(L"ArchiveManifest\r\nCreation Time: ", 0), 0u) << text;
    // The searched texts begin with a line break, so each field has to start a line of its own.
    EXPECT_NE(text.find(L"\r\nModification Time: "), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\r\nModules:\r\n"), std::wstring::npos) << text;
    // The version is written as three numbers with dots and the build behind a dash.
    EXPECT_NE(text.find(L"\r\nStored Target Data Version (STD): 1.7.1-13\r\n"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\r\nStored Current Data Version (SCD): "), std::wstring::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 2), L"\r\n");
}

namespace {

using kvo::base::Array;
using kvo::base::SmartItem;

// Walks by index, so the keys keep their stored order and the comparisons below check the order
// along with the names.
std::vector<std::wstring> keysOf(Array& array)
{
    std::vector<std::wstring> keys;
    for (unsigned i = 0; i < array.getSize(); ++i)
        keys.push_back(array.getId(i));
    return keys;
}

} // namespace

TEST(ArchiveManifest, StoredFormKeysAndRoundTrip)
{
    ArchiveManifest manifest;
    manifest.updateDataVrm(VersionNumber(1, 7, 1, 13));
    manifest.setSavePath(kvo::os::WindowsPath(L"C:\\Users\\u\\a.uopt"));
    SmartItem<Array> stored = manifest.toArray();
    // The installer's product version is all zero: no "usedSoftware".
    EXPECT_EQ(keysOf(*stored), (std::vector<std::wstring>{L"creationTime", L"modificationTime", L"modules", L"dataVrm",
                                                            L"scdVersion", L"savePath"}));
    // The creation time is stored as text here; the next test feeds the numeric form.
    EXPECT_EQ(stored->getType(L"creationTime"), kvo::base::ValueTypeCode::WString);
    // A version is stored as a nested array of four parts, not as the text "1.7.1-13".
    EXPECT_EQ(keysOf(*stored->getArray(L"dataVrm")),
              (std::vector<std::wstring>{L"version", L"release", L"modification", L"build"}));

    ArchiveManifest read;
    read.fromArray(*stored, false);
    EXPECT_EQ(read.getCreationTime().getTime(), manifest.getCreationTime().getTime());
    EXPECT_EQ(read.getDataVrm().toWString(), L"1.7.1-13");
    EXPECT_EQ(read.getSavePath().toWString(), L"C:\\Users\\u\\a.uopt");
    // The last update has no key in the stored form, so a manifest read back starts without one.
    EXPECT_TRUE(read.getLastUpdate().empty());
}

TEST(ArchiveManifest, ReadsOldAndOddForms)
{
    // Starts from a valid stored form and changes single keys, so the other keys stay readable.
    // The text form of creationTime is removed before the number is added under the same key.
    SmartItem<Array> stored = ArchiveManifest().toArray();
    stored->remove(L"creationTime", kvo::Iid::none());
    stored->remove(L"scdVersion", kvo::Iid::none());
    stored->addUInt(L"creationTime", 0u, kvo::Iid::none());  // packed local time 0
    SmartItem<Array> used(new Array);
    // Odd values do not make the reading fail: with 65536, an unknown phase name and 65535, the
    // product id, the phase and the first year read back as 0, while the ordinary end year 2024 is
    // kept.
    used->addUInt(L"moduleId", 65536u, kvo::Iid::none());
    used->addWString(L"developmentPhase", L"NoSuchPhase", kvo::Iid::none());
    used->addUInt(L"copyrightBeginYear", 65535u, kvo::Iid::none());
    used->addUInt(L"copyrightEndYear", 2024u, kvo::Iid::none());
    stored->addArray(L"usedSoftware", used, kvo::Iid::none());

    ArchiveManifest read;
    read.fromArray(*stored, false);
    // The number 0 is read as hour 0 of 1 January 1970.
    const kvo::AnsiTime& created = read.getCreationTime();
    EXPECT_EQ(created.getYear(), 1970);
    EXPECT_EQ(created.getMonth(), 1);
    EXPECT_EQ(created.getDay(), 1);
    EXPECT_EQ(created.getHour(), 0);
    EXPECT_EQ(read.getScdVersion().toWString(), read.getDataVrm().toWString());  // without "scdVersion"
    EXPECT_EQ(read.getUsedSoftware().getProductId(), 0);
    EXPECT_EQ(read.getUsedSoftware().getDevelopmentPhase(), 0);
    EXPECT_EQ(read.getUsedSoftware().getFirstYear(), 0);
    EXPECT_EQ(read.getUsedSoftware().getLastYear(), 2024);

    // Unlike scdVersion, which falls back to the data version, this key is required, so fromArray
    // raises once it is gone.
    stored->remove(L"modules", kvo::Iid::none());
    EXPECT_THROW(ArchiveManifest().fromArray(*stored, false), kvo::Exception);  // a key without default
}
