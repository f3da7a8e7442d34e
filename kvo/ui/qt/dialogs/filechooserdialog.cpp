/*
 * Lets the user walk through Windows-path folders and settle on one file name. setFolder is the
 * hub: it stores the folder in one form and rebuilds the "Look in" combo and the list from it.
 * Rows and combo entries carry their whole path as item data, which the handlers read back to move
 * on. The answer lives in the name field: picking a file row only writes text there, and getFile
 * resolves that text against the folder shown. accept judges the result in a fixed order and
 * closes the dialog only at its end. Handlers that change folders log exceptions instead of
 * letting them pass into Qt's event loop.
 */
#include "kvo/ui/qt/dialogs/filechooserdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "kvo/loglocation.h"
#include "kvo/os/filesystem.h"
#include "kvo/stringconverter.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/dialogs/filedialog.h"
#include "kvo/ui/qt/dialogs/folderlisting.h"
#include "kvo/ui/qt/dialogs/messagebox.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

namespace {

using kvo::os::WindowsPath;

// The whole Windows path of a list row or a "Look in" entry; the visible text may be shortened or
// indented.
constexpr int PathRole = Qt::UserRole;
// True on folder and drive rows. It decides whether activating a row opens it or takes its name as
// the answer.
constexpr int FolderRole = Qt::UserRole + 1;

// The blank-separated patterns in the last parentheses of a filter text, "*.txt *.log" of
// "Text (*.txt *.log)"; none when it has no parentheses.
std::vector<std::wstring> patternsOf(const QString& filter)
{
    // The last pair counts, so parentheses in the description do no harm: "Logs (old) (*.log)"
    // gives "*.log". In "Text (*.txt *.log)" they stand at 5 and 17, and the 11 characters between
    // them are split.
    const int open = filter.lastIndexOf(QLatin1Char('('));
    const int close = filter.lastIndexOf(QLatin1Char(')'));
    std::vector<std::wstring> patterns;
    if (open >= 0 && close > open)
        for (const QString& pattern : filter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            patterns.push_back(toWString(pattern));
    return patterns;
}

// A name the patterns take, as Windows matches them; every name without patterns.
bool matchesAny(const std::wstring& name, const std::vector<std::wstring>& patterns)
{
    if (patterns.empty())
        return true;
    for (const std::wstring& pattern : patterns) {
        // "*.*" is every name on Windows, also one without a dot.
        if (pattern == L"*.*" || kvo::os::FileSystem::matchesWildcard(name.c_str(), pattern.c_str()))
            return true;
    }
    return false;
}

// "C:\" and "C:" name the drive's root.
bool isDriveRoot(const WindowsPath& path)
{
    const std::wstring text = path.toWString();
    // The length is tested first, which keeps text[1] and text[2] in range for an empty or short
    // path. "C:\a" has four characters and is no root.
    return (text.size() == 2 || (text.size() == 3 && text[2] == L'\\')) && text[1] == L':';
}

WindowsPath parentOf(const WindowsPath& folder)
{
    // Brought into the same form as m_folder, so that parents can be compared with it and with
    // each other.
    WindowsPath above;
    above.setToDirectoryOf(folder);
    return folderForm(above);
}

// The folders from the drive's root down to the folder.
std::vector<WindowsPath> chainOf(const WindowsPath& folder)
{
    // Walks upwards and inserts in front: "C:\a\b" gives "C:\", "C:\a", "C:\a\b". An empty path,
    // the list of drives, gives an empty chain.
    std::vector<WindowsPath> chain;
    for (WindowsPath at = folder; !at.toWString().empty(); at = parentOf(at)) {
        chain.insert(chain.begin(), at);
        // The root ends the walk here; otherwise only an empty parent would end it.
        if (isDriveRoot(at))
            break;
    }
    return chain;
}

std::wstring nameOf(const WindowsPath& path)
{
    WindowsPath name;
    name.setToNameOf(path);
    return name.toWString();
}

bool hasWildcard(const std::wstring& name)
{
    return name.find_first_of(L"*?") != std::wstring::npos;
}

// A name Windows refuses: a character of < > : " / | or a control character in it, or a dot or
// a blank at its end (Windows would drop them and save under another name). "?" and "*" never
// get here: they make the name a filter.
bool isForbiddenName(const std::wstring& name)
{
    for (const wchar_t c : name)
        if (c < L' ' || std::wstring(L"<>:\"/|").find(c) != std::wstring::npos)
            return true;
    // The test for an empty name must come first, as back() needs at least one character.
    return !name.empty() && (name.back() == L'.' || name.back() == L' ');
}

// A name Windows keeps for a device: CON, PRN, AUX, NUL, COM1 to COM9 or LPT1 to LPT9 in any
// case, also with an extension; Windows opens the device instead of a file of that name, and
// drops blanks before the extension ("nul .txt" is NUL too).
bool isReservedName(const std::wstring& name)
{
    // Cut at the first dot, not the last: "con.tar.gz" is tested as "con". Without a dot find
    // returns npos and substr takes the whole name.
    std::wstring base = name.substr(0, name.find(L'.'));
    while (!base.empty() && base.back() == L' ')
        base.pop_back();
    // Only a to z are raised, which is enough for the device names and does not depend on the
    // locale.
    for (wchar_t& c : base)
        if (c >= L'a' && c <= L'z')
            c = wchar_t(c - L'a' + L'A');
    if (base == L"CON" || base == L"PRN" || base == L"AUX" || base == L"NUL")
        return true;
    // "com1.txt" arrives here as "COM1" and is reserved; "COM10" fails on its length and "COM0" on
    // its digit.
    return base.size() == 4 && (base.compare(0, 3, L"COM") == 0 || base.compare(0, 3, L"LPT") == 0) &&
           base[3] >= L'1' && base[3] <= L'9';
}

// The patterns of a typed filter, "*.log;*.txt" as Windows takes it.
std::vector<std::wstring> typedPatternsOf(const std::wstring& name)
{
    // "*.log; ;*.txt" gives two patterns, as blank pieces are dropped. accept calls this only for
    // a name with a wildcard, so at least one pattern comes back; an empty result would mean the
    // chosen type's patterns to fillList.
    std::vector<std::wstring> patterns;
    for (const QString& pattern : toQString(name).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!pattern.trimmed().isEmpty())
            patterns.push_back(toWString(pattern.trimmed()));
    return patterns;
}

} // namespace

FileChooserDialog::FileChooserDialog(Mode mode, const WindowsPath& start, const QStringList& filters,
                                     const QString& selectedFilter, QWidget* parent, const std::wstring& caption)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_mode(mode)
    , m_filters(filters)
{
    setWindowTitle(toQString(caption));

    auto* lookInLabel = new QLabel(toQString(kvo::translate(L"Look &in:")), this);
    m_lookIn = new QComboBox(this);
    m_lookIn->setObjectName(QStringLiteral("lookInCombo"));
    m_lookIn->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lookInLabel->setBuddy(m_lookIn);
    m_upButton = new QToolButton(this);
    m_upButton->setObjectName(QStringLiteral("upButton"));
    m_upButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    m_upButton->setToolTip(toQString(kvo::translate(L"Up One Level")));
    auto* lookInRow = new QHBoxLayout();
    lookInRow->addWidget(lookInLabel);
    lookInRow->addWidget(m_lookIn, 1);
    lookInRow->addWidget(m_upButton);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("fileList"));
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({toQString(kvo::translate(L"Name")), toQString(kvo::translate(L"Type"))});
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(false);
    // Lets eventFilter see the list's keys before the list does.
    m_list->installEventFilter(this);
    m_folderNote = new QLabel(this);
    m_folderNote->setObjectName(QStringLiteral("folderNote"));
    m_folderNote->setWordWrap(true);
    m_folderNote->hide();

