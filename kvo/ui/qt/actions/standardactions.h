// kvo/ui/qt/actions/standardactions.h
#pragma once

class QAction;
class QObject;

namespace kvo::ui::qt {

// The ids of the standard actions.
struct StandardActionId
{
    enum : int {
        About = 0,
        Close = 1,
        Copy = 2,
        Cut = 3,
        Delete = 4,
        Exit = 5,
        SystemInformation = 6,
        New = 7,
        Next = 8,
        Open = 9,
        PasteAsReference = 10,
        PasteAsValue = 11,
        PasteDefault = 12,
        Pause = 13,
        Previous = 14,
        Recover = 15,
        Redo = 16,
        Refresh = 17,
        Rename = 18,
        Save = 19,
        SaveAs = 20,
        SelectAll = 21,
        Start = 22,
        Stop = 23,
        Undo = 24,
        Zoom = 25,
    };
};

// A new standard action owned by the parent, with its translated text and status tip, its icon,
// its object name, its shortcut when withShortcut is set, and its initial enabled state; null for
// an id outside 0 to 25. A checkable action toggles its icon to the active pictures.
QAction* createStandardAction(int id, QObject* parent, bool checkable, bool withShortcut);

} // namespace kvo::ui::qt
