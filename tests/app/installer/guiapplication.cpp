#include <QApplication>

#include <gtest/gtest.h>

// Qt's fonts load fontconfig, whose caches live until the process ends.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

namespace {

// The one QApplication of the test program, made before the first test and kept to the end.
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
        new QApplication(argc, argv);
    }
};

[[maybe_unused]] ::testing::Environment* const application =
    ::testing::AddGlobalTestEnvironment(new GuiApplication);

} // namespace
