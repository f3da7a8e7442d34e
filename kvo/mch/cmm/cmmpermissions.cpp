// kvo/mch/cmm/cmmpermissions.cpp
#include "kvo/mch/cmm/cmmpermissions.h"

#include <iterator>

#include "kvo/mch/cmm/messages.h"

namespace kvo::mch::cmm {

namespace {

using kvo::base::PermissionDescriptor;

constexpr uint16_t Ns = NS_kvo_mch_cmm.id;

// A shared list's four permissions: "<list>View" ... with consecutive ids and the list's name in
// the description.
#define KVO_SHARED_LIST(list, first)                                             \
    {#list "View", Ns, 1, first, L"" #list L" SharedListView"},                  \
        {#list "Use", Ns, 1, first + 1, L"" #list L" SharedListUse"},            \
        {#list "Ctrl", Ns, 1, first + 2, L"" #list L" SharedListCtrl"},          \
        {#list "Edit", Ns, 1, first + 3, L"" #list L" SharedListEdit"}

// Each id must equal the enumerator of the same name in CmmPermission, because getCmmPermission
// looks entries up by that number; a new permission needs both a row here and an enumerator.
// KVO_SHARED_LIST(LensCollection, 10017) expands to LensCollectionView 10017, LensCollectionUse
// 10018, LensCollectionCtrl 10019 and LensCollectionEdit 10020, so the first ids of two lists must
// lie at least four apart.
const PermissionDescriptor descriptors[] = {
    {"QualifyLensActionView", Ns, 1, 3, L"Qualify lens"},
    {"TouchAvailabilityFlagEdit", Ns, 1, 4, L"Touch availability edit"},
    {"VideoAvailabilityFlagEdit", Ns, 1, 5, L"Video Measuring Device"},
    {"QualifyProbeActionView", Ns, 1, 6, L"Qualify probe"},
    {"MeasuringDeviceServiceView", Ns, 1, 8, L"View measuring device service"},
    {"CalibrationCmmDialogActionView", Ns, 1, 18, L"View Tools.calib debug"},
    {"CheckCalibrationView", Ns, 1, 19, L"View the switch to switch between record and playback"},
    {"CalibrationFactoryAlignmentView", Ns, 1, 20, L"View the calibration factory alignment"},
    {"CustomTouchPatternUse", Ns, 1, 30, L"Custom touch pattern use"},
    {"CustomTouchPatternView", Ns, 1, 31, L"Custom touch pattern view"},
    KVO_SHARED_LIST(FocusSettingsCollection, 10001),
    KVO_SHARED_LIST(LinkSettingsCollection, 10005),
    KVO_SHARED_LIST(TouchSettingsCollection, 10009),
    KVO_SHARED_LIST(VideoSettingsCollection, 10013),
    KVO_SHARED_LIST(LensCollection, 10017),
    KVO_SHARED_LIST(LightCollection, 10021),
    KVO_SHARED_LIST(ProbeCollection, 10025),
};

#undef KVO_SHARED_LIST

// The comma expression drops the returned reference and yields true; the call itself is the point,
// as it builds the list during static initialisation. It stands after the table so that
// descriptors is initialised first.
[[maybe_unused]] const bool builtAtStartUp = (getCmmPermissions(), true);

} // namespace

const std::vector<kvo::base::MetaPermission>& getCmmPermissions()
{
    // Built on first use (also from other static initialisers) and kept until the process ends.
    static const std::vector<kvo::base::MetaPermission>* const permissions =
        kvo::base::makeDeclaredPermissions(descriptors, std::size(descriptors));
    // The static is only a pointer, so no destructor for the list runs at exit and references
    // handed out earlier stay usable in late clean-up code.
    return *permissions;
}

const kvo::base::MetaPermission& getCmmPermission(CmmPermission id)
{
    // The enum's underlying type is uint16_t, so the cast loses nothing.
    return kvo::base::findDeclaredPermission(getCmmPermissions(), static_cast<uint16_t>(id));
}

} // namespace kvo::mch::cmm
