/*
 * Converts versions, software modules and module lists to and from nested base::Array values. The
 * forms build on each other: a list holds one array per module, and a module holds the array of
 * its version. At each level a write function fills an array supplied by the caller, a read
 * function reverses it, and a ToArray function wraps the writer around a new array. Writers and
 * readers share the key constants, so changing a key makes data stored earlier unreadable under
 * it.
 */
#include "kvo/versionarrays.h"

#include "kvo/base/array/array.h"
#include "kvo/base/array/arrayiterator.h"
#include "kvo/base/values/valuetype.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/messages.h"

namespace kvo {

namespace {

// These strings are constructed during static initialisation, so static initialisers in other
// source files cannot rely on them being ready.
const std::wstring VersionKey = L"version";
const std::wstring ReleaseKey = L"release";
const std::wstring ModificationKey = L"modification";
const std::wstring BuildKey = L"build";
const std::wstring ModuleIdKey = L"moduleId";
const std::wstring VrmKey = L"vrm";

} // namespace

void writeVersionNumber(const VersionNumber& version, base::Array& array)
{
    array.reserve(4);
    array.addUChar(VersionKey, version.getVersion(), Iid::none());
    array.addUChar(ReleaseKey, version.getRelease(), Iid::none());
    array.addUChar(ModificationKey, version.getModification(), Iid::none());
    array.addUChar(BuildKey, version.getBuild(), Iid::none());
}

VersionNumber readVersionNumber(base::Array& array)
{
    // Each key falls back on its own: an array holding only version 7 and release 2 reads as
    // 7.2.0.0.
    return VersionNumber(array.getUChar(VersionKey, 0), array.getUChar(ReleaseKey, 0),
                         array.getUChar(ModificationKey, 0), array.getUChar(BuildKey, 0));
}

base::SmartItem<base::Array> versionNumberToArray(const VersionNumber& version)
{
    base::SmartItem<base::Array> array(new base::Array);
    writeVersionNumber(version, *array);
    return array;
}

void writeSoftwareModule(const SoftwareModule& module, base::Array& array)
{
    array.reserve(2);
    // The cast through uint16_t stops sign extension: an id of -1 is stored as 65535 and not as
    // 4294967295.
    array.addUInt(ModuleIdKey, static_cast<uint16_t>(module.getId()), Iid::none());
    array.addArray(VrmKey, versionNumberToArray(module.getVersion()), Iid::none());
}

void readSoftwareModule(SoftwareModule& module, base::Array& array)
{
    // Reverses the cast of the writer, so a stored 65535 becomes -1 again.
    const int16_t id = static_cast<int16_t>(static_cast<uint16_t>(array.getUInt(ModuleIdKey, 0)));
    // A missing version is refused, not taken as 0.0.0.0; so is a number where the version
    // belongs, which the Array would wrap into an Array of its own.
    if (array.getType(VrmKey) != base::ValueTypeCode::Array)
        throw makeException(msg::CanNotConvert, KVO_HERE(FNC_readSoftwareModule, CLS_GLOBAL));
    const base::SmartItem<base::Array> vrm = array.getArray(VrmKey);
    // The module is assigned last, after everything that can throw, which is what keeps it
    // unchanged on failure.
    module = SoftwareModule(id, readVersionNumber(*vrm));
}

base::SmartItem<base::Array> softwareModuleToArray(const SoftwareModule& module)
{
    base::SmartItem<base::Array> array(new base::Array);
    writeSoftwareModule(module, *array);
    return array;
}

void writeSoftwareModules(const std::vector<SoftwareModule>& modules, base::Array& array)
{
    array.reserve(static_cast<unsigned>(modules.size()));
    for (const SoftwareModule& module : modules)
        array.addArray(softwareModuleToArray(module), Iid::none());
}

void readSoftwareModules(std::vector<SoftwareModule>& modules, base::Array& array)
{
    // The vector is extended, not cleared, so the room for its present elements is counted too. If
    // an element is refused, the modules read before it stay in the vector.
    modules.reserve(modules.size() + array.getSize());
    for (base::ArrayIterator it(array); !it.isEnd(); ++it) {
        // Only a placeholder to read into; it is either replaced completely or dropped when the
        // read throws.
        SoftwareModule module(noSoftwareModule);
        readSoftwareModule(module, *it.getArray());
        modules.push_back(module);
    }
}

base::SmartItem<base::Array> softwareModulesToArray(const std::vector<SoftwareModule>& modules)
{
    base::SmartItem<base::Array> array(new base::Array);
    // The elements are anonymous: nothing to check.
    array->disableIdentifierCheck();
    // The check has to be off before the first element is added. A caller that uses
    // writeSoftwareModules on its own array has to see to that setting itself.
    writeSoftwareModules(modules, *array);
    return array;
}

} // namespace kvo
