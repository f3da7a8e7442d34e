// kvo/os/win32/com/comsmartpointer.h
#pragma once

#include <utility>

namespace kvo::os::win32::com {

class ComSmartPointerBase
{
public:
    // The fatal exception of a null interface pointer that had to be set.
    [[noreturn]] static void throwFatalExceptionForInvalidComSmartPointer();
};

// Holds one COM interface pointer, null or owning one reference.
template <typename T>
class ComSmartPointer : public ComSmartPointerBase
{
public:
    ComSmartPointer() = default;
    // Takes over a reference the caller already owns.
    explicit ComSmartPointer(T* owned) : m_pointer(owned) {}
    ~ComSmartPointer() { release(); }
    ComSmartPointer(const ComSmartPointer&) = delete;
    ComSmartPointer& operator=(const ComSmartPointer&) = delete;

    // Releases the interface held and takes over a reference the caller owns.
    void reset(T* owned = nullptr)
    {
        release();
        m_pointer = owned;
    }
    void release()
    {
        if (m_pointer != nullptr)
            std::exchange(m_pointer, nullptr)->Release();
    }

    bool isNull() const { return m_pointer == nullptr; }
    T* get() const { return m_pointer; }
    T* operator->() const
    {
        if (m_pointer == nullptr)
            throwFatalExceptionForInvalidComSmartPointer();
        return m_pointer;
    }

private:
    T* m_pointer = nullptr;
};

} // namespace kvo::os::win32::com
