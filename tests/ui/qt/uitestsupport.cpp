/*
 * Gives the UI tests their QApplication, reference pictures, a scoped permission and helpers for
 * tool tips, menus and keys. The application comes from a gtest environment registered during
 * static initialisation, so a test program only has to link this code and run its tests through
 * gtest. The popup helpers build on the event loop: an action queued on a zero timer runs once a
 * popup's loop is turning, and there it can inspect and close the popup.
 */
#include "tests/ui/qt/uitestsupport.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QMenu>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include "kvo/base/permissions/metapermission.h"
#include "kvo/base/permissions/permissionset.h"
#include "kvo/base/smartitem.h"
#include "kvo/permissions.h"
#include "kvo/ui/qt/uiqtpermissions.h"
#include "kvo/util/embeddedarchive.h"

// Qt's fonts load fontconfig, whose caches live until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

namespace kvo::ui::test {

namespace {

// The one QApplication of the test program, made before the first test and kept to the end.
class GuiApplication : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (QApplication::instance())
            return;
        // QApplication keeps referring to argc and argv for as long as it lives, so they need
        // static storage.
        static int argc = 1;
        static char name[] = "test_ui";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
};

// The initialiser is what matters here: it registers the environment before main starts, and gtest
// then owns the object.
[[maybe_unused]] ::testing::Environment* const application =
    ::testing::AddGlobalTestEnvironment(new GuiApplication);

} // namespace

QImage tableImage(const kvo::util::EmbeddedTable& table, const std::wstring& fileName)
{
    for (size_t i = 0; i < table.count; ++i) {
        const kvo::util::EmbeddedEntry& entry = table.first[i];
        if (fileName == entry.name) {
            // Through a pixmap, as the providers serve it: the premultiplied round trip rounds
            // semi-transparent pixels differently on different processors.
            QPixmap pixmap;
            pixmap.loadFromData(entry.data, uint(entry.size));
            return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        }
    }
    // Marks the test as failed without stopping it, so the caller goes on with a null image.
    ADD_FAILURE() << "no entry " << QString::fromStdWString(fileName).toStdString();
    return QImage();
}

std::wstring unusedImageName()
{
    // Kept for the whole process, so that names differ between tests as well: Absent1, Absent2 and
    // so on.
    static int counter = 0;
    return L"Absent" + std::to_wstring(++counter);
}

DumpPermission::DumpPermission()
{
    kvo::base::SmartItem<kvo::base::MutablePermissionSet> set(new kvo::base::MutablePermissionSet(L"ui", true));
    set->addPermission(kvo::ui::qt::getUiQtPermission(kvo::ui::qt::UiQtPermission::DumpToDotView));
    kvo::setPermissionSet(set.get());
}

DumpPermission::~DumpPermission()
{
    // Installs no set at all rather than the one in force before, so two instances must not
    // overlap.
    kvo::setPermissionSet(nullptr);
}

std::vector<std::string> menuTexts(const QMenu& menu)
{
    std::vector<std::string> texts;
    // The texts keep their mnemonic markers, as in "&Undo".
    for (const QAction* action : menu.actions())
        texts.push_back(action->isSeparator() ? "|" : action->text().toStdString());
    return texts;
}

void hideToolTip()
{
    QToolTip::hideText();
    // The tool tip goes on a timer of its own.
    QElapsedTimer waited;
    // Each pass sleeps until an event arrives; the ten seconds are checked between events.
    waited.start();
    while (QToolTip::isVisible() && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_FALSE(QToolTip::isVisible());
}

// The timer fires in whichever event loop turns next. If no popup is open by then, the action
// receives null and has to allow for it.
void whenPopupShows(std::function<void(QWidget* popup)> action)
{
    // A zero timer fires from inside the popup's own event loop.
    QTimer::singleShot(0, [action]() { action(QApplication::activePopupWidget()); });
}

void pressMenuKey(QWidget* focus)
{
    const QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
    QApplication::sendEvent(focus, &request);
    QTest::keyClick(focus, Qt::Key_Menu);
}

QPoint keyboardMenuShownAt(QWidget* view, bool menuKey)
{
    QPoint shownAt(-1, -1);
    if (menuKey)
        pressMenuKey(view);
    else
        QTest::keyClick(view, Qt::Key_F10, Qt::ShiftModifier);
    // The menu starts from the event loop.
    whenPopupShows([&shownAt](QWidget* popup) {
        if (!popup)
            return;
        shownAt = popup->pos();
        popup->close();
    });
    // The action writes to the local shownAt, so it has to run before this function returns.
    // Without a menu, these rounds still run the timer, and the point stays (-1, -1).
    for (int round = 0; round < 5; ++round)
        QApplication::processEvents();
    return shownAt;
}

QRect globalRect(const QWidget& widget, const QRect& rect)
{
    // Only the corner is mapped; the size is the same in both coordinate systems.
    return QRect(widget.mapToGlobal(rect.topLeft()), rect.size());
}

::testing::AssertionResult liesIn(const QPoint& point, const QRect& rect)
{
    // QRect counts its edges as inside: a 10x10 rectangle at 0,0 contains 9,9 but not 10,10.
    if (rect.contains(point))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << point.x() << "," << point.y() << " lies outside " << rect.x() << ","
                                         << rect.y() << " " << rect.width() << "x" << rect.height();
}

} // namespace kvo::ui::test
