/*
 * Gives the framework's Qt dialogs a class identity and a wide-text title, and carries their
 * window geometry through an Array, where fillArray and fromArray have to agree on one key and on
 * the hexadecimal form.
 */
#include "kvo/ui/qt/dialogs/dialog.h"

#include "kvo/base/array/array.h"
#include "kvo/iid.h"
#include "kvo/ui/qt/textconversion.h"
#include "kvo/ui/qt/uid.h"

namespace kvo::ui::qt {

namespace {

const wchar_t* const KeyDialogGeometry = L"dialogGeometry";

} // namespace

Dialog::Dialog(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setSizeGripEnabled(true);
    // Qt gives every dialog a context-help button; the framework's dialogs have no help.
    if (!(flags & Qt::WindowContextHelpButtonHint))
        setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

Dialog::~Dialog() = default;

uint32_t Dialog::getUid() const
{
    return Uid::Dialog;
}

bool Dialog::isSubclassOf(uint32_t uid) const
{
    return uid == Uid::Dialog;
}

std::wstring Dialog::getClassName() const
{
    return L"Dialog";
}

std::wstring Dialog::getWindowTitle() const
{
    return toWString(windowTitle());
}

std::wstring Dialog::getTitle() const
{
    // Goes through the virtual getWindowTitle, so a subclass that overrides only that one changes
    // both titles.
    return getWindowTitle();
}

void Dialog::setWindowTitle(const QString& title)
{
    QDialog::setWindowTitle(title);
}

void Dialog::setWindowTitle(const std::wstring& title)
{
    // Ends in the virtual QString overload, so overriding that one is enough to catch titles set
    // in either text type.
    setWindowTitle(toQString(title));
}

void Dialog::fillArray(kvo::base::Array& array)
{
    array.addWString(KeyDialogGeometry, byteArrayToHexWString(saveGeometry()), kvo::Iid::none());
}

void Dialog::fromArray(const kvo::base::Array& constArray, bool)
{
    auto& array = const_cast<kvo::base::Array&>(constArray);   // the Array's readers take its lock
    restoreGeometry(hexWStringToByteArray(array.getWString(KeyDialogGeometry, std::wstring())));
}

} // namespace kvo::ui::qt
