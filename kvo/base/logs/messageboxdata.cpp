// kvo/base/logs/messageboxdata.cpp
#include "kvo/base/logs/messageboxdata.h"

#include "kvo/base/logs/logsequence.h"
#include "kvo/base/smartbase.h"
#include "kvo/cast.h"
#include "kvo/iid.h"
#include "kvo/logitem.h"

namespace kvo::base {

// The history is made before the body runs and whether or not there is an item, so getLogHistory
// can hand out an empty history.
MessageBoxData::MessageBoxData(const std::wstring& text, const std::wstring& caption, const kvo::Cloneable* logItem,
                               int icon, int setting1, int setting2, int setting3, int setting4)
    : m_text(text), m_caption(caption), m_icon(icon), m_settings{setting1, setting2, setting3, setting4},
      m_history(new LogHistory(2000))
{
    // A pointer that does not cast to LogItemBase adds nothing and raises no error. The history
    // has no filter yet, so an item that casts is accepted. A clone of it is stored, and the
    // caller keeps ownership of the original.
    if (const auto* item = kvo::Cast::dynamicPointerCast<const kvo::LogItemBase>(logItem))
        m_history->addItem(*item, kvo::Iid::null());
}

MessageBoxData::~MessageBoxData() = default;

const wchar_t* MessageBoxData::getIconName(int icon)
{
    switch (icon) {
    case Info:
        return L"Info";
    case Exclamation:
        return L"Exclamation";
    case Question:
        return L"Question";
    case Critical:
        return L"Critical";
    case Fatal:
        return L"Fatal";
    default:
        return nullptr;
    }
}

// Types without a case of their own, LogType::Error among them, fall to the default and show as
// Critical. NoIcon leads getIconName to its null result.
int MessageBoxData::getIconForLogType(int logType)
{
    switch (logType) {
    case kvo::LogType::Undefined:
    case kvo::LogType::Info:
    case kvo::LogType::Diagnostic:
        return Info;
    case kvo::LogType::Trace:
    case kvo::LogType::Development:
    case kvo::LogType::Jump:
    case kvo::LogType::Profile:
    case kvo::LogType::DebugOnly:
        return NoIcon;
    case kvo::LogType::Warning:
        return Exclamation;
    case kvo::LogType::FatalError:
    case kvo::LogType::InternalError:
        return Fatal;
    default:
        return Critical;
    }
}

SmartItem<LogHistory> MessageBoxData::getLogHistory() const
{
    if (!m_history)
        SmartBaseNonTemplate::throwFatalExceptionForInvalidSmartBase();
    return m_history;
}

} // namespace kvo::base
