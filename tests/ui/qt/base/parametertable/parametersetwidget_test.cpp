/*
 * Drives a ParameterSetWidget from outside and checks how its table, description line, breadcrumb
 * and detail panel react to one another. The tests emit the table's signals by hand or call the
 * widget's public methods, then read the result back through its getters. One fixture registers a
 * panel factory and fills an array with elements of chosen class ids; the other shows a record
 * through a view, so that the table has real rows. The panel factories and SplitterSizeMemory are
 * reached through static calls, so they are shared by the widgets and not owned by one of them.
 */
#include "kvo/ui/qt/base/parametertable/parametersetwidget.h"

#include <QApplication>
#include <QColor>
#include <QMenu>
#include <QPalette>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kvo/base/array/array.h"
#include "kvo/base/parameters/boolparameter.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/base/parameters/parameteroptions.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/settings/customizable.h"
#include "kvo/ui/base/customizableview.h"
#include "kvo/ui/base/globalcustomizableviewfactory.h"
#include "kvo/ui/base/parametersetprovider.h"
#include "kvo/ui/qt/base/parametertable/breadcrumbwidget.h"
#include "kvo/ui/qt/base/parametertable/parametersettable.h"
#include "kvo/ui/qt/base/parametertable/splittersizememory.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/actions/contextmenu.h"
#include "kvo/ui/qt/widgets/label.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/actions/qt3contextmenuowner.h"
#include "kvo/ui/qt/actions/qt3popupmenu.h"
#include "kvo/ui/qt/splitter/splitter.h"
#include "kvo/ui/qt/views/detailpanel.h"
#include "kvo/ui/qt/views/globaldetailpanelprovider.h"
#include "tests/ui/qt/base/parametertable/customizableviewsupport.h"

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::ui::qt::DetailPanel;
using kvo::ui::qt::GlobalDetailPanelProvider;
using kvo::ui::qt::base::ParameterSetWidget;
using kvo::ui::qt::base::SplitterSizeMemory;

namespace {

// Element classes that only the panel tests use; the panel factory declines RefusedUid.
constexpr uint32_t FirstUid = 0x7F030001;
// A second accepted class, so that a change of class can be told from a mere change of element.
constexpr uint32_t SecondUid = 0x7F030002;
constexpr uint32_t RefusedUid = 0x7F030003;

// An array whose class id is chosen at run time, so that one C++ type can stand for several
// element classes.
class Element : public Array
{
public:
    explicit Element(uint32_t uid) : m_uid(uid) {}
    uint32_t getUid() const override { return m_uid; }
    // Its own id is answered first and the rest is left to Array, so a check against a base class
    // id still gets Array's answer.
    bool isSubclassOf(uint32_t uid) const override { return uid == m_uid || Array::isSubclassOf(uid); }

private:
    uint32_t m_uid;
};

// Remembers what it shows and how often it was given data.
class CountingPanel : public DetailPanel
{
public:
    using DetailPanel::DetailPanel;
    void setData(Array& values, kvo::base::Parameter&) override
    {
        // Only the address is kept, without a share in the ownership. Tests compare it with the
        // array they passed and never read through it.
        shownValues = &values;
        // Tells a reused panel from a rebuilt one: a new panel starts again at 0.
        ++updates;
    }
    Array* shownValues = nullptr;
    int updates = 0;
};

// Finds the element stored under the parameter's identifier and answers null, which declines, when
// there is none or when its class is RefusedUid.
DetailPanel* makePanel(QWidget* parent, kvo::base::Parameter& parameter, Array& values)
{
    const SmartItem<Array> element = values.getArray(parameter.getIdentifier(), nullptr);
    if (!element.isValid() || element->getUid() == RefusedUid)
        return nullptr;
    // The panel leaves here without data. The update counts in the tests show that setData follows
    // once for each successful show.
    return new CountingPanel(parent);
}

// Registers the panel factory while it lives.
struct PanelFactory
{
    PanelFactory() { GlobalDetailPanelProvider::registerFactory(&makePanel); }
    // The function pointer identifies the registration. One test removes it early, so this call
    // can come when it is already gone.
    ~PanelFactory() { GlobalDetailPanelProvider::unregisterFactory(&makePanel); }
    // A copy would unregister the factory at its own end while the original still relies on it.
    PanelFactory(const PanelFactory&) = delete;
    PanelFactory& operator=(const PanelFactory&) = delete;
};

// The parameter's type does not matter to these tests, because makePanel reads nothing but the
// identifier.
SmartItem<kvo::base::Parameter> parameter(const std::wstring& identifier)
{
    return SmartItem<kvo::base::Parameter>(
        new kvo::base::BoolParameter(identifier, identifier, true, true, L"", L"", L"", L"off", L"on", false));
}

// Values with one element of each test class, a shown widget around them.
struct PanelFixture
{
    PanelFixture()
    {
        // Each key is an identifier that show() is given later. Two elements share FirstUid so
        // that a test can change the element without changing the class.
        values->addArray(L"first", SmartItem<Array>(new Element(FirstUid)), kvo::Iid::none());
        values->addArray(L"firstAgain", SmartItem<Array>(new Element(FirstUid)), kvo::Iid::none());
        values->addArray(L"second", SmartItem<Array>(new Element(SecondUid)), kvo::Iid::none());
        values->addArray(L"refused", SmartItem<Array>(new Element(RefusedUid)), kvo::Iid::none());
        // A shown widget with a fixed height gives the splitter real space to divide. The sizes
        // set in the tests, such as 150 and 350, add up to these 500 pixels.
        widget.resize(300, 500);
        widget.show();
    }

