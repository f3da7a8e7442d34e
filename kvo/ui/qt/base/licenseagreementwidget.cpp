#include "kvo/ui/qt/base/licenseagreementwidget.h"

#include "kvo/translate.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/ui/qt/widgets/textedit.h"
#include "kvo/ui/qt/widgets/widget.h"

namespace kvo::ui::qt::base {

namespace {

constexpr const wchar_t* AcceptedStyleSheet = L"QTextEdit { background-color: white; }";
constexpr const wchar_t* DeclinedStyleSheet = L"QTextEdit { background-color: rgb(255, 255, 228); }";

constexpr int AcceptId = 0;
constexpr int DeclineId = 1;

} // namespace

LicenseAgreementWidget::LicenseAgreementWidget(const std::wstring& agreement, QWidget* parent, Qt::WindowFlags flags)
    : Frame(parent, flags), m_agreement(agreement)
{
    VBoxLayout* layout = new VBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_text = new TextEdit(this);
    m_text->setObjectName(QStringLiteral("text"));
    m_text->setStyleSheet(std::wstring(DeclinedStyleSheet));
    m_text->setText(m_agreement);
    m_text->setReadOnly(true);
    layout->addWidget(m_text);

    m_acceptanceBox = new Widget(this);
    m_acceptanceBox->setObjectName(QStringLiteral("licenseAgreementWidgetBox"));
    VBoxLayout* radioButtonLayout = new VBoxLayout(m_acceptanceBox);
    radioButtonLayout->setObjectName(QStringLiteral("radioButtonLayout"));
    m_acceptButton = new RadioButton(kvo::translate(L"I &accept the terms in this license agreement"), m_acceptanceBox);
    m_declineButton =
        new RadioButton(kvo::translate(L"I &do not accept the terms in this license agreement"), m_acceptanceBox);
    radioButtonLayout->addWidget(m_acceptButton);
    radioButtonLayout->addWidget(m_declineButton);

    m_buttonGroup = new ButtonGroup(m_acceptanceBox);
    m_buttonGroup->addButton(m_acceptButton, AcceptId);
    m_buttonGroup->addButton(m_declineButton, DeclineId);
    m_declineButton->setChecked(true);
    layout->addWidget(m_acceptanceBox);

    m_showOptionBox = new CheckBox(std::wstring(), this);
    m_showOptionBox->hide();
    m_showOptionBox->setChecked(m_showOption);
    layout->addWidget(m_showOptionBox);

    connect(m_buttonGroup, &QButtonGroup::idClicked, this, &LicenseAgreementWidget::setChoice);
    connect(m_showOptionBox, &QCheckBox::toggled, this, &LicenseAgreementWidget::setShowOption);
}

LicenseAgreementWidget::~LicenseAgreementWidget() = default;

void LicenseAgreementWidget::setAccepted(bool state)
{
    (state ? m_acceptButton : m_declineButton)->setChecked(true);
    setChoice(state ? AcceptId : DeclineId);
}

void LicenseAgreementWidget::setAcceptanceVisible(bool visible)
{
    m_acceptanceBox->setVisible(visible);
}

void LicenseAgreementWidget::setShowOption(bool state)
{
    if (state == m_showOption)
        return;
    m_showOption = state;
    m_showOptionBox->setChecked(state);
}

void LicenseAgreementWidget::setShowOptionVisible(bool visible)
{
    m_showOptionBox->setVisible(visible);
}

void LicenseAgreementWidget::setShowOptionText(const std::wstring& text)
{
    m_showOptionBox->setText(text);
}

void LicenseAgreementWidget::setChoice(int choice)
{
    m_accepted = choice == AcceptId;
    m_text->setStyleSheet(std::wstring(m_accepted ? AcceptedStyleSheet : DeclinedStyleSheet));
    emit acceptanceChanged(m_accepted);
}

} // namespace kvo::ui::qt::base
