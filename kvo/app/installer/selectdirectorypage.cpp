/*
 * Lets the user choose the installation folder and judges the choice as it changes. Typing, the
 * browse dialog and the version box all lead to normalizePath, which rebuilds m_selectedDirectory
 * and refreshes the path label and the warning; completeChanged then makes the wizard ask
 * isComplete. m_selectedDirectory holds the folder as entered, and links are resolved afresh
 * through installationFolderOf where the real folder is needed. What updateWarnings marks as
 * Fatal, isComplete refuses, so the two have to change together.
 */
#include "kvo/app/installer/selectdirectorypage.h"

#include "kvo/app/install/windowsdirectoriestemplate.h"
#include "kvo/base/array/array.h"
#include "kvo/exception.h"
#include "kvo/os/directoryparser.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/platform/drives.h"
#include "kvo/softwaremoduleregistry.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/widgets/buttons.h"
#include "kvo/ui/qt/widgets/compositelabel.h"
#include "kvo/ui/qt/dialogs/filedialog.h"
#include "kvo/ui/qt/fontmetrics.h"
#include "kvo/ui/qt/images/imageprovider.h"
#include "kvo/ui/qt/widgets/label.h"
#include "kvo/ui/qt/widgets/layouts.h"
#include "kvo/ui/qt/widgets/lineedit.h"
#include "kvo/ui/qt/textconversion.h"

#include <vector>

namespace kvo::app::installer {

namespace {

// The ending by which the longer of the two folders exceeds the shorter; empty without an
// alternative.
std::wstring versionSuffixOf(const std::wstring& directory, const std::wstring& alternative)
{
    if (alternative.empty())
        return std::wstring();
    // Only the lengths are compared, so one folder has to begin with the other. "c:\Program
    // Files\Tool" has 21 characters and "c:\Program Files\Tool 7" has 23, which gives " 7". Equal
    // lengths give an empty suffix.
    const std::wstring& longer = directory.size() > alternative.size() ? directory : alternative;
    const std::wstring& shorter = directory.size() > alternative.size() ? alternative : directory;
    return longer.substr(shorter.size());
}

bool hasEntries(const kvo::os::WindowsPath& folder)
{
    try {
        // Looks no further than the first entry, so a large folder costs no more than a small one.
        kvo::os::DirectoryIterator entries(folder, L"*.*", true);
        return !entries.isEnd();
    } catch (const kvo::Exception&) {
        // An unreadable folder counts as empty: the wizard's own check reports it.
        return false;
    }
}

// The folder the installation goes into: a link typed as the folder stands for the folder it
// names where a walk as root may follow it (platform/drives.h); a link it may not follow is
// given back in refusedLink, and the folder stays the link itself.
kvo::os::WindowsPath installationFolderOf(const kvo::os::WindowsPath& folder, std::wstring* refusedLink = nullptr)
{
    using kvo::os::platform::LinkedFolder;
    std::wstring linked;
    const LinkedFolder found = kvo::os::platform::linkedFolder(folder.toWString(), linked);
    if (found == LinkedFolder::Followed)
        return kvo::os::WindowsPath(linked);
    // A caller that passes no refusedLink gets the link itself back and cannot tell it from a
    // plain folder; getRefusedLink exists for that question.
    if (found == LinkedFolder::Refused && refusedLink)
        *refusedLink = kvo::os::platform::refusedPath();
    return folder;
}

} // namespace

SelectDirectoryPage::SelectDirectoryPage(int16_t moduleId, const kvo::os::WindowsPath& directory,
                                         const kvo::os::WindowsPath& directoryAlternative, bool hasAlternative,
                                         QWidget* wizard)
    : InstallationWizardMainPage(L"Select installation directory", wizard)
{
    // The script's folders are templates. Both are resolved once, against the default folder, so
    // that the field, the suffix and the proposal work with finished paths.
    const kvo::app::install::WindowsDirectoriesTemplate folders(getDefaultDirectory(moduleId));
    const std::wstring resolved = folders.resolve(directory, true).toWString();
    const std::wstring resolvedAlternative = folders.resolve(directoryAlternative, true).toWString();

    auto* directoryLabel = new kvo::ui::qt::Label(kvo::translate(L"Installation directory:"), this);
    auto* editRow = new kvo::ui::qt::HBoxLayout();
    editRow->setSpacing(6);
    m_directoryField = new kvo::ui::qt::LineEdit(this);
    auto* browseButton = new kvo::ui::qt::PushButton(kvo::translate(L"Browse..."), this);
    editRow->addWidget(m_directoryField);
    editRow->addWidget(browseButton);

    m_appendVersionBox = new kvo::ui::qt::CheckBox(kvo::translate(L"Append version number"), this);
    // Offered only when there are two usable folders to tell apart. It starts unticked, so the
    // field's text is at first the complete path.
    m_appendVersionBox->setVisible(hasAlternative && !resolved.empty() && !resolvedAlternative.empty());
    m_appendVersionBox->setChecked(false);

    m_versionSuffix = versionSuffixOf(resolved, resolvedAlternative);

    // Kept apart from the field, so that browse can return to it when nothing of the typed folder
    // exists.
    m_proposedDirectory = kvo::os::WindowsPath(resolved);
    m_directoryField->setText(kvo::ui::qt::toQString(resolved));
    m_completePathLabel = new kvo::ui::qt::Label(this);
    m_completePathLabel->setVisible(false);
    m_completePathLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // The text is elided to the label's width: its own length must not hold the window wide.
    m_completePathLabel->setMinimumWidth(1);

    // Connected after the field has its first text: the handlers run normalizePath, which uses
    // both labels, and the warning label is made only further down.
    connect(browseButton, &QAbstractButton::clicked, this, &SelectDirectoryPage::browse);
    connect(m_directoryField, &QLineEdit::textChanged, this, &SelectDirectoryPage::onTextChanged);
    connect(m_appendVersionBox, &QAbstractButton::toggled, this, &SelectDirectoryPage::onAppendVersionChanged);

    m_warningLabel = new kvo::ui::qt::CompositeLabel(this);
    m_warningLabel->setWordWrap(true);
    m_warningLabel->setObjectName("_warningLabel");
    m_warningLabel->setVisible(false);
    m_warningLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);

