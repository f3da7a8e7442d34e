// kvo/base/smartbodywrapper.h
#pragma once

#include "kvo/autopointer.h"
#include "kvo/base/smartbody.h"

namespace kvo::base {

// Owns one T through a pointer.
template <class T>
class Wrapper
{
public:
    explicit Wrapper(T* object) : m_object(object) {}
    Wrapper(const Wrapper&) = delete;
    Wrapper& operator=(const Wrapper&) = delete;
    ~Wrapper() { delete m_object; }

    T* get() const { return m_object; }

protected:
    T* m_object;
};

// An empty mixin of the container bodies.
class ProfileMonitorFilter
{
public:
    virtual ~ProfileMonitorFilter() = default;
};

// A reference-counted body that owns one container T.
template <class T, class LockPolicy>
class SmartBodyTmplWrapper : public SmartBodyTmpl<LockPolicy>, public Wrapper<T>, public ProfileMonitorFilter
{
public:
    explicit SmartBodyTmplWrapper(T* object) : Wrapper<T>(object) {}

    // The owned container; an empty wrapper is a broken invariant.
    T& getObject() const
    {
        if (!this->m_object)
            kvo::AutoPointerBase::throwFatalExceptionForInvalidAutoPointer();
        return *this->m_object;
    }
};

// A container body guarded by its own critical section.
template <class T>
class SmartBodyWrapper : public SmartBodyTmplWrapper<T, kvo::os::Mutex>
{
public:
    explicit SmartBodyWrapper(T* object) : SmartBodyTmplWrapper<T, kvo::os::Mutex>(object) {}
};

// A container body that copies itself for copy-on-write holders.
template <class T>
class SmartBodyWrapperAdvanced : public SmartBodyWrapper<T>
{
public:
    explicit SmartBodyWrapperAdvanced(T* object) : SmartBodyWrapper<T>(object) {}

    SmartBodyBase* cloneBody() const override
    {
        return new SmartBodyWrapperAdvanced<T>(new T(this->getObject()));
    }
};

} // namespace kvo::base
