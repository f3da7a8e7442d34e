/*
 * Runs the installer from the command line to the exit code: start-up, permission sets, the Qt
 * application, the wizard and the event loop. An exception from an event handler is caught in
 * notify, which makes the loop end with FailureExitCode; one thrown outside the loop is caught in
 * runInstaller, which returns the same code. Both pass through reportFailure, which writes to the
 * terminal before it tries to open a box.
 */
#include "kvo/app/installer/programentry.h"

#include "kvo/app/installer/installationwizard.h"
#include "kvo/app/tob_installer/startup.h"
#include "kvo/base/permissions/compositepermissionset.h"
#include "kvo/base/permissions/metapermission.h"
#include "kvo/base/permissions/permissionset.h"
#include "kvo/exception.h"
#include "kvo/logitem.h"
#include "kvo/os/crashhandler.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/os/windowspath.h"
#include "kvo/permissions.h"
#include "kvo/ui/qt/base/logviews/logmessagebox.h"
#include "kvo/ui/qt/dialogs/messagebox.h"

#include <QString>
#include <QTimer>

#include <exception>
#include <iostream>
#include <memory>

namespace kvo::app::installer {

namespace {

// The text of a failure for the terminal and the box; a kvo failure also as its log item.
std::wstring describe(const std::exception_ptr& failure, std::unique_ptr<kvo::LogItemBase>& item)
{
    // Rethrowing is the way to get the type back out of an exception_ptr; the handlers go from the
    // most specific to the catch-all.
    try {
        std::rethrow_exception(failure);
    } catch (const kvo::LogItemBase& error) {
        // The caller owns the copy and shows it after this handler has ended. For other exceptions
        // item stays null, which makes reportFailure use the plain box.
        item.reset(static_cast<kvo::LogItemBase*>(error.clone()));
        // The causes too: the outermost text alone seldom says what was wrong.
        std::wstring text;
        // Goes from the outermost failure to its deepest cause. "Not installed" caused by "Disk
        // full" gives two lines, the second indented by two spaces. The U+E000 mark is cut off, as
        // it only tells the translation to leave a text alone.
        for (const kvo::LogItemBase* level = &error; level; level = level->getCause()) {
            std::wstring line = level->getText();
            if (!line.empty() && line[0] == L'\xE000')
                line.erase(0, 1);
            text += (text.empty() ? L"" : L"\n  ") + line;
        }
        return text;
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what()).toStdWString();
    } catch (...) {
        return L"Unknown error.";
    }
}

// The process-wide permission sets of one run, released when it ends.
class PermissionSets
{
public:
    PermissionSets()
        : m_useApplication(new kvo::base::MutablePermissionSet(L"useApplication", true))
        , m_logItems(kvo::base::createDefaultLogItemPermissionSet())
        , m_main(new kvo::base::CompositePermissionSet(L"main", 2, true))
    {
        m_useApplication->addPermission(kvo::getApplicationUsePermission());
        m_logItems->setActive(true);
        m_main->addPermissionSet(m_useApplication.get());
        m_main->addPermissionSet(m_logItems.get());
        kvo::setPermissionSet(m_main.get());
    }
    // The body runs before the members are released, so the process-wide setting is cleared while
    // the sets still exist.
    ~PermissionSets() { kvo::setPermissionSet(nullptr); }
    // A copy's destructor would clear the process-wide setting while the first object still needs
    // it.
    PermissionSets(const PermissionSets&) = delete;
    PermissionSets& operator=(const PermissionSets&) = delete;

private:
    kvo::base::SmartItem<kvo::base::MutablePermissionSet> m_useApplication;
    kvo::base::SmartItem<kvo::base::MutablePermissionSet> m_logItems;
    // Declared last and so destroyed first, before the two sets that were added to it.
    kvo::base::SmartItem<kvo::base::CompositePermissionSet> m_main;
};

} // namespace

InstallerApplication::InstallerApplication(int& argc, char** argv) : QApplication(argc, argv)
{
}

InstallerApplication::~InstallerApplication() = default;

bool InstallerApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportFailure(std::current_exception());
        // This is QCoreApplication::exit, not the C function: it returns, and exec() in
        // runInstaller then ends with this code, so the objects there are still destroyed in
        // order.
        exit(FailureExitCode);
        return false;
    }
}

void reportFailure(const std::exception_ptr& failure)
{
    std::unique_ptr<kvo::LogItemBase> item;
    const std::wstring text = describe(failure, item);
    std::cerr << kvo::os::platform::toNativeText(text) << std::endl;
    // Without an application, as when startUp throws, no widget can be shown and the terminal text
    // is all there is.
    if (!QApplication::instance())
        return;
    try {
        if (item)
            kvo::ui::qt::base::LogMessageBox::show(nullptr, L"Error", *item, 1, 0, 1, false, nullptr);
        else
            kvo::ui::qt::MessageBox::show(QStringLiteral("Error"), nullptr, QString::fromStdWString(text), 0,
                                          QMessageBox::Ok | QMessageBox::Default, 0, 0, 0, 0);
    } catch (...) {
        // The terminal has it already.
    }
}

std::wstring captionOf(const std::vector<std::string>& arguments)
{
    // {"installer", "/Caption", "Setup"} gives "Setup"; "/caption" in its place gives an empty
    // caption, not an error.
    if (arguments.size() != 3 || arguments[1] != "/Caption")
        return std::wstring();
    return QString::fromUtf8(arguments[2].data(), static_cast<int>(arguments[2].size())).toStdWString();
}

int runInstaller(const std::vector<std::string>& arguments, const kvo::os::WindowsPath& executable)
{
    // Two arguments would be an option without its text. Three pass whatever the second one is;
    // captionOf judges that.
    if (arguments.size() == 2 || arguments.size() > 3)
        return 1;
    // Declared outside the try block so that it still exists in the handler, where reportFailure
    // needs it for the box. It also outlives the wizard and the permission sets.
    std::unique_ptr<InstallerApplication> application;
    try {
        startUp();
        PermissionSets permissions;
        // Qt sees only the program name: no argument of ours is taken as one of its options.
        static int argc = 1;
        // Static because QApplication keeps referring to argc and argv for as long as it lives.
        static std::string program;
        static char* argv[] = {nullptr, nullptr};
        if (!QApplication::instance()) {
            program = arguments.empty() ? std::string("installer") : arguments[0];
            argv[0] = program.data();
            application = std::make_unique<InstallerApplication>(argc, argv);
        }
        const std::wstring caption = captionOf(arguments);
        InstallationWizard wizard(executable, caption, nullptr, Qt::WindowFlags());
        wizard.show();
        // Qt loads its plugins for the first window, after the framework's threads started:
        // crash reports should name them too.
        kvo::os::CrashHandler::renewModuleSnapshot();
        // Runs once the event loop has started, to catch modules loaded after the snapshot above.
        QTimer::singleShot(0, [] { kvo::os::CrashHandler::renewModuleSnapshot(); });
        return QApplication::exec();
    } catch (...) {
        reportFailure(std::current_exception());
        return FailureExitCode;
    }
}

} // namespace kvo::app::installer