    auto* nameLabel = new QLabel(toQString(kvo::translate(L"File &name:")), this);
    m_nameField = new QLineEdit(this);
    m_nameField->setObjectName(QStringLiteral("fileNameField"));
    nameLabel->setBuddy(m_nameField);
    auto* typeLabel = new QLabel(toQString(kvo::translate(L"Files of &type:")), this);
    m_typeCombo = new QComboBox(this);
    m_typeCombo->setObjectName(QStringLiteral("fileTypeCombo"));
    m_typeCombo->addItems(filters);
    // Done before onFilterChanged is connected, so the initial choice does not fill the list while
    // no folder is set. An unknown selectedFilter leaves the first type chosen.
    if (filters.contains(selectedFilter))
        m_typeCombo->setCurrentIndex(filters.indexOf(selectedFilter));
    typeLabel->setBuddy(m_typeCombo);

    auto* buttons = new QDialogButtonBox(this);
    m_acceptButton = buttons->addButton(toQString(kvo::translate(mode == Open ? L"&Open" : L"&Save")),
                                        QDialogButtonBox::AcceptRole);
    // Return in the name field presses this button and so reaches accept.
    m_acceptButton->setDefault(true);
    buttons->addButton(toQString(kvo::translate(L"&Cancel")), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &FileChooserDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* fields = new QGridLayout();
    fields->addWidget(nameLabel, 0, 0);
    fields->addWidget(m_nameField, 0, 1);
    fields->addWidget(typeLabel, 1, 0);
    fields->addWidget(m_typeCombo, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lookInRow);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_folderNote);
    layout->addLayout(fields);
    layout->addWidget(buttons);

