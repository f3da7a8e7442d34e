// kvo/mch/cmm/cmmpermissions.h
#pragma once

#include "kvo/base/permissions/metapermission.h"

#include <vector>

namespace kvo::mch::cmm {

// The ids of the permissions declared by the CMM library (namespace 8, group 1). Nothing in this
// system checks them; they are declared so that permission sets can name them.
enum class CmmPermission : uint16_t {
    QualifyLensActionView = 3,
    TouchAvailabilityFlagEdit = 4,
    VideoAvailabilityFlagEdit = 5,
    QualifyProbeActionView = 6,
    MeasuringDeviceServiceView = 8,
    CalibrationCmmDialogActionView = 18,
    CheckCalibrationView = 19,
    CalibrationFactoryAlignmentView = 20,
    CustomTouchPatternUse = 30,
    CustomTouchPatternView = 31,
    // Four per shared list, with consecutive ids.
    FocusSettingsCollectionView = 10001,
    FocusSettingsCollectionUse = 10002,
    FocusSettingsCollectionCtrl = 10003,
    FocusSettingsCollectionEdit = 10004,
    LinkSettingsCollectionView = 10005,
    LinkSettingsCollectionUse = 10006,
    LinkSettingsCollectionCtrl = 10007,
    LinkSettingsCollectionEdit = 10008,
    TouchSettingsCollectionView = 10009,
    TouchSettingsCollectionUse = 10010,
    TouchSettingsCollectionCtrl = 10011,
    TouchSettingsCollectionEdit = 10012,
    VideoSettingsCollectionView = 10013,
    VideoSettingsCollectionUse = 10014,
    VideoSettingsCollectionCtrl = 10015,
    VideoSettingsCollectionEdit = 10016,
    LensCollectionView = 10017,
    LensCollectionUse = 10018,
    LensCollectionCtrl = 10019,
    LensCollectionEdit = 10020,
    LightCollectionView = 10021,
    LightCollectionUse = 10022,
    LightCollectionCtrl = 10023,
    LightCollectionEdit = 10024,
    ProbeCollectionView = 10025,
    ProbeCollectionUse = 10026,
    ProbeCollectionCtrl = 10027,
    ProbeCollectionEdit = 10028,
};

// The process-wide declaration of a CMM permission, built active at start-up; an id that is not
// declared is a fatal programming error.
const kvo::base::MetaPermission& getCmmPermission(CmmPermission id);

// All declared permissions, in declaration order.
const std::vector<kvo::base::MetaPermission>& getCmmPermissions();

} // namespace kvo::mch::cmm
