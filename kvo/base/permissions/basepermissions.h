// kvo/base/permissions/basepermissions.h
#pragma once

#include "kvo/base/permissions/metapermission.h"

namespace kvo::base {

// The ids of the permissions declared by the base library (namespace 2, group 1).
enum class BasePermission : uint16_t {
    LogInfoView = 2,
    LogWarningView = 3,
    LogFailureView = 4,
    LogErrorView = 5,
    LogInternalErrorView = 6,
    LogDebugOnlyView = 7,
    LogManifestView = 8,
    LogManifestAllVersionsView = 9,
    LogDetailsView = 10,
    LogProfileView = 12,
    PreviewLanguageFile = 13,
    LogTraceView = 15,
    ShowDeveloperOnlyStringsView = 16,
    LogDevelopmentView = 17,
    DevelopmentUse = 18,
    DevelopmentView = 19,
    LogAnyCompanyView = 20,
    LogDiagnosticView = 21,
    PreviewView = 22,
    LogSupportDetailView = 24,
};

// The process-wide declaration of a base permission, built active; a number that is not
// declared raises the fatal exception of an invalid owning pointer.
const MetaPermission& getBasePermission(BasePermission id);

} // namespace kvo::base