    connect(m_list, &QTreeWidget::itemActivated, this, &FileChooserDialog::onItemActivated);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &FileChooserDialog::onCurrentItemChanged);
    // activated comes only from the user's choice, not from setCurrentIndex. With
    // currentIndexChanged, fillLookIn would call setFolder again while it rebuilds the combo.
    connect(m_lookIn, QOverload<int>::of(&QComboBox::activated), this, &FileChooserDialog::onLookInActivated);
    connect(m_upButton, &QToolButton::clicked, this, &FileChooserDialog::onUp);
    connect(m_typeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FileChooserDialog::onFilterChanged);
    connect(m_nameField, &QLineEdit::textChanged, this, &FileChooserDialog::onNameEdited);
    // Up a level from anywhere in the dialog, as in the file dialogs people know.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), this), &QShortcut::activated, this,
            &FileChooserDialog::onUp);

    // A start of "C:\gone\a.txt" without a folder "C:\gone" opens "C:\" and keeps "a.txt" in the
    // name field. A start that is not absolute ends with the list of drives.
    if (kvo::os::FileSystem::isDirectory(start)) {
        setFolder(FileDialog::getNearestExistingFolder(start));
    } else {
        WindowsPath directory;
        directory.setToDirectoryOf(start);
        setFolder(FileDialog::getNearestExistingFolder(directory));
        m_nameField->setText(toQString(nameOf(start)));
    }
    // Called by hand because a field that stays empty sends no textChanged, and the accept button
    // would remain enabled.
    onNameEdited();
    m_nameField->setFocus(Qt::OtherFocusReason);
    // The suggested name is selected, so that typing replaces it.
    m_nameField->selectAll();
    resize(560, 420);
}

FileChooserDialog::~FileChooserDialog() = default;

void FileChooserDialog::selectFile(const WindowsPath& path)
{
    if (kvo::os::FileSystem::isDirectory(path)) {
        setFolder(FileDialog::getNearestExistingFolder(path));
        m_nameField->clear();
        return;
    }
    // A relative path leaves the folder shown as it is and only its last part goes into the name
    // field.
    if (path.isAbsolute()) {
        WindowsPath directory;
        directory.setToDirectoryOf(path);
        setFolder(FileDialog::getNearestExistingFolder(directory));
    }
    m_nameField->setText(toQString(nameOf(path)));
}

void FileChooserDialog::setFolder(const WindowsPath& folder)
{
    // In one form, however it came in: its parent is one level up, and "Look in" names it once.
    m_folder = folderForm(folder);
    // Both fill methods read m_folder, so it has to be set before them. The typed patterns are
    // kept on purpose of accept, which sets them before it comes here.
    fillLookIn();
    fillList();
    // The list of drives, shown for an empty folder, is the top level.
    m_upButton->setEnabled(!m_folder.toWString().empty());
}

