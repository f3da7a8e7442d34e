// kvo/app/installer/upgradeoftvlistviewitem.h
#pragma once

#include "kvo/app/installer/upgradecandidate.h"
#include "kvo/ui/qt/listview/qt3listviewitem.h"

#include <string>

namespace kvo::app::installer {

// The upgrade page's row of one previous installation: version, settings file, file date,
// machine serial number and the state's picture; sorts by what each column shows.
class UpgradeOfTvListViewItem : public kvo::ui::qt::Qt3ListViewItem
{
public:
    UpgradeOfTvListViewItem(kvo::ui::qt::Qt3ListView* list, kvo::ui::qt::Qt3ListViewItem* after,
                            const UpgradeCandidate& candidate, const std::wstring& versionText,
                            const std::wstring& pathText, const std::wstring& dateText,
                            const std::wstring& serialText, const std::wstring& pictureName);

    const UpgradeCandidate& getCandidate() const { return m_candidate; }

    // The picture name and the untranslated words of a candidate's state; empty for a state
    // that gets no row.
    static std::wstring getStatePicture(int state);
    static std::wstring getStateText(int state);

    int compare(Q3ListViewItem* other, int column, bool ascending) const override;

private:
    int compareVersion(const UpgradeOfTvListViewItem& other) const;

    UpgradeCandidate m_candidate;
};

} // namespace kvo::app::installer
