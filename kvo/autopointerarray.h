// kvo/autopointerarray.h
#pragma once

#include <cstddef>

namespace kvo {

// Raises the fatal error of an empty auto pointer array that is dereferenced.
class AutoPointerArrayBase
{
public:
    [[noreturn]] static void throwFatalExceptionForInvalidAutoPointerArray();
};

// The owning pointer of an array allocated with array new.
template <typename T>
class AutoPointerArray : public AutoPointerArrayBase
{
public:
    AutoPointerArray() = default;
    // Takes ownership, so the objects must come from array new and have no other owner; null gives
    // an empty pointer.
    explicit AutoPointerArray(T* objects) : m_objects(objects) {}
    ~AutoPointerArray() { reset(); }
    // With copying deleted and no move operations declared, the array changes hands through
    // release() and reset().
    AutoPointerArray(const AutoPointerArray&) = delete;
    AutoPointerArray& operator=(const AutoPointerArray&) = delete;

    // Passing the pointer already held changes nothing. Otherwise the new pointer is stored before
    // the old array is deleted, so a destructor that looks back at this object finds the new
    // state.
    void reset(T* objects = nullptr)
    {
        if (objects == m_objects)
            return;
        T* old = m_objects;
        m_objects = objects;
        delete[] old;
    }
    T* release()
    {
        T* objects = m_objects;
        m_objects = nullptr;
        return objects;
    }

    T* get() const { return m_objects; }
    bool isNull() const { return m_objects == nullptr; }
    explicit operator bool() const { return m_objects != nullptr; }

    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }
    // Checks for an empty pointer but not the index: the length is not stored, so the caller must
    // keep the index in range.
    T& operator[](std::size_t index) const { return checked()[index]; }

private:
    T* checked() const
    {
        if (!m_objects)
            throwFatalExceptionForInvalidAutoPointerArray();
        return m_objects;
    }

    T* m_objects = nullptr;
};

} // namespace kvo