WindowsPath FileChooserDialog::getFile() const
{
    // Blanks in front are dropped; one at the end stays, for the check of the name to refuse it.
    const QString text = m_nameField->text();
    // With "C:\work" shown, "  a.txt" becomes "C:\work\a.txt". An absolute path ignores the folder
    // shown, and while the drives are listed a relative name stays relative.
    int first = 0;
    while (first < text.size() && text[first].isSpace())
        ++first;
    const std::wstring typed = toWString(text.mid(first));
    if (typed.empty())
        return WindowsPath();
    WindowsPath path(typed);
    if (!path.isAbsolute() && !m_folder.toWString().empty()) {
        path = m_folder;
        path.append(typed);
    }
    path.normalize();
    // A last "." or ".." names a folder.
    const std::wstring name = nameOf(path);
    if (name == L"." || name == L"..")
        return folderForm(path);
    return path;
}

QString FileChooserDialog::getSelectedFilter() const
{
    return m_typeCombo->currentText();
}

void FileChooserDialog::accept()
{
    try {
        const WindowsPath path = getFile();
        if (path.toWString().empty())
            return;
        // Folders come before every check of the name, so that typing one opens it in either mode.
        // The field is then cleared, or the next Return would look for the same name inside the
        // new folder.
        if (kvo::os::FileSystem::isDirectory(path)) {
            setFolder(path);
            m_nameField->clear();
            return;
        }
        WindowsPath directory;
        directory.setToDirectoryOf(path);
        directory = folderForm(directory);
        const std::wstring name = nameOf(path);
        // Has to precede the checks for existence and for forbidden characters, since a pattern is
        // not meant to name a file.
        if (hasWildcard(name)) {
            // A filter for the list, in its folder, not a name.
            if (!kvo::os::FileSystem::isDirectory(directory)) {
                refuse(L"The folder '%1' does not exist.", directory.toWString());
                return;
            }
            // Set before the list is filled, because fillList reads it. In the folder already
            // shown the list alone is refilled; another folder needs setFolder for the combo as
            // well.
            m_typedPatterns = typedPatternsOf(name);
            if (directory == m_folder)
                fillList();
            else
                setFolder(directory);
            // "C:\logs\*.txt" leaves "*.txt" in the field with "C:\logs" shown. It is selected, so
            // that a name typed next replaces the pattern.
            m_nameField->setText(toQString(name));
            m_nameField->selectAll();
            return;
        }
        const bool exists = kvo::os::FileSystem::isFile(path);
        // Only for names of files that do not exist yet: a file already there under such a name
        // can still be chosen.
        if (!exists && isForbiddenName(name)) {
            refuse(L"The name '%1' is not valid.\nA file name cannot end with a dot or a blank, nor contain any of "
                   L"these characters:\n< > : \" / |",
                   name);
            return;
        }
        // Also when the platform shows a file of that name: Windows would reach the device.
        if (isReservedName(name)) {
            refuse(L"The name '%1' is not valid.\nWindows keeps the names CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 "
                   L"to LPT9 for devices, also with an extension.",
                   name);
            return;
        }
        // The modes part here: opening needs the file itself, saving only its folder. Whether an
        // existing file may be replaced is asked by FileDialog::saveAsDialog after this dialog has
        // closed.
        if (m_mode == Open && !exists) {
            refuse(L"The file '%1' does not exist.", path.toWString());
            return;
        }
        if (m_mode == Save && !kvo::os::FileSystem::isDirectory(directory)) {
            refuse(L"The folder '%1' does not exist.", directory.toWString());
            return;
        }
        // The only way to an accepted result; each return above, and an exception, leaves the
        // dialog open.
        QDialog::accept();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_openDialog, CLS_FileDialog));
    }
}