    auto* box = new kvo::ui::qt::VBoxLayout();
    box->addWidget(m_appendVersionBox);
    box->addWidget(directoryLabel);
    box->addLayout(editRow);
    box->addWidget(m_completePathLabel);
    box->addWidget(m_warningLabel);
    contentLayout->addLayout(box);

    // The first text was set before the signals were connected, so the selection and the warning
    // are worked out here, once every widget they use exists.
    normalizePath();
}

SelectDirectoryPage::~SelectDirectoryPage() = default;

kvo::os::WindowsPath SelectDirectoryPage::getInstallationDirectory() const
{
    // Resolved at the time of the call, so a link changed since the folder was typed is seen.
    return installationFolderOf(m_selectedDirectory);
}

std::wstring SelectDirectoryPage::getRefusedLink() const
{
    // The returned folder is ignored on purpose; the answer is the link, empty when none was
    // refused.
    std::wstring link;
    installationFolderOf(m_selectedDirectory, &link);
    return link;
}

kvo::os::WindowsPath SelectDirectoryPage::getDefaultDirectory(int16_t moduleId)
{
    // With "c:\Program Files" and a module called "Tool" this gives "c:\Program Files\Tool". The
    // fixed folder steps in when the system names none.
    kvo::os::WindowsPath folder = kvo::os::FileSystem::getProgramFilesDirectory();
    if (folder.toWString().empty())
        folder = kvo::os::WindowsPath(L"c:\\Program Files");
    folder.append(kvo::translate(kvo::getSoftwareModuleDisplayName(moduleId)));
    return folder;
}

bool SelectDirectoryPage::isAppendVersionChecked() const
{
    return m_appendVersionBox->isChecked();
}

bool SelectDirectoryPage::isComplete() const
{
    // A relative folder would land below whatever the working folder is.
    std::wstring refusedLink;
    // Empty and absolute are judged on the folder as entered, the file test on the folder a link
    // leads to. A folder that does not exist yet is accepted.
    const kvo::os::WindowsPath folder = installationFolderOf(m_selectedDirectory, &refusedLink);
    return !m_selectedDirectory.toWString().empty() && m_selectedDirectory.isAbsolute() && refusedLink.empty() &&
           !kvo::os::FileSystem::isFile(folder);
}

void SelectDirectoryPage::onTextChanged(const QString&)
{
    // Has to come before the signal, whose receivers call isComplete and so read
    // m_selectedDirectory.
    normalizePath();
    emit completeChanged();
}

