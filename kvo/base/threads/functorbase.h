// kvo/base/threads/functorbase.h
#pragma once

#include "kvo/autopointer.h"
#include "kvo/cast.h"
#include "kvo/identifiable.h"

namespace kvo::base {

// A stored call of a member function on a callee object, callable without knowing its class.
class FunctorBase : public NonCopyable, public NonAssignable
{
public:
    virtual ~FunctorBase() = default;

    // Guard the callee for the duration of one call.
    virtual void lock() {}
    virtual void unlock() {}
    virtual void* getCallee() const = 0;
    // Same bound member function as another functor of the same class.
    virtual bool isEqual(FunctorBase& other) = 0;

    // Same callee and same member function; two functors without callee are never equal.
    bool operator==(FunctorBase& other);

    [[noreturn]] static void throwFatalExceptionForInvalidCallee();

    // Calls unlock when the scope ends.
    class Lock
    {
    public:
        explicit Lock(FunctorBase& functor) : m_functor(functor) { m_functor.lock(); }
        ~Lock() { m_functor.unlock(); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        FunctorBase& m_functor;
    };
};

// The call signature of a functor with the given result and argument types.
template <class R, class... Args>
class Functor : public FunctorBase
{
public:
    virtual R call(Args... args) = 0;
    // Calls when a callee is present; true when the function was called.
    virtual bool tryCall(Args... args) = 0;
};

template <class T, class R, class... Args>
class FunctionFunctor : public Functor<R, Args...>
{
};

// A functor that holds its callee (not owned, may be null) and the member function.
template <class T, class R, class... Args>
class CalleeFunctor : public FunctionFunctor<T, R, Args...>
{
public:
    using Function = R (T::*)(Args...);

    CalleeFunctor(T* callee, Function function) : m_callee(callee), m_function(function) {}

    void* getCallee() const override { return m_callee; }

    bool isEqual(FunctorBase& other) override
    {
        auto& same = kvo::Cast::dynamicReferenceCast<CalleeFunctor>(other, kvo::Cast::Down);
        return m_function == same.m_function;
    }

    R call(Args... args) override
    {
        FunctorBase::Lock guard(*this);
        if (!m_callee)
            FunctorBase::throwFatalExceptionForInvalidCallee();
        return (m_callee->*m_function)(args...);
    }

    bool tryCall(Args... args) override
    {
        FunctorBase::Lock guard(*this);
        if (!m_callee)
            return false;
        (m_callee->*m_function)(args...);
        return true;
    }

    // The callee's result, false when there is no callee (functors without arguments returning bool).
    bool callOrFalse()
    {
        FunctorBase::Lock guard(*this);
        if (!m_callee)
            return false;
        return (m_callee->*m_function)();
    }

protected:
    T* m_callee;
    Function m_function;
};

// A functor whose callee is a plain pointer that the functor's owner keeps alive.
template <class T, class R, class... Args>
class NormalFunctor : public CalleeFunctor<T, R, Args...>
{
public:
    using CalleeFunctor<T, R, Args...>::CalleeFunctor;
};

// The functors by number of arguments.
template <class R>
using Functor0 = Functor<R>;
template <class R, class A1>
using Functor1 = Functor<R, A1>;
template <class R, class A1, class A2>
using Functor2 = Functor<R, A1, A2>;
template <class R, class A1, class A2, class A3>
using Functor3 = Functor<R, A1, A2, A3>;

template <class T, class R>
using CalleeFunctor0 = CalleeFunctor<T, R>;
template <class T, class R, class A1>
using CalleeFunctor1 = CalleeFunctor<T, R, A1>;
template <class T, class R, class A1, class A2>
using CalleeFunctor2 = CalleeFunctor<T, R, A1, A2>;
template <class T, class R, class A1, class A2, class A3>
using CalleeFunctor3 = CalleeFunctor<T, R, A1, A2, A3>;

template <class T, class R>
using NormalFunctor0 = NormalFunctor<T, R>;
template <class T, class R, class A1>
using NormalFunctor1 = NormalFunctor<T, R, A1>;
template <class T, class R, class A1, class A2>
using NormalFunctor2 = NormalFunctor<T, R, A1, A2>;
template <class T, class R, class A1, class A2, class A3>
using NormalFunctor3 = NormalFunctor<T, R, A1, A2, A3>;

template <class T, class R, class... Args>
kvo::AutoPointer<NormalFunctor<T, R, Args...>> makeNormalFunctor(T* callee, R (T::*function)(Args...))
{
    return kvo::AutoPointer<NormalFunctor<T, R, Args...>>(new NormalFunctor<T, R, Args...>(callee, function));
}

} // namespace kvo::base
