/*
 * Checks what the reference properties show for a link parent: its path, the number of references
 * to it and the path of each referrer. The fixture makes real references by choosing a collection
 * element in two arrays and following them, since a reference counts only once it has linked. Most
 * tests read the LinkParentWidget directly through shownBy, which turns its labels and list into
 * plain strings. The last test opens the dialog from a parameter table instead and follows it
 * until it is deleted.
 */
#include "kvo/ui/qt/base/parametertable/linkparentdialog.h"
#include "kvo/ui/qt/base/parametertable/linkparentwidget.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kvo/base/array/array.h"
#include "kvo/base/array/displaypath.h"
#include "kvo/base/array/linkparent.h"
#include "kvo/base/array/referencevalue.h"
#include "kvo/base/array/reference.h"
#include "kvo/base/parameters/collectionparameter.h"
#include "kvo/base/parameters/parameterset.h"
#include "kvo/base/parameters/text/wstringparameter.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/ui/qt/base/parametertable/parametersettable.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/ui/qt/base/messages.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/widgets/label.h"
#include "kvo/ui/qt/listboxes/listbox.h"
#include "kvo/ui/qt/textconversion.h"
#include "tests/base/collections/collectiontestsupport.h"
#include "tests/support/tempdir.h"

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::ui::qt::base::LinkParentDialog;
using kvo::ui::qt::base::LinkParentWidget;

namespace {

const kvo::Iid none = kvo::Iid::none();

// A value with no place in a tree, whose path cannot be told.
class PathlessParent : public kvo::base::LinkParent
{
public:
    kvo::base::PathNode* resolvePathFrom(const kvo::base::WStringPath&, unsigned) override { return nullptr; }
    void determineDisplayPath(kvo::base::DisplayPath&, const kvo::base::PathNode*) override
    {
        using namespace kvo::ui::qt::base;
        // The widget has to catch this while it fills its labels and show an error text in place
        // of the path.
        throw kvo::makeException(msg::UnableToDetermineText, KVO_HERE(FNC_determineText, CLS_LinkParentWidget));
    }
};

// The count stays text, so that "0" for no referrers can be told from the empty string shown when
// there is no link parent.
struct Shown
{
    std::wstring path;
    std::wstring count;
    std::vector<std::wstring> referrers;
};

// The children are looked up by object name, so those names belong to what the widget must keep.
Shown shownBy(const LinkParentWidget& widget)
{
    Shown shown;
    shown.path = widget.findChild<kvo::ui::qt::Label*>("pathValueLabel")->getText();
    shown.count = widget.findChild<kvo::ui::qt::Label*>("linkCountValueLabel")->getText();
    const auto* list = widget.findChild<kvo::ui::qt::ListBox*>("referencesListBox");
    for (int i = 0; i < list->count(); ++i)
        shown.referrers.push_back(kvo::ui::qt::toWString(list->item(i)->text()));
    return shown;
}

class LinkParentDialogTest : public ::testing::Test
{
protected:
    // The element "first" of a collection, chosen by "tool" and by "group.tool".
    void SetUp() override
    {
        // The order fixes the indices: "first" becomes element 0, the one chosen below, and
        // "second" stays without a referrer.
        m_collection->addElement(L"first", kvo::test::makeElement(1), none);
        m_collection->addElement(L"second", kvo::test::makeElement(2), none);
        // Both arrays need an element named "tool", the parameter's identifier, as the place where
        // the selection puts its reference.
        m_values->addNil(L"tool", none);
        m_values->addArray(L"group", m_group, none);
        m_group->addNil(L"tool", none);
        // Selects element 0 in the outer and in the nested array, which gives "first" two
        // referrers.
        m_parameter->selectElement(0, *m_values, none);
        m_parameter->selectElement(0, *m_group, none);
        // A reference links when it is first followed.
        for (Array* holder : {m_values.get(), m_group.get()})
            ASSERT_NE(static_cast<kvo::base::ReferenceValue&>(*holder->getValue(L"tool")).dereference(), nullptr);
    }

    // References to an element link to its place in the collection.
    kvo::base::LinkParentBase* linkParentOf(const wchar_t* element)
    {
        // The link belongs to the "elements" array inside the collection and is found by the
        // element's name. The qualified call picks the getArray of Array itself.
        return m_collection->Array::getArray(L"elements")->getLink(element);
    }

    kvo::test::TempDir m_dir;
    SmartItem<kvo::base::Collection> m_collection = kvo::test::makeCollection(false, L"Tool ");
    // Built from m_collection, which must therefore be declared before it.
    SmartItem<kvo::base::CollectionParameter> m_parameter{new kvo::base::CollectionParameter(
        L"tool", L"Tool", true, true, L"", L"", L"", m_collection.get(), SmartItem<Array>())};
    SmartItem<Array> m_values{new Array};
    SmartItem<Array> m_group{new Array};
};

} // namespace

