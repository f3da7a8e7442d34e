// kvo/softwaremoduleinfo.h
#pragma once

#include <cstdint>
#include <string>

namespace kvo {

class SoftwareModule;

// One record of the application's module table: the module, its names, its product and
// whether it is active in this process.
class SoftwareModuleInfo
{
public:
    // The module is not owned; it lives until the process ends.
    SoftwareModuleInfo(const SoftwareModule* module, const std::wstring& shortName, const std::wstring& displayName,
                       int16_t productId)
        : m_module(module), m_shortName(shortName), m_displayName(displayName), m_productId(productId) {}

    const SoftwareModule* getModule() const { return m_module; }
    const std::wstring& getShortName() const { return m_shortName; }
    // A name that begins with U+E000 is never translated.
    const std::wstring& getDisplayName() const { return m_displayName; }
    int16_t getProductId() const { return m_productId; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

private:
    const SoftwareModule* m_module;
    std::wstring m_shortName;
    std::wstring m_displayName;
    int16_t m_productId;
    bool m_active = false;
};

} // namespace kvo
