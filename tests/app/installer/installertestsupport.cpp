/*
 * Builds installers for the tests and works the installer's windows without a user. Payload
 * collects files and script text in a temporary folder and runs the payload tool over them, while
 * writeHandMadeInstaller writes the archive itself from a given Array. Driver queues pairs of
 * condition and action, which a timer works through inside whatever event loop is running;
 * findWizard and findModal find windows for such steps. Driver and processUntil both give up after
 * 60000 ms.
 */
#include "tests/app/installer/installertestsupport.h"

#include "kvo/app/install/installlibrary.h"
#include "kvo/app/installer/installationwizard.h"
#include "kvo/base/array/array.h"
#include "kvo/base/storage/filestream.h"
#include "kvo/os/platform/drives.h"
#include "kvo/os/windowspath.h"
#include "kvo/util/arrayxml.h"
#include "kvo/util/zipfilehandler.h"
#include "kvo/versionnumber.h"
#include "tests/support/process.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kvo::app::installer::test {

namespace {

long long now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

kvo::os::WindowsPath windowsPathOf(const std::string& native)
{
    return kvo::os::WindowsPath(kvo::os::platform::fromNative(native));
}

void writeFile(const std::string& native, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(native).parent_path());
    std::ofstream out(native, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& native)
{
    std::ifstream in(native, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

Payload::Payload()
{
    std::filesystem::create_directories(m_dir.file("payload"));
}

void Payload::addFile(const std::string& source, const std::string& bytes, const std::string& destination,
                      const std::string& attributes)
{
    writeFile(m_dir.file("payload/" + source), bytes);
    m_files[source] = bytes;
    // Adding the same source twice replaces its bytes on disk and in m_files, but leaves two
    // [file] sections in the script.
    m_fileSections += "[file]\nsource = " + source + "\ndestination = " + destination +
                      "\nattributes = " + attributes + "\n";
}

void writeHandMadeInstaller(const std::string& native, const kvo::base::SmartItem<kvo::base::Array>& script)
{
    kvo::base::SmartItem<kvo::base::FileStream> file(new kvo::base::FileStream);
    file->open(windowsPathOf(native), kvo::base::FileStream::WriteTruncate);
    file->write("MZ stub\n", 8);
    // The stub bytes are written before the archive handler gets the stream. Afterwards the entry
    // is closed before the commit, and the file last, because the archive writes through it.
    kvo::util::ZipfileHandler archive(file.get(), kvo::app::install::getInfoEntryPassword(), false, true);
    kvo::base::SmartItem<kvo::base::StreamBase> info =
        archive.create(kvo::os::WindowsPath(kvo::app::install::getInfoEntryName()));
    kvo::VersionNumber version;
    kvo::util::writeArrayAsXml(version, 0, info, script);
    info->close();
    archive.commit();
    file->close();
}

std::string Payload::build(const std::string& stub)
{
    std::string stubPath = stub;
    if (stubPath.empty()) {
        stubPath = m_dir.file("stub.exe");
        writeFile(stubPath, "MZ installer stub\n");
    }
    // The script lines are joined straight to the first [file] header, so a non-empty
    // m_scriptLines has to end with a newline.
    const std::string description = "[script]\nmoduleId = 2\ncaption = Orlane for Talvor\ndirectory = " +
                                    m_directory + "\n" + m_scriptLines + m_fileSections;
    writeFile(m_dir.file("script.ini"), description);
    const std::string installer = m_dir.file("setup.exe");
    const kvo::test::ProcessResult result =
        kvo::test::runProcess(KVO_PAYLOAD_TOOL, {"--stub", stubPath, "--folder", m_dir.file("payload"), "--script",
                                                 m_dir.file("script.ini"), "--output", installer});
    // A failed build is recorded without ending the test, so the caller still gets the path, even
    // if no installer is there.
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return installer;
}

kvo::app::installer::InstallationWizard* findWizard()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* wizard = qobject_cast<kvo::app::installer::InstallationWizard*>(widget);
        if (wizard && wizard->isVisible())
            return wizard;
    }
    return nullptr;
}

QWidget* findModal(const QString& title)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && modal->windowTitle() == title)
        return modal;
    return nullptr;
}

bool processUntil(const std::function<bool()>& condition)
{
    const long long started = now();
    while (!condition()) {
        if (now() - started > 60000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

Driver::Driver() : m_context(new QObject)
{
    m_started = now();
    arm();
}

Driver::~Driver()
{
    // Deleting the context cancels the pending timer, whose lambda would otherwise call poll() on
    // a destroyed Driver.
    delete m_context;
    if (!finished())
        ADD_FAILURE() << "the driver stopped after " << m_next << " of " << m_steps.size() << " steps";
}

Driver& Driver::when(Condition condition, Action action)
{
    m_steps.emplace_back(std::move(condition), std::move(action));
    return *this;
}

void Driver::arm()
{
    QTimer::singleShot(5, m_context, [this]() { poll(); });
}

void Driver::poll()
{
    // Armed before anything can return or block, so polling also outlives an empty queue and picks
    // up steps added later.
    arm();
    // A step's action may open a modal box: its loop polls on, and the next step answers it.
    if (finished())
        return;
    // The minute runs from construction and covers the steps together; a completed step does not
    // restart it.
    if (now() - m_started > 60000) {
        ADD_FAILURE() << "step " << m_next << " never became due";
        // Marks the queue as finished, so no later step runs and the destructor does not report a
        // second failure.
        m_next = m_steps.size();
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
        return;
    }
    if (!m_steps[m_next].first())
        return;
    // Copied, and counted as done before it runs: a nested poll then tests the following step, and
    // a when() inside the action may reallocate m_steps.
    const Action action = m_steps[m_next].second;
    ++m_next;
    action();
}

} // namespace kvo::app::installer::test
