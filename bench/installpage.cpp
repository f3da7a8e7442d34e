// The installation page's copy of a payload, for bench/run.sh; apart from the other user paths
// because it alone needs the widgets, whose libraries would weigh on the others' memory.
//
//   bench_installpage INSTALLER DIR [shown]   the installation page's copy of every entry into
//                                             DIR (a held folder, a new file named when complete),
//                                             status text and event processing included; with
//                                             "shown" the page is on the (offscreen) screen and
//                                             repainted as the user would see it
//
// The install script names every entry of the payload with its own name. Prints
// "<wall seconds> <processor seconds> install <files>".
#include "bench/userpathtools.h"
#include "kvo/app/install/installfile.h"
#include "kvo/app/install/installscript.h"
#include "kvo/app/installer/installationpage.h"
#include "kvo/base/array/array.h"
#include "kvo/exception.h"
#include "kvo/iid.h"
#include "kvo/os/directoryparser.h"
#include "kvo/util/archive.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;

int install(const std::string& installer, const std::string& folder, bool shown)
{
    std::filesystem::create_directories(folder);
    int argc = 1;
    char name[] = "bench_installpage";
    char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    SmartItem<kvo::app::install::InstallScript> script(new kvo::app::install::InstallScript);
    {
        SmartItem<kvo::util::ZipArchive> archive(
            new kvo::util::ZipArchive(windowsPathOf(installer), kvo::util::Archive::ReadOnly, {}, false));
        std::unique_ptr<kvo::os::DirectoryIterator> entries(archive->createParser(WindowsPath(), true));
        for (; !entries->isEnd(); ++*entries) {
            const std::wstring entry = (**entries).toWString();
            if (entry == L"__info__")
                continue;
            SmartItem<Array> text(new Array);
            text->addWString(L"source", entry, kvo::Iid());
            text->addWString(L"destination", entry, kvo::Iid());
            text->addWString(L"attributes", L"", kvo::Iid());
            SmartItem<kvo::app::install::InstallFile> file(new kvo::app::install::InstallFile);
            file->fromTextArray(*text);
            script->getFiles()->addStorable(file, kvo::Iid());
        }
    }
    kvo::app::installer::InstallationPage page(windowsPathOf(installer), script, 2, nullptr, nullptr, nullptr);
    page.setTargetDirectory(windowsPathOf(folder));
    if (shown) {
        page.show();
        QApplication::processEvents();
    }
    const BenchClock::time_point start = BenchClock::now();
    const double cpu = cpuSeconds();
    page.copyFiles();
    std::printf("%.3f %.3f install %u files\n", secondsSince(start), cpuSeconds() - cpu,
                script->getFiles()->getSize());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 || (args.size() == 3 && args[2] == "shown"))
            return install(args[0], args[1], args.size() == 3);
    } catch (const kvo::Exception& e) {
        std::wcerr << L"failed: " << e.getMessage()->text << L"\n";
        return 1;
    }
    std::cerr << "usage: see the comment at the top of bench/installpage.cpp\n";
    return 2;
}
