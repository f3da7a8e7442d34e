// kvo/app/installer/selectdirectorypage.h
#pragma once

#include "kvo/app/installer/installationwizardmainpage.h"
#include "kvo/os/windowspath.h"

#include <QObject>

#include <cstdint>
#include <string>

namespace kvo::ui::qt {
class CheckBox;
class CompositeLabel;
class Label;
class LineEdit;
} // namespace kvo::ui::qt

namespace kvo::app::installer {

// Lets the user choose the installation folder, optionally with a version ending appended, and
// says what is found there. The wizard tests and creates the folder when the page is left.
class SelectDirectoryPage : public InstallationWizardMainPage
{
    Q_OBJECT

public:
    SelectDirectoryPage(int16_t moduleId, const kvo::os::WindowsPath& directory,
                        const kvo::os::WindowsPath& directoryAlternative, bool hasAlternative, QWidget* wizard);
    ~SelectDirectoryPage() override;

    kvo::os::WindowsPath getSelectedDirectory() const { return m_selectedDirectory; }
    // The selected folder, or the folder it names when it is a link to one.
    kvo::os::WindowsPath getInstallationDirectory() const;
    // The link typed as the folder that a walk as root may not follow (its owner or the folder
    // that holds it is another user's); empty when there is none.
    std::wstring getRefusedLink() const;
    bool isAppendVersionChecked() const;
    // The ending that "Append version number" adds.
    const std::wstring& getVersionSuffix() const { return m_versionSuffix; }

    // A path is complete when it is absolute and not an existing file.
    bool isComplete() const override;

    // The Program Files folder with the module's display name.
    static kvo::os::WindowsPath getDefaultDirectory(int16_t moduleId);

public slots:
    void onTextChanged(const QString& text);
    void onAppendVersionChanged(bool checked);
    void browse();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void normalizePath();
    void updateCompletePath();
    void updateWarnings();

    kvo::ui::qt::CheckBox* m_appendVersionBox;
    kvo::ui::qt::LineEdit* m_directoryField;
    std::wstring m_versionSuffix;
    kvo::ui::qt::Label* m_completePathLabel;
    kvo::os::WindowsPath m_selectedDirectory;
    // The folder the script proposes, where Browse opens when nothing of the typed path exists.
    kvo::os::WindowsPath m_proposedDirectory;
    kvo::ui::qt::CompositeLabel* m_warningLabel;
};

} // namespace kvo::app::installer
