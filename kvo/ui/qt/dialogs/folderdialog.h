// kvo/ui/qt/dialogs/folderdialog.h
#pragma once

#include <QDialog>

#include <string>

#include "kvo/os/windowspath.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvo::ui::qt {

// The chooser of an existing folder: a tree of the system's drives and their folders, filled as
// it opens, that shows and answers Windows paths, as the folder dialog of Windows does.
class FolderDialog : public QDialog
{
    Q_OBJECT

public:
    // Opens at the start folder when it exists, else with the drives closed.
    FolderDialog(const kvo::os::WindowsPath& start, QWidget* parent, const std::wstring& caption);
    ~FolderDialog() override;

    // The selected folder; empty when none is.
    kvo::os::WindowsPath getFolder() const;

private slots:
    void onItemExpanded(QTreeWidgetItem* item);
    void onCurrentItemChanged(QTreeWidgetItem* current);

private:
    void addDrives();
    // Lists the item's folders once.
    void fill(QTreeWidgetItem* item);
    void select(const kvo::os::WindowsPath& folder);

    QTreeWidget* m_tree = nullptr;
    QLineEdit* m_folderField = nullptr;
    QPushButton* m_okButton = nullptr;
};

} // namespace kvo::ui::qt
