// kvo/os/win32/com/unknown.h
#pragma once

#include <cstdint>

namespace kvo::os::win32::com {

// COM's result codes, as Windows defines them.
using HRESULT = int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

inline bool succeeded(HRESULT result)
{
    return result >= 0;
}

// The interfaces that objects of this layer answer through queryInterface.
enum class InterfaceId { Unknown, PersistFile, ShellLinkW };

// The root of the in-process objects that stand in for the shell's COM objects: reference
// counted, and asked for their other interfaces.
class IUnknown
{
public:
    // Stores the interface with one reference added, or null and E_NOINTERFACE.
    virtual HRESULT QueryInterface(InterfaceId id, void** object) = 0;
    virtual uint32_t AddRef() = 0;
    // Deletes the object with its last reference.
    virtual uint32_t Release() = 0;

protected:
    virtual ~IUnknown() = default;
};

} // namespace kvo::os::win32::com
