#include "kvo/app/installer/installationpage.h"

#include "kvo/app/install/installfile.h"
#include "kvo/app/install/installscript.h"
#include "kvo/app/install/payloadpassword.h"
#include "kvo/app/install/windowsdirectoriestemplate.h"
#include "kvo/app/installer/linkpage.h"
#include "kvo/app/installer/messages.h"
#include "kvo/app/installer/upgradeoftvpage.h"
#include "kvo/app/installer/userdatafiles.h"
#include "kvo/autopointer.h"
#include "kvo/base/array/array.h"
#include "kvo/base/logs/messageboxdata.h"
#include "kvo/exception.h"
#include "kvo/loglocation.h"
#include "kvo/messages.h"
#include "kvo/notranslate.h"
#include "kvo/os/accessrights.h"
#include "kvo/os/directoryparser.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/oserror.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/base/logviews/logmessagebox.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/widgets/label.h"
#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/util/archive.h"
#include "kvo/util/datafolders.h"
#include "kvo/util/messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QWizard>

#include <functional>
#include <string>
#include <unordered_map>

namespace kvo::app::installer {

namespace {

constexpr int16_t ProductModuleId = 2;
// Between files the window is repainted and events are delivered at most this often: with
// thousands of small files, naming each one and processing events for it was a good part of the
// copy, and nobody reads names that change faster than this.
constexpr qint64 EventInterval = 30;   // milliseconds

void setButtonEnabled(QWizard* wizard, QWizard::WizardButton which, bool enabled)
{
    if (!wizard)
        return;
    if (QAbstractButton* button = wizard->button(which))
        button->setEnabled(enabled);
}

// The script's install files by source, built once for a run over the payload's entries, so that
// an entry costs the same however many files the script names: the first file of a source. The
// payload is outside input: an element of another class raises once a search would reach it, a
// damaged payload being an error, not a broken program.
class InstallFilesBySource
{
public:
    explicit InstallFilesBySource(kvo::base::Array& files)
    {
        const unsigned count = files.getSize();
        for (unsigned i = 0; i < count; ++i) {
            const kvo::base::SmartItem<kvo::base::Storable> element = files.getStorable(i);
            auto* file = dynamic_cast<kvo::app::install::InstallFile*>(element.get());
            if (!file) {
                m_foreignElement = true;
                break;
            }
            m_files.emplace(key(file->getSource()), kvo::base::SmartItem<kvo::app::install::InstallFile>(file));
        }
    }

    kvo::base::SmartItem<kvo::app::install::InstallFile> find(const kvo::os::WindowsPath& entryPath) const
    {
        const auto found = m_files.find(key(entryPath));
        if (found != m_files.end())
            return found->second;
        if (m_foreignElement)
            throw kvo::makeException(kvo::msg::InternalError, KVO_HERE(FNC_findInstallFile, CLS_InstallationPage));
        return nullptr;
    }

private:
    // Equal exactly when the paths compare equal: the same kind, the same text but for case.
    static std::wstring key(const kvo::os::WindowsPath& path)
    {
        std::wstring text = std::to_wstring(path.getPathKind()) + L'|' + path.toWString();
        for (wchar_t& c : text)
            c = kvo::os::platform::foldCase(c);
        return text;
    }

    std::unordered_map<std::wstring, kvo::base::SmartItem<kvo::app::install::InstallFile>> m_files;
    bool m_foreignElement = false;
};

} // namespace

InstallationPage::InstallationPage(const kvo::os::WindowsPath& applicationPath,
                                   kvo::base::SmartItem<kvo::app::install::InstallScript> script, int16_t moduleId,
                                   UpgradeOfTvPage* upgradePage, LinkPage* linkPage, QWidget* parent)
    : InstallationWizardMainPage(L"Installation", parent)
    , moduleId(moduleId)
    , applicationPath(applicationPath)
    , script(std::move(script))
    , upgradePage(upgradePage)
    , linkPage(linkPage)
{
    using kvo::ui::qt::SpacerItem;
    contentLayout->addItem(new SpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));
    statusLabel = new kvo::ui::qt::Label(this);
    statusLabel->setAlignment(Qt::AlignCenter);
    contentLayout->addWidget(statusLabel);
    contentLayout->addItem(new SpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    auto* row = new kvo::ui::qt::HBoxLayout();
    row->setSpacing(6);
    informationButton = new kvo::ui::qt::PushButton(kvo::translate(L"Information"), this);
    informationButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    informationButton->hide();
    row->addWidget(informationButton);
    row->addItem(new SpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));
    contentLayout->addLayout(row);
    connect(informationButton, &QAbstractButton::clicked, this, &InstallationPage::onShowInformation);
}