    void show(const std::wstring& identifier, bool readOnly = false)
    {
        widget.showDetails(*parameter(identifier), *values, readOnly);
    }
    // Null both when no panel exists and when the panel is of another type.
    CountingPanel* panel() const { return dynamic_cast<CountingPanel*>(widget.getDetailPanel()); }
    QList<int> sizes() const { return widget.getSplitter()->sizes(); }

    // Declared before the widget, so the factory is registered before the widget is built and
    // removed only after the widget is destroyed.
    PanelFactory factory;
    SmartItem<Array> values{new Array};
    ParameterSetWidget widget{2};
};

// The number of the message the call raised, 0 for none.
int raisedMessage(const std::function<void()>& call)
{
    try {
        call();
    } catch (const kvo::Exception& exception) {
        // An exception without a message gives -1, which keeps it apart from the 0 of a call that
        // raised nothing. Exceptions that are not kvo::Exception pass through to the test.
        return exception.getMessage() ? exception.getMessage()->number : -1;
    }
    return 0;
}

std::wstring labelText(const ParameterSetWidget& widget)
{
    return widget.getDescriptionLabel()->getText();
}

// The description entry the widget adds to a context menu: text, object name, status tip.
std::string descriptionEntry(ParameterSetWidget& widget)
{
    kvo::ui::qt::ContextMenu menu(&widget);
    widget.populateContextMenu(menu);
    const QList<QAction*> actions = menu.actions();
    // The size is tested first, which keeps the index valid. The entry must be the last action
    // with a separator right before it; otherwise the returned sentence makes the caller's
    // comparison fail with a readable cause.
    if (actions.size() < 2 || !actions[actions.size() - 2]->isSeparator())
        return "no separator before the entry";
    const QAction* entry = actions.back();
    return (entry->text() + "|" + entry->objectName() + "|" + entry->statusTip()).toStdString();
}

// A widget that shows a test record through its view: rows "name", "count", "inner" and,
// expanded, "inner.width".
struct RecordFixture
{
    explicit RecordFixture(int expansionLevel) : widget(expansionLevel)
    {
        view = kvo::ui::base::GlobalCustomizableViewFactory::make(*record, true);
        // The cast gives null if the view is not a ParameterSetProvider. The widget gets a plain
        // pointer here, while the fixture's view member keeps the object alive.
        widget.setParameterSetProvider(dynamic_cast<kvo::ui::base::ParameterSetProvider*>(view.get()),
                                       kvo::base::ParameterOptions(true, true));
        widget.resize(300, 500);
        widget.show();
    }

