// kvo/autopointer.h
#pragma once

namespace kvo {

// Raises the fatal error of an empty auto pointer that is dereferenced.
class AutoPointerBase
{
public:
    [[noreturn]] static void throwFatalExceptionForInvalidAutoPointer();
};

// The owning pointer of one heap object, deleted on reset and destruction.
template <typename T>
class AutoPointer : public AutoPointerBase
{
public:
    AutoPointer() = default;
    explicit AutoPointer(T* object) : m_object(object) {}
    ~AutoPointer() { reset(); }
    AutoPointer(const AutoPointer&) = delete;
    AutoPointer& operator=(const AutoPointer&) = delete;
    AutoPointer(AutoPointer&& other) noexcept : m_object(other.release()) {}
    AutoPointer& operator=(AutoPointer&& other) noexcept
    {
        reset(other.release());
        return *this;
    }

    // Deletes the held object unless it is `object` itself, then holds `object`.
    void reset(T* object = nullptr)
    {
        if (object == m_object)
            return;
        T* old = m_object;
        m_object = object;
        delete old;
    }
    // Gives the object up without deleting it.
    T* release()
    {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }

    T* get() const { return m_object; }
    bool isNull() const { return m_object == nullptr; }
    explicit operator bool() const { return m_object != nullptr; }

    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }

private:
    T* checked() const
    {
        if (!m_object)
            throwFatalExceptionForInvalidAutoPointer();
        return m_object;
    }

    T* m_object = nullptr;
};

} // namespace kvo
