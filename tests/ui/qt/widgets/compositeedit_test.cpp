/*
 * Checks an edit composed of a line edit, two labels and a browse button, and after it the tool
 * button and the plain widget. Mouse and context menu events go straight to the target widget
 * through sendEvent, so no real pointer is involved. A menu runs an event loop of its own, so
 * whenPopupShows is called before the event that may open it. The edits are children of a Window,
 * which deletes them, so the tests create them with new and never free them.
 */
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/base/threads/functorbase.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/widgets/compositeedit.h"
#include "kvo/ui/qt/actions/contextmenu.h"
#include "kvo/ui/qt/widgets/label.h"
#include "kvo/ui/qt/actions/lineeditactioncontroller.h"
#include "kvo/ui/qt/widgets/toolbutton.h"
#include "kvo/ui/qt/widgets/widget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kvo::ui::qt::CompositeEdit;
using kvo::ui::qt::ContextMenu;
using kvo::ui::qt::Label;
using kvo::ui::qt::ToolButton;

namespace {

// A window that adds one entry to every context menu opened inside it.
class Window : public QWidget
{
    Q_OBJECT

public slots:
    // No test connects this slot: whatever opens the menu has to reach it, and the "window" entry
    // at the end of the line edit's menu shows that it did.
    void populateContextMenu(kvo::ui::qt::ContextMenu& menu) { menu.addAction(QStringLiteral("window")); }
};

// Counts its calls and notes whether the button was down meanwhile.
struct BrowseCounter
{
    bool browse(QWidget* argument)
    {
        arguments.push_back(argument);
        // Read during the call, because the button may be up again before the test regains
        // control.
        buttonDownDuringCall = button && button->isDown();
        return true;
    }
    // One entry for each call, so the size is also the number of calls.
    std::vector<QWidget*> arguments;
    QPushButton* button = nullptr;
    bool buttonDownDuringCall = false;
};

void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button)
{
    // The last two arguments are the buttons held after the event and the modifiers. After a
    // release nothing is held any more, hence NoButton.
    QMouseEvent event(type, QPointF(2, 2), widget->mapToGlobal(QPoint(2, 2)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

TEST(CompositeEdit, StartsAsAPlainLineEdit)
{
    Window window;
    CompositeEdit* edit = new CompositeEdit(true, &window);
    EXPECT_EQ(edit->getLineEdit()->objectName(), QStringLiteral("CompositeEditContents"));
    EXPECT_EQ(edit->getPrefixLabel()->objectName(), QStringLiteral("CompositeEditPrefix"));
    EXPECT_EQ(edit->getPostfixLabel()->objectName(), QStringLiteral("CompositeEditPostfix"));
    EXPECT_EQ(edit->getBrowseButton()->objectName(), QStringLiteral("CompositeEditBrowse"));
    EXPECT_EQ(edit->getBrowseButton()->text(), QStringLiteral("..."));
    EXPECT_EQ(edit->focusProxy(), edit->getLineEdit());
    // isVisible() is false for any child of a window that is not shown, so the visibility checks
    // would mean nothing before this.
    window.show();
    EXPECT_TRUE(edit->getLineEdit()->isVisible());
    EXPECT_FALSE(edit->getPrefixLabel()->isVisible());
    EXPECT_FALSE(edit->getPostfixLabel()->isVisible());
    EXPECT_FALSE(edit->isBrowseButtonVisible());
    edit->setBrowseButtonVisible(true);
    EXPECT_TRUE(edit->isBrowseButtonVisible());
    EXPECT_EQ(edit->palette().window().color(), window.palette().window().color());
}

TEST(CompositeEdit, LabelsShowExactlyWithText)
{
    Window window;
    CompositeEdit* edit = new CompositeEdit(false, &window);
    window.show();
    // Each text is followed by an empty one for the same label, so a label that has just appeared
    // must also vanish again. Both labels go through both overloads, wide string and QString.
    const struct
    {
        bool prefix;
        bool wide;
        const wchar_t* text;
        bool visible;
    } cases[] = {
        {true, true, L"0x", true},   {true, true, L"", false},   {true, false, L"mm", true},
        {true, false, L"", false},   {false, true, L"H", true},  {false, true, L"", false},
        {false, false, L"mm", true}, {false, false, L"", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromWCharArray(c.text);
        if (c.prefix)
            c.wide ? edit->setPrefix(std::wstring(c.text)) : edit->setPrefix(text);
        else
            c.wide ? edit->setPostfix(std::wstring(c.text)) : edit->setPostfix(text);
        Label* label = c.prefix ? edit->getPrefixLabel() : edit->getPostfixLabel();
        EXPECT_EQ(label->isVisible(), c.visible) << c.prefix << c.wide << text.toStdString();
        EXPECT_EQ(label->text(), text);
    }
}

TEST(CompositeEdit, ClicksOnTheLabelsDoNothing)
{
    Window window;
    CompositeEdit* edit = new CompositeEdit(true, &window);
    edit->setPrefix(std::wstring(L"0x"));
    edit->setPostfix(std::wstring(L"mm"));
    window.show();
    for (Label* label : {edit->getPrefixLabel(), edit->getPostfixLabel()}) {
        int clicks = 0;
        QObject::connect(label, &Label::clicked, [&clicks]() { ++clicks; });
        // A whole click and then a double click, so a signal on any of the three events would be
        // counted.
        sendMouse(label, QEvent::MouseButtonPress, Qt::LeftButton);
        sendMouse(label, QEvent::MouseButtonRelease, Qt::LeftButton);
        sendMouse(label, QEvent::MouseButtonDblClick, Qt::LeftButton);
        EXPECT_EQ(clicks, 0);

        bool shown = false;
        // Queued before the event is sent. If a menu opened, its loop would run this action, which
        // closes the menu so that the test cannot hang. If none opens, the timer is still waiting
        // after sendEvent, and processEvents below runs it with a null popup while `shown` is
        // still alive.
        kvo::ui::test::whenPopupShows([&shown](QWidget* popup) {
            shown = popup != nullptr;
            if (popup)
                popup->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
        EXPECT_TRUE(QApplication::sendEvent(label, &event));
        QApplication::processEvents();   // lets the timer go
        EXPECT_FALSE(shown) << "no context menu";
    }

    // The line edit itself opens its menu, with the window's entry after its own.
    std::vector<std::string> texts;
    kvo::ui::test::whenPopupShows([&texts](QWidget* popup) {
        QMenu* menu = qobject_cast<QMenu*>(popup);
        // Leaves only this lambda. `texts` then stays empty, which the check after sendEvent
        // reports.
        ASSERT_TRUE(menu);
        texts = kvo::ui::test::menuTexts(*menu);
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                            edit->getLineEdit()->mapToGlobal(QPoint(2, 2)));
    // `texts` is read straight afterwards, so the menu must open, run the queued action and close
    // within this call.
    QApplication::sendEvent(edit->getLineEdit(), &event);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "&Undo");
    EXPECT_EQ(texts.back(), "window");
}

TEST(CompositeEdit, BrowseButtonRunsItsHandlerOncePerPress)
{
    Window window;
    CompositeEdit* edit = new CompositeEdit(true, &window);
    edit->setBrowseButtonVisible(true);
    window.show();
    QPushButton* button = edit->getBrowseButton();

    // Without a handler the press does nothing: the button is simply down.
    sendMouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_TRUE(button->isDown());
    sendMouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_FALSE(button->isDown());

    BrowseCounter counter;
    counter.button = button;
    // The second argument is what the handler receives as its widget, so the test expects `edit`
    // in the record.
    edit->setBrowseHandler(kvo::base::makeNormalFunctor(&counter, &BrowseCounter::browse), edit);
    // The checks come before the release is sent, so the handler has to run on the press. The
    // second round shows that it stays installed.
    for (int press = 1; press <= 2; ++press) {
        sendMouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
        // The expected list grows with the round: one `edit` after the first press, two after the
        // second.
        EXPECT_EQ(counter.arguments, std::vector<QWidget*>(size_t(press), edit));
        EXPECT_TRUE(counter.buttonDownDuringCall);
        EXPECT_FALSE(button->isDown()) << "up again after the handler";
        // The button is already up by now, so this release must not run the handler again; the
        // final count of 2 confirms it.
        sendMouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
    }
    EXPECT_EQ(counter.arguments.size(), 2u);
}

TEST(CompositeEdit, ReadOnlyOnlyWhenItChanges)
{
    Window window;
    CompositeEdit* edit = new CompositeEdit(true, &window);
    kvo::ui::qt::LineEditActionController& controller = edit->getLineEdit()->getActionController();
    int reports = 0;
    // The signal serves as a probe: it is expected once for each real change of the read-only
    // state.
    QObject::connect(&controller, &kvo::ui::qt::ClipboardActionController::selectAllEnabled,
                     [&reports](bool) { ++reports; });
    edit->setReadOnly(true);
    EXPECT_TRUE(edit->getLineEdit()->isReadOnly());
    EXPECT_TRUE(controller.isReadOnly());
    EXPECT_EQ(reports, 1) << "the line edit's own setReadOnly told its controller";
    edit->setReadOnly(true);
    EXPECT_EQ(reports, 1) << "already read-only: nothing happens";
    edit->setReadOnly(false);
    EXPECT_FALSE(edit->getLineEdit()->isReadOnly());
    EXPECT_FALSE(controller.isReadOnly());
    // One report for switching on and one for switching off; the repeated call in between added
    // none.
    EXPECT_EQ(reports, 2);
}

TEST(CompositeEdit, EditingForwardsToTheLineEdit)
{
    Window window;
    CompositeEdit* edit = new CompositeEdit(true, &window);
    edit->setText(std::wstring(L"Gr\u00f6\u00dfe"));
    EXPECT_EQ(edit->getLineEdit()->getText(), L"Gr\u00f6\u00dfe");
    edit->setText(QStringLiteral("abcdef"));
    // Start and length, not start and end: from position 1, two characters of "abcdef" are "bc".
    edit->setSelection(1, 2);
    EXPECT_EQ(edit->getLineEdit()->selectedText(), QStringLiteral("bc"));
    edit->selectAll();
    EXPECT_EQ(edit->getLineEdit()->selectedText(), QStringLiteral("abcdef"));
    // The limit also cuts text that is already there, so "abcdef" becomes "abc".
    edit->setMaximumLength(3);
    EXPECT_EQ(edit->getLineEdit()->text(), QStringLiteral("abc"));
    edit->setEchoMode(QLineEdit::Password);
    EXPECT_EQ(edit->getLineEdit()->echoMode(), QLineEdit::Password);
    edit->setModified(true);
    EXPECT_TRUE(edit->getLineEdit()->isModified());
    // Set both ways, so the test does not depend on which state the edit starts in.
    edit->setDragEnabled(true);
    EXPECT_TRUE(edit->isDragEnabled());
    edit->setDragEnabled(false);
    EXPECT_FALSE(edit->isDragEnabled());
}

TEST(ToolButton, ReadOnlyIsDisabled)
{
    ToolButton button;
    button.setReadOnly(true);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_TRUE(button.isReadOnly());
    button.setReadOnly(false);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_FALSE(button.isReadOnly());
    // Read-only has no state of its own here: it is the reverse of being enabled, so disabling the
    // button directly shows up as well.
    button.setEnabled(false);
    EXPECT_TRUE(button.isReadOnly()) << "disabled by other means";

    // A parent's disabling makes the child disabled too.
    QWidget parent;
    ToolButton* child = new ToolButton(&parent);
    parent.setEnabled(false);
    EXPECT_TRUE(child->isReadOnly());
}

TEST(ToolButton, DrawsNoMenuArrow)
{
    // The two buttons differ only in the menu; a Qt tool button shows that difference.
    QMenu menu;
    menu.addAction(QStringLiteral("entry"));
    // The text and the fixed size are the same for each button, because a menu could otherwise
    // change the button's size and make the pictures differ for another reason. grab() renders a
    // widget without it being shown.
    const auto picture = [&menu](QToolButton& button, bool withMenu) {
        button.setText(QStringLiteral("Log"));
        button.setFixedSize(60, 30);
        if (withMenu)
            button.setMenu(&menu);
        return button.grab().toImage();
    };
    ToolButton plain;
    ToolButton withMenu;
    QToolButton qtPlain;
    QToolButton qtWithMenu;
    // The control for the next check: if Qt's own buttons looked alike with and without a menu,
    // equal pictures would prove nothing.
    EXPECT_NE(picture(qtPlain, false), picture(qtWithMenu, true)) << "Qt draws an arrow";
    EXPECT_EQ(picture(plain, false), picture(withMenu, true));
}

TEST(Widget, IsAPlainWidget)
{
    kvo::ui::qt::Widget parent;
    // Declared after its parent and so destroyed before it: the child detaches itself, and the
    // parent does not try to delete an object on the stack. Qt::Tool makes it a window of its own,
    // which must still keep its parent.
    kvo::ui::qt::Widget child(&parent, Qt::Tool);
    EXPECT_EQ(child.parentWidget(), &parent);
    EXPECT_TRUE(child.windowFlags() & Qt::Tool);
}

#include "compositeedit_test.moc"
