/*
 * Checks how a FileFilter turns pairs of description and patterns into the texts a file dialog
 * needs. Entries keep the order in which they were added, and that order gives their index. The
 * default extension comes from the first pattern of one entry, while the joined text covers all of
 * them.
 */
#include "kvo/base/parameters/text/filefilter.h"

#include <gtest/gtest.h>

using kvo::base::FileFilter;

TEST(FileFilter, FiltersJoinEntriesForAFileDialog)
{
    FileFilter filter(L"Text", L"*.txt");
    filter.addFilter(L"All files", L"*.*");
    EXPECT_EQ(filter.getNumberOfFilters(), 2u);
    EXPECT_EQ(filter.getFilter(0), L"Text (*.txt)");
    EXPECT_EQ(filter.getFilter(1), L"All files (*.*)");
    // Two semicolons separate the entries, without spaces and without a trailing separator.
    EXPECT_EQ(filter.getFilters(), L"Text (*.txt);;All files (*.*)");
}

TEST(FileFilter, EmptyFilterAndIndexPastTheEndGiveEmptyTexts)
{
    const FileFilter filter;
    EXPECT_EQ(filter.getNumberOfFilters(), 0u);
    EXPECT_EQ(filter.getFilters(), L"");
    EXPECT_EQ(filter.getFilter(0), L"");
    EXPECT_EQ(filter.getDefaultExtension(0), L"");
}

TEST(FileFilter, DefaultExtensionIsTheFirstPatternWithoutItsWildcard)
{
    // The pattern text is cut at its first space and the leading asterisk is dropped, so "*.tar.gz
    // *.tgz" gives ".tar.gz". With a leading space the first pattern is empty, and so is the
    // result.
    const struct { const wchar_t* patterns; const wchar_t* extension; } cases[] = {
        {L"*.txt", L".txt"},
        {L"*.txt *.log", L".txt"},
        {L"*.tar.gz *.tgz", L".tar.gz"},
        {L"", L""},
        {L" *.txt", L""},
    };
    for (const auto& c : cases) {
        const FileFilter filter(L"Files", c.patterns);
        EXPECT_EQ(filter.getDefaultExtension(0), c.extension) << c.patterns;
    }
    const FileFilter filter(L"Text", L"*.txt");
    EXPECT_EQ(filter.getDefaultExtension(1), L"");
}

TEST(FileFilter, CopiesAreIndependent)
{
    FileFilter original(L"Text", L"*.txt");
    FileFilter copy(original);
    copy.addFilter(L"Logs", L"*.log");
    EXPECT_EQ(original.getNumberOfFilters(), 1u);
    // Assignment replaces the entries instead of appending: one plus two would give three.
    original = copy;
    EXPECT_EQ(original.getFilters(), L"Text (*.txt);;Logs (*.log)");
}

TEST(FileFilter, SharedDefaultFilterOffersAllFiles)
{
    const FileFilter& filter = FileFilter::getDefaultFilter();
    // The same object is returned on each call, by const reference, so callers share it and cannot
    // add entries.
    EXPECT_EQ(&filter, &FileFilter::getDefaultFilter());
    EXPECT_EQ(filter.getFilters(), L"All files (*.*)");
    EXPECT_EQ(filter.getUid(), 0x20072u);
    EXPECT_TRUE(filter.isSubclassOf(0x20072u));
    EXPECT_EQ(filter.getClassName(), L"FileFilter");
}
