#pragma once

#include <cstdlib>
#include <string>

namespace kvo::test {

// USER set for a scope, as a login or sudo sets it, and put back at its end.
class UserName
{
public:
    explicit UserName(const char* name)
    {
        const char* previous = std::getenv("USER");
        m_had = previous != nullptr;
        m_previous = previous ? previous : "";
        ::setenv("USER", name, 1);
    }
    ~UserName()
    {
        if (m_had)
            ::setenv("USER", m_previous.c_str(), 1);
        else
            ::unsetenv("USER");
    }
    UserName(const UserName&) = delete;
    UserName& operator=(const UserName&) = delete;

private:
    bool m_had = false;
    std::string m_previous;
};

} // namespace kvo::test
