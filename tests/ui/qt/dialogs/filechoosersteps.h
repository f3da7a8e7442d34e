// tests/ui/qt/dialogs/filechoosersteps.h: the steps that answer the framework's file chooser.
#pragma once

#include <string>

#include "tests/ui/qt/modalsteps.h"

namespace kvo::ui::qt {
class FileChooserDialog;
}

namespace kvo::ui::test {

// The modal widget as the framework's file chooser; fails the test when it is another.
kvo::ui::qt::FileChooserDialog* fileChooser(QWidget* modal);

// Chooses the file, a Windows path, in the open or save chooser; the file it showed when it
// opened goes to `seen`.
ModalSteps::Step chooseFile(const std::wstring& path, std::wstring* seen = nullptr);

// The Windows path of a native one: drive C is the system root, drive Z the native root.
std::wstring windowsPathOf(const std::string& native);

} // namespace kvo::ui::test
