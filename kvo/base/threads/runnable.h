// kvo/base/threads/runnable.h
#pragma once

#include "kvo/base/smartbody.h"
#include "kvo/base/smartitem.h"
#include "kvo/base/threads/functorwrapper.h"
#include "kvo/os/mutex.h"

namespace kvo::base {

// A reference-counted wrapper of a functor without arguments, run under its own run lock so
// that one runnable never runs on two threads at once.
class Runnable : public SmartBodyTmpl<kvo::os::Mutex>, public NonCopyable, public NonAssignable
{
public:
    virtual FunctorWrapperBase& getFunctorWrapper() = 0;

    // Calls the wrapped functor; true when its callee was present.
    bool run();

protected:
    kvo::os::Mutex m_runLock;
};

// A runnable whose functor answers whether to go on.
class BoolRunnable : public Runnable
{
public:
    virtual bool run() = 0;
};

// A runnable of a member function of T without arguments and result.
template <class T>
class Runnable0 : public Runnable
{
public:
    explicit Runnable0(kvo::AutoPointer<Functor0<void>> functor) : m_wrapper(std::move(functor)) {}
    FunctorWrapperBase& getFunctorWrapper() override { return m_wrapper; }

private:
    FunctorWrapper0<T, void> m_wrapper;
};

// A runnable of a member function of T without arguments returning bool.
template <class T>
class BoolRunnable0 : public BoolRunnable
{
public:
    explicit BoolRunnable0(kvo::AutoPointer<CalleeFunctor0<T, bool>> functor)
        : m_functor(functor.get())
        , m_wrapper(kvo::AutoPointer<Functor0<bool>>(functor.release()))
    {
    }

    FunctorWrapperBase& getFunctorWrapper() override { return m_wrapper; }

    // The callee's result; false when the callee is gone.
    bool run() override
    {
        kvo::os::MutexLock guard(m_runLock);
        if (!m_functor)
            kvo::AutoPointerBase::throwFatalExceptionForInvalidAutoPointer();
        return m_functor->callOrFalse();
    }

private:
    CalleeFunctor0<T, bool>* m_functor;   // owned by m_wrapper
    FunctorWrapper0<T, bool> m_wrapper;
};

template <class T>
SmartItem<BoolRunnable> makeBoolRunnable(kvo::AutoPointer<NormalFunctor0<T, bool>> functor)
{
    return SmartItem<BoolRunnable>(
        new BoolRunnable0<T>(kvo::AutoPointer<CalleeFunctor0<T, bool>>(functor.release())));
}

template <class T>
SmartItem<Runnable> makeRunnable(kvo::AutoPointer<NormalFunctor0<T, void>> functor)
{
    return SmartItem<Runnable>(new Runnable0<T>(kvo::AutoPointer<Functor0<void>>(functor.release())));
}

} // namespace kvo::base
