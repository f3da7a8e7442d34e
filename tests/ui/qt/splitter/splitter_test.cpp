/*
 * Checks which sizes a splitter puts into its saved state at each stage of its life. The size
 * tests restore a state through fromArray and read it back through toArray. Before the first show,
 * toArray hands back the restored list, or no sizes at all if none came in; after it, the sizes
 * the layout really gave. The helpers translate between plain vectors and the nested arrays of a
 * state. One more test pins the look and identity of the class.
 */
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/base/array/array.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/splitter/splitter.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <vector>

using kvo::ui::qt::Splitter;

namespace {

// An empty vector still gives a state with a "sizes" entry, only an empty one. That is a different
// input from a state without the entry, and the tests use both.
kvo::base::SmartItem<kvo::base::Array> stateWithSizes(const std::vector<int>& sizes)
{
    kvo::base::SmartItem<kvo::base::Array> list(new kvo::base::Array);
    list->disableIdentifierCheck();
    for (int size : sizes)
        list->addInt(size, kvo::Iid::none());
    kvo::base::SmartItem<kvo::base::Array> state(new kvo::base::Array);
    state->addArray(L"sizes", list, kvo::Iid::none());
    return state;
}

// The stored "sizes", or {-1} when the state has none.
std::vector<int> storedSizes(Splitter& splitter)
{
    kvo::base::SmartItem<kvo::base::Array> state = splitter.toArray();
    if (!state->contains(L"sizes"))
        return {-1};
    kvo::base::SmartItem<kvo::base::Array> list = state->getArray(L"sizes");
    std::vector<int> sizes;
    for (unsigned i = 0; i < list->getSize(); ++i)
        sizes.push_back(list->getInt(i));
    return sizes;
}

// The splitter is initialised before the constructor body runs, although it is declared below it,
// so the labels can be added there.
struct ThreeSections
{
    ThreeSections()
    {
        for (const char* text : {"a", "b", "c"})
            splitter.addWidget(new QLabel(text));
    }
    Splitter splitter{nullptr};
};

} // namespace

TEST(Splitter, SizesRestoredBeforeTheFirstShowAreSavedUnchanged)
{
    ThreeSections three;
    // Sizes a splitter never laid out would not keep.
    three.splitter.fromArray(*stateWithSizes({1234, 7, 450}), true);
    // Had the widget taken on these very numbers, the checks below could not tell the restored
    // list from the widget's own sizes.
    ASSERT_NE(three.splitter.sizes(), (QList<int>{1234, 7, 450})) << "the widget's own sizes differ";
    EXPECT_EQ(storedSizes(three.splitter), (std::vector<int>{1234, 7, 450}));
    EXPECT_EQ(storedSizes(three.splitter), (std::vector<int>{1234, 7, 450})) << "saved twice";
}

TEST(Splitter, WithoutRestoredSizesNothingIsSavedBeforeTheFirstShow)
{
    ThreeSections three;
    EXPECT_EQ(storedSizes(three.splitter), std::vector<int>{-1});
    three.splitter.fromArray(*stateWithSizes({}), true);
    EXPECT_EQ(storedSizes(three.splitter), std::vector<int>{-1}) << "an empty list is ignored";
    kvo::base::SmartItem<kvo::base::Array> noSizes(new kvo::base::Array);
    three.splitter.fromArray(*noSizes, true);
    EXPECT_EQ(storedSizes(three.splitter), std::vector<int>{-1});
}

TEST(Splitter, AfterTheFirstShowItsOwnSizesAreSaved)
{
    ThreeSections three;
    // The restored sizes add up to 1234 + 7 + 450 = 1691, far more than 400, so the layout has to
    // change them.
    three.splitter.resize(400, 100);
    three.splitter.fromArray(*stateWithSizes({1234, 7, 450}), true);
    three.splitter.show();
    QApplication::processEvents();
    const QList<int> actual = three.splitter.sizes();
    EXPECT_EQ(storedSizes(three.splitter), std::vector<int>(actual.begin(), actual.end()));
    EXPECT_NE(storedSizes(three.splitter), (std::vector<int>{1234, 7, 450}));

    // These add up to 394 and fit into the width of 400. The check still compares with what the
    // widget reports, so it holds if the layout adjusts them.
    three.splitter.fromArray(*stateWithSizes({100, 200, 94}), true);
    const QList<int> restored = three.splitter.sizes();
    EXPECT_EQ(storedSizes(three.splitter), std::vector<int>(restored.begin(), restored.end()));
}

TEST(Splitter, ChildrenCannotCollapseAndTheHandlesHaveTheFrameworkLook)
{
    Splitter splitter(nullptr);
    EXPECT_FALSE(splitter.childrenCollapsible());
    EXPECT_EQ(splitter.styleSheet().toStdString(),
              "kvo--ui--qt--Splitter::handle {  border: 1px outset palette(dark);}"
              "kvo--ui--qt--Splitter::handle:vertical {  background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
              "    stop:0 palette(light),    stop:1 palette(dark));}"
              "kvo--ui--qt--Splitter::handle:horizontal {  background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
              "    stop:0 palette(light),    stop:1 palette(dark));}");
    EXPECT_EQ(splitter.getUid(), 0xA000Bu);
    EXPECT_EQ(splitter.getClassName(), L"Splitter");
}
