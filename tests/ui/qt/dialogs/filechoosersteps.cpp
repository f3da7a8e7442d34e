#include "tests/ui/qt/dialogs/filechoosersteps.h"

#include <gtest/gtest.h>

#include "kvo/os/platform/drives.h"
#include "kvo/os/windowspath.h"
#include "kvo/ui/qt/dialogs/filechooserdialog.h"

namespace kvo::ui::test {

kvo::ui::qt::FileChooserDialog* fileChooser(QWidget* modal)
{
    auto* chooser = qobject_cast<kvo::ui::qt::FileChooserDialog*>(modal);
    EXPECT_NE(chooser, nullptr) << (modal ? modal->metaObject()->className() : "no modal widget");
    return chooser;
}

ModalSteps::Step chooseFile(const std::wstring& path, std::wstring* seen)
{
    return [path, seen](QWidget* modal) {
        kvo::ui::qt::FileChooserDialog* chooser = fileChooser(modal);
        if (!chooser) {
            closeModal(modal);
            return;
        }
        if (seen)
            *seen = chooser->getFile().toWString();
        chooser->selectFile(kvo::os::WindowsPath(path));
        chooser->accept();
    };
}

std::wstring windowsPathOf(const std::string& native)
{
    return kvo::os::platform::fromNative(native);
}

} // namespace kvo::ui::test
