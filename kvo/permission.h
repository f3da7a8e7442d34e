// kvo/permission.h
#pragma once

#include <cstdint>
#include <string>

#include "kvo/autopointer.h"

namespace kvo {

// One right of the user, identified by namespace, group and id, granted while active.
class Permission
{
public:
    explicit Permission(bool active) : m_active(active) {}
    Permission(const Permission& other) = default;
    virtual ~Permission() = default;

    virtual std::wstring getName() const = 0;
    virtual uint16_t getNamespaceId() const = 0;
    virtual uint16_t getGroupId() const = 0;
    virtual uint16_t getId() const = 0;
    virtual std::wstring getDescription() const = 0;
    virtual AutoPointer<Permission> clone() const = 0;
    // "Permission, name = '...', isActive = ..., group = ..., namespace = ..., id = ...,
    // description = '...'".
    virtual std::wstring toWString() const;

    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

    // group << 32 | namespace id << 16 | id.
    uint64_t getKey() const;
    // Same namespace, group and id, whatever the active flags.
    bool isSame(const Permission& other) const;
    // Both active and the same permission.
    bool operator==(const Permission& other) const;
    bool operator!=(const Permission& other) const { return !(*this == other); }
    // By key: group first, then namespace, then id.
    bool operator<(const Permission& other) const { return getKey() < other.getKey(); }

private:
    bool m_active;
};

} // namespace kvo
