// kvo/ui/qt/dialogs/filechooserdialog.h
#pragma once

#include <QDialog>
#include <QStringList>

#include <string>
#include <vector>

#include "kvo/os/windowspath.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvo::ui::qt {

// The chooser of a file to open or a file name to save under: the folders and files of one folder
// of the system's drives, filtered by the chosen file type, shown and answered as Windows paths,
// as the file dialogs of Windows do. Without a folder it lists the drives. By keyboard: Return on
// a folder opens it, on a file chooses it; Backspace in the list and Alt+Up go up a level; a
// name with "*" or "?" filters the list.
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
    // The folder shown, without a separator at its end below a drive's root; empty while the
    // drives are listed.
    kvo::os::WindowsPath getFolder() const { return m_folder; }
    void setFolder(const kvo::os::WindowsPath& folder);
    // The name field read against the folder shown; empty when the field is.
    kvo::os::WindowsPath getFile() const;
    QStringList getFilters() const { return m_filters; }
    QString getSelectedFilter() const;

public slots:
    // A folder named in the name field is opened instead and a name with wildcards filters the
    // list; a file to open must exist, a file to save must go into an existing folder, and a name
    // Windows forbids or keeps for a device (CON, NUL, COM1, ...) is refused.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    // Return on a list row and Backspace in the list; false for the keys the list handles itself.
    bool onListKey(int key, Qt::KeyboardModifiers modifiers);
    // Tells the user why the name cannot be taken, with the argument for "%1" of the text. The
    // box runs from the event loop, after the handler that refused has returned.
    void refuse(const std::wstring& text, const std::wstring& argument);

    Mode m_mode;
    kvo::os::WindowsPath m_folder;
    QStringList m_filters;
    // The wildcard patterns typed into the name field; they replace those of the chosen type
    // until another type is chosen.
    std::vector<std::wstring> m_typedPatterns;
    QComboBox* m_lookIn = nullptr;
    QToolButton* m_upButton = nullptr;
    QTreeWidget* m_list = nullptr;
    // Says that the folder shown cannot be opened; hidden otherwise.
    QLabel* m_folderNote = nullptr;
    QLineEdit* m_nameField = nullptr;
    QComboBox* m_typeCombo = nullptr;
    QPushButton* m_acceptButton = nullptr;
};

} // namespace kvo::ui::qt