bool FileChooserDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        try {
            if (onListKey(key->key(), key->modifiers()))
                return true;
        } catch (...) {
            logCurrentException(KVO_HERE(FNC_openDialog, CLS_FileDialog));
            // The key counts as handled even after a failure, so that the list or the default
            // button does not act on it a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool FileChooserDialog::onListKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Enter on the number pad carries KeypadModifier and must count as plain Enter. Keys with
    // other modifiers, such as Shift or Alt, go on to the list.
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (key == Qt::Key_Backspace) {
        onUp();
        return true;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // Taken here, so that the key never reaches the default button as well: Return on a folder
    // only opens it. Without a row the name field's name is taken, through that button.
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return false;
    // As the caller swallows the key, the list does not send itemActivated for it too and the row
    // is activated once.
    onItemActivated(item);
    return true;
}

void FileChooserDialog::refuse(const std::wstring& text, const std::wstring& argument)
{
    // Translated and formatted now, so callers pass the untranslated text, and the lambda holds
    // its own copy when it runs later. With this dialog as the timer's context, the lambda is
    // dropped if the dialog goes first.
    const std::wstring message = kvo::StringConverter::format(kvo::translate(text), argument);
    // The box's loop may delete this dialog, its list with it: it never runs inside a handler of
    // the list (a key or a double click), which would go on with the freed list afterwards.
    QTimer::singleShot(0, this, [this, message]() {
        try {
            // Becomes null when the dialog is deleted while the box runs; the name field must not
            // be touched then.
            const QPointer<FileChooserDialog> self(this);
            MessageBox::warning(message, QMessageBox::Ok, 0, 0, this, toWString(windowTitle()));
            if (self)
                m_nameField->setFocus(Qt::OtherFocusReason);
        } catch (...) {
            logCurrentException(KVO_HERE(FNC_openDialog, CLS_FileDialog));
        }
    });
}

void FileChooserDialog::onItemActivated(QTreeWidgetItem* item)
{
    try {
        if (!item)
            return;
        // Copied out of the row first: setFolder clears the list and deletes the item along with
        // it.
        const WindowsPath path(toWString(item->data(0, PathRole).toString()));
        if (item->data(0, FolderRole).toBool()) {
            setFolder(path);
            return;
        }
        // A file row takes the same way as a typed name, through every check of accept.
        m_nameField->setText(item->text(0));
        accept();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_openDialog, CLS_FileDialog));
    }
}

void FileChooserDialog::onCurrentItemChanged(QTreeWidgetItem* current)
{
    // There may be no current row. Folder rows leave the field alone, so a name to save under
    // survives while the user walks through the folders.
    if (current && !current->data(0, FolderRole).toBool())
        m_nameField->setText(current->text(0));
}

void FileChooserDialog::onLookInActivated(int index)
{
    try {
        // Takes the path from the entry's data, as its text is indented. The path is complete
        // before setFolder clears the combo.
        setFolder(WindowsPath(toWString(m_lookIn->itemData(index, PathRole).toString())));
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_openDialog, CLS_FileDialog));
    }
}

void FileChooserDialog::onUp()
{
    try {
        // The shortcut gets here even while the button is disabled, so the top level is tested
        // again.
        if (m_folder.toWString().empty())
            return;
        // A copy, because setFolder overwrites m_folder.
        const WindowsPath left = m_folder;
        // From "C:\a\b" this goes to "C:\a" and makes row "b" current; from "C:\" it goes to the
        // drives and makes "C:" current.
        setFolder(isDriveRoot(m_folder) ? WindowsPath() : parentOf(m_folder));
        // The folder just left becomes the current row, so that Return goes back into it.
        for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = m_list->topLevelItem(i);
            const WindowsPath path(toWString(item->data(0, PathRole).toString()));
            if (item->data(0, FolderRole).toBool() && path == left) {
                m_list->setCurrentItem(item);
                break;
            }
        }
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_openDialog, CLS_FileDialog));
    }
}

void FileChooserDialog::onFilterChanged()
{
    try {
        // Cleared before the refill, since fillList prefers typed patterns and would otherwise
        // ignore the newly chosen type.
        m_typedPatterns.clear();
        fillList();
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_openDialog, CLS_FileDialog));
    }
}

void FileChooserDialog::onNameEdited()
{
    // A field of blanks counts as empty, matching getFile, which returns an empty path for it.
    m_acceptButton->setEnabled(!m_nameField->text().trimmed().isEmpty());
}

