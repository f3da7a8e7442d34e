// kvo/base/smartitem.h
#pragma once

#include <cstddef>
#include <type_traits>

#include "kvo/base/smartbase.h"
#include "kvo/base/smartbody.h"

namespace kvo::base {

// The smart pointer of a reference-counted body (a SmartBodyBase descendant). A non-null pointer
// owns one reference; a dead body (released by its last owner) is taken as null everywhere;
// dereferencing an empty pointer is a fatal error.
template <typename T>
class SmartItem : public SmartBaseNonTemplate
{
public:
    using BodyType = T;

    SmartItem() = default;
    SmartItem(std::nullptr_t) {}
    SmartItem(T* body) { attach(body); }
    SmartItem(const SmartItem& other) { attach(other.m_body); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SmartItem(const SmartItem<U>& other) { attach(other.get()); }
    // Takes the other's reference over without touching the counter.
    SmartItem(SmartItem&& other) noexcept : m_body(other.detachBody()) { dropIfDead(); }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SmartItem(SmartItem<U>&& other) noexcept : m_body(other.detachBody()) { dropIfDead(); }
    ~SmartItem() { reset(); }

    SmartItem& operator=(T* body)
    {
        if (body != m_body) {
            reset();
            attach(body);
        }
        return *this;
    }
    SmartItem& operator=(const SmartItem& other) { return *this = other.m_body; }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SmartItem& operator=(const SmartItem<U>& other) { return *this = other.get(); }
    SmartItem& operator=(SmartItem&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_body = other.detachBody();
            dropIfDead();
        }
        return *this;
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    SmartItem& operator=(SmartItem<U>&& other) noexcept
    {
        reset();
        m_body = other.detachBody();
        dropIfDead();
        return *this;
    }
    SmartItem& operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }

    // Releases the reference (deleting the body when it was the last) and becomes empty.
    void reset()
    {
        T* body = m_body;
        m_body = nullptr;
        if (body && asBody(body)->release())
            delete asBody(body);
    }

    // Gives up the body and its reference without releasing it; the caller owns that reference.
    T* detachBody()
    {
        T* body = m_body;
        m_body = nullptr;
        return body;
    }

    // Takes over a body together with a reference that the caller already owns;
    // a dead body gives an empty pointer.
    void adoptBody(T* body)
    {
        reset();
        m_body = body;
        dropIfDead();
    }

    T* get() const { return m_body; }
    bool isNull() const { return m_body == nullptr; }
    bool isValid() const { return m_body != nullptr; }
    explicit operator bool() const { return m_body != nullptr; }

    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }

    template <typename U>
    bool operator==(const SmartItem<U>& other) const { return m_body == other.get(); }
    template <typename U>
    bool operator!=(const SmartItem<U>& other) const { return m_body != other.get(); }
    bool operator==(const T* body) const { return m_body == body; }
    bool operator!=(const T* body) const { return m_body != body; }

private:
    static SmartBodyBase* asBody(T* body) { return const_cast<std::remove_const_t<T>*>(body); }

    void attach(T* body)
    {
        if (!body || asBody(body)->isDead())
            return;
        asBody(body)->addRef();
        m_body = body;
    }
    void dropIfDead()
    {
        if (m_body && asBody(m_body)->isDead())
            m_body = nullptr;
    }
    T* checked() const
    {
        if (!m_body)
            throwFatalExceptionForInvalidSmartBase();
        return m_body;
    }

    T* m_body = nullptr;
};

// The framework uses both names for the same pointer.
template <typename T>
using SmartPointer = SmartItem<T>;

} // namespace kvo::base
