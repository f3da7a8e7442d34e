/*
 * Declares the widget layer's permissions in one table, builds their objects once and finds them
 * by number for getUiQtPermission.
 */
#include "kvo/ui/qt/uiqtpermissions.h"

#include <iterator>
#include <vector>

#include "kvo/base/permissions/metapermission.h"
#include "kvo/ui/qt/messages.h"

namespace kvo::ui::qt {

namespace {

using kvo::base::findDeclaredPermission;
using kvo::base::makeDeclaredPermissions;
using kvo::base::MetaPermission;
using kvo::base::PermissionDescriptor;

// A new enumerator of UiQtPermission needs a row here, since the lookup searches only what this
// table declares.
const PermissionDescriptor descriptors[] = {
    {"DumpToDotView", NS_kvo_ui_qt.id, 1, 1, L"Dump to DOT"},
};

// Built on first use (also from other static initialisers) and kept until the process ends.
const std::vector<MetaPermission>& declarations()
{
    static const std::vector<MetaPermission>* const permissions =
        makeDeclaredPermissions(descriptors, std::size(descriptors));
    return *permissions;
}

// The comma expression calls declarations() for its effect, so the table is built even if nobody
// asks for a permission.
[[maybe_unused]] const bool builtAtStartUp = (declarations(), true);

} // namespace

const MetaPermission& getUiQtPermission(UiQtPermission id)
{
    return findDeclaredPermission(declarations(), static_cast<uint16_t>(id));
}

} // namespace kvo::ui::qt
