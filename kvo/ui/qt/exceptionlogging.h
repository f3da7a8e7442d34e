// kvo/ui/qt/exceptionlogging.h
#pragma once

namespace kvo {
struct LogLocation;
}

namespace kvo::ui::qt {

// For the catch (...) blocks of slots and event handlers, which must not let an exception reach
// Qt: writes the exception being handled to the log. One that is no log item is written as
// "Unexpected exception." at the given location, with the text of a std::exception as comment.
void logCurrentException(const kvo::LogLocation& location);

} // namespace kvo::ui::qt
