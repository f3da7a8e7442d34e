// kvo/ui/qt/base/uiqtbasepermissions.h
#pragma once

#include <cstdint>

namespace kvo::base {
class MetaPermission;
}

namespace kvo::ui::qt::base {

// The ids of the permissions declared by the settings and log views (namespace 35, group 1).
enum class UiQtBasePermission : uint16_t {
    ClipboardInspectorDialogView = 1,
    ProfilerView = 2,
    DevelopmentFlagsDialogView = 3,
    LogViewerView = 4,
    SelectLanguageView = 5,
    LogViewerUse = 6,
    SaveLogDataView = 7,   // the save button of the log data dialog
};

// The process-wide declaration, built active; a number that is not declared raises the fatal
// exception of an invalid owning pointer.
const kvo::base::MetaPermission& getUiQtBasePermission(UiQtBasePermission id);

} // namespace kvo::ui::qt::base
