/*
 * Checks that StorableWindowsPath holds a full path in memory but stores it relative to the folder
 * of its path provider when it lies below that folder. The tests set a provider and a path, or
 * read a stored Array, then compare the held path with the one toArray writes. They also cover
 * cloning, ordering and the lifetime of the provider. The two provider classes give the same
 * folder and differ only in whether they are reference-counted bodies.
 */
#include "kvo/base/array/array.h"
#include "kvo/base/parameters/text/pathprovider.h"
#include "kvo/base/storage/storablewindowspath.h"
#include "kvo/base/uid.h"
#include "kvo/exception.h"

#include <gtest/gtest.h>

using kvo::base::Array;
using kvo::base::PathProvider;
using kvo::base::SmartItem;
using kvo::base::Storable;
using kvo::base::StorableWindowsPath;
using kvo::os::WindowsPath;

namespace {

// The path is handed a PathProvider pointer but also keeps a counted reference to the same object,
// so a usable provider needs both bases.
class DataFolder : public kvo::base::SmartWeakBodyTmpl<kvo::os::Mutex>, public PathProvider
{
public:
    WindowsPath getBasePath() override { return WindowsPath(L"C:\\Data"); }
};

class NotABody : public PathProvider
{
public:
    WindowsPath getBasePath() override { return WindowsPath(L"C:\\Data"); }
};

std::wstring storedPath(StorableWindowsPath& path)
{
    SmartItem<Array> array = path.toArray();
    // This is EXPECT and not ASSERT because the fatal form can only be used in functions that
    // return void.
    EXPECT_EQ(array->getStorableUid(), kvo::base::Uid::StorableWindowsPath);
    return array->getWString(L"path");
}

} // namespace

TEST(StorableWindowsPath, KeepsPathsBelowTheProviderRelativeInTheStoredForm)
{
    SmartItem<DataFolder> provider(new DataFolder);
    const struct { const wchar_t* set; bool placed; const wchar_t* held; const wchar_t* stored; } cases[] = {
        {L"sub\\file.txt", true, L"C:\\Data\\sub\\file.txt", L"sub\\file.txt"},
        {L"D:\\x.txt", false, L"D:\\x.txt", L"D:\\x.txt"},          // another drive stays absolute
        {L"", false, L"", L""},
        {L"..\\up.txt", true, L"C:\\up.txt", L"C:\\up.txt"},  // no common folder: stored absolute
    };
    for (const auto& c : cases) {
        StorableWindowsPath path;
        // There is no path yet that could be placed, so the answer is false. A new object for each
        // case keeps the earlier paths out.
        EXPECT_FALSE(path.setPathProvider(provider.get()));
        EXPECT_EQ(path.setPath(WindowsPath(c.set)), c.placed) << c.set;
        EXPECT_EQ(path.getPath().toWString(), c.held) << c.set;
        EXPECT_EQ(storedPath(path), c.stored) << c.set;
    }
}

TEST(StorableWindowsPath, WithoutProviderHoldsAndStoresARelativePathUnchanged)
{
    // With no folder to resolve against, the path stays relative in memory too.
    StorableWindowsPath path(WindowsPath(L"sub\\file.txt"));
    EXPECT_EQ(path.getPath().toWString(), L"sub\\file.txt");
    EXPECT_EQ(storedPath(path), L"sub\\file.txt");
}

TEST(StorableWindowsPath, ReadsBackBelowTheProviderAndTheCopySharesIt)
{
    SmartItem<DataFolder> provider(new DataFolder);
    Array array;
    array.addWString(L"path", L"a\\b.txt", kvo::Iid::none());
    StorableWindowsPath path;
    // The provider is set before fromArray, so the stored "a\\b.txt" can be resolved against
    // C:\\Data.
    path.setPathProvider(provider.get());
    path.fromArray(array, true);
    EXPECT_EQ(path.getPath().toWString(), L"C:\\Data\\a\\b.txt");

    SmartItem<Storable> copy = path.clone();
    auto pair = static_cast<StorableWindowsPath&>(*copy).getPathProvider();
    // Both halves of the pair point to the same object: the clone shares the provider and does not
    // copy it.
    EXPECT_EQ(pair.first, provider.get());
    EXPECT_EQ(pair.second.get(), provider.get());
    EXPECT_EQ(copy->compare(path), 0);
}

TEST(StorableWindowsPath, SettingAProviderLeavesAnAbsolutePathAlone)
{
    SmartItem<DataFolder> provider(new DataFolder);
    StorableWindowsPath path(WindowsPath(L"C:\\Other\\x.txt"));
    // An absolute path has nothing to resolve, so the answer is false and the path stays as it
    // was.
    EXPECT_FALSE(path.setPathProvider(provider.get()));
    EXPECT_EQ(path.getPath().toWString(), L"C:\\Other\\x.txt");
    EXPECT_EQ(storedPath(path), L"C:\\Other\\x.txt");
}

TEST(StorableWindowsPath, ComparesWithoutCaseAndFallsBackToAddressOrder)
{
    SmartItem<StorableWindowsPath> a(new StorableWindowsPath(WindowsPath(L"C:\\Data\\X.txt")));
    SmartItem<StorableWindowsPath> b(new StorableWindowsPath(WindowsPath(L"c:\\data\\x.TXT")));
    SmartItem<StorableWindowsPath> c(new StorableWindowsPath(WindowsPath(L"C:\\Data\\y.txt")));
    EXPECT_EQ(a->compare(*b), 0);
    // 'X' comes before 'y' once case is ignored. Swapping the operands must turn -2 into 2.
    EXPECT_EQ(a->compare(*c), -2);
    EXPECT_EQ(c->compare(*a), 2);

    // An object of another class has no path to compare. The order then depends on the addresses,
    // which change from run to run, so either sign is accepted but not 0.
    class Plain : public Storable
    {
    public:
        SmartItem<Storable> createClone() const override { return SmartItem<Storable>(new Plain); }
        void fillArray(Array&) override {}
        void fromArray(const Array&, bool) override {}
    };
    SmartItem<Plain> plain(new Plain);
    const int order = a->compare(*plain);
    EXPECT_TRUE(order == -2 || order == 2);
}

TEST(StorableWindowsPath, AProviderThatIsNoBodyIsAFatalSideCast)
{
    NotABody provider;
    StorableWindowsPath path;
    try {
        path.setPathProvider(&provider);
        FAIL() << "no exception";
    } catch (const kvo::FatalException& error) {
        // Only a fragment of the comment is compared, enough to tell this failure from another
        // fatal one.
        EXPECT_NE(error.getComment().find(L"side"), std::wstring::npos);
    }
}

TEST(StorableWindowsPath, KeepsItsProviderAliveWhileSet)
{
    StorableWindowsPath path;
    {
        // The inner scope ends the test's own reference to the provider before the path is
        // checked.
        SmartItem<DataFolder> provider(new DataFolder);
        path.setPathProvider(provider.get());
        EXPECT_TRUE(path.setPath(WindowsPath(L"x.txt")));
    }
    // The path's own reference kept the provider alive.
    EXPECT_EQ(path.getPath().toWString(), L"C:\\Data\\x.txt");
    // The stored form is relative to the provider's folder, so the provider is still used here,
    // after the test has let go of it.
    EXPECT_EQ(storedPath(path), L"x.txt");
}
