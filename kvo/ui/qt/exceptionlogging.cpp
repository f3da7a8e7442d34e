/*
 * Rethrows the exception in flight to learn its type, then logs it in the richest form that type
 * allows.
 */
#include "kvo/ui/qt/exceptionlogging.h"

#include <QString>

#include "kvo/log.h"
#include "kvo/logitem.h"
#include "kvo/messages.h"

#include <exception>

namespace kvo::ui::qt {

void logCurrentException(const kvo::LogLocation& location)
{
    try {
        // Needs an active exception: called outside a catch block, this bare throw ends the
        // program through std::terminate.
        throw;
    } catch (const kvo::LogItemBase& item) {
        // A log item is written unchanged, so its own location is kept and the parameter goes
        // unused.
        kvo::Log::write(item);
    } catch (const std::exception& exception) {
        kvo::Log::write(kvo::LogItem(kvo::LogText(kvo::msg::UnexpectedException), location, kvo::LogType::Error,
                                     nullptr, kvo::LogImportance::Normal,
                                     QString::fromUtf8(exception.what()).toStdWString()));
    } catch (...) {
        kvo::Log::write(kvo::LogItem(kvo::LogText(kvo::msg::UnexpectedException), location, kvo::LogType::Error,
                                     nullptr, kvo::LogImportance::Normal, std::wstring()));
    }
}

} // namespace kvo::ui::qt
