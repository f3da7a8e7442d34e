// kvo/app/installer/upgradeoftvlistviewitem.cpp
#include "kvo/app/installer/upgradeoftvlistviewitem.h"

#include "kvo/app/installer/upgradecandidates.h"
#include "kvo/base/array/wstringpath.h"
#include "kvo/notranslate.h"
#include "kvo/translate.h"
#include "kvo/ui/qt/images/imageprovider.h"
#include "kvo/ui/qt/listview/qt3listview.h"

#include <QPixmap>

#include <vector>

namespace kvo::app::installer {

namespace {

// Turns upgrade candidates into rows of the upgrade page's list and puts the rows in order for the
// sorted column. addItem looks up the candidate's state in one table, prepares the cell texts and
// creates the row, which keeps its own copy of the candidate. Sorting reads that copy for
// versions, dates and states, and falls back on the version when a column finds two rows equal.
// The same table decides whether a candidate gets a row at all and what the two static getters
// return.
constexpr int PictureUsage = 2;

struct StateLook
{
    const wchar_t* picture;
    const wchar_t* text;
};

// Null for a state outside the table.
const StateLook* lookOf(int state)
{
    static const StateLook looks[] = {
        {L"OkGreen", L"CMM settings file can be used"},
        {L"FailureRed", L"Unable to determine location of CMM settings file"},
        {L"FailureRed", L"CMM settings file can not be found"},
        {L"FailureRed", L"CMM settings file is corrupt"},
        {L"FailureOrange",
         L"CMM settings file can not be used because it is saved with a newer version of Orlane for Talvor"},
    };
    // States count from 1 and the table from 0: state 1 reads looks[0], state 5 reads looks[4],
    // while 0 and 6 give null. A new state needs both a row in the table and a higher bound here.
    return state >= 1 && state <= 5 ? &looks[state - 1] : nullptr;
}

int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// The settings file's text below the product folder when it lies there, else the whole path.
std::wstring pathTextOf(const kvo::os::WindowsPath& settingsFile)
{
    const std::wstring separator = settingsFile.getSeparator();
    const kvo::base::WStringPath file(settingsFile.toWString(), separator);
    const kvo::base::WStringPath folder(UpgradeCandidates::getProductDataDirectory().toWString(), separator);
    // A path with no more components than the folder cannot lie below it; this also keeps
    // getComponent within the file's range in the loop that follows.
    if (file.getSize() <= folder.getSize())
        return settingsFile.toWString();
    // Whole components are compared, so a folder C:\Data\Pro does not match a file in
    // C:\Data\Product. For C:\Data\Pro\Old\a.x the result is Old\a.x.
    for (unsigned i = 0; i < folder.getSize(); ++i)
        if (settingsFile.compareStrings(file.getComponent(i), folder.getComponent(i)) != 0)
            return settingsFile.toWString();
    std::wstring text;
    for (unsigned i = folder.getSize(); i < file.getSize(); ++i)
        text += (text.empty() ? L"" : separator) + file.getComponent(i);
    return text;
}

} // namespace

UpgradeOfTvListViewItem::UpgradeOfTvListViewItem(kvo::ui::qt::Qt3ListView* list, kvo::ui::qt::Qt3ListViewItem* after,
                                                 const UpgradeCandidate& candidate, const std::wstring& versionText,
                                                 const std::wstring& pathText, const std::wstring& dateText,
                                                 const std::wstring& serialText, const std::wstring& pictureName)
    : Qt3ListViewItem(list, after, kvo::translate(versionText), kvo::translate(pathText), kvo::translate(dateText),
                      kvo::translate(serialText)),
      m_candidate(candidate)
{
    // Column 4 carries only this picture; the base constructor gets texts for columns 0 to 3.
    setPixmap(4, kvo::ui::qt::ImageProvider::getPixmap(PictureUsage, pictureName));
}

std::wstring UpgradeOfTvListViewItem::getStatePicture(int state)
{
    const StateLook* look = lookOf(state);
    return look ? look->picture : std::wstring();
}

std::wstring UpgradeOfTvListViewItem::getStateText(int state)
{
    const StateLook* look = lookOf(state);
    return look ? look->text : std::wstring();
}

// Needs only operator< of the version: when neither is less, the two count as equal.
int UpgradeOfTvListViewItem::compareVersion(const UpgradeOfTvListViewItem& other) const
{
    if (m_candidate.getVersion() < other.m_candidate.getVersion())
        return -1;
    if (other.m_candidate.getVersion() < m_candidate.getVersion())
        return 1;
    return 0;
}

int UpgradeOfTvListViewItem::compare(Q3ListViewItem* otherItem, int column, bool ascending) const
{
    const auto* other = dynamic_cast<const UpgradeOfTvListViewItem*>(otherItem);
    // Also taken for a null item, since the cast then gives null.
    if (!other)
        return Qt3ListViewItem::compare(otherItem, column, ascending);
    switch (column) {
    case 0:
        return compareVersion(*other);
    case 1:
        // The paths themselves are compared, not the shortened texts in the cells; rows that share
        // one settings file are ordered by version.
        if (m_candidate.getSettingsFile() == other->m_candidate.getSettingsFile())
            return compareVersion(*other);
        return Qt3ListViewItem::compare(otherItem, 1, ascending);
    case 2: {
        const bool valid = m_candidate.getFileTime().isValid();
        const bool otherValid = other->m_candidate.getFileTime().isValid();
        if (valid && otherValid) {
            // Reduced to -1, 0 or 1, so that the size of the difference does not leave this
            // method.
            const int difference = sign(m_candidate.getFileTime().compare(other->m_candidate.getFileTime()));
            return difference != 0 ? difference : compareVersion(*other);
        }
        // A row without a valid time ranks below one that has it, whatever the versions are.
        if (valid != otherValid)
            return valid ? 1 : -1;
        return compareVersion(*other);
    }
    case 3:
        // Equal serial numbers, two empty ones included, are ordered by path and then, through
        // column 1, by version.
        if (m_candidate.getSerialNumber() == other->m_candidate.getSerialNumber())
            return compare(otherItem, 1, ascending);
        return Qt3ListViewItem::compare(otherItem, 3, ascending);
    case 4:
        if (m_candidate.getState() != other->m_candidate.getState())
            return m_candidate.getState() < other->m_candidate.getState() ? -1 : 1;
        return compareVersion(*other);
    default:
        return 0;
    }
}

// Returns the new row so that the caller can pass it as the next after. For a state without a look
// it returns after unchanged, which keeps the chain whole when a candidate is skipped.
kvo::ui::qt::Qt3ListViewItem* UpgradeCandidate::addItem(kvo::ui::qt::Qt3ListView* list,
                                                        kvo::ui::qt::Qt3ListViewItem* after)
{
    const StateLook* look = lookOf(m_state);
    if (!look)
        return after;
    const std::wstring pathText = m_settingsFile.toWString().empty() ? std::wstring() : pathTextOf(m_settingsFile);
    const std::wstring versionText = m_legacy ? kvo::translate(L"Before 1.3") : kvo::translate(m_version.toWString(2));
    std::wstring dateText;
    std::wstring dateToolTip;
    if (m_fileTime.isValid()) {
        dateText = m_fileTime.format(L"%Y-%m-%d");
        dateToolTip = m_fileTime.toIsoText();
    } else if (!pathText.empty()) {
        // Left untranslated because the row's constructor translates it; the texts that are
        // already final go there through toNoTranslateText. Without a path the date cell stays
        // empty.
        dateText = L"File Not Found";
    }
    // The row copies this candidate before m_listItem is set below, so the pointer to the new row
    // is in the caller's candidate and not in the row's copy.
    auto* item = new UpgradeOfTvListViewItem(list, after, *this, toNoTranslateText(versionText),
                                             toNoTranslateText(pathText), dateText,
                                             toNoTranslateText(m_serialNumber), look->picture);
    m_listItem = item;
    // The cell may show only the part below the product folder, so the tooltip gives the whole
    // path.
    item->setToolTip(1, kvo::translate(toNoTranslateText(m_settingsFile.toWString())));
    item->setToolTip(2, kvo::translate(toNoTranslateText(dateToolTip)));
    item->setToolTip(4, kvo::translate(look->text));
    return item;
}

} // namespace kvo::app::installer
