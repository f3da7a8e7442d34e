#pragma once

#include <string>
#include <vector>

namespace kvo::test {

// A fresh folder for one test, removed with everything in it when the object goes.
// It also points KVO_SYSTEM_ROOT at a "drive_c" folder inside it, so drive C of the
// platform layer lives there for the test's lifetime.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    const std::string& systemRoot() const { return m_systemRoot; }

private:
    std::string m_path;
    std::string m_systemRoot;
    std::string m_previousRoot;
    bool m_hadPreviousRoot = false;
};

// The names in the folder that carry the mark of a writer's temporary sibling (".~kvo"), sorted.
std::vector<std::string> siblingsIn(const std::string& folder);

} // namespace kvo::test
