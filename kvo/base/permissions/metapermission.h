// kvo/base/permissions/metapermission.h
#pragma once

#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include "kvo/permission.h"

namespace kvo::base {

// The static description of one declared permission.
struct PermissionDescriptor
{
    const char* name;
    uint16_t namespaceId;
    uint16_t groupId;
    uint32_t id;
    const wchar_t* description;
};

// A permission declared by a library, read from its descriptor.
class MetaPermission : public kvo::Permission
{
public:
    MetaPermission(const PermissionDescriptor& descriptor, bool active)
        : Permission(active), m_descriptor(&descriptor) {}

    std::wstring getName() const override;
    uint16_t getNamespaceId() const override { return m_descriptor->namespaceId; }
    uint16_t getGroupId() const override { return m_descriptor->groupId; }
    uint16_t getId() const override { return static_cast<uint16_t>(m_descriptor->id); }
    std::wstring getDescription() const override { return m_descriptor->description; }
    kvo::AutoPointer<kvo::Permission> clone() const override;

    const PermissionDescriptor& getDescriptor() const { return *m_descriptor; }

private:
    const PermissionDescriptor* m_descriptor;
};

// A library's declared permissions, one active permission per descriptor; the caller keeps the
// table for the whole process (other static initialisers may ask for it).
std::vector<MetaPermission>* makeDeclaredPermissions(const PermissionDescriptor* descriptors, std::size_t count);

// The declared permission with that id; an undeclared id is a fatal programming error.
const MetaPermission& findDeclaredPermission(const std::vector<MetaPermission>& permissions, uint16_t id);

} // namespace kvo::base
