// kvo/util/utilpermissions.h
#pragma once

#include "kvo/base/permissions/metapermission.h"

namespace kvo::util {

// The ids of the permissions declared by the util library (namespace 36, group 1). Nothing in
// this system checks them; they are declared so that permission sets can name them.
enum class UtilPermission : uint16_t {
    RecoverFileTypeAmpUse = 1,
    RecoverFileTypeAmpView = 2,
    RecoverFileTypeCalibUse = 3,
    RecoverFileTypeCalibView = 4,
    RecoverFileTypeCmmUse = 5,
    RecoverFileTypeCmmView = 6,
};

// The process-wide declaration of a util permission, built active; a number that is not
// declared raises the fatal exception of an invalid owning pointer.
const kvo::base::MetaPermission& getUtilPermission(UtilPermission id);

} // namespace kvo::util