    kvo::ui::qt::base::ParameterSetTable& table() const { return *widget.getTable(); }
    // The identifier of the current row's parameter, empty for none.
    std::wstring currentIdentifier() const
    {
        // A negative row means that there is no current row, and parameterAt must not be asked for
        // it.
        const int row = table().getCurrentRow();
        return row < 0 ? std::wstring() : table().parameterAt(row)->getIdentifier();
    }
    // The breadcrumb's button texts, the checked one in brackets.
    std::wstring breadcrumbButtons() const
    {
        std::wstring texts;
        for (const kvo::ui::qt::PushButton* button : widget.getBreadcrumb()->getButtons()) {
            const std::wstring text = button->text().toStdWString();
            // The space is added only when texts already holds something. Buttons Inner and Width
            // with the second checked give "Inner [Width]", and no buttons give an empty string.
            texts += (texts.empty() ? L"" : L" ") + (button->isChecked() ? L"[" + text + L"]" : text);
        }
        return texts;
    }

    // Members are built from top to bottom and destroyed in reverse. The factory and the record
    // therefore exist before the constructor body makes the view, and the widget goes before the
    // view that provides its set.
    kvo::ui::test::TestViewFactory factory;
    SmartItem<kvo::base::Customizable> record{new kvo::ui::test::TestRecord};
    SmartItem<kvo::ui::base::CustomizableView> view;
    ParameterSetWidget widget;
};

} // namespace

TEST(ParameterSetWidget, TheBreadcrumbFollowsTheTableAndSetsItsRow)
{
    RecordFixture fixture(2);
    fixture.widget.setBreadcrumbVisible(true);
    // Level 2 has expanded "inner", so the row for "inner.width" exists and can become current.
    // The second argument is the separator that splits the path.
    ASSERT_TRUE(fixture.table().setCurrentPath(kvo::base::WStringPath(L"inner.width", L".")));
    EXPECT_EQ(fixture.breadcrumbButtons(), L"Inner [Width]");

    std::vector<std::wstring> sent;
    // Connected only now, so the row set above leaves no entry and sent holds just what the clicks
    // below cause.
    QObject::connect(fixture.widget.getBreadcrumb(), &kvo::ui::qt::base::BreadcrumbWidget::pathChanged,
                     [&](const kvo::base::WStringPath& internal, const kvo::base::WStringPath&) {
                         sent.push_back(internal.toWString());
                     });
    fixture.widget.getBreadcrumb()->getButtons().at(0)->click();
    EXPECT_EQ(fixture.currentIdentifier(), L"inner");
    // The table's answer did not come back: the deeper button stays for the way down.
    EXPECT_EQ(fixture.breadcrumbButtons(), L"[Inner] Width");
    // A single entry: a row change echoed back from the table would have added another.
    EXPECT_EQ(sent, std::vector<std::wstring>{L"inner"});
    // Index 1 exists only because the deeper button was kept after the click on the first one.
    fixture.widget.getBreadcrumb()->getButtons().at(1)->click();
    EXPECT_EQ(fixture.currentIdentifier(), L"width");
}

TEST(ParameterSetWidget, ABreadcrumbShownLaterStartsWithTheNextCurrentRow)
{
    RecordFixture fixture(2);
    fixture.widget.setBreadcrumbVisible(true);
    // The new breadcrumb has no buttons, although the table is already filled. They come with the
    // next change of the current row.
    EXPECT_EQ(fixture.breadcrumbButtons(), L"");
    ASSERT_TRUE(fixture.table().setCurrentPath(kvo::base::WStringPath(L"inner", L".")));
    EXPECT_EQ(fixture.breadcrumbButtons(), L"[Inner]");
}

