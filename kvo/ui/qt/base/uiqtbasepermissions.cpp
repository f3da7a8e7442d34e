/*
 * Declares the permissions of this module's views in one table and looks them up by number. The
 * table is turned into permission objects once, and every lookup returns a reference into that
 * single vector, which is never deleted and so stays valid during static destruction.
 */
#include "kvo/ui/qt/base/uiqtbasepermissions.h"

#include <iterator>
#include <vector>

#include "kvo/base/permissions/metapermission.h"
#include "kvo/ui/qt/base/messages.h"

namespace kvo::ui::qt::base {

namespace {

using kvo::base::MetaPermission;
using kvo::base::PermissionDescriptor;

// The number before each title must equal the value of the same name in UiQtBasePermission,
// because the lookup goes by that number.
const PermissionDescriptor descriptors[] = {
    {"ClipboardInspectorDialogView", NS_kvo_ui_qt_base.id, 1, 1, L"Clipboard inspector dialog"},
    {"ProfilerView", NS_kvo_ui_qt_base.id, 1, 2, L"Profiler"},
    {"DevelopmentFlagsDialogView", NS_kvo_ui_qt_base.id, 1, 3, L"Development flags dialog"},
    {"LogViewerView", NS_kvo_ui_qt_base.id, 1, 4, L"Log viewer dialog"},
    {"SelectLanguageView", NS_kvo_ui_qt_base.id, 1, 5, L"Select language dialog"},
    {"LogViewerUse", NS_kvo_ui_qt_base.id, 1, 6, L"Log viewer dialog use"},
    {"SaveLogDataView", NS_kvo_ui_qt_base.id, 1, 7, L"Save log data"},
};

// Built on first use (also from other static initialisers) and kept until the process ends.
const std::vector<MetaPermission>& declarations()
{
    static const std::vector<MetaPermission>* const permissions =
        kvo::base::makeDeclaredPermissions(descriptors, std::size(descriptors));
    return *permissions;
}

// Forces the build during static initialisation, even if nobody asks for a permission. The comma
// discards the vector and yields true.
[[maybe_unused]] const bool builtAtStartUp = (declarations(), true);

} // namespace

const MetaPermission& getUiQtBasePermission(UiQtBasePermission id)
{
    return kvo::base::findDeclaredPermission(declarations(), static_cast<uint16_t>(id));
}

} // namespace kvo::ui::qt::base
