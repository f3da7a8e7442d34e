// kvo/identifiable.h
#pragma once

#include <cstdint>
#include <string>

namespace kvo {

// The root of the framework's object model: an object that states its class uid,
// answers class membership by uid and names its class.
class Identifiable
{
public:
    virtual ~Identifiable() = default;

    virtual uint32_t getUid() const = 0;
    virtual bool isSubclassOf(uint32_t uid) const = 0;
    // "Identifiable (Uid=<signed decimal uid>)" unless the class names itself.
    virtual std::wstring getClassName() const;
};

// Marker bases: a class deriving from them cannot be copied or assigned.
class NonCopyable
{
public:
    NonCopyable() = default;
    NonCopyable(const NonCopyable&) = delete;
};

class NonAssignable
{
public:
    NonAssignable() = default;
    NonAssignable& operator=(const NonAssignable&) = delete;
};

} // namespace kvo
