// The archive manifest in memory.
#include "kvo/base/writer.h"
#include "kvo/exception.h"
#include "kvo/util/archivemanifest.h"

#include <gtest/gtest.h>

using kvo::VersionNumber;
using kvo::util::ArchiveManifest;

// Each case starts from a fresh manifest raised to 1.7.1-13, so the order of the cases does not
// matter. An offered 1.7.1-12 leaves build 13 in place, while 1.7.1-14 replaces it.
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
        manifest.updateDataVrm(VersionNumber(1, 7, 1, 13));
        manifest.updateDataVrm(c.offered);
        // The versions are compared as text, so a failure prints both in readable form together
        // with the offered one.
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
    // The result is dropped on purpose: the call itself brings the module list into being, after
    // which an unknown module number answers 0.0.0 instead of raising.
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
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // check; any other text gives npos.
    EXPECT_EQ(text.rfind(L"ArchiveManifest\r\nCreation Time: ", 0), 0u) << text;
    EXPECT_NE(text.find(L"\r\nModification Time: "), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\r\nModules:\r\n"), std::wstring::npos) << text;
    // The line breaks on both sides pin the whole line, so neither a longer label nor text after
    // the version would match.
    EXPECT_NE(text.find(L"\r\nStored Target Data Version (STD): 1.7.1-13\r\n"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\r\nStored Current Data Version (SCD): "), std::wstring::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 2), L"\r\n");
}
