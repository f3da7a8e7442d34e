// kvo/app/installer/upgradeoftvpage.h
#pragma once

#include "kvo/app/installer/installationwizardmainpage.h"
#include "kvo/app/installer/upgradecandidate.h"
#include "kvo/os/windowspath.h"

#include <vector>

namespace kvo::ui::qt {
class ButtonGroup;
class CompositeLabel;
class Q3ListViewItem;
class Qt3ListView;
} // namespace kvo::ui::qt

namespace kvo::app::installer {

class UpgradeOfTvListViewItem;

// The wizard page on which the user decides what happens to the settings of a previous
// installation: ignore them, or use one and import or activate its CMM settings file.
class UpgradeOfTvPage : public InstallationWizardMainPage
{
    Q_OBJECT

public:
    using UpgradeCandidate = kvo::app::installer::UpgradeCandidate;
    using UpgradeOfTvListViewItem = kvo::app::installer::UpgradeOfTvListViewItem;

    explicit UpgradeOfTvPage(QWidget* wizard);
    ~UpgradeOfTvPage() override;

    // Searches the previous installations again and selects the one with the newest settings file.
    void setTargetDirectory(const kvo::os::WindowsPath& installationDirectory);
    void findCandidates(const kvo::os::WindowsPath& installationDirectory);
    bool needsDecision() const;
    static kvo::os::WindowsPath getTargetDataDirectory();
    // Carries out the choice (or the preselection); failures are kvo::Exceptions.
    void upgradeSettings();

    static bool isNewerFile(const UpgradeCandidate& a, const UpgradeCandidate& b);
    static bool isHigherVersion(const UpgradeCandidate& a, const UpgradeCandidate& b);
    static bool isPreferredVersion(const UpgradeCandidate& a, const UpgradeCandidate& b);

    const std::vector<UpgradeCandidate>& getCandidates() const { return m_candidates; }

    bool isComplete() const override;
    bool validatePage() override;

public slots:
    void onUpgradeTargetChanged(int id);
    void onUpgradeSelectionChanged(kvo::ui::qt::Q3ListViewItem* item);

private:
    bool checkCanGoToNextPage();
    void updateComplete();
    // Shows the look of the list and the words of the selected candidate's state.
    void fitColumns();
    void updateStateText();
    // The candidate of the selected item, null when none is selected.
    const UpgradeCandidate* getSelectedCandidate() const;

    std::vector<UpgradeCandidate> m_candidates;
    kvo::ui::qt::ButtonGroup* m_upgradeChoice = nullptr;
    kvo::ui::qt::Qt3ListView* m_list = nullptr;
    kvo::ui::qt::ButtonGroup* m_cmmChoice = nullptr;
    kvo::ui::qt::CompositeLabel* m_stateLabel = nullptr;
    bool m_complete = false;
};

} // namespace kvo::app::installer
