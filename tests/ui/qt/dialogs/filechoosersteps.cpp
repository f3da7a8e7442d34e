/*
 * Operates the file chooser through key events, as a user would. The step made by chooseFile()
 * runs later, when ModalSteps hands it the open dialog; it checks the dialog's class, reports the
 * file shown, retypes the name and presses Return.
 */
#include "tests/ui/qt/dialogs/filechoosersteps.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

#include "kvo/exception.h"
#include "kvo/os/platform/drives.h"
#include "kvo/os/windowspath.h"
#include "kvo/ui/qt/dialogs/filechooserdialog.h"
#include "kvo/ui/qt/messages.h"

namespace kvo::ui::test {

kvo::ui::qt::FileChooserDialog* fileChooser(QWidget* modal)
{
    auto* chooser = qobject_cast<kvo::ui::qt::FileChooserDialog*>(modal);
    EXPECT_NE(chooser, nullptr) << (modal ? modal->metaObject()->className() : "no modal widget");
    return chooser;
}

// The path is copied into the step, but `seen` is only a pointer, so its target must outlive the
// step.
ModalSteps::Step chooseFile(const std::wstring& path, std::wstring* seen)
{
    return [path, seen](QWidget* modal) {
        kvo::ui::qt::FileChooserDialog* chooser = fileChooser(modal);
        // An unexpected dialog is closed, since leaving it open would keep its event loop running.
        if (!chooser) {
            closeModal(modal);
            return;
        }
        // Read before typing, which replaces the name.
        if (seen)
            *seen = chooser->getFile().toWString();
        typeName(chooser, path);
        QTest::keyClick(nameField(chooser), Qt::Key_Return);
    };
}

QLineEdit* nameField(kvo::ui::qt::FileChooserDialog* chooser)
{
    auto* field = chooser->findChild<QLineEdit*>("fileNameField");
    EXPECT_NE(field, nullptr);
    return field;
}

void typeName(kvo::ui::qt::FileChooserDialog* chooser, const std::wstring& text)
{
    QLineEdit* field = nameField(chooser);
    if (!field)
        return;
    // Clearing by keys raises the same edit signals as typing.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromStdWString(text));
}

std::wstring BrokenTitleDialog::getTitle() const
{
    if (m_frameworkError)
        throw kvo::makeException(kvo::ui::qt::msg::InternalError, kvo::LogLocation());
    throw std::runtime_error("title");
}

std::wstring windowsPathOf(const std::string& native)
{
    return kvo::os::platform::fromNative(native);
}

} // namespace kvo::ui::test
