// kvo/app/installer/linkpage.cpp
#include "kvo/app/installer/linkpage.h"

#include "kvo/app/install/installlink.h"
#include "kvo/app/install/installscript.h"
#include "kvo/app/install/windowsdirectoriestemplate.h"
#include "kvo/app/installer/messages.h"
#include "kvo/base/array/array.h"
#include "kvo/base/storage/storable.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/messages.h"
#include "kvo/os/oserror.h"
#include "kvo/os/platform/shellfolders.h"
#include "kvo/os/win32/com/com.h"
#include "kvo/os/win32/com/shelllink.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/widgets/label.h"
#include "kvo/ui/qt/widgets/layouts.h"

#include <QSizePolicy>

namespace kvo::app::installer {

using kvo::app::install::InstallLink;
using kvo::os::WindowsPath;
using kvo::os::win32::com::ShellLink;

namespace {

// The default factory, passed on by the two-argument constructor; the other constructor takes any
// callable in its place.
std::unique_ptr<ShellLink> makeSystemShellLink()
{
    return std::make_unique<ShellLink>();
}

// The pointer is tested first, since a factory may hand back null as well as a link that reports
// itself invalid; both mean that no shortcuts can be made.
bool isValid(const std::unique_ptr<ShellLink>& link)
{
    return link && link->isValid();
}

// Lets createLinks ask about a box the constructor did not make: null counts as not chosen.
bool isChosen(const kvo::ui::qt::CheckBox* box)
{
    return box && box->isChecked();
}

} // namespace

LinkPage::LinkPage(const kvo::base::SmartItem<kvo::app::install::InstallScript>& script, QWidget* parent)
    : LinkPage(script, parent, &makeSystemShellLink)
{
}

// Decides once which boxes exist. Without a usable shell link all three stay null and the page
// shows just a message, so the other methods test a box before they use it.
LinkPage::LinkPage(const kvo::base::SmartItem<kvo::app::install::InstallScript>& script, QWidget* parent,
                   ShellLinkFactory shellLinkFactory)
    : InstallationWizardMainPage(L"Create program shortcuts", parent), m_script(script),
      m_shellLinkFactory(std::move(shellLinkFactory))
{
    // The same counters go through both link sets, because setUseAlternative can switch between
    // the sets later and then shows or hides boxes but makes none.
    int programGroup = 0;
    int desktop = 0;
    int startMenu = 0;
    int other = 0;
    m_script->countLinkCategories(true, programGroup, desktop, startMenu, other);
    m_script->countLinkCategories(false, programGroup, desktop, startMenu, other);

    kvo::os::win32::com::initializeSecurity();
    // A trial link, dropped at once: it only answers whether shortcuts can be made here.
    // createLinks makes its own.
    const bool canMakeLinks = isValid(makeShellLink());
    if (canMakeLinks) {
        // One row per box: link count, label, initial state and the member that receives the box.
        // The start menu box begins unticked, so shortcuts go there only when the user asks for
        // them.
        const struct
        {
            int count;
            const wchar_t* text;
            bool checked;
            kvo::ui::qt::CheckBox** box;
        } categories[] = {
            {programGroup, L"Create shortcuts in the program group", true, &m_programGroupBox},
            {desktop, L"Create shortcuts on the desktop", true, &m_desktopBox},
            {startMenu, L"Create shortcuts in the start menu", false, &m_startMenuBox},
        };
        for (const auto& category : categories) {
            if (category.count <= 0)
                continue;
            *category.box = new kvo::ui::qt::CheckBox(kvo::translate(category.text), this);
            (*category.box)->setChecked(category.checked);
            contentLayout->addWidget(*category.box);
        }
    }
    m_messageLabel = new kvo::ui::qt::Label(this);
    contentLayout->addWidget(m_messageLabel);
    contentLayout->addItem(new kvo::ui::qt::SpacerItem(0, 1, QSizePolicy::Minimum, QSizePolicy::Minimum));
    // Has to follow the creation of the boxes, to hide those the normal set does not use. With one
    // desktop link in the alternative set and none in the normal one, the desktop box is made
    // above, hidden here and shown by setUseAlternative(true).
    setUseAlternative(false);
    if (!canMakeLinks)
        m_messageLabel->setText(kvo::translate(L"Shortcuts cannot be created."));
}

LinkPage::~LinkPage() = default;

std::unique_ptr<ShellLink> LinkPage::makeShellLink() const
{
    // Calling an empty std::function would throw, so it is treated as a factory that cannot make a
    // link.
    return m_shellLinkFactory ? m_shellLinkFactory() : nullptr;
}

void LinkPage::setTargetDirectory(const WindowsPath& folder)
{
    // Has to be set before createLinks, which resolves the links' folders against it at that
    // moment.
    m_installationDirectory = folder;
}

void LinkPage::setUseAlternative(bool useAlternative)
{
    // Kept for createLinks, which hands it to createLink to pick names and destinations from the
    // same set the boxes were shown for.
    m_useAlternative = useAlternative;
    int programGroup = 0;
    int desktop = 0;
    int startMenu = 0;
    int other = 0;
    m_script->countLinkCategories(useAlternative, programGroup, desktop, startMenu, other);
    // A hidden box keeps its state for when the other link set comes back.
    if (m_programGroupBox)
        m_programGroupBox->setVisible(programGroup > 0);
    if (m_desktopBox)
        m_desktopBox->setVisible(desktop > 0);
    if (m_startMenuBox)
        m_startMenuBox->setVisible(startMenu > 0);
}

// Returns without an error when no shell link can be made. Otherwise the links are written in
// script order, and an exception at link 2 leaves the shortcuts of links 0 and 1 in place.
void LinkPage::createLinks()
{
    const std::unique_ptr<ShellLink> shellLink = makeShellLink();
    if (!isValid(shellLink))
        return;
    // A hidden box can still be ticked, so createLink also checks that the link has a destination
    // of that category in the current set.
    const bool programGroup = isChosen(m_programGroupBox);
    const bool desktop = isChosen(m_desktopBox);
    const bool startMenu = isChosen(m_startMenuBox);
    const kvo::app::install::WindowsDirectoriesTemplate folders(m_installationDirectory);
    kvo::base::Array& links = *m_script->getLinks();
    const unsigned count = links.getSize();
    for (unsigned i = 0; i < count; ++i) {
        const kvo::base::SmartItem<kvo::base::Storable> element = links.getStorable(i);
        const auto* link = dynamic_cast<const InstallLink*>(element.get());
        // A null element fails the cast too and is reported with an empty class name.
        if (!link)
            throw makeException(msg::UnexpectedLinkClass,
                                {i, toNoTranslateText(element ? element->getClassName() : std::wstring())},
                                KVO_HERE(FNC_createLinks, CLS_LinkPage));
        createLink(*link, folders, *shellLink, programGroup, desktop, startMenu, m_useAlternative);
    }
}

void LinkPage::createLink(const InstallLink& link, const kvo::app::install::WindowsDirectoriesTemplate& folders,
                          ShellLink& shellLink, bool programGroup, bool desktop, bool startMenu,
                          bool useAlternative)
{
    // One shell link object serves the whole loop in createLinks, so its properties are set anew
    // for each link; one left out would keep the previous link's value.
    shellLink.setPath(folders.resolve(link.getFile(), true));
    shellLink.setArguments(folders.substitute(link.getArguments(), 1));
    shellLink.setWorkingDirectory(folders.resolve(link.getWorkingDirectory(), true));
    shellLink.setIconLocation(folders.resolve(link.getIconFile(), false), link.getIconIndex());
    shellLink.setDescription(link.getDescription());
    const std::wstring& name = link.getName(useAlternative);

    // The prepared shell link is saved up to three times under one name, once per ticked category.
    if (programGroup && link.containsProgramGroupDestination(useAlternative))
        saveLink(folders.resolve(WindowsPath(link.getProgramGroupDestination(useAlternative)), false), name, shellLink);
    if (desktop && link.containsDesktopDestination(useAlternative))
        saveLink(folders.resolve(WindowsPath(link.getDesktopDestination(useAlternative)), false), name, shellLink);
    // Here the destination text itself is the test: empty means the link has no place in the start
    // menu.
    const std::wstring startMenuDestination = link.getStartMenuDestination(useAlternative);
    if (startMenu && !startMenuDestination.empty())
        saveLink(folders.resolve(WindowsPath(startMenuDestination), false), name, shellLink);
}

void LinkPage::saveLink(const WindowsPath& folder, const std::wstring& name, ShellLink& shellLink)
{
    // A user's own profile is written as that user, so root gets no more there than the user has.
    const kvo::os::platform::ProfileWriter profile(folder.toWString());
    // Nothing has been written yet. The refused walk is told apart first, because its exception
    // names the path that was refused, while the other names the shortcut file.
    if (!profile.isUsable()) {
        if (kvo::os::isRefusedWalk())
            throw kvo::os::makeRefusedWalkException(profile.refused(), KVO_HERE(FNC_createLinks, CLS_LinkPage));
        // The user's identity could not be taken, or the profile not looked at: the system's reason.
        throw kvo::os::makeOsException(kvo::os::msg::UnableToOpenFileForWriting,
                                       {kvo::os::toPathArgument(folder + (name + L".lnk"))},
                                       KVO_HERE(FNC_createLinks, CLS_LinkPage));
    }
    // The profile object lives to the end of the method, so both the folder and the shortcut are
    // written while it is in force; keep these steps inside its scope.
    if (!kvo::os::FileSystem::isDirectory(folder))
        kvo::os::FileSystem::createPath(folder);
    shellLink.save(folder + (name + L".lnk"), true);
}

} // namespace kvo::app::installer
