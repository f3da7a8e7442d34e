// kvo/app/installer/upgradecandidate.h
#pragma once

#include "kvo/ansitime.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/storage/streambase.h"
#include "kvo/os/windowspath.h"
#include "kvo/productversion.h"

#include <cstdint>
#include <string>

namespace kvo::ui::qt {
class Qt3ListView;
class Qt3ListViewItem;
} // namespace kvo::ui::qt

namespace kvo::app::installer {

class UpgradeOfTvListViewItem;
struct Reader;

// A previous installation whose CMM settings the new one can take over: where its settings file
// is, whether it can be used, which version wrote it and which machine it describes.
class UpgradeCandidate
{
public:
    enum State : int {
        Usable = 1,
        LocationUnknown = 2,
        NotFound = 3,
        Corrupt = 4,
        NewerVersion = 5,
    };

    // A Usable candidate's settings file is examined here: its time, whether it is a settings
    // archive this program can read, and its machine's serial number. Only a failure to read the
    // file's time is raised. The file is read on behalf of the reader (see userdatafiles.h): a
    // file the reader may not read fails like an unreadable time. Without a reader, the
    // installer reads it for itself.
    UpgradeCandidate(bool legacy, const kvo::os::WindowsPath& folder, int state,
                     const kvo::os::WindowsPath& settingsFile, const kvo::ProductVersion& version);
    UpgradeCandidate(bool legacy, const kvo::os::WindowsPath& folder, int state,
                     const kvo::os::WindowsPath& settingsFile, const kvo::ProductVersion& version,
                     const Reader& reader);

    bool isLegacy() const { return m_legacy; }
    const kvo::os::WindowsPath& getFolder() const { return m_folder; }
    int getState() const { return m_state; }
    const kvo::os::WindowsPath& getSettingsFile() const { return m_settingsFile; }
    const kvo::ProductVersion& getVersion() const { return m_version; }
    const kvo::AnsiTime& getFileTime() const { return m_fileTime; }
    const std::wstring& getSerialNumber() const { return m_serialNumber; }
    UpgradeOfTvListViewItem* getListItem() const { return m_listItem; }

    // Makes the candidate's list item after the given one (null: first) and returns it; for a
    // state outside the table the given item comes back unchanged.
    kvo::ui::qt::Qt3ListViewItem* addItem(kvo::ui::qt::Qt3ListView* list, kvo::ui::qt::Qt3ListViewItem* after);

private:
    void examineSettingsFile(const kvo::base::SmartItem<kvo::base::StreamBase>& contents);

    bool m_legacy;
    kvo::os::WindowsPath m_folder;
    int m_state;
    kvo::os::WindowsPath m_settingsFile;
    kvo::ProductVersion m_version;
    kvo::AnsiTime m_fileTime;
    std::wstring m_serialNumber;
    UpgradeOfTvListViewItem* m_listItem = nullptr;  // not owned
};

} // namespace kvo::app::installer