InstallationPage::~InstallationPage() = default;

void InstallationPage::setTargetDirectory(const kvo::os::WindowsPath& folder)
{
    directoriesTemplate = std::make_unique<kvo::app::install::WindowsDirectoriesTemplate>(folder);
}

void InstallationPage::install()
{
    setButtonEnabled(wizard(), QWizard::NextButton, false);
    setButtonEnabled(wizard(), QWizard::BackButton, false);
    informationButton->hide();

    struct Step
    {
        std::function<void()> work;
        const wchar_t* failureText;
    };
    std::vector<Step> steps = {
        {[this]() { configureCommonDataDirectory(); }, L"Could not configure common data directory."},
        {[this]() { copyFilesNamingWhatFailed(); }, L"Installation failed."},
    };
    if (upgradePage)
        steps.push_back({[this]() { upgradePage->upgradeSettings(); }, L"Could not upgrade the settings."});
    if (linkPage)
        steps.push_back({[this]() { linkPage->createLinks(); }, L"Could not create shortcuts."});
    // The steps let events run, in which the page may go with its wizard: nothing of it is
    // touched then.
    const QPointer<InstallationPage> self(this);
    for (const Step& step : steps) {
        try {
            step.work();
            if (!self)
                return;
        } catch (const kvo::Exception& error) {
            showInformation(error, step.failureText);
            setButtonEnabled(wizard(), QWizard::BackButton, true);
            return;
        }
    }
    if (wizard())
        wizard()->next();
}

void InstallationPage::configureCommonDataDirectory()
{
    const kvo::os::WindowsPath folder = kvo::util::getCommonDataDirectory(static_cast<uint16_t>(moduleId));
    // The product's folder is made only below folders no other user controls, as it is then opened.
    if (!kvo::os::FileSystem::isDirectory(folder)) {
        if (moduleId == ProductModuleId)
            kvo::os::FileSystem::createTrustedPath(folder);
        else
            kvo::os::FileSystem::createPath(folder);
    }
    // Every user may write below the folder from now on: it must be a real folder of ours, and
    // the rights go to the folder that was checked, held open, not to whatever has its name now.
    if (moduleId == ProductModuleId)
        kvo::os::AccessRights::grantFullPermissionOnContentsToAllUsers(
            openProductFolder(KVO_HERE(FNC_configureCommonDataDirectory, CLS_InstallationPage)));
    else
        kvo::os::AccessRights::grantFullPermissionOnContentsToAllUsers(folder);
}

