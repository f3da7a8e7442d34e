/*
 * Answers questions about software modules from one table that the application registers. Queries
 * by id go through findSoftwareModuleInfo, which falls back to a shared default record, so their
 * callers get a usable result without a not-found case. The activity flags live in the records
 * themselves, and the two list functions copy the module values out of them.
 */
#include "kvo/softwaremoduleregistry.h"

#include "kvo/productversionregistry.h"
#include "kvo/softwaremodule.h"
#include "kvo/softwaremoduleinfo.h"

namespace kvo {

namespace {

// Filled at start-up only, by the first caller if that is a static initialiser; read without
// a lock afterwards.
SoftwareModuleTable& registered()
{
    static SoftwareModuleTable table;
    return table;
}

// The table has at most a few dozen rows.
constexpr std::size_t ReservedModuleCount = 60;

} // namespace

void registerSoftwareModuleTable(const SoftwareModuleTable& table)
{
    // Copies just the pointer and the count; the records stay where the caller has them.
    registered() = table;
}

SoftwareModuleInfo& getDefaultSoftwareModuleInfo()
{
    static SoftwareModuleInfo record(&noSoftwareModule, L"Unknown", L"Unknown", 0);
    return record;
}

// Searches row by row, so of two rows with the same id the first wins.
SoftwareModuleInfo& findSoftwareModuleInfo(int16_t moduleId)
{
    const SoftwareModuleTable& table = registered();
    for (std::size_t i = 0; i < table.count; ++i) {
        SoftwareModuleInfo& record = *table.records[i];
        if (record.getModule()->getId() == moduleId)
            return record;
    }
    return getDefaultSoftwareModuleInfo();
}

const SoftwareModule* getSoftwareModule(int16_t moduleId)
{
    return findSoftwareModuleInfo(moduleId).getModule();
}

const VersionNumber& getSoftwareModuleVersion(int16_t moduleId)
{
    return findSoftwareModuleInfo(moduleId).getModule()->getVersion();
}

const std::wstring& getSoftwareModuleShortName(int16_t moduleId)
{
    return findSoftwareModuleInfo(moduleId).getShortName();
}

const std::wstring& getSoftwareModuleDisplayName(int16_t moduleId)
{
    return findSoftwareModuleInfo(moduleId).getDisplayName();
}

void setSoftwareModuleActive(int16_t moduleId, bool active)
{
    findSoftwareModuleInfo(moduleId).setActive(active);
}

bool isSoftwareModuleActive(int16_t moduleId)
{
    const SoftwareModuleInfo& record = findSoftwareModuleInfo(moduleId);
    // Unknown ids share the default record and setSoftwareModuleActive may have set its flag, so
    // it is excluded by address before the flag counts.
    return &record != &getDefaultSoftwareModuleInfo() && record.isActive();
}

// A product version found under the module's own id wins. The empty product version, recognised by
// address, sends the search on to the record's product id, which is 0 for an unknown module.
const ProductVersion& getProductVersionOfModule(int16_t moduleId)
{
    const ProductVersion& own = findProductVersion(moduleId);
    if (&own != &getEmptyProductVersion())
        return own;
    return findProductVersion(findSoftwareModuleInfo(moduleId).getProductId());
}

AutoPointer<std::vector<SoftwareModule>> getAllSoftwareModules()
{
    AutoPointer<std::vector<SoftwareModule>> modules(new std::vector<SoftwareModule>);
    modules->reserve(ReservedModuleCount);
    const SoftwareModuleTable& table = registered();
    for (std::size_t i = 0; i < table.count; ++i)
        modules->push_back(*table.records[i]->getModule());
    return modules;
}

AutoPointer<std::vector<SoftwareModule>> getActiveSoftwareModules()
{
    AutoPointer<std::vector<SoftwareModule>> modules(new std::vector<SoftwareModule>);
    modules->reserve(ReservedModuleCount);
    const SoftwareModuleTable& table = registered();
    for (std::size_t i = 0; i < table.count; ++i) {
        const SoftwareModuleInfo& record = *table.records[i];
        if (record.isActive())
            modules->push_back(*record.getModule());
    }
    return modules;
}

} // namespace kvo
