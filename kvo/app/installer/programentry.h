// kvo/app/installer/programentry.h
#pragma once

#include <QApplication>

#include <string>
#include <vector>

namespace kvo::os {
class WindowsPath;
}

namespace kvo::app::installer {

// The installer's Qt application: an exception that leaves an event handler ends the event loop
// with exit code 2 instead of unwinding through Qt, after telling the user.
class InstallerApplication : public QApplication
{
public:
    InstallerApplication(int& argc, char** argv);
    ~InstallerApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
};

// The exit code when an exception ends the installer's work.
inline constexpr int FailureExitCode = 2;

// The installer's work: the command line (program first), start-up, the wizard and its event
// loop, with the executable that carries the payload. Answers the exit code: 1 for a wrong
// argument count, 2 when an exception ends the work, otherwise the event loop's result. An
// existing QApplication is used as it is.
int runInstaller(const std::vector<std::string>& arguments, const kvo::os::WindowsPath& executable);

// Writes the error to stderr and, with a QApplication, shows it in the box "Error".
void reportFailure(const std::exception_ptr& failure);

// The caption given on the command line: "/Caption" exactly and a text; empty otherwise. The
// text is read as UTF-8, bad bytes as U+FFFD.
std::wstring captionOf(const std::vector<std::string>& arguments);

} // namespace kvo::app::installer