void InstallationPage::copyFiles()
{
    // The wizard hands the folder over before this page: without it the program is broken.
    if (!directoriesTemplate)
        kvo::AutoPointerBase::throwFatalExceptionForInvalidAutoPointer();
    installingEntry = installingTarget = kvo::os::WindowsPath();
    const kvo::base::SmartItem<kvo::util::ZipArchive> archive(
        new kvo::util::ZipArchive(applicationPath, kvo::util::Archive::ReadOnly, false));
    std::unique_ptr<kvo::os::DirectoryIterator> entries(archive->createParser(kvo::os::WindowsPath(), true));
    const kvo::LogLocation location = KVO_HERE(FNC_copyFiles, CLS_InstallationPage);
    WrittenFolders folders;
    const InstallFilesBySource installFiles(*script->getFiles());
    const QPointer<InstallationPage> self(this);
    QElapsedTimer sinceEvents;
    for (; !entries->isEnd(); ++*entries) {
        const kvo::os::WindowsPath entryPath = **entries;
        const kvo::base::SmartItem<kvo::app::install::InstallFile> file = installFiles.find(entryPath);
        if (!file)
            continue;
        const kvo::os::WindowsPath target =
            directoriesTemplate->resolve(kvo::os::WindowsPath(file->getDestination()), false);
        installingEntry = entryPath;
        installingTarget = target;

        // The label names the file that is written from now on whenever the window shows it.
        if (!sinceEvents.isValid() || sinceEvents.hasExpired(EventInterval)) {
            statusLabel->setText(
                kvo::StringConverter::format(kvo::translate(L"Installing...\n%1"), target.toWString()));
            QCoreApplication::processEvents();
            // The page may have gone with its wizard while events ran: nothing more is installed.
            if (!self)
                return;
            sinceEvents.start();
        }

        // The folder is made and held from a trusted top, and the file is written there and
        // given the target's name when complete: an existing target, read-only or a link, is
        // replaced, never written through.
        const HeldPlace place =
            folders.placeToWrite(target, directoriesTemplate->getInstallationDirectory(), location);
        const kvo::base::SmartItem<kvo::base::StreamBase> stream = openToWrite(place.folder, place.name, true, location);
        archive->setPassword(getEntryPassword(entryPath));
        archive->extractToStream(entryPath, *stream);
        if (file->getAttributes() == kvo::app::install::InstallFile::ReadOnly)
            setReadOnlyOnClose(*stream, location);
        stream->close();
    }
    installingEntry = installingTarget = kvo::os::WindowsPath();
    statusLabel->setText(kvo::translate(L"All files have been copied."));
}

void InstallationPage::copyFilesNamingWhatFailed()
{
    try {
        copyFiles();
    } catch (const kvo::Exception& failure) {
        throw explainFailure(failure);
    }
}

kvo::Exception InstallationPage::explainFailure(const kvo::Exception& failure) const
{
    // The archive reader's own errors mean that the payload cannot be read.
    const bool payloadUnreadable =
        failure.getNamespace() && failure.getNamespace()->id == kvo::util::NS_kvo_util.id;
    const bool atEntry = !installingEntry.toWString().empty();
    if (!payloadUnreadable && !atEntry)
        return failure;
    const LogLocation location = KVO_HERE(FNC_copyFiles, CLS_InstallationPage);
    std::unique_ptr<kvo::LogItemBase> cause(failure.getCause() ? failure.getCause()->createClone() : nullptr);
    const auto addCause = [&](LogText&& text) {
        cause.reset(cause ? new kvo::LogItem(*cause, std::move(text), location, LogType::Error, nullptr,
                                             LogImportance::Normal, std::wstring())
                          : new kvo::LogItem(std::move(text), location, LogType::Error, nullptr,
                                             LogImportance::Normal, std::wstring()));
    };
    if (payloadUnreadable)
        addCause(LogText(msg::InstallerFileDamaged, {kvo::os::toPathArgument(applicationPath)}));
    if (atEntry)
        addCause(LogText(msg::EntryNotInstalled,
                         {kvo::os::toPathArgument(installingEntry), kvo::os::toPathArgument(installingTarget)}));
    return kvo::Exception(failure, *cause);
}

kvo::base::SmartItem<kvo::app::install::InstallFile>
InstallationPage::findInstallFile(const kvo::os::WindowsPath& entryPath)
{
    return InstallFilesBySource(*script->getFiles()).find(entryPath);
}

std::vector<char> InstallationPage::getEntryPassword(const kvo::os::WindowsPath& entryPath)
{
    return kvo::app::install::getPayloadEntryPassword(entryPath);
}

void InstallationPage::showInformation(const kvo::LogItemBase& error, const std::wstring& text)
{
    information = kvo::ui::qt::base::LogMessageBox::createMessageBoxData(L"Information", error, 1, 0, 1);
    statusLabel->setText(kvo::translate(text));
    informationButton->show();
}

void InstallationPage::onShowInformation()
{
    if (information)
        kvo::ui::qt::base::LogMessageBox::exec(nullptr, *information, true, this);
}

} // namespace kvo::app::installer
