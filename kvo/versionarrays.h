// kvo/versionarrays.h
//
// The stored forms of versions and software modules, as used by archive manifests:
//   VersionNumber:  "version", "release", "modification", "build" (UChar each)
//   SoftwareModule: "moduleId" (UInt, the id as unsigned 16-bit value), "vrm" (Array of the version)
//   module list:    one anonymous Array per module, in list order
#pragma once

#include <vector>

#include "kvo/base/smartitem.h"
#include "kvo/softwaremodule.h"
#include "kvo/versionnumber.h"

namespace kvo {

namespace base {
class Array;
}

void writeVersionNumber(const VersionNumber& version, base::Array& array);
// A missing byte reads as 0.
VersionNumber readVersionNumber(base::Array& array);
base::SmartItem<base::Array> versionNumberToArray(const VersionNumber& version);

void writeSoftwareModule(const SoftwareModule& module, base::Array& array);
// A missing "moduleId" reads as 0; a missing or wrong "vrm" is a kvo::Exception (stored data
// comes from outside) and leaves the module unchanged.
void readSoftwareModule(SoftwareModule& module, base::Array& array);
base::SmartItem<base::Array> softwareModuleToArray(const SoftwareModule& module);

void writeSoftwareModules(const std::vector<SoftwareModule>& modules, base::Array& array);
// Appends one module per element.
void readSoftwareModules(std::vector<SoftwareModule>& modules, base::Array& array);
base::SmartItem<base::Array> softwareModulesToArray(const std::vector<SoftwareModule>& modules);

} // namespace kvo
