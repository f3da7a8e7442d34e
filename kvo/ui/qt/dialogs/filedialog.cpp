#include "kvo/ui/qt/dialogs/filedialog.h"

#include <QPointer>

#include <memory>
#include <optional>

#include "kvo/base/parameters/text/filefilter.h"
#include "kvo/exception.h"
#include "kvo/log.h"
#include "kvo/notranslate.h"
#include "kvo/os/filesystem.h"
#include "kvo/os/windowspath.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/dialogs/filechooserdialog.h"
#include "kvo/ui/qt/dialogs/folderdialog.h"
#include "kvo/ui/qt/dialogs/folderlisting.h"
#include "kvo/ui/qt/dialogs/messagebox.h"
#include "kvo/ui/qt/dialogs/modalrun.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

namespace {

// Log readers know the two save-dialog failures by the lines they have always been reported at.
constexpr int ReportedLineFrameworkError = 138;
constexpr int ReportedLineUnknownError = 155;

using kvo::os::WindowsPath;

// The default extension of the filter whose text is the given one; empty when none has it.
std::wstring extensionOfFilter(const kvo::base::FileFilter& filters, const QString& filterText)
{
    for (unsigned i = 0; i < filters.getNumberOfFilters(); ++i)
        if (toQString(filters.getFilter(i)) == filterText)
            return filters.getDefaultExtension(i);
    return std::wstring();
}

std::wstring filterText(const kvo::base::FileFilter& filters, int index)
{
    return index < 0 ? std::wstring() : filters.getFilter(unsigned(index));
}

std::wstring rescueExtension(const kvo::base::FileFilter& filters, int index)
{
    const std::wstring extension = index < 0 ? std::wstring() : filters.getDefaultExtension(unsigned(index));
    return extension == L".*" ? std::wstring() : extension;
}

QStringList filterTexts(const kvo::base::FileFilter& filters)
{
    QStringList texts;
    for (unsigned i = 0; i < filters.getNumberOfFilters(); ++i)
        texts.append(toQString(filters.getFilter(i)));
    return texts;
}

// The chooser run modally; an empty path when it was cancelled or went with its parent.
WindowsPath askForFile(FileChooserDialog::Mode mode, QWidget* parent, const std::wstring& caption,
                       const WindowsPath& start, const kvo::base::FileFilter& filters, QString* selectedFilter)
{
    ModalRun<FileChooserDialog> dialog(
        new FileChooserDialog(mode, start, filterTexts(filters), *selectedFilter, parent, caption));
    const std::optional<int> result = dialog.exec();
    if (!result || *result != QDialog::Accepted)
        return WindowsPath();
    *selectedFilter = dialog->getSelectedFilter();
    return dialog->getFile();
}

WindowsPath findRescuePath(const WindowsPath& path, const std::wstring& extension)
{
    std::unique_ptr<kvo::os::PathComponents> components = path.getComponents();
    if (!extension.empty() && extension != components->extension)
        components->extension += extension;
    WindowsPath rescue(path);
    // Ten digits: the names run out long after any folder does.
    for (uint64_t n = 1; n <= 9999999999ULL; ++n) {
        std::wstring number = std::to_wstring(n);
        components->name = L"rescue" + std::wstring(10 - number.size(), L'0') + number;
        rescue.setComponents(*components);
        if (!kvo::os::FileSystem::isFile(rescue))
            break;
    }
    return rescue;
}

void announceRescuePath(const WindowsPath& rescue, QWidget* parent, const std::wstring& caption)
{
    MessageBox::warning(kvo::StringConverter::format(
                            kvo::translate(L"Error in save dialog. The file will be saved as '%1'."), rescue.toWString()),
                        QMessageBox::Ok, 0, 0, parent, caption);
}

// The rescue of a failed save dialog: the caller saves there as if the user had chosen it. When
// the owner goes, before the notice or while it shows, the answer is empty, as for every dialog
// whose owner went: nothing is saved, and nothing is logged as saved.
WindowsPath rescueSaveDialog(const kvo::LogItemBase* cause, const WindowsPath& current,
                             const kvo::base::FileFilter& filters, int selectedFilter, QWidget* parent,
                             const QPointer<QWidget>& owner, const std::wstring& caption)
{
    const auto ownerGone = [&owner, parent] { return parent && !owner; };
    if (ownerGone())
        return WindowsPath();
    const WindowsPath rescue = findRescuePath(current, rescueExtension(filters, selectedFilter));
    try {
        announceRescuePath(rescue, parent, caption);
    } catch (...) {
        // The answer must still reach the caller; the lost notice goes to the log.
        logCurrentException(KVO_HERE(FNC_saveAsDialog, CLS_FileDialog));
    }
    if (ownerGone())
        return WindowsPath();
    const LogLocation location(&FNC_saveAsDialog, &CLS_FileDialog, KVO_SOURCE_FILE,
                               cause ? ReportedLineFrameworkError : ReportedLineUnknownError);
    kvo::LogText text(cause ? msg::ErrorInSaveDialog : msg::UnknownErrorInSaveDialog,
                      kvo::toNoTranslateText(rescue.toWString()));
    if (cause)
        kvo::Log::write(kvo::LogItem(*cause, std::move(text), location, kvo::LogType::Error, nullptr,
                                     kvo::LogImportance::Normal, std::wstring()));
    else
        kvo::Log::write(kvo::LogItem(std::move(text), location, kvo::LogType::Error, nullptr,
                                     kvo::LogImportance::Normal, std::wstring()));
    return rescue;
}

} // namespace

