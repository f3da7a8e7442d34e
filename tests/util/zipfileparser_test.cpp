// Walking the entries of a ZIP like a folder.
#include "kvo/exception.h"
#include "kvo/os/directoryparser.h"
#include "kvo/util/zipfile.h"
#include "kvo/util/zipfileparser.h"
#include "tests/util/archivetesthelpers.h"

#include <gtest/gtest.h>

using kvo::base::MemoryStream;
using kvo::base::SmartItem;
using kvo::os::DirectoryIterator;
using kvo::os::WindowsPath;
using kvo::util::RecursiveZipfileParser;
using kvo::util::Zipfile;
using kvo::util::ZipfileParser;

namespace {

SmartItem<Zipfile> archiveOf(const std::vector<std::wstring>& names)
{
    // This handle ends with the function while the returned archive is still read, so the archive
    // itself must keep the stream alive.
    SmartItem<MemoryStream> stream(new MemoryStream(4096));
    SmartItem<Zipfile> zip(new Zipfile(stream.get(), false));
    for (const std::wstring& name : names)
        ziptest::addEntry(*zip, name, "x");
    zip->finish();
    return zip;
}

// The names are added out of order, so the sorted lists expected below cannot come from the order
// of adding. subway.txt begins with the letters of the folder sub and would slip in if a root were
// compared as a mere prefix.
SmartItem<Zipfile> sampleArchive()
{
    return archiveOf({L"subway.txt", L"sub\\deep\\c.txt", L"a.txt", L"sub\\b.txt"});
}

} // namespace

TEST(ZipfileParsers, VisitEntriesByRootAndPattern)
{
    SmartItem<Zipfile> zip = sampleArchive();
    const struct {
        bool recursive;
        const wchar_t* root;
        const wchar_t* pattern;
        std::vector<std::wstring> expected;
    } cases[] = {
        {true, L"sub", L"*", {L"sub\\b.txt", L"sub\\deep\\c.txt"}},  // stops before subway.txt
        {true, L"", L"", {L"a.txt", L"sub\\b.txt", L"sub\\deep\\c.txt", L"subway.txt"}},
        {true, L"", L"c.*", {L"sub\\deep\\c.txt"}},
        {true, L"", L"*.xml", {}},
        {true, L"SUB", L"*", {}},  // containment compares exactly
        {false, L"", L"*", {L"a.txt", L"subway.txt", L"sub\\", L"sub\\deep\\"}},
        {false, L"sub", L"*.txt", {L"sub\\b.txt"}},  // the folder sub\deep does not match
        {false, L"sub", L"", {L"sub\\b.txt", L"sub\\deep\\"}},
    };
    for (const auto& c : cases) {
        // The two classes share only the base pointer; one takes its pattern as a WindowsPath, the
        // other as a plain string.
        kvo::os::DirectoryParser* parser = nullptr;
        if (c.recursive)
            parser = new RecursiveZipfileParser(zip.get(), WindowsPath(c.root), WindowsPath(c.pattern));
        else
            parser = new ZipfileParser(zip.get(), WindowsPath(c.root), c.pattern);
        EXPECT_EQ(archivetest::listAll(new DirectoryIterator(parser)), c.expected)
            << (c.recursive ? "recursive " : "flat ") << c.root << " / " << c.pattern;
    }
}

TEST(ZipfileParsers, EmptyArchiveGivesInvalidParsers)
{
    // With no entry to stand on, both parsers are invalid right after construction, before any
    // advance().
    SmartItem<Zipfile> zip = archiveOf({});
    EXPECT_FALSE(RecursiveZipfileParser(zip.get(), WindowsPath(), WindowsPath()).isValid());
    EXPECT_FALSE(ZipfileParser(zip.get(), WindowsPath(), L"*").isValid());
}

TEST(ZipfileParsers, EqualityFollowsZipfileAndPosition)
{
    SmartItem<Zipfile> zip = sampleArchive();
    RecursiveZipfileParser first(zip.get(), WindowsPath(), WindowsPath());
    RecursiveZipfileParser second(zip.get(), WindowsPath(), WindowsPath());
    // Two separate objects are equal when they stand at the same entry of the same archive. One
    // advance(), here from a.txt to sub\b.txt, ends that.
    EXPECT_TRUE(first.isEqual(second));
    second.advance();
    EXPECT_FALSE(first.isEqual(second));
    ZipfileParser flat(zip.get(), WindowsPath(), L"");
    // Comparing with the other kind of parser raises instead of giving false, even over the same
    // archive.
    EXPECT_THROW(first.isEqual(flat), kvo::FatalException);
}
