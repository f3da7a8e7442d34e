#include "kvo/app/installer/programentry.h"
#include "kvo/app/tob_installer/startup.h"

#include <QApplication>

#include <gtest/gtest.h>

// Qt's fonts load fontconfig, whose caches live until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

namespace {

// The installer's own application object, made before the first test and kept to the end; the
// installer's work uses it instead of making one.
class GuiApplication : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (QApplication::instance())
            return;
        static int argc = 1;
        static char name[] = "test_installer_app";
        static char* argv[] = {name, nullptr};
        new kvo::app::installer::InstallerApplication(argc, argv);
        kvo::app::installer::startUp();
    }
};

[[maybe_unused]] ::testing::Environment* const application =
    ::testing::AddGlobalTestEnvironment(new GuiApplication);

} // namespace
