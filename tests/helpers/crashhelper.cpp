// A program that crashes in a framework thread, for the crash-report tests.
//   kvo_crash_helper segv   writes the report path on a line, then writes to an unmapped address
//                           in a framework thread and so dies of SIGSEGV
//   kvo_crash_helper overflow  the same with a stack overflow
//   kvo_crash_helper segv-quiet  crashes as segv without asking for the report path first
//   kvo_crash_helper plugin  starts a framework thread, then shows a window whose image Qt reads
//                           through the plugin kvo_crash_imageformat (QT_PLUGIN_PATH), renews
//                           the module list as the installer does, and crashes in the plugin
//   kvo_crash_helper plugin-stale  the same without renewing the module list
//   kvo_crash_helper stress  crashes deep in the stack of a framework thread while other threads
//                           keep starting framework threads
//   kvo_crash_helper trace  writes the stack-trace text of a function of its own
#include "kvo/app/tob_installer/applicationtables.h"
#include "kvo/base/threads/thread.h"
#include "kvo/os/crashhandler.h"
#include "kvo/os/platform/drives.h"
#include "kvo/os/platform/nativetext.h"
#include "kvo/os/stacktrace.h"
#include "kvo/os/windowspath.h"
#include "kvo/softwaremoduleregistry.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <search.h>
#include <unistd.h>

namespace {

// Not null, so that no check for null pointers stops the write before the system does.
int* volatile unmappedAddress = reinterpret_cast<int*>(0x10);

__attribute__((noinline)) void crashInWorker()
{
    *unmappedAddress = 1;
}

// Deeper than any stack; volatile, so that the recursion is not known to be endless.
volatile int recursionLimit = 1 << 30;

__attribute__((noinline)) int overflowInWorker(int depth)
{
    if (depth == recursionLimit)
        return 0;
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return overflowInWorker(depth + 1) + frame[0];
}

struct Worker
{
    bool overflow = false;

    bool run()
    {
        if (overflow)
            overflowInWorker(0);
        else
            crashInWorker();
        return false;
    }
};

// Deep enough that the report looks up many frames while other threads start; every level
// passes through the C library, whose module comes late in the list of loaded modules.
int compareAndDescend(const void* a, const void* b);

__attribute__((noinline)) void crashDeepInStack(int depth)
{
    if (depth == 0) {
        crashInWorker();
        return;
    }
    const int next = depth - 1;
    size_t count = 1;
    ::lfind(&next, &next, &count, sizeof next, &compareAndDescend);
}

int compareAndDescend(const void* key, const void*)
{
    crashDeepInStack(*static_cast<const int*>(key));
    return 0;
}

std::atomic<int> g_threadStarts{0};

struct Idle
{
    bool run() { return false; }
};

// Starts short framework threads until the process ends.
void keepStartingThreads()
{
    for (;;) {
        Idle idle;
        kvo::base::Thread thread(&idle, &Idle::run, L"Starter");
        thread.start(false);
        thread.join();
        ++g_threadStarts;
    }
}

struct DeepCrash
{
    bool run()
    {
        while (g_threadStarts.load() < 200)
            std::this_thread::yield();
        crashDeepInStack(200);
        return false;
    }
};

QImage readImage(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "kvocrash");
    return reader.read();
}

int crashInPlugin(char* program, bool renew)
{
    {
        // The installer's threads start before its window.
        Idle idle;
        kvo::base::Thread thread(&idle, &Idle::run, L"Early");
        thread.start(false);
        thread.join();
    }
    int argc = 1;
    char* argv[] = {program, nullptr};
    QApplication application(argc, argv);
    QLabel window;
    window.setPixmap(QPixmap::fromImage(readImage("fine")));
    window.show();
    if (renew)
        kvo::os::CrashHandler::renewModuleSnapshot();
    readImage("crash");
    return 3;
}

__attribute__((noinline)) void traceInHelper()
{
    std::wstring text;
    kvo::os::getStackTrace(text, std::wstring(), 0);
    std::fputs(kvo::os::platform::toNativeText(text).c_str(), stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    kvo::app::installer::registerApplicationTables();
    kvo::setSoftwareModuleActive(4, true);   // the installer module, as the installer's main does
    if (mode == "trace") {
        traceInHelper();
        return 0;
    }
    if (mode == "plugin" || mode == "plugin-stale")
        return crashInPlugin(argv[0], mode == "plugin");
    if (mode == "stress") {
        ::alarm(60);   // a hang ends the helper by SIGALRM instead of stopping the test
        for (int i = 0; i < 4; ++i)
            std::thread(&keepStartingThreads).detach();
        DeepCrash crash;
        kvo::base::Thread thread(&crash, &DeepCrash::run, L"DeepCrash");
        thread.start(false);
        thread.join();
        return 3;
    }
    if (mode != "segv" && mode != "overflow" && mode != "segv-quiet")
        return 2;
    if (mode != "segv-quiet") {
        std::string reportPath;
        kvo::os::platform::toNative(kvo::os::CrashHandler::getReportPath().toWString(), reportPath);
        std::printf("%s\n", reportPath.c_str());
        std::fflush(stdout);
    }
    Worker worker;
    worker.overflow = mode == "overflow";
    kvo::base::Thread thread(&worker, &Worker::run, L"CrashWorker");
    thread.start(false);
    thread.join();
    return 3;   // the crash ends the process before this
}
