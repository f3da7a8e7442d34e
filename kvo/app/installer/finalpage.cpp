/*
 * Puts one centred line of text on the page and keeps the script item it is given.
 */
#include "kvo/app/installer/finalpage.h"

#include "kvo/app/install/installscript.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/widgets/label.h"
#include "kvo/ui/qt/widgets/layouts.h"

namespace kvo::app::installer {

FinalPage::FinalPage(kvo::base::SmartItem<kvo::app::install::InstallScript> script, QWidget* parent)
    : InstallationWizardMainPage(L"Installation has finished", parent), m_script(std::move(script))
{
    // The stretches above and below the label share the spare height, so the text sits midway
    // under the title band.
    contentLayout->addStretch(0);
    auto* label = new kvo::ui::qt::Label(kvo::translate(L"Installation completed"), this);
    label->setAlignment(Qt::AlignCenter);
    contentLayout->addWidget(label);
    contentLayout->addStretch(0);
}

FinalPage::~FinalPage() = default;

} // namespace kvo::app::installer
