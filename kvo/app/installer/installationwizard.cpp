/*
 * Takes the installer from reading the script to the last page. The script is read first, since
 * the window title and the choice of pages come from it. Leaving the directory page checks the
 * chosen folder and hands it to the later pages, which must have it before the installation
 * starts. Arriving at the installation page sets m_installing and queues onInstall; until that
 * flag is cleared, reject and closeEvent refuse to end the wizard.
 */
#include "kvo/app/installer/installationwizard.h"

#include "kvo/app/install/installscript.h"
#include "kvo/app/installer/finalpage.h"
#include "kvo/app/installer/installationpage.h"
#include "kvo/app/installer/licenseagreementpage.h"
#include "kvo/app/installer/linkpage.h"
#include "kvo/app/installer/messages.h"
#include "kvo/app/installer/payloadscript.h"
#include "kvo/app/installer/selectdirectorypage.h"
#include "kvo/app/installer/upgradeoftvpage.h"
#include "kvo/exception.h"
#include "kvo/notranslate.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/oserror.h"
#include "kvo/os/platform/heldfolder.h"
#include "kvo/os/platform/lasterror.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/logviews/logmessagebox.h"
#include "kvo/ui/qt/images/imageprovider.h"
#include "kvo/ui/qt/textconversion.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QIcon>
#include <QPointer>
#include <QTimer>

namespace kvo::app::installer {

InstallationWizard::InstallationWizard(const kvo::os::WindowsPath& applicationPath, const std::wstring& caption,
                                       QWidget* parent, Qt::WindowFlags flags)
    : kvo::ui::qt::Wizard(parent, flags)
{
    setWindowIcon(QIcon(kvo::ui::qt::ImageProvider::getPixmap(4, L"Setup")));
    setWizardStyle(QWizard::ClassicStyle);
    setOption(QWizard::DisabledBackButtonOnLastPage, true);
    // Must stay ahead of the module id, the caption and createPages, which all read from script.
    loadScript(applicationPath);
    const auto moduleId = static_cast<int16_t>(script->getModuleId());

    // The caption is a product name: never looked up in the translation table.
    const std::wstring shownCaption = caption.empty() ? script->getCaption() : caption;
    setWindowTitle(kvo::ui::qt::toQString(kvo::StringConverter::format(
        kvo::translate(L"%1 - Installer"), kvo::translate(kvo::toNoTranslateText(shownCaption)))));

    createPages(applicationPath, moduleId);

    setButtonText(BackButton, kvo::translate(L"< &Back"));
    setButtonText(NextButton, kvo::translate(L"&Next >"));
    setButtonText(CommitButton, kvo::translate(L"&Next >"));
    setButtonText(CancelButton, kvo::translate(L"&Cancel"));
    setButtonText(HelpButton, kvo::translate(L"&Help"));
    connect(this, &QWizard::currentIdChanged, this, &InstallationWizard::onCurrentIdChanged);
    resize(500, 450);
}

InstallationWizard::~InstallationWizard() = default;

// The upgrade and link pages stay null when the script does not ask for them, and the other
// methods test for that. QWizard goes to the next higher id that has a page, so the ids fix the
// order: without an upgrade page, 2 leads to 5, and without a link page either, to 6.
void InstallationWizard::createPages(const kvo::os::WindowsPath& applicationPath, int16_t moduleId)
{
    if (script->hasAgreement()) {
        agreementPage = new LicenseAgreementPage(script->getAgreement(), this);
        agreementPage->setObjectName("agreementPage");
        setPage(AgreementPageId, agreementPage);
    }
    directoryPage = new SelectDirectoryPage(moduleId, script->getDirectory(false), script->getDirectory(true),
                                            script->hasAlternative(), this);
    directoryPage->setObjectName("directoryPage");
    setPage(DirectoryPageId, directoryPage);
    if (script->isUpgradeEnabled()) {
        upgradePage = new UpgradeOfTvPage(this);
        upgradePage->setObjectName("upgradeOfTvPage");
        setPage(UpgradePageId, upgradePage);
    }
    if (script->hasLinkDestinations()) {
        linkPage = new LinkPage(script, this);
        linkPage->setObjectName("linkPage");
        setPage(LinkPageId, linkPage);
    }
    // Made after the upgrade and link pages because it takes their pointers, null or not, and runs
    // the step of each one that exists.
    installationPage = new InstallationPage(applicationPath, script, moduleId, upgradePage, linkPage, this);
    installationPage->setObjectName("installationPage");
    setPage(InstallationPageId, installationPage);
    finalPage = new FinalPage(script, this);
    finalPage->setObjectName("finalPage");
    setPage(FinalPageId, finalPage);
}

void InstallationWizard::loadScript(const kvo::os::WindowsPath& applicationPath)
{
    script = readPayloadScript(applicationPath);
}

void InstallationWizard::checkDirectory(const kvo::os::WindowsPath& folder)
{
    const kvo::LogLocation location = KVO_HERE(FNC_validateCurrentPage, CLS_InstallationWizard);
    // Root installs only where no other user controls the folder or a folder above it: none may
    // be another user's, nor writable by others unless sticky.
    if (!kvo::os::FileSystem::isDirectory(folder)) {
        // A missing folder is created and the check ends here; the walk and the probe file below
        // are for a folder that already exists.
        kvo::os::FileSystem::createTrustedPath(folder);
        return;
    }
    kvo::os::platform::HeldFolder held;
    // Only a refused walk raises here. When the folder cannot be opened for another reason, the
    // probe below decides.
    if (!held.openTop(folder.toWString(), kvo::os::platform::Walk::Sealed) && kvo::os::isRefusedWalk())
        throw kvo::os::makeRefusedWalkException(kvo::os::refusedOr(folder.toWString()), location);
    // Another name when the usual one is taken, so that a file left over by an earlier run cannot
    // fail a folder that is writable.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The names run from TestCreateFile.txt over TestCreateFile1.txt to TestCreateFile99.txt.
        kvo::os::WindowsPath probe(folder);
        probe.append(attempt == 0 ? std::wstring(L"TestCreateFile.txt")
                                  : L"TestCreateFile" + std::to_wstring(attempt) + L".txt");
        if (kvo::os::FileSystem::exists(probe))
            continue;
        if (kvo::os::FileSystem::createFile(probe, true))
            return;
        // The name was free and still could not be created, so another name would not help. This
        // and 100 taken names both end in the exception below.
        break;
    }
    throw kvo::makeException(msg::DirectoryNotWritable, {kvo::toNoTranslateText(folder.toWString())}, location);
}

