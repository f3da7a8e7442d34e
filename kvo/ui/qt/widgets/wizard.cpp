/*
 * Sets up a wizard's window flags and button texts in the constructor, then watches page changes
 * to refresh the classic layout of an untitled start page. The button texts are translated once,
 * at construction.
 */
#include "kvo/ui/qt/widgets/wizard.h"

#include "kvo/translate.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

namespace {

Qt::WindowFlags withDecorationHints(Qt::WindowFlags flags)
{
    // This hint marks flags the caller has chosen in full, so they pass unchanged.
    if (flags & Qt::CustomizeWindowHint)
        return flags;
    return flags | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
}

} // namespace

Wizard::Wizard(QWidget* parent, Qt::WindowFlags flags) : QWizard(parent, withDecorationHints(flags))
{
    QWizard::setButtonText(BackButton, toQString(kvo::translate(L"< &Back")));
    QWizard::setButtonText(CancelButton, toQString(kvo::translate(L"&Cancel")));
    QWizard::setButtonText(NextButton, toQString(kvo::translate(L"&Next >")));
    QWizard::setButtonText(FinishButton, toQString(kvo::translate(L"&Finish")));
    connect(this, &QWizard::currentIdChanged, this, &Wizard::onCurrentIdChanged);
}

Wizard::~Wizard() = default;

void Wizard::setButtonText(QWizard::WizardButton which, const std::wstring& text)
{
    QWizard::setButtonText(which, toQString(text));
}

void Wizard::onCurrentIdChanged(int id)
{
    // The id is -1 when the wizard has no current page.
    if (wizardStyle() != ClassicStyle || id == -1)
        return;
    QWizardPage* entered = page(id);
    if (!entered || !entered->title().isEmpty() || !entered->subTitle().isEmpty() || id != startId())
        return;
    // Setting a title on the current page makes the classic wizard lay its header out again.
    entered->setTitle("\n");
    // The title ends up empty again, so the page stays untitled and the test above still holds
    // when the start page is next entered.
    entered->setTitle(QString());
}

WizardPage::WizardPage(QWidget* parent) : QWizardPage(parent)
{
}

WizardPage::~WizardPage() = default;

} // namespace kvo::ui::qt
