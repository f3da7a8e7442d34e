// kvo/base/logs/messageboxdata.h
#pragma once

#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"

#include <string>

namespace kvo {
class Cloneable;
}

namespace kvo::base {

class LogHistory;

// The content of a message box that shows a log item: texts, icon, the dialog's settings and a
// history holding the item for the detail view.
class MessageBoxData : public SmartBodyTmpl<kvo::os::Mutex>
{
public:
    enum Icon : int { NoIcon = 0, Info = 1, Exclamation = 2, Question = 3, Critical = 4, Fatal = 5 };

    // The log item (when given) is added to a new history of capacity 2000.
    MessageBoxData(const std::wstring& text, const std::wstring& caption, const kvo::Cloneable* logItem, int icon,
                   int setting1, int setting2, int setting3, int setting4);
    ~MessageBoxData() override;
    MessageBoxData(const MessageBoxData&) = delete;
    MessageBoxData& operator=(const MessageBoxData&) = delete;

    // The image name of an icon; null for none and unknown icons.
    static const wchar_t* getIconName(int icon);
    static int getIconForLogType(int logType);

    bool hasLogHistory() const { return m_history.isValid(); }
    // A missing history is the fatal error of an invalid smart pointer.
    SmartItem<LogHistory> getLogHistory() const;

    const std::wstring& getText() const { return m_text; }
    const std::wstring& getCaption() const { return m_caption; }
    int getIcon() const { return m_icon; }
    // The four settings handed unchanged to the dialog, 1 to 4.
    int getSetting(int number) const { return m_settings[number - 1]; }

private:
    std::wstring m_text;
    std::wstring m_caption;
    int m_icon;
    int m_settings[4];
    int m_reserved = 0;
    SmartItem<LogHistory> m_history;
    bool m_flag1 = false;
    bool m_flag2 = false;
};

} // namespace kvo::base
