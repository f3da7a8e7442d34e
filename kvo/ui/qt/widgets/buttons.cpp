/*
 * Lets the framework's buttons take wide strings by converting them and calling the Qt base class.
 */
#include "kvo/ui/qt/widgets/buttons.h"

#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

PushButton::PushButton(QWidget* parent) : QPushButton(parent)
{
    // During construction this virtual call reaches PushButton::init, not an override in a
    // subclass.
    init();
}

PushButton::PushButton(const std::wstring& text, QWidget* parent) : QPushButton(toQString(text), parent)
{
    init();
}

PushButton::~PushButton() = default;

void PushButton::init()
{
    // Inside a dialog Qt makes every push button auto-default; Return must not press ours.
    setAutoDefault(false);
}

void PushButton::setToolTip(const std::wstring& text)
{
    QPushButton::setToolTip(toQString(text));
}

void PushButton::setStatusTip(const std::wstring& text)
{
    QPushButton::setStatusTip(toQString(text));
}

CheckBox::CheckBox(const std::wstring& text, QWidget* parent) : QCheckBox(toQString(text), parent)
{
}

CheckBox::~CheckBox() = default;

void CheckBox::setText(const std::wstring& text)
{
    // An override of this method does not see QString callers; they reach QCheckBox::setText
    // through the using declaration.
    QCheckBox::setText(toQString(text));
}

RadioButton::RadioButton(const std::wstring& text, QWidget* parent) : QRadioButton(toQString(text), parent)
{
}

} // namespace kvo::ui::qt
