/*
 * Shows a tree of the drives and reads a folder's subfolders only when it is first needed. Each
 * tree item carries its full Windows path and a flag telling whether it was listed, so the tree
 * itself is the dialog's only record of folders. The constructor builds the widgets, connects the
 * signals, adds the drives and then walks down to the start folder. Later, expanding an item fills
 * it, and moving the selection updates the path field and the Ok button. The answer is read from
 * the current item.
 */
#include "kvo/ui/qt/dialogs/folderdialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "kvo/os/filesystem.h"
#include "kvo/stringconverter.h"
#include "kvo/loglocation.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/dialogs/folderlisting.h"
#include "kvo/ui/qt/exceptionlogging.h"
#include "kvo/ui/qt/messages.h"
#include "kvo/ui/qt/textconversion.h"

namespace kvo::ui::qt {

namespace {

using kvo::os::WindowsPath;

// Both values are stored in column 0: the path as a string, and whether the subfolders were
// already listed.
constexpr int PathRole = Qt::UserRole;
constexpr int FilledRole = Qt::UserRole + 1;

// A null item gives an empty path, which is how "nothing selected" reaches getFolder and the path
// field.
WindowsPath pathOf(const QTreeWidgetItem* item)
{
    return item ? WindowsPath(toWString(item->data(0, PathRole).toString())) : WindowsPath();
}

// Compares by the equality of WindowsPath rather than of plain strings, so that names match here
// by the same rule as paths do.
bool sameName(const std::wstring& a, const std::wstring& b)
{
    return WindowsPath(a) == WindowsPath(b);
}

QTreeWidgetItem* makeItem(const QString& text, const WindowsPath& path, const QIcon& icon)
{
    auto* item = new QTreeWidgetItem(QStringList(text));
    item->setData(0, PathRole, toQString(path.toWString()));
    item->setData(0, FilledRole, false);
    item->setIcon(0, icon);
    // Whether it has subfolders is known once it opens.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return item;
}

} // namespace

FolderDialog::FolderDialog(const WindowsPath& start, QWidget* parent, const std::wstring& caption)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(toQString(caption));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName("folderTree");
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setUniformRowHeights(true);
    // The column grows with its longest name and is not stretched to the view, so deep or long
    // names can be scrolled to instead of being cut off.
    m_tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);

    auto* folderLabel = new QLabel(toQString(kvo::translate(L"Folder:")), this);
    m_folderField = new QLineEdit(this);
    m_folderField->setObjectName("folderField");
    m_folderField->setReadOnly(true);
    folderLabel->setBuddy(m_folderField);
    auto* folderRow = new QHBoxLayout();
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(m_folderField, 1);

    auto* buttons = new QDialogButtonBox(this);
    m_okButton = buttons->addButton(toQString(kvo::translate(L"&Ok")), QDialogButtonBox::AcceptRole);
    m_okButton->setDefault(true);
    buttons->addButton(toQString(kvo::translate(L"&Cancel")), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree, 1);
    layout->addLayout(folderRow);
    layout->addWidget(buttons);

    // Connected before the tree is filled, so that the expanding and selecting done by select also
    // pass through these slots.
    connect(m_tree, &QTreeWidget::itemExpanded, this, &FolderDialog::onItemExpanded);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &FolderDialog::onCurrentItemChanged);
    addDrives();
    select(start);
    // When select finds nothing to select, no signal comes; this call then leaves the field empty
    // and disables Ok.
    onCurrentItemChanged(m_tree->currentItem());
    resize(440, 480);
}

FolderDialog::~FolderDialog() = default;

WindowsPath FolderDialog::getFolder() const
{
    return pathOf(m_tree->currentItem());
}

void FolderDialog::addDrives()
{
    const QIcon driveIcon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    // The label drops the separator, "C:\" becoming "C:", because select compares it with the
    // drive part of a path. The stored path keeps the full root.
    for (const WindowsPath& root : listDrives())
        m_tree->addTopLevelItem(makeItem(toQString(root.toWString().substr(0, 2)), root, driveIcon));
}

void FolderDialog::fill(QTreeWidgetItem* item)
{
    if (item->data(0, FilledRole).toBool())
        return;
    // Set before the listing, so a folder whose listing fails is not read again at the next
    // expansion.
    item->setData(0, FilledRole, true);
    const WindowsPath folder = pathOf(item);
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    for (const FolderEntry& entry : listFolder(folder, true)) {
        WindowsPath child = folder;
        child.append(entry.name);
        item->addChild(makeItem(toQString(entry.name), child, folderIcon));
    }
    // From here the arrow tells the truth: an item that turned out to have no subfolders loses it.
    item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void FolderDialog::select(const WindowsPath& folder)
{
    if (folder.toWString().empty() || !kvo::os::FileSystem::isDirectory(folder))
        return;
    const std::unique_ptr<kvo::os::PathComponents> components = folder.getComponents();
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < m_tree->topLevelItemCount() && !item; ++i)
        if (sameName(m_tree->topLevelItem(i)->text(0).toStdWString(), components->drive))
            item = m_tree->topLevelItem(i);
    if (!item)
        return;
    std::vector<std::wstring> names;
    // The last folder's name may contain a dot and so be divided into name and extension; joining
    // the parts restores it. For "C:\Data\v1.2" the loop gets "Data" and then "v1.2".
    kvo::StringConverter::split(components->directory + components->name + components->extension, L"\\", names);
    for (const std::wstring& name : names) {
        // The leading separator, and doubled or trailing ones, give empty names.
        if (name.empty())
            continue;
        // The children exist only after this call. The expansion further down triggers
        // onItemExpanded, whose own fill then returns at once.
        fill(item);
        QTreeWidgetItem* next = nullptr;
        for (int i = 0; i < item->childCount() && !next; ++i)
            if (sameName(item->child(i)->text(0).toStdWString(), name))
                next = item->child(i);
        // A folder missing from the listing ends the walk, and the deepest one found is selected
        // instead.
        if (!next)
            break;
        // Only the folders above the target are opened; the target itself stays closed.
        item->setExpanded(true);
        item = next;
    }
    m_tree->setCurrentItem(item);
    m_tree->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

void FolderDialog::onItemExpanded(QTreeWidgetItem* item)
{
    try {
        fill(item);
    } catch (...) {
        // Nothing may unwind into Qt: the folder stays without subfolders.
        logCurrentException(KVO_HERE(FNC_directoryDialog, CLS_FileDialog));
    }
}

void FolderDialog::onCurrentItemChanged(QTreeWidgetItem* current)
{
    try {
        m_folderField->setText(toQString(pathOf(current).toWString()));
        m_okButton->setEnabled(current != nullptr);
    } catch (...) {
        logCurrentException(KVO_HERE(FNC_directoryDialog, CLS_FileDialog));
    }
}

} // namespace kvo::ui::qt
