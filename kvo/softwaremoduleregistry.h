// kvo/softwaremoduleregistry.h
//
// The application's software modules, as the framework asks for them. The framework declares
// the queries; the application program registers its module table at start-up, before any
// query (the installer: kvo::app::installer::registerApplicationTables). Without a table every
// id gets the default record ("Unknown", kvo::noSoftwareModule).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kvo/autopointer.h"

namespace kvo {

class ProductVersion;
class SoftwareModule;
class SoftwareModuleInfo;
class VersionNumber;

// The records in table order; the table and its records live until the process ends.
struct SoftwareModuleTable
{
    const AutoPointer<SoftwareModuleInfo>* records = nullptr;
    std::size_t count = 0;
};

void registerSoftwareModuleTable(const SoftwareModuleTable& table);

// The record of that id, else the default record. An empty slot is a fatal error.
SoftwareModuleInfo& findSoftwareModuleInfo(int16_t moduleId);
// The record for ids without a row; callers compare addresses with it.
SoftwareModuleInfo& getDefaultSoftwareModuleInfo();

const SoftwareModule* getSoftwareModule(int16_t moduleId);
const VersionNumber& getSoftwareModuleVersion(int16_t moduleId);
const std::wstring& getSoftwareModuleShortName(int16_t moduleId);
const std::wstring& getSoftwareModuleDisplayName(int16_t moduleId);
// For an id without a row this writes the default record, whose flag no query reads.
void setSoftwareModuleActive(int16_t moduleId, bool active);
bool isSoftwareModuleActive(int16_t moduleId);
// The product version of the module's id, else of the module's product.
const ProductVersion& getProductVersionOfModule(int16_t moduleId);
// Copies of the module values in table order; the caller owns the vector.
AutoPointer<std::vector<SoftwareModule>> getAllSoftwareModules();
AutoPointer<std::vector<SoftwareModule>> getActiveSoftwareModules();

} // namespace kvo
