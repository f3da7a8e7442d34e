// kvo/base/threads/functorwrapper.h
#pragma once

#include "kvo/autopointer.h"
#include "kvo/base/threads/functorbase.h"

#include <tuple>
#include <utility>

namespace kvo::base {

// A functor bound to its arguments, callable without any.
class FunctorWrapperBase : public NonCopyable, public NonAssignable
{
public:
    // Virtual because owners such as EventPostItem delete the wrapper through this base type.
    virtual ~FunctorWrapperBase() = default;
    // The wrapped functor's tryCall with the stored arguments.
    virtual bool call() = 0;
};

namespace detail {

template <class R, class Params, class Stored>
class FunctorWrapperImpl;

// Matching two tuples lets the compiler tell two parameter packs apart: Params is the functor's
// signature, Stored the types kept here. For a parameter const std::wstring&, Params has that
// reference type and Stored has std::wstring.
template <class R, class... Params, class... Stored>
class FunctorWrapperImpl<R, std::tuple<Params...>, std::tuple<Stored...>> : public FunctorWrapperBase
{
public:
    using WrappedFunctor = Functor<R, Params...>;

    explicit FunctorWrapperImpl(kvo::AutoPointer<WrappedFunctor> functor, Stored... values)
        : m_functor(std::move(functor)), m_values(std::move(values)...)
    {
    }

    bool call() override
    {
        // The values are passed as lvalues and stay in the tuple, so call can be repeated; a
        // parameter that is a non-const reference binds to the stored value itself. The result is
        // false when the callee is absent, and the function's own result is dropped.
        return std::apply([this](Stored&... values) { return m_functor->tryCall(values...); }, m_values);
    }

    WrappedFunctor& getFunctor() const { return *m_functor; }

private:
    kvo::AutoPointer<WrappedFunctor> m_functor;
    std::tuple<Stored...> m_values;
};

// The reference is removed first, since const can be stripped only from the type behind it: const
// int& becomes const int, then int. Storing the plain type keeps the argument valid after the
// caller's variable is gone. A pointer is stored as a pointer, so what it points to must outlive
// the call.
template <class P>
using StoredValue = std::remove_cv_t<std::remove_reference_t<P>>;

} // namespace detail

// Owns a functor of the same arity and holds copies of its argument values.
template <class T, class R>
class FunctorWrapper0 : public detail::FunctorWrapperImpl<R, std::tuple<>, std::tuple<>>
{
public:
    using detail::FunctorWrapperImpl<R, std::tuple<>, std::tuple<>>::FunctorWrapperImpl;
};

// S1 can be named explicitly to store another type than the default; an lvalue of it must then be
// convertible to P1.
template <class T, class R, class P1, class S1 = detail::StoredValue<P1>>
class FunctorWrapper1 : public detail::FunctorWrapperImpl<R, std::tuple<P1>, std::tuple<S1>>
{
public:
    using detail::FunctorWrapperImpl<R, std::tuple<P1>, std::tuple<S1>>::FunctorWrapperImpl;
};

template <class T, class R, class P1, class P2, class S1 = detail::StoredValue<P1>,
          class S2 = detail::StoredValue<P2>>
class FunctorWrapper2 : public detail::FunctorWrapperImpl<R, std::tuple<P1, P2>, std::tuple<S1, S2>>
{
public:
    using detail::FunctorWrapperImpl<R, std::tuple<P1, P2>, std::tuple<S1, S2>>::FunctorWrapperImpl;
};

template <class T, class R, class P1, class P2, class P3, class S1 = detail::StoredValue<P1>,
          class S2 = detail::StoredValue<P2>, class S3 = detail::StoredValue<P3>>
class FunctorWrapper3
    : public detail::FunctorWrapperImpl<R, std::tuple<P1, P2, P3>, std::tuple<S1, S2, S3>>
{
public:
    using detail::FunctorWrapperImpl<R, std::tuple<P1, P2, P3>, std::tuple<S1, S2, S3>>::FunctorWrapperImpl;
};

} // namespace kvo::base