TEST_F(LinkParentDialogTest, OneModalTabWithTheReferrersAndADefaultOk)
{
    // The dialog is never shown or run; its properties and children can be read as soon as it is
    // built.
    LinkParentDialog dialog(linkParentOf(L"first"));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Reference Properties"));
    const auto* tabs = dialog.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Properties"));
    const auto* widget = qobject_cast<LinkParentWidget*>(tabs->widget(0));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->objectName(), QStringLiteral("linkParentWidget"));

    const std::pair<const char*, const wchar_t*> captions[] = {
        {"pathLabel", L"Path:"},
        {"linkCountLabel", L"Number of References:"},
        {"referencesLabel", L"There is a Reference by:"},
    };
    for (const auto& [name, text] : captions)
        EXPECT_EQ(widget->findChild<kvo::ui::qt::Label*>(name)->getText(), text) << name;

    const Shown shown = shownBy(*widget);
    EXPECT_EQ(shown.path, L"No name available");   // the element node names its collection
    EXPECT_EQ(shown.count, L"2");
    // Referrers are named by their path from the outermost array: m_group hangs in m_values as
    // "group", hence "group.tool".
    EXPECT_EQ(shown.referrers, (std::vector<std::wstring>{L"tool", L"group.tool"}));

    const auto buttons = dialog.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("&Ok"));
    EXPECT_TRUE(buttons[0]->isDefault());
    EXPECT_EQ(buttons[0], dialog.getAcceptButton());
}

TEST_F(LinkParentDialogTest, WithoutReferrersTheCountIsZeroAndTheListEmpty)
{
    // Belongs to the same collection as "first", but no parameter chose it. The widget also works
    // without the dialog around it.
    LinkParentWidget widget(linkParentOf(L"second"));
    const Shown shown = shownBy(widget);
    EXPECT_EQ(shown.path, L"No name available");
    EXPECT_EQ(shown.count, L"0");
    EXPECT_TRUE(shown.referrers.empty());
}

TEST_F(LinkParentDialogTest, APathThatCannotBeToldShowsTheFailure)
{
    PathlessParent parent;
    // The parent is declared first and so outlives the widget that points to it.
    LinkParentWidget widget(&parent);
    const Shown shown = shownBy(widget);
    EXPECT_EQ(shown.path, L"Error determining path");
    EXPECT_EQ(shown.count, L"0");
}

TEST_F(LinkParentDialogTest, WithoutALinkParentTheValuesAreEmpty)
{
    // A null link parent is allowed and leaves the count empty rather than "0".
    LinkParentWidget widget(nullptr);
    const Shown shown = shownBy(widget);
    EXPECT_EQ(shown.path, L"");
    EXPECT_EQ(shown.count, L"");
    EXPECT_TRUE(shown.referrers.empty());
}

TEST_F(LinkParentDialogTest, ALanguageChangeRereadsTheReferrers)
{
    LinkParentWidget widget(linkParentOf(L"first"));
    // Index 0 is "tool", the first element added to m_values. Setting it to nil removes that
    // reference, while the one in "group" remains, so the count falls from 2 to 1.
    m_values->setNil(0u, none);
    widget.languageChange();
    const Shown shown = shownBy(widget);
    EXPECT_EQ(shown.count, L"1");
    EXPECT_EQ(shown.referrers, (std::vector<std::wstring>{L"group.tool"}));
}

namespace {

// Opens the reference properties of a row as its context menu does.
class PropertiesTable : public kvo::ui::qt::base::ParameterSetTable
{
public:
    PropertiesTable() : ParameterSetTable(nullptr, "table") {}

    // Stands in for the context menu: the slot takes its row from m_contextMenuRow, so that is set
    // first and put back to -1 afterwards. Invoked by name within one thread, the slot runs before
    // invokeMethod returns, so the reset comes after it is done.
    void showPropertiesOf(int row)
    {
        m_contextMenuRow = row;
        QMetaObject::invokeMethod(this, "showLinkProperties");
        m_contextMenuRow = -1;
    }
};

} // namespace

TEST(ParameterSetTableReferences, ThePropertiesOpenWithoutWaitingAndGoWhenClosed)
{
    kvo::test::TempDir dir;
    SmartItem<kvo::base::ParameterSet> set(new kvo::base::ParameterSet);
    // The order matters: "linked" gets index 0 and "ref" index 1, and the calls below use these
    // numbers.
    for (const wchar_t* identifier : {L"linked", L"ref"})
        set->addParameter(SmartItem<kvo::base::Parameter>(new kvo::base::WStringParameter(
                              identifier, identifier, true, true, L"", L"", L"", L"v", 100, false, 0, SmartItem<Array>())),
                          none);
    SmartItem<Array> values(new Array);
    // Creates the elements in the array first, so that the set finds one for each parameter when
    // it takes the values over.
    set->createValues(*values, none);
    set->setValues(values, false, none);
    const kvo::base::TypeInfo type(kvo::base::ValueTypeCode::WString, int16_t{0});
    // Turns element 1, "ref", into a reference to "linked", with the path starting at values.
    values->setReference(1u, kvo::base::ArrayElementReference(type, kvo::base::WStringPath(L"linked", L"."),
                                                              values.get(), 1),
                         none);
    // Following the reference is what links it; without this step the dialog would count no
    // referrer.
    ASSERT_NE(values->getValue(L"ref")->getReference().getItemNoThrow(), nullptr);
    PropertiesTable table;
    table.setParameterSet(set.get(), false);

    table.showPropertiesOf(0);
    // A QPointer turns null when its dialog is deleted, which the last check relies on. That the
    // dialog is found here while still open shows that opening it did not block.
    QPointer<LinkParentDialog> dialog = table.findChild<LinkParentDialog*>();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isModal());
    const Shown shown = shownBy(*dialog->findChild<LinkParentWidget*>(QStringLiteral("linkParentWidget")));
    EXPECT_EQ(shown.count, L"1");
    EXPECT_EQ(shown.referrers, std::vector<std::wstring>{L"ref"});
    EXPECT_TRUE(dialog->testAttribute(Qt::WA_DeleteOnClose));
    dialog->getAcceptButton()->click();
    // A dialog closed outside an event loop goes once deferred deletions run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}
