// kvo/ui/qt/uiqtpermissions.h
#pragma once

#include <cstdint>

namespace kvo::base {
class MetaPermission;
}

namespace kvo::ui::qt {

// The ids of the permissions declared by the widget layer (namespace 10, group 1).
enum class UiQtPermission : uint16_t {
    DumpToDotView = 1,   // the developer dump of the widget tree in context menus
};

// The process-wide declaration of a widget-layer permission, built active; a number that is not
// declared raises the fatal exception of an invalid owning pointer.
const kvo::base::MetaPermission& getUiQtPermission(UiQtPermission id);

} // namespace kvo::ui::qt
