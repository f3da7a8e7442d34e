#pragma once

#include <functional>
#include <string>

#include "kvo/base/smartitem.h"
#include "kvo/logitem.h"
#include "kvo/logmessage.h"

namespace kvo::base {
class CompositePermissionSet;
class MutablePermissionSet;
}

namespace kvo::ui::qt::base {
class LogSequenceTreeView;
}

namespace kvo::ui::test {

inline constexpr LogNamespace NS_logtest{95, "NS_logtest"};
inline constexpr LogMessage DiskFull{12, L"The disk is full.", &NS_logtest};
inline constexpr LogMessage Retried{13, L"The copy was retried.", &NS_logtest};
inline constexpr LogMessage Unreadable{14, L"The file cannot be read.", &NS_logtest};

// While it lives the user may see every log type; the details right is switched apart.
class LogPermissions
{
public:
    explicit LogPermissions(bool details);
    ~LogPermissions();
    LogPermissions(const LogPermissions&) = delete;
    LogPermissions& operator=(const LogPermissions&) = delete;

    void grantDetails(bool details);

private:
    kvo::base::SmartItem<kvo::base::CompositePermissionSet> m_root;
    kvo::base::SmartItem<kvo::base::MutablePermissionSet> m_details;
};

// An item of the test namespace; data is taken over.
kvo::LogItem makeItem(const LogMessage& message, int type, const std::wstring& comment = std::wstring(),
                      kvo::LogDataBase* data = nullptr);
kvo::LogItem makeItemWithCauses(int causes);

// Processes events until the condition holds (bounded: a broken test ends); answers whether it
// held.
bool processEventsUntil(const std::function<bool()>& condition);

// Processes events until the view's model finished the update it started.
void waitForUpdate(kvo::ui::qt::base::LogSequenceTreeView& view);

} // namespace kvo::ui::test
