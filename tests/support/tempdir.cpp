/*
 * Makes a uniquely named folder, points KVO_SYSTEM_ROOT at a folder inside it, and undoes both on
 * destruction. The variable belongs to the whole process and its former value is kept in the
 * object, so objects that overlap must go in reverse order of creation for the first value to come
 * back.
 */
#include "tests/support/tempdir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace kvo::test {

TempDir::TempDir()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kvo-test-XXXXXX";
    // mkdtemp writes the real name over the six X characters in the string's own buffer, so
    // pattern is the folder's path afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary test folder");
    m_path = pattern;
    m_systemRoot = m_path + "/drive_c";
    std::filesystem::create_directories(m_systemRoot);
    if (const char* previous = std::getenv("KVO_SYSTEM_ROOT")) {
        m_hadPreviousRoot = true;
        m_previousRoot = previous;
    }
    ::setenv("KVO_SYSTEM_ROOT", m_systemRoot.c_str(), 1);
}

TempDir::~TempDir()
{
    if (m_hadPreviousRoot)
        ::setenv("KVO_SYSTEM_ROOT", m_previousRoot.c_str(), 1);
    else
        ::unsetenv("KVO_SYSTEM_ROOT");
    // Read-only files must not stop the clean-up.
    std::error_code error;
    // Failures are collected in error instead of thrown, since an exception leaving a destructor
    // would end the test process.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(m_path, error);
}

std::vector<std::string> siblingsIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().find(".~kvo") != std::string::npos)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace kvo::test
