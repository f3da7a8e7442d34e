// kvo/ui/qt/autoqpointer.h
#pragma once

#include <QPointer>

namespace kvo::ui::qt {

// Raises the fatal error of an AutoQPointer that is used while it holds no object.
class AutoQPointerBase
{
public:
    [[noreturn]] static void throwFatalExceptionForInvalidAutoQPointer();
};

// Owns a QObject that Qt may delete as well (a child of a widget): the object is deleted with the
// pointer unless it is gone already, and a use after it went fails instead of touching freed memory.
template <class T>
class AutoQPointer : public AutoQPointerBase
{
public:
    AutoQPointer() = default;
    explicit AutoQPointer(T* object) : m_object(object) {}
    ~AutoQPointer() { delete m_object.data(); }
    AutoQPointer(const AutoQPointer&) = delete;
    AutoQPointer& operator=(const AutoQPointer&) = delete;

    // Deletes the held object, when it still exists and is not `object`, then holds `object`.
    void reset(T* object = nullptr)
    {
        T* old = m_object.data();
        if (old == object)
            return;
        m_object = object;
        delete old;
    }
    AutoQPointer& operator=(T* object)
    {
        reset(object);
        return *this;
    }
    // Gives the object up without deleting it.
    T* release()
    {
        T* object = m_object.data();
        m_object = nullptr;
        return object;
    }

    // Null when the pointer holds nothing or its object was deleted elsewhere.
    T* get() const { return m_object.data(); }
    bool isNull() const { return m_object.isNull(); }

    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }

private:
    T* checked() const
    {
        T* object = m_object.data();
        if (!object)
            throwFatalExceptionForInvalidAutoQPointer();
        return object;
    }

    QPointer<T> m_object;
};

} // namespace kvo::ui::qt
