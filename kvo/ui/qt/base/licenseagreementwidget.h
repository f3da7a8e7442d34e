// kvo/ui/qt/base/licenseagreementwidget.h
#pragma once

#include <string>

#include "kvo/ui/qt/widgets/frame.h"

namespace kvo::ui::qt {
class ButtonGroup;
class CheckBox;
class RadioButton;
class TextEdit;
class Widget;
} // namespace kvo::ui::qt

namespace kvo::ui::qt::base {

// Shows an agreement text in a read-only box, white while accepted and light yellow while not,
// and lets the user accept or decline it with two radio buttons; every choice is reported. An
// optional check box with a caller's text, the show option, sits below.
class LicenseAgreementWidget : public kvo::ui::qt::Frame
{
    Q_OBJECT

public:
    explicit LicenseAgreementWidget(const std::wstring& agreement, QWidget* parent = nullptr,
                                    Qt::WindowFlags flags = Qt::WindowFlags());
    ~LicenseAgreementWidget() override;

signals:
    // After every choice, also one that changed nothing.
    void acceptanceChanged(bool state);

public slots:
    void setAccepted(bool state);
    void setAcceptanceVisible(bool visible);
    // Stores the state and sets the check box, unless the state is the stored one.
    void setShowOption(bool state);
    void setShowOptionVisible(bool visible);
    void setShowOptionText(const std::wstring& text);

private slots:
    // 0 accepts, anything else declines.
    void setChoice(int choice);

private:
    kvo::ui::qt::TextEdit* m_text;
    std::wstring m_agreement;
    bool m_accepted = false;
    bool m_showOption = false;
    kvo::ui::qt::RadioButton* m_acceptButton;
    kvo::ui::qt::RadioButton* m_declineButton;
    kvo::ui::qt::Widget* m_acceptanceBox;
    kvo::ui::qt::ButtonGroup* m_buttonGroup;
    kvo::ui::qt::CheckBox* m_showOptionBox;
};

} // namespace kvo::ui::qt::base