void FileChooserDialog::fillLookIn()
{
    m_lookIn->clear();
    const QIcon driveIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const std::vector<WindowsPath> chain = chainOf(m_folder);
    // With drives C and D and "C:\a\b" open, the entries are "C:\", "C:\a" behind 3 blanks,
    // "C:\a\b" behind 6 and "D:\"; current ends at 2, the open folder.
    int current = -1;
    for (const WindowsPath& root : listDrives()) {
        m_lookIn->addItem(driveIcon, toQString(root.toWString()), toQString(root.toWString()));
        // Other drives get their root entry only.
        if (chain.empty() || !(chain.front() == root))
            continue;
        // The open folder's chain below its drive, indented as Explorer shows it, each with its
        // whole path.
        current = m_lookIn->count() - 1;
        for (size_t level = 1; level < chain.size(); ++level) {
            const QString indent(int(level) * 3, QLatin1Char(' '));
            m_lookIn->addItem(folderIcon, indent + toQString(chain[level].toWString()),
                              toQString(chain[level].toWString()));
            current = m_lookIn->count() - 1;
        }
    }
    // Qt selects the first entry added to an empty combo, so "no choice" has to be set explicitly
    // when the drives are listed or the folder's drive is not among them.
    if (current >= 0)
        m_lookIn->setCurrentIndex(current);
    else
        m_lookIn->setCurrentIndex(-1);
}

void FileChooserDialog::fillList()
{
    // Deletes the rows; item pointers taken before this call are no longer valid.
    m_list->clear();
    m_folderNote->hide();
    const QString folderType = toQString(kvo::translate(L"File folder"));
    if (m_folder.toWString().empty()) {
        const QIcon driveIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
        for (const WindowsPath& root : listDrives()) {
            // The row shows "C:" while its data keeps the whole root "C:\". Passing m_list to the
            // constructor appends the row and gives the list ownership of it.
            auto* item = new QTreeWidgetItem(
                m_list, {toQString(root.toWString().substr(0, 2)), toQString(kvo::translate(L"Local Disk"))});
            item->setIcon(0, driveIcon);
            item->setData(0, PathRole, toQString(root.toWString()));
            item->setData(0, FolderRole, true);
        }
        return;
    }
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    // Patterns typed into the name field replace those of the chosen type; the two sets are not
    // combined.
    const std::vector<std::wstring> patterns =
        m_typedPatterns.empty() ? patternsOf(getSelectedFilter()) : m_typedPatterns;
    bool complete = true;
    const std::vector<FolderEntry> entries = listFolder(m_folder, false, &complete);
    // The note does not end the filling: entries that were still returned are listed below.
    if (!complete) {
        m_folderNote->setText(toQString(
            kvo::StringConverter::format(kvo::translate(L"The folder '%1' cannot be opened."), m_folder.toWString())));
        m_folderNote->show();
    }
    for (const FolderEntry& entry : entries) {
        // Patterns apply to files only; filtering folders too would block the way down to matching
        // files.
        if (!entry.isFolder && !matchesAny(entry.name, patterns))
            continue;
        WindowsPath path = m_folder;
        path.append(entry.name);
        const std::unique_ptr<kvo::os::PathComponents> components = path.getComponents();
        // The extension includes its dot: ".txt" gives "TXT File", while a missing extension or a
        // lone dot gives plain "File".
        const QString type =
            entry.isFolder ? folderType
            : components->extension.size() > 1
                ? toQString(kvo::translate(L"%1 File")).arg(toQString(components->extension.substr(1)).toUpper())
                : toQString(kvo::translate(L"File"));
        auto* item = new QTreeWidgetItem(m_list, {toQString(entry.name), type});
        item->setIcon(0, entry.isFolder ? folderIcon : fileIcon);
        // onItemActivated and onUp rely on these two values, so every row needs both.
        item->setData(0, PathRole, toQString(path.toWString()));
        item->setData(0, FolderRole, entry.isFolder);
    }
}

} // namespace kvo::ui::qt