TEST(ParameterSetWidget, ANewExpansionLevelWaitsForTheNextRebuild)
{
    RecordFixture fixture(1);
    ASSERT_EQ(fixture.table().numRows(), 3) << "inner is collapsed";
    // Only the setting changes here; the rows already built stay as they are.
    fixture.widget.setExpansionLevel(2);
    EXPECT_EQ(fixture.table().numRows(), 3);
    // A set the table has no expansion memory for rebuilds with the new level.
    SmartItem<kvo::base::ParameterSet> other = fixture.widget.getParameterSet()->clone();
    // The identifier of its own is what makes this set new to the table. Under the old one, the
    // remembered collapsed state could apply and leave the count at 3.
    other->setIdentifier(L"otherSet", false, kvo::Iid::none());
    other->setValues(fixture.widget.getParameterSet()->getValues(), false, kvo::Iid::none());
    fixture.table().setParameterSet(other.get(), false);
    // The three rows from before plus "inner.width", because level 2 now applies.
    EXPECT_EQ(fixture.table().numRows(), 4);
}

TEST(ParameterSetWidget, DescriptionLineIsHiddenUntilTheFirstNonEmptyDescription)
{
    ParameterSetWidget widget(2);
    // Needed because Qt reports a child of a hidden widget as not visible, whatever the child's
    // own state.
    widget.show();
    // The flag says whether the line may show, the label whether it does. The flag starts as true
    // while the label stays hidden for lack of text.
    EXPECT_TRUE(widget.isDescriptionVisible());
    EXPECT_FALSE(widget.getDescriptionLabel()->isVisible());
    emit widget.getTable()->showDescription(L"What the value means");
    EXPECT_TRUE(widget.getDescriptionLabel()->isVisible());
    EXPECT_EQ(labelText(widget), L"What the value means");
    emit widget.getTable()->showDescription(L"");
    EXPECT_FALSE(widget.getDescriptionLabel()->isVisible());
}

TEST(ParameterSetWidget, ToggleTwiceRestoresTheLineAndTheMenuEntryFollowsTheFlag)
{
    ParameterSetWidget widget(2);
    widget.show();
    emit widget.getTable()->showDescription(L"Text");
    // The entry names what a click will do, not the present state: while the line shows, it offers
    // to hide it.
    EXPECT_EQ(descriptionEntry(widget), "Hide Description|hideDescriptionAction|Hides the description");
    widget.toggleDescription();
    EXPECT_FALSE(widget.getDescriptionLabel()->isVisible());
    EXPECT_EQ(descriptionEntry(widget), "Show Description|showDescriptionAction|Shows the description");
    // A description that arrives while hidden stays hidden.
    emit widget.getTable()->showDescription(L"Other text");
    EXPECT_FALSE(widget.getDescriptionLabel()->isVisible());
    widget.toggleDescription();
    EXPECT_TRUE(widget.getDescriptionLabel()->isVisible());
    // The label took over the text that arrived while it was hidden, so the toggle does not bring
    // back the old one.
    EXPECT_EQ(labelText(widget), L"Other text");
}

TEST(ParameterSetWidget, MenuEntryTogglesTheDescription)
{
    ParameterSetWidget widget(2);
    kvo::ui::qt::ContextMenu menu(&widget);
    widget.populateContextMenu(menu);
    menu.actions().back()->trigger();
    // This widget is never shown, so the test reads the flag; the label's visibility would be
    // false either way.
    EXPECT_FALSE(widget.isDescriptionVisible());

    kvo::ui::qt::Qt3ContextMenuOwner owner;
    // Filled after the first trigger, so this menu already offers the opposite action. It also
    // covers the second way in, through a Qt3ContextMenuOwner.
    widget.extendContextMenu(owner);
    const QList<QAction*> actions = owner.getPopupMenu().actions();
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.back()->objectName(), QStringLiteral("showDescriptionAction"));
    actions.back()->trigger();
    EXPECT_TRUE(widget.isDescriptionVisible());
}

