// kvo/ui/qt/widgets/wizard.h
#pragma once

#include <QWizard>
#include <QWizardPage>

#include <string>

namespace kvo::ui::qt {

// The base of the framework's wizards: a title bar with a system menu and no further buttons
// unless the caller chooses its own hints, translated button texts, and a repair of the classic
// layout on an untitled start page.
class Wizard : public QWizard
{
    Q_OBJECT

public:
    explicit Wizard(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~Wizard() override;

    using QWizard::setButtonText;
    // Shows the text as given, untranslated.
    void setButtonText(QWizard::WizardButton which, const std::wstring& text);

private slots:
    void onCurrentIdChanged(int id);
};

// The base of the framework's wizard pages.
class WizardPage : public QWizardPage
{
public:
    explicit WizardPage(QWidget* parent = nullptr);
    ~WizardPage() override;
};

} // namespace kvo::ui::qt
