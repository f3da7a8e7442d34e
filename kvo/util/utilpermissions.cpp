// kvo/util/utilpermissions.cpp
#include "kvo/util/utilpermissions.h"

#include <iterator>
#include <vector>

#include "kvo/util/messages.h"

namespace kvo::util {

namespace {

using kvo::base::findDeclaredPermission;
using kvo::base::makeDeclaredPermissions;
using kvo::base::MetaPermission;
using kvo::base::PermissionDescriptor;

// The fourth column repeats the UtilPermission values 1 to 6, and getUtilPermission looks a
// declaration up by that value, so a new enum value needs a row with the same number here.
const PermissionDescriptor descriptors[] = {
    {"RecoverFileTypeAmpUse", NS_kvo_util.id, 1, 1, L"Recover File Type Amp Use"},
    {"RecoverFileTypeAmpView", NS_kvo_util.id, 1, 2, L"Recover File Type Amp View"},
    {"RecoverFileTypeCalibUse", NS_kvo_util.id, 1, 3, L"Recover File Type Calib Use"},
    {"RecoverFileTypeCalibView", NS_kvo_util.id, 1, 4, L"Recover File Type Calib View"},
    {"RecoverFileTypeCmmUse", NS_kvo_util.id, 1, 5, L"Recover File Type Cmm Use"},
    {"RecoverFileTypeCmmView", NS_kvo_util.id, 1, 6, L"Recover File Type Cmm View"},
};

// Built on first use (also from other static initialisers) and kept until the process ends.
const std::vector<MetaPermission>& declarations()
{
    // The vector is never deleted, so references handed out stay valid even while other statics
    // are being destroyed.
    static const std::vector<MetaPermission>* const permissions =
        makeDeclaredPermissions(descriptors, std::size(descriptors));
    return *permissions;
}

// The comma drops the reference and yields true: the initialiser exists only to run the build at
// start-up.
[[maybe_unused]] const bool builtAtStartUp = (declarations(), true);

} // namespace

const MetaPermission& getUtilPermission(UtilPermission id)
{
    return findDeclaredPermission(declarations(), static_cast<uint16_t>(id));
}

} // namespace kvo::util
