#pragma once

#include "kvo/base/smartitem.h"
#include "tests/support/tempdir.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kvo::base {
class Array;
}

namespace kvo::os {
class WindowsPath;
}

namespace kvo::app::installer {
class InstallationWizard;
}

namespace kvo::app::installer::test {

// The Windows path of a native one (drive Z is the native root).
kvo::os::WindowsPath windowsPathOf(const std::string& native);

void writeFile(const std::string& native, const std::string& bytes);
std::string readFile(const std::string& native);

// A stand-in installer at the native path whose install script is the stored Array as it stands:
// for payloads the builder would never write.
void writeHandMadeInstaller(const std::string& native, const kvo::base::SmartItem<kvo::base::Array>& script);

// A payload folder with its files, the install-script description and the installer the payload
// builder makes of them behind a stub, all in a fresh folder that is also drive C.
class Payload
{
public:
    Payload();

    kvo::test::TempDir& dir() { return m_dir; }
    // The payload file at its path below the payload folder ('/' as separator).
    void addFile(const std::string& source, const std::string& bytes, const std::string& destination,
                 const std::string& attributes = "");
    // Lines of the [script] section besides moduleId, caption and directory.
    void setScriptLines(const std::string& lines) { m_scriptLines = lines; }
    void setDirectory(const std::string& directory) { m_directory = directory; }
    // Runs the payload builder behind the stub (a small stand-in unless given). Answers the
    // installer's native path.
    std::string build(const std::string& stub = std::string());
    const std::map<std::string, std::string>& files() const { return m_files; }

private:
    kvo::test::TempDir m_dir;
    std::string m_directory = "$${PROGRAM_FILES}\\Orlane";
    std::string m_scriptLines;
    std::string m_fileSections;
    std::map<std::string, std::string> m_files;
};

// The visible top-level wizard, or null.
kvo::app::installer::InstallationWizard* findWizard();

// Runs actions from the event loop, one after another, each once its condition holds. What is
// left when the object goes, or after a minute, fails the test and closes every window.
class Driver
{
public:
    using Condition = std::function<bool()>;
    using Action = std::function<void()>;

    Driver();
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    Driver& when(Condition condition, Action action);
    size_t done() const { return m_next; }
    bool finished() const { return m_next == m_steps.size(); }

private:
    void arm();
    void poll();

    std::vector<std::pair<Condition, Action>> m_steps;
    size_t m_next = 0;
    long long m_started = 0;
    QObject* m_context;
};

// The visible modal widget with this window title, or null.
QWidget* findModal(const QString& title);

// Processes events until the condition holds (false after a minute).
bool processUntil(const std::function<bool()>& condition);

} // namespace kvo::app::installer::test
