// kvo/base/permissions/basepermissions.cpp
#include "kvo/base/permissions/basepermissions.h"

#include <iterator>
#include <vector>

#include "kvo/base/messages.h"

namespace kvo::base {

namespace {

// Declares the permissions of the base library and hands them out by id. The table is turned into
// permission objects once, and lookups go to that one list. In each row the fourth field is the
// permission's number and must agree with its BasePermission enumerator, because the lookup passes
// only that number. Rows are sorted by name, so a row's place says nothing about its id:
// LogInfoView is the tenth row but has id 2.
const PermissionDescriptor descriptors[] = {
    {"DevelopmentUse", NS_kvo_base.id, 1, 18, L"Can use development features"},
    {"DevelopmentView", NS_kvo_base.id, 1, 19, L"Can see development features"},
    {"LogAnyCompanyView", NS_kvo_base.id, 1, 20, L"Can see log items of all companies"},
    {"LogDebugOnlyView", NS_kvo_base.id, 1, 7, L"Can see a debug log item"},
    {"LogDetailsView", NS_kvo_base.id, 1, 10, L"Can see the details of a log item"},
    {"LogDevelopmentView", NS_kvo_base.id, 1, 17, L"Can see a development log item"},
    {"LogDiagnosticView", NS_kvo_base.id, 1, 21, L"Can see a diagnostic log item"},
    {"LogErrorView", NS_kvo_base.id, 1, 5, L"Can see an error log item"},
    {"LogFailureView", NS_kvo_base.id, 1, 4, L"Can see a failure log item"},
    {"LogInfoView", NS_kvo_base.id, 1, 2, L"Can see an info log item"},
    {"LogInternalErrorView", NS_kvo_base.id, 1, 6, L"Can see an internal error log item"},
    {"LogManifestAllVersionsView", NS_kvo_base.id, 1, 9, L"Can see the versions of all applications in the manifest"},
    {"LogManifestView", NS_kvo_base.id, 1, 8, L"Can see the manifest of a saved log"},
    {"LogProfileView", NS_kvo_base.id, 1, 12, L"Can see a profile log item"},
    {"LogSupportDetailView", NS_kvo_base.id, 1, 24, L"Can see details needed by support"},
    {"LogTraceView", NS_kvo_base.id, 1, 15, L"Can see a trace log item"},
    {"LogWarningView", NS_kvo_base.id, 1, 3, L"Can see a warning log item"},
    {"PreviewLanguageFile", NS_kvo_base.id, 1, 13, L"Can load language test files with a build number"},
    {"PreviewView", NS_kvo_base.id, 1, 22, L"Can view preview-only features"},
    {"ShowDeveloperOnlyStringsView", NS_kvo_base.id, 1, 16, L"Show development only strings"},
};

// Built on first use (also from other static initialisers) and kept until the process ends.
const std::vector<MetaPermission>& declarations()
{
    // The local static is initialised once even if several threads arrive together. It is a
    // pointer, so no destructor runs at exit and references handed out stay usable while other
    // static objects are destroyed.
    static const std::vector<MetaPermission>* const permissions =
        makeDeclaredPermissions(descriptors, std::size(descriptors));
    return *permissions;
}

// The comma expression calls declarations() for its effect and then yields true, so the list is
// built during static initialisation even if nobody asks for a permission.
[[maybe_unused]] const bool builtAtStartUp = (declarations(), true);

} // namespace

const MetaPermission& getBasePermission(BasePermission id)
{
    // The enumerator's value is the permission number itself, so a new permission needs both a row
    // and an enumerator.
    return findDeclaredPermission(declarations(), static_cast<uint16_t>(id));
}

} // namespace kvo::base
