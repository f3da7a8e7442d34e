// kvo/softwaremodule.h
#pragma once

#include <cstdint>
#include <string>

#include "kvo/versionnumber.h"

namespace kvo {

// A software module of the maker's programs: its id and version.
class SoftwareModule
{
public:
    SoftwareModule(int16_t id, const VersionNumber& version) : m_id(id), m_version(version) {}
    SoftwareModule(const SoftwareModule& other) = default;
    SoftwareModule& operator=(const SoftwareModule& other) = default;
    virtual ~SoftwareModule() = default;

    int16_t getId() const { return m_id; }
    const VersionNumber& getVersion() const { return m_version; }

    // Same id, version and release; modification and build are not compared.
    bool operator==(const SoftwareModule& other) const;
    bool operator!=(const SoftwareModule& other) const { return !(*this == other); }

    // "<short name>: <version text of the layout>", marked.
    std::wstring toWString(int layout) const;

private:
    int16_t m_id;
    VersionNumber m_version;
};

// Stands for no module: id 0, version 0.0.0.0.
extern const SoftwareModule noSoftwareModule;

} // namespace kvo