WindowsPath FileDialog::openDialog(const WindowsPath& start, const kvo::base::FileFilter& filters, int selectedFilter,
                                   QWidget* parent, const std::wstring& caption)
{
    QString selected = toQString(filterText(filters, selectedFilter));
    return askForFile(FileChooserDialog::Open, parent, caption, start, filters, &selected);
}

WindowsPath FileDialog::directoryDialog(const WindowsPath& start, QWidget* parent, const std::wstring& caption)
{
    // Qt's own dialog would show native paths, and open a missing folder in the working folder.
    ModalRun<FolderDialog> dialog(new FolderDialog(getNearestExistingFolder(start), parent, caption));
    const std::optional<int> result = dialog.exec();
    if (!result || *result != QDialog::Accepted)
        return WindowsPath();
    return dialog->getFolder();
}

WindowsPath FileDialog::getNearestExistingFolder(const WindowsPath& path)
{
    if (!path.isAbsolute())
        return WindowsPath();
    WindowsPath folder = folderForm(path);
    while (!folder.toWString().empty() && !kvo::os::FileSystem::isDirectory(folder)) {
        WindowsPath above;
        above.setToDirectoryOf(folder);
        above = folderForm(above);
        if (above == folder)
            return WindowsPath();
        folder = above;
    }
    return folder;
}

WindowsPath FileDialog::saveAsDialog(const WindowsPath& start, const kvo::base::FileFilter& filters,
                                     int selectedFilter, QWidget* parent, const std::wstring& caption,
                                     bool replaceWithoutAsking)
{
    WindowsPath current = start;
    // The parent may go while a dialog runs: nothing is asked or told over it afterwards.
    const QPointer<QWidget> owner(parent);
    const auto ownerGone = [&owner, parent] { return parent && !owner; };
    try {
        QString selected = toQString(filterText(filters, selectedFilter));
        int answer = QMessageBox::Cancel;
        do {
            WindowsPath path = askForFile(FileChooserDialog::Save, parent, caption, current, filters, &selected);
            if (path.toWString().empty() || ownerGone()) {
                path = WindowsPath();
                answer = QMessageBox::Cancel;
            } else {
                const std::wstring wanted = extensionOfFilter(filters, selected);
                std::unique_ptr<kvo::os::PathComponents> components = path.getComponents();
                // A name with another extension keeps it and gains the wanted one after it.
                if (components->extension != wanted && wanted != L".*") {
                    components->extension += wanted;
                    path.setComponents(*components);
                }
                answer = QMessageBox::Yes;
                if (!replaceWithoutAsking && kvo::os::FileSystem::isFile(path)) {
                    answer = MessageBox::question(
                        kvo::StringConverter::format(
                            kvo::translate(L"File '%1' already exists.\nReplace existing file?"), path.toWString()),
                        parent, std::wstring());
                    if (answer == QMessageBox::Cancel || answer == QMessageBox::NoButton)
                        path = WindowsPath();
                }
            }
            current = path;
        } while (answer == QMessageBox::No && !ownerGone());
        return ownerGone() ? WindowsPath() : current;
    } catch (const kvo::Exception& exception) {
        return rescueSaveDialog(&exception, current, filters, selectedFilter, parent, owner, caption);
    } catch (...) {
        return rescueSaveDialog(nullptr, current, filters, selectedFilter, parent, owner, caption);
    }
}

WindowsPath FileDialog::getRescuePath(const WindowsPath& path, QWidget* parent, const std::wstring& caption,
                                      const std::wstring& extension)
{
    const WindowsPath rescue = findRescuePath(path, extension);
    announceRescuePath(rescue, parent, caption);
    return rescue;
}

} // namespace kvo::ui::qt