// False keeps the wizard on the directory page. The folder reaches the later pages only after the
// checks have passed without an exception.
bool InstallationWizard::validateCurrentPage()
{
    if (currentId() != DirectoryPageId)
        return QWizard::validateCurrentPage();
    const kvo::os::WindowsPath folder = directoryPage->getInstallationDirectory();
    try {
        const std::wstring refusedLink = directoryPage->getRefusedLink();
        if (!refusedLink.empty()) {
            // No system call has just failed at this point, so the last error is set by hand
            // before the exception is made.
            kvo::os::platform::setLastError(kvo::os::platform::ErrorStoppedOnSymlink);
            throw kvo::os::makeRefusedWalkException(refusedLink,
                                                    KVO_HERE(FNC_validateCurrentPage, CLS_InstallationWizard));
        }
        checkDirectory(folder);
    } catch (const kvo::Exception& error) {
        kvo::ui::qt::base::LogMessageBox::show(nullptr, L"Error", error, 1, 0, 1, true, this);
        return false;
    }
    if (upgradePage) {
        upgradePage->setTargetDirectory(folder);
        // QWizard validates the page before it asks nextId, so the answer stored here is up to
        // date when the next page is chosen, also after the user went back and took another
        // folder.
        upgradeNeedsDecision = upgradePage->needsDecision();
    }
    // InstallationPage::copyFiles raises a fatal exception when no folder has been set, so this
    // call may not be skipped.
    installationPage->setTargetDirectory(folder);
    if (linkPage) {
        linkPage->setTargetDirectory(folder);
        linkPage->setUseAlternative(directoryPage->isAppendVersionChecked());
    }
    return QWizard::validateCurrentPage();
}

// Passes over an upgrade page that has nothing to ask: 2 then leads to 5, or to 6 without a link
// page, instead of 3. The skipped page still does its work, as the installation calls its
// upgradeSettings either way.
int InstallationWizard::nextId() const
{
    if (currentId() == DirectoryPageId && upgradePage && !upgradeNeedsDecision)
        return linkPage ? LinkPageId : InstallationPageId;
    return QWizard::nextId();
}

void InstallationWizard::reject()
{
    if (m_installing)
        return;
    QWizard::reject();
}

void InstallationWizard::closeEvent(QCloseEvent* event)
{
    if (m_installing) {
        // A close event counts as accepted unless it is ignored, so returning alone would let the
        // window close.
        event->ignore();
        return;
    }
    QWizard::closeEvent(event);
}

void InstallationWizard::onCurrentIdChanged(int id)
{
    if (id == InstallationPageId) {
        // The page is shown first; the installation starts from the event loop. Until then Next
        // and Back must not leave the page either.
        m_installing = true;
        for (const WizardButton which : {NextButton, BackButton})
            if (QAbstractButton* shown = button(which))
                shown->setEnabled(false);
        // With the wizard as context object, the queued call is dropped if the wizard is destroyed
        // first.
        QTimer::singleShot(0, this, &InstallationWizard::onInstall);
    } else if (id == FinalPageId) {
        if (QAbstractButton* cancel = button(CancelButton))
            cancel->setEnabled(false);
    }
}

void InstallationWizard::onInstall()
{
    // The installation lets events run, in which the wizard may go.
    const QPointer<InstallationWizard> self(this);
    // Clears m_installing on every way out, the early return and an exception included; otherwise
    // the wizard could not be closed after a failed step. If the wizard was deleted meanwhile, the
    // guarded pointer is null and nothing is written. self is declared before done and so outlives
    // the reference to it.
    struct Done
    {
        const QPointer<InstallationWizard>& wizard;
        ~Done()
        {
            if (wizard)
                wizard->m_installing = false;
        }
    } done{self};
    // Back may have been taken before the event loop came round to this.
    if (currentId() != InstallationPageId)
        return;
    // On success the page itself calls next(), so the final page becomes current while
    // m_installing is still set.
    installationPage->install();
}

} // namespace kvo::app::installer
