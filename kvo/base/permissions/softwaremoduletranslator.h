// kvo/base/permissions/softwaremoduletranslator.h
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kvo/base/permissions/permissioncontroller.h"
#include "kvo/base/smartbody.h"
#include "kvo/softwaremodule.h"

namespace kvo::base {

// Turns the switching of a software module into the switching of what it permits.
class SoftwareModuleTranslator : public SmartBody
{
public:
    virtual void setModuleActive(const kvo::SoftwareModule& module, bool active) = 0;
};

// Maps modules to the controllers of named permission sets.
class SimpleSoftwareModuleTranslator : public SoftwareModuleTranslator
{
public:
    struct Entry
    {
        kvo::SoftwareModule module;
        PermissionController controller;
    };

    SimpleSoftwareModuleTranslator() = default;

    // The registered module of that id with the controller of the named set below the root (an
    // empty controller when the root knows no such set).
    void addModule(int16_t moduleId, const std::wstring& permissionSetName);
    // Switches the valid controllers of every entry of that module, in the order they were added.
    void setModuleActive(const kvo::SoftwareModule& module, bool active) override;

    const std::vector<Entry>& getEntries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

} // namespace kvo::base
