/*
 * Drives a breadcrumb bar through setPath and through button clicks, and compares the button row,
 * the checked button and the pathChanged signals after each step. RecordedBar couples the bar with
 * a log of its signals, so both can be checked as plain strings. The current path and the row of
 * buttons are separate state: the row may reach deeper than the current path, which is how a user
 * finds the way back down.
 */
#include "kvo/ui/qt/base/parametertable/breadcrumbwidget.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/textconversion.h"

using kvo::base::WStringPath;
using kvo::ui::qt::base::BreadcrumbWidget;

namespace {

WStringPath path(const std::wstring& text)
{
    return WStringPath(text, L".");
}

// A bar that records every pathChanged as "internal|display".
struct RecordedBar
{
    RecordedBar()
    {
        // The lambda holds this, so the struct must stay where it was built; the QObject member
        // already rules out copying it.
        QObject::connect(&bar, &BreadcrumbWidget::pathChanged,
                         [this](const WStringPath& internal, const WStringPath& display) {
                             sent.push_back(internal.toWString() + L"|" + display.toWString());
                         });
    }

    // The button texts, the checked one in brackets.
    std::wstring buttons() const
    {
        std::wstring texts;
        for (const kvo::ui::qt::PushButton* button : bar.getButtons()) {
            const std::wstring text = kvo::ui::qt::toWString(button->text());
            if (!texts.empty())
                texts += L" ";
            // With the display path A.B and its last part current, the result is "A [B]".
            texts += button->isChecked() ? L"[" + text + L"]" : text;
        }
        return texts;
    }

    // Index 0 is the topmost component. click() runs the connected slots before it returns, so
    // sent and buttons() can be read right after it.
    void click(int index) { bar.getButtons().at(std::size_t(index))->click(); }

    BreadcrumbWidget bar;
    std::vector<std::wstring> sent;
};

} // namespace

TEST(BreadcrumbWidget, StartsWithoutPathAndButtons)
{
    RecordedBar recorded;
    EXPECT_EQ(recorded.bar.getInternalPath().getSize(), 0u);
    EXPECT_TRUE(recorded.bar.getButtons().empty());
}

TEST(BreadcrumbWidget, SettingTheSamePathTwiceSendsOneChange)
{
    RecordedBar recorded;
    recorded.bar.setPath(path(L"a.b"), path(L"A.B"));
    // The display names differ here, yet the internal path decides whether anything changed: no
    // second signal comes and the old names stay.
    recorded.bar.setPath(path(L"a.b"), path(L"Other.Names"));
    EXPECT_EQ(recorded.sent, (std::vector<std::wstring>{L"a.b|A.B"}));
    EXPECT_EQ(recorded.buttons(), L"A [B]");
}

TEST(BreadcrumbWidget, GoingUpKeepsTheDeeperButtonsAndGoingBackDownRestoresThePath)
{
    RecordedBar recorded;
    recorded.bar.setPath(path(L"a.b.c"), path(L"A.B.C"));
    recorded.click(0);
    EXPECT_EQ(recorded.buttons(), L"[A] B C");
    EXPECT_EQ(recorded.bar.getInternalPath().toWString(), L"a");
    // The current path is just "a" now, so the bar must still know "a.b.c" for the third button to
    // lead back there.
    recorded.click(2);
    EXPECT_EQ(recorded.buttons(), L"A B [C]");
    EXPECT_EQ(recorded.sent, (std::vector<std::wstring>{L"a.b.c|A.B.C", L"a|A", L"a.b.c|A.B.C"}));
}

TEST(BreadcrumbWidget, SettingAnAncestorKeepsTheButtonsAndAnotherBranchRebuildsThem)
{
    // Each case starts at a.b.c. The path a.d shares just "a" with it, so B and C go; a.b.c.e
    // extends it by one button; x shares nothing and replaces the whole row.
    const struct
    {
        const wchar_t* second;
        const wchar_t* display;
        const wchar_t* buttons;
    } cases[] = {
        {L"a.b", L"A.B", L"A [B] C"},   // an ancestor of the shown path
        {L"a.d", L"A.D", L"A [D]"},     // another branch
        {L"a.b.c.e", L"A.B.C.E", L"A B C [E]"},
        {L"x", L"X", L"[X]"},
    };
    for (const auto& c : cases) {
        RecordedBar recorded;
        recorded.bar.setPath(path(L"a.b.c"), path(L"A.B.C"));
        recorded.bar.setPath(path(c.second), path(c.display));
        EXPECT_EQ(recorded.buttons(), c.buttons) << c.second;
        // findChildren walks the object tree, so a button dropped from the bar's list but still
        // alive as its child would make the second count larger.
        EXPECT_EQ(recorded.bar.getButtons().size(), recorded.bar.findChildren<kvo::ui::qt::PushButton*>().size())
            << "removed buttons are deleted: " << c.second;
    }
}

TEST(BreadcrumbWidget, ADisplayPathOfAnotherLengthIsReplacedByTheInternalPath)
{
    // Each internal component needs its own display name. None of these texts has exactly two
    // parts for a.b, so the internal names are shown and sent instead.
    for (const wchar_t* display : {L"", L"A", L"A.B.C"}) {
        RecordedBar recorded;
        recorded.bar.setPath(path(L"a.b"), path(display));
        EXPECT_EQ(recorded.buttons(), L"a [b]") << display;
        EXPECT_EQ(recorded.sent, (std::vector<std::wstring>{L"a.b|a.b"})) << display;
    }
}

TEST(BreadcrumbWidget, ClickingTheCheckedButtonKeepsItCheckedAndSendsNothing)
{
    RecordedBar recorded;
    recorded.bar.setPath(path(L"a.b"), path(L"A.B"));
    // Drops the change that setPath recorded, so that whatever is left comes from the click.
    recorded.sent.clear();
    recorded.click(1);
    EXPECT_EQ(recorded.buttons(), L"A [B]");
    EXPECT_TRUE(recorded.sent.empty());
}

TEST(BreadcrumbWidget, AnEmptyPathUnchecksTheButtonAndKeepsTheButtons)
{
    RecordedBar recorded;
    recorded.bar.setPath(path(L"a.b"), path(L"A.B"));
    recorded.bar.setPath(WStringPath());
    EXPECT_EQ(recorded.buttons(), L"A B");
    // Both paths are empty, which leaves the separator alone.
    EXPECT_EQ(recorded.sent.back(), L"|");
    // From no current row a click goes down again.
    recorded.click(1);
    EXPECT_EQ(recorded.buttons(), L"A [B]");
    EXPECT_EQ(recorded.sent.back(), L"a.b|A.B");
}

TEST(BreadcrumbWidget, ButtonsCarryTheirComponentAsToolTip)
{
    RecordedBar recorded;
    // The display names differ from "a" and "b", which shows that the tool tip takes the display
    // component.
    recorded.bar.setPath(path(L"a.b"), path(L"First.Second"));
    ASSERT_EQ(recorded.bar.getButtons().size(), 2u);
    EXPECT_EQ(recorded.bar.getButtons()[0]->toolTip(), QStringLiteral("First"));
    EXPECT_EQ(recorded.bar.getButtons()[1]->toolTip(), QStringLiteral("Second"));
}
