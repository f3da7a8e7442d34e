/*
 * Pins what createStandardAction builds for an id: texts, object name, enabled state, shortcut and
 * icon. The third argument makes the action checkable and the fourth gives it its shortcut. Icons
 * are checked by drawing them and comparing the pixels with pictures from the widget layer's image
 * table, or from the placeholder table when a picture is missing. The translation table is shared
 * state, so the test that changes it takes its entry out again.
 */
#include "tests/base/logcapture.h"
#include "tests/ui/qt/uitestsupport.h"

#include "kvo/translate.h"
#include "kvo/ui/qt/images/imagetables.h"
#include "kvo/ui/qt/actions/standardactions.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>

#include <gtest/gtest.h>

#include <memory>

using kvo::ui::qt::createStandardAction;
using kvo::ui::test::tableImage;

namespace {

// Converted to ARGB32 because QImage's comparison is false for images of different formats, even
// when they look the same.
QImage iconImage(const QAction& action, int size, QIcon::Mode mode, QIcon::State state)
{
    return action.icon().pixmap(QSize(size, size), mode, state).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage widgetImage(const std::wstring& fileName)
{
    return tableImage(kvo::ui::qt::getImageTable(), fileName);
}

} // namespace

TEST(StandardActions, TableOfTheTwentySixActions)
{
    // The position of a row is the id it describes, so the order matters: "&About..." is 0,
    // "&Undo" is 24 and "&Zoom In/Out" is 25. The other tests use 1 and 24 by number.
    const struct {
        const char* text;
        // The loop compares this with null only; the name itself is not looked up.
        const char* image;   // null: no icon
        const char* statusTip;
        const char* objectName;
        // An empty string makes an empty QKeySequence, so these rows expect no shortcut even when
        // one is asked for.
        const char* shortcut;
        bool enabled;
    } rows[] = {
        {"&About...", "About", "Display information about the application", "HelpAboutAction", "", true},
        {"&Close", "Close", "Close document", "CloseAction", "Ctrl+W", true},
        {"&Copy", "Copy", "Copy selection to the clipboard", "EditCopyAction", "", false},
        {"Cu&t", "Cut", "Cut selection and move it to the clipboard", "EditCutAction", "", false},
        {"&Delete", "Delete", "Delete selection", "EditDeleteAction", "", false},
        {"E&xit", "Quit", "Quit application", "FileExitAction", "", true},
        {"System Information...", "SystemInformation", "Manage System Information", "SystemInformationAction", "",
         true},
        {"&New", "New", "Create new document", "NewAction", "Ctrl+N", true},
        {"&Next", "Next", "Show next file tab page", "NextAction", "Ctrl+Tab", true},
        {"&Open...", "Open", "Open existing document", "OpenAction", "Ctrl+O", true},
        {"Paste Reference", "Paste", "Insert reference to other data", "EditPasteAsReferenceAction", "", false},
        {"Paste Value", "Paste", "Insert contents of clipboard", "EditPasteAsValueAction", "", false},
        {"&Paste", "Paste", "Insert contents of clipboard", "EditPasteDefaultAction", "", false},
        {"&Pause", "Pause", "Pause", "PauseAction", "", false},
        {"&Previous", "Previous", "Show previous file tab page", "PreviousAction", "Ctrl+Shift+Tab", true},
        {"Recover...", "Restore", "Recover document from archive", "RecoverAction", "", true},
        {"&Redo", "Redo", "Redo previously undone action", "EditRedoAction", "", false},
        {"&Refresh", "Refresh", "Refresh the contents", "ViewRefreshAction", "", true},
        {"Rena&me", nullptr, "Rename item", "RenameAction", "", true},
        {"&Save", "Save", "Save document", "SaveAction", "Ctrl+S", true},
        {"Save &As...", nullptr, "Save document with a new name", "SaveAsAction", "", true},
        {"Select &All", nullptr, "Select entire contents", "EditSelectAllAction", "", false},
        {"&Start", "Run", "Start", "StartAction", "", false},
        {"S&top", "Stop", "Stop", "StopAction", "", false},
        {"&Undo", "Undo", "Undo last action", "UndoAction", "", false},
        {"&Zoom In/Out", "Zoom", "Zoom in or out", "ZoomAction", "", true},
    };
    kvo::test::LogCapture log;   // Close, Next and Previous have no pictures
    // Parent of the first action of each pass; it deletes them all when the test ends.
    QObject owner;
    for (int id = 0; id < 26; ++id) {
        const auto& row = rows[id];
        QAction* action = createStandardAction(id, &owner, false, false);
        // Asserted, not just expected, because the lines below dereference the pointer.
        ASSERT_TRUE(action) << id;
        EXPECT_EQ(action->parent(), &owner);
        EXPECT_EQ(action->text(), QString(row.text)) << id;
        EXPECT_EQ(action->statusTip(), QString(row.statusTip)) << id;
        EXPECT_EQ(action->objectName(), QString(row.objectName)) << id;
        EXPECT_EQ(action->isEnabled(), row.enabled) << id;
        EXPECT_FALSE(action->isCheckable()) << id;
        // Holds for "&Close" and "&Save" too, as the fourth argument is false here.
        EXPECT_TRUE(action->shortcut().isEmpty()) << id;
        // "Rena&me", "Save &As..." and "Select &All" must have a null icon. "&Close" must not,
        // since the placeholder fills in for it.
        EXPECT_EQ(action->icon().isNull(), row.image == nullptr) << id;

        // Made without a parent, so the unique_ptr is its only owner.
        std::unique_ptr<QAction> withShortcut(createStandardAction(id, nullptr, false, true));
        EXPECT_EQ(withShortcut->shortcut(), QKeySequence(QString(row.shortcut))) << id;
    }
}

TEST(StandardActions, IdsOutsideTheTableGiveNone)
{
    // The ids run from 0 to 25, so -1 and 26 are the nearest values outside on either side.
    for (int id : {-1, 26, 1000})
        EXPECT_EQ(createStandardAction(id, nullptr, false, false), nullptr) << id;
}

TEST(StandardActions, IconsComeFromTheWidgetLayersPictures)
{
    std::unique_ptr<QAction> undo(createStandardAction(24, nullptr, false, false));
    // Size and mode pick the picture: 20 pixels and Normal give Undo_SN, 32 pixels and Active give
    // Undo_LA.
    EXPECT_EQ(iconImage(*undo, 20, QIcon::Normal, QIcon::Off), widgetImage(L"Undo_SN.png"));
    EXPECT_EQ(iconImage(*undo, 32, QIcon::Active, QIcon::Off), widgetImage(L"Undo_LA.png"));

    // Checkable actions use the toggle icons: the active pictures show the checked state.
    std::unique_ptr<QAction> toggle(createStandardAction(24, nullptr, true, false));
    EXPECT_TRUE(toggle->isCheckable());
    // Being checkable does not enable the action: id 24 starts disabled, as in its table row.
    EXPECT_FALSE(toggle->isEnabled());
    // The mode stays Normal here; it is the On state that brings up the picture ending in A.
    EXPECT_EQ(iconImage(*toggle, 20, QIcon::Normal, QIcon::On), widgetImage(L"Undo_SA.png"));
    EXPECT_EQ(iconImage(*toggle, 32, QIcon::Normal, QIcon::On), widgetImage(L"Undo_LA.png"));

    // "Close" has no picture of its own: the placeholder stands in.
    kvo::test::LogCapture log;
    std::unique_ptr<QAction> close(createStandardAction(1, nullptr, false, false));
    EXPECT_EQ(iconImage(*close, 20, QIcon::Normal, QIcon::Off),
              tableImage(kvo::ui::qt::getPlaceholderImageTable(), L"Missing_SN.png"));
}

TEST(StandardActions, TextsAreTranslated)
{
    // The entry is needed only while the action is made. It is erased before the checks, so later
    // tests find the table without it, and the action keeps the text it was given.
    kvo::getTranslationTable()[L"&Undo"] = L"&Rückgängig";
    std::unique_ptr<QAction> undo(createStandardAction(24, nullptr, false, false));
    kvo::getTranslationTable().erase(L"&Undo");
    // The literal is split because a hex escape takes in all hex digits that follow: without the
    // break, the c of "ckg" would become part of \xbc.
    EXPECT_EQ(undo->text(), QString::fromUtf8("&R\xc3\xbc" "ckg\xc3\xa4ngig"));
    // The object name stays in its fixed form, so code can find the action by it in any language.
    EXPECT_EQ(undo->objectName(), QString("UndoAction"));
}
