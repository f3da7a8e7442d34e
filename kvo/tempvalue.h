#pragma once

namespace kvo {

// Gives a variable a temporary value for the length of a scope; the old value comes back
// when the scope is left, also by an exception.
template <typename T>
class TempValue
{
public:
    TempValue(T& variable, T temporaryValue)
        : m_variable(&variable)
        , m_oldValue(variable)
    {
        variable = temporaryValue;
    }

    virtual ~TempValue() { *m_variable = m_oldValue; }

    TempValue(const TempValue&) = delete;
    TempValue& operator=(const TempValue&) = delete;

private:
    T* m_variable;
    T m_oldValue;
};

} // namespace kvo
