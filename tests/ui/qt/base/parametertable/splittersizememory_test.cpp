/*
 * Checks a static memory of splitter sizes keyed by class uid: remember() stores a splitter's
 * first two sizes, find() looks them up and restore() applies them to another splitter. The memory
 * is shared by all the tests and is not emptied between them, so each test uses uids of its own.
 * The tests of capacity fill the memory completely, which makes their result independent of what
 * earlier tests left in it.
 */
#include "kvo/ui/qt/base/parametertable/splittersizememory.h"

#include <QLabel>
#include <QVector>
#include <QSplitter>

#include <gtest/gtest.h>

using kvo::ui::qt::base::SplitterSizeMemory;
using Sizes = std::pair<int, int>;

namespace {

// Class uids no other test uses.
constexpr uint32_t FirstUid = 0x7F010000;

// A shown vertical splitter of the given number of sections, laid out.
struct ShownSplitter
{
    explicit ShownSplitter(int sections)
    {
        splitter.resize(200, 300);
        for (int i = 0; i < sections; ++i)
            splitter.addWidget(new QLabel(QStringLiteral("section")));
        // Shown only after its sections are added, so that sizes() reports a real layout. The
        // splitter becomes the parent of the labels and deletes them.
        splitter.show();
    }
    QSplitter splitter{Qt::Vertical};
};

} // namespace

TEST(SplitterSizeMemory, KeepsTheFirstTwoSectionsAndZeroForAMissingOne)
{
    for (int sections : {1, 2, 3}) {
        ShownSplitter shown(sections);
        if (sections > 1)
            shown.splitter.setSizes(QVector<int>(sections, 100).toList());
        // A splitter fits the requested sizes to the room it has, so the expected values are read
        // back instead of taken as 100. With three sections the third is dropped; with one the
        // second number is 0.
        const QList<int> sizes = shown.splitter.sizes();
        ASSERT_EQ(sizes.size(), sections);
        SplitterSizeMemory::remember(FirstUid + unsigned(sections), shown.splitter);
        EXPECT_EQ(SplitterSizeMemory::find(FirstUid + unsigned(sections)),
                  Sizes(sizes[0], sections > 1 ? sizes[1] : 0))
            << sections;
    }
}

TEST(SplitterSizeMemory, RestoresTheKeptSizesAndLeavesAnUnknownClassAlone)
{
    ShownSplitter first(2);
    first.splitter.setSizes({60, 240});
    const QList<int> kept = first.splitter.sizes();
    SplitterSizeMemory::remember(FirstUid + 10, first.splitter);

    ShownSplitter second(2);
    second.splitter.setSizes({240, 60});
    const QList<int> own = second.splitter.sizes();
    // The unknown uid is tried first, while the splitter still has its own sizes; after a
    // successful restore this check would say nothing.
    EXPECT_FALSE(SplitterSizeMemory::restore(FirstUid + 11, second.splitter));
    EXPECT_EQ(second.splitter.sizes(), own);
    EXPECT_TRUE(SplitterSizeMemory::restore(FirstUid + 10, second.splitter));
    EXPECT_EQ(second.splitter.sizes(), kept);
}

TEST(SplitterSizeMemory, NeverKeepsUidZero)
{
    // A full memory: keeping uid 0 would push out its least recently used class.
    ShownSplitter shown(2);
    // The other test of capacity starts at 0x100, so the two ranges stay apart as long as Capacity
    // is below 0x100.
    const uint32_t base = FirstUid + 0x200;
    for (uint32_t i = 0; i < SplitterSizeMemory::Capacity; ++i)
        SplitterSizeMemory::remember(base + i, shown.splitter);
    SplitterSizeMemory::remember(0, shown.splitter);
    EXPECT_FALSE(SplitterSizeMemory::find(0));
    EXPECT_FALSE(SplitterSizeMemory::restore(0, shown.splitter));
    for (uint32_t i = 0; i < SplitterSizeMemory::Capacity; ++i)
        EXPECT_TRUE(SplitterSizeMemory::find(base + i)) << i;
}

TEST(SplitterSizeMemory, ForgetsTheLeastRecentlyUsedClassBeyondItsCapacity)
{
    ShownSplitter shown(1);
    const uint32_t base = FirstUid + 0x100;
    for (uint32_t i = 0; i < SplitterSizeMemory::Capacity; ++i)
        SplitterSizeMemory::remember(base + i, shown.splitter);
    // Using the oldest makes the second oldest the least recent one.
    ASSERT_TRUE(SplitterSizeMemory::find(base));
    // One class too many. The entry at base was refreshed by the lookup above, so base + 1 has to
    // go.
    SplitterSizeMemory::remember(base + SplitterSizeMemory::Capacity, shown.splitter);
    EXPECT_TRUE(SplitterSizeMemory::find(base));
    EXPECT_FALSE(SplitterSizeMemory::find(base + 1));
    EXPECT_TRUE(SplitterSizeMemory::find(base + SplitterSizeMemory::Capacity));
}
