// kvo/app/installer/payloadscript.h
#pragma once

#include "kvo/base/smartitem.h"
#include "kvo/os/windowspath.h"

namespace kvo::app::install {
class InstallScript;
}

namespace kvo::app::installer {

// The install script of the payload appended to the installer's executable, read with the
// script entry's password; a script that is damaged, or whose links hold an object of another
// class, raises kvo::Exception.
kvo::base::SmartItem<kvo::app::install::InstallScript> readPayloadScript(const kvo::os::WindowsPath& applicationPath);

} // namespace kvo::app::installer
