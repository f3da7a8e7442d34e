// tests/ui/qt/dialogs/filechoosersteps.h: the steps that answer the framework's file chooser, and
// a window under which the save dialog fails.
#pragma once

#include <string>

#include "kvo/ui/qt/dialogs/dialog.h"
#include "tests/ui/qt/modalsteps.h"

class QLineEdit;

namespace kvo::ui::qt {
class FileChooserDialog;
}

namespace kvo::ui::test {

// The modal widget as the framework's file chooser; fails the test when it is another.
kvo::ui::qt::FileChooserDialog* fileChooser(QWidget* modal);

// Chooses the file, a Windows path, in the open or save chooser as a person does: types it into
// the name field and presses Return. The file it showed when it opened goes to `seen`.
ModalSteps::Step chooseFile(const std::wstring& path, std::wstring* seen = nullptr);

// The chooser's name field; fails the test when there is none.
QLineEdit* nameField(kvo::ui::qt::FileChooserDialog* chooser);

// Replaces the name field's text by typing, as a person does.
void typeName(kvo::ui::qt::FileChooserDialog* chooser, const std::wstring& text);

// A window whose title cannot be read: a message box over it fails before it opens, which makes
// the save dialog fall back to its rescue file. The failure is a framework error or another one.
class BrokenTitleDialog : public kvo::ui::qt::Dialog
{
public:
    explicit BrokenTitleDialog(bool frameworkError) : m_frameworkError(frameworkError) {}
    std::wstring getTitle() const override;

private:
    bool m_frameworkError;
};

// The Windows path of a native one: drive C is the system root, drive Z the native root.
std::wstring windowsPathOf(const std::string& native);

} // namespace kvo::ui::test