TEST(ParameterSetWidget, StoresAndRestoresTheDescriptionFlagWithTheSplitterSizes)
{
    Array state;
    {
        ParameterSetWidget widget(2);
        widget.resize(300, 500);
        widget.show();
        // Set away from the starting value of true, so the restored widget can have false only
        // from the stored state.
        widget.setDescriptionVisible(false);
        widget.fillArray(state);
    }
    ASSERT_TRUE(state.contains(L"sizes"));
    EXPECT_FALSE(state.getBool(L"showDescription"));

    ParameterSetWidget restored(2);
    emit restored.getTable()->showDescription(L"Text");
    restored.fromArray(state, true);
    EXPECT_FALSE(restored.isDescriptionVisible());
    // A state without the key keeps the flag.
    restored.fromArray(Array(), true);
    // Still false from the restore before; a fall back to the starting value would give true here.
    EXPECT_FALSE(restored.isDescriptionVisible());
}

TEST(ParameterSetWidget, BreadcrumbIsMadeOnceAndDeletedWhenHidden)
{
    ParameterSetWidget widget(2);
    EXPECT_FALSE(widget.isBreadcrumbVisible());
    widget.setBreadcrumbVisible(true);
    // The repeated call must keep the existing breadcrumb, which the child count below proves.
    widget.setBreadcrumbVisible(true);
    EXPECT_TRUE(widget.isBreadcrumbVisible());
    EXPECT_EQ(widget.findChildren<kvo::ui::qt::base::BreadcrumbWidget*>().size(), 1);
    widget.setBreadcrumbVisible(false);
    EXPECT_FALSE(widget.isBreadcrumbVisible());
    // No event loop runs in between, so the empty list rules out a child that still waits for a
    // deferred deletion.
    EXPECT_TRUE(widget.findChildren<kvo::ui::qt::base::BreadcrumbWidget*>().isEmpty());
}

TEST(ParameterSetWidget, DetailsOfOneClassUpdateOnePanel)
{
    PanelFixture fixture;
    fixture.show(L"first");
    CountingPanel* panel = fixture.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    fixture.show(L"firstAgain");
    EXPECT_EQ(fixture.panel(), panel);
    // Both calls reached the same object; a rebuilt panel would stand at 1.
    EXPECT_EQ(panel->updates, 2);
    EXPECT_EQ(fixture.widget.findChildren<CountingPanel*>().size(), 1);
}

TEST(ParameterSetWidget, AnotherClassReplacesThePanelAndRestoresItsClassSizes)
{
    PanelFixture fixture;
    fixture.show(L"first");
    fixture.widget.getSplitter()->setSizes({150, 350});
    // Read back and not taken as 150 and 350, because a splitter may adjust the sizes it is given.
    const QList<int> firstSizes = fixture.sizes();
    fixture.show(L"second");
    EXPECT_EQ(fixture.widget.findChildren<CountingPanel*>().size(), 1) << "the old panel is deleted";
    // Showing the second class stored the sizes under the class that was left, not under the new
    // one.
    EXPECT_EQ(SplitterSizeMemory::find(FirstUid), std::make_pair(firstSizes[0], firstSizes[1]));
    fixture.widget.getSplitter()->setSizes({350, 150});
    // Guards the last check: with equal sizes at this point it would pass even if nothing were
    // restored.
    ASSERT_NE(fixture.sizes(), firstSizes);
    fixture.show(L"first");
    EXPECT_EQ(fixture.sizes(), firstSizes);
}

TEST(ParameterSetWidget, HidingRemembersTheSizesAndAPanellessSplitterAsSizeAndZero)
{
    PanelFixture fixture;
    // The factory declines: the class is taken, but no panel shows.
    EXPECT_EQ(raisedMessage([&] { fixture.show(L"refused"); }), kvo::ui::qt::msg::DetailPanelCouldNotBeFound.number);
    EXPECT_EQ(fixture.widget.getDetailPanel(), nullptr);
    const QList<int> sizes = fixture.sizes();
    // Without a panel the splitter has a single pane, so there is no second size to remember.
    ASSERT_EQ(sizes.size(), 1);
    emit fixture.widget.getTable()->hideDetails();
    // The missing pane is stored as 0, under the class that was declined: a lone size of 480 would
    // become the pair 480 and 0.
    EXPECT_EQ(SplitterSizeMemory::find(RefusedUid), std::make_pair(sizes[0], 0));
}