void SelectDirectoryPage::onAppendVersionChanged(bool checked)
{
    // Without the suffix the field already shows the path, so the label appears only while the box
    // is ticked.
    m_completePathLabel->setVisible(checked);
    normalizePath();
    emit completeChanged();
}

void SelectDirectoryPage::browse()
{
    using kvo::ui::qt::FileDialog;
    // The dialog opens at what exists of the typed folder, else where the script proposes.
    const bool typedExists = !FileDialog::getNearestExistingFolder(m_selectedDirectory).toWString().empty();
    const kvo::os::WindowsPath chosen = FileDialog::directoryDialog(
        typedExists ? m_selectedDirectory : m_proposedDirectory, this,
        kvo::translate(L"Select installation directory"));
    // An empty result means that no folder was chosen; field and selection stay as they are.
    if (chosen.toWString().empty())
        return;
    // An unchanged text sends no textChanged: normalise here too.
    m_directoryField->setText(kvo::ui::qt::toQString(chosen.toWString()));
    normalizePath();
    emit completeChanged();
}

void SelectDirectoryPage::resizeEvent(QResizeEvent* event)
{
    InstallationWizardMainPage::resizeEvent(event);
    // The text is shortened to the label's width, so a new size needs a new shortening.
    updateCompletePath();
}

void SelectDirectoryPage::normalizePath()
{
    std::vector<std::wstring> parts;
    kvo::StringConverter::split(m_directoryField->getText(), L"\\", parts);
    while (!parts.empty()) {
        const std::wstring last = kvo::StringConverter::trim(parts.back(), true, true, L' ');
        if (!last.empty()) {
            parts.back() = last;
            break;
        }
        parts.pop_back();
    }
    std::wstring text = kvo::StringConverter::join(parts, L"\\");
    if (m_appendVersionBox->isChecked())
        text += m_versionSuffix;
    // Both updates below read this member, so it is set first.
    m_selectedDirectory.setString(text);
    updateCompletePath();
    updateWarnings();
}

void SelectDirectoryPage::updateCompletePath()
{
    std::wstring text = kvo::translate(L"Complete path: ") + m_selectedDirectory.toWString();
    const kvo::ui::qt::FontMetrics metrics(m_completePathLabel->font());
    // Shortens the text in place and tells whether it had to; only then does the tooltip carry the
    // whole path.
    const bool elided = metrics.elide(text, m_completePathLabel->width(), false, 0);
    m_completePathLabel->setToolTip(elided ? m_selectedDirectory.toWString() : std::wstring());
    m_completePathLabel->setText(text);
}

void SelectDirectoryPage::updateWarnings()
{
    // The first matching case wins, so the order matters. A relative path is caught before the
    // disk is asked, since it would be looked up below the working folder, and hasEntries is
    // reached only for an existing path that is not a file.
    std::wstring text;
    // Info and Exclamation leave the user free to go on; Fatal stands for a state that isComplete
    // refuses.
    std::wstring icon = L"Info";
    const std::wstring& path = m_selectedDirectory.toWString();
    std::wstring refusedLink;
    const kvo::os::WindowsPath folder = installationFolderOf(m_selectedDirectory, &refusedLink);
    if (!path.empty() && !m_selectedDirectory.isAbsolute()) {
        text = L"Please enter a complete path.";
        icon = L"Fatal";
    } else if (!refusedLink.empty()) {
        // Translated before the link is put in, because the finished sentence with a path in it
        // could not be looked up. The last line of the method therefore leaves this text alone and
        // translates the others.
        text = kvo::StringConverter::format(
            kvo::translate(L"The link '%1' is not followed: another user owns it or can write the folder that holds it."),
            refusedLink);
        icon = L"Fatal";
    } else if (!kvo::os::FileSystem::exists(folder)) {
        text = L"The directory does not exist and will be created.";
    } else if (kvo::os::FileSystem::isFile(folder)) {
        text = L"Entered path is a file. Please enter directory.";
        icon = L"Fatal";
    } else if (hasEntries(folder)) {
        text = L"Directory exists and is not empty. Existing files may be overwritten by the installer.";
        icon = L"Exclamation";
    }
    // An existing empty folder matches no case and leaves the text empty, which hides the label.
    m_warningLabel->setVisible(!text.empty());
    m_warningLabel->setPixmap(kvo::ui::qt::ImageProvider::getPixmap(6, icon));
    m_warningLabel->setText(text.empty() || !refusedLink.empty() ? text : kvo::translate(text));
}

} // namespace kvo::app::installer
