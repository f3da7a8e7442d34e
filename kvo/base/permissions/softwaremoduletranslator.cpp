// kvo/base/permissions/softwaremoduletranslator.cpp
#include "kvo/base/permissions/softwaremoduletranslator.h"

#include "kvo/permissions.h"
#include "kvo/softwaremoduleregistry.h"

namespace kvo::base {

void SimpleSoftwareModuleTranslator::addModule(int16_t moduleId, const std::wstring& permissionSetName)
{
    // An id that isn't registered still gets an entry, stored under noSoftwareModule.
    const kvo::SoftwareModule* module = kvo::getSoftwareModule(moduleId);
    m_entries.push_back({module ? *module : kvo::noSoftwareModule, kvo::getPermissionController(permissionSetName)});
}

void SimpleSoftwareModuleTranslator::setModuleActive(const kvo::SoftwareModule& module, bool active)
{
    // The loop goes on after a match: a module added twice with two set names has both controllers
    // switched by one call.
    for (Entry& entry : m_entries)
        if (entry.module == module && entry.controller.isValid())
            entry.controller.setActive(active);
}

} // namespace kvo::base