TEST(ParameterSetWidget, WithoutPanelFactoriesShowDetailsRaisesAndLeavesNoPanel)
{
    auto fixture = std::make_unique<PanelFixture>();
    fixture->show(L"first");
    ASSERT_NE(fixture->panel(), nullptr);
    // makePanel would accept the second class, so the message raised below can come only from the
    // missing factory.
    GlobalDetailPanelProvider::unregisterFactory(&makePanel);
    EXPECT_EQ(raisedMessage([&] { fixture->show(L"second"); }), kvo::ui::qt::msg::DetailPanelCouldNotBeFound.number);
    EXPECT_EQ(fixture->widget.getDetailPanel(), nullptr);
    // The search uses the base class and so finds panels of whatever type. The panel of the first
    // class does not outlive the failed change.
    EXPECT_TRUE(fixture->widget.findChildren<DetailPanel*>().isEmpty());
}

TEST(ParameterSetWidget, AMissingElementIsFatalAndKeepsThePanel)
{
    PanelFixture fixture;
    fixture.show(L"first");
    CountingPanel* panel = fixture.panel();
    // No element is stored under this identifier. Unlike a declined class, which leaves no panel,
    // this failure leaves the current one in place.
    EXPECT_THROW(fixture.show(L"missing"), kvo::FatalException);
    EXPECT_EQ(fixture.panel(), panel);
    // The count from the first show, so the failed call gave the old panel no data either.
    EXPECT_EQ(panel->updates, 1);
}

TEST(ParameterSetWidget, APanelIsReadOnlyWhenAskedOrWhenTheWidgetIs)
{
    // The expected value is true as soon as either side asks for read-only; the four rows cover
    // each combination.
    const struct
    {
        bool asked;
        bool widget;
        bool expected;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& c : cases) {
        // A new fixture for each case, so no panel or read-only state carries over.
        PanelFixture fixture;
        fixture.widget.setReadOnly(c.widget);
        fixture.show(L"first", c.asked);
        EXPECT_EQ(fixture.panel()->isReadOnly(), c.expected) << c.asked << c.widget;
        // The table follows the widget's flag alone: in the second case the panel is read-only
        // while the table is not.
        EXPECT_EQ(fixture.widget.getTable()->isReadOnly(), c.widget);
    }
}

TEST(ParameterSetWidget, AViewShowsTheDetailsOfItsFirstSource)
{
    PanelFixture fixture;
    SmartItem<kvo::ui::base::CustomizableView> view(new kvo::ui::base::CustomizableView);
    view->addSource(*fixture.values);
    fixture.widget.showDetails(*parameter(L"first"), *view, false);
    ASSERT_NE(fixture.panel(), nullptr);
    // Equal addresses show that the panel works on the source itself and not on a copy.
    EXPECT_EQ(fixture.panel()->shownValues, fixture.values.get());
}

TEST(ParameterSetWidget, PassesFlagIndicatorsAndBackgroundToTheTable)
{
    ParameterSetWidget widget(2);
    const kvo::ui::qt::base::ParameterSetTable& table = *widget.getTable();
    widget.setFlagIndicatorsVisible(false);
    EXPECT_FALSE(table.areFlagIndicatorsVisible(1));
    EXPECT_FALSE(table.areFlagIndicatorsVisible(4));
    // With 2 as the second argument only that setting is switched back on, so the check for 4
    // still finds the false set before.
    widget.setFlagIndicatorsVisible(true, 2);
    EXPECT_TRUE(table.areFlagIndicatorsVisible(2));
    EXPECT_FALSE(table.areFlagIndicatorsVisible(4));

    widget.setTablePaletteBackgroundColor(QColor(10, 20, 30));
    // A Qt palette holds separate colours for each group, so a colour set for the active group
    // alone would be lost when the window goes inactive.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(table.palette().brush(group, table.backgroundRole()).color(), QColor(10, 20, 30)) << group;
}
