#include "kvo/app/install/installfile.h"
#include "kvo/app/install/installlink.h"
#include "kvo/app/install/installscript.h"
#include "kvo/app/installer/installationpage.h"
#include "kvo/base/array/array.h"
#include "kvo/exception.h"
#include "kvo/iid.h"

#include <gtest/gtest.h>

using kvo::app::install::InstallFile;
using kvo::app::install::InstallScript;
using kvo::app::installer::InstallationPage;
using kvo::base::Array;
using kvo::base::SmartItem;
using kvo::os::WindowsPath;

namespace {

SmartItem<InstallFile> fileOf(const std::wstring& source, const std::wstring& destination)
{
    SmartItem<Array> text(new Array);
    text->addWString(L"source", source, kvo::Iid());
    text->addWString(L"destination", destination, kvo::Iid());
    text->addWString(L"attributes", L"", kvo::Iid());
    SmartItem<InstallFile> file(new InstallFile);
    file->fromTextArray(*text);
    return file;
}

} // namespace

TEST(InstallationPage, FindsTheFirstFileOfAnEntryWithoutRegardToCase)
{
    SmartItem<InstallScript> script(new InstallScript);
    script->getFiles()->addStorable(fileOf(L"bin\\App.exe", L"first"), kvo::Iid());
    script->getFiles()->addStorable(fileOf(L"BIN\\app.EXE", L"second"), kvo::Iid());
    InstallationPage page(WindowsPath(L"C:\\setup.exe"), script, 2, nullptr, nullptr, nullptr);
    const SmartItem<InstallFile> found = page.findInstallFile(WindowsPath(L"bin\\app.exe"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->getDestination(), L"first");
    EXPECT_FALSE(page.findInstallFile(WindowsPath(L"__info__")));
    EXPECT_FALSE(page.findInstallFile(WindowsPath(L"bin")));
}

TEST(InstallationPage, AFilesElementOfAnotherClassIsAnError)
{
    SmartItem<InstallScript> script(new InstallScript);
    script->getFiles()->addStorable(SmartItem<kvo::base::Storable>(new kvo::app::install::InstallLink), kvo::Iid());
    InstallationPage page(WindowsPath(L"C:\\setup.exe"), script, 2, nullptr, nullptr, nullptr);
    EXPECT_THROW(page.findInstallFile(WindowsPath(L"a.txt")), kvo::Exception);
}

TEST(InstallationPage, CopyingBeforeTheFolderIsKnownIsABrokenProgram)
{
    SmartItem<InstallScript> script(new InstallScript);
    InstallationPage page(WindowsPath(L"C:\\setup.exe"), script, 2, nullptr, nullptr, nullptr);
    EXPECT_THROW(page.copyFiles(), kvo::FatalException);
}
