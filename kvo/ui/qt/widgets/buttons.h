// kvo/ui/qt/widgets/buttons.h
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <string>

namespace kvo::ui::qt {

// A push button that is never an auto-default button, also inside a dialog.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit PushButton(QWidget* parent = nullptr);
    explicit PushButton(const std::wstring& text, QWidget* parent = nullptr);
    ~PushButton() override;

    using QPushButton::setStatusTip;
    using QPushButton::setToolTip;

public slots:
    void setToolTip(const std::wstring& text);
    void setStatusTip(const std::wstring& text);

protected:
    // Run by both constructors: switches auto-default off.
    virtual void init();
};

// A check box with a wide-text setter.
class CheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit CheckBox(const std::wstring& text, QWidget* parent = nullptr);
    ~CheckBox() override;

    using QCheckBox::setText;

public slots:
    virtual void setText(const std::wstring& text);
};

// The framework's radio button.
class RadioButton : public QRadioButton
{
    Q_OBJECT

public:
    using QRadioButton::QRadioButton;
    explicit RadioButton(const std::wstring& text, QWidget* parent = nullptr);
};

// The framework's button group.
class ButtonGroup : public QButtonGroup
{
    Q_OBJECT

public:
    using QButtonGroup::QButtonGroup;
};

} // namespace kvo::ui::qt
