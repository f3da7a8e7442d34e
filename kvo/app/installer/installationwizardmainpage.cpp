/*
 * Lays out what the installer pages share. The base constructor runs first, so the band and the
 * separator are already in contentLayout when a derived page adds its widgets, which therefore
 * land below them.
 */
#include "kvo/app/installer/installationwizardmainpage.h"

#include "kvo/translate.h"
#include "kvo/ui/qt/widgets/frame.h"
#include "kvo/ui/qt/images/imageprovider.h"
#include "kvo/ui/qt/widgets/label.h"
#include "kvo/ui/qt/widgets/layouts.h"

#include <QPalette>

namespace kvo::app::installer {

InstallationWizardMainPage::InstallationWizardMainPage(const std::wstring& title, QWidget* parent)
    : kvo::ui::qt::WizardPage(parent)
{
    contentLayout = new kvo::ui::qt::VBoxLayout(this);
    // Without margins the band reaches the page's edges; its own layout pads the inside by 8
    // pixels.
    contentLayout->setContentsMargins(0, 0, 0, 0);

    auto* titleFrame = new kvo::ui::qt::Frame(this);
    titleFrame->setObjectName("titleFrame");
    titleFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    // Style sheets write the :: of a C++ class name as --, and the object name ties the rule to
    // this one frame.
    titleFrame->setStyleSheet("kvo--ui--qt--Frame#titleFrame {background: qlineargradient(x1:0, y1:0, x2:1, "
                              "y2:0,stop:0 rgb(0, 63, 0),stop:1 white);}");
    auto* bandLayout = new kvo::ui::qt::HBoxLayout(titleFrame);
    bandLayout->setContentsMargins(8, 8, 8, 8);
    bandLayout->setSpacing(0);

    auto* titleLabel = new kvo::ui::qt::Label(titleFrame);
    QPalette palette = titleLabel->palette();
    // The title starts at the dark left end of the gradient, hence white text.
    palette.setBrush(QPalette::All, titleLabel->foregroundRole(), QBrush(QColor(255, 255, 255)));
    titleLabel->setPalette(palette);
    titleLabel->setMinimumHeight(50);
    titleLabel->setBold(true);
    // Taking the spare width pushes the picture to the right end.
    titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    titleLabel->setText(kvo::translate(title));
    bandLayout->addWidget(titleLabel);

    auto* pictureLabel = new kvo::ui::qt::Label(titleFrame);
    pictureLabel->setPixmap(kvo::ui::qt::ImageProvider::getPixmap(4, L"Setup"));
    bandLayout->addWidget(pictureLabel);

    auto* separator = new kvo::ui::qt::Frame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    contentLayout->addWidget(titleFrame);
    contentLayout->addWidget(separator);
}

InstallationWizardMainPage::~InstallationWizardMainPage() = default;

} // namespace kvo::app::installer
