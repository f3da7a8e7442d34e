// kvo/app/installer/linkpage.h
#pragma once

#include "kvo/app/installer/installationwizardmainpage.h"
#include "kvo/base/smartitem.h"
#include "kvo/os/windowspath.h"

#include <functional>
#include <memory>
#include <string>

namespace kvo::app::install {
class InstallLink;
class InstallScript;
class WindowsDirectoriesTemplate;
} // namespace kvo::app::install

namespace kvo::os::win32::com {
class ShellLink;
}

namespace kvo::ui::qt {
class CheckBox;
class Label;
} // namespace kvo::ui::qt

namespace kvo::app::installer {

// The wizard page that offers one check box per shortcut category the script's links use and,
// during the installation, writes the chosen shortcuts.
class LinkPage : public InstallationWizardMainPage
{
    Q_OBJECT

public:
    // Makes the shell link that carries the shortcuts; null or an invalid link when shortcuts
    // cannot be made on this system.
    using ShellLinkFactory = std::function<std::unique_ptr<kvo::os::win32::com::ShellLink>()>;

    LinkPage(const kvo::base::SmartItem<kvo::app::install::InstallScript>& script, QWidget* parent);
    LinkPage(const kvo::base::SmartItem<kvo::app::install::InstallScript>& script, QWidget* parent,
             ShellLinkFactory shellLinkFactory);
    ~LinkPage() override;

    void setTargetDirectory(const kvo::os::WindowsPath& folder);
    void setUseAlternative(bool useAlternative);

    // Sets the link's properties on the shell link and saves it into the first destination of
    // each chosen category the link has. A folder that cannot be created or a failed save raises.
    void createLink(const kvo::app::install::InstallLink& link,
                    const kvo::app::install::WindowsDirectoriesTemplate& folders,
                    kvo::os::win32::com::ShellLink& shellLink, bool programGroup, bool desktop, bool startMenu,
                    bool useAlternative);
    void saveLink(const kvo::os::WindowsPath& folder, const std::wstring& name,
                  kvo::os::win32::com::ShellLink& shellLink);

public slots:
    // Writes the shortcuts; raises kvo::Exception on failure, so call it directly.
    void createLinks();

private:
    std::unique_ptr<kvo::os::win32::com::ShellLink> makeShellLink() const;

    kvo::base::SmartItem<kvo::app::install::InstallScript> m_script;
    ShellLinkFactory m_shellLinkFactory;
    kvo::ui::qt::CheckBox* m_programGroupBox = nullptr;
    kvo::ui::qt::CheckBox* m_desktopBox = nullptr;
    kvo::ui::qt::CheckBox* m_startMenuBox = nullptr;
    kvo::ui::qt::Label* m_messageLabel = nullptr;
    kvo::os::WindowsPath m_installationDirectory;
    bool m_useAlternative = false;
};

} // namespace kvo::app::installer
