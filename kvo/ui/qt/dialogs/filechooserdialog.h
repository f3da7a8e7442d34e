// kvo/ui/qt/dialogs/filechooserdialog.h
#pragma once

#include <QDialog>
#include <QStringList>

#include <string>

#include "kvo/os/windowspath.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvo::ui::qt {

// The chooser of a file to open or a file name to save under: the folders and files of one folder
// of the system's drives, filtered by the chosen file type, shown and answered as Windows paths,
// as the file dialogs of Windows do. Without a folder it lists the drives.
class FileChooserDialog : public QDialog
{
    Q_OBJECT

public:
    enum Mode { Open, Save };

    // filters are "Description (patterns)" texts; selectedFilter is chosen when it is one of them.
    // A start that is a folder opens it; else the start's nearest existing folder opens with the
    // start's name in the name field.
    FileChooserDialog(Mode mode, const kvo::os::WindowsPath& start, const QStringList& filters,
                      const QString& selectedFilter, QWidget* parent, const std::wstring& caption);
    ~FileChooserDialog() override;

    Mode getMode() const { return m_mode; }
    // Opens the folder of the path and puts its name in the name field; a folder is opened.
    void selectFile(const kvo::os::WindowsPath& path);
    // The folder shown; empty while the drives are listed.
    kvo::os::WindowsPath getFolder() const { return m_folder; }
    void setFolder(const kvo::os::WindowsPath& folder);
    // The name field read against the folder shown; empty when the field is.
    kvo::os::WindowsPath getFile() const;
    QStringList getFilters() const { return m_filters; }
    QString getSelectedFilter() const;

public slots:
    // A folder named in the name field is opened instead; a file to open must exist, a file to
    // save must go into an existing folder.
    void accept() override;

private slots:
    void onItemActivated(QTreeWidgetItem* item);
    void onCurrentItemChanged(QTreeWidgetItem* current);
    void onLookInActivated(int index);
    void onUp();
    void onFilterChanged();
    void onNameEdited();

private:
    void fillList();
    void fillLookIn();
    // Tells the user why the name cannot be taken.
    void refuse(const std::wstring& text, const kvo::os::WindowsPath& path);

    Mode m_mode;
    kvo::os::WindowsPath m_folder;
    QStringList m_filters;
    QComboBox* m_lookIn = nullptr;
    QToolButton* m_upButton = nullptr;
    QTreeWidget* m_list = nullptr;
    QLineEdit* m_nameField = nullptr;
    QComboBox* m_typeCombo = nullptr;
    QPushButton* m_acceptButton = nullptr;
};

} // namespace kvo::ui::qt
