#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class QMenu;

namespace kvo::util {
struct EmbeddedTable;
}

namespace kvo::ui::test {

// The picture of a file of a built-in table, as a pixmap made from its bytes gives it back.
QImage tableImage(const kvo::util::EmbeddedTable& table, const std::wstring& fileName);

// A name that no image table holds, new on every call, so that image caches never know it.
std::wstring unusedImageName();

// Grants "DumpToDotView" while it lives.
class DumpPermission
{
public:
    DumpPermission();
    ~DumpPermission();
    DumpPermission(const DumpPermission&) = delete;
    DumpPermission& operator=(const DumpPermission&) = delete;
};

// The texts of a menu's entries in order, "|" for a separator.
std::vector<std::string> menuTexts(const QMenu& menu);

// Hides any tool tip and waits until it is gone.
void hideToolTip();

// Runs the action once the next modal loop (a popup menu's exec) has started.
void whenPopupShows(std::function<void(QWidget* popup)> action);

// Presses the Menu key on the widget that has the focus, as the windowing system delivers it:
// the system's request for a context menu, which Qt hands to the widget as a keyboard event at
// the centre of the widget's input cursor rectangle (for a view, its current cell), then the key.
void pressMenuKey(QWidget* focus);

// Asks the view for its context menu from the keyboard, by the Menu key as above or by Shift+F10,
// and answers where the menu showed, closing it unchosen; (-1, -1) when none showed.
QPoint keyboardMenuShownAt(QWidget* view, bool menuKey);

// The widget's rectangle in global coordinates.
QRect globalRect(const QWidget& widget, const QRect& rect);

// Whether the point lies in the rectangle, with both in the message when not.
::testing::AssertionResult liesIn(const QPoint& point, const QRect& rect);

} // namespace kvo::ui::test
